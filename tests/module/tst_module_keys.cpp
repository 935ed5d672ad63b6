// The approval screen of the real module driven by real X keys, as a user at the keyboard:
// Alt+A, Alt+N and Alt+R on the list, Enter and Esc in the password window, Enter in the
// search box, F3, Enter on a row and Esc in the redirect search, Esc on the screen.
#include "dbaccess/Database.h"
#include "dbaccess/Query.h"
#include "tests/module/ModuleHost.h"
#include "tests/support/Modals.h"
#include "tests/support/RealDisplay.h"
#include "tests/support/TestDatabase.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace talix;
using talix::test::Modals;
using talix::test::ModuleHost;
using talix::test::RealDisplay;
using talix::test::TestDatabase;

namespace {

// The four numbers go in one after another; since digits bring in no new percent marks, a later
// replacement cannot hit an earlier one. The tests use the text only as the failure message of a
// clean() check.
QByteArray counts(const Modals &m)
{
    return QByteArray("shown %1, pending %2, unexpected %3, left open %4")
        .replace("%1", QByteArray::number(m.shown()))
        .replace("%2", QByteArray::number(m.pending()))
        .replace("%3", QByteArray::number(m.unexpected()))
        .replace("%4", QByteArray::number(m.leftOpen()));
}

// Hidden windows are skipped even when the name matches. The result is null when nothing matches,
// so the caller has to check it, and the pointer is borrowed.
QWidget *visibleWindow(const QByteArray &objectName)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName().toLatin1() == objectName)
            return w;
    return nullptr;
}

// The model may load its rows in batches, and rowCount() covers only those loaded so far. Fetching
// until nothing is left makes the count the full one, and leaves every row loaded in the grid.
int rows(QAbstractItemView *grid)
{
    while (grid->model()->canFetchMore({}))
        grid->model()->fetchMore({});
    return grid->model()->rowCount();
}

} // namespace

class TestModuleKeys : public QObject
{
    Q_OBJECT

    RealDisplay m_x;
    // Members are destroyed in reverse order, so the module goes before the connection it was
    // handed, and the connection before its database. cleanup() resets them in the same order.
    std::unique_ptr<TestDatabase> m_server;
    std::unique_ptr<db::Database> m_host;
    std::unique_ptr<ModuleHost> m_module;
    // Both pointers are borrowed from the module's screen. init() looks them up again for each
    // test, and they must not be used once cleanup() has unloaded the module.
    QWidget *m_screen = nullptr;
    QAbstractItemView *m_grid = nullptr;

    // "ano/numero" of a row of the list, and that request's row in the table.
    QString request(int row) const { return m_grid->model()->index(row, 1).data().toString(); }
    // Reads the table directly, past the grid. A request "2024/15" becomes year 2024 and number
    // 15; a missing part becomes 0. NULL comes back as "-", which lets a test tell an unset column
    // from a written one. The column name is pasted into the SQL as text, so pass only a literal
    // name.
    QString column(const QString &request, const QString &column) const
    {
        const QStringList key = request.split(u'/');
        return m_server
            ->scalar(u"SELECT coalesce(%1, '-') FROM talix_mat.solicitacao_compra "
                     u"WHERE ano_solicitacao = %2 AND numero_solicitacao = %3"_s.arg(column)
                         .arg(key.value(0).trimmed().toInt())
                         .arg(key.value(1).trimmed().toInt()))
            .toString();
    }

    // visualRect() answers in viewport coordinates, which is why the click goes to the viewport
    // and not to the grid itself. The row has to be scrolled into view.
    bool selectRow(int row)
    {
        const QRect cell = m_grid->visualRect(m_grid->model()->index(row, 2));
        return m_x.click(m_grid->viewport(), cell.center());
    }

    // After a dialog closes: a window manager gives the screen the keys back by itself;
    // without one nobody does, as for any X program.
    bool backToScreen()
    {
        if (m_x.withWindowManager())
            return QTest::qWaitFor([this] { return m_screen->isActiveWindow(); }, 5000);
        return m_x.activate(m_screen);
    }

    // The password window: the password typed, then Enter, or Esc.
    Modals::Step password(bool confirm)
    {
        // The step runs after password() has returned, hence the capture of confirm by value. A
        // failed check in it leaves only the step, not the test function, though the failure is
        // still recorded.
        return [this, confirm](QWidget *login) {
            QVERIFY2(m_x.activate(login), m_x.why());
            if (confirm) {
                QVERIFY2(m_x.type(u"talix"_s), m_x.why());
                QVERIFY2(m_x.keys({u"Return"_s}), m_x.why());
            } else {
                QVERIFY2(m_x.keys({u"Escape"_s}), m_x.why());
            }
        };
    }

private slots:
    // A failure here makes Qt Test skip all the test functions, so none runs without a usable
    // display.
    void initTestCase() { QVERIFY2(m_x.ready(), m_x.why()); }

    void init()
    {
        // Each test function gets its own database, so decisions written by one do not change the
        // rows another starts from.
        m_server = std::make_unique<TestDatabase>(TestDatabase::Template::Demo);
        m_host = std::make_unique<db::Database>(u"Host"_s);
        m_host->setParams(m_server->paramList(u"ASOUZA"_s, u"talix"_s));
        m_host->open();
        // Removed after open(), which needed it, and before the loop below copies the parameters,
        // so the password is not among the rows written to the session table.
        m_host->removeParam(u"PASSWORD"_s);
        // the parameters the password window reaches the server with
        db::Query q(m_host.get());
        q.setSqlText(
            u"INSERT INTO talix.talix_session(name, c_value, n_value) VALUES (:n, :v, :o)"_s);
        int order = 0;
        for (const QString &line : m_host->params()) {
            // Splits at the first equals sign only: "A=b=c" gives the name "*BDE*A" and the value
            // "b=c". The order number starts at 1.
            q.param(u"n"_s).setAsString(u"*BDE*"_s + line.section(u'=', 0, 0));
            q.param(u"v"_s).setAsString(line.section(u'=', 1));
            q.param(u"o"_s).setAsFloat(++order);
            q.execSql();
        }
        m_module = std::make_unique<ModuleHost>();
        QVERIFY2(m_module->load(), qPrintable(m_module->errorString()));
        m_module->DBSync(m_host->handle());
        m_module->executa(false);
        m_screen = visibleWindow("F_Aprovacao_Solicitacao_Novo");
        QVERIFY(m_screen);
        m_grid = m_screen->findChild<QAbstractItemView *>(u"DBGrid1"_s);
        QVERIFY(m_grid && rows(m_grid) >= 3);
        QVERIFY2(m_x.activate(m_screen), m_x.why());
    }

    void cleanup()
    {
        // LibExit() has to come while the module is still loaded, and the module goes before the
        // connection whose handle it received.
        m_module->LibExit();
        QVERIFY(m_module->unload());
        m_module.reset();
        m_host.reset();
        m_server.reset();
    }

    void decisionKeysAndThePasswordWindow()
    {
        // Kept before any decision, because a decided request leaves the list and row 0 then names
        // another one.
        const QString first = request(0);
        QVERIFY(selectRow(0));
        // Alt+A, then Esc in the password window: nothing is written
        Modals cancelled;
        cancelled.then(password(false));
        cancelled.run([&] { QVERIFY2(m_x.keys({u"alt+a"_s}), m_x.why()); });
        QVERIFY(backToScreen());
        QVERIFY2(cancelled.clean(), counts(cancelled).constData());
        QCOMPARE(column(first, u"aprovado"_s), u"P"_s);

        // Alt+N, the password and Enter: rejected
        Modals rejected;
        rejected.then(password(true));
        rejected.run([&] { QVERIFY2(m_x.keys({u"alt+n"_s}), m_x.why()); });
        QVERIFY(backToScreen());
        QVERIFY2(rejected.clean(), counts(rejected).constData());
        // Two columns in one comparison: "N" for rejected, then "ASOUZA", the user init()
        // connected with.
        QCOMPARE(column(first, u"aprovado"_s) + column(first, u"autorizante"_s), u"NASOUZA"_s);

        const QString next = request(0);
        QVERIFY(next != first);
        QVERIFY(selectRow(0));
        Modals approved;
        approved.then(password(true));
        approved.run([&] { QVERIFY2(m_x.keys({u"alt+a"_s}), m_x.why()); });
        QVERIFY2(approved.clean(), counts(approved).constData());
        QCOMPARE(column(next, u"aprovado"_s), u"S"_s);

        // Esc closes the screen
        QVERIFY(backToScreen());
        QVERIFY2(m_x.keys({u"Escape"_s}), m_x.why());
        QTRY_VERIFY(!m_screen->isVisible());
    }

    void redirectSearchKeys()
    {
        const QString chosen = request(0);
        QVERIFY(selectRow(0));
        // Filled in by the step and compared after run(), so that a wrong value does not end the
        // step early, before the last Return has closed the search.
        int afterF3 = 0, afterEnter = 0;
        bool focusStaysOnF3 = false, gridAfterEnter = false;
        Modals redirect;
        redirect.then(password(true)).then([&](QWidget *search) {
            QVERIFY2(m_x.activate(search), m_x.why());
            auto *box = search->findChild<QLineEdit *>(u"Word_Search"_s);
            auto *grid = search->findChild<QAbstractItemView *>(u"DBGrid1"_s);
            QVERIFY(box && grid);
            // Typed keys go to whichever widget has the focus, so typing waits for the box to get
            // it.
            QTRY_VERIFY(box->hasFocus());
            box->clear();
            QVERIFY2(m_x.type(u"o"_s), m_x.why());
            QVERIFY2(m_x.keys({u"F3"_s}), m_x.why());
            afterF3 = rows(grid); // Fernando Rocha and Roberto Mendes
            focusStaysOnF3 = box->hasFocus();
            box->clear();
            QVERIFY2(m_x.type(u"rocha"_s), m_x.why());
            QVERIFY2(m_x.keys({u"Return"_s}), m_x.why());
            afterEnter = rows(grid);
            gridAfterEnter = grid->hasFocus();
            // The first Return searched and moved the focus to the grid; this one, pressed on the
            // only row left, chooses it.
            QVERIFY2(m_x.keys({u"Return"_s}), m_x.why());
        });
        redirect.run([&] { QVERIFY2(m_x.keys({u"alt+r"_s}), m_x.why()); });
        QVERIFY2(redirect.clean(), counts(redirect).constData());
        QCOMPARE(afterF3, 2);
        QVERIFY(focusStaysOnF3);
        QCOMPARE(afterEnter, 1);
        QVERIFY(gridAfterEnter);
        QCOMPARE(column(chosen, u"usuario_redirecionamento"_s), u"FROCHA"_s);

        // Esc in the search writes nothing
        QVERIFY(backToScreen());
        const QString kept = request(0);
        QVERIFY(selectRow(0));
        Modals cancelled;
        cancelled.then(password(true)).then([&](QWidget *search) {
            QVERIFY2(m_x.activate(search), m_x.why());
            QVERIFY2(m_x.keys({u"Escape"_s}), m_x.why());
        });
        cancelled.run([&] { QVERIFY2(m_x.keys({u"alt+r"_s}), m_x.why()); });
        QVERIFY2(cancelled.clean(), counts(cancelled).constData());
        QCOMPARE(column(kept, u"usuario_redirecionamento"_s), u"-"_s);
    }
};

// Creates the QApplication before the test object, so the RealDisplay member is built with an
// application already in place.
QTEST_MAIN(TestModuleKeys)
#include "tst_module_keys.moc"
