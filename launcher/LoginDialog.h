#pragma once

#include <QDialog>

class QLineEdit;
class QLabel;

namespace talix::launcher {

// The ERP main program's login: user name and password for the database server.
class LoginDialog : public QDialog
{
    Q_OBJECT
public:
    explicit LoginDialog(const QString &user, const QString &server, QWidget *parent = nullptr);
    QString user() const;
    // The typed password; the caller hands it to the login attempt and drops it.
    QString takePassword();
    void showError(const QString &message);
    // OK with an empty password says so and stays open: nothing is tried without one.
    void accept() override;

private:
    QLineEdit *m_user;
    QLineEdit *m_password;
    QLabel *m_error;
};

} // namespace talix::launcher
