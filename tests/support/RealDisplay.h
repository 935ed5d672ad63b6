#pragma once

// Real X input for the tests that talix_add_xcb_test runs under Xvfb on the xcb platform:
// keys and clicks go through the X server (XTest, by xdotool), so they take the same road as
// a user's, which offscreen QTest events skip. Each call returns once the application has
// handled what it sent.
//
//     RealDisplay x;                       // in initTestCase: QVERIFY2(x.ready(), x.why())
//     QVERIFY2(x.activate(window), x.why());
//     QVERIFY2(x.keys({u"Return"_s}), x.why());

#include <QElapsedTimer>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <memory>

class QProcess;
class QWidget;

namespace talix::test {

class RealDisplay
{
public:
    RealDisplay();
    ~RealDisplay();
    RealDisplay(const RealDisplay &) = delete;
    RealDisplay &operator=(const RealDisplay &) = delete;

    // On the xcb platform, with xdotool at hand and, when the run has one, the window
    // manager running.
    bool ready() const { return m_why.isEmpty(); }
    bool withWindowManager() const { return m_windowManager; }
    // What went wrong last, for QVERIFY2.
    const char *why() const { return m_whyUtf8.constData(); }

    // Shows `window` if needed and makes it the X window that gets the keys.
    bool activate(QWidget *window);
    // Keys as xdotool names them ("Return", "Escape", "F3", "alt+a", "ctrl+d"), pressed and
    // released one after the other at the window with the X focus.
    bool keys(const QStringList &keys);
    // Text typed key by key.
    bool type(const QString &text);
    // A click of `button` (1 left, 3 right) at `pos` of `widget`, the pointer moved there. It
    // is a click of its own: never taken, with the one before, for a double click.
    bool click(QWidget *widget, const QPoint &pos, int button = 1);
    // A double click of the left button at `pos` of `widget`.
    bool doubleClick(QWidget *widget, const QPoint &pos);
    // Where `pos` of `widget` is on the screen as the X server has it; the application's own
    // idea (mapToGlobal) can be out of date while a window manager places a window.
    QPoint onScreen(QWidget *widget, const QPoint &pos) const;
    // Moves a top-level window through the X server (the window manager, when there is one).
    // Waits until the application has heard of the new place, or with `toldToTheApplication`
    // false, only until the X server has the window there.
    bool moveWindow(QWidget *window, const QPoint &topLeft, bool toldToTheApplication = true);

private:
    class Marker;
    // Runs xdotool with `arguments`, then marks the end; waits until the mark arrives.
    bool send(const QStringList &arguments);
    bool xdotool(const QStringList &arguments);
    bool fail(const QString &why);

    std::unique_ptr<Marker> m_marker;
    // The xdotool running now, if any: one a window it opened interrupted.
    QProcess *m_running = nullptr;
    // The last click's button, and since when the application has it.
    int m_lastButton = 0;
    QElapsedTimer m_sinceLastClick;
    bool m_windowManager = false;
    QString m_why;
    QByteArray m_whyUtf8;
};

} // namespace talix::test
