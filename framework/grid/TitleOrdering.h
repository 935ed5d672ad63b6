#pragma once

#include "framework/statements/StatementRewriting.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace talix::db {
class Query;
}

namespace talix {

class QueryGrid;

// What a title click makes of the grid's statement, given the clicked column quoted.
using OrderingRewrite =
    std::function<statement::Ordering(const QStringList &lines, const QString &quotedField)>;
// Told once the grid's query was read again in its new order: a list window that keeps the
// ordering for its filter builder records it.
using TitleOrdered = std::function<void(db::Query &query, const QString &quotedField)>;

// The grid's query rewritten for its clicked column and read again; the title arrow points at
// the column and its direction. Parameters keep their values; the hourglass is restored on
// every path; a failure goes on to the caller.
void reorderGrid(QueryGrid *grid, int column, const OrderingRewrite &rewrite,
                 const TitleOrdered &ordered = {});

// Ascending by the clicked column, ties broken by the columns of `thenBy` (names as written in
// the statement).
void OrdenaPorTitulo(QueryGrid *grid, int column, const QStringList &thenBy = {},
                     const TitleOrdered &ordered = {});
// The same for statements that carry the marker lines.
void orderByMarkedTitle(QueryGrid *grid, int column);

} // namespace talix
