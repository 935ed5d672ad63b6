#pragma once

#include "framework/BaseForms.h"

#include <QColor>
#include <QList>
#include <QStringList>

class QLabel;
class QModelIndex;
class QStyleOptionViewItem;

namespace talix::db {
class Query;
}

namespace talix {

class DBGrid;
class DateEdit;
class RadioGroup;
class SpeedButton;
class TF_Aprovacao_Solicitacao_Novo;

// The requests already decided in the approver's scope, by period of request date and by
// status, to change a decision or take it back. Opened from the pending approvals window,
// whose chosen company it lists.
class TF_Aprovacao_Solicitacao_Novo_Detalhe : public TF_Single_Form
{
    Q_OBJECT

public:
    explicit TF_Aprovacao_Solicitacao_Novo_Detalhe(TF_Aprovacao_Solicitacao_Novo *owner);
    ~TF_Aprovacao_Solicitacao_Novo_Detalhe() override;

    // Items of RadioGroup1.
    enum Situacao
    {
        Todas = 0,
        Confirmadas = 1,
        NaoConfirmadas = 2
    };

    SpeedButton *b_detalhe;
    QLabel *Label1;
    DateEdit *DateEdit1;
    DateEdit *DateEdit2;
    RadioGroup *RadioGroup1;
    SpeedButton *SpeedButton1;
    SpeedButton *B_Aprova;
    SpeedButton *B_NaoAprova;
    SpeedButton *B_Cancela;
    DBGrid *DBGrid1;

    db::Query *Q_Aprovada;

    virtual void SpeedButton1Click();
    virtual void RadioGroup1Click();
    virtual void DateEdit1Exit();
    virtual void DateEdit2Exit();
    virtual void B_AprovaClick();
    virtual void B_NaoAprovaClick();
    virtual void B_CancelaClick();
    virtual void b_detalheClick();
    virtual void DBGrid1DblClick();
    virtual void Q_AprovadaAfterOpen(db::Query &DataSet);
    // The text colour of a cell of the list: white on the selection while the grid has the
    // focus, red for a request not approved, green for an approved one; an invalid colour
    // leaves the grid's own.
    QColor DBGrid1DrawColumnCell(int row, bool selected) const;

protected:
    void FormShow() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void retranslateUi() override;

private:
    enum class Change
    {
        Approve,
        Reject,
        Cancel
    };

    void change(Change what);
    void reopenList();
    QDate periodDate(const DateEdit *edit) const;

    TF_Aprovacao_Solicitacao_Novo *m_owner;
    // our own focus moves while filtering are no exits of a date
    bool m_filtering = false;
};

} // namespace talix
