#include "dbaccess/PipelinedWriter.h"

#include "dbaccess/Database.h"
#include "dbaccess/DbError.h"
#include "dbaccess/Pg.h"
#include "dbaccess/Query.h"
#include "dbaccess/Session.h"

#include <QElapsedTimer>
#include <QThread>

#include <deque>

using namespace Qt::StringLiterals;

namespace talix::db {

void PipelinedWriter::Unit::add(Query &statement)
{
    Statement s;
    ConnectionHandle *h = statement.m_db ? statement.m_db->handle() : nullptr;
    if (statement.isPrepared() && h && statement.m_preparedOn == h &&
        statement.m_preparedGeneration == h->generation())
        s.preparedName = statement.m_preparedName.toUtf8();
    else
        s.text = statement.m_positional.toUtf8();
    QList<pg::BindValue> params;
    params.reserve(qsizetype(statement.m_params.size()));
    for (const Param &p : statement.m_params)
        params.append({p.dataType(), p.value()});
    pg::Bound b = pg::bind(params);
    s.storage = std::move(b.storage);
    s.lengths = std::move(b.lengths);
    s.formats = std::move(b.formats);
    s.types.assign(b.types.begin(), b.types.end());
    // the values point into the storage, which moved: point again
    s.values.resize(s.storage.size());
    for (size_t i = 0; i < s.storage.size(); ++i)
        s.values[i] = b.values[i] ? s.storage[i].constData() : nullptr;
    m_statements.push_back(std::move(s));
}

PipelinedWriter::PipelinedWriter(Database &db) : m_db(db) {}

namespace {

enum class Kind
{
    Begin,
    NoFlushWait,
    Statement,
    Commit
};

struct Command
{
    int unit;
    Kind kind;
};

bool isWrite(const PGresult *r)
{
    const QByteArray tag(PQcmdStatus(const_cast<PGresult *>(r)));
    return tag.startsWith("INSERT") || tag.startsWith("UPDATE") || tag.startsWith("DELETE") ||
           tag.startsWith("MERGE");
}

bool sendText(PGconn *conn, const char *sql)
{
    return PQsendQueryParams(conn, sql, 0, nullptr, nullptr, nullptr, nullptr, 0) == 1;
}

} // namespace

std::vector<PipelinedWriter::Outcome> PipelinedWriter::run(int count, const Build &build)
{
    std::vector<Outcome> out(size_t(qMax(0, count)));
    if (count <= 0)
        return out;
    if (m_db.inTransaction())
        throw DbError(
            u"Gravação em lote recusada: já existe uma transação em andamento em '%1'"_s.arg(
                m_db.alias()));
    m_db.ensureConnected();
    ConnectionHandle &h = m_db.connection();
    h.ensureAlive();
    h.reclaim();
    PGconn *conn = h.native();
    if (PQenterPipelineMode(conn) != 1)
        throw pg::errorOf(conn, nullptr);

    std::deque<Command> pending; // sent, answer not read yet
    std::vector<int> rows(out.size(), 0);
    std::vector<bool> wrote(out.size(), false);
    int sentUnits = 0;
    bool failed = false;
    bool lost = false;
    bool serverEnded = false;  // the server said it ends the session: nothing after ran
    bool endedByAdmin = false; // ... by an administrator's command: its commits are kept
    std::exception_ptr lossError;

    const auto loseConnection = [&](const PGresult *r) {
        lost = true;
        const char *severity = r ? PQresultErrorField(r, PG_DIAG_SEVERITY_NONLOCALIZED) : nullptr;
        serverEnded =
            severity && (qstrcmp(severity, "FATAL") == 0 || qstrcmp(severity, "PANIC") == 0);
        const DbError e = pg::errorOf(conn, r);
        endedByAdmin = serverEnded && qstrcmp(severity, "FATAL") == 0 && e.sqlState() == u"57P01"_s;
        lossError = std::make_exception_ptr(DbError(e.message(), e.sqlState(), true));
    };

    // Reads the answer to the oldest command sent; false once the connection is gone.
    const auto readAnswer = [&]() -> bool {
        const Command c = pending.front();
        PGresult *raw = PQgetResult(conn);
        if (!raw) {
            loseConnection(nullptr);
            return false;
        }
        pg::Result r(raw);
        Outcome &o = out[size_t(c.unit)];
        switch (r.status()) {
        case PGRES_COMMAND_OK:
        case PGRES_TUPLES_OK:
            if (c.kind == Kind::Statement) {
                rows[size_t(c.unit)] = QByteArray(PQcmdTuples(r.get())).toInt();
                if (isWrite(r.get()) && rows[size_t(c.unit)] > 0)
                    wrote[size_t(c.unit)] = true;
            } else if (c.kind == Kind::Commit) {
                o.state = State::Committed;
                o.rowsAffected = rows[size_t(c.unit)];
            }
            break;
        case PGRES_PIPELINE_ABORTED:
            break; // stays NotRun, or Failed for the rest of the failing unit
        default: {
            const char *severity = PQresultErrorField(r.get(), PG_DIAG_SEVERITY_NONLOCALIZED);
            if (PQstatus(conn) == CONNECTION_BAD ||
                (severity &&
                 (qstrcmp(severity, "FATAL") == 0 || qstrcmp(severity, "PANIC") == 0))) {
                loseConnection(r.get());
                return false;
            }
            o.state = State::Failed;
            o.error = std::make_exception_ptr(pg::errorOf(conn, r.get()));
            failed = true;
        }
        }
        r.reset();
        // each command's answer ends with a null
        while (PGresult *more = PQgetResult(conn))
            PQclear(more);
        pending.pop_front();
        return true;
    };

    // Whatever answers arrived already, without waiting: a failure stops the sending early.
    const auto readArrived = [&]() -> bool {
        if (PQconsumeInput(conn) != 1) {
            loseConnection(nullptr);
            return false;
        }
        while (!pending.empty() && PQisBusy(conn) == 0)
            if (!readAnswer())
                return false;
        return true;
    };

    const auto sendUnit = [&](int i, const Unit &unit) -> bool {
        const auto queued = [&](bool ok, Kind kind) {
            if (ok)
                pending.push_back({i, kind});
            return ok;
        };
        if (!queued(sendText(conn, "BEGIN"), Kind::Begin))
            return false;
        // the last unit's wait for the disk covers every earlier commit
        if (i < count - 1 &&
            !queued(sendText(conn, "SET LOCAL synchronous_commit TO off"), Kind::NoFlushWait))
            return false;
        for (const Unit::Statement &s : unit.m_statements) {
            const int n = int(s.values.size());
            const bool ok =
                s.preparedName.isEmpty()
                    ? PQsendQueryParams(conn, s.text.constData(), n, s.types.data(),
                                        s.values.data(), s.lengths.data(), s.formats.data(), 0)
                    : PQsendQueryPrepared(conn, s.preparedName.constData(), n, s.values.data(),
                                          s.lengths.data(), s.formats.data(), 0);
            if (!queued(ok, Kind::Statement))
                return false;
        }
        if (!queued(sendText(conn, "COMMIT"), Kind::Commit))
            return false;
        // sent now, so that no unit's transaction waits on the next one being built
        return PQflush(conn) == 0;
    };

    for (int i = 0; i < count && !failed && !lost; ++i) {
        Unit unit;
        try {
            build(i, unit);
        } catch (...) {
            out[size_t(i)].state = State::Failed;
            out[size_t(i)].error = std::current_exception();
            failed = true;
            break;
        }
        if (!sendUnit(i, unit)) {
            ++sentUnits;
            loseConnection(nullptr);
            break;
        }
        ++sentUnits;
        readArrived();
    }
    if (!lost) {
        if (PQpipelineSync(conn) != 1)
            loseConnection(nullptr);
    }
    while (!lost && !pending.empty())
        readAnswer();
    if (!lost) {
        pg::Result sync(PQgetResult(conn));
        if (sync.status() != PGRES_PIPELINE_SYNC)
            loseConnection(sync.get());
    }
    if (lost) {
        // the next statement connects again (ConnectionHandle::ensureAlive), also when
        // libpq has not noticed yet: this session is of no more use
        h.m_serverEnded = true;
        // the unit being answered when the connection went may have committed; those after
        // it never ran when the server said it was ending the session, else they might have
        const int current = pending.empty() ? sentUnits : pending.front().unit;
        // the last unit's commit, waited for, put every earlier one on disk too
        const bool lastOnDisk = out.back().state == State::Committed && wrote.back();
        for (int i = 0; i < count; ++i) {
            Outcome &o = out[size_t(i)];
            if (i < current) {
                // a commit not waited for is on disk only once the server wrote it there
                if (o.state == State::Committed && wrote[size_t(i)] && !endedByAdmin &&
                    !lastOnDisk) {
                    o.state = State::Unconfirmed;
                    o.error = lossError;
                }
                continue;
            }
            if (i == current || (!serverEnded && i < sentUnits)) {
                o.state = State::Unconfirmed;
                o.error = lossError;
            } else {
                o.state = State::NotRun;
            }
        }
        return out;
    }
    // Every commit but the last was not waited for: once the server cannot say they reached
    // the disk, those that wrote are not confirmed.
    const auto unconfirmWrites = [&](const std::exception_ptr &why) {
        for (int i = 0; i < count - 1; ++i) {
            Outcome &o = out[size_t(i)];
            if (o.state == State::Committed && wrote[size_t(i)]) {
                o.state = State::Unconfirmed;
                o.error = why;
            }
        }
    };
    try {
        if (PQexitPipelineMode(conn) != 1)
            throw pg::errorOf(conn, nullptr);
        // a unit that failed inside its transaction left it open, aborted
        if (PQtransactionStatus(conn) != PQTRANS_IDLE)
            pg::exec(conn, u"ROLLBACK"_s);
        int lastWrote = -1;
        for (int i = count - 1; i >= 0 && lastWrote < 0; --i)
            if (out[size_t(i)].state == State::Committed && wrote[size_t(i)])
                lastWrote = i;
        if (lastWrote >= 0 && lastWrote != count - 1) {
            // The last commit that wrote was not waited for: wait until the server has the
            // whole batch on disk, as it does on its own within a fraction of a second.
            const pg::Result at = pg::exec(conn, u"SELECT pg_current_wal_insert_lsn()::text"_s);
            const QString lsn = QString::fromUtf8(PQgetvalue(at.get(), 0, 0));
            QElapsedTimer waited;
            waited.start();
            while (true) {
                const pg::Result flushed =
                    pg::exec(conn, u"SELECT pg_current_wal_flush_lsn() >= $1::pg_lsn"_s,
                             {pg::BindValue{FieldType::String, lsn}});
                if (PQgetvalue(flushed.get(), 0, 0)[0] == 't')
                    break;
                if (waited.elapsed() > 10000)
                    throw DbError(u"O servidor não confirmou a gravação em disco das decisões"_s);
                QThread::msleep(2);
            }
        }
    } catch (const DbError &e) {
        // the next statement sets the connection up again
        h.m_serverEnded = true;
        unconfirmWrites(std::make_exception_ptr(DbError(e.message(), e.sqlState(), true)));
    }
    return out;
}

} // namespace talix::db
