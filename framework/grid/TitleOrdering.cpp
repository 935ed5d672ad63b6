/*
 * Reorders a grid by a clicked column: the field name is quoted, a rewrite function turns the
 * query's statement into an ordered one, and the query is opened again. The two entry points
 * differ in the rewrite they hand to reorderGrid.
 */
#include "framework/grid/TitleOrdering.h"

#include "dbaccess/Query.h"
#include "dbaccess/SqlParams.h"
#include "framework/core/BusyCursor.h"
#include "framework/grid/Grids.h"

#include <QHeaderView>

using namespace Qt::StringLiterals;

namespace talix {

void reorderGrid(QueryGrid *grid, int column, const OrderingRewrite &rewrite,
                 const TitleOrdered &ordered)
{
    const BusyCursor busy;
    db::Query *query = grid ? grid->query() : nullptr;
    if (!query)
        return;
    const QString field = grid->fieldNameOfColumn(column);
    if (field.isEmpty())
        return;
    const QString quoted = db::quoteIdentifier(field);
    const statement::Ordering ordering = rewrite(query->sql(), quoted);
    query->setSql(ordering.lines);
    query->open();
    // The arrow is moved after the query has opened, so a failure that throws on the way leaves it
    // on the previous column.
    grid->horizontalHeader()->setSortIndicator(column, ordering.descending ? Qt::DescendingOrder
                                                                           : Qt::AscendingOrder);
    if (ordered)
        ordered(*query, quoted);
}

void OrdenaPorTitulo(QueryGrid *grid, int column, const QStringList &thenBy,
                     const TitleOrdered &ordered)
{
    reorderGrid(
        grid, column,
        [&thenBy](const QStringList &lines, const QString &quoted) {
            // The clicked field leads and the ties follow as given: field F with ties A and B
            // orders by quoted F, then A, then B. The list can be captured by reference because
            // reorderGrid runs the rewrite before it returns.
            QString ordering = quoted;
            for (const QString &tie : thenBy)
                ordering += u", "_s + tie;
            return statement::Ordering{statement::orderedStatement(lines, ordering)};
        },
        ordered);
}

void orderByMarkedTitle(QueryGrid *grid, int column)
{
    reorderGrid(grid, column, [](const QStringList &lines, const QString &quoted) {
        return statement::Ordering{statement::markedOrderedStatement(lines, quoted)};
    });
}

} // namespace talix
