#include "approval/TF_Login_Confirmacao.h"

#include "approval/ApprovalSql.h"
#include "data/DataModule_Library.h"
#include "data/Helpers.h"
#include "dbaccess/Database.h"
#include "dbaccess/DbError.h"
#include "dbaccess/Query.h"
#include "framework/ModuleApplication.h"
#include "framework/Prompts.h"
#include "framework/Widgets.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>

using namespace Qt::StringLiterals;

namespace talix {

TF_Login_Confirmacao *F_Login_Confirmacao = nullptr;

namespace {

// Keeps what the user typed in one case, the cursor where it was.
void forceCase(QLineEdit *edit, bool upper)
{
    const QString text = edit->text();
    const QString cased = upper ? text.toUpper() : text.toLower();
    if (cased == text)
        return;
    const int cursor = edit->cursorPosition();
    edit->setText(cased);
    edit->setCursorPosition(cursor);
}

} // namespace

TF_Login_Confirmacao::TF_Login_Confirmacao(QWidget *parent) : TFilter(parent)
{
    setObjectName(u"F_Login_Confirmacao"_s);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    Image1 = new QLabel(clientArea());
    Image1->setObjectName(u"Image1"_s);
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    Label1 = new QLabel(clientArea());
    Label1->setObjectName(u"Label1"_s);
    Label2 = new QLabel(clientArea());
    Label2->setObjectName(u"Label2"_s);
    Label3 = new QLabel(clientArea());
    Label3->setObjectName(u"Label3"_s);
    Usuario = new QLineEdit(clientArea());
    Usuario->setObjectName(u"Usuario"_s);
    Usuario->setFixedWidth(159);
    Senha = new QLineEdit(clientArea());
    Senha->setObjectName(u"Senha"_s);
    Senha->setFixedWidth(159);
    Senha->setEchoMode(QLineEdit::Password);
    Senha->setStyleSheet(u"lineedit-password-character: 42;"_s);
    Label2->setBuddy(Usuario);
    Label3->setBuddy(Senha);

    auto *grid = new QGridLayout(clientArea());
    grid->setContentsMargins(12, 10, 12, 10);
    grid->addWidget(Image1, 0, 0, 3, 1, Qt::AlignTop);
    grid->addWidget(Label1, 0, 1, 1, 2);
    grid->addWidget(Label2, 1, 1);
    grid->addWidget(Usuario, 1, 2, Qt::AlignLeft);
    grid->addWidget(Label3, 2, 1);
    grid->addWidget(Senha, 2, 2, Qt::AlignLeft);
    grid->setColumnStretch(2, 1);
    setTabOrder(Usuario, Senha);

    connect(Usuario, &QLineEdit::textEdited, this, [this] { forceCase(Usuario, true); });
    connect(Senha, &QLineEdit::textEdited, this, [this] { forceCase(Senha, false); });
    Usuario->installEventFilter(this);

    Query1 = new db::Query(&dataBase(), this);
    Query1->setObjectName(u"Query1"_s);
    Query1->setSql(approvalsql::LoginQuery1);
    Database_Login = new db::Database(u"Data_Base"_s, this);
    Database_Login->setObjectName(u"Database_Login"_s);

    setClientSize(356, 151);
    setFixedSize(size());
    TF_Login_Confirmacao::retranslateUi();
}

TF_Login_Confirmacao::~TF_Login_Confirmacao()
{
    if (F_Login_Confirmacao == this)
        F_Login_Confirmacao = nullptr;
}

void TF_Login_Confirmacao::retranslateUi()
{
    TFilter::retranslateUi();
    setWindowTitle(tr("Login"));
    Label1->setText(tr("Digite o nome do usuário e a senha"));
    Label2->setText(tr("Usuário"));
    Label3->setText(tr("Senha"));
}

void TF_Login_Confirmacao::FormShow()
{
    TFilter::FormShow();
    Query1->open();
    Usuario->setText(UsuarioAtual());
}

bool TF_Login_Confirmacao::event(QEvent *e)
{
    if (e->type() == QEvent::WindowActivate && isVisible())
        guarded([this] { Usuario->setText(UsuarioAtual()); });
    return TFilter::event(e);
}

bool TF_Login_Confirmacao::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Usuario && event->type() == QEvent::FocusOut)
        forceCase(Usuario, true);
    return TFilter::eventFilter(watched, event);
}

bool TF_Login_Confirmacao::FormKeyPress(QKeyEvent *event)
{
    // No Enter as Tab here: the fields handle their own keys.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool escape = event->key() == Qt::Key_Escape;
    const QWidget *focus = QApplication::focusWidget();
    if (focus == Senha) {
        if (enter)
            B_OK->click();
        else if (escape)
            B_Cancela->click();
        return enter || escape;
    }
    if (focus == Usuario) {
        if (escape)
            B_Cancela->click();
        return enter || escape;
    }
    return false;
}

void TF_Login_Confirmacao::tryLogin()
{
    // Whatever goes wrong here ends as the one refusal message below, except a lost main
    // connection: that is no wrong password, and the user is told so.
    std::exception_ptr lost;
    try {
        // a real round trip, which also sets the main connection up again after a loss
        Query1->close();
        Query1->open();
        Database_Login->close();
        const db::Database &main = *Query1->database();
        Database_Login->setParams(main.params());
        Database_Login->setParam(u"SERVER NAME"_s, main.param(u"SERVER NAME"_s));
        Database_Login->setParam(u"USER NAME"_s, Usuario->text());
        Database_Login->setParam(u"PASSWORD"_s, Senha->text());
        Database_Login->open();
    } catch (const db::DbError &e) {
        if (e.connectionLost())
            lost = std::current_exception();
    } catch (...) {
    }
    // the attempt is over: the component keeps no password
    Database_Login->removeParam(u"PASSWORD"_s);
    if (lost)
        std::rethrow_exception(lost);
}

void TF_Login_Confirmacao::B_OKClick()
{
    tryLogin();
    if (Database_Login->isConnected()) {
        current_user = Usuario->text();
        conectou = true;
        Senha->clear();
        close();
        return;
    }
    conectou = false;
    prompts::message(tr("Senha e usuário não combinam !"), prompts::Icon::Error);
    Senha->setFocus();
}

void TF_Login_Confirmacao::B_CancelaClick()
{
    conectou = false;
    close();
}

void TF_Login_Confirmacao::done(int result)
{
    // the test session ends with the window, however it closes
    try {
        Database_Login->close();
    } catch (...) {
    }
    TFilter::done(result);
}

// ---------------------------------------------------------------- LoginConfirmation

LoginConfirmation::LoginConfirmation(QWidget *owner) : m_window(new TF_Login_Confirmacao(owner))
{
    F_Login_Confirmacao = m_window.get();
    m_window->Usuario->setEnabled(false);
}

LoginConfirmation::~LoginConfirmation() = default;

bool LoginConfirmation::confirmed()
{
    // A main connection that is gone is told before anyone types a password.
    m_window->Query1->close();
    m_window->Query1->open();
    m_window->exec();
    return m_window->conectou;
}

// ---------------------------------------------------------------- permiteClienteDevRomaneio

bool permiteClienteDevRomaneio()
{
    if (!F_Login_Confirmacao)
        return false;
    db::Query q(&dataBase());
    q.setSql(approvalsql::PermiteClienteDevRomaneio);
    q.param(u"USUARIO"_s).setAsString(F_Login_Confirmacao->Usuario->text());
    q.open();
    return !q.isEmpty() && q.field(0).asFloat() == 1.0;
}

} // namespace talix
