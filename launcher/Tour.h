#pragma once

#include <QDir>
#include <QObject>
#include <QString>
#include <QWidget>

#include <functional>

class QAbstractButton;

namespace talix::launcher {

// The visible top-level window of that class (with or without its namespace), if any.
QWidget *visibleWindow(const QString &className);

template <class T> T *child(QWidget *window, const QString &name)
{
    return window ? window->findChild<T *>(name) : nullptr;
}

// Schedules `then` and presses the button: the button's handler may open a modal window
// whose own loop runs `then`. `then` belongs to `owner`, since the button's window may be
// gone by the time it runs.
void pressLater(QObject *owner, QAbstractButton *button, const std::function<void()> &then);

// What the headless walks share: they drive the module's windows through their controls'
// object names only (the host knows nothing of the module's classes), save screens as PNG
// files into one folder, and on the first failure close what is open and report.
class Tour : public QObject
{
    Q_OBJECT
public:
    bool failed() const { return m_failed; }

signals:
    void finished();

protected:
    // `screenClass` is the window the walk starts from, closed last when it ends.
    Tour(const QString &folder, const QString &screenClass, QObject *parent);

    // Waits (without blocking modal loops) until a window of that class is visible, lets it
    // paint and load its rows, then runs `then`.
    void waitFor(const QString &className, const std::function<void(QWidget *)> &then,
                 int attempts = 200);
    void save(QWidget *window, const QString &name);
    void fail(const QString &why);
    void finish();

    QDir m_folder;

private:
    void closeRemaining();

    QString m_screenClass;
    bool m_failed = false;
    bool m_finishing = false;
};

} // namespace talix::launcher
