/*
 * Asks for a written reason and reports through vConfirmado whether the user confirmed it. The
 * constructor builds the controls without captions, and retranslateUi then fills them in. Each
 * showing starts with the flag false; an Ok click on a long enough text sets it and closes the
 * window. A caller therefore reads the flag once the window has closed, and the reason itself from
 * edtJustificativa.
 */
#include "approval/TF_HomologacaoFornecedoresBRCJustificativa.h"

#include "framework/controls/Editors.h"
#include "framework/core/Abort.h"
#include "framework/core/ModuleApplication.h"
#include "framework/core/Prompts.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QStyle>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace talix {

QPointer<TF_HomologacaoFornecedoresBRCJustificativa> F_HomologacaoFornecedoresBRCJustificativa;

namespace {
constexpr int kMinimoCaracteres = 15;
}

TF_HomologacaoFornecedoresBRCJustificativa::TF_HomologacaoFornecedoresBRCJustificativa(
    QWidget *parent)
    : TF_Single_Form5(parent)
{
    setObjectName(u"F_HomologacaoFornecedoresBRCJustificativa"_s);

    btnConfirma = addToolButton(u"btnConfirma"_s, QString(), 65, 26);
    // as the exit button: in 26 pixels a glyph above the caption leaves no room for the text
    btnConfirma->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    btnConfirma->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    btnConfirma->setIconSize(QSize(10, 10));

    Label1 = new QLabel(clientArea());
    Label1->setObjectName(u"Label1"_s);
    edtJustificativa = new QPlainTextEdit(clientArea());
    edtJustificativa->setObjectName(u"edtJustificativa"_s);
    edtJustificativa->setFixedSize(321, 156);
    Label1->setBuddy(edtJustificativa);

    auto *layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(12, 10, 12, 10);
    layout->addWidget(Label1);
    layout->addWidget(edtJustificativa);
    layout->addStretch();

    connect(btnConfirma, &QToolButton::clicked, this,
            [this] { guarded([this] { btnConfirmaClick(); }); });

    setClientSize(511, 325);
    // Writes to btnConfirma and Label1, so it has to come after the controls are built.
    TF_HomologacaoFornecedoresBRCJustificativa::retranslateUi();
}

void TF_HomologacaoFornecedoresBRCJustificativa::retranslateUi()
{
    TF_Single_Form5::retranslateUi();
    setWindowTitle(tr("Revogar Homologação Fornecedor"));
    B_Sair->setText(tr("&Cancelar"));
    btnConfirma->setText(tr("&Ok"));
    btnConfirma->setToolTip(tr("Fechar a tela"));
    Label1->setText(tr("Justificativa"));
    // "Cancelar" is longer than the caption the exit button was sized for
    B_Sair->setFixedWidth(qMax(65, B_Sair->sizeHint().width()));
}

void TF_HomologacaoFornecedoresBRCJustificativa::FormShow()
{
    TF_Single_Form5::FormShow();
    // The same window can be shown again: without this, an earlier confirmation would still stand
    // when the user leaves by the exit button.
    vConfirmado = false;
}

// size() counts a line feed once and count() adds the second character. 13 letters and one line
// break give 14 + 1 = 15, which just passes; 14 letters on one line do not.
int TF_HomologacaoFornecedoresBRCJustificativa::tamanhoJustificativa(const QString &text)
{
    // a line break is stored as carriage return and line feed
    return int(text.size() + text.count(u'\n'));
}

void TF_HomologacaoFornecedoresBRCJustificativa::btnConfirmaClick()
{
    if (tamanhoJustificativa(edtJustificativa->toPlainText()) < kMinimoCaracteres) {
        prompts::message(
            tr("Atenção! É necessário informar uma Justificativa com pelo menos 15 caracteres! "),
            prompts::Icon::Information);
        // Leaves before the flag is set and the window closes, so the text stays for correction.
        throw Abort();
    }
    vConfirmado = true;
    close();
}

} // namespace talix
