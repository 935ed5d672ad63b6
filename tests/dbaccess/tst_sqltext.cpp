// Statement text handling that needs no server: parameter parsing and number formats.
#include "dbaccess/FormatFloat.h"
#include "dbaccess/SqlParams.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace talix::db;

// Table-driven checks of parseSqlParams and formatFloat, with two direct checks of
// quoteIdentifier. Qt Test runs a slot once for each row its _data partner adds, and QFETCH finds
// the columns by name and type, so a column renamed or retyped must change in both.
// QTEST_APPLESS_MAIN creates no application object, so nothing here may need an event loop or a
// window.
class TestSqlText : public QObject
{
    Q_OBJECT

private slots:
    void parse_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");

        // :EMPRESA reuses $1 and the list keeps the first spelling, Empresa; us is the second
        // distinct name and becomes $2.
        QTest::newRow("repeated name shares one number, case-insensitive")
            << u"WHERE a = :Empresa OR b = :EMPRESA AND c = :us"_s
            << u"WHERE a = $1 OR b = $1 AND c = $2"_s << QStringList{u"Empresa"_s, u"us"_s};
        QTest::newRow("casts are not parameters")
            << u"SELECT :x::numeric, y::text"_s << u"SELECT $1::numeric, y::text"_s
            << QStringList{u"x"_s};
        // The doubled quote does not end the literal, so :c is still inside it and :d is the first
        // parameter.
        QTest::newRow("string literals hold none, quotes doubled")
            << u"SELECT 'a:b '':c', :d"_s << u"SELECT 'a:b '':c', $1"_s << QStringList{u"d"_s};
        // If the literal ended at the backslashed quote, :y would count as a parameter and the
        // next quote would open a literal hiding :z.
        QTest::newRow("E-strings with escaped quote")
            << uR"(SELECT E'x\':y', :z)"_s << uR"(SELECT E'x\':y', $1)"_s << QStringList{u"z"_s};
        QTest::newRow("quoted identifiers")
            << u"SELECT \"a:b\" FROM t WHERE c = :c"_s << u"SELECT \"a:b\" FROM t WHERE c = $1"_s
            << QStringList{u"c"_s};
        QTest::newRow("comments hold none")
            << u"SELECT 1 /* :a */ -- :b\n, :c"_s << u"SELECT 1 /* :a */ -- :b\n, $1"_s
            << QStringList{u"c"_s};
        // Both forms are covered: a tagged body closed by the same tag, and the empty tag.
        QTest::newRow("dollar quoted bodies hold none")
            << u"SELECT $f$ :a $f$, $$ :b $$, :c"_s << u"SELECT $f$ :a $f$, $$ :b $$, $1"_s
            << QStringList{u"c"_s};
        QTest::newRow("numeric names")
            << u"select talix.pkg_erro.mensagem_erro(:1) mensagem"_s
            << u"select talix.pkg_erro.mensagem_erro($1) mensagem"_s << QStringList{u"1"_s};
        QTest::newRow("time literals and array slices untouched")
            << u"SELECT '10:30', to_char(d, 'HH24:MI') FROM t WHERE x = :X"_s
            << u"SELECT '10:30', to_char(d, 'HH24:MI') FROM t WHERE x = $1"_s
            << QStringList{u"X"_s};
        QTest::newRow("unterminated literal does not swallow the parser")
            << u"SELECT 'abc"_s << u"SELECT 'abc"_s << QStringList{};
    }
    void parse()
    {
        QFETCH(QString, sql);
        QFETCH(QString, text);
        QFETCH(QStringList, names);
        const ParsedSql p = parseSqlParams(sql);
        QCOMPARE(p.text, text);
        QCOMPARE(p.names, names);
    }

    void quoteIdentifier_doublesQuotes()
    {
        QCOMPARE(quoteIdentifier(u"codigo_empresa"_s), u"\"codigo_empresa\""_s);
        QCOMPARE(quoteIdentifier(u"a\"b"_s), u"\"a\"\"b\""_s);
    }

    void formatFloat_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("portuguese");
        // Comma and point in the pattern are roles, not characters to print: the locale supplies
        // the separators, so one pattern serves both columns.
        QTest::newRow("grouping and two decimals")
            << u"##,###,##0.00"_s << 1234567.891 << u"1,234,567.89"_s << u"1.234.567,89"_s;
        QTest::newRow("small") << u"##,###,##0.00"_s << 0.5 << u"0.50"_s << u"0,50"_s;
        QTest::newRow("zero") << u"###,##0.00"_s << 0.0 << u"0.00"_s << u"0,00"_s;
        QTest::newRow("negative") << u"###,##0.00"_s << -1500.0 << u"-1,500.00"_s << u"-1.500,00"_s;
        // Rounding half to even would give 2.34 here.
        QTest::newRow("rounds half away") << u"0.00"_s << 2.345 << u"2.35"_s << u"2,35"_s;
        QTest::newRow("prefix text, count")
            << u"Total:,0"_s << 1500.0 << u"Total:1,500"_s << u"Total:1.500"_s;
        QTest::newRow("optional decimals") << u"0.##"_s << 3.1 << u"3.1"_s << u"3,1"_s;
        // Sections are positive;negative;zero. The negative one brings its own parentheses, so
        // -2.0 prints without a minus sign.
        QTest::newRow("sections") << u"0.0;(0.0);zero"_s << -2.0 << u"(2.0)"_s << u"(2,0)"_s;
        QTest::newRow("zero section") << u"0.0;(0.0);zero"_s << 0.0 << u"zero"_s << u"zero"_s;
        // A null pattern prints the plain number, without grouping in either locale.
        QTest::newRow("no pattern") << QString() << 2024.0 << u"2024"_s << u"2024"_s;
    }
    void formatFloat()
    {
        QFETCH(QString, pattern);
        QFETCH(double, value);
        QFETCH(QString, english);
        QFETCH(QString, portuguese);
        // The qualification is needed: inside the class the bare name finds this slot, which takes
        // no arguments.
        QCOMPARE(talix::db::formatFloat(pattern, value, QLocale(QLocale::English)), english);
        QCOMPARE(
            talix::db::formatFloat(pattern, value, QLocale(QLocale::Portuguese, QLocale::Brazil)),
            portuguese);
    }
};

QTEST_APPLESS_MAIN(TestSqlText)
#include "tst_sqltext.moc"
