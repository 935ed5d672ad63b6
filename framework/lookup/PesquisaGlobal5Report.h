#pragma once

// The lookup window that can return several rows and filter by an active/inactive flag. One
// instance lives for the library's life and is reused for every search.

#include "dbaccess/Query.h"
#include "framework/lookup/LookupWindow.h"
#include "framework/lookup/PesquisaGlobal.h"

#include <QPointer>
#include <QStringList>

#include <optional>

class QCheckBox;
class QFrame;
class QSortFilterProxyModel;
class QTableView;

namespace talix::db {
class QueryModel;
}

namespace talix {

class SpeedButton;

// What a caller sets before Open; back to these values after every use.
struct TParametrosPesquisa
{
    QString Sql;
    // 1-based; in multi-selection mode counted after the selection column
    int ResultField = 1;
    int DefaultField = 2;
    int DefaultOperator = 3; // "Contendo"
    // the result column holding 1 for active rows, 0 for inactive ones; empty for none
    QString nomeCampoAtivo;
    pgStyle Style = pgStyle::pgWordSearch; // not read: the search panel always shows
    // the statement's first column is then SEL (0 or 1)
    bool utilizaMultiplasSelecao = false;
};

class TF_PesquisaGlobal5Report : public lookup::LocateWindow
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(QWidget *parent = nullptr);
    ~TF_PesquisaGlobal5Report() override;

    TParametrosPesquisa parametrosPesquisa;

    // On OK one text per chosen row, in result order; on Cancel nothing.
    std::optional<QStringList> Open();
    // The base statement around parametrosPesquisa.Sql, opened.
    void MontaSQL();

    QFrame *pnlAtivo;
    QCheckBox *chkAtivos;
    QCheckBox *chkInativos;
    QFrame *pnlMultiplasSelecao;
    SpeedButton *b_SelecionarTodos;
    SpeedButton *b_DesmarcarTodos;
    SpeedButton *b_InverterSelecao;
    QTableView *cxGrid1;
    // the grid's eleven columns: the check box, nine data columns, the hidden active flag
    static constexpr int grdColunSelecionado = 0;
    static constexpr int grdAtivo = 10;
    static constexpr int kGridColumns = 11;

    void b_SelecionarTodosClick();
    void b_DesmarcarTodosClick();
    void b_InverterSelecaoClick();
    void cxGrid1DblClick();

    // For the cell painting: whether a result row counts as active.
    bool rowIsActive(int row) const;
    bool activeFlagShown() const;

protected:
    void retranslateUi() override;
    void FormShow() override;
    QWidget *resultView() const override;
    // The active-flag condition joins the panel's.
    void Localiza(bool fromSearchBox) override;

private:
    enum class Mark
    {
        All,
        None,
        Invert
    };

    void bindQuery();
    QStringList baseStatement() const;
    void marcar(Mark mark);
    void setSelection(int row, double value);
    void followQueryRow(int row);
    void resetParametros();
    // The chosen values, added to `out` as they are found.
    void gather(QStringList &out);

    db::UpdateSql m_noStatements;
    db::QueryModel *m_model = nullptr;
    QSortFilterProxyModel *m_sorted;
    QString m_activeField; // as the server reports it
    QString m_selField;
    QList<bool> m_hidden; // per grid column
    bool m_fillWidth = true;
};

extern QPointer<TF_PesquisaGlobal5Report> F_PesquisaGlobal5Report;

} // namespace talix
