#pragma once

#include "approval/DecisionBatch.h"
#include "approval/HistoryTexts.h"
#include "framework/windows/BaseForms.h"

#include <QColor>
#include <QDate>
#include <QList>
#include <QStringList>

#include <optional>
#include <utility>

class QHelpEvent;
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

// The requests already decided in the approver's scope, by period of request date and by
// status, to change a decision or take it back. Opened from the pending approvals window,
// it lists the company chosen there (0: every company the user may use).
class TF_Aprovacao_Solicitacao_Novo_Detalhe : public TF_Single_Form
{
    Q_OBJECT

public:
    TF_Aprovacao_Solicitacao_Novo_Detalhe(QWidget *owner, double company);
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
    // Over the list while it is empty because the period typed is not one.
    QLabel *lblPeriodoInvalido;
    // Under the list: what is selected (or how many are listed), and what the last change did.
    QLabel *lblSelecao;
    QLabel *lblResultado;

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
    using Change = HistoryTexts::Change;

    void change(Change what);
    // Writes the change for the requests, each only while it is as the list showed it, and
    // tells what it could not do.
    DecisionBatch::Outcome writeChange(Change what, const QString &usuario, const QList<int> &rows,
                                       const QList<RequestRef> &requests, const QString &comment);
    void reopenList();
    QDate periodDate(DateEdit *edit);
    // Leaving a date reads the list only for a period other than the one it shows.
    void dateExit();
    bool periodShown() const;
    // The list of no period: closed, saying why, nothing to act on.
    void emptyList();
    void updateSelectionLine();
    void placePeriodNotice();
    bool dropClick(QEvent *event);
    // The whole comment of the decision under the pointer; false elsewhere.
    bool showCommentTip(const QHelpEvent *help);

    double m_company;
    // our own focus moves while filtering are no exits of a date
    bool m_filtering = false;
    // The period the list was read for; none while it shows no period.
    std::optional<std::pair<QDate, QDate>> m_periodRead;
    // Counts the filter's runs, to tell whether leaving a date read the list.
    int m_filterRuns = 0;
    // A click that left a date and so read the list again was aimed at the rows it replaced:
    // it is dropped, with its release and a double click it was the start of.
    enum class ClickDrop
    {
        None,
        Armed,
        Pressed,
        Released
    };
    ClickDrop m_clickDrop = ClickDrop::None;
};

} // namespace talix
