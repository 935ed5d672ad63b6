// The connection component and the process-wide session, against the real server.
#include "dbaccess/Database.h"
#include "dbaccess/DbError.h"
#include "dbaccess/Query.h"
#include "dbaccess/ServerProbe.h"
#include "dbaccess/Transaction.h"
#include "tests/support/TestDatabase.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace talix::db;
using talix::test::TestDatabase;

namespace {
// Reads the first column of the first row. The value is taken out before the query is destroyed,
// and a failing statement leaves as a DbError.
QVariant scalarOn(Database &db, const QString &sql)
{
    Query q(&db);
    q.setSqlText(sql);
    q.open();
    return q.field(0).value();
}
} // namespace

// Each test has its own server database and reaches it in two ways: through components that log in
// or adopt a handle, and through m_db, whose separate session sees only what was committed.
class TestDatabaseComponent : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;

private slots:
    void init() { m_db = std::make_unique<TestDatabase>(); }
    void cleanup() { m_db.reset(); }

    void ownConnectLogsInAndRunsAfterConnect()
    {
        Database db(u"Data_Base"_s);
        db.setParams(m_db->paramList(u"APROVADOR"_s, u"senha"_s));
        QString userInHook;
        // The hook runs inside open() and already queries the connection, so the login must be
        // complete by then.
        db.setAfterConnect([&](Database &sender) {
            userInHook = scalarOn(sender, u"SELECT session_user"_s).toString();
        });
        const int before = Session::instance().connectionCount();
        db.open();
        QVERIFY(db.isConnected());
        QVERIFY(db.ownsConnection());
        QCOMPARE(userInHook, u"APROVADOR"_s);
        // The process-wide session counts this one connection while it is open and drops it on
        // close.
        QCOMPARE(Session::instance().connectionCount(), before + 1);
        db.close();
        QVERIFY(!db.isConnected());
        QCOMPARE(Session::instance().connectionCount(), before);
    }

    void wrongPasswordIsRefused()
    {
        Database db;
        db.setParams(m_db->paramList(u"APROVADOR"_s, u"errada"_s));
        try {
            db.open();
            QFAIL("a wrong password connected");
        } catch (const DbError &e) {
            QVERIFY2(e.message().contains(u"password authentication failed"_s),
                     qPrintable(e.message()));
        }
        QVERIFY(!db.isConnected());
    }

    // A hook that fails makes open() fail: the caller gets the hook's own error, and the
    // connection that was already made is closed again.
    void failingAfterConnectClosesAndPropagates()
    {
        Database db;
        db.setParams(m_db->paramList(u"APROVADOR"_s, u"senha"_s));
        db.setAfterConnect(
            [](Database &sender) { scalarOn(sender, u"SELECT no_such_function()"_s); });
        const int before = Session::instance().connectionCount();
        try {
            db.open();
            QFAIL("the failing hook was swallowed");
        } catch (const DbError &e) {
            // The SQLSTATE for an undefined function, so the error is the hook's and not one from
            // connecting.
            QCOMPARE(e.sqlState(), u"42883"_s);
        }
        QVERIFY(!db.isConnected());
        QCOMPARE(Session::instance().connectionCount(), before);
    }

    void adoptionSharesTheHostSessionAndDetachingKeepsItOpen()
    {
        auto host = m_db->connect(u"APROVADOR"_s);
        // The backend's process id identifies a server session: the same number from both
        // components means that they share one.
        const auto hostPid = scalarOn(*host, u"SELECT pg_backend_pid()"_s);

        Database module(u"Data_Base"_s);
        bool hookRan = false;
        module.setAfterConnect([&](Database &) { hookRan = true; });
        // No such user exists. Adoption still works, because the parameters are used only for a
        // login of the component's own.
        module.setParams({u"USER NAME=someone else"_s});
        module.adopt(host->handle());
        QVERIFY(module.isConnected());
        QVERIFY(!module.ownsConnection());
        QCOMPARE(scalarOn(module, u"SELECT pg_backend_pid()"_s), hostPid);
        // The after-connect hook belongs to connections the component opens; an adopted session is
        // left as the host prepared it.
        QVERIFY(!hookRan);

        module.close();
        QVERIFY(!module.isConnected());
        QVERIFY(host->handle()->isOpen());
        QCOMPARE(scalarOn(*host, u"SELECT pg_backend_pid()"_s), hostPid);

        // the parameter list can only change while detached
        module.adopt(host->handle());
        // While attached, the list would no longer describe the connection in use, so changing it
        // is refused until close().
        QVERIFY_THROWS_EXCEPTION(DbError, module.setParams({}));
        module.close();
        module.setParams({u"A=1"_s});
        QCOMPARE(module.params(), QStringList{u"A=1"_s});
    }

    // A null pointer and the address of a plain int get the same error, and the component stays
    // detached after each.
    void foreignHandlesAreRefused()
    {
        Database module(u"Data_Base"_s);
        int notAHandle = 42;
        for (ConnectionHandle *bogus : {static_cast<ConnectionHandle *>(nullptr),
                                        reinterpret_cast<ConnectionHandle *>(&notAHandle)}) {
            try {
                module.adopt(bogus);
                QFAIL("a handle the session does not know was adopted");
            } catch (const DbError &e) {
                QVERIFY2(e.message().contains(u"não pertence à sessão"_s), qPrintable(e.message()));
            }
            QVERIFY(!module.isConnected());
        }
    }

    // The host's close() reaches the components that share its handle: they detach, and their open
    // queries are closed, so none keeps using a connection that is gone.
    void releasingTheHostConnectionDetachesAdopters()
    {
        auto host = m_db->connect(u"APROVADOR"_s);
        Database module;
        module.adopt(host->handle());
        Query q(&module);
        q.setSqlText(u"SELECT generate_series(1, 100)"_s);
        q.open();
        host->close();
        QVERIFY(!module.isConnected());
        QVERIFY(!q.isActive());
    }

    // The probe asks in the background, so its answer is awaited while the test's event loop goes
    // on.
    void serverProbeAnswersAwayFromTheCaller()
    {
        Database host(u"Host"_s);
        host.setParams(m_db->paramList(u"APROVADOR"_s, u"senha"_s));
        host.open();
        const ServerProbe up(host.connection());
        QTRY_VERIFY(up.answer() == ServerProbe::Answer::Up);
        // a folder where no server listens
        QTemporaryDir nowhere;
        // libpq takes a host that begins with a slash as a folder of sockets. This folder is
        // empty, so the connection fails at once and the answer is Down.
        const ServerProbe down(QFile::encodeName(nowhere.path()), "5432", m_db->name().toUtf8());
        QTRY_VERIFY(down.answer() == ServerProbe::Answer::Down);
        host.close();
    }

    void closeClosesEveryDataset()
    {
        auto db = m_db->connect(u"APROVADOR"_s);
        Query a(db.get()), b(db.get());
        a.setSqlText(u"SELECT 1"_s);
        b.setSqlText(u"SELECT generate_series(1, 1000)"_s);
        a.open();
        b.open();
        // Closes the queries only; the connection must stay open for the next ones.
        db->closeDatasets();
        QVERIFY(!a.isActive());
        QVERIFY(!b.isActive());
        QVERIFY(db->isConnected());
    }

    void parameterListLookups()
    {
        Database db;
        // LANGUAGE appears twice in different case. Lookups ignore case and take the first match,
        // which gives 3.
        db.setParams({u"SERVER NAME=x"_s, u"LANGUAGE=3"_s, u"language=2"_s, u"EMPTY="_s});
        QCOMPARE(db.param(u"Language"_s), u"3"_s);
        // A name present without a value gives an empty string, a missing name a null one, so
        // callers can tell them apart.
        QVERIFY(db.param(u"EMPTY"_s).isEmpty() && !db.param(u"EMPTY"_s).isNull());
        QVERIFY(db.param(u"MISSING"_s).isNull());
        // Replaces the first match where it stands; the second entry and the order stay as they
        // were.
        db.setParam(u"LANGUAGE"_s, u"1"_s);
        QCOMPARE(db.params(),
                 (QStringList{u"SERVER NAME=x"_s, u"LANGUAGE=1"_s, u"language=2"_s, u"EMPTY="_s}));
    }

    void transactions()
    {
        m_db->exec(u"CREATE TABLE tx(id int PRIMARY KEY); GRANT ALL ON tx TO talix_user"_s);
        auto db = m_db->connect(u"APROVADOR"_s);
        Query ins(db.get());
        ins.setSqlText(u"INSERT INTO tx VALUES (:id)"_s);

        db->startTransaction();
        QVERIFY(db->inTransaction());
        ins.param(u"id"_s).setAsFloat(1);
        // execSql returns the number of rows affected.
        QCOMPARE(ins.execSql(), 1);
        db->rollback();
        QVERIFY(!db->inTransaction());
        QCOMPARE(m_db->scalar(u"SELECT count(*) FROM tx"_s).toInt(), 0);

        db->startTransaction();
        // startTransaction does not nest; the refused call leaves the first transaction open, and
        // the inserts below run in it.
        QVERIFY_THROWS_EXCEPTION(DbError, db->startTransaction());
        // The parameter still holds 1. The rollback removed that row, so this insert succeeds and
        // the same statement again hits the primary key.
        ins.execSql();
        // a failing statement inside the transaction fails alone; the transaction goes on
        QVERIFY_THROWS_EXCEPTION(DbError, ins.execSql());
        ins.param(u"id"_s).setAsFloat(2);
        ins.execSql();
        db->commit();
        QCOMPARE(m_db->scalar(u"SELECT string_agg(id::text, ',' ORDER BY id) FROM tx"_s).toString(),
                 u"1,2"_s);
        // Nothing is open after the commit, so a second one is an error.
        QVERIFY_THROWS_EXCEPTION(DbError, db->commit());
    }

    // Goes through the guard's ways out: commit, leaving by an exception, an inner guard undone or
    // kept, and an outer rollback.
    void transactionGuard()
    {
        m_db->exec(u"CREATE TABLE tg(id int PRIMARY KEY); GRANT ALL ON tg TO talix_user"_s);
        auto db = m_db->connect(u"APROVADOR"_s);
        Query ins(db.get());
        ins.setSqlText(u"INSERT INTO tg VALUES (:id)"_s);
        const auto insert = [&](int id) {
            ins.param(u"id"_s).setAsFloat(id);
            ins.execSql();
        };
        // Read over the test server's own session, so work not yet committed does not show.
        // coalesce turns the null of an empty table into an empty string.
        const auto stored = [&] {
            return m_db
                ->scalar(u"SELECT coalesce(string_agg(id::text, ',' ORDER BY id), '') "
                         u"FROM tg"_s)
                .toString();
        };

        {
            Transaction t(*db);
            QVERIFY(!t.isSavepoint());
            QVERIFY(db->inTransaction());
            insert(1);
            QCOMPARE(stored(), QString()); // not seen by another session before the commit
            t.commit();
        }
        QVERIFY(!db->inTransaction());
        QCOMPARE(stored(), u"1"_s);

        // left by an exception: nothing of it stays, and the connection is free again
        try {
            // The guard is destroyed while the exception unwinds, so the rollback is done before
            // the handler's body runs.
            Transaction t(*db);
            insert(2);
            throw DbError(u"falhou"_s);
        } catch (const DbError &) {
        }
        QVERIFY(!db->inTransaction());
        QCOMPARE(stored(), u"1"_s);

        // nested: the inner one is a savepoint; undoing it keeps the outer work
        {
            Transaction outer(*db);
            insert(3);
            try {
                // Row 4 goes in, then 3 violates the key and the exception destroys the inner
                // guard, which takes back 4 but leaves the outer guard's 3. With the 5 kept by the
                // next inner guard and the 1 from before, the table ends as 1,3,5.
                Transaction inner(*db);
                QVERIFY(inner.isSavepoint());
                insert(4);
                insert(3); // fails: the transaction goes on without what the inner one did
            } catch (const DbError &e) {
                QCOMPARE(e.sqlState(), u"23505"_s);
            }
            {
                Transaction inner(*db);
                insert(5);
                inner.commit();
            }
            QVERIFY(db->inTransaction());
            outer.commit();
        }
        QCOMPARE(stored(), u"1,3,5"_s);

        // an outer rollback takes a committed savepoint with it
        {
            Transaction outer(*db);
            Transaction inner(*db);
            insert(6);
            inner.commit();
            // The inner commit only released its savepoint, so row 6 goes too. Both guards are
            // finished by then, and their destructors have nothing left to undo.
            outer.rollback();
            QVERIFY(!db->inTransaction());
        }
        QCOMPARE(stored(), u"1,3,5"_s);
    }

    // The server ends the session behind the components' backs. Outside a transaction the next
    // statement connects again by itself; inside one the loss is reported, because the earlier
    // work cannot be repeated.
    void aDroppedSessionIsOpenedAgainAtTheNextStatement()
    {
        m_db->exec(u"CREATE TABLE t3(id int PRIMARY KEY); GRANT ALL ON t3 TO talix_user"_s);
        auto host = std::make_unique<Database>(u"Host"_s);
        host->setParams(m_db->paramList(u"APROVADOR"_s, u"senha"_s));
        int hostPrepared = 0, modulePrepared = 0;
        host->setAfterConnect([&](Database &) { ++hostPrepared; });
        host->open();
        host->removeParam(u"PASSWORD"_s); // libpq keeps what it needs to connect again
        Database module(u"Data_Base"_s);
        // Leaves a visible mark on the new session, so the checks below can tell that the hook ran
        // on it.
        module.setAfterReconnect([&](Database &db) {
            ++modulePrepared;
            Query set(&db);
            set.setSqlText(u"SET application_name TO 'preparada'"_s);
            set.execSql();
        });
        module.adopt(host->handle());
        Query insert(&module);
        insert.setSqlText(u"INSERT INTO t3 VALUES (:id)"_s);
        // A prepared statement lives in its server session and is lost with it, so this one has to
        // be prepared anew after the reconnect.
        insert.prepare();
        const QVariant firstPid = scalarOn(module, u"SELECT pg_backend_pid()"_s);
        // between two statements, as a server restart does: over before the next one is sent
        const QString sessions = u"SELECT count(*) FROM pg_stat_activity WHERE datname = "
                                 u"current_database() AND usename = 'APROVADOR'"_s;
        // pg_terminate_backend only signals the process, so the helper waits until the user's
        // sessions are gone. Otherwise the next statement might still reach the old one.
        auto endSession = [&] {
            m_db->exec(u"SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                       u"WHERE datname = current_database() AND usename = 'APROVADOR'"_s);
            QTRY_COMPARE(m_db->scalar(sessions).toInt(), 0);
        };

        endSession();
        insert.param(u"id"_s).setAsFloat(1);
        QCOMPARE(insert.execSql(), 1); // prepared again on the new session
        QVERIFY(scalarOn(module, u"SELECT pg_backend_pid()"_s) != firstPid);
        // Asked through the host, although the module's hook set it: both share the reopened
        // session.
        QCOMPARE(scalarOn(*host, u"SELECT current_setting('application_name')"_s).toString(),
                 u"preparada"_s);
        // The host's hook ran at the first open and again at the reconnect; the module's reconnect
        // hook ran only for the latter.
        QCOMPARE(hostPrepared, 2);
        QCOMPARE(modulePrepared, 1);

        // a transaction's work is gone with its session: told, not carried on without it
        host->startTransaction();
        insert.param(u"id"_s).setAsFloat(2);
        insert.execSql();
        endSession();
        insert.param(u"id"_s).setAsFloat(3);
        try {
            insert.execSql();
            QFAIL("a statement ran outside the lost transaction");
        } catch (const DbError &e) {
            QVERIFY2(e.connectionLost(), qPrintable(e.message()));
        }
        // Ends the lost transaction on the client's side. After that the same statement, still
        // holding 3, runs on a new session.
        host->rollback();
        QCOMPARE(insert.execSql(), 1);
        // Row 2 was lost with its transaction; 1 and 3 were stored outside it.
        QCOMPARE(m_db->scalar(u"SELECT string_agg(id::text, ',' ORDER BY id) FROM t3"_s).toString(),
                 u"1,3"_s);
        module.close();
    }

    void failedStatementLeavesNothingHalfApplied()
    {
        m_db->exec(
            u"CREATE TABLE t2(id int PRIMARY KEY); INSERT INTO t2 VALUES (3); GRANT ALL ON t2 TO talix_user"_s);
        auto db = m_db->connect(u"APROVADOR"_s);
        Query q(db.get());
        // Would add 1 to 5, but 3 exists already. The statement fails as a whole, so 1 and 2,
        // produced before the duplicate, are not kept and the count stays at 1.
        q.setSqlText(u"INSERT INTO t2 SELECT generate_series(1, 5)"_s);
        try {
            q.execSql();
            QFAIL("duplicate key accepted");
        } catch (const DbError &e) {
            QCOMPARE(e.sqlState(), u"23505"_s);
            // The message starts with the server's text and ends with the SQLSTATE in parentheses.
            QVERIFY(e.message().startsWith(u"ERROR:  duplicate key value"_s));
            QVERIFY(e.message().endsWith(u"(23505)"_s));
        }
        QCOMPARE(m_db->scalar(u"SELECT count(*) FROM t2"_s).toInt(), 1);
    }
};

// No windows are involved, but the event loop of a core application is there for the waiting
// checks.
QTEST_GUILESS_MAIN(TestDatabaseComponent)
#include "tst_database.moc"
