// The error window's right-click menu on a real display: it opens where the pointer is, also
// after the window was moved and the application's idea of its place is out of date, as
// with a window manager that does not tell a client it moved its frame.
#include "dbaccess/DbError.h"
#include "failures/TF_Erro.h"
#include "framework/controls/Editors.h"
#include "tests/support/Modals.h"
#include "tests/support/ModuleFixture.h"
#include "tests/support/RealDisplay.h"

#include <QAbstractNativeEventFilter>
#include <QCursor>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>

#include <optional>

#include <xcb/xcb.h>

using namespace Qt::StringLiterals;
using namespace talix;
using talix::test::Modals;
using talix::test::ModuleFixture;
using talix::test::RealDisplay;

namespace {

// Keeps the application from hearing that a window was moved or resized, for its lifetime.
class ConfigureUnheard : public QAbstractNativeEventFilter
{
public:
    explicit ConfigureUnheard(QWidget *window) : m_window(uint32_t(window->winId()))
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~ConfigureUnheard() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        return (event->response_type & 0x7f) == XCB_CONFIGURE_NOTIFY &&
               static_cast<const xcb_configure_notify_event_t *>(message)->window == m_window;
    }

private:
    uint32_t m_window;
};

} // namespace

class TestErroMenu : public QObject
{
    Q_OBJECT

    RealDisplay m_x;

private slots:
    void initTestCase() { QVERIFY2(m_x.ready(), m_x.why()); }

    void menuOpensAtThePointer_data()
    {
        QTest::addColumn<QString>("move");
        QTest::newRow("where it shows") << QString();
        QTest::newRow("moved") << u"window"_s;
        QTest::newRow("moved unheard") << u"unheard"_s;
    }
    void menuOpensAtThePointer()
    {
        QFETCH(QString, move);
        ModuleFixture module;
        TF_Erro window;
        QPoint pointer;
        QRect menu;
        Modals modals;
        modals.then([&](QWidget *w) {
            QVERIFY2(m_x.activate(w), m_x.why());
            std::optional<ConfigureUnheard> unheard;
            if (move == u"unheard"_s)
                unheard.emplace(w);
            if (!move.isEmpty())
                QVERIFY2(m_x.moveWindow(w, QPoint(40, 60), move == u"window"_s), m_x.why());
            QVERIFY2(m_x.click(window.Memo1->viewport(), QPoint(60, 30), 3), m_x.why());
            // where the X server has the pointer
            pointer = QCursor::pos();
            if (QTest::qWaitFor([&] { return window.PopupMenu1->isVisible(); }, 5000))
                menu = window.PopupMenu1->geometry();
            window.PopupMenu1->close();
            window.SpeedButton1->click();
        });
        modals.run([&] { window.Translate(db::DbError(u"falha de teste"_s)); });
        QVERIFY(modals.clean());
        QVERIFY2(menu.isValid(), "the menu did not open");
        QVERIFY2((menu.topLeft() - pointer).manhattanLength() <= 2,
                 qPrintable(u"pointer at %1,%2, menu at %3,%4"_s.arg(pointer.x())
                                .arg(pointer.y())
                                .arg(menu.x())
                                .arg(menu.y())));
    }

    // The message is read, not edited: no caret blinks in it, while its text can still be
    // selected from the keyboard.
    void noCaretOverTheMessage()
    {
        ModuleFixture module;
        TF_Erro window;
        int inked = 0;
        QString selected;
        Modals modals;
        modals.then([&](QWidget *w) {
            QVERIFY2(m_x.activate(w), m_x.why());
            QPlainTextEdit *memo = window.Memo1;
            QTRY_VERIFY(memo->hasFocus());
            memo->setPlainText(u"falha de teste\n"_s);
            memo->moveCursor(QTextCursor::End); // on the empty last line, where nothing else is
            const QRect caret = memo->cursorRect();
            // a caret blinks: look at it over more than one period
            for (int shot = 0; shot < 12; ++shot) {
                const QImage image = memo->viewport()->grab().toImage();
                for (int y = caret.top(); y <= caret.bottom(); ++y)
                    for (int x = qMax(0, caret.left() - 2); x <= caret.left() + 3; ++x)
                        if (image.pixelColor(x, y) != memo->palette().color(QPalette::Base))
                            ++inked;
                QTest::qWait(100);
            }
            QVERIFY2(m_x.keys({u"ctrl+Home"_s, u"shift+End"_s}), m_x.why());
            selected = memo->textCursor().selectedText();
            window.SpeedButton1->click();
        });
        modals.run([&] { window.Translate(db::DbError(u"falha de teste"_s)); });
        QVERIFY(modals.clean());
        QCOMPARE(inked, 0);
        QCOMPARE(selected, u"falha de teste"_s);
    }
};

QTEST_MAIN(TestErroMenu)
#include "tst_erro_menu.moc"
