// The lookup windows' keys pressed on a real X display, as the X server delivers them.
#include "dbaccess/Query.h"
#include "framework/grid/Grids.h"
#include "framework/lookup/PesquisaGlobal.h"
#include "framework/lookup/PesquisaGlobal5Report.h"
#include "tests/support/Modals.h"
#include "tests/support/ModuleFixture.h"
#include "tests/support/RealDisplay.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;
using namespace talix;
using talix::test::ErrorLog;
using talix::test::Modals;
using talix::test::ModuleFixture;
using talix::test::RealDisplay;

namespace {

// The names are chosen for the searches below: "silva" finds 2 and 3, "lima" only 4, and "a s"
// finds 1 and 2, across the space in DANIELA SOUZA and ANA SILVA. The grant lets the module's own
// database user read the table.
const QString kFixture = uR"(
    CREATE TABLE pessoa(codigo numeric(6) PRIMARY KEY, nome varchar(40));
    INSERT INTO pessoa VALUES (1, 'DANIELA SOUZA'), (2, 'ANA SILVA'), (3, 'CARLOS SILVA'),
                              (4, 'ELISA LIMA'), (5, 'BRUNO COSTA');
    GRANT SELECT ON pessoa TO talix_user;)"_s;
// Has no condition of its own, so the narrowing seen in the results comes from the window's
// search. The order by codigo makes the expected lists fixed.
const QString kPessoas = u"SELECT codigo, nome FROM pessoa ORDER BY codigo"_s;

// Reads the first column of each row. A query that is not open gives an empty list, so a key that
// started no search shows up as a wrong result and not as an error.
QList<int> codigos(db::Query *query)
{
    QList<int> out;
    if (!query->isActive())
        return out;
    for (int row = 0; row < query->recordCount(); ++row)
        out << query->valueAt(row, 0).toInt();
    return out;
}

} // namespace

// In each test a handler presses keys while the modal window is open and copies the results into
// locals, and the test compares them after the window has closed. The same window is then opened a
// second time to be cancelled.
class TestLookupKeys : public QObject
{
    Q_OBJECT

    RealDisplay m_x;
    std::unique_ptr<ModuleFixture> m_module;

private slots:
    // Without a usable display the whole test stops here with the reason, because synthetic Qt
    // events would not show how the keys really arrive.
    void initTestCase() { QVERIFY2(m_x.ready(), m_x.why()); }

    void init()
    {
        // New for each test, so the table is created again in a fresh state.
        m_module = std::make_unique<ModuleFixture>();
        m_module->server().exec(kFixture);
    }
    void cleanup() { m_module.reset(); }

    // Each window's keys: Enter in the search box searches, F3 searches, Enter on a row
    // chooses it, Esc cancels. The second variant goes through the real module in
    // tests/module/tst_module_keys.
    void firstVariant()
    {
        TF_PesquisaGlobal window;
        ErrorLog errors;
        // The names are stored in capitals and LIKE is case-sensitive in PostgreSQL, so "silva"
        // finds rows 2 and 3 only if the window turns the typed text into a fitting pattern before
        // binding it.
        window.Query->setSql({u"SELECT codigo, nome FROM pessoa WHERE nome LIKE :WordSearch "
                              u"ORDER BY codigo"_s});
        window.WordSearch = true;
        QList<int> afterEnter, afterF3;
        bool gridAfterEnter = false;
        QVariant chosen;
        Modals modals;
        modals.then([&](QWidget *w) {
            // The keys go to whichever window has the input focus on the X display, so the window
            // is activated before the first one.
            QVERIFY2(m_x.activate(w), m_x.why());
            QVERIFY2(m_x.type(u"silva"_s), m_x.why());
            QVERIFY2(m_x.keys({u"Return"_s}), m_x.why());
            // Copied at once, because the F3 search below replaces these rows.
            afterEnter = codigos(window.Query);
            gridAfterEnter = window.DBGrid1->hasFocus();
            window.Word_Search->setText(u"lima"_s);
            // The focus is in the grid since the first Return and setText does not move it, so F3
            // is tested from there, and the Return that follows chooses the row instead of
            // searching again.
            QVERIFY2(m_x.keys({u"F3"_s}), m_x.why());
            afterF3 = codigos(window.Query);
            QVERIFY2(m_x.keys({u"Return"_s}), m_x.why());
        });
        modals.run([&] { chosen = window.Open(); });
        QVERIFY(modals.clean());
        QVERIFY2(errors.errors().isEmpty(), qPrintable(errors.text()));
        QCOMPARE(afterEnter, (QList<int>{2, 3}));
        QVERIFY(gridAfterEnter);
        QCOMPARE(afterF3, QList<int>{4});
        QCOMPARE(chosen.toInt(), 4);

        Modals cancelled;
        cancelled.then([&](QWidget *w) {
            QVERIFY2(m_x.activate(w), m_x.why());
            // Puts the focus in the grid, so that Escape is tested away from the search box.
            window.DBGrid1->setFocus();
            QVERIFY2(m_x.keys({u"Escape"_s}), m_x.why());
        });
        cancelled.run([&] { chosen = window.Open(); });
        QVERIFY(cancelled.clean());
        // chosen still held 4 from the first run, so a null value proves that the cancelled window
        // returned it.
        QVERIFY(chosen.isNull());
    }

    void thirdVariant()
    {
        TF_PesquisaGlobal5 window;
        ErrorLog errors;
        QList<int> afterEnter, afterF3;
        bool boxAfterEnter = false;
        QVariant chosen;
        Modals modals;
        modals.then([&](QWidget *w) {
            QVERIFY2(m_x.activate(w), m_x.why());
            // "Contendo" is chosen because the word searched for is the second part of the names.
            window.ComboBox2->setCurrentIndex(window.ComboBox2->findData(u"Contendo"_s));
            QVERIFY2(m_x.type(u"silva"_s), m_x.why());
            QVERIFY2(m_x.keys({u"Return"_s}), m_x.why());
            // two rows: the search ends in the box
            afterEnter = codigos(window.Query);
            // With more than one row found this window keeps the focus in the box, where the first
            // variant moves it to the grid.
            boxAfterEnter = window.Word_Search->hasFocus();
            window.Word_Search->setText(u"a s"_s);
            QVERIFY2(m_x.keys({u"F3"_s}), m_x.why());
            afterF3 = codigos(window.Query);
            // one row confirms at once
            window.Word_Search->setText(u"lima"_s);
            // Only ELISA LIMA matches, so this single Return both searches and closes the window
            // with 4; no further key may follow it.
            QVERIFY2(m_x.keys({u"Return"_s}), m_x.why());
        });
        modals.run(
            [&] { chosen = window.Open(kPessoas, 1, 2, 1, pgStyle::pgWordSearch, QString()); });
        QVERIFY(modals.clean());
        QVERIFY2(errors.errors().isEmpty(), qPrintable(errors.text()));
        QCOMPARE(afterEnter, (QList<int>{2, 3}));
        QVERIFY(boxAfterEnter);
        QCOMPARE(afterF3, (QList<int>{1, 2}));
        QCOMPARE(chosen.toInt(), 4);

        Modals cancelled;
        cancelled.then([&](QWidget *w) {
            QVERIFY2(m_x.activate(w), m_x.why());
            // Sent right after activation, without a search and without moving the focus first.
            QVERIFY2(m_x.keys({u"Escape"_s}), m_x.why());
        });
        cancelled.run(
            [&] { chosen = window.Open(kPessoas, 1, 2, 1, pgStyle::pgWordSearch, QString()); });
        QVERIFY(cancelled.clean());
        QVERIFY(chosen.isNull());
    }

    void multiSelectionWindow()
    {
        TF_PesquisaGlobal5Report window;
        ErrorLog errors;
        QList<int> afterEnter;
        // An empty optional means cancelled, which a plain list could not tell apart from a
        // confirmed choice of nothing.
        std::optional<QStringList> chosen;
        Modals modals;
        modals.then([&](QWidget *w) {
            QVERIFY2(m_x.activate(w), m_x.why());
            QVERIFY2(m_x.type(u"silva"_s), m_x.why());
            QVERIFY2(m_x.keys({u"Return"_s}), m_x.why());
            afterEnter = codigos(window.Query);
            window.cxGrid1->setFocus();
            // The search leaves rows 2 and 3. Down moves from the first to the second and Return
            // confirms it, so the result is the key 3, returned as text.
            QVERIFY2(m_x.keys({u"Down"_s, u"Return"_s}), m_x.why());
        });
        window.parametrosPesquisa.Sql = kPessoas;
        modals.run([&] { chosen = window.Open(); });
        QVERIFY(modals.clean());
        QVERIFY2(errors.errors().isEmpty(), qPrintable(errors.text()));
        QCOMPARE(afterEnter, (QList<int>{2, 3}));
        QVERIFY(chosen);
        QCOMPARE(*chosen, QStringList{u"3"_s});

        Modals cancelled;
        cancelled.then([&](QWidget *w) {
            QVERIFY2(m_x.activate(w), m_x.why());
            // F3 runs a search first, so Escape is shown to cancel even when there are rows to
            // choose from.
            QVERIFY2(m_x.keys({u"F3"_s, u"Escape"_s}), m_x.why());
        });
        window.parametrosPesquisa.Sql = kPessoas;
        cancelled.run([&] { chosen = window.Open(); });
        QVERIFY(cancelled.clean());
        QVERIFY(!chosen);
    }
};

QTEST_MAIN(TestLookupKeys)
#include "tst_lookup_keys.moc"
