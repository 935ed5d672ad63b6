#pragma once

// The lookup window that can return several rows and filter by an active/inactive flag. One
// instance lives for the library's life and is reused for every search.

#include "dbaccess/Query.h"
#include "framework/PesquisaGlobal.h"

#include <QDialog>
#include <QHash>
#include <QStringList>

#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QMenu;
class QRadioButton;
class QSortFilterProxyModel;
class QTableView;

namespace talix::db {
class QueryModel;
}

namespace talix {

class SpeedButton;

namespace lookup {
class MenuKeys;
}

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

class TF_PesquisaGlobal5Report : public QDialog
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(QWidget *parent = nullptr);
    ~TF_PesquisaGlobal5Report() override;

    TParametrosPesquisa parametrosPesquisa;
    db::Query *Query;

    // On OK one text per chosen row, in result order; on Cancel nothing.
    std::optional<QStringList> Open();
    QString Predicado(const QString &operador, const QString &valor);
    // The base statement around parametrosPesquisa.Sql, opened.
    void MontaSQL();

    SpeedButton *B_OK;
    SpeedButton *B_Cancela;
    SpeedButton *B_Localiza;
    QFrame *Panel1;
    QComboBox *ComboBox1;
    QComboBox *ComboBox2;
    QLineEdit *Word_Search;
    QRadioButton *RadioMaiuscula;
    QRadioButton *RadioMinuscula;
    QRadioButton *RadioIdentico;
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
    // the window's menu: OK (Enter), Cancel (Esc), search (F3); the search box's keys:
    // search (Enter)
    QMenu *PopupMenu1;
    QAction *OK1;
    QAction *Cancela1;
    QAction *Localizar1;
    QMenu *PopupMenu2;
    QAction *Localizar2;

    void B_OKClick();
    void B_CancelaClick();
    void B_LocalizaClick();
    void b_SelecionarTodosClick();
    void b_DesmarcarTodosClick();
    void b_InverterSelecaoClick();
    void cxGrid1DblClick();

    // For the cell painting: whether a result row counts as active.
    bool rowIsActive(int row) const;
    bool activeFlagShown() const;

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void retranslateUi();

private:
    enum class Mark
    {
        All,
        None,
        Invert
    };

    void bindQuery();
    QStringList baseStatement() const;
    void Localiza(bool fromSearchBox);
    void marcar(Mark mark);
    void setSelection(int row, double value);
    void followQueryRow(int row);
    void resetParametros();
    // The chosen values, added to `out` as they are found.
    void gather(QStringList &out);

    db::UpdateSql m_noStatements;
    db::QueryModel *m_model = nullptr;
    QSortFilterProxyModel *m_sorted;
    QHash<QString, db::FieldType> m_columnTypes;
    QString m_activeField; // as the server reports it
    QString m_selField;
    QString m_boundValue;
    QList<bool> m_hidden; // per grid column
    bool m_fillWidth = true;
    bool m_showing = false;
    lookup::MenuKeys *m_keys;
};

extern TF_PesquisaGlobal5Report *F_PesquisaGlobal5Report;

} // namespace talix
