// A list window's keys pressed on a real X display: Ins, Alt+Enter, Ctrl+Del, Ctrl+F, Ctrl+P
// and Alt+F4, with and without the permissions behind them.
#include "data/Helpers.h"
#include "dbaccess/Query.h"
#include "framework/controls/Editors.h"
#include "framework/grid/Grids.h"
#include "framework/windows/TF_EntryGrid2.h"
#include "framework/windows/TF_FiltroGlobal.h"
#include "tests/support/Modals.h"
#include "tests/support/ModuleFixture.h"
#include "tests/support/RealDisplay.h"

#include <QPrintPreviewDialog>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace talix;
using talix::test::ErrorLog;
using talix::test::Modals;
using talix::test::ModuleFixture;
using talix::test::RealDisplay;

namespace {

// A list over pessoa whose button handlers only note that they were called, so the test sees which
// keys got through and in what order.
class ItemList : public TF_EntryGrid2
{
public:
    db::Query *Q;
    DBGrid *grid;
    QStringList used;

    ItemList()
    {
        setWindowTitle(u"Itens"_s);
        Q = new db::Query(&dataBase(), this);
        Q->setSqlText(u"SELECT codigo, nome FROM pessoa ORDER BY codigo"_s);
        MainTable = Q;
        grid = new DBGrid(clientArea());
        grid->setQuery(Q);
        auto *layout = new QVBoxLayout(clientArea());
        layout->addWidget(grid);
        B_Print->setEnabled(true);
        Grid = grid;
        resize(500, 300);
    }
    // These overrides replace the base handlers, so no entry window opens and no row is deleted
    // while the keys are pressed.
    void B_NovoClick() override { used << u"novo"_s; }
    void B_AlteraClick() override { used << u"altera"_s; }
    void B_ExcluiClick() override { used << u"exclui"_s; }
};

} // namespace

class TestListaKeys : public QObject
{
    Q_OBJECT

    RealDisplay m_x;
    // Held by pointer so that init() can build a fixture for each data row and cleanup() can drop
    // it.
    std::unique_ptr<ModuleFixture> m_module;

private slots:
    // A failure here makes Qt Test skip the test rows, so none runs without a usable display.
    void initTestCase() { QVERIFY2(m_x.ready(), m_x.why()); }

    // Runs before every data row. CREATE TABLE has no IF NOT EXISTS, so the new fixture must start
    // without pessoa. talix_user is granted only SELECT on it, enough for the list's query.
    void init()
    {
        m_module = std::make_unique<ModuleFixture>();
        m_module->server().exec(uR"(
            CREATE TABLE pessoa(codigo numeric(6) PRIMARY KEY, nome varchar(40));
            INSERT INTO pessoa VALUES (1, 'ANA'), (2, 'BRUNO');
            GRANT SELECT ON pessoa TO talix_user;)"_s);
    }
    void cleanup() { m_module.reset(); }

    // The permissions text holds no_insert, no_update and no_delete in that order, where 1
    // withholds the right and 0 leaves it.
    void keys_data()
    {
        QTest::addColumn<QString>("permissions");
        QTest::addColumn<QStringList>("used");
        QTest::newRow("every permission")
            << u"0, 0, 0"_s << QStringList{u"novo"_s, u"altera"_s, u"exclui"_s};
        // without them Ins and Ctrl+Del do nothing; Alt+Enter still views
        QTest::newRow("none") << u"1, 1, 1"_s << QStringList{u"altera"_s};
    }
    void keys()
    {
        QFETCH(QString, permissions);
        // All three values go in through the single %1: "1, 1, 1" gives VALUES ('APROVADOR', 1, 1,
        // 1). The row is stored before the list is built, so it is there whenever the window looks
        // it up.
        m_module->server().exec(
            u"INSERT INTO talix.usuario_permissao (usuario, no_insert, "
            u"no_update, no_delete) VALUES ('APROVADOR', %1)"_s.arg(permissions));
        ItemList list;
        // Created before the first key press and read at the very end, so it spans all the keys
        // below.
        ErrorLog errors;
        QVERIFY2(m_x.activate(&list), m_x.why());
        list.grid->setFocus();
        QVERIFY2(m_x.keys({u"Insert"_s, u"alt+Return"_s, u"ctrl+Delete"_s}), m_x.why());
        QTEST(list.used, "used");

        // Ctrl+F opens the filter builder, Ctrl+P the report's preview
        QStringList opened;
        // Both handlers are queued before run() presses anything, the first for the filter and the
        // second for the preview. Each notes the dialog's class and closes it with Escape. A
        // QVERIFY2 that fails inside a lambda leaves only that lambda, not keys().
        Modals modals;
        modals.then([&](QWidget *w) {
            opened << QString::fromLatin1(w->metaObject()->className());
            QVERIFY2(m_x.activate(w), m_x.why());
            QVERIFY2(m_x.keys({u"Escape"_s}), m_x.why());
        });
        modals.then([&](QWidget *w) {
            opened << QString::fromLatin1(w->metaObject()->className());
            QVERIFY2(m_x.activate(w), m_x.why());
            QVERIFY2(m_x.keys({u"Escape"_s}), m_x.why());
        });
        modals.run([&] {
            QVERIFY2(m_x.keys({u"ctrl+f"_s}), m_x.why());
            // The filter dialog took the activation, so the list must get it back before Ctrl+P is
            // sent.
            QVERIFY2(m_x.activate(&list), m_x.why());
            QVERIFY2(m_x.keys({u"ctrl+p"_s}), m_x.why());
        });
        QVERIFY(modals.clean());
        // className() includes the namespace, hence the talix:: prefix. The order also proves that
        // each shortcut opened its own dialog.
        QCOMPARE(opened, (QStringList{u"talix::TF_FiltroGlobal"_s, u"QPrintPreviewDialog"_s}));

        QVERIFY2(m_x.activate(&list), m_x.why());
        QVERIFY2(m_x.keys({u"alt+F4"_s}), m_x.why());
        // The key arrives through the X server, so the window may close a little later;
        // QTRY_VERIFY keeps processing events until it is hidden or the wait runs out.
        QTRY_VERIFY(!list.isVisible());
        QVERIFY2(errors.errors().isEmpty(), qPrintable(errors.text()));
    }
};

QTEST_MAIN(TestListaKeys)
#include "tst_lista_keys.moc"
