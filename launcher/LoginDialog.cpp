/*
 * Asks for the user name and password but does not log in itself. OK closes the dialog only when a
 * password has been typed; the caller can then read user and takePassword, make the attempt, and
 * put a failure text back into the same dialog with showError.
 */
#include "launcher/LoginDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace talix::launcher {

LoginDialog::LoginDialog(const QString &user, const QString &server, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(tr("TALIX - Entrada no sistema"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    m_user = new QLineEdit(user, this);
    m_user->setObjectName(u"userEdit"_s);
    m_password = new QLineEdit(this);
    m_password->setObjectName(u"passwordEdit"_s);
    m_password->setEchoMode(QLineEdit::Password);
    form->addRow(tr("Usuário"), m_user);
    form->addRow(tr("Senha"), m_password);
    form->addRow(tr("Servidor"), new QLabel(server, this));
    layout->addLayout(form);
    m_error = new QLabel(this);
    m_error->setObjectName(u"errorLabel"_s);
    m_error->setStyleSheet(u"color: #b00000"_s);
    m_error->setWordWrap(true);
    m_error->hide();
    layout->addWidget(m_error);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("Entrar"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Cancelar"));
    // accept is virtual, so this connection runs the override below, with its check for an empty
    // password, although it names QDialog.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    (user.isEmpty() ? m_user : m_password)->setFocus();
}

QString LoginDialog::user() const
{
    // A typed " maria " is returned as "MARIA".
    return m_user->text().trimmed().toUpper();
}

QString LoginDialog::takePassword()
{
    // Taking the password empties the field, so a second call returns nothing and a retry needs it
    // typed again.
    const QString password = m_password->text();
    m_password->clear();
    return password;
}

void LoginDialog::accept()
{
    if (m_password->text().isEmpty()) {
        showError(tr("Digite a senha."));
        return;
    }
    QDialog::accept();
}

void LoginDialog::showError(const QString &message)
{
    m_error->setText(message);
    m_error->show();
    m_password->setFocus();
}

} // namespace talix::launcher
