#pragma once

#include "framework/windows/BaseForms.h"

#include <QPointer>
#include <QSize>
#include <QString>

#include <memory>

class QLabel;
class QLineEdit;

namespace talix::db {
class Database;
class Query;
} // namespace talix::db

namespace talix {

// Asks for the password again before a decision is written: the server itself accepts or
// refuses a test login with it, on a second, short-lived connection.
class TF_Login_Confirmacao : public TFilter
{
    Q_OBJECT

public:
    explicit TF_Login_Confirmacao(QWidget *parent = nullptr);
    ~TF_Login_Confirmacao() override;

    bool conectou = false;
    QString current_user;
    qint32 codigo_user = 0;

    QLabel *Image1;
    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    QLabel *Label4;
    // What the confirmation is for, above the fields; hidden while empty.
    QLabel *lblAcao;
    QLineEdit *Usuario;
    QLineEdit *Senha;
    // Optional; the server keeps it with the decision in its trail.
    QLineEdit *Comentario;
    db::Query *Query1;
    db::Database *Database_Login;

    void B_OKClick() override;
    void B_CancelaClick() override;

    void done(int result) override;

    // Names the action the password confirms ("Aprovar 3 solicitações ..."); the window
    // grows to show it.
    void setAcao(const QString &text);

    // A comment of at least this many characters is required before the password is tried
    // (0: the comment is optional).
    void setComentarioMinimo(int characters) { m_comentarioMinimo = characters; }
    // The comment as typed, without surrounding blanks.
    QString comentario() const;

protected:
    void FormShow() override;
    bool FormKeyPress(QKeyEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void retranslateUi() override;

private:
    void tryLogin();
    // What the window asks for: the name too only while the name can be typed.
    void updateCaption();

    QSize m_baseSize;
    int m_comentarioMinimo = 0;
};

extern QPointer<TF_Login_Confirmacao> F_Login_Confirmacao;

// One confirmation for one decision: the window is created owned by `owner` with its user
// name field disabled, naming `action` when given, held in F_Login_Confirmacao, and released
// with this object.
class LoginConfirmation
{
public:
    explicit LoginConfirmation(QWidget *owner, const QString &action = {});
    ~LoginConfirmation();
    LoginConfirmation(const LoginConfirmation &) = delete;
    LoginConfirmation &operator=(const LoginConfirmation &) = delete;

    // A rejection: when the company requires a reason for one, the comment must give it.
    void forRejection();

    // Shows the window modally; true when the server accepted the password.
    bool confirmed();
    // The comment typed with the confirmation, for the decision's trail.
    QString comment() const;
    TF_Login_Confirmacao *window() const { return m_window.get(); }

private:
    std::unique_ptr<TF_Login_Confirmacao> m_window;
};

// Whether the employee whose user name the login window shows may return customers' goods
// on a load list; false without such an employee or without the window.
bool permiteClienteDevRomaneio();

// The comment's limit, as the server's trail keeps it, and the shortest reason for a
// rejection when the configuration requires one.
constexpr int kComentarioMaximo = 500;
constexpr int kMotivoRecusaMinimo = 10;

} // namespace talix
