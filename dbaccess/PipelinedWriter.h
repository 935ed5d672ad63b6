#pragma once

#include "dbaccess/Export.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <exception>
#include <functional>
#include <vector>

namespace talix::db {

class Database;
class Query;

// Units of work sent to the server one after another without waiting for each one's answer
// (libpq's pipeline mode). A unit is a few statements that commit together and apart from
// every other unit; each unit gets its own outcome, in the order sent.
//
// Once a unit fails, the server runs none of the later ones (they are all in one stretch of
// the pipeline, so the server skips the rest of it), just as a loop that stops at its first
// error would. The units commit without waiting for their commit to reach the disk, except
// the last one, whose wait covers every earlier commit too: when run() returns, what it
// reports committed is as durable as a commit waited for one by one.
class TALIX_DBACCESS_EXPORT PipelinedWriter
{
public:
    enum class State
    {
        Committed,   // rowsAffected: what its last statement changed
        Failed,      // the server refused it (or it could not be built): rolled back
        NotRun,      // a unit before it failed, or the server ended the session before it
        Unconfirmed, // the connection went before the server said whether it committed
    };

    struct Outcome
    {
        State state = State::NotRun;
        int rowsAffected = 0;
        // Failed: why; Unconfirmed: the lost connection (a DbError)
        std::exception_ptr error;
    };

    // The statements of one unit, in order.
    class TALIX_DBACCESS_EXPORT Unit
    {
    public:
        // The statement with the values its parameters hold now: later changes to the query
        // do not reach this unit. A query prepared beforehand is sent by name.
        void add(Query &statement);

    private:
        friend class PipelinedWriter;
        struct Statement
        {
            QByteArray preparedName;
            QByteArray text;
            std::vector<QByteArray> storage;
            std::vector<const char *> values;
            std::vector<int> lengths;
            std::vector<int> formats;
            std::vector<unsigned int> types;
        };
        std::vector<Statement> m_statements;
    };

    // Fills unit `index` (0-based); may throw, which fails that unit and runs none after it.
    using Build = std::function<void(int index, Unit &unit)>;

    explicit PipelinedWriter(Database &db);

    // Runs `count` units and returns their outcomes, one per unit in order. Refused (DbError)
    // inside an open transaction: the units would not be transactions of their own.
    std::vector<Outcome> run(int count, const Build &build);

private:
    Database &m_db;
};

} // namespace talix::db
