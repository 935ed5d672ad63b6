#pragma once

#include <QString>
#include <QStringList>

namespace talix::db {
class Query;
}

namespace talix {

class QueryGrid;

// The comment lines that mark the places the framework rewrites in a statement.
inline const QString kWhereMarker = QStringLiteral("/* Clausula WHERE */");
inline const QString kOrderByMarker = QStringLiteral("/* Clausula ORDER BY */");

// A list window that keeps the ordering for its filter builder implements this; title
// ordering of its filter target tells it the quoted column it ordered by.
class OrderingRecorder
{
public:
    virtual ~OrderingRecorder() = default;
    virtual void recordTitleOrdering(db::Query *query, const QString &quotedField) = 0;
};

// The statement ordered by a column: everything from the first ORDER BY marker on is
// replaced; a statement without the marker is wrapped once as a derived table.
QStringList orderedStatement(const QStringList &lines, const QString &quotedField);
// The same for windows whose statements carry the WHERE and ORDER BY marker lines: the lines
// from the last ORDER BY marker on are replaced; without one the WHERE marker is appended.
QStringList markedOrderedStatement(const QStringList &lines, const QString &quotedField);

// Re-reads the grid's query ordered ascending by the clicked column, ties broken by the
// columns of `thenBy` (names as written in the statement). Parameters keep their values; the
// hourglass is restored on every path; a failure goes on to the caller.
void OrdenaPorTitulo(QueryGrid *grid, int column, const QStringList &thenBy = {});
void orderByMarkedTitle(QueryGrid *grid, int column);

} // namespace talix
