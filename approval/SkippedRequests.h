#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace talix::db {
class Query;
}

namespace talix {

// A request a list showed that a change left as it was: someone else changed it after the
// list was read.
struct SkippedRequest
{
    double ano;
    double numero;
    // APROVADO as the list showed it
    QString shownStatus;
};

// Runs the prepared `update` once for each of `rows` of `list`, each run a statement of its
// own, committed by itself. `numero` and `ano` come from the row; `bindRow` binds whatever
// else the statement needs from it. The rows the statement did not change are returned, in
// list order. The status a row showed is its APROVADO column, or waiting ("P") for a list
// without one.
QList<SkippedRequest> updateEachRow(db::Query &update, const db::Query &list,
                                    const QList<int> &rows,
                                    const std::function<void(int row)> &bindRow = {});

// One message that lists the requests a change left untouched and what became of each;
// nothing when there are none.
void reportSkipped(const QList<SkippedRequest> &skipped);

} // namespace talix
