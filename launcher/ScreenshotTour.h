#pragma once

#include <functional>
#include <QDir>
#include <QObject>
#include <QString>

class QWidget;

namespace talix::launcher {

// The headless walk through the module's screens: it drives them as a user would (through
// their controls' object names only, since the host knows nothing of the module's classes),
// saves each screen as a PNG file and changes nothing in the database.
class ScreenshotTour : public QObject
{
    Q_OBJECT
public:
    ScreenshotTour(const QString &folder, const QString &password, QObject *parent = nullptr);
    void start();
    bool failed() const { return m_failed; }
    const QStringList &saved() const { return m_saved; }

signals:
    void finished();

private:
    using Step = std::function<void()>;
    // Waits (without blocking modal loops) until `find` returns a visible window, then runs `then`.
    void waitFor(const QString &className, const std::function<void(QWidget *)> &then,
                 int attempts = 200);
    void save(QWidget *window, const QString &name);
    void fail(const QString &why);
    static QWidget *visibleWindow(const QString &className);

    void pendingList(QWidget *approval);
    // Types the password into the confirmation window and presses OK; `then` runs after.
    void confirmPassword(QWidget *login, const QString &shot, const std::function<void()> &then);
    void loginForRedirect(QWidget *login);
    void redirectSearch(QWidget *search);
    // "&Detalhes" on a request with attachments: the request view's two tabs.
    void requestDetails(QWidget *approval);
    void detailTabs(QWidget *detail);
    void errorDemo(QWidget *approval);
    void decisionHistory(QWidget *approval);
    void finish();
    void closeRemaining();

    QDir m_folder;
    QString m_password;
    QStringList m_saved;
    bool m_failed = false;
    bool m_finishing = false;
};

} // namespace talix::launcher
