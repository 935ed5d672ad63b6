#include "approval/TF_Login_Confirmacao.h"

#include "approval/ApprovalSql.h"
#include "data/DataModule_Library.h"
#include "data/Helpers.h"
#include "dbaccess/Database.h"
#include "dbaccess/DbError.h"
#include "dbaccess/Query.h"
#include "framework/controls/Editors.h"
#include "framework/controls/ViewHelpers.h"
#include "framework/core/ModuleApplication.h"
#include "framework/core/Prompts.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>

using namespace Qt::StringLiterals;

namespace talix {

QPointer<TF_Login_Confirmacao> F_Login_Confirmacao;

namespace {

// User names are upper case; the cursor stays where it was.
void forceUpper(QLineEdit *edit)
{
    const QString text = edit->text();
    const QString upper = text.toUpper();
    if (upper == text)
        return;
    const int cursor = edit->cursorPosition();
    edit->setText(upper);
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
    Label4 = new QLabel(clientArea());
    Label4->setObjectName(u"Label4"_s);
    lblAcao = new QLabel(clientArea());
    lblAcao->setObjectName(u"lblAcao"_s);
    lblAcao->setWordWrap(true);
    QFont bold = lblAcao->font();
    bold.setBold(true);
    lblAcao->setFont(bold);
    lblAcao->hide();
    Usuario = new QLineEdit(clientArea());
    Usuario->setObjectName(u"Usuario"_s);
    Usuario->setFixedWidth(159);
    Senha = new QLineEdit(clientArea());
    Senha->setObjectName(u"Senha"_s);
    Senha->setFixedWidth(159);
    Senha->setEchoMode(QLineEdit::Password);
    Senha->setStyleSheet(u"lineedit-password-character: 42;"_s);
    Comentario = new QLineEdit(clientArea());
    Comentario->setObjectName(u"Comentario"_s);
    Comentario->setMaxLength(kComentarioMaximo);
    keepNulOut(Comentario); // the server would keep the text only up to it
    Label2->setBuddy(Usuario);
    Label3->setBuddy(Senha);
    Label4->setBuddy(Comentario);

    auto *grid = new QGridLayout(clientArea());
    grid->setContentsMargins(12, 10, 12, 10);
    grid->addWidget(Image1, 0, 0, 5, 1, Qt::AlignTop);
    grid->addWidget(lblAcao, 0, 1, 1, 2);
    grid->addWidget(Label1, 1, 1, 1, 2);
    grid->addWidget(Label2, 2, 1);
    grid->addWidget(Usuario, 2, 2, Qt::AlignLeft);
    grid->addWidget(Label3, 3, 1);
    grid->addWidget(Senha, 3, 2, Qt::AlignLeft);
    grid->addWidget(Label4, 4, 1);
    grid->addWidget(Comentario, 4, 2);
    grid->setColumnStretch(2, 1);
    setTabOrder(Usuario, Senha);
    setTabOrder(Senha, Comentario);

    connect(Usuario, &QLineEdit::textEdited, this, [this] { forceUpper(Usuario); });
    // the password goes as typed: the server compares it exactly, as the ERP's login does
    Usuario->installEventFilter(this);

    Query1 = new db::Query(&dataBase(), this);
    Query1->setObjectName(u"Query1"_s);
    Query1->setSql(approvalsql::LoginQuery1);
    Database_Login = new db::Database(u"Data_Base"_s, this);
    Database_Login->setObjectName(u"Database_Login"_s);
    // a password stored on the workstation must never confirm for the user
    Database_Login->setTypedPasswordOnly(true);

    setClientSize(356, 179);
    m_baseSize = size();
    setFixedSize(m_baseSize);
    TF_Login_Confirmacao::retranslateUi();
}

TF_Login_Confirmacao::~TF_Login_Confirmacao() = default;

void TF_Login_Confirmacao::retranslateUi()
{
    TFilter::retranslateUi();
    setWindowTitle(tr("Login"));
    updateCaption();
    Label2->setText(tr("Usuário"));
    Label3->setText(tr("Senha"));
    Label4->setText(tr("Co&mentário"));
    Comentario->setToolTip(
        tr("Opcional: fica registrado com a decisão (até %1 caracteres)").arg(kComentarioMaximo));
}

QString TF_Login_Confirmacao::comentario() const
{
    return Comentario->text().trimmed();
}

void TF_Login_Confirmacao::setAcao(const QString &text)
{
    lblAcao->setText(text);
    lblAcao->setVisible(!text.isEmpty());
    // the fields keep their room: the window grows by the line it needs
    int grow = 0;
    if (!text.isEmpty()) {
        const int labelWidth = m_baseSize.width() - 2 * 12 - 32 - 12;
        grow = lblAcao->heightForWidth(labelWidth) + 6;
    }
    setFixedSize(m_baseSize.width(), m_baseSize.height() + grow);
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

void TF_Login_Confirmacao::updateCaption()
{
    Label1->setText(Usuario->isEnabled() ? tr("Digite o nome do usuário e a senha")
                                         : tr("Digite a senha"));
}

bool TF_Login_Confirmacao::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Usuario && event->type() == QEvent::FocusOut)
        forceUpper(Usuario);
    if (watched == Usuario && event->type() == QEvent::EnabledChange)
        updateCaption();
    return TFilter::eventFilter(watched, event);
}

bool TF_Login_Confirmacao::FormKeyPress(QKeyEvent *event)
{
    // No Enter as Tab here: the fields handle their own keys.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool escape = event->key() == Qt::Key_Escape;
    const QWidget *focus = QApplication::focusWidget();
    if (focus == Senha || focus == Comentario) {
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
    // the reason is asked for before the password is tried: what was typed stays
    if (m_comentarioMinimo > 0 && comentario().size() < m_comentarioMinimo) {
        prompts::message(tr("Esta empresa exige o motivo para não aprovar: escreva-o em "
                            "Comentário, com pelo menos %1 caracteres.")
                             .arg(m_comentarioMinimo),
                         prompts::Icon::Warning);
        Comentario->setFocus();
        return;
    }
    if (Senha->text().isEmpty())
        Database_Login->close(); // never tried: libpq would look for a stored password
    else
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
    // kept for correction, selected so that typing anew replaces it
    Senha->selectAll();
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

LoginConfirmation::LoginConfirmation(QWidget *owner, const QString &action)
    : m_window(new TF_Login_Confirmacao(owner))
{
    F_Login_Confirmacao = m_window.get();
    m_window->Usuario->setEnabled(false);
    if (!action.isEmpty())
        m_window->setAcao(action);
}

LoginConfirmation::~LoginConfirmation() = default;

void LoginConfirmation::forRejection()
{
    const QVariant exige = ValorConfiguracao(u"exige_motivo_recusa"_s);
    const bool on = exige.isValid() && !exige.isNull() && exige.toDouble() != 0;
    m_window->setComentarioMinimo(on ? kMotivoRecusaMinimo : 0);
}

QString LoginConfirmation::comment() const
{
    return m_window->comentario();
}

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
