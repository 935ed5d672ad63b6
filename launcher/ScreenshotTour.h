#pragma once

#include "launcher/Tour.h"

#include <QString>

#include <functional>

namespace talix::launcher {

// The headless walk through the module's screens: it drives them as a user would, saves each
// screen as a PNG file and changes nothing in the database.
class ScreenshotTour : public Tour
{
    Q_OBJECT
public:
    ScreenshotTour(const QString &folder, const QString &password, QObject *parent = nullptr);
    void start();

private:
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
    void absences(QWidget *approval);

    QString m_password;
};

} // namespace talix::launcher
