#include "tests/support/RealDisplay.h"

#include <QAbstractButton>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QStyleHints>
#include <QTest>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace talix::test {

namespace {

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(c, 0, uint16_t(qstrlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(c, cookie, nullptr);
    const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return a;
}

bool hasWindowManager(xcb_connection_t *c, xcb_window_t root)
{
    const xcb_atom_t check = atom(c, "_NET_SUPPORTING_WM_CHECK");
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(c, 0, root, check, XCB_ATOM_WINDOW, 0, 1);
    xcb_get_property_reply_t *reply = xcb_get_property_reply(c, cookie, nullptr);
    const bool found = reply && xcb_get_property_value_length(reply) == 4;
    std::free(reply);
    return found;
}

bool buttonDown()
{
    const QList<QWidget *> widgets = QApplication::allWidgets();
    return std::any_of(widgets.begin(), widgets.end(), [](QWidget *w) {
        auto *button = qobject_cast<QAbstractButton *>(w);
        return button && button->isDown();
    });
}

xcb_connection_t *connection()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t rootOf(xcb_connection_t *c)
{
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

} // namespace

// A window of our own, never mapped, whose property xdotool changes after the input it
// sent. The X server delivers events in order, so when that change arrives the input before
// it has arrived too.
class RealDisplay::Marker : public QAbstractNativeEventFilter
{
public:
    Marker(xcb_connection_t *c, xcb_window_t root) : m_connection(c)
    {
        m_role = atom(c, "WM_WINDOW_ROLE");
        m_window = xcb_generate_id(c);
        const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(c, XCB_COPY_FROM_PARENT, m_window, root, -10, -10, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                          &events);
        xcb_flush(c);
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~Marker() override
    {
        QCoreApplication::instance()->removeNativeEventFilter(this);
        xcb_destroy_window(m_connection, m_window);
        xcb_flush(m_connection);
    }

    xcb_window_t window() const { return m_window; }
    int next() { return ++m_sent; }
    bool arrived(int mark) const { return m_seen >= mark; }

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto *property = static_cast<const xcb_property_notify_event_t *>(message);
        if (property->window != m_window || property->atom != m_role)
            return false;
        ++m_seen;
        return true;
    }

private:
    xcb_connection_t *m_connection;
    xcb_window_t m_window = 0;
    xcb_atom_t m_role = XCB_ATOM_NONE;
    int m_sent = 0;
    int m_seen = 0;
};

RealDisplay::RealDisplay()
{
    if (QGuiApplication::platformName() != u"xcb"_s) {
        fail(u"not on the xcb platform (run the test through talix_add_xcb_test)"_s);
        return;
    }
    if (QStandardPaths::findExecutable(u"xdotool"_s).isEmpty()) {
        fail(u"xdotool is missing (bash scripts/setup installs it)"_s);
        return;
    }
    xcb_connection_t *c = connection();
    if (!c) {
        fail(u"no X connection"_s);
        return;
    }
    const xcb_window_t root = rootOf(c);
    m_marker = std::make_unique<Marker>(c, root);
    m_windowManager = hasWindowManager(c, root);
    if (qEnvironmentVariableIntValue("TALIX_XCB_WM") == 1) {
        m_windowManager = QTest::qWaitFor([&] { return hasWindowManager(c, root); }, 10000);
        if (!m_windowManager)
            fail(u"the window manager is not running"_s);
    }
}

RealDisplay::~RealDisplay() = default;

bool RealDisplay::fail(const QString &why)
{
    m_why = why;
    m_whyUtf8 = why.toUtf8();
    return false;
}

bool RealDisplay::xdotool(const QStringList &arguments)
{
    // A window that input opens may call in here (a test answering it) while the xdotool that
    // sent the input is still at it: a key sent now would reach the server before the rest,
    // with the Ctrl of Ctrl+F, say, still held. That xdotool ends first, as a user's hands
    // would leave the keys.
    if (m_running &&
        !QTest::qWaitFor([&] { return m_running->state() == QProcess::NotRunning; }, 20000))
        return fail(u"an earlier xdotool did not finish before: "_s + arguments.join(u' '));
    QProcess process;
    QProcess *const interrupted = m_running;
    m_running = &process;
    const auto restore = qScopeGuard([&] { m_running = interrupted; });
    process.start(u"xdotool"_s, arguments);
    // the application goes on handling events meanwhile, as it would for a user
    if (!QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 20000)) {
        process.kill();
        process.waitForFinished();
        return fail(u"xdotool did not finish: "_s + arguments.join(u' '));
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return fail(u"xdotool "_s + arguments.join(u' ') + u": "_s +
                    QString::fromLocal8Bit(process.readAllStandardError()));
    return true;
}

bool RealDisplay::send(const QStringList &arguments)
{
    if (!m_marker)
        return false;
    // xdotool ends with a round trip, so its input is with the server before the mark is
    if (!xdotool(arguments))
        return false;
    const int mark = m_marker->next();
    if (!xdotool({u"set_window"_s, u"--role"_s, u"mark%1"_s.arg(mark),
                  QString::number(m_marker->window())}))
        return false;
    if (!QTest::qWaitFor([&] { return m_marker->arrived(mark); }, 20000))
        return fail(u"the X events of `xdotool "_s + arguments.join(u' ') + u"` never arrived"_s);
    // what the events started (queued calls, deferred work) runs before the test looks; a
    // button's key (Alt+letter) shows it pressed and clicks it a moment later
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    if (!QTest::qWaitFor([] { return !buttonDown(); }, 20000))
        return fail(u"a button pressed by `xdotool "_s + arguments.join(u' ') +
                    u"` was never released"_s);
    QCoreApplication::processEvents();
    return true;
}

bool RealDisplay::activate(QWidget *window)
{
    window = window->window();
    if (!window->isVisible())
        window->show();
    if (!QTest::qWaitForWindowExposed(window, 10000))
        return fail(u"the window was never shown: "_s + window->objectName());
    window->raise();
    window->activateWindow();
    if (QTest::qWaitForWindowActive(window, 3000))
        return true;
    // a window manager may want the request from outside
    const QString id = QString::number(window->winId());
    if (!send({u"windowactivate"_s, u"--sync"_s, id}) || !QTest::qWaitForWindowActive(window, 5000))
        return fail(u"the window never got the X focus: "_s + window->objectName());
    return true;
}

bool RealDisplay::keys(const QStringList &keys)
{
    return send(QStringList{u"key"_s, u"--delay"_s, u"30"_s} + keys);
}

bool RealDisplay::type(const QString &text)
{
    return send({u"type"_s, u"--delay"_s, u"30"_s, text});
}

bool RealDisplay::click(QWidget *widget, const QPoint &pos, int button)
{
    const QPoint at = onScreen(widget, pos);
    // a move chained to the click is now and then dropped, so the pointer goes first, waited
    // for (--sync waits for a move, so none is asked for when it is there already)
    if (QCursor::pos() != at &&
        !send({u"mousemove"_s, u"--sync"_s, QString::number(at.x()), QString::number(at.y())}))
        return false;
    if (QCursor::pos() != at)
        return fail(u"the pointer did not get to %1,%2"_s.arg(at.x()).arg(at.y()));
    // A press of the same button within the double-click time of the last one is a double
    // click to Qt, even on another window (a test row's click on the window the row before
    // left at that spot): the second press would reach an open menu, say, and close it. The
    // last press was with the server before its mark arrived, so once the double-click time
    // has passed since then, the server stamps the next press later than that.
    if (button == m_lastButton) {
        const qint64 left =
            QGuiApplication::styleHints()->mouseDoubleClickInterval() - m_sinceLastClick.elapsed();
        if (left >= 0)
            QTest::qWait(int(left) + 1);
    }
    const bool clicked = send({u"click"_s, QString::number(button)});
    m_lastButton = button;
    m_sinceLastClick.start();
    return clicked;
}

bool RealDisplay::doubleClick(QWidget *widget, const QPoint &pos)
{
    const QPoint at = onScreen(widget, pos);
    if (QCursor::pos() != at &&
        !send({u"mousemove"_s, u"--sync"_s, QString::number(at.x()), QString::number(at.y())}))
        return false;
    if (QCursor::pos() != at)
        return fail(u"the pointer did not get to %1,%2"_s.arg(at.x()).arg(at.y()));
    // both clicks in one command: well inside the double click interval
    return send({u"click"_s, u"--repeat"_s, u"2"_s, u"--delay"_s, u"60"_s, u"1"_s});
}

QPoint RealDisplay::onScreen(QWidget *widget, const QPoint &pos) const
{
    QWidget *window = widget->window();
    const QPoint inWindow = widget->mapTo(window, pos);
    xcb_connection_t *c = connection();
    xcb_translate_coordinates_reply_t *reply = xcb_translate_coordinates_reply(
        c,
        xcb_translate_coordinates(c, xcb_window_t(window->winId()), rootOf(c),
                                  int16_t(inWindow.x()), int16_t(inWindow.y())),
        nullptr);
    const QPoint at = reply ? QPoint(reply->dst_x, reply->dst_y) : widget->mapToGlobal(pos);
    std::free(reply);
    return at;
}

bool RealDisplay::moveWindow(QWidget *window, const QPoint &topLeft, bool toldToTheApplication)
{
    window = window->window();
    const QPoint before = window->pos();
    if (!send({u"windowmove"_s, QString::number(window->winId()), QString::number(topLeft.x()),
               QString::number(topLeft.y())}))
        return false;
    if (!toldToTheApplication) {
        if (!QTest::qWaitFor([&] { return onScreen(window, QPoint()) == topLeft; }, 5000))
            return fail(u"the window did not move"_s);
        return true;
    }
    // the new place arrives as a configure event of its own
    if (!QTest::qWaitFor([&] { return window->pos() != before; }, 5000))
        return fail(u"the window did not move"_s);
    return true;
}

} // namespace talix::test
