#pragma once

#include "dbaccess/Query.h"

#include <QList>
#include <QString>

namespace talix::test {

// One column of every row a query holds, in row order, without moving its current row; empty
// for a closed query.
inline QList<int> intColumn(db::Query &query, const QString &field)
{
    QList<int> out;
    if (!query.isActive())
        return out;
    const int column = query.fieldIndex(field);
    const int rows = query.recordCount();
    for (int row = 0; row < rows; ++row)
        out << query.valueAt(row, column).toInt();
    return out;
}

} // namespace talix::test
