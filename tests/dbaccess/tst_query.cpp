// The dataset: parameters, fields, navigation, editing states, lazy fetching, cached updates
// and the grid model, against the real server.
#include "dbaccess/Database.h"
#include "dbaccess/DataSource.h"
#include "dbaccess/DbError.h"
#include "dbaccess/Query.h"
#include "dbaccess/QueryModel.h"
#include "tests/support/TestDatabase.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>

using namespace Qt::StringLiterals;
using namespace talix::db;
using talix::test::TestDatabase;

// Each test opens queries on m_db over a fresh table of three rows and checks two sides: what the
// dataset shows, and, through count() or m_server, what the table holds. The gap between the two
// is what the cached update tests are about.
class TestQuery : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_server;
    std::unique_ptr<Database> m_db;

    // Asks m_server and not the dataset, so edits still held in a Query do not show. The condition
    // is pasted into the statement as it stands; with none given, all rows are counted.
    int count(const QString &where = u"true"_s)
    {
        return m_server->scalar(u"SELECT count(*) FROM item WHERE "_s + where).toInt();
    }

private slots:
    void init()
    {
        m_server = std::make_unique<TestDatabase>();
        // Row 1 fills every column, row 2 has only its key and name, and row 3 is mixed, so both
        // values and nulls can be read from each optional column. The bigint of row 1 is 2^53 + 1,
        // the first whole number a double cannot hold.
        m_server->exec(uR"(
            CREATE TABLE item(id int PRIMARY KEY, name varchar(20) NOT NULL, price numeric(12,2),
                              born date, stamp timestamp, data bytea, big bigint);
            INSERT INTO item VALUES (1, 'um', 1.50, '2024-03-05', '2024-03-05 10:11:12', '\x0001ff', 9007199254740993),
                                    (2, 'dois', NULL, NULL, NULL, NULL, NULL),
                                    (3, 'três', 3, '2024-12-31', NULL, NULL, 3);
            GRANT ALL ON item TO talix_user;)"_s);
        m_db = m_server->connect(u"APROVADOR"_s);
    }
    void cleanup()
    {
        // The session closes before the server it is connected to goes away.
        m_db.reset();
        m_server.reset();
    }

    void parametersAreParsedTypedAndKeptAcrossTextChanges()
    {
        Query q(m_db.get());
        q.setSql(
            {u"SELECT id FROM item"_s, u"WHERE id >= :MinId AND name <> :name AND id >= :minid"_s});
        // Names match without regard to case, so :MinId and :minid are one parameter. It is listed
        // once, in the spelling met first.
        QCOMPARE(q.paramNames(), (QStringList{u"MinId"_s, u"name"_s}));
        q.param(u"minid"_s).setAsFloat(2);
        // The quote is part of the value. No row has this name, so only the id condition filters,
        // and rows 2 and 3 remain.
        q.param(u"NAME"_s).setAsString(u"o'dois"_s);
        q.open();
        QCOMPARE(q.recordCount(), 2);
        // a parameter that remains keeps its value; one that disappears is gone
        q.setSql({u"SELECT id FROM item WHERE id >= :minid ORDER BY id"_s});
        // Setting a new text closes the open query.
        QVERIFY(!q.isActive());
        QCOMPARE(q.param(u"MINID"_s).value().toDouble(), 2.0);
        // findParam reports a missing name by its result, whereas param, used below, throws an
        // error that quotes the name.
        QVERIFY(!q.findParam(u"name"_s));
        try {
            q.param(u"nome"_s).setAsString(u"x"_s);
            QFAIL("a missing parameter was bound");
        } catch (const DbError &e) {
            QVERIFY2(e.message().contains(u"'nome'"_s), qPrintable(e.message()));
        }
        q.open();
        QCOMPARE(q.field(0).asInteger(), 2);
    }

    // Pasted into the text, this value would close the string and make the condition true for all
    // three rows. Bound as a parameter it is just a name no row has, so the count is 0.
    void valuesNeverChangeTheStatement()
    {
        Query q(m_db.get());
        q.setSqlText(u"SELECT count(*) FROM item WHERE name = :n"_s);
        q.param(u"n"_s).setAsString(u"x' OR '1'='1"_s);
        q.open();
        QCOMPARE(q.field(0).asInteger(), 0);
    }

    void typedBindingRoundTrips()
    {
        Query q(m_db.get());
        // Each parameter is followed by a cast, so the parser must tell the single colon of :f
        // from the double colon of ::float8.
        q.setSqlText(
            u"SELECT :f::float8 + 0 AS f, :s::text AS s, :d::date AS d, :t::timestamp AS t, "
            u":b::bytea AS b, :n::numeric AS n"_s);
        // The sum is 0.30000000000000004 and not 0.3, so a binding that sent fewer than 17
        // significant digits could lose its last bits.
        q.param(u"f"_s).setAsFloat(0.1 + 0.2);
        q.param(u"s"_s).setAsString(u"ação \"x\""_s);
        q.param(u"d"_s).setAsDate(QDate(2024, 2, 29));
        q.param(u"t"_s).setAsDateTime(QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58, 123)));
        // The length is given because the first byte is zero, where a plain C string would end.
        const QByteArray blob("\x00\x01\xfe\xff", 4);
        q.param(u"b"_s).setAsBlob(blob);
        q.param(u"n"_s).setAsFloat(2);
        // Clearing after a value was set must send NULL. The field read back still has the type of
        // its column, as checked below.
        q.param(u"n"_s).clear();
        q.open();
        QCOMPARE(q.fieldByName(u"F"_s).asFloat(), 0.1 + 0.2);
        QCOMPARE(q.fieldByName(u"s"_s).asString(), u"ação \"x\""_s);
        QCOMPARE(q.fieldByName(u"d"_s).asDate(), QDate(2024, 2, 29));
        QCOMPARE(q.fieldByName(u"t"_s).asDateTime(),
                 QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58, 123)));
        QCOMPARE(q.fieldByName(u"b"_s).asBlob(), blob);
        QVERIFY(q.fieldByName(u"n"_s).isNull());
        QCOMPARE(q.fieldByName(u"n"_s).type(), FieldType::Float);
    }

    // Timestamps as the server writes them: fractions, a zone, years and values that do not
    // fit the usual shape.
    void timestampsAsTheServerWritesThem_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QDateTime>("expected"); // invalid: read as null
        const QDate day(2024, 3, 5);
        QTest::newRow("plain") << u"'2024-03-05 10:11:12'::timestamp"_s
                               << QDateTime(day, QTime(10, 11, 12));
        QTest::newRow("tenths") << u"'2024-03-05 10:11:12.5'::timestamp"_s
                                << QDateTime(day, QTime(10, 11, 12, 500));
        // QDateTime holds milliseconds, so the last three of the six digits are dropped.
        QTest::newRow("micro") << u"'2024-03-05 23:59:59.123456'::timestamp"_s
                               << QDateTime(day, QTime(23, 59, 59, 123));
        // The year must stay 99 and not be taken for 1999.
        QTest::newRow("early year")
            << u"'0099-01-02 03:04:05'::timestamp"_s << QDateTime(QDate(99, 1, 2), QTime(3, 4, 5));
        QTest::newRow("leap day") << u"'2024-02-29 00:00:00'::timestamp"_s
                                  << QDateTime(QDate(2024, 2, 29), QTime(0, 0));
        // 10:11:12.25 at +03 is 07:11:12.25 in UTC, which is then turned into local time, whatever
        // zone the test runs in.
        QTest::newRow("with zone")
            << u"'2024-03-05 10:11:12.25+03'::timestamptz"_s
            << QDateTime(day, QTime(7, 11, 12, 250), QTimeZone::utc()).toLocalTime();
        // This and the next two are valid for the server but do not fit a date with a four-digit
        // year of our era. They read as null, not as a wrong date.
        QTest::newRow("year 10000") << u"'10000-01-01 00:00:00'::timestamp"_s << QDateTime();
        QTest::newRow("before Christ") << u"'0044-03-15 12:00:00 BC'::timestamp"_s << QDateTime();
        QTest::newRow("infinity") << u"'infinity'::timestamp"_s << QDateTime();
    }
    void timestampsAsTheServerWritesThem()
    {
        QFETCH(QString, expression);
        QFETCH(QDateTime, expected);
        Query q(m_db.get());
        q.setSqlText(u"SELECT "_s + expression + u" AS t"_s);
        q.open();
        const Field &t = q.fieldByName(u"t"_s);
        QCOMPARE(t.type(), FieldType::DateTime);
        if (!expected.isValid()) {
            QVERIFY(t.isNull());
            return;
        }
        QCOMPARE(t.asDateTime(), expected);
        // Two QDateTime values compare equal when they name the same moment, so a result left in
        // UTC would pass the line above; the time spec needs its own check.
        QCOMPARE(t.asDateTime().timeSpec(), Qt::LocalTime);
    }

    // Every type reads the same in every row: the rows the first rowset brought, and the rows
    // another statement made the query take in one go, never shown before their values were
    // asked for. One in three rows is NULL.
    void everyTypeReadsAlikeInEveryRow_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<int>("type");
        QTest::addColumn<QVariant>("expected"); // invalid: the value reads as null
        // The type travels as an int, which needs no metatype registration for the data table.
        const auto row = [](const char *name, const QString &expression, FieldType type,
                            const QVariant &expected) {
            QTest::newRow(name) << expression << int(type) << expected;
        };
        row("integer", u"-7::int2 + 42::int4"_s, FieldType::Float, 35.0);
        // 2^53 + 1 has no double of its own and reads as its even neighbour, 9007199254740992.
        row("bigint", u"9007199254740993::int8"_s, FieldType::Float, 9007199254740992.0);
        row("numeric", u"1234567.8912::numeric(15,4)"_s, FieldType::Float, 1234567.8912);
        row("numeric below one", u"-0.0001::numeric"_s, FieldType::Float, -0.0001);
        row("float", u"0.1::float8 + 0.2::float8"_s, FieldType::Float, 0.1 + 0.2);
        // Below about 2.2e-308 doubles are subnormal, a range some number parsers report as an
        // error or turn into 0.
        row("float out of the usual range", u"1e-310::float8"_s, FieldType::Float, 1e-310);
        row("infinity", u"'-Infinity'::float8"_s, FieldType::Float, -qInf());
        row("boolean", u"1 < 2"_s, FieldType::Boolean, true);
        row("date", u"'2024-02-29'::date"_s, FieldType::Date, QDate(2024, 2, 29));
        row("date before Christ", u"'0044-03-15 BC'::date"_s, FieldType::Date, QVariant());
        row("date past 9999", u"'10000-01-01'::date"_s, FieldType::Date, QVariant());
        row("date infinity", u"'infinity'::date"_s, FieldType::Date, QVariant());
        row("timestamp", u"'2024-03-05 10:11:12'::timestamp"_s, FieldType::DateTime,
            QDateTime(QDate(2024, 3, 5), QTime(10, 11, 12)));
        // Here cutting and rounding differ: .987654 must give 987 ms, where rounding would give
        // 988.
        row("timestamp with micros", u"'2024-12-31 23:59:59.987654'::timestamp"_s,
            FieldType::DateTime, QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59, 987)));
        row("timestamp with zone", u"'2024-03-05 10:11:12+00'::timestamptz"_s, FieldType::DateTime,
            QDateTime(QDate(2024, 3, 5), QTime(10, 11, 12), QTimeZone::utc()).toLocalTime());
        row("text with accents", u"'Solicitação ÇÃO ü € 😀'::text"_s, FieldType::String,
            u"Solicitação ÇÃO ü € 😀"_s);
        // char(4) pads with blanks, and they must reach the reader untrimmed.
        row("padded char", u"'ab'::char(4)"_s, FieldType::String, u"ab  "_s);
        row("empty text", u"''::varchar"_s, FieldType::String, u""_s);
        // A zero byte, a byte that is not valid UTF-8 and a line feed: each would be harmed if the
        // value were handled as text.
        row("bytea", u"'\\x00ff0a'::bytea"_s, FieldType::Blob, QByteArray("\x00\xff\n", 3));
    }
    void everyTypeReadsAlikeInEveryRow()
    {
        QFETCH(QString, expression);
        QFETCH(int, type);
        QFETCH(QVariant, expected);
        Query q(m_db.get());
        // A rowset of 4 leaves 41 of the 45 rows unread after opening, so both ways of taking rows
        // are exercised.
        q.setRowsetSize(4);
        // g counts from 1 and rows from 0, so g = 3, 6, 9 are rows 2, 5, 8; that is why the check
        // below looks for row % 3 == 2. The CASE keeps the column's type, NULL or not.
        q.setSqlText(u"SELECT g, CASE WHEN g % 3 = 0 THEN NULL ELSE "_s + expression +
                     u" END AS v FROM generate_series(1, 45) g ORDER BY g"_s);
        q.open();
        QCOMPARE(q.fetchedCount(), 4);
        const Field &v = q.fieldByName(u"v"_s);
        QCOMPARE(int(v.type()), type);
        // The macros return from the lambda only, so after a mismatch the failure is recorded and
        // the later rows are still checked.
        const auto check = [&](const QVariant &got, int row) {
            const bool null = row % 3 == 2 || !expected.isValid();
            QVERIFY2(got.isNull() == null, qPrintable(u"row %1"_s.arg(row)));
            // Even a null must carry the metatype of its column, the one nullOf gives for the
            // type.
            QCOMPARE(got.metaType(), nullOf(FieldType(type)).metaType());
            if (null)
                return;
            if (got.metaType() == QMetaType::fromType<double>())
                QCOMPARE(got.toDouble(), expected.toDouble());
            else
                QCOMPARE(got, expected);
        };
        check(v.value(), 0);
        // Nothing was edited, so the value as read and the current value are the same.
        QCOMPARE(v.oldValue(), v.value());

        // Opening a second query on the same connection forces q to take its remaining rows first.
        Query other(m_db.get());
        other.setSqlText(u"SELECT 1"_s);
        other.open();
        QVERIFY(q.allFetched());
        QCOMPARE(q.fetchedCount(), 45);
        // valueAt reads any fetched row without moving the cursor, so these values are converted
        // straight from the rows taken in one go.
        for (int row = 0; row < 45; ++row) {
            QCOMPARE(q.valueAt(row, 0).toInt(), row + 1);
            check(q.valueAt(row, v.index()), row);
        }
        // Row 43 is g = 44, which 3 does not divide, so it holds a value. Now the same reading is
        // checked through the cursor.
        QVERIFY(q.moveTo(43));
        check(v.value(), 43);
        QCOMPARE(v.asString(), v.textOf(expected));
        QVERIFY(!q.valueAt(0, 2).isValid()); // no such field
    }

    void fieldsReportNamesTypesAndDoubles()
    {
        Query q(m_db.get());
        q.setSqlText(u"SELECT * FROM item ORDER BY id"_s);
        q.open();
        QCOMPARE(q.fieldNames(), (QStringList{u"id"_s, u"name"_s, u"price"_s, u"born"_s, u"stamp"_s,
                                              u"data"_s, u"big"_s}));
        const QList<FieldType> types{FieldType::Float, FieldType::String,   FieldType::Float,
                                     FieldType::Date,  FieldType::DateTime, FieldType::Blob,
                                     FieldType::Float};
        for (int i = 0; i < q.fieldCount(); ++i)
            QCOMPARE(q.field(i).type(), types.at(i));
        // Numbers of every SQL kind come out as doubles, an int key and a bigint included.
        QCOMPARE(q.fieldByName(u"ID"_s).value().metaType().id(), QMetaType::Double);
        QCOMPARE(q.fieldByName(u"big"_s).value().metaType().id(), QMetaType::Double);
        QCOMPARE(q.fieldByName(u"price"_s).asFloat(), 1.5);
        // Dates turn into text as day/month/year, and a whole number held as a double shows no
        // decimals.
        QCOMPARE(q.fieldByName(u"born"_s).asString(), u"05/03/2024"_s);
        QCOMPARE(q.fieldByName(u"id"_s).asString(), u"1"_s);
        q.next();
        QVERIFY(q.fieldByName(u"price"_s).isNull());
        // A null reads as 0 or as empty text through the typed getters; only isNull tells it from
        // a real zero.
        QCOMPARE(q.fieldByName(u"price"_s).asFloat(), 0.0);
        QCOMPARE(q.fieldByName(u"price"_s).asString(), QString());
        // The format is set while the cursor is on row 2 and used on row 3, so it belongs to the
        // field, not to the row. There 3 shows as "3.00".
        q.fieldByName(u"price"_s).setDisplayFormat(u"##,###,##0.00"_s);
        q.next();
        QCOMPARE(q.fieldByName(u"price"_s).displayText(), u"3.00"_s);
        QVERIFY_THROWS_EXCEPTION(DbError, q.fieldByName(u"nope"_s));
    }

    void navigation()
    {
        Query q(m_db.get());
        q.setSqlText(u"SELECT id, name FROM item ORDER BY id"_s);
        QVERIFY(q.isEmpty());
        q.open();
        // Right after opening the cursor is on the first row and bof already holds.
        QVERIFY(q.bof() && !q.eof());
        QCOMPARE(q.field(0).asInteger(), 1);
        QStringList seen;
        // eof turns true only when next() finds no further row, not on arriving at the last one;
        // otherwise this loop would miss "três".
        for (q.first(); !q.eof(); q.next())
            seen << q.field(1).asString();
        QCOMPARE(seen, (QStringList{u"um"_s, u"dois"_s, u"três"_s}));
        QCOMPARE(q.field(1).asString(), u"três"_s); // next past the end stays on the last row
        // From the last row one step back is "dois", which shows that the failed next() did not
        // move the cursor beyond the end.
        q.prior();
        QCOMPARE(q.field(0).asInteger(), 2);
        // The first call reaches row 0; the second finds nothing before it and sets bof.
        q.prior();
        q.prior();
        QVERIFY(q.bof());
        QCOMPARE(q.currentRow(), 0);
        q.last();
        // last() sets eof at once, unlike reaching the last row with next().
        QVERIFY(q.eof());
        QCOMPARE(q.currentRow(), 2);
        QVERIFY(q.locate(u"NAME"_s, u"dois"_s));
        QCOMPARE(q.currentRow(), 1);
        QVERIFY(q.locate(u"id"_s, 3));
        QCOMPARE(q.field(1).asString(), u"três"_s);
        // A search that finds nothing leaves the cursor on the row it was on.
        QVERIFY(!q.locate(u"id"_s, 9));
        QCOMPARE(q.currentRow(), 2);
        QVERIFY(q.moveTo(0));
        QVERIFY(!q.moveTo(3));
        QCOMPARE(q.recordCount(), 3);

        Query empty(m_db.get());
        empty.setSqlText(u"SELECT id FROM item WHERE false"_s);
        empty.open();
        // With no rows the cursor is at both ends, at row -1. The fields are still described, and
        // they read as null.
        QVERIFY(empty.isEmpty() && empty.bof() && empty.eof());
        QCOMPARE(empty.fieldCount(), 1);
        QVERIFY(empty.field(0).isNull());
        QCOMPARE(empty.currentRow(), -1);
    }

    void execSqlReportsRowsAffectedAndPrepareReuses()
    {
        Query q(m_db.get());
        q.setSqlText(u"UPDATE item SET name = name || '!' WHERE id <= :id"_s);
        q.param(u"id"_s).setAsFloat(2);
        QCOMPARE(q.execSql(), 2);
        q.prepare();
        QVERIFY(q.isPrepared());
        // With id 1 one row matches and with id 3 all three do, so the prepared statement must
        // pick up the new value at each run. Together with the first run, row 1 is changed three
        // times, hence "um!!!".
        for (int id : {1, 3}) {
            q.param(u"id"_s).setAsFloat(id);
            QCOMPARE(q.execSql(), id == 1 ? 1 : 3);
        }
        QCOMPARE(m_server->scalar(u"SELECT name FROM item WHERE id = 1"_s).toString(), u"um!!!"_s);
        // The column is NOT NULL, so the server refuses. The lambda wraps several statements into
        // the one expression the macro takes.
        QVERIFY_THROWS_EXCEPTION(DbError, [&] {
            Query bad(m_db.get());
            bad.setSqlText(u"UPDATE item SET name = NULL WHERE id = 1"_s);
            bad.execSql();
        }());
    }

    void eventsFire()
    {
        Query q(m_db.get());
        QStringList log;
        q.afterOpen.add([&](Query &) { log << u"open"_s; });
        q.afterPost.add([&](Query &) { log << u"post"_s; });
        q.afterDelete.add([&](Query &) { log << u"delete"_s; });
        // With the cache on, post and delete need no SQL to send, so the events can be tested
        // without an update object.
        q.setCachedUpdates(true);
        q.setSqlText(u"SELECT id, name FROM item ORDER BY id"_s);
        q.open();
        q.edit();
        q.field(1).setValue(u"x"_s);
        q.post();
        q.deleteRecord();
        QCOMPARE(log, (QStringList{u"open"_s, u"post"_s, u"delete"_s}));
    }

    void editStatesAndCachedUpdates()
    {
        UpdateSql upd;
        // OLD_ID is the key as it was read and ID the edited one. The edit below turns 1 into 10,
        // so a WHERE on the new value would find no row.
        upd.modifySql = {u"UPDATE item SET id = :ID, name = :NAME WHERE id = :OLD_ID"_s};
        upd.insertSql = {u"INSERT INTO item(id, name) VALUES (:id, :name)"_s};
        upd.deleteSql = {u"DELETE FROM item WHERE id = :OLD_ID"_s};
        Query q(m_db.get());
        q.setCachedUpdates(true);
        q.setUpdateObject(&upd);
        q.setSqlText(u"SELECT id, name FROM item ORDER BY id"_s);
        q.open();

        // Outside an edit or insert state a field refuses new values.
        QVERIFY_THROWS_EXCEPTION(DbError, q.field(1).setValue(u"no edit state"_s));
        q.edit();
        QCOMPARE(q.state(), DataSetState::Edit);
        q.field(0).setValue(10);
        q.field(1).setValue(u"dez"_s);
        // The value as read is kept beside the edited one; cancel() below goes back to it.
        QCOMPARE(q.field(0).oldValue().toDouble(), 1.0);
        q.cancel();
        QCOMPARE(q.field(1).asString(), u"um"_s);

        q.edit();
        q.field(0).setValue(10);
        q.field(1).setValue(u"dez"_s);
        q.post();
        QCOMPARE(q.state(), DataSetState::Browse);
        QVERIFY(q.updatesPending());
        q.moveTo(1);
        q.deleteRecord(); // "dois"
        q.append();
        QCOMPARE(q.state(), DataSetState::Insert);
        q.field(0).setValue(4);
        q.field(1).setValue(u"quatro"_s);
        q.post();
        // Three rows read, one deleted and one appended: the dataset already counts its own
        // changes, while the table still has its first three rows.
        QCOMPARE(q.recordCount(), 3);
        // nothing reached the server yet
        QCOMPARE(count(u"id = 10 OR id = 4"_s), 0);
        QCOMPARE(count(), 3);

        q.applyUpdates();
        QCOMPARE(count(u"id = 10 AND name = 'dez'"_s), 1);
        QCOMPARE(count(u"id = 2"_s), 0);
        QCOMPARE(count(u"id = 4"_s), 1);
        // applyUpdates sends the changes but keeps the cache, so a caller can still undo its
        // transaction and apply again. commitUpdates is the step that forgets them.
        QVERIFY(q.updatesPending());
        q.commitUpdates();
        QVERIFY(!q.updatesPending());
        q.first();
        // After commitUpdates the values sent count as the ones read, so the next change would
        // look for the row by id 10.
        QCOMPARE(q.field(0).oldValue().toDouble(), 10.0);
    }

    // One change of each kind is posted to the cache: row 1 modified, "três" deleted, a new row
    // inserted. Cancelling must undo all three and give back the first order as well.
    void cancelUpdatesRestoresWhatWasRead()
    {
        UpdateSql upd;
        upd.modifySql = {u"UPDATE item SET name = :name WHERE id = :OLD_ID"_s};
        upd.insertSql = {u"INSERT INTO item(id, name) VALUES (:id, :name)"_s};
        upd.deleteSql = {u"DELETE FROM item WHERE id = :OLD_ID"_s};
        Query q(m_db.get());
        q.setCachedUpdates(true);
        q.setUpdateObject(&upd);
        q.setSqlText(u"SELECT id, name FROM item ORDER BY id"_s);
        q.open();
        q.edit();
        q.field(1).setValue(u"mudado"_s);
        q.post();
        q.moveTo(2);
        q.deleteRecord();
        q.insert();
        q.field(0).setValue(7);
        q.field(1).setValue(u"sete"_s);
        q.post();
        q.cancelUpdates();
        QStringList names;
        for (q.first(); !q.eof(); q.next())
            names << q.field(1).asString();
        QCOMPARE(names, (QStringList{u"um"_s, u"dois"_s, u"três"_s}));
        QVERIFY(!q.updatesPending());
    }

    void failedApplyLeavesNothingAndKeepsTheCache()
    {
        UpdateSql upd;
        upd.modifySql = {u"UPDATE item SET name = :name WHERE id = :OLD_ID"_s};
        upd.insertSql = {u"INSERT INTO item(id, name) VALUES (:id, :name)"_s};
        Query q(m_db.get());
        q.setCachedUpdates(true);
        q.setUpdateObject(&upd);
        q.setSqlText(u"SELECT id, name FROM item ORDER BY id"_s);
        q.open();
        q.edit();
        q.field(1).setValue(u"novo"_s);
        q.post();
        q.append();
        q.field(0).setValue(1); // duplicate key
        q.field(1).setValue(u"dup"_s);
        q.post();
        // The changed name is valid and only the inserted row fails, yet neither may stay: the
        // pending changes are applied as a whole or not at all. The cache survives, so the same
        // apply can be tried again below.
        try {
            q.applyUpdates();
            QFAIL("duplicate applied");
        } catch (const DbError &e) {
            QCOMPARE(e.sqlState(), u"23505"_s);
        }
        QCOMPARE(count(u"name = 'novo'"_s), 0);
        QVERIFY(!m_db->inTransaction());
        QVERIFY(q.updatesPending());

        // inside the caller's transaction the failure is undone to where apply began
        m_db->startTransaction();
        QVERIFY_THROWS_EXCEPTION(DbError, q.applyUpdates());
        QVERIFY(m_db->inTransaction());
        m_db->commit();
        QCOMPARE(count(u"name = 'novo'"_s), 0);
    }

    // Without cached updates post() sends modifySql straight away. With neither a cache nor an
    // update object there is nowhere for a change to go, so edit() itself is refused.
    void oneEditApplyingDirectlyWithoutCache()
    {
        UpdateSql upd;
        upd.modifySql = {u"UPDATE item SET name = :name WHERE id = :OLD_ID"_s};
        Query q(m_db.get());
        q.setUpdateObject(&upd);
        q.setSqlText(u"SELECT id, name FROM item WHERE id = 2"_s);
        q.open();
        q.edit();
        q.field(1).setValue(u"DOIS"_s);
        q.post();
        QCOMPARE(count(u"name = 'DOIS'"_s), 1);

        Query readOnly(m_db.get());
        readOnly.setSqlText(u"SELECT id FROM item"_s);
        readOnly.open();
        QVERIFY_THROWS_EXCEPTION(DbError, readOnly.edit());
    }

    void lazyFetchingTakesRowsetsAsNeeded()
    {
        Query q(m_db.get());
        q.setRowsetSize(20);
        q.setSqlText(u"SELECT g AS n, md5(g::text) AS h FROM generate_series(1, 1000000) g"_s);
        q.open();
        QCOMPARE(q.fetchedCount(), 20);
        QVERIFY(!q.allFetched());
        // Starting on row 1, 25 steps lead to row 26. The first 20 rows do not reach that far, so
        // a second rowset is taken, which makes 40.
        for (int i = 0; i < 25; ++i)
            q.next();
        QCOMPARE(q.field(0).asInteger(), 26);
        QCOMPARE(q.fetchedCount(), 40);

        // another statement on the same connection: the open query takes the rest of its rows
        // first and stays usable
        Query small(m_db.get());
        small.setSqlText(u"SELECT 41"_s);
        Query other(m_db.get());
        other.setSqlText(u"SELECT g FROM generate_series(1, 50) g"_s);
        // Opening this one makes q take the rest of its million rows, as one connection serves one
        // statement at a time.
        other.open();
        QVERIFY(other.fetchedCount() <= 20);
        // Now it is the turn of other: it had at most 20 of its 50 rows and must hold all of them
        // before small can run.
        small.open();
        QCOMPARE(small.field(0).asInteger(), 41);
        QVERIFY(other.allFetched());
        QCOMPARE(other.recordCount(), 50);
        other.last();
        QCOMPARE(other.field(0).asInteger(), 50);
    }

    void closingAStreamingQueryFreesTheConnection()
    {
        Query q(m_db.get());
        q.setSqlText(u"SELECT g FROM generate_series(1, 5000000) g"_s);
        q.open();
        QVERIFY(!q.allFetched());
        // Most of the five million rows were never read. Closing has to leave the connection free
        // for the next statement all the same.
        q.close();
        Query after(m_db.get());
        after.setSqlText(u"SELECT count(*) FROM item"_s);
        after.open();
        QCOMPARE(after.field(0).asInteger(), 3);
        q.open(); // and it opens again from the start
        QCOMPARE(q.field(0).asInteger(), 1);
    }

    void modelFetchesLazilyAndPassesTheTester()
    {
        Query q(m_db.get());
        q.setRowsetSize(10);
        q.setSqlText(u"SELECT g AS n, 'r' || g AS label FROM generate_series(1, 35) g"_s);
        // The model is attached before the query opens, so it has to learn of the rows from the
        // query's own events.
        QueryModel model(&q);
        // Columns are tied to fields by name without regard to case: "N" finds n.
        model.setColumns({{u"N"_s, u"Número"_s}, {u"label"_s, u"Rótulo"_s}});
        q.open();
        QCOMPARE(model.rowCount(), 10);
        QVERIFY(model.canFetchMore({}));
        // Each call brings one rowset of 10, so the row count goes 10, 20, 30 and ends at 35 with
        // a short one.
        model.fetchMore({});
        QCOMPARE(model.rowCount(), 20);
        // Model rows count from 0, so index 14 is n = 15.
        QCOMPARE(model.data(model.index(14, 0)).toString(), u"15"_s);
        QCOMPARE(model.data(model.index(14, 1)).toString(), u"r15"_s);
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), u"Número"_s);
        // the tester fetches as a view would while it checks the model
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        while (model.canFetchMore({}))
            model.fetchMore({});
        QCOMPARE(model.rowCount(), 35);
        q.close();
        QCOMPARE(model.rowCount(), 0);
    }

    void modelFollowsEditsOfTheQuery()
    {
        UpdateSql upd;
        upd.modifySql = {u"UPDATE item SET name = :name WHERE id = :OLD_ID"_s};
        upd.insertSql = {u"INSERT INTO item(id, name) VALUES (:id, :name)"_s};
        upd.deleteSql = {u"DELETE FROM item WHERE id = :OLD_ID"_s};
        Query q(m_db.get());
        q.setCachedUpdates(true);
        q.setUpdateObject(&upd);
        q.setSqlText(u"SELECT id, name FROM item ORDER BY id"_s);
        QueryModel model(&q);
        model.setColumns({{u"id"_s, u"Id"_s}, {u"name"_s, u"Nome"_s, -1, Qt::AlignCenter, true}});
        // The tester stays attached from here on and checks the model's signals during each edit
        // below, so a row added or removed without notice fails the test.
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        DataSource ds(&q);
        QSignalSpy recordChanged(&ds, &DataSource::recordChanged);
        q.open();
        // Writing through the model moves the query's cursor to that row and changes the field
        // there.
        QVERIFY(model.setData(model.index(1, 1), u"editado"_s));
        QCOMPARE(q.currentRow(), 1);
        QCOMPARE(model.data(model.index(1, 1)).toString(), u"editado"_s);
        // The appended row shows in the model while it is still being filled in, and cancelling
        // takes it out again: 3, 4, 3.
        q.append();
        QCOMPARE(model.rowCount(), 4);
        q.cancel();
        QCOMPARE(model.rowCount(), 3);
        q.deleteRecord();
        QCOMPARE(model.rowCount(), 2);
        // Only a lower bound, so the test does not depend on how many signals a single action
        // sends.
        QVERIFY(recordChanged.count() >= 4);
        // Cancelling brings the deleted row back, and the model must show it.
        q.cancelUpdates();
        QCOMPARE(model.rowCount(), 3);
    }
};

QTEST_GUILESS_MAIN(TestQuery)
#include "tst_query.moc"
