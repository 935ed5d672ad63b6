// How the framework rewrites a caller's statement for title ordering and for the lookup
// windows' searches, and the search conditions it builds: text in, text out.
#include "framework/lookup/LookupSearch.h"
#include "framework/statements/StatementRewriting.h"

#include <QTest>

#include <stdexcept>

using namespace Qt::StringLiterals;
using namespace talix;
using namespace talix::lookup;
using namespace talix::statement;

// Checks functions that turn one piece of SQL text into another by comparing their exact output,
// with no database and no window. The table-driven tests come in pairs: a _data slot fills the
// rows, and the slot of the same name runs once per row and fetches the columns by name, so both
// must agree on names and types. The first half feeds statements with and without marker lines to
// the ordering functions. The second half passes one statement through lookupStatement,
// withCondition and markedOrderedStatement in turn, then checks the operator, column expression
// and case conversion that form a search. The declarations here let two enums travel as test
// columns.
Q_DECLARE_METATYPE(talix::db::FieldType)
Q_DECLARE_METATYPE(talix::lookup::CaseMode)

class TestStatementRewriting : public QObject
{
    Q_OBJECT

private slots:
    // ------------------------------------------------------------ title ordering

    void orderedStatement_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("expected");
        // Without a marker line the caller's text becomes a derived table: the opening is joined
        // to its first line, while the closing parenthesis gets a line of its own.
        QTest::newRow("no marker: wrapped")
            << QStringList{u"SELECT a, b"_s, u"  FROM t -- a trailing comment"_s}
            << QStringList{u"SELECT * FROM (SELECT a, b"_s, u"  FROM t -- a trailing comment"_s,
                           u") X"_s, kOrderByMarker, u"ORDER BY \"b\""_s};
        // Two markers are present and the first one counts. What follows it is dropped, so the
        // orderings by "a" and "c" both vanish and one marker with ORDER BY "b" is left. The text
        // that is already wrapped is not wrapped again.
        QTest::newRow("marker: ordering replaced from its first occurrence")
            << QStringList{u"SELECT * FROM (SELECT a FROM t"_s,
                           u") X"_s,
                           kOrderByMarker,
                           u"ORDER BY \"a\""_s,
                           kOrderByMarker,
                           u"ORDER BY \"c\""_s}
            << QStringList{u"SELECT * FROM (SELECT a FROM t"_s, u") X"_s, kOrderByMarker,
                           u"ORDER BY \"b\""_s};
    }
    void orderedStatement()
    {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, expected);
        // The statement:: prefix is needed: inside the class, the slot of the same name hides the
        // namespace function.
        QCOMPARE(statement::orderedStatement(lines, u"\"b\""_s), expected);
        // again: no second wrapping, the same ordering
        QCOMPARE(
            statement::orderedStatement(statement::orderedStatement(lines, u"\"c\""_s), u"\"b\""_s),
            expected);
    }

    void markedOrderedStatement_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("expected");
        // Nothing is wrapped here, unlike in orderedStatement. Both marker lines are appended, the
        // condition marker first, which leaves withCondition a place ahead of the ordering.
        QTest::newRow("no markers") << QStringList{u"SELECT a, b FROM t"_s}
                                    << QStringList{u"SELECT a, b FROM t"_s, kWhereMarker,
                                                   kOrderByMarker, u"ORDER BY \"b\""_s};
        // The ordering marker occurs twice, the second time indented by two blanks. The last one
        // counts and is recognised in spite of the blanks, so the earlier marker and its ORDER BY
        // a stay as the caller's text. The rewritten marker loses the indent.
        QTest::newRow("markers: from the last ordering marker on")
            << QStringList{u"SELECT a, b FROM t"_s, kWhereMarker,    u"WHERE a > 1"_s,
                           kOrderByMarker,          u"ORDER BY a"_s, u"  "_s + kOrderByMarker,
                           u"ORDER BY \"a\""_s}
            << QStringList{u"SELECT a, b FROM t"_s, kWhereMarker,    u"WHERE a > 1"_s,
                           kOrderByMarker,          u"ORDER BY a"_s, kOrderByMarker,
                           u"ORDER BY \"b\""_s};
    }
    void markedOrderedStatement()
    {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, expected);
        QCOMPARE(statement::markedOrderedStatement(lines, u"\"b\""_s), expected);
    }

    // A click on the same title reverses the ordering; another title starts ascending. The
    // statement is wrapped once however often it is clicked.
    void reversibleOrderedStatement_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("descending");
        const QString base = u"SELECT * FROM (SELECT a, b FROM t"_s;
        // The function receives just the lines and a field, so the direction of the previous click
        // has to be read from the ORDER BY line. This row produces that line for the rows below.
        QTest::newRow("first click: wrapped, ascending")
            << QStringList{u"SELECT a, b FROM t"_s} << u"\"a\""_s
            << QStringList{base, u") X"_s, kOrderByMarker, u"ORDER BY \"a\" ASC /* ORDER ASC */"_s}
            << false;
        // The input is the expected text of the row above, and the next row continues from this
        // one: three clicks on "a" give ASC, DESC, ASC.
        QTest::newRow("same title again: descending")
            << QStringList{base, u") X"_s, kOrderByMarker, u"ORDER BY \"a\" ASC /* ORDER ASC */"_s}
            << u"\"a\""_s
            << QStringList{base, u") X"_s, kOrderByMarker,
                           u"ORDER BY \"a\" DESC /* ORDER DESC */"_s}
            << true;
        QTest::newRow("and again: ascending")
            << QStringList{base, u") X"_s, kOrderByMarker,
                           u"ORDER BY \"a\" DESC /* ORDER DESC */"_s}
            << u"\"a\""_s
            << QStringList{base, u") X"_s, kOrderByMarker, u"ORDER BY \"a\" ASC /* ORDER ASC */"_s}
            << false;
        // The direction belongs to the ordered field. "a" was ascending, yet "b" starts at ASC
        // instead of reversing to DESC.
        QTest::newRow("another title: ascending")
            << QStringList{base, u") X"_s, kOrderByMarker, u"ORDER BY \"a\" ASC /* ORDER ASC */"_s}
            << u"\"b\""_s
            << QStringList{base, u") X"_s, kOrderByMarker, u"ORDER BY \"b\" ASC /* ORDER ASC */"_s}
            << false;
        // "a" ascending is not "ab" ascending
        QTest::newRow("a name that starts another")
            << QStringList{base, u") X"_s, kOrderByMarker, u"ORDER BY \"ab\" ASC /* ORDER ASC */"_s}
            << u"\"a\""_s
            << QStringList{base, u") X"_s, kOrderByMarker, u"ORDER BY \"a\" ASC /* ORDER ASC */"_s}
            << false;
    }
    void reversibleOrderedStatement()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, field);
        QFETCH(QStringList, expected);
        QFETCH(bool, descending);
        const Ordering ordering = statement::reversibleOrderedStatement(lines, field);
        QCOMPARE(ordering.lines, expected);
        // The flag describes the ordering just written, not the one found in the input: an
        // ascending line for the same field goes in and true comes out.
        QCOMPARE(ordering.descending, descending);
    }

    // The first lookup window's statements carry no markers: its callers' "where" and
    // "order by" are found as plain text, whatever their case.
    void plainReversibleOrdering_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("descending");
        // The plain-text form adds a lower-case order by to the end of the text, with neither a
        // wrapper nor marker lines.
        QTest::newRow("no condition, no ordering")
            << u"SELECT a FROM t"_s << u"\"a\""_s
            << u"SELECT a FROM t order by \"a\" ASC /* ORDER ASC */"_s << false;
        // The keywords are written back in lower case. The rebuilt condition brings its own
        // leading blank, hence the line break followed by a blank before where, and the line break
        // ahead of Order By is gone.
        QTest::newRow("condition and ordering, any case")
            << u"SELECT a FROM t\nWHERE a LIKE :WordSearch\nOrder By b"_s << u"\"a\""_s
            << u"SELECT a FROM t\n where a LIKE :WordSearch order by \"a\" ASC /* ORDER ASC */"_s
            << false;
        // The blank before where stays with the first part and the condition adds another, which
        // makes two: "t " plus " where a = :x". Spacing is part of the comparison.
        QTest::newRow("condition to the end, its line break dropped")
            << u"SELECT a FROM t where a = :x\n"_s << u"\"a\""_s
            << u"SELECT a FROM t  where a = :x order by \"a\" ASC /* ORDER ASC */"_s << false;
        // Keeping the keyword would leave a where with nothing to test, which is a syntax error,
        // so it goes together with its blanks.
        QTest::newRow("blank condition dropped")
            << u"SELECT a FROM t where   order by a"_s << u"\"a\""_s
            << u"SELECT a FROM t  order by \"a\" ASC /* ORDER ASC */"_s << false;
        QTest::newRow("ordering only")
            << u"SELECT a FROM t ORDER BY a"_s << u"\"a\""_s
            << u"SELECT a FROM t  order by \"a\" ASC /* ORDER ASC */"_s << false;
        // The output of an earlier call goes in again. Its ordering is taken out whole, with the
        // comment behind it, so the result still holds one order by.
        QTest::newRow("same title again: descending")
            << u"SELECT a FROM t where a = :x order by \"a\" ASC /* ORDER ASC */"_s << u"\"a\""_s
            << u"SELECT a FROM t  where a = :x order by \"a\" DESC /* ORDER DESC */"_s << true;
        QTest::newRow("descending: ascending again")
            << u"SELECT a FROM t order by \"a\" DESC /* ORDER DESC */"_s << u"\"a\""_s
            << u"SELECT a FROM t  order by \"a\" ASC /* ORDER ASC */"_s << false;
    }
    void plainReversibleOrdering()
    {
        QFETCH(QString, text);
        QFETCH(QString, field);
        QFETCH(QString, expected);
        QFETCH(bool, descending);
        const Ordering ordering = statement::plainReversibleOrdering(text, field);
        // The result is a list of exactly one string, even when the text has a line break inside
        // it, as in the second row.
        QCOMPARE(ordering.lines, QStringList{expected});
        QCOMPARE(ordering.descending, descending);
    }

    // The derived-table forms, each the text its windows send: a trailing line comment in
    // the caller's statement never reaches the closing parenthesis.
    void derivedTables_data()
    {
        // The functions run while this table is being built; the slot that follows only compares
        // two finished strings.
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("expected");
        // The comment runs to the end of its line, so each form has to break the line before
        // closing. Written as "-- c) X", the parenthesis would be commented out and the subquery
        // left open.
        const QString sql = u"SELECT a FROM t -- c"_s;
        QTest::newRow("title ordering")
            << statement::orderedStatement({sql}, u"\"a\""_s).join(u'\n')
            << u"SELECT * FROM (SELECT a FROM t -- c\n) X\n"_s + kOrderByMarker +
                   u"\nORDER BY \"a\""_s;
        // The filter takes the condition and the ordering without their keywords and adds both in
        // lower case. Its marker stands on the same line as the ordering, not above it.
        QTest::newRow("filter") << filterStatements(sql, u"a = 1"_s, u"\"a\" desc"_s).result
                                << u"SELECT * FROM ( SELECT a FROM t -- c\n) X where a = 1\n"_s +
                                       kOrderByMarker + u" order by \"a\" desc"_s;
        // Both markers are written although no condition is given. The condition marker comes
        // first because WHERE must precede ORDER BY.
        QTest::newRow("lookup, ordered")
            << lookupStatement(sql, kLookupTable, u"\"a\""_s).join(u'\n')
            << u"SELECT * FROM (\nSELECT a FROM t -- c\n) X\n"_s + kWhereMarker + u'\n' +
                   kOrderByMarker + u"\nORDER BY \"a\""_s;
        // This form selects T.* under the alias T instead of * under X. With no ordering passed,
        // the text ends at the ordering marker.
        QTest::newRow("lookup with several rows")
            << lookupStatement(sql, kReportTable).join(u'\n')
            << u"SELECT T.*  FROM (\nSELECT a FROM t -- c\n) T \n"_s + kWhereMarker + u'\n' +
                   kOrderByMarker;
        // The third argument becomes the placeholder's name after the colon, so the key's value is
        // not in the text and must be bound later. This form carries no markers.
        QTest::newRow("one row by its key")
            << rowByKey(sql, u"\"a\""_s, u"pChaveUnica"_s).join(u'\n')
            << u"SELECT * FROM ( SELECT a FROM t -- c\n ) X\n WHERE \"a\" = :pChaveUnica"_s;
    }
    void derivedTables()
    {
        QFETCH(QString, sent);
        QFETCH(QString, expected);
        QCOMPARE(sent, expected);
    }

    // ------------------------------------------------------------ lookup searches

    void searchAndOrderingKeepEachOther()
    {
        // The caller's own WHERE ends up inside the parentheses, so a search condition placed
        // outside them filters that query's result and the two cannot collide.
        const QStringList wrapped = lookupStatement(u"SELECT a, b FROM t WHERE c = :c"_s);
        QCOMPARE(wrapped, (QStringList{u"SELECT * FROM ("_s, u"SELECT a, b FROM t WHERE c = :c"_s,
                                       u") X"_s, kWhereMarker, kOrderByMarker}));
        const QStringList searched = withCondition(wrapped, u"WHERE \"a\" = :pesquisa_valor"_s);
        // The first three lines are the wrapper and the caller's text; mid(3) leaves the markers
        // and what was put between or after them.
        QCOMPARE(searched.mid(3),
                 (QStringList{kWhereMarker, u"WHERE \"a\" = :pesquisa_valor"_s, kOrderByMarker}));
        // a new search replaces the condition, never adds a second one
        const QStringList again = withCondition(searched, u"WHERE \"b\" > :pesquisa_valor"_s);
        QCOMPARE(again.mid(3),
                 (QStringList{kWhereMarker, u"WHERE \"b\" > :pesquisa_valor"_s, kOrderByMarker}));

        // ordering after a search keeps the condition; a search after ordering keeps the order
        const QStringList ordered = statement::markedOrderedStatement(again, u"\"a\""_s);
        QCOMPARE(ordered.mid(3), (QStringList{kWhereMarker, u"WHERE \"b\" > :pesquisa_valor"_s,
                                              kOrderByMarker, u"ORDER BY \"a\""_s}));
        QCOMPARE(withCondition(ordered, u"WHERE \"a\" < :pesquisa_valor"_s).mid(3),
                 (QStringList{kWhereMarker, u"WHERE \"a\" < :pesquisa_valor"_s, kOrderByMarker,
                              u"ORDER BY \"a\""_s}));
        // a statement without markers gets its condition at the end
        QCOMPARE(withCondition({u"SELECT a FROM t"_s}, u"WHERE x"_s),
                 (QStringList{u"SELECT a FROM t"_s, kWhereMarker, u"WHERE x"_s}));
    }

    void predicado_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("bound");
        // The pattern operators share this SQL text. What tells them apart is the place of the
        // percent sign in the bound value.
        const QString like = u"LIKE :pesquisa_valor"_s;
        // Trimming comes before the percent signs are added; otherwise the blanks would become
        // part of the pattern.
        QTest::newRow("contains, blanks trimmed")
            << u"Contendo"_s << u"  os "_s << like << u"%os%"_s;
        QTest::newRow("begins") << u"Iniciado"_s << u"ana"_s << like << u"ana%"_s;
        QTest::newRow("ends") << u"Finalizado"_s << u"lima"_s << like << u"%lima"_s;
        // The typed underscore is not escaped and still matches one character of any kind: _a%
        // finds both "mar" and "maria".
        QTest::newRow("typed wildcard kept") << u"Iniciado"_s << u"_a"_s << like << u"_a%"_s;
        // The typed text travels as a parameter value, so its quotes need no doubling and the SQL
        // text is the same as for "os".
        QTest::newRow("quote stays in the value")
            << u"Contendo"_s << u"x' OR '1'='1"_s << like << u"%x' OR '1'='1%"_s;
        // A comparison operator goes into the SQL as it is, and the value gets no percent signs.
        // The leading blank is trimmed here too, and the value stays the text "4".
        QTest::newRow("comparison") << u">="_s << u" 4"_s << u">= :pesquisa_valor"_s << u"4"_s;
        QTest::newRow("different") << u"<>"_s << u"a"_s << u"<> :pesquisa_valor"_s << u"a"_s;
    }
    void predicado()
    {
        QFETCH(QString, op);
        QFETCH(QString, typed);
        QFETCH(QString, sql);
        QFETCH(QString, bound);
        const Predicate p = lookup::predicado(op, typed);
        QCOMPARE(p.sql, sql);
        QCOMPARE(p.value, bound);
    }

    // The match has to be exact. The samples cover an SQL word that is not one of the offered
    // names, a longer expression, a null string, the wrong case, a trailing blank and a doubled
    // sign.
    void unknownOperatorIsRefused()
    {
        // the operator becomes statement text
        for (const QString &op :
             {u"LIKE"_s, u"= 1 OR 1 ="_s, QString(), u"contendo"_s, u"= "_s, u"=="_s})
            QVERIFY_THROWS_EXCEPTION(std::invalid_argument, lookup::predicado(op, u"a"_s));
    }

    // The expression grows from the inside out: quote the name, turn a column that is not text
    // into text if a pattern or a case function needs it, then apply the case function. The date
    // row goes from "admissao" to to_char("admissao", 'DD/MM/YYYY') and then to Upper(...).
    void columnExpression_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<db::FieldType>("type");
        QTest::addColumn<CaseMode>("mode");
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("expression");
        QTest::newRow("text, upper") << u"nome"_s << db::FieldType::String << CaseMode::Upper
                                     << u"Contendo"_s << u"Upper(\"nome\")"_s;
        QTest::newRow("text, lower") << u"nome"_s << db::FieldType::String << CaseMode::Lower
                                     << u"="_s << u"Lower(\"nome\")"_s;
        QTest::newRow("text, identical") << u"nome"_s << db::FieldType::String
                                         << CaseMode::Identical << u"Contendo"_s << u"\"nome\""_s;
        // Inside a quoted SQL identifier a double quote is written twice; a single one would end
        // the name early.
        QTest::newRow("quote in the name") << u"a\"b"_s << db::FieldType::String
                                           << CaseMode::Identical << u"="_s << u"\"a\"\"b\""_s;
        // There is no cast here because text order differs from number order: as text, 10 comes
        // before 9.
        QTest::newRow("number compared as number")
            << u"codigo"_s << db::FieldType::Float << CaseMode::Identical << u">="_s
            << u"\"codigo\""_s;
        // PostgreSQL has no LIKE for numbers, hence the cast.
        QTest::newRow("number under a pattern")
            << u"codigo"_s << db::FieldType::Float << CaseMode::Identical << u"Contendo"_s
            << u"CAST(\"codigo\" AS VARCHAR)"_s;
        // The operator is a plain =, but Upper needs text as well, so the case mode alone is
        // enough to bring in the cast.
        QTest::newRow("number under a case function")
            << u"codigo"_s << db::FieldType::Float << CaseMode::Upper << u"="_s
            << u"Upper(CAST(\"codigo\" AS VARCHAR))"_s;
        // A PostgreSQL boolean cast to varchar reads true or false, so a pattern can match the
        // start of either word.
        QTest::newRow("flag under a pattern")
            << u"ativo"_s << db::FieldType::Boolean << CaseMode::Identical << u"Iniciado"_s
            << u"CAST(\"ativo\" AS VARCHAR)"_s;
        // The format is fixed in the expression, so the match does not depend on the session's
        // DateStyle: 5 March 2026 is searched as 05/03/2026.
        QTest::newRow("date as its text")
            << u"admissao"_s << db::FieldType::Date << CaseMode::Upper << u"Finalizado"_s
            << u"Upper(to_char(\"admissao\", 'DD/MM/YYYY'))"_s;
        QTest::newRow("date and time as its text")
            << u"quando"_s << db::FieldType::DateTime << CaseMode::Lower << u"Contendo"_s
            << u"Lower(to_char(\"quando\", 'DD/MM/YYYY HH24:MI:SS'))"_s;
        // As day-first text, 02/01/2026 would come before 31/12/2025, so the comparison stays on
        // the date itself.
        QTest::newRow("date compared as date")
            << u"admissao"_s << db::FieldType::Date << CaseMode::Identical << u"<"_s
            << u"\"admissao\""_s;
    }
    void columnExpression()
    {
        QFETCH(QString, column);
        QFETCH(db::FieldType, type);
        QFETCH(CaseMode, mode);
        QFETCH(QString, op);
        QFETCH(QString, expression);
        QCOMPARE(lookup::columnExpression(column, type, mode, op), expression);
    }

    // QString::toUpper would also turn ã into Ã. Here ã and á keep the case they were typed in,
    // while the plain letters around them change, which gives mixed results such as SãO PAULO.
    void caseValueChangesOnlyUnaccentedLetters()
    {
        QCOMPARE(caseValue(CaseMode::Upper, u"são paulo d'á"_s), u"SãO PAULO D'á"_s);
        QCOMPARE(caseValue(CaseMode::Lower, u"SÃO PAULO D'Á"_s), u"sÃo paulo d'Á"_s);
        QCOMPARE(caseValue(CaseMode::Identical, u"São x"_s), u"São x"_s);
    }
};

// No application object is created, which is enough for functions that need neither an event loop
// nor a window.
QTEST_APPLESS_MAIN(TestStatementRewriting)
#include "tst_statementrewriting.moc"
