// Keyboard behaviour, exit and show handling of the base windows, driven through real key events.
#include "data/Helpers.h"
#include "dbaccess/DbError.h"
#include "dbaccess/Query.h"
#include "framework/controls/DataAwareControls.h"
#include "framework/core/Abort.h"
#include "framework/core/ModuleApplication.h"
#include "framework/grid/Grids.h"
#include "framework/windows/BaseForms.h"
#include "tests/support/ModuleFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace talix;
using talix::test::ModuleFixture;

namespace {

// Selects which base window a data row of the Enter test builds, so one test body covers all
// three.
enum class Kind
{
    Single,
    Single5,
    Filter
};

// The caller owns the window and gets it as a FormBase. The switch has no default, so a compiler
// can warn when a new Kind is left out.
std::unique_ptr<FormBase> makeWindow(Kind kind)
{
    switch (kind) {
    case Kind::Single:
        return std::make_unique<TF_Single_Form>();
    case Kind::Single5:
        return std::make_unique<TF_Single_Form5>();
    case Kind::Filter:
        return std::make_unique<TFilter>();
    }
    // Reached only for a value outside the enum; the result is then null, which callers do not
    // check before dereferencing.
    return {};
}

// Controls stacked in tab order in the window's client area.
template <class... Controls> void place(FormBase &window, Controls *...controls)
{
    // Adding a control to the layout reparents it into the client area, so the window deletes it
    // and the tests can create controls with plain new. The fold adds them from left to right, in
    // argument order.
    auto *layout = new QVBoxLayout(window.clientArea());
    (layout->addWidget(controls), ...);
}

// Widgets report focus only inside the active window, so the tests call this before any
// setFocus(). False means the wait timed out, which callers check with QVERIFY.
bool showActive(QWidget &window)
{
    window.show();
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window);
}

// A window whose exit button does more than close, and may refuse to close.
class AskingWindow : public TF_Single_Form
{
public:
    int exits = 0;
    bool mayClose = true;
    void B_SairClick() override
    {
        // Counted before the refusal is considered, so a refused exit still shows up in the count.
        ++exits;
        if (mayClose)
            TF_Single_Form::B_SairClick();
    }
};

// Fails after the base class has finished its own show handling, so the exception comes from a
// window that is otherwise set up. The count proves that FormShow ran.
class FailingShowWindow : public TF_Single_Form5
{
public:
    int shows = 0;

protected:
    void FormShow() override
    {
        TF_Single_Form5::FormShow();
        ++shows;
        throw db::DbError(u"falha ao abrir a consulta"_s);
    }
};

// A window watching one of its own controls, as windows do for double clicks on a grid.
class WatchingWindow : public TF_Single_Form
{
public:
    // Has no parent until place() puts it into the window.
    QLineEdit *edit = new QLineEdit;
    int doubleClicks = 0;
    int keys = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The filter can receive events of other objects too, so both counters check the source
        // first.
        if (watched == edit && event->type() == QEvent::MouseButtonDblClick)
            ++doubleClicks;
        if (watched == edit && event->type() == QEvent::KeyPress)
            ++keys;
        // The base class still has to decide on the event; returning a fixed value here would
        // either swallow it or skip the base handling.
        return TF_Single_Form::eventFilter(watched, event);
    }
};

} // namespace

class TestBaseForms : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every test, failed ones included. The handler set in
    // formShowFailureReachesTheHandler captures a local list by reference and must not outlive it.
    void cleanup() { ModuleApplication::instance().setExceptionHandler({}); }

    void enterMovesToTheNextField_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<bool>("memoKeepsEnter");
        QTest::newRow("TF_Single_Form") << Kind::Single << false;
        QTest::newRow("TF_Single_Form5") << Kind::Single5 << true;
        QTest::newRow("TFilter") << Kind::Filter << true;
    }
    void enterMovesToTheNextField()
    {
        QFETCH(Kind, kind);
        QFETCH(bool, memoKeepsEnter);
        auto window = makeWindow(kind);
        auto *first = new QLineEdit;
        auto *memo = new DBMemo;
        auto *last = new QLineEdit;
        place(*window, first, memo, last);
        int returns = 0;
        // Stays at 0 only if Enter is taken before the line edit handles it as its own Return.
        connect(first, &QLineEdit::returnPressed, this, [&] { ++returns; });
        QVERIFY(showActive(*window));

        first->setFocus();
        QTRY_VERIFY(first->hasFocus());
        QTest::keyClicks(first, u"ab"_s);
        QTest::keyClick(first, Qt::Key_Return);
        QVERIFY(memo->hasFocus());
        QCOMPARE(first->text(), u"ab"_s);
        QCOMPARE(returns, 0);
        QVERIFY(window->isVisible());

        QTest::keyClicks(memo, u"x"_s);
        // The keypad key has its own code, Key_Enter, while the step above used Key_Return, so
        // both are covered.
        QTest::keyClick(memo, Qt::Key_Enter, Qt::KeypadModifier);
        // Typed into whatever has focus now, so the text shows where Enter led: "x\ny" in a memo
        // that keeps it, otherwise "x" in the memo and "y" in the last field.
        QTest::keyClicks(QApplication::focusWidget(), u"y"_s);
        if (memoKeepsEnter) {
            QVERIFY(memo->hasFocus());
            QCOMPARE(memo->toPlainText(), u"x\ny"_s);
        } else {
            QVERIFY(last->hasFocus());
            QCOMPARE(memo->toPlainText(), u"x"_s);
            QCOMPARE(last->text(), u"y"_s);
        }
    }

    void enterOnGrids()
    {
        // Locals are destroyed in reverse order: the window with its grids goes first, then the
        // query they point to, then the module.
        ModuleFixture module;
        db::Query q(&dataBase());
        q.setSqlText(u"SELECT 1 AS a, 2 AS b, 3 AS c UNION ALL SELECT 4, 5, 6"_s);
        q.open();
        TF_Single_Form window;
        auto *grid = new DBGrid;
        auto *cxGrid = new CxGrid;
        auto *after = new QLineEdit;
        grid->setQuery(&q);
        cxGrid->setQuery(&q);
        place(window, grid, cxGrid, after);
        QVERIFY(showActive(window));

        grid->setFocus();
        QTRY_VERIFY(grid->hasFocus());
        // Starts in the middle column of the second row. Enter goes to column 2, the last one, and
        // the next Enter returns to column 0 of the same row, with focus still on the grid.
        grid->setCurrentIndex(grid->model()->index(1, 1));
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(grid->currentIndex(), grid->model()->index(1, 2));
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(grid->currentIndex(), grid->model()->index(1, 0));
        QVERIFY(grid->hasFocus());

        // the summary grid is no data grid: Enter leaves it
        cxGrid->setFocus();
        QTRY_VERIFY(cxGrid->hasFocus());
        QTest::keyClick(cxGrid, Qt::Key_Return);
        QVERIFY(after->hasFocus());
    }

    void escPressesTheExitButton()
    {
        AskingWindow window;
        auto *edit = new QLineEdit;
        place(window, edit);
        QVERIFY(showActive(window));
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());

        // With closing refused, the window stays open only if Esc goes through B_SairClick;
        // QDialog's own Esc handling would reject it directly.
        window.mayClose = false;
        QTest::keyClick(edit, Qt::Key_Escape);
        QCOMPARE(window.exits, 1);
        QVERIFY(window.isVisible());

        window.mayClose = true;
        QTest::keyClick(edit, Qt::Key_Escape);
        QCOMPARE(window.exits, 2);
        QVERIFY(!window.isVisible());
    }

    void closingAModalWindowCancels_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("exit button") << 0;
        QTest::newRow("Esc") << 1;
        QTest::newRow("close()") << 2;
    }
    void closingAModalWindowCancels()
    {
        QFETCH(int, how);
        AskingWindow window;
        // Queued before exec(), which blocks until the window closes; the lambda runs inside its
        // event loop.
        QTimer::singleShot(0, &window, [&] {
            if (how == 0) {
                window.B_Sair->click();
            } else if (how == 1) {
                if (QTest::qWaitForWindowActive(&window))
                    QTest::keyClick(&window, Qt::Key_Escape);
                else
                    window.close(); // let the test fail on the count below rather than hang
            } else {
                window.close();
            }
        });
        QCOMPARE(window.exec(), int(QDialog::Rejected));
        // The button and Esc both pass through B_SairClick once, while close() bypasses it, yet
        // all three end as Rejected.
        QCOMPARE(window.exits, how == 2 ? 0 : 1);
    }

    void aWindowsOwnEventFilterSeesEachEventOnce()
    {
        WatchingWindow window;
        place(window, window.edit);
        // The window is made a filter of its own control explicitly, as a derived window would do.
        // If the base class also passed it the same events, each count below would be 2.
        window.edit->installEventFilter(&window);
        QVERIFY(showActive(window));
        window.edit->setFocus();
        QTRY_VERIFY(window.edit->hasFocus());
        QTest::mouseDClick(window.edit, Qt::LeftButton);
        QTest::keyClick(window.edit, Qt::Key_A);
        QCOMPARE(window.doubleClicks, 1);
        QCOMPARE(window.keys, 1);
        QCOMPARE(window.edit->text(), u"a"_s);
    }

    void formShowFailureReachesTheHandler()
    {
        QStringList handled;
        ModuleApplication::instance().setExceptionHandler(
            [&](const std::exception &e) { handled << QString::fromUtf8(e.what()); });
        FailingShowWindow window;
        // The exception must not escape show(). The checks follow without running the event loop,
        // so the handler has to be called before show() returns, and the window stays visible
        // despite the failure.
        window.show();
        QCOMPARE(window.shows, 1);
        QCOMPARE(handled, QStringList{u"falha ao abrir a consulta"_s});
        QVERIFY(window.isVisible());
    }
};

// Supplies main() with a QApplication. The moc include after it is needed because the Q_OBJECT
// class is defined in this source file.
QTEST_MAIN(TestBaseForms)
#include "tst_baseforms.moc"
