// The lookup search windows, driven as a user drives them: typed text, radio buttons, keys,
// title clicks and double-clicks, against a small table on the real server.
#include "data/DataModule_Library.h"
#include "dbaccess/Database.h"
#include "dbaccess/DbError.h"
#include "dbaccess/Query.h"
#include "framework/controls/Editors.h"
#include "framework/core/ModuleApplication.h"
#include "framework/core/Prompts.h"
#include "framework/grid/Grids.h"
#include "framework/lookup/PesquisaGlobal.h"
#include "tests/support/Modals.h"
#include "tests/support/ModuleFixture.h"
#include "tests/support/QueryRows.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace Qt::StringLiterals;
using namespace talix;
using talix::test::ErrorLog;
using talix::test::Modals;
using talix::test::ModuleFixture;
using talix::test::typeText;

namespace {

// codigo order differs from nome and cidade order on purpose
const QString kFixture = uR"(
    CREATE TABLE pessoa(codigo numeric(6) PRIMARY KEY, nome varchar(40), cidade varchar(30), admissao date);
    INSERT INTO pessoa VALUES (1, 'DANIELA SOUZA', 'SÃO PAULO', '2020-01-10'),
                              (2, 'ANA SILVA', 'CAMPINAS', '2021-05-03'),
                              (3, 'CARLOS D''ÁVILA', 'SANTOS', '2020-07-15'),
                              (4, 'ELISA LIMA', 'SÃO CARLOS', '2019-11-30'),
                              (5, 'BRUNO COSTA', 'RIO CLARO', NULL);
    GRANT SELECT ON pessoa TO talix_user;)"_s;

// Default statement for the second and third windows. Because it sorts by codigo, an untouched
// list reads 1, 2, 3, 4, 5, and a different order in a test shows that the window changed the
// sorting.
const QString kPessoas = u"SELECT codigo, nome, cidade, admissao FROM pessoa ORDER BY codigo"_s;
// The column side is upper-cased here, so the window has to bind an upper-cased pattern or nothing
// matches. The parameter name must stay WordSearch, since the tests read the bound value back
// under it.
const QString kWordSearchSql =
    u"SELECT codigo, nome, cidade FROM pessoa WHERE Upper(nome) LIKE :WordSearch ORDER BY codigo"_s;

// Gives the codigo values in the order the query holds its rows, so one comparison checks both
// which rows were found and how they are sorted.
QList<int> codigos(db::Query *query)
{
    return talix::test::intColumn(*query, u"codigo"_s);
}

// The line after the last WHERE marker.
QString conditionLine(const db::Query *query)
{
    // Works on the list of statement lines, not the joined text, because the condition is expected
    // on a line of its own directly below the marker.
    const QStringList &lines = query->sql();
    // Searching from the end makes the last marker win if the caller's text holds one too. A
    // missing marker, or one on the final line, gives an empty string, so the caller's comparison
    // fails without an index out of range.
    for (qsizetype i = lines.size() - 1; i >= 0; --i)
        if (lines.at(i).contains(u"/* Clausula WHERE */"_s))
            return lines.value(i + 1);
    return {};
}

// Clicks a column title found by field name, so tests don't depend on column positions. If two
// columns report the same field, the later one is clicked, since the loop doesn't stop at a match.
void clickTitle(QueryGrid *grid, const QString &field)
{
    int column = -1;
    for (int i = 0; i < grid->model()->columnCount(); ++i)
        if (grid->fieldNameOfColumn(i) == field)
            column = i;
    // A failure here is recorded but returns from this helper alone; the calling step goes on
    // without a click.
    QVERIFY2(column >= 0, qPrintable(field));
    QHeaderView *header = grid->horizontalHeader();
    // The position comes from the header's viewport, so horizontal scrolling is already counted.
    // Four pixels in and half way down lands inside the section, and the event goes to the
    // viewport because that is where item views take mouse input.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 4, header->height() / 2));
}

// Double-clicks the first cell of a row. A negative row stands for an empty grid: there is no cell
// to aim at, so a fixed point inside the viewport is used and the gesture still reaches the grid.
void doubleClickRow(QueryGrid *grid, int row)
{
    const QRect cell = grid->visualRect(grid->model()->index(row, 0));
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {},
                       row >= 0 ? cell.center() : QPoint(20, 20));
}

// Chooses by the item's data key, not by its visible caption. An unknown key makes findData return
// -1, which leaves the box with no selection.
void selectOperator(QComboBox *box, const QString &key)
{
    box->setCurrentIndex(box->findData(key));
}

// How a search compares letters: Upper and Lower wrap the column in the SQL function of that name,
// while Identical compares the column as stored. It is also a column type in the data tables
// below.
enum class Case
{
    Upper,
    Lower,
    Identical
};

// A template, so it fits a window class that has these three radio buttons. It uses click()
// instead of setChecked() so that the handlers run as they would for a user.
template <class Window> void chooseCase(Window *w, Case mode)
{
    switch (mode) {
    case Case::Upper:
        w->RadioMaiuscula->click();
        break;
    case Case::Lower:
        w->RadioMinuscula->click();
        break;
    case Case::Identical:
        w->RadioIdentico->click();
        break;
    }
}

} // namespace

// Open blocks while its window is shown, so a test hands its gestures over as a step that runs
// inside that call. Steps mostly copy what they see into local variables and the checks follow
// after Open returns: a failed QVERIFY or QCOMPARE inside a lambda would leave just the lambda,
// not the test, and could skip the gesture that closes the window.
class TestPesquisaGlobal : public QObject
{
    Q_OBJECT

    std::unique_ptr<ModuleFixture> m_module;
    // The windows are declared after the module fixture, so even implicit destruction, which runs
    // in reverse order, removes them before the module they work on.
    std::unique_ptr<TF_PesquisaGlobal> m_first;
    std::unique_ptr<TF_PesquisaGlobal2> m_second;
    std::unique_ptr<TF_PesquisaGlobal5> m_third;
    // Collects the errors reported during a test. This is how the tests tell an action that ended
    // silently from one that reported a failure.
    std::unique_ptr<ErrorLog> m_log;

    // Opens a window with `steps` answering it; what Open gave back.
    static QVariant opened(Modals &modals, const std::function<void()> &steps,
                           const std::function<QVariant()> &open)
    {
        // Stays an invalid QVariant, which also counts as null, until open gives a value. A null
        // result alone therefore doesn't prove that a window ran, and tests check modals.clean()
        // as well.
        QVariant chosen;
        // The step is copied into the handler and ignores the widget it receives, since tests
        // reach the window through their own pointers. The result is captured by reference and
        // read straight after run.
        modals.then([steps](QWidget *) { steps(); }).run([&] { chosen = open(); });
        return chosen;
    }
    QVariant openFirst(Modals &modals, const std::function<void()> &steps)
    {
        // No statement is passed: this window runs what the test has already put in its Query, so
        // SQL and properties must be set before this call.
        return opened(modals, steps, [&] { return m_first->Open(); });
    }
    QVariant openSecond(Modals &modals, const std::function<void()> &steps,
                        pgStyle style = pgStyle::pgWordSearch, const QString &sql = kPessoas)
    {
        // With these positions and kPessoas the result is codigo and the search column starts at
        // nome; tests that use the defaults count on both.
        return opened(modals, steps, [&] { return m_second->Open(sql, 1, 2, 1, style); });
    }
    QVariant openThird(Modals &modals, const std::function<void()> &steps,
                       const QString &sql = kPessoas, const QString &orderField = {})
    {
        // An empty orderField leaves the order of the statement itself in force. thirdVariantKeys
        // needs that: its two hits come as 3, 5 by codigo, but would come as 5, 3 by nome.
        return opened(modals, steps, [&] {
            return m_third->Open(sql, 1, 2, 1, pgStyle::pgWordSearch, orderField);
        });
    }

private slots:
    // Qt Test runs this before each test function and again before each data row, so no row sees
    // text, case choice or SQL left by another.
    void init()
    {
        // The module comes first: the table is created through its server, and the windows are
        // built while its data module exists. A window built without one is a case of its own,
        // tested further down.
        m_module = std::make_unique<ModuleFixture>();
        m_module->server().exec(kFixture);
        m_first = std::make_unique<TF_PesquisaGlobal>();
        m_second = std::make_unique<TF_PesquisaGlobal2>();
        m_third = std::make_unique<TF_PesquisaGlobal5>();
        m_log = std::make_unique<ErrorLog>();
    }
    void cleanup()
    {
        // Runs after failed tests too. The windows go before the module because their queries use
        // its database.
        m_log.reset();
        m_first.reset();
        m_second.reset();
        m_third.reset();
        m_module.reset();
    }

    // ------------------------------------------------------------ first variant

    void firstVariantBindsTheSearchPattern_data()
    {
        // The object name of the radio button to press; the test looks the button up with
        // findChild.
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("bound");
        QTest::addColumn<QList<int>>("rows");
        // CARLOS and COSTA contain OS. SOUZA doesn't, so row 1 stays out.
        QTest::newRow("contents") << u"RadioButton1"_s << u"os"_s << u"%OS%"_s << QList<int>{3, 5};
        // Outer blanks are removed before the pattern is built. Had they been kept, the pattern
        // would begin with two spaces and match no name.
        QTest::newRow("begins, blanks and lower case")
            << u"RadioButton2"_s << u"  ana "_s << u"ANA%"_s << QList<int>{2};
        QTest::newRow("ends") << u"RadioButton3"_s << u"lima"_s << u"%LIMA"_s << QList<int>{4};
        // Upper-casing changes plain letters but leaves a typed á alone, so the pattern differs
        // from the stored D'ÁVILA and finds nothing. The next row types Á and finds it.
        QTest::newRow("quote, accent kept as typed")
            << u"RadioButton1"_s << u"d'á"_s << u"%D'á%"_s << QList<int>{};
        QTest::newRow("quote, accent typed upper")
            << u"RadioButton1"_s << u"d'Á"_s << u"%D'Á%"_s << QList<int>{3};
    }
    void firstVariantBindsTheSearchPattern()
    {
        QFETCH(QString, mode);
        QFETCH(QString, text);
        QFETCH(QString, bound);
        QFETCH(QList<int>, rows);
        // The statement has to be in place before Open, and the parameter that the search fills
        // belongs to it.
        m_first->Query->setSqlText(kWordSearchSql);
        m_first->WordSearch = true;
        // Makes Open return the second column, nome, and not the key. That lets the test compare
        // the returned value with GetResults(2).
        m_first->ResultField = 2;
        // Text put in before opening, to show that this window starts with an empty box. The
        // second window keeps its text between uses.
        m_first->Word_Search->setText(u"leftover"_s);
        QString shownText, shownBound, searched;
        QList<int> shownRows, found;
        bool gridFocused = false;
        Modals modals;
        const QVariant chosen = openFirst(modals, [&] {
            // the box is emptied and every row listed for an all-matching pattern
            shownText = m_first->Word_Search->text();
            shownBound = m_first->Query->param(u"WordSearch"_s).value().toString();
            shownRows = codigos(m_first->Query);
            m_first->findChild<QRadioButton *>(mode)->click();
            typeText(m_first->Word_Search, text);
            QTest::keyClick(m_first->Word_Search, Qt::Key_Return);
            // Read while the window is still open, because the query is closed once Open returns.
            searched = m_first->Query->param(u"WordSearch"_s).value().toString();
            found = codigos(m_first->Query);
            gridFocused = m_first->DBGrid1->hasFocus();
            // OK takes the current row, which after a search is the first one found.
            m_first->B_OK->click();
        });
        QVERIFY(modals.clean());
        QCOMPARE(shownText, QString());
        QCOMPARE(shownBound, u"%%"_s);
        QCOMPARE(shownRows, (QList<int>{1, 2, 3, 4, 5}));
        QCOMPARE(searched, bound);
        QCOMPARE(found, rows);
        QVERIFY(gridFocused);
        // OK on an empty result gives Null
        QCOMPARE(chosen.isNull(), rows.isEmpty());
        // For "os" the rows are 3 and 5, so GetResults(1) must be 3 and the returned value is that
        // row's name. With no rows there is nothing to compare.
        if (!rows.isEmpty()) {
            QCOMPARE(chosen.toString(), m_first->GetResults(2).toString());
            QCOMPARE(m_first->GetResults(1).toInt(), rows.first());
        }
        QVERIFY(!m_first->Query->isActive());
    }

    void firstVariantTitleClicksToggleAndKeepTheSearch()
    {
        m_first->Query->setSqlText(kWordSearchSql);
        m_first->WordSearch = true;
        QList<QList<int>> orders;
        QStringList statements;
        QList<int> orderedThenSearched, searchedThenOrdered;
        Modals modals;
        openFirst(modals, [&] {
            // Three clicks on one title: ascending, descending, then ascending again. The third
            // shows a real toggle, not a switch that sticks at descending.
            for (int click = 0; click < 3; ++click) {
                clickTitle(m_first->DBGrid1, u"nome"_s);
                orders << codigos(m_first->Query);
                statements << m_first->Query->sqlText();
            }
            typeText(m_first->Word_Search, u"os"_s);
            m_first->B_Pesquisa->click();
            // Searching after ordering must keep the order: the hits 3 and 5 should come back
            // sorted by nome.
            orderedThenSearched = codigos(m_first->Query);
            // A title not clicked before starts ascending, whatever direction the previous column
            // had.
            clickTitle(m_first->DBGrid1, u"cidade"_s);
            searchedThenOrdered = codigos(m_first->Query);
            statements << m_first->Query->sqlText();
            m_first->B_Cancela->click();
        });
        QVERIFY(modals.clean());
        QVERIFY2(m_log->errors().isEmpty(), qPrintable(m_log->text()));
        // By name: ANA 2, BRUNO 5, CARLOS 3, DANIELA 1, ELISA 4. The second click must give
        // exactly the reverse.
        QCOMPARE(orders.value(0), (QList<int>{2, 5, 3, 1, 4}));
        QCOMPARE(orders.value(1), (QList<int>{4, 1, 3, 5, 2}));
        QCOMPARE(orders.value(2), orders.value(0));
        QVERIFY(statements.value(1).endsWith(u" order by \"nome\" DESC /* ORDER DESC */"_s));
        QVERIFY(statements.value(2).endsWith(u" order by \"nome\" ASC /* ORDER ASC */"_s));
        // the caller's ordering is gone, its condition stays once
        QCOMPARE(statements.value(2).count(u"where"_s, Qt::CaseInsensitive), 1);
        QCOMPARE(statements.value(2).count(u"order by"_s, Qt::CaseInsensitive), 1);
        // BRUNO comes before CARLOS, so 5 precedes 3. In the statement's own codigo order it would
        // be 3, 5.
        QCOMPARE(orderedThenSearched, (QList<int>{5, 3}));
        QCOMPARE(searchedThenOrdered, (QList<int>{5, 3})); // RIO CLARO, SANTOS
        // Sorting these two rows by nome or by cidade gives the same 5, 3, so it is the statement
        // text that proves cidade took over.
        QVERIFY(statements.value(3).endsWith(u" order by \"cidade\" ASC /* ORDER ASC */"_s));
    }

    void firstVariantOrderingTheServerRefusesIsUndone()
    {
        // two result columns of one name: the server cannot order by it
        const QString sql =
            u"SELECT p.codigo, q.codigo FROM pessoa p JOIN pessoa q ON q.codigo = p.codigo "
            "WHERE Upper(p.nome) LIKE :WordSearch"_s;
        m_first->Query->setSqlText(sql);
        m_first->WordSearch = true;
        // Answers and records the prompts raised while it lives, so the error message can be
        // checked afterwards. It must exist before the window opens.
        prompts::Script script;
        QStringList statementAfter;
        bool activeAfter = false;
        Modals modals;
        openFirst(modals, [&] {
            // Searching first gives the query a value worth keeping: %ANA% matches ANA SILVA but
            // not DANIELA, which leaves one row.
            typeText(m_first->Word_Search, u"ana"_s);
            m_first->B_Pesquisa->click();
            clickTitle(m_first->DBGrid1, u"codigo"_s);
            statementAfter = m_first->Query->sql();
            // Exactly one row shows that the reopened query still has %ANA% bound. An all-matching
            // pattern would list five.
            activeAfter = m_first->Query->isActive() && m_first->Query->recordCount() == 1;
            m_first->B_Cancela->click();
        });
        QVERIFY(modals.clean());
        QCOMPARE(script.texts(), QStringList{u"Erro no filtro!"_s});
        // Relies on the check above having proved that a prompt was shown, since first() needs a
        // non-empty list.
        QCOMPARE(script.shown().first().icon, prompts::Icon::Error);
        QVERIFY2(m_log->errors().isEmpty(), qPrintable(m_log->text())); // ends silently
        QCOMPARE(statementAfter, QStringList{sql});
        QVERIFY(activeAfter); // reopened with the search value it had
    }

    void firstVariantWithoutWordSearchKeepsTheCallersBinding()
    {
        m_first->Query->setSqlText(kWordSearchSql);
        // The caller supplies the value here. With WordSearch off the window must run the
        // statement with it and not replace it with the all-matching pattern.
        m_first->Query->param(u"WordSearch"_s).setAsString(u"%SILVA%"_s);
        m_first->WordSearch = false;
        m_first->ResultField = 1;
        // Both start at the value that makes the test fail, so a step that never ran can't pass
        // for a hidden panel and a disabled action.
        bool panelShown = true, f3Enabled = true;
        QList<int> afterF3;
        Modals modals;
        const QVariant chosen = openFirst(modals, [&] {
            panelShown = m_first->Panel1->isVisible();
            f3Enabled = m_first->Pesquisar1->isEnabled();
            // F3 belongs to the search action, which is disabled here, so the list must still hold
            // just row 2. The Return that follows confirms that row.
            QTest::keyClick(m_first->DBGrid1, Qt::Key_F3);
            afterF3 = codigos(m_first->Query);
            QTest::keyClick(m_first->DBGrid1, Qt::Key_Return);
        });
        QVERIFY(modals.clean());
        QVERIFY(!panelShown);
        QVERIFY(!f3Enabled);
        QCOMPARE(afterF3, QList<int>{2});
        QCOMPARE(chosen.toInt(), 2);
        QCOMPARE(m_first->GetResults(2).toString(), u"ANA SILVA"_s);

        // a cancelled use leaves the results of the last confirmed one
        Modals again;
        // Opens the same window again without setting anything, then leaves with Esc. Open gives
        // null, yet GetResults must still answer from the confirmed use before it.
        QVERIFY(
            openFirst(again, [&] { QTest::keyClick(m_first->DBGrid1, Qt::Key_Escape); }).isNull());
        QVERIFY(again.clean());
        QCOMPARE(m_first->GetResults(2).toString(), u"ANA SILVA"_s);
    }

    void firstVariantKeys()
    {
        m_first->Query->setSqlText(kWordSearchSql);
        m_first->WordSearch = true;
        m_first->ResultField = 1;
        bool openAfterEscInBox = false;
        QList<int> afterF3;
        Modals modals;
        const QVariant chosen = openFirst(modals, [&] {
            // In this window Esc in the search box doesn't close anything, unlike in the second
            // window, where it cancels. The later steps need the window open.
            QTest::keyClick(m_first->Word_Search, Qt::Key_Escape);
            openAfterEscInBox = m_first->isVisible();
            // The inner blank is kept: %A S% matches DANIELA SOUZA and ANA SILVA, but not ELISA
            // LIMA.
            typeText(m_first->Word_Search, u"a s"_s);
            m_first->DBGrid1->setFocus();
            QTest::keyClick(m_first->DBGrid1, Qt::Key_F3);
            afterF3 = codigos(m_first->Query);
            // Row index 1 is the second of the hits 1 and 2, so the result 2 shows that the
            // double-clicked row counts, not the first.
            doubleClickRow(m_first->DBGrid1, 1);
        });
        QVERIFY(modals.clean());
        QVERIFY(openAfterEscInBox);
        QCOMPARE(afterF3, (QList<int>{1, 2}));
        QCOMPARE(chosen.toInt(), 2);
    }

    void firstVariantStatementFailingOnShowLeavesTheWindowOpen()
    {
        // The column doesn't exist, so the server refuses the statement. This window runs it while
        // showing, so the error is logged and Open goes on; the second window's Open throws
        // instead.
        m_first->Query->setSqlText(u"SELECT nao_existe FROM pessoa WHERE nome LIKE :WordSearch"_s);
        m_first->WordSearch = true;
        bool open = false;
        int rows = -1;
        Modals modals;
        const QVariant chosen = openFirst(modals, [&] {
            open = m_first->isVisible();
            rows = m_first->DBGrid1->model()->rowCount();
            // OK on the empty grid ends the use and must give null, not an error.
            m_first->B_OK->click();
        });
        QVERIFY(modals.clean());
        QVERIFY(open);
        QCOMPARE(rows, 0);
        QCOMPARE(m_log->errors().size(), 1);
        QVERIFY2(m_log->errors().first().contains(u"nao_existe"_s),
                 qPrintable(m_log->errors().first()));
        QVERIFY(chosen.isNull());
    }

    // ------------------------------------------------------------ second variant

    void secondVariantSearch_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("op");
        QTest::addColumn<Case>("mode");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QList<int>>("rows");
        // The typed value appears in the condition as a parameter in each case below; just the
        // column expression and the operator vary.
        const QString like = u"LIKE :pesquisa_valor"_s;
        // Identical leaves the column bare, and the quote travels inside the bound value, so it
        // needs no escaping to find D'ÁVILA.
        QTest::newRow("quote matches literally")
            << u"nome"_s << u"Contendo"_s << Case::Identical << u"D'Á"_s
            << (u"WHERE \"nome\" "_s + like) << QList<int>{3};
        // The whole text is one value to look for. Were it pasted into the statement, the OR part
        // would list all five rows; as a value it matches no name.
        QTest::newRow("quote cannot change the statement")
            << u"nome"_s << u"Contendo"_s << Case::Upper << u"x' OR '1'='1"_s
            << (u"WHERE Upper(\"nome\") "_s + like) << QList<int>{};
        // An empty box doesn't drop the condition: with "=" it still compares, and no stored name
        // is empty.
        QTest::newRow("equal to nothing")
            << u"nome"_s << u"="_s << Case::Upper << QString()
            << u"WHERE Upper(\"nome\") = :pesquisa_valor"_s << QList<int>{};
        QTest::newRow("upper case keeps typed accents")
            << u"cidade"_s << u"Contendo"_s << Case::Upper << u"são"_s
            << (u"WHERE Upper(\"cidade\") "_s + like) << QList<int>{};
        QTest::newRow("upper case, accents typed upper")
            << u"cidade"_s << u"Iniciado"_s << Case::Upper << u"sÃo "_s
            << (u"WHERE Upper(\"cidade\") "_s + like) << QList<int>{1, 4};
        // The leading blank is dropped and the text lower-cased, so the pattern starts with elis
        // and meets Lower(nome) of ELISA LIMA.
        QTest::newRow("lower case") << u"nome"_s << u"Iniciado"_s << Case::Lower << u" ELIS"_s
                                    << (u"WHERE Lower(\"nome\") "_s + like) << QList<int>{4};
        // The underscore stands for one character, so the search asks for names with A in second
        // place: DANIELA and CARLOS. ANA has N there.
        QTest::newRow("typed wildcard keeps its meaning")
            << u"nome"_s << u"Iniciado"_s << Case::Upper << u"_a"_s
            << (u"WHERE Upper(\"nome\") "_s + like) << QList<int>{1, 3};
        // Upper needs text, so a numeric column is cast first.
        QTest::newRow("number column as text")
            << u"codigo"_s << u"Contendo"_s << Case::Upper << u"3"_s
            << (u"WHERE Upper(CAST(\"codigo\" AS VARCHAR)) "_s + like) << QList<int>{3};
        // With Identical and a comparison operator the column isn't cast, so the server compares
        // numbers.
        QTest::newRow("number column compared as number")
            << u"codigo"_s << u">="_s << Case::Identical << u"4"_s
            << u"WHERE \"codigo\" >= :pesquisa_valor"_s << QList<int>{4, 5};
        // The date is matched in its day/month/year text: 10/01/2020 and 15/07/2020 end in /2020.
        // Row 5 has no date, and a null never matches.
        QTest::newRow("date column as its text")
            << u"admissao"_s << u"Finalizado"_s << Case::Upper << u"/2020"_s
            << (u"WHERE Upper(to_char(\"admissao\", 'DD/MM/YYYY')) "_s + like) << QList<int>{1, 3};
    }
    void secondVariantSearch()
    {
        QFETCH(QString, column);
        QFETCH(QString, op);
        QFETCH(Case, mode);
        QFETCH(QString, text);
        QFETCH(QString, condition);
        QFETCH(QList<int>, rows);
        QString line, statement;
        QList<int> found;
        Modals modals;
        const QVariant chosen = openSecond(modals, [&] {
            // The column and operator must be chosen before the button is pressed, because the
            // condition is built from them at that moment.
            m_second->ComboBox1->setCurrentText(column);
            selectOperator(m_second->ComboBox2, op);
            chooseCase(m_second.get(), mode);
            typeText(m_second->Word_Search, text);
            m_second->B_Pesquisa->click();
            line = conditionLine(m_second->Query);
            statement = m_second->Query->sqlText();
            found = codigos(m_second->Query);
            m_second->B_Cancela->click();
        });
        QVERIFY(modals.clean());
        QVERIFY2(m_log->errors().isEmpty(), qPrintable(m_log->text()));
        QCOMPARE(line, condition);
        QCOMPARE(found, rows);
        // The typed text must not turn up in the SQL. One-character inputs such as 3 are skipped,
        // because they could occur there by chance.
        if (text.trimmed().size() > 1)
            QVERIFY2(!statement.contains(text.trimmed()), qPrintable(statement));
        QVERIFY(chosen.isNull());
    }

    // A pasted NUL would cut the value the server gets ("%A" finds nearly every row).
    void pastedNulIsTakenOut()
    {
        // The NUL is added as a QChar; QString counts its length, so the character is kept and
        // reaches the clipboard.
        const QString pasted = u"a"_s + QChar(u'\0') + u" silva"_s;
        // Goes through the clipboard and Ctrl+V because pasting is the input path under test;
        // setText would bypass it. The focus is set first so that the box receives the key.
        const auto paste = [&](QLineEdit *edit) {
            QGuiApplication::clipboard()->setText(pasted);
            edit->setFocus();
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        };
        m_first->Query->setSqlText(kWordSearchSql);
        m_first->WordSearch = true;
        QString firstText, firstBound, secondText;
        QList<int> firstRows, secondRows;
        Modals modals;
        openFirst(modals, [&] {
            paste(m_first->Word_Search);
            firstText = m_first->Word_Search->text();
            QTest::keyClick(m_first->Word_Search, Qt::Key_Return);
            firstBound = m_first->Query->param(u"WordSearch"_s).value().toString();
            firstRows = codigos(m_first->Query);
            m_first->B_Cancela->click();
        });
        openSecond(modals, [&] {
            paste(m_second->Word_Search);
            secondText = m_second->Word_Search->text();
            m_second->B_Pesquisa->click();
            secondRows = codigos(m_second->Query);
            m_second->B_Cancela->click();
        });
        QVERIFY(modals.clean());
        QVERIFY2(m_log->errors().isEmpty(), qPrintable(m_log->text()));
        QCOMPARE(firstText, u"a silva"_s);
        QCOMPARE(firstBound, u"%A SILVA%"_s);
        // Had the value ended at the NUL, the list would be much longer than this single ANA
        // SILVA.
        QCOMPARE(firstRows, QList<int>{2});
        QCOMPARE(secondText, u"a silva"_s);
        QCOMPARE(secondRows, QList<int>{2});
    }

    void secondVariantOrderingAndSearchCombine_data()
    {
        QTest::addColumn<bool>("orderFirst");
        QTest::newRow("ordering, then searching") << true;
        QTest::newRow("searching, then ordering") << false;
    }
    void secondVariantOrderingAndSearchCombine()
    {
        QFETCH(bool, orderFirst);
        QList<int> found;
        QString last;
        Modals modals;
        openSecond(modals, [&] {
            // Runs the title click before or after the search, depending on the data row. Both
            // paths must end with the same rows and the same last line.
            if (orderFirst)
                clickTitle(m_second->DBGrid1, u"cidade"_s);
            typeText(m_second->Word_Search, u"os"_s);
            m_second->B_Pesquisa->click();
            if (!orderFirst)
                clickTitle(m_second->DBGrid1, u"cidade"_s);
            // a second click orders ascending again
            clickTitle(m_second->DBGrid1, u"cidade"_s);
            found = codigos(m_second->Query);
            // The ordering has to be the last line, so a search made after ordering must put its
            // condition above it.
            last = m_second->Query->sql().constLast();
            m_second->B_Cancela->click();
        });
        QVERIFY(modals.clean());
        QVERIFY2(m_log->errors().isEmpty(), qPrintable(m_log->text()));
        QCOMPARE(found, (QList<int>{5, 3})); // RIO CLARO, SANTOS
        QCOMPARE(last, u"ORDER BY \"cidade\""_s);
        // One marker means that the later steps reused the condition block and didn't add another
        // around it. The statement can still be read although the window is closed.
        QCOMPARE(m_second->Query->sql().count(u"/* Clausula WHERE */"_s), 1);
    }

    void secondVariantKeysAndKeptState()
    {
        bool searchedByF3 = false, gridFocusedByEnter = false, openAfterEnterInBox = false;
        QList<int> afterEnter;
        Modals modals;
        const QVariant chosen = openSecond(modals, [&] {
            // The starting choices: nome comes from the column position passed by openSecond, and
            // the first search below relies on both defaults.
            QCOMPARE(m_second->ComboBox1->currentText(), u"nome"_s);
            QCOMPARE(m_second->ComboBox2->currentData().toString(), u"Contendo"_s);
            typeText(m_second->Word_Search, u"lima"_s);
            // F3 searches and leaves the focus in the box, so the user can go on typing. Enter
            // also searches but moves the focus to the grid.
            QTest::keyClick(m_second->Word_Search, Qt::Key_F3);
            searchedByF3 =
                codigos(m_second->Query) == QList<int>{4} && m_second->Word_Search->hasFocus();
            m_second->Word_Search->setText(u"silva"_s);
            m_second->RadioIdentico->click();
            m_second->RadioIdentico->setFocus();
            // Enter on a radio button of the panel acts as a search, not as a confirmation, so the
            // window must stay open.
            QTest::keyClick(m_second->RadioIdentico, Qt::Key_Return);
            openAfterEnterInBox = m_second->isVisible();
            gridFocusedByEnter = m_second->DBGrid1->hasFocus();
            afterEnter = codigos(m_second->Query); // "silva" is not stored in lower case
            // Back to upper case, the same "silva" finds row 2. The first Enter searches and moves
            // to the grid; the second, in the grid, confirms.
            m_second->RadioMaiuscula->click();
            m_second->Word_Search->setFocus();
            QTest::keyClick(m_second->Word_Search, Qt::Key_Return);
            QTest::keyClick(m_second->DBGrid1, Qt::Key_Return);
        });
        QVERIFY(modals.clean());
        QVERIFY(searchedByF3);
        QVERIFY(openAfterEnterInBox);
        QVERIFY(gridFocusedByEnter);
        QCOMPARE(afterEnter, QList<int>{});
        QCOMPARE(chosen.toInt(), 2);
        QVERIFY(!m_second->Query->isActive());

        // the next use keeps the text and the case button; without the panel F3 does nothing
        QString keptText;
        bool keptCase = false, panelShown = true;
        QList<int> afterF3;
        Modals again;
        // Reopens the same window in a style without the search panel, to see what survives from
        // the use before.
        const QVariant none = openSecond(
            again,
            [&] {
                keptText = m_second->Word_Search->text();
                keptCase = m_second->RadioMaiuscula->isChecked();
                panelShown = m_second->Panel1->isVisible();
                QTest::keyClick(m_second->DBGrid1, Qt::Key_F3);
                afterF3 = codigos(m_second->Query);
                QTest::keyClick(m_second->DBGrid1, Qt::Key_Escape);
            },
            pgStyle::pgSingle);
        QVERIFY(again.clean());
        QVERIFY(none.isNull());
        QCOMPARE(keptText, u"silva"_s);
        QVERIFY(keptCase);
        QVERIFY(!panelShown);
        // Five rows show two things: the kept "silva" isn't applied on opening, and F3 doesn't
        // apply it either.
        QCOMPARE(afterF3, (QList<int>{1, 2, 3, 4, 5}));
    }

    void secondVariantMadeBeforeTheDataModuleKeepsTheCallersParameters()
    {
        // the library creates its lookup windows before the data module
        TDataModule_Library *module = DataModule_Library;
        // The global is cleared just while the window is constructed and restored before Open, so
        // the window has to find its database later.
        DataModule_Library = nullptr;
        // A local window, destroyed when the test function ends and so before cleanup removes the
        // module.
        auto early = std::make_unique<TF_PesquisaGlobal2>();
        DataModule_Library = module;
        const QString sql =
            u"SELECT codigo, nome FROM pessoa WHERE codigo <> :excluido ORDER BY codigo"_s;
        // The parameter exists once the statement is set, so its value comes second. Open then
        // gets the same statement and must not lose that value.
        early->Query->setSql({sql});
        early->Query->param(u"excluido"_s).setAsFloat(3);
        QList<int> shown, searched;
        Modals modals;
        const QVariant chosen = opened(
            modals,
            [&] {
                shown = codigos(early->Query);
                // "os" alone would find 3 and 5. Only 5 is left because the caller's excluded 3 is
                // still bound next to the window's own search value.
                early->Word_Search->setText(u"os"_s);
                early->B_Pesquisa->click();
                searched = codigos(early->Query);
                QTest::keyClick(early->DBGrid1, Qt::Key_Return);
            },
            [&] { return early->Open(sql, 1, 2, 1, pgStyle::pgWordSearch); });
        QVERIFY(modals.clean());
        QVERIFY2(m_log->errors().isEmpty(), qPrintable(m_log->text()));
        // The query ends up on the data module's database although none was there at construction.
        QCOMPARE(early->Query->database(), DataModule_Library->Database1);
        QCOMPARE(shown, (QList<int>{1, 2, 4, 5}));
        QCOMPARE(searched, QList<int>{5});
        QCOMPARE(chosen.toInt(), 5);
    }

    void confirmingNothingOrCancellingGivesNull_data()
    {
        QTest::addColumn<QString>("gesture");
        QTest::newRow("OK") << u"ok"_s;
        QTest::newRow("Enter in the grid") << u"enter"_s;
        QTest::newRow("double-click") << u"double-click"_s;
        QTest::newRow("Cancel") << u"cancel"_s;
        QTest::newRow("Esc in the search box") << u"esc"_s;
    }
    void confirmingNothingOrCancellingGivesNull()
    {
        QFETCH(QString, gesture);
        // The cancelling gestures keep all five rows listed, so their null comes from cancelling.
        // The confirming ones first search for a name nobody has, so their null comes from the
        // empty grid.
        const bool cancelling = gesture == u"cancel"_s || gesture == u"esc"_s;
        Modals modals;
        const QVariant chosen = openSecond(modals, [&] {
            if (!cancelling) {
                typeText(m_second->Word_Search, u"ninguém"_s);
                m_second->B_Pesquisa->click();
            }
            if (gesture == u"ok"_s)
                m_second->B_OK->click();
            else if (gesture == u"enter"_s)
                QTest::keyClick(m_second->DBGrid1, Qt::Key_Return);
            else if (gesture == u"double-click"_s)
                doubleClickRow(m_second->DBGrid1, -1);
            else if (gesture == u"cancel"_s)
                m_second->B_Cancela->click();
            else
                QTest::keyClick(m_second->Word_Search, Qt::Key_Escape);
        });
        QVERIFY(modals.clean());
        QVERIFY(chosen.isNull());
        QVERIFY(!m_second->Query->isActive());
    }

    void secondVariantFailures()
    {
        // a statement the server refuses leaves Open before the window shows
        bool shown = false;
        // Fires only once events are processed. If Open wrongly showed the window, this would note
        // it and close it, so the test fails instead of hanging.
        QTimer::singleShot(0, m_second.get(), [&] {
            shown = m_second->isVisible();
            m_second->reject();
        });
        try {
            m_second->Open(u"SELECT nao_existe FROM pessoa"_s, 1, 1, 1, pgStyle::pgWordSearch);
            QFAIL("Open ran a statement the server refuses");
        } catch (const db::DbError &e) {
            QVERIFY2(e.message().contains(u"nao_existe"_s), qPrintable(e.message()));
        }
        // Lets the pending timer run now, while the local variable it refers to still exists and
        // before the check reads it.
        QCoreApplication::processEvents();
        QVERIFY(!shown);

        // a refused condition is reported; the query stays closed and the line stays
        bool closed = false;
        QString line;
        QList<int> afterFix;
        Modals modals;
        openSecond(modals, [&] {
            m_second->ComboBox1->setCurrentText(u"codigo"_s);
            selectOperator(m_second->ComboBox2, u"<"_s);
            m_second->RadioIdentico->click();
            // The bare codigo column is numeric, so the server can't compare it with abc and
            // refuses the search.
            typeText(m_second->Word_Search, u"abc"_s);
            m_second->B_Pesquisa->click();
            closed = !m_second->Query->isActive();
            line = conditionLine(m_second->Query);
            // Searching again in the same window must replace the refused condition and reopen the
            // query: codigo below 2 leaves row 1.
            m_second->Word_Search->setText(u"2"_s);
            m_second->B_Pesquisa->click();
            afterFix = codigos(m_second->Query);
            m_second->B_Cancela->click();
        });
        QVERIFY(modals.clean());
        // One error in total: the refused search reported itself once and the corrected one added
        // none.
        QCOMPARE(m_log->errors().size(), 1);
        QVERIFY(closed);
        QCOMPARE(line, u"WHERE \"codigo\" < :pesquisa_valor"_s);
        QCOMPARE(afterFix, QList<int>{1});
    }

    // ------------------------------------------------------------ third variant

    void thirdVariantConfirmsWhenASearchFindsOneRow()
    {
        // Adds a leading column named rowid, so the positions passed to Open shift by one: 2 is
        // codigo and 3 is nome.
        const QString sql = u"SELECT codigo AS rowid, codigo, nome, cidade FROM pessoa"_s;
        QString column, firstOperator, last;
        QStringList listed;
        bool rowIdHidden = false, openOnShow = false, localizaEnabledEmpty = true,
             localizaEnabledTyped = false;
        Modals modals;
        const QVariant chosen = opened(
            modals,
            [&] {
                openOnShow = m_third->isVisible();
                column = m_third->ComboBox1->currentText();
                for (int i = 0; i < m_third->ComboBox1->count(); ++i)
                    listed << m_third->ComboBox1->itemText(i);
                firstOperator = m_third->ComboBox2->itemData(0).toString();
                rowIdHidden =
                    m_third->DBGrid1->isColumnHidden(0) && !m_third->DBGrid1->isColumnHidden(1);
                last = m_third->Query->sql().constLast();
                // The search button follows the text: disabled for an empty box, enabled once
                // something is typed.
                localizaEnabledEmpty = m_third->B_Localiza->isEnabled();
                typeText(m_third->Word_Search, u"eli"_s);
                localizaEnabledTyped = m_third->B_Localiza->isEnabled();
                // With the starting operator, "eli" finds ELISA LIMA alone, and a search with one
                // hit confirms by itself. No OK follows, so the result 4 can come from nowhere
                // else.
                QTest::keyClick(m_third->Word_Search, Qt::Key_Return);
            },
            [&] { return m_third->Open(sql, 2, 3, 1, pgStyle::pgWordSearch, u" nome "_s); });
        QVERIFY(modals.clean());
        QVERIFY(openOnShow);
        QCOMPARE(column, u"nome"_s); // chosen before ROWID left the list
        QCOMPARE(listed, (QStringList{u"codigo"_s, u"nome"_s, u"cidade"_s}));
        QCOMPARE(firstOperator, u"Iniciado"_s);
        QVERIFY(rowIdHidden);
        // The blanks around the requested name are gone and the name is quoted. Quoted with its
        // blanks, it would name no column.
        QCOMPARE(last, u"ORDER BY \"nome\""_s);
        QVERIFY(!localizaEnabledEmpty);
        QVERIFY(localizaEnabledTyped);
        QCOMPARE(chosen.toInt(), 4);
    }

    void thirdVariantShowsASingleRowUntilTheFirstSearch()
    {
        bool openAfterShow = false, closedByF3 = false;
        Modals modals;
        const QVariant chosen = openThird(
            modals,
            [&] {
                // The statement yields one row from the start, yet opening must not confirm it;
                // just a search may do that.
                openAfterShow = m_third->isVisible();
                // F3 searches even with an empty box (the button is disabled then)
                QTest::keyClick(m_third->Word_Search, Qt::Key_F3);
                closedByF3 = !m_third->isVisible();
            },
            u"SELECT codigo, nome FROM pessoa WHERE codigo = 2"_s);
        QVERIFY(modals.clean());
        QVERIFY(openAfterShow);
        QVERIFY(closedByF3);
        QCOMPARE(chosen.toInt(), 2);
    }

    void thirdVariantKeys()
    {
        bool boxKeptFocus = false, stillOpen = false, gridFocusedOnNothing = false;
        int currentAfterMany = -1;
        Modals modals;
        const QVariant chosen = openThird(modals, [&] {
            // several rows: the action ends silently on the first row, the focus where it was
            selectOperator(m_third->ComboBox2, u"Contendo"_s);
            // No name begins with OS, so the operator was switched to "contains" first. That gives
            // two hits, too many to confirm by itself.
            typeText(m_third->Word_Search, u"os"_s);
            QTest::keyClick(m_third->Word_Search, Qt::Key_Return);
            stillOpen = m_third->isVisible();
            boxKeptFocus = m_third->Word_Search->hasFocus();
            currentAfterMany = m_third->Query->currentRow();
            // no row from the box: the focus goes to the grid
            m_third->Word_Search->setText(u"x"_s);
            // No name contains X, so the search comes back empty.
            QTest::keyClick(m_third->Word_Search, Qt::Key_Return);
            gridFocusedOnNothing = m_third->DBGrid1->hasFocus();
            // Enter elsewhere in the panel confirms
            m_third->Word_Search->setText(u"os"_s);
            m_third->B_Localiza->click();
            // Moves to the second hit so that the result 5 differs from the 3 a fresh search would
            // give.
            m_third->Query->moveTo(1);
            m_third->ComboBox2->setFocus();
            // In this window Enter on the operator box confirms the current row, whereas in the
            // second window Enter on a panel radio button searches.
            QTest::keyClick(m_third->ComboBox2, Qt::Key_Return);
        });
        QVERIFY(modals.clean());
        QVERIFY2(m_log->errors().isEmpty(), qPrintable(m_log->text()));
        QVERIFY(stillOpen);
        QVERIFY(boxKeptFocus);
        QCOMPARE(currentAfterMany, 0);
        QVERIFY(gridFocusedOnNothing);
        QCOMPARE(chosen.toInt(), 5); // the second of CARLOS D'ÁVILA and BRUNO COSTA
    }

    void thirdVariantEscCancelsAnywhere()
    {
        Modals modals;
        // Esc is sent to the column box, a control without a confirming role, to show that
        // cancelling doesn't depend on where the focus is.
        const QVariant chosen =
            openThird(modals, [&] { QTest::keyClick(m_third->ComboBox1, Qt::Key_Escape); });
        QVERIFY(modals.clean());
        QVERIFY(chosen.isNull());
    }
};

// Creates the application object the widgets need and runs the private slots as tests. The moc
// output is included below because the Q_OBJECT class is declared in this source file and not in a
// header.
QTEST_MAIN(TestPesquisaGlobal)
#include "tst_pesquisaglobal.moc"
