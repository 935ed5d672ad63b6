/*
 * Re-reads a grid's query in a new order when a column is chosen. Two functions turn the
 * statement's lines into an ordered statement and differ in where they cut; the reorder() template
 * does the rest for both: field lookup, quoting, reopening and telling the window.
 */
#include "framework/TitleOrdering.h"

#include "dbaccess/Query.h"
#include "dbaccess/SqlParams.h"
#include "framework/BusyCursor.h"
#include "framework/Widgets.h"

#include <QHeaderView>

using namespace Qt::StringLiterals;

namespace talix {

QStringList orderedStatement(const QStringList &lines, const QString &quotedField)
{
    QString text = lines.join(u'\n');
    // The output carries this marker itself, so a second ordering takes the cutting branch and
    // does not nest another derived table.
    const qsizetype marker = text.indexOf(kOrderByMarker);
    if (marker >= 0) {
        text.truncate(marker);
        // Without this the split would leave an empty line, one more with each reordering.
        if (text.endsWith(u'\n'))
            text.chop(1);
    } else {
        // the closing parenthesis on its own line, so a trailing comment cannot swallow it
        text = u"SELECT * FROM ("_s + text + u"\n) X"_s;
    }
    QStringList out = text.split(u'\n');
    out << kOrderByMarker << u"ORDER BY "_s + quotedField;
    return out;
}

QStringList markedOrderedStatement(const QStringList &lines, const QString &quotedField)
{
    QStringList out = lines;
    qsizetype last = -1;
    for (qsizetype i = out.size() - 1; i >= 0; --i) {
        if (out.at(i).contains(kOrderByMarker)) {
            last = i;
            break;
        }
    }
    if (last >= 0)
        out.erase(out.begin() + last, out.end());
    else
        out << kWhereMarker;
    out << kOrderByMarker << u"ORDER BY "_s + quotedField;
    return out;
}

namespace {

template <class Rewrite>
void reorder(QueryGrid *grid, int column, Rewrite rewrite, const QStringList &thenBy = {})
{
    const BusyCursor busy;
    db::Query *query = grid ? grid->query() : nullptr;
    if (!query)
        return;
    const QString field = grid->fieldNameOfColumn(column);
    if (field.isEmpty())
        return;
    const QString quoted = db::quoteIdentifier(field);
    QString ordering = quoted;
    for (const QString &tie : thenBy)
        ordering += u", "_s + tie;
    query->setSql(rewrite(query->sql(), ordering));
    query->open();
    // a grid that shows its ordering points at the column it is ordered by now
    grid->horizontalHeader()->setSortIndicator(column, Qt::AscendingOrder);
    // Reached only once open() has succeeded. The recorder gets the clicked column alone, without
    // the tie columns.
    if (auto *recorder = dynamic_cast<OrderingRecorder *>(grid->window()))
        recorder->recordTitleOrdering(query, quoted);
}

} // namespace

void OrdenaPorTitulo(QueryGrid *grid, int column, const QStringList &thenBy)
{
    reorder(grid, column, orderedStatement, thenBy);
}

void orderByMarkedTitle(QueryGrid *grid, int column)
{
    reorder(grid, column, markedOrderedStatement);
}

} // namespace talix
