// The filter builder: the ordering list and statement text, the operator buttons and the
// pieces they append, the server check and its messages, and what the caller gets back.
#include "data/Helpers.h"
#include "dbaccess/Query.h"
#include "framework/controls/Editors.h"
#include "framework/core/Abort.h"
#include "framework/core/Prompts.h"
#include "framework/statements/FilterStatement.h"
#include "framework/windows/TF_FiltroGlobal.h"
#include "tests/support/Modals.h"
#include "tests/support/ModuleFixture.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace talix;
using talix::test::ErrorLog;
using talix::test::Modals;
using talix::test::ModuleFixture;
using talix::test::TestDatabase;

namespace {

// The :minimo parameter has to be given a value before any statement built on this text can be
// opened. With 0 all four people pass, since their values run from 5 to 40.
const QString kBase = u"SELECT id, nome, cidade, nascimento, valor\n  FROM public.pessoa\n"
                      u" WHERE valor >= :minimo"_s;

// Moments around the day 18/12/2026, each with its time of day (data) and as a date (dia).
const QString kMomentos = u"SELECT id, nome, data, dia FROM public.momento WHERE id >= :minimo"_s;

// Expects an open query whose result has a nome column. The names come back in row order, so a
// comparison with a list checks the ordering as well as the rows picked.
QStringList names(db::Query &q)
{
    QStringList out;
    for (q.first(); !q.eof(); q.next())
        out << q.fieldByName(u"nome"_s).asString();
    return out;
}

QStringList items(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// An exact match keeps "valor" from finding the entry "valor desc". A failed QVERIFY2 marks the
// test as failed but returns from this helper only; the caller goes on with its next line.
void choose(QListWidget *list, const QString &text)
{
    const auto found = list->findItems(text, Qt::MatchExactly);
    QVERIFY2(!found.isEmpty(), qPrintable(text));
    list->setCurrentItem(found.first());
}

} // namespace

// Qt Test runs init and cleanup around every data row, so each one starts with a new module
// fixture, fresh tables and an open list query. A test may therefore change or replace any of them
// without disturbing the next.
class TestFiltroGlobal : public QObject
{
    Q_OBJECT

    std::unique_ptr<ModuleFixture> m_module;
    // Declared after the module and before the builder, so that destruction in reverse order
    // matches the order cleanup uses: builder, query, module.
    std::unique_ptr<db::Query> m_list;
    std::unique_ptr<TF_FiltroGlobal> m_filtro;

    // A way to the database apart from dataBase(), which the list queries use. Tests set up tables
    // and count rows through it, so those counts don't depend on the query being tested.
    TestDatabase &server() { return m_module->server(); }

    // The builder as a list window hands it over: base statement, last criterion, ordering.
    TF_FiltroGlobal &builder(const QString &criterio = {}, const QString &ordem = {},
                             const QString &extra = {})
    {
        // Replaces the previous builder, so a reference returned earlier dangles after a second
        // call. The base comes from m_list at this moment; a test that swaps the list, as
        // listaDeMomentos does, must do so before calling this.
        m_filtro = std::make_unique<TF_FiltroGlobal>();
        m_filtro->SQL_MAINTABLE = m_list->sqlText();
        m_filtro->CONDICAO_EXTRA = extra;
        m_filtro->MemoWhere->setPlainText(criterio);
        // The ordering is comma text: cidade,"nome desc" gives two entries, the second one
        // descending because of the suffix inside its quotes.
        m_filtro->setOrderingText(ordem);
        return *m_filtro;
    }

    // The list query re-read with a statement the builder returned.
    QStringList run(const QString &statement)
    {
        // Uses a query of its own, so m_list keeps its statement and position. The statement must
        // still contain :minimo, as the wrapped bases do, and the 0 given here lets every row of
        // the test tables through the base condition.
        db::Query q(&dataBase());
        q.setSqlText(statement);
        q.param(u"minimo"_s).setAsFloat(0);
        q.open();
        return names(q);
    }

    // The tests start with four people, so any other count means that a criterion managed to
    // change the table.
    int pessoas() { return server().scalar(u"SELECT count(*) FROM public.pessoa"_s).toInt(); }

    // The list over kMomentos in place of the people's, with both date columns indexed.
    void listaDeMomentos()
    {
        // Rows 1 and 4 lie one microsecond before midnight and rows 2 and 5 exactly on it, so a
        // bound that is off by the smallest step picks a wrong row. An upper limit of 23:59:59,
        // for example, would lose row 4. The row without a date has NULL in both columns and must
        // not turn up for any operator.
        server().exec(uR"(
            CREATE TABLE public.momento (id numeric PRIMARY KEY, nome varchar(30), data timestamp,
                                         dia date);
            -- indexed before the rows come: an index made after an update may be left unused
            -- while another session's older snapshot is still running
            CREATE INDEX momento_data ON public.momento (data);
            CREATE INDEX momento_dia ON public.momento (dia);
            INSERT INTO public.momento (id, nome, data) VALUES
              (1, 'vespera', '2026-12-17 23:59:59.999999'),
              (2, 'meia-noite', '2026-12-18 00:00:00'),
              (3, 'tarde', '2026-12-18 17:45:10'),
              (4, 'fim do dia', '2026-12-18 23:59:59.999999'),
              (5, 'seguinte', '2026-12-19 00:00:00'),
              (6, 'sem data', NULL);
            UPDATE public.momento SET dia = CAST(data AS date);
            GRANT SELECT ON public.momento TO talix_user;)"_s);
        // The assignment destroys the query on pessoa that init opened. Builders made from here on
        // take kMomentos as their base.
        m_list = std::make_unique<db::Query>(&dataBase());
        m_list->setSqlText(kMomentos);
        m_list->param(u"minimo"_s).setAsFloat(0);
        m_list->open();
    }

    // The server's plan for the moments a criterion picks, with a scan of the whole table
    // ruled out as far as the planner allows.
    QString planoDosMomentos(const QString &criterio)
    {
        // With only six rows the planner would normally read the whole table whatever indexes
        // exist. The setting belongs to the session, so it has to be made on the same connection
        // as the EXPLAIN, and it is reset afterwards so that later queries are planned as usual.
        db::Query set(&dataBase());
        set.setSqlText(u"SET enable_seqscan = off"_s);
        set.execSql();
        db::Query explain(&dataBase());
        // The criterion is placed straight after WHERE, without the builder's wrapping, so it must
        // be complete by itself and free of parameters.
        explain.setSqlText(u"EXPLAIN SELECT id FROM public.momento WHERE "_s + criterio);
        explain.open();
        // EXPLAIN returns its plan as rows with one text column, one row for each line of the
        // plan.
        QStringList lines;
        for (explain.first(); !explain.eof(); explain.next())
            lines << explain.field(0).asString();
        set.setSqlText(u"RESET enable_seqscan"_s);
        set.execSql();
        return lines.join(u'\n');
    }

private slots:
    // ---- text work, without a server

    void commaText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("written");
        QTest::newRow("bare and quoted")
            << u"NAME,\"NAME2 desc\""_s << QStringList{u"NAME"_s, u"NAME2 desc"_s}
            << u"NAME,\"NAME2 desc\""_s;
        // Reading and writing need not give the same text: the quotes around valor are accepted on
        // the way in, but they are dropped on the way out because the name has no character that
        // needs them.
        QTest::newRow("a title ordering's quoted name")
            << u"\"valor\""_s << QStringList{u"valor"_s} << u"valor"_s;
        QTest::newRow("blanks split outside quotes")
            << u" a b , c"_s << QStringList{u"a"_s, u"b"_s, u"c"_s} << u"a,b,c"_s;
        // The entry is Marca"Dupla. Its own quotation mark is doubled in the text, and the whole
        // entry is quoted so that it can be read back.
        QTest::newRow("inner quotation marks doubled")
            << u"\"Marca\"\"Dupla\",x"_s << QStringList{u"Marca\"Dupla"_s, u"x"_s}
            << u"\"Marca\"\"Dupla\",x"_s;
        // Empty text means no entries at all, not one empty entry, which would otherwise become a
        // nameless column in the ordering.
        QTest::newRow("empty") << QString() << QStringList{} << QString();
    }
    void commaText()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, items);
        QFETCH(QString, written);
        // Joining starts from the expected entries and not from the split result, so a mistake in
        // one direction can't hide a mistake in the other.
        QCOMPARE(filter::splitCommaText(text), items);
        QCOMPARE(filter::joinCommaText(items), written);
    }

    // Every column quoted, as the server reported its name; a column whose own name ends in
    // " desc" keeps its quotes in the list, so it is never read as another column descending.
    void ajustaDesc_data()
    {
        QTest::addColumn<QString>("ordem");
        QTest::addColumn<QString>("clause");
        // The suffix is taken off before the name is quoted: "NAME2 desc" becomes "NAME2" followed
        // by a bare desc. Quoting the whole entry would ask the server for a column named NAME2
        // desc.
        QTest::newRow("NAME and NAME2 desc")
            << u"NAME,\"NAME2 desc\""_s << u"\"NAME\",\"NAME2\" desc"_s;
        QTest::newRow("case of desc kept") << u"\"a DESC\",b"_s << u"\"a\" DESC,\"b\""_s;
        // Only the last word is the direction; the blank before pedido stays part of the name.
        QTest::newRow("a name with a blank")
            << u"\"data pedido desc\""_s << u"\"data pedido\" desc"_s;
        // orderingEntry keeps quotation marks around a name that itself ends in desc, and
        // joinCommaText then doubles them, so the text passed in is """x desc""". Without the
        // inner marks the entry would read as column x, descending.
        QTest::newRow("a name that ends in desc")
            << filter::joinCommaText({filter::orderingEntry(u"x desc"_s, false)})
            << u"\"x desc\""_s;
        // Here the quoted name is followed by a real suffix, so the last desc is the direction and
        // the one inside the marks belongs to the name.
        QTest::newRow("a name that ends in desc, descending")
            << filter::joinCommaText({filter::orderingEntry(u"x desc"_s, true)})
            << u"\"x desc\" desc"_s;
        // SQL writes a quotation mark inside a quoted name twice, so a"b becomes "a""b" in the
        // clause.
        QTest::newRow("a name with a quotation mark")
            << filter::joinCommaText({filter::orderingEntry(u"a\"b"_s, true)})
            << u"\"a\"\"b\" desc"_s;
    }
    void ajustaDesc()
    {
        QFETCH(QString, ordem);
        QFETCH(QString, clause);
        QCOMPARE(filter::AjustaDesc(ordem), clause);
    }

    void statements_data()
    {
        QTest::addColumn<QString>("criterio");
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QString>("ordem");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("check");
        const QString wrapped = u"SELECT * FROM ( B\n) X"_s;
        QTest::newRow("nothing: the base as a derived table")
            << QString() << u"  "_s << QString() << wrapped << wrapped + u" where 1 = 0\nlimit 0"_s;
        QTest::newRow("only the extra condition")
            << u" \n"_s << u"a = 1"_s << QString() << wrapped + u" where (\na = 1\n)"_s
            << wrapped + u" where (\na = 1\n) and 1 = 0\nlimit 0"_s;
        QTest::newRow("both, used as written")
            << u" b = 2 "_s << u"a = 1"_s << u"b,\"c desc\""_s
            << wrapped + u" where (\n b = 2 \n) AND (\na = 1\n)"
                         u"\n/* Clausula ORDER BY */ order by \"b\",\"c\" desc"_s
            << wrapped + u" where (\n b = 2 \n) AND (\na = 1\n) and 1 = 0"
                         u"\n/* Clausula ORDER BY */ order by \"b\",\"c\" desc\nlimit 0"_s;
        QTest::newRow("only the ordering")
            << QString() << QString() << u"b"_s
            << wrapped + u"\n/* Clausula ORDER BY */ order by \"b\""_s
            << wrapped + u" where 1 = 0\n/* Clausula ORDER BY */ order by \"b\"\nlimit 0"_s;
        // a line comment ends with the criterion's line: the check keeps its condition
        QTest::newRow("a criterion ending in a line comment")
            << u"1=1) --"_s << QString() << QString() << wrapped + u" where (\n1=1) --\n)"_s
            << wrapped + u" where (\n1=1) --\n) and 1 = 0\nlimit 0"_s;
    }
    // ---- the dialog on a server

    void init()
    {
        // The test for a second statement needs rows in talix_mat.solicitacao_compra. Nothing in
        // this class creates that table, so it has to come with the Demo template.
        m_module = std::make_unique<ModuleFixture>(TestDatabase::Template::Demo);
        // The rows are chosen for their edges. O'Brien and Pau d'água hold apostrophes that must
        // be doubled in SQL, two birth dates lie on either side of a year's end, and the values
        // don't follow the ids, so sorting by valor can't be mistaken for sorting by id.
        server().exec(uR"(
            CREATE TABLE public.pessoa (id numeric PRIMARY KEY, nome varchar(30),
                                        cidade varchar(30), nascimento date, valor numeric);
            INSERT INTO public.pessoa VALUES
              (1, 'O''Brien', 'Dublin', '1980-05-01', 10),
              (2, 'Ana', 'Pau d''água', '2024-12-31', 25),
              (3, 'Bruno', 'Curitiba', '2025-01-01', 5),
              (4, 'Carla', 'Londrina', '1999-07-15', 40);
            GRANT SELECT ON public.pessoa TO talix_user;)"_s);
        m_list = std::make_unique<db::Query>(&dataBase());
        m_list->setSqlText(kBase);
        // Set before opening because the base statement needs it. This is also the value that
        // Filtro is later expected to hand on in ParametersValues.
        m_list->param(u"minimo"_s).setAsFloat(0);
        m_list->open();
    }
    void cleanup()
    {
        // The builder and the query go first, while the module fixture they were used with still
        // exists.
        m_filtro.reset();
        m_list.reset();
        m_module.reset();
    }

    // With true as the second argument Filtro returns without waiting for a user, yet it still
    // fills the column lists and sets ResultCommand. Many tests below call it this way to get a
    // ready builder they can click on.
    void emptyFilterGivesEveryRowAndCarriesTheParameters()
    {
        TF_FiltroGlobal &f = builder();
        const QString sql = f.Filtro(m_list.get(), true);
        // The line break before the closing parenthesis matters: if the base ended in a line
        // comment, a parenthesis on the same line would become part of that comment.
        QCOMPARE(sql, u"SELECT * FROM ( "_s + kBase + u"\n) X"_s);
        QCOMPARE(run(sql).size(), 4);
        // The wrapped statement still contains :minimo, so whoever runs it needs the name, value
        // and type the list was opened with.
        QCOMPARE(f.ParametersCount, 1);
        QCOMPARE(f.ParametersValues.first().name, u"minimo"_s);
        QCOMPARE(f.ParametersValues.first().value.toDouble(), 0.0);
        QCOMPARE(f.ParametersValues.first().dataType, db::FieldType::Float);
        // the columns offered: every field, sorted, and none already in the ordering
        QCOMPARE(items(f.ListFieldWhere),
                 (QStringList{u"cidade"_s, u"id"_s, u"nascimento"_s, u"nome"_s, u"valor"_s}));
    }

    // Whatever the criterion does to the parentheses around it, the check reads no row.
    void theCheckNeverReturnsRows_data()
    {
        QTest::addColumn<QString>("criterio");
        QTest::addColumn<QString>("ordem");
        QTest::newRow("plain") << u"1 = 1"_s << QString();
        // Placed inside the builder's parentheses this reads (1=1) or (1=1) and 1 = 0. AND binds
        // tighter than OR, so the condition is true for every row and only the limit 0 keeps the
        // check empty.
        QTest::newRow("closes the condition early") << u"1=1) or (1=1"_s << QString();
        // With an ordering the limit has to come after the ORDER BY clause, so this row makes sure
        // it is still there and still valid.
        QTest::newRow("closes it early, ordered") << u"1=1) or (1=1"_s << u"nome"_s;
    }
    void theCheckNeverReturnsRows()
    {
        QFETCH(QString, criterio);
        QFETCH(QString, ordem);
        // Calls the statement functions directly, so no dialog or message is involved. The empty
        // second argument means there is no extra condition.
        const auto s =
            filter::buildStatements(kBase, filter::combineCondition(criterio, {}), ordem);
        QCOMPARE(run(s.check), QStringList());
        // The same criterion picks all four people in the real statement, which shows that the
        // empty check is due to the check's own additions and not to the criterion.
        QCOMPARE(run(s.result).size(), 4);
    }

    void extraConditionAndOrderingApply()
    {
        // The criterion leaves O'Brien, Ana and Carla, and the extra condition then removes Carla.
        // Ordered by cidade, Dublin comes before Pau d'água, hence O'Brien before Ana.
        TF_FiltroGlobal &f =
            builder(u"\"valor\" > 5"_s, u"cidade,\"nome desc\""_s, u"\"nome\" <> 'Carla'"_s);
        // the ordering entries are not offered again
        f.Filtro(m_list.get(), true);
        // The entry "nome desc" has to be matched to the column nome, not compared as plain text,
        // or nome would still be offered here.
        QCOMPARE(items(f.ListFieldOrder), (QStringList{u"id"_s, u"nascimento"_s, u"valor"_s}));
        QCOMPARE(run(f.ResultCommand), (QStringList{u"O'Brien"_s, u"Ana"_s}));
        QVERIFY(f.ResultCommand.endsWith(
            u"/* Clausula ORDER BY */ order by \"cidade\",\"nome\" desc"_s));
    }

    // Each row names a button by its object name, the column to choose, the answers to the prompts
    // and the text expected behind the criterion. An empty column means that none is chosen, and
    // an empty answer list that the button must not ask anything. Pieces begin with a blank so
    // that they can follow whatever is already there.
    void operatorButtonsAppendTheirPieces_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<QString>("piece");
        // Text goes into an SQL literal, so the apostrophe is doubled; a single one would end the
        // literal after the O.
        QTest::newRow("= text, quote doubled")
            << u"SpeedButton3"_s << u"nome"_s << QStringList{u"O'Brien"_s}
            << u" \"nome\" = 'O''Brien'"_s;
        // The column's type decides the form: a numeric column gets the bare number, without
        // apostrophes.
        QTest::newRow("<> number as typed")
            << u"SpeedButton6"_s << u"valor"_s << QStringList{u"10"_s} << u" \"valor\" <> 10"_s;
        QTest::newRow("< date") << u"SpeedButton14"_s << u"nascimento"_s
                                << QStringList{u"31/12/2024"_s}
                                << u" \"nascimento\" < TO_DATE('31/12/2024', 'DD-MM-YYYY')"_s;
        QTest::newRow(">") << u"SpeedButton16"_s << u"id"_s << QStringList{u"2"_s}
                           << u" \"id\" > 2"_s;
        // The typed date is rewritten with two digits for day and month, so 1/5/1980 appears as
        // 01/05/1980 in the statement.
        QTest::newRow("<= date without leading zeros")
            << u"SpeedButton13"_s << u"nascimento"_s << QStringList{u"1/5/1980"_s}
            << u" \"nascimento\" <= TO_DATE('01/05/1980', 'DD-MM-YYYY')"_s;
        QTest::newRow(">=") << u"SpeedButton15"_s << u"valor"_s << QStringList{u"25"_s}
                            << u" \"valor\" >= 25"_s;
        QTest::newRow("E") << u"SpeedButton9"_s << QString() << QStringList{} << u" AND "_s;
        QTest::newRow("OU") << u"SpeedButton8"_s << QString() << QStringList{} << u" OR "_s;
        QTest::newRow("(") << u"SpeedButton4"_s << QString() << QStringList{} << u" ( "_s;
        QTest::newRow(")") << u"SpeedButton5"_s << QString() << QStringList{} << u" ) "_s;
        // The blanks around the typed text are removed before the percent sign is added; left in,
        // the pattern would look for names that start with a blank.
        QTest::newRow("starts with, trimmed")
            << u"SpeedButton7"_s << u"nome"_s << QStringList{u" O'B "_s}
            << u" \"nome\" like 'O''B%'"_s;
        QTest::newRow("contains, quote doubled")
            << u"SpeedButton11"_s << u"cidade"_s << QStringList{u"d'água"_s}
            << u" \"cidade\" like '%d''água%'"_s;
        QTest::newRow("ends with") << u"SpeedButton10"_s << u"cidade"_s << QStringList{u"ba"_s}
                                   << u" \"cidade\" like '%ba'"_s;
        // a number or a date is compared as the text it shows
        QTest::newRow("contains, a number")
            << u"SpeedButton11"_s << u"valor"_s << QStringList{u"5"_s}
            << u" CAST(\"valor\" AS VARCHAR) like '%5%'"_s;
        // The pattern works on the day/month/year text, so 31/12 finds that day in any year.
        QTest::newRow("starts with, a date")
            << u"SpeedButton7"_s << u"nascimento"_s << QStringList{u"31/12"_s}
            << u" to_char(\"nascimento\", 'DD/MM/YYYY') like '31/12%'"_s;
        // The button asks twice, first for the start and then for the end. BETWEEN includes both
        // days.
        QTest::newRow("period of dates")
            << u"SpeedButton12"_s << u"nascimento"_s
            << QStringList{u"01/01/2024"_s, u"31/12/2024"_s}
            << u" \"nascimento\" BETWEEN TO_DATE('01/01/2024', 'DD-MM-YYYY') AND "
               u"TO_DATE('31/12/2024', 'DD-MM-YYYY')"_s;
        // The prompt still appears once, as the count at the end of the test requires, but an
        // empty answer leaves the criterion as it was.
        QTest::newRow("empty value adds nothing")
            << u"SpeedButton3"_s << u"nome"_s << QStringList{QString()} << QString();
    }
    void operatorButtonsAppendTheirPieces()
    {
        QFETCH(QString, button);
        QFETCH(QString, campo);
        QFETCH(QStringList, inputs);
        QFETCH(QString, piece);
        // Starts from a criterion that is not empty, so the comparison shows both that the old
        // text is kept and that the piece comes behind it.
        TF_FiltroGlobal &f = builder(u"id > 0"_s);
        f.Filtro(m_list.get(), true);
        if (!campo.isEmpty())
            choose(f.ListFieldWhere, campo);
        f.MemoWhere->setFocus();
        f.MemoWhere->moveCursor(QTextCursor::Start); // appended at the end, not at the cursor
        // The script has to exist before the click, because it answers the prompts the button
        // opens. Answers are queued in the order of the inputs.
        prompts::Script script;
        for (const QString &input : inputs)
            script.input(input);
        ErrorLog errors;
        f.findChild<SpeedButton *>(button)->click();
        QCOMPARE(errors.text(), QString());
        QCOMPARE(f.MemoWhere->toPlainText(), u"id > 0"_s + piece);
        // One prompt for each answer and no more: an extra one would be an error message, a
        // missing one a question that was never asked.
        QCOMPARE(script.shown().size(), inputs.size());
    }

    // A date typed for a column with a time of day means the whole day, for every operator and
    // the period, and picks what the same date picks on a date column; the column is compared
    // as it is, so its index serves. Dates are read as the text they show by the patterns.
    void datesByColumnType_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<QString>("piece");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("indexed");
        // These are the expected SQL texts for the two days. In PostgreSQL adding 1 to a date
        // gives the next day, which is how the pieces below express the end of a day.
        const QString d17 = u"TO_DATE('17/12/2026', 'DD-MM-YYYY')"_s;
        const QString d18 = u"TO_DATE('18/12/2026', 'DD-MM-YYYY')"_s;
        const QStringList dia{u"18/12/2026"_s};
        const QStringList vespera{u"vespera"_s};
        const QStringList doDia{u"meia-noite"_s, u"tarde"_s, u"fim do dia"_s};
        const QStringList seguinte{u"seguinte"_s};
        // Holds one operator with the piece expected for the timestamp column and the one for the
        // date column. Both share a single expected list, because the two columns must pick the
        // same rows.
        struct Case
        {
            const char *name;
            QString button;
            QString dateTimePiece;
            QString datePiece;
            QStringList expected;
        };
        // A day on a timestamp column is the range from its midnight up to, but not including, the
        // next one. For 18/12, "=" takes 23:59:59.999999 and leaves out 00:00 of the 19th. ">"
        // therefore starts at the next midnight and "<=" ends before it, while "<" and ">=" need
        // only the day's own midnight. "<>" is what lies outside the range.
        const QList<Case> cases = {
            {"=", u"SpeedButton3"_s, u"(\"data\" >= %1 AND \"data\" < %1 + 1)"_s.arg(d18),
             u"\"dia\" = "_s + d18, doDia},
            {"<>", u"SpeedButton6"_s, u"(\"data\" < %1 OR \"data\" >= %1 + 1)"_s.arg(d18),
             u"\"dia\" <> "_s + d18, vespera + seguinte},
            {"<", u"SpeedButton14"_s, u"\"data\" < "_s + d18, u"\"dia\" < "_s + d18, vespera},
            {">", u"SpeedButton16"_s, u"\"data\" >= %1 + 1"_s.arg(d18), u"\"dia\" > "_s + d18,
             seguinte},
            {"<=", u"SpeedButton13"_s, u"\"data\" < %1 + 1"_s.arg(d18), u"\"dia\" <= "_s + d18,
             vespera + doDia},
            {">=", u"SpeedButton15"_s, u"\"data\" >= "_s + d18, u"\"dia\" >= "_s + d18,
             doDia + seguinte},
        };
        for (const Case &c : cases) {
            // Even "<>" can use the index here, since on a timestamp column it is written as two
            // ranges joined by OR.
            QTest::addRow("%s, time of day", c.name)
                << c.button << u"data"_s << dia << u' ' + c.dateTimePiece << c.expected << true;
            // <> is no operator an index answers
            QTest::addRow("%s, date", c.name) << c.button << u"dia"_s << dia << u' ' + c.datePiece
                                              << c.expected << (c.button != u"SpeedButton6"_s);
        }
        // The period ends on the 18th, so on the timestamp column the 1 is added to the second
        // date only. The row at 23:59:59.999999 on the 17th is inside because the range begins at
        // that day's first midnight.
        const QStringList periodo{u"17/12/2026"_s, u"18/12/2026"_s};
        QTest::newRow("period, time of day")
            << u"SpeedButton12"_s << u"data"_s << periodo
            << u" (\"data\" >= %1 AND \"data\" < %2 + 1)"_s.arg(d17, d18) << vespera + doDia
            << true;
        QTest::newRow("period, date")
            << u"SpeedButton12"_s << u"dia"_s << periodo
            << u" \"dia\" BETWEEN %1 AND %2"_s.arg(d17, d18) << vespera + doDia << true;
        // The column is turned into text before it is compared, so the plain index on it can't
        // serve and no plan is checked.
        QTest::newRow("contains, time of day")
            << u"SpeedButton11"_s << u"data"_s << dia
            << u" to_char(\"data\", 'DD/MM/YYYY HH24:MI:SS') like '%18/12/2026%'"_s << doDia
            << false;
    }
    void datesByColumnType()
    {
        QFETCH(QString, button);
        QFETCH(QString, campo);
        QFETCH(QStringList, inputs);
        QFETCH(QString, piece);
        QFETCH(bool, indexed);
        // Must come before builder, which copies the statement of whatever list is current.
        listaDeMomentos();
        // Ordering by id makes the row order certain, so the result can be compared with the
        // expected names one by one.
        TF_FiltroGlobal &f = builder({}, u"id"_s);
        f.Filtro(m_list.get(), true);
        choose(f.ListFieldWhere, campo);
        prompts::Script script;
        for (const QString &input : inputs)
            script.input(input);
        ErrorLog errors;
        f.findChild<SpeedButton *>(button)->click();
        QCOMPARE(errors.text(), QString());
        QCOMPARE(script.shown().size(), inputs.size());
        QCOMPARE(f.MemoWhere->toPlainText(), piece);
        // Called directly because Filtro did not open the dialog. It rebuilds ResultCommand from
        // the criterion as it is now, with the piece the button has just added; before this call
        // ResultCommand still has no condition.
        f.B_OKClick();
        QTEST(run(f.ResultCommand), "expected");
        if (indexed) {
            const QString plan = planoDosMomentos(piece);
            // "Index Cond" shows that the index itself narrows the rows. An index that is merely
            // walked, with the comparison done afterwards, would show a Filter line instead.
            QVERIFY2(plan.contains(u"Index Cond"_s), qPrintable(plan));
        }
    }

    // These criteria mostly have the form the operator buttons write. Here the server runs them,
    // which shows that the text is valid SQL and picks the right people, and not only that it
    // looks as expected.
    void assembledCriteriaRunOnTheServer_data()
    {
        QTest::addColumn<QString>("criterio");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("text with a quotation mark")
            << u" \"nome\" = 'O''Brien'"_s << QStringList{u"O'Brien"_s};
        // Ana was born on the very day and Bruno one day later, so the row fails if the comparison
        // leaves out the day itself or swaps day and month.
        QTest::newRow("date comparison")
            << u" \"nascimento\" >= TO_DATE('31/12/2024', 'DD-MM-YYYY')"_s
            << QStringList{u"Ana"_s, u"Bruno"_s};
        QTest::newRow("pattern with a quotation mark")
            << u" \"cidade\" like '%d''água%'"_s << QStringList{u"Ana"_s};
        // O'Brien has 10 and Ana 25, so both ends of the period must be included.
        QTest::newRow("period") << u" \"valor\" BETWEEN 10 AND 25"_s
                                << QStringList{u"O'Brien"_s, u"Ana"_s};
        // As text, 25 and 5 contain the digit while 10 and 40 don't.
        QTest::newRow("pattern on a number")
            << u" CAST(\"valor\" AS VARCHAR) like '%5%'"_s << QStringList{u"Ana"_s, u"Bruno"_s};
        QTest::newRow("pattern on a date")
            << u" to_char(\"nascimento\", 'DD/MM/YYYY') like '31/12%'"_s << QStringList{u"Ana"_s};
        // The comment runs to the end of its line. The builder puts its closing parenthesis on the
        // next line, so the statement stays whole.
        QTest::newRow("a trailing line comment") << u"\"valor\" > 5 -- acima de cinco"_s
                                                 << QStringList{u"O'Brien"_s, u"Ana"_s, u"Carla"_s};
    }
    void assembledCriteriaRunOnTheServer()
    {
        QFETCH(QString, criterio);
        TF_FiltroGlobal &f = builder(criterio, u"id"_s);
        QTEST(run(f.Filtro(m_list.get(), true)), "expected");
    }

    // A criterion whose line comment would reach past it is refused, not checked against
    // every row of the list.
    void aCommentCannotRemoveTheChecksCondition()
    {
        // The criterion closes the builder's parenthesis itself and then opens a comment. The
        // comment ends with its line, so the builder's own parenthesis is left over behind it and
        // the server rejects the check as a syntax error.
        TF_FiltroGlobal &f = builder(u"1=1) --"_s);
        prompts::Script script;
        // With no dialog to return to, a refused criterion shows its message and leaves Filtro by
        // the Abort exception, so no statement is returned.
        QVERIFY_THROWS_EXCEPTION(Abort, f.Filtro(m_list.get(), true));
        QCOMPARE(script.shown().size(), 1);
        QVERIFY(script.shown().first().text.startsWith(u"Erro no filtro!"_s));
    }

    // Each column chosen for the ordering orders by itself: a name in capitals, and a name
    // that ends in " desc", ascending or descending.
    void orderingKeepsItsColumns_data()
    {
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<bool>("decrescente");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QStringList>("expected");
        // The values 40, 25, 10 and 5 give this order. Unquoted, Valor would be folded to small
        // letters by PostgreSQL and would not name the column.
        QTest::newRow("capitals") << u"Valor"_s << true << u"Valor desc"_s
                                  << QStringList{u"Carla"_s, u"Ana"_s, u"O'Brien"_s, u"Bruno"_s};
        // The column shows the city, so the order is Curitiba, Dublin, Londrina, Pau d'água. The
        // entry itself carries quotation marks to show that its desc is part of the name.
        QTest::newRow("ends in desc")
            << u"nome desc"_s << false << u"\"nome desc\""_s
            << QStringList{u"Bruno"_s, u"O'Brien"_s, u"Carla"_s, u"Ana"_s};
        QTest::newRow("ends in desc, descending")
            << u"nome desc"_s << true << u"\"nome desc\" desc"_s
            << QStringList{u"Ana"_s, u"Carla"_s, u"O'Brien"_s, u"Bruno"_s};
    }
    void orderingKeepsItsColumns()
    {
        QFETCH(QString, coluna);
        QFETCH(bool, decrescente);
        QFETCH(QString, entry);
        // The base has both nome and a column named "nome desc". If the second were misread as
        // nome descending, the list would begin with O'Brien and Carla, which matches none of the
        // expected orders, so the mix-up can't go unnoticed.
        const QString base = u"SELECT id, nome, cidade AS \"nome desc\", valor AS \"Valor\"\n"
                             u"  FROM public.pessoa WHERE valor >= :minimo"_s;
        db::Query list(&dataBase());
        list.setSqlText(base);
        list.param(u"minimo"_s).setAsFloat(0);
        list.open();
        auto f = std::make_unique<TF_FiltroGlobal>();
        f->SQL_MAINTABLE = base;
        QString returned;
        QStringList available;
        Modals modals;
        modals.then([&](QWidget *) {
            choose(f->ListFieldOrder, coluna);
            // Set before the click, because the button reads the box when it builds the entry.
            f->ckDesc->setChecked(decrescente);
            f->B_adiciona->click();
            QCOMPARE(items(f->ListFieldOrderSelect), QStringList{entry});
            f->B_OK->click();
        });
        modals.run([&] { returned = f->Filtro(&list, false); });
        QVERIFY(modals.clean());
        QTEST(run(returned), "expected");
        // the list window keeps the ordering as text: read back, the same entry and column
        const QString kept = f->orderingText();
        auto again = std::make_unique<TF_FiltroGlobal>();
        again->SQL_MAINTABLE = base;
        again->setOrderingText(kept);
        QCOMPARE(items(again->ListFieldOrderSelect), QStringList{entry});
        QTEST(run(again->Filtro(&list, true)), "expected");
        // The restored entry has to be traced back to its column, or the same column could be
        // added to the ordering twice.
        QVERIFY(!items(again->ListFieldOrder).contains(coluna));
        // removed, the column goes back under its own name
        choose(again->ListFieldOrderSelect, entry);
        // The entry "Valor desc" must return as Valor, and the quoted "nome desc" as the plain
        // name with its desc intact.
        again->B_Remove->click();
        QVERIFY(items(again->ListFieldOrder).contains(coluna));
    }

    // No column is chosen at first, and three kinds of button refuse in three ways. All blocks
    // share one builder and one error log, so their order matters: the date block chooses a
    // column, after which the earlier refusals could no longer be provoked.
    void missingColumnAndBadDateMessages()
    {
        TF_FiltroGlobal &f = builder(u"id > 0"_s);
        f.Filtro(m_list.get(), true);
        ErrorLog errors;
        {
            // a comparison asks for the value first, then refuses
            prompts::Script script;
            // The answer is needed even though the action fails, since the question comes before
            // the check for a column.
            script.input(u"x"_s);
            f.SpeedButton3->click();
            QCOMPARE(script.shown().size(), 2);
            QCOMPARE(script.shown().at(0).caption, u"Valor igual a"_s);
            QCOMPARE(script.shown().at(1).text, u"Selecione um campo disponível!"_s);
            QCOMPARE(script.shown().at(1).icon, prompts::Icon::Error);
        }
        {
            // a pattern refuses before asking
            prompts::Script script;
            f.SpeedButton11->click();
            // This refusal goes to the error log and not through a prompt, so the script stays
            // empty.
            QCOMPARE(script.shown().size(), 0);
            QCOMPARE(errors.errors(), QStringList{u"Nenhum campo foi selecionado !"_s});
        }
        {
            // a period refuses before asking
            prompts::Script script;
            f.SpeedButton12->click();
            QCOMPARE(script.texts(), QStringList{u"Selecione um campo disponível!"_s});
        }
        {
            prompts::Script script;
            // Has the right shape but names a day that doesn't exist, so checking digits and
            // slashes alone would not be enough.
            script.input(u"31/02/2024"_s);
            choose(f.ListFieldWhere, u"nascimento"_s);
            f.SpeedButton3->click();
            QCOMPARE(script.shown().size(), 2);
            QCOMPARE(script.shown().at(1).text, u"Data Inválida!\nEstilo válido : DD/MM/AAAA"_s);
        }
        // None of the four refused actions may leave part of a piece in the criterion.
        QCOMPARE(f.MemoWhere->toPlainText(), u"id > 0"_s);
        QCOMPARE(errors.errors().size(), 1);
    }

    void limparAndRestaurar()
    {
        TF_FiltroGlobal &f = builder(u"\"valor\" > 5"_s);
        f.Filtro(m_list.get(), true);
        // Stands for an edit made after the builder was prepared. It must not become the text that
        // the restore button brings back.
        f.MemoWhere->setPlainText(u"\"valor\" > 5 AND x"_s);
        f.SpeedButton1->click();
        QCOMPARE(f.MemoWhere->toPlainText(), QString());
        f.SpeedButton2->click();
        // Restoring returns to the criterion the builder had when Filtro was called, so the added
        // "AND x" is gone.
        QCOMPARE(f.MemoWhere->toPlainText(), u"\"valor\" > 5"_s);
    }

    void orderingTab()
    {
        TF_FiltroGlobal &f = builder({}, u"id"_s);
        f.Filtro(m_list.get(), true);
        choose(f.ListFieldOrder, u"valor"_s);
        f.ckDesc->setChecked(true);
        f.B_adiciona->click();
        QCOMPARE(items(f.ListFieldOrderSelect), (QStringList{u"id"_s, u"valor desc"_s}));
        QVERIFY(!items(f.ListFieldOrder).contains(u"valor"_s));
        // The entry has a blank, so it is quoted in the text; otherwise it would be read back as
        // two entries, valor and desc.
        QCOMPARE(f.orderingText(), u"id,\"valor desc\""_s);

        // removing the descending entry puts the bare name back, in its sorted place
        choose(f.ListFieldOrderSelect, u"valor desc"_s);
        f.B_Remove->click();
        // The column comes back without its suffix and between the others in sorted order, not at
        // the end. id is missing because it is still part of the ordering.
        QCOMPARE(items(f.ListFieldOrder),
                 (QStringList{u"cidade"_s, u"nascimento"_s, u"nome"_s, u"valor"_s}));
        QCOMPARE(items(f.ListFieldOrderSelect), QStringList{u"id"_s});

        // a double-click does the same as the buttons
        f.ckDesc->setChecked(false);
        choose(f.ListFieldOrder, u"nome"_s);
        // Emits the list's signal directly, which runs the connected handler without any mouse
        // position or timing.
        emit f.ListFieldOrder->itemDoubleClicked(f.ListFieldOrder->currentItem());
        QCOMPARE(items(f.ListFieldOrderSelect), (QStringList{u"id"_s, u"nome"_s}));
        choose(f.ListFieldOrderSelect, u"id"_s);
        emit f.ListFieldOrderSelect->itemDoubleClicked(f.ListFieldOrderSelect->currentItem());
        QCOMPARE(items(f.ListFieldOrderSelect), QStringList{u"nome"_s});

        // nothing chosen: the buttons change nothing
        f.ListFieldOrder->clearSelection();
        // In Qt clearing the selection doesn't clear the current item, so the button has to go by
        // the selection; going by the current item could still add a column here.
        f.B_adiciona->click();
        QCOMPARE(items(f.ListFieldOrderSelect), QStringList{u"nome"_s});
    }

    void syntaxErrorKeepsTheDialogOpen()
    {
        TF_FiltroGlobal &f = builder();
        // Read before the dialog runs, as the text that a cancelled dialog has to give back.
        const QString current = m_list->sqlText();
        prompts::Script script;
        QString returned;
        bool stillOpen = false;
        Modals modals;
        modals.then([&](QWidget *w) {
            QCOMPARE(w, &f);
            f.MemoWhere->setPlainText(u"\"valor\" >"_s);
            f.B_OK->click();
            // Has to be read between the failed OK and the cancel, because the dialog is closed by
            // the time Filtro returns.
            stillOpen = f.isVisible();
            f.B_Cancela->click();
        });
        modals.run([&] { returned = f.Filtro(m_list.get(), false); });
        QVERIFY(modals.clean());
        QVERIFY(stillOpen);
        QCOMPARE(script.shown().size(), 1);
        const QString message = script.shown().first().text;
        QVERIFY2(message.startsWith(u"Erro no filtro!\nVerifique se o CRITÉRIO DE SELEÇÃO não "
                                    u"possui erros.\n"_s),
                 qPrintable(message));
        // The server's own words are part of the message, so the user can see what is wrong with
        // the criterion.
        QVERIFY2(message.contains(u"syntax error"_s), qPrintable(message));
        QCOMPARE(script.shown().first().icon, prompts::Icon::Error);
        // cancelled: the current statement back, so the caller changes nothing
        QCOMPARE(returned, current);
    }

    void okReturnsTheNewStatement()
    {
        TF_FiltroGlobal &f = builder();
        QString returned;
        Modals modals;
        modals.then([&](QWidget *) {
            // Set while the dialog is open, so the returned statement must come from the text at
            // the moment of OK and not from the empty criterion it started with. The limit is
            // inclusive: Ana has exactly 25.
            f.MemoWhere->setPlainText(u"\"valor\" >= 25"_s);
            f.B_OK->click();
        });
        modals.run([&] { returned = f.Filtro(m_list.get(), false); });
        QVERIFY(modals.clean());
        QCOMPARE(returned, f.ResultCommand);
        QCOMPARE(run(returned), (QStringList{u"Ana"_s, u"Carla"_s}));
    }

    // The criterion is free text in the server's language, but it runs as one statement.
    void aSecondStatementIsRefusedAndNothingRuns_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("criterio");
        QTest::addColumn<QString>("table");
        QTest::newRow("as typed") << kBase << u"1=1; DELETE FROM talix_mat.solicitacao_compra"_s
                                  << u"talix_mat.solicitacao_compra"_s;
        // parentheses closed so that every statement would parse, on a base without parameters
        QTest::newRow("closing the parentheses")
            << u"SELECT id, nome FROM public.pessoa"_s
            << u"1=1); DELETE FROM public.pessoa; SELECT (1"_s << u"public.pessoa"_s;
    }
    // In the second row the criterion is built so that, once wrapped, it gives a complete SELECT,
    // a DELETE and a last SELECT (1) with the rest of the wrapping. No syntax error stops it, so
    // the refusal has to come from sending the text as a single statement.
    void aSecondStatementIsRefusedAndNothingRuns()
    {
        QFETCH(QString, base);
        QFETCH(QString, criterio);
        QFETCH(QString, table);
        const QString count = u"SELECT count(*) FROM "_s + table;
        const int before = server().scalar(count).toInt();
        // On an empty table a DELETE would leave the count unchanged and the comparison below
        // would prove nothing.
        QVERIFY(before > 0);
        db::Query list(&dataBase());
        list.setSqlText(base);
        // Only kBase has the parameter, so it is looked up before it is set.
        if (list.findParam(u"minimo"_s))
            list.param(u"minimo"_s).setAsFloat(0);
        list.open();

        auto f = std::make_unique<TF_FiltroGlobal>();
        f->SQL_MAINTABLE = base;
        f->MemoWhere->setPlainText(criterio);
        prompts::Script script;
        QVERIFY_THROWS_EXCEPTION(Abort, f->Filtro(&list, true));
        QCOMPARE(script.shown().size(), 1);
        QVERIFY(script.shown().first().text.startsWith(u"Erro no filtro!"_s));
        QCOMPARE(server().scalar(count).toInt(), before);
        // the statement the list would run is refused as well
        db::Query result(&dataBase());
        // ResultCommand is filled even though the check failed, so it is run here as a caller
        // could run it, to show that the refusal doesn't depend on the check alone.
        result.setSqlText(f->ResultCommand);
        if (result.findParam(u"minimo"_s))
            result.param(u"minimo"_s).setAsFloat(0);
        QVERIFY_THROWS_EXCEPTION(db::DbError, result.open());
        QCOMPARE(server().scalar(count).toInt(), before);
        // Confirms for both rows that the people's table is untouched, also when the DELETE was
        // aimed at the other table.
        QCOMPARE(pessoas(), 4);
    }
};

// With Qt Widgets linked this macro creates a QApplication, which the dialogs need before any of
// them is built.
QTEST_MAIN(TestFiltroGlobal)
#include "tst_filtroglobal.moc"
