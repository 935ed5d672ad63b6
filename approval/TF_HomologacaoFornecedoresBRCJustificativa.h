#pragma once

#include "framework/windows/BaseForms.h"

#include <QPointer>

class QLabel;
class QPlainTextEdit;

namespace talix {

// The justification a user writes before a supplier's certification is revoked.
class TF_HomologacaoFornecedoresBRCJustificativa : public TF_Single_Form5
{
    Q_OBJECT

public:
    explicit TF_HomologacaoFornecedoresBRCJustificativa(QWidget *parent = nullptr);

    SpeedButton *btnConfirma;
    QLabel *Label1;
    QPlainTextEdit *edtJustificativa;
    bool vConfirmado = false;

    virtual void btnConfirmaClick();

    // Characters of a justification as the rule counts them: a line break counts two.
    static int tamanhoJustificativa(const QString &text);

protected:
    void FormShow() override;
    void retranslateUi() override;
};

extern QPointer<TF_HomologacaoFornecedoresBRCJustificativa>
    F_HomologacaoFornecedoresBRCJustificativa;

} // namespace talix
