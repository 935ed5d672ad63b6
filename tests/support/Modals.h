#pragma once

// What every GUI test uses to drive the module's windows: answering the modal windows an
// action opens, collecting the failures that reach the application's handler, and typing.

#include "dbaccess/DbError.h"
#include "framework/core/ModuleApplication.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <deque>
#include <functional>

namespace talix::test {

// Answers the modal windows an action opens: the n-th window that shows gets the n-th step.
// A window a step leaves open, or one no step expects, is rejected after a while and counted,
// so a fault cannot hang the test.
class Modals
{
public:
    using Step = std::function<void(QWidget *)>;

    Modals &then(Step step)
    {
        m_steps.push_back(std::move(step));
        return *this;
    }

    void run(const std::function<void()> &action, int timeoutMs = 20000)
    {
        QTimer poll;
        poll.setInterval(10);
        QElapsedTimer since;
        since.start();
        QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible())
                return;
            if (modal != m_current) {
                m_current = modal;
                since.restart();
                if (m_steps.empty()) {
                    ++m_unexpected;
                    reject(modal);
                    return;
                }
                Step step = std::move(m_steps.front());
                m_steps.pop_front();
                ++m_shown;
                // focus and key handling follow the active window
                QApplication::setActiveWindow(modal);
                if (!QTest::qWaitForWindowActive(modal))
                    qWarning("the modal window did not become active");
                step(modal);
                return;
            }
            if (since.elapsed() > timeoutMs) {
                ++m_leftOpen;
                reject(modal);
            }
        });
        poll.start();
        action();
        poll.stop();
    }

    int shown() const { return m_shown; }
    // Steps never reached, windows nobody expected, windows a step left open.
    int pending() const { return int(m_steps.size()); }
    int unexpected() const { return m_unexpected; }
    int leftOpen() const { return m_leftOpen; }
    bool clean() const { return pending() == 0 && m_unexpected == 0 && m_leftOpen == 0; }

private:
    static void reject(QWidget *modal)
    {
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
    }

    std::deque<Step> m_steps;
    QPointer<QWidget> m_current;
    int m_shown = 0;
    int m_unexpected = 0;
    int m_leftOpen = 0;
};

// Failures that reach the application's handler, as texts.
class ErrorLog
{
public:
    ErrorLog()
    {
        ModuleApplication::instance().setExceptionHandler([this](const std::exception &e) {
            const auto *db = dynamic_cast<const db::DbError *>(&e);
            m_errors << (db ? db->message() : QString::fromUtf8(e.what()));
        });
    }
    ~ErrorLog() { ModuleApplication::instance().setExceptionHandler({}); }
    ErrorLog(const ErrorLog &) = delete;
    ErrorLog &operator=(const ErrorLog &) = delete;

    const QStringList &errors() const { return m_errors; }
    QString text() const { return m_errors.join(QLatin1Char('\n')); }

private:
    QStringList m_errors;
};

// Typed key by key; QTest has no keys for accented letters, those are inserted as typed text.
inline void typeText(QLineEdit *edit, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClicks(edit, QString(c));
        else
            edit->insert(QString(c));
    }
}

} // namespace talix::test
