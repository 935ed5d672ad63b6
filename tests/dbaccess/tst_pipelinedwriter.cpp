// Units of work sent in one pipeline, against the real server: each unit's own outcome, in
// order, with a row changed by another session, a server refusal, and a connection ended by
// another session part-way.
#include "dbaccess/Database.h"
#include "dbaccess/DbError.h"
#include "dbaccess/PipelinedWriter.h"
#include "dbaccess/Query.h"
#include "tests/support/TestDatabase.h"

#include <QTest>

#include <libpq-fe.h>

#include <atomic>
#include <thread>

using namespace Qt::StringLiterals;
using namespace talix::db;
using talix::test::TestDatabase;
using State = PipelinedWriter::State;

namespace {

// Opens the statement on the given session and reads the first column of the row it then stands
// on. An UPDATE with RETURNING yields a row just as a SELECT does, so the tests use it for both.
QVariant scalarOn(Database &db, const QString &sql)
{
    Query q(&db);
    q.setSqlText(sql);
    q.open();
    return q.field(0).value();
}

// An exception_ptr can only be looked into by rethrowing it. The pointer must not be null, and
// anything not derived from std::exception passes through to the caller.
QString messageOf(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
}

} // namespace

// Every test starts from six waiting rows, hands run() a builder that fills the units, and
// compares two things: the outcomes reported to the client and, through rows(), what the table
// really holds.
class TestPipelinedWriter : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_server;
    std::unique_ptr<Database> m_db;
    std::unique_ptr<Query> m_update;
    std::unique_ptr<Query> m_note;

    // "id:estado:quantidade:nota" of every row, in id order
    QString rows()
    {
        // concat_ws leaves out NULL arguments, so without the coalesce a row with no note would
        // lose its fourth part instead of showing "-".
        return m_server
            ->scalar(
                u"SELECT string_agg(concat_ws(':', id, estado, quantidade, coalesce(nota, '-')),"
                " ' ' ORDER BY id) FROM pedido"_s)
            .toString();
    }

    // Unit i takes row i + 1, read as waiting, with a note set inside its own transaction.
    PipelinedWriter::Build decide(int tooMuchAt = -1)
    {
        // The same two queries serve every unit with new parameter values, so a unit's values have
        // to be taken before the next build overwrites them. The default of -1 matches no index.
        return [this, tooMuchAt](int i, PipelinedWriter::Unit &unit) {
            m_note->param(u"nota"_s).setAsString(u"nota %1"_s.arg(i + 1));
            // The note goes in first because the UPDATE reads it back with current_setting, and
            // the setting lasts only as long as the transaction both statements share.
            unit.add(*m_note);
            m_update->param(u"id"_s).setAsFloat(i + 1);
            // With 100 the row would go from 10 to -90 and break the CHECK on quantidade; with 0
            // it stays at 10.
            m_update->param(u"menos"_s).setAsFloat(i == tooMuchAt ? 100 : 0);
            unit.add(*m_update);
        };
    }

    static QList<State> states(const std::vector<PipelinedWriter::Outcome> &outcomes)
    {
        QList<State> out;
        for (const auto &o : outcomes)
            out << o.state;
        return out;
    }

private slots:
    void init()
    {
        m_server = std::make_unique<TestDatabase>();
        // segredo is granted to nobody, which is what the "no permission" case relies on.
        m_server->exec(uR"(
            CREATE TABLE pedido(id int PRIMARY KEY, estado text NOT NULL,
                                quantidade int CHECK (quantidade > 0), nota text);
            INSERT INTO pedido SELECT g, 'P', 10, NULL FROM generate_series(1, 6) g;
            CREATE TABLE segredo(id int PRIMARY KEY, estado text);
            GRANT SELECT, UPDATE ON pedido TO talix_user;)"_s);
        m_db = m_server->connect(u"APROVADOR"_s);
        m_update = std::make_unique<Query>(m_db.get());
        // The test on estado makes a row that is already decided match nothing instead of raising
        // an error. The true given to current_setting yields NULL, not an error, when no note was
        // set.
        m_update->setSqlText(
            u"UPDATE pedido SET estado = 'S', quantidade = quantidade - :menos,"
            " nota = current_setting('teste.nota', true) WHERE id = :id AND estado = 'P'"_s);
        m_update->prepare();
        m_note = std::make_unique<Query>(m_db.get());
        m_note->setSqlText(u"SELECT set_config('teste.nota', :nota, true)"_s);
    }
    void cleanup()
    {
        // The queries were built on a raw pointer to the session, so they go before it, and the
        // session goes before its server.
        m_update.reset();
        m_note.reset();
        m_db.reset();
        m_server.reset();
    }

    void eachUnitCommitsOnItsOwnInOrder()
    {
        // another session decides row 3 after this one read it
        auto other = m_server->connect(u"APROVADOR2"_s);
        // This update takes effect before run() starts, so the unit with index 2 no longer finds
        // row 3 as 'P'.
        scalarOn(*other, u"UPDATE pedido SET estado = 'N' WHERE id = 3 RETURNING id"_s);

        const auto outcomes = PipelinedWriter(*m_db).run(5, decide());

        QCOMPARE(states(outcomes), QList<State>(5, State::Committed));
        QList<int> changed;
        for (const auto &o : outcomes)
            changed << o.rowsAffected;
        // The 0 is the unit for row 3: its note statement did return a row, but the count is that
        // of the UPDATE. Matching no row is no error, so that unit still counts as committed.
        QCOMPARE(changed, (QList<int>{1, 1, 0, 1, 1}));
        // each unit's note reached its own row only
        QCOMPARE(rows(), u"1:S:10:nota 1 2:S:10:nota 2 3:N:10:- 4:S:10:nota 4 5:S:10:nota 5 "
                         u"6:P:10:-"_s);
        // nothing of the units stays with the session, which takes statements as before
        QVERIFY(!m_db->inTransaction());
        QCOMPARE(scalarOn(*m_db, u"SELECT coalesce(current_setting('teste.nota', true), '')"_s)
                     .toString(),
                 QString());
        // Rows 1, 2, 4 and 5; row 3 is 'N' and row 6 had no unit.
        QCOMPARE(scalarOn(*m_db, u"SELECT count(*) FROM pedido WHERE estado = 'S'"_s).toInt(), 4);
    }

    // Two refusals come from the server and one from the builder itself. The second column is a
    // piece of text the unit's error must contain; pedido_quantidade_check is the name PostgreSQL
    // gives an unnamed CHECK on that column.
    void aRefusedUnitStopsTheOnesAfterIt_data()
    {
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("told");
        QTest::newRow("check constraint") << u"check"_s << u"pedido_quantidade_check"_s;
        QTest::newRow("no permission") << u"permission"_s << u"permission denied"_s;
        QTest::newRow("unit not built") << u"build"_s << u"valor inválido"_s;
    }
    void aRefusedUnitStopsTheOnesAfterIt()
    {
        QFETCH(QString, refusal);
        QFETCH(QString, told);
        Query secret(m_db.get());
        secret.setSqlText(u"UPDATE segredo SET estado = 'S' WHERE id = :id"_s);
        const PipelinedWriter::Build normal = decide(refusal == u"check"_s ? 2 : -1);
        const auto outcomes =
            PipelinedWriter(*m_db).run(4, [&](int i, PipelinedWriter::Unit &unit) {
                // A throw while building must end up as this unit's outcome, not escape from
                // run().
                if (i == 2 && refusal == u"build"_s)
                    throw DbError(u"valor inválido"_s);
                // Returning here keeps the normal statements out, so the forbidden UPDATE is all
                // this unit holds.
                if (i == 2 && refusal == u"permission"_s) {
                    secret.param(u"id"_s).setAsFloat(1);
                    unit.add(secret);
                    return;
                }
                normal(i, unit);
            });

        QCOMPARE(states(outcomes),
                 (QList<State>{State::Committed, State::Committed, State::Failed, State::NotRun}));
        // The comparison above leaves the test on a mismatch, so this line is reached only when
        // the third unit is reported as failed.
        const QString message = messageOf(outcomes.at(2).error);
        QVERIFY2(message.contains(told), qPrintable(message));
        // the refused unit's note went with it, and the last unit never ran
        QCOMPARE(rows(), u"1:S:10:nota 1 2:S:10:nota 2 3:P:10:- 4:P:10:- 5:P:10:- 6:P:10:-"_s);
        QVERIFY(!m_db->inTransaction());
        QCOMPARE(scalarOn(*m_db, u"SELECT count(*) FROM pedido"_s).toInt(), 6);
        // and the next batch runs as the first did
        const auto again = PipelinedWriter(*m_db).run(6, decide());
        QCOMPARE(states(again), QList<State>(6, State::Committed));
        QCOMPARE(rows(), u"1:S:10:nota 1 2:S:10:nota 2 3:S:10:nota 3 4:S:10:nota 4 5:S:10:nota 5 "
                         u"6:S:10:nota 6"_s);
    }

    // Units commit one by one, which cannot be done inside a transaction the caller has open. The
    // refusal must come as a DbError and leave all six rows alone.
    void insideAnOpenTransactionItIsRefused()
    {
        m_db->startTransaction();
        QVERIFY_THROWS_EXCEPTION(DbError, PipelinedWriter(*m_db).run(2, decide()));
        m_db->rollback();
        QCOMPARE(rows(), u"1:P:10:- 2:P:10:- 3:P:10:- 4:P:10:- 5:P:10:- 6:P:10:-"_s);
    }

    void aConnectionEndedPartWayTellsWhatCommitted()
    {
        // Unit 4 waits for a lock another session holds; that session then ends this one.
        m_server->exec(uR"(
            CREATE FUNCTION espera() RETURNS trigger LANGUAGE plpgsql AS $$
            BEGIN
              IF NEW.id = 4 THEN PERFORM pg_advisory_xact_lock(4242); END IF;
              RETURN NEW;
            END $$;
            CREATE TRIGGER espera BEFORE UPDATE ON pedido FOR EACH ROW EXECUTE FUNCTION espera();)"_s);
        const int writer = scalarOn(*m_db, u"SELECT pg_backend_pid()"_s).toInt();
        auto other = m_server->connect(u"APROVADOR"_s);
        // The helper thread works on the bare libpq handle. A PGconn must not be used by two
        // threads at once, so this thread leaves it alone until after the join.
        PGconn *second = other->connection().native();
        // The lock belongs to the session and must be held before run() starts, or the trigger
        // would take it at once and nothing would block.
        PQclear(PQexec(second, "SELECT pg_advisory_lock(4242)"));
        // Stops the polling from either side: the helper sets it after ending the writer, the main
        // thread once run() has returned.
        std::atomic<bool> ended{false};
        std::thread terminator([&] {
            const QByteArray waiting =
                "SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' AND NOT granted"
                " AND pid = " +
                QByteArray::number(writer);
            // At most 2000 tries with 10 ms between them, so about 20 seconds if the writer never
            // blocks.
            for (int attempt = 0; attempt < 2000 && !ended; ++attempt) {
                PGresult *r = PQexec(second, waiting.constData());
                const bool blocked = qstrcmp(PQgetvalue(r, 0, 0), "1") == 0;
                PQclear(r);
                if (blocked) {
                    const QByteArray end =
                        "SELECT pg_terminate_backend(" + QByteArray::number(writer) + ")";
                    PQclear(PQexec(second, end.constData()));
                    ended = true;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
        const auto outcomes = PipelinedWriter(*m_db).run(6, decide());
        ended = true;
        // The helper refers to locals of this function, and destroying a thread that was not
        // joined would end the program.
        terminator.join();

        // Units 0 to 2 were confirmed before the break. Unit 3 was under way when the connection
        // went, so the client cannot tell its fate and it is reported apart from a plain failure;
        // rows() shows that it did not commit.
        QCOMPARE(states(outcomes),
                 (QList<State>{State::Committed, State::Committed, State::Committed,
                               State::Unconfirmed, State::NotRun, State::NotRun}));
        try {
            std::rethrow_exception(outcomes.at(3).error);
        } catch (const DbError &e) {
            QVERIFY2(e.connectionLost(), qPrintable(e.message()));
        }
        QCOMPARE(rows(), u"1:S:10:nota 1 2:S:10:nota 2 3:S:10:nota 3 4:P:10:- 5:P:10:- 6:P:10:-"_s);
        // the next statement connects again
        QVERIFY(scalarOn(*m_db, u"SELECT pg_backend_pid()"_s).toInt() != writer);
        PQclear(PQexec(second, "SELECT pg_advisory_unlock_all()"));
    }
};

// A Q_OBJECT class defined in a .cpp file needs its moc output included in that same file, or the
// build fails.
QTEST_GUILESS_MAIN(TestPipelinedWriter)
#include "tst_pipelinedwriter.moc"
