#pragma once

// The process-wide lookup search windows. One instance of each lives for the library's
// life (created hidden at start-up) and is reused for every search.

#include "framework/lookup/LookupWindow.h"

#include <QPointer>
#include <QVariant>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QWidget;

namespace talix {

class DBGrid;
class QueryGrid;
class SpeedButton;

enum class pgStyle
{
    pgSingle = 0,
    pgWordSearch = 1
};

// The caller writes the whole statement, with a bound search parameter named WordSearch.
class TF_PesquisaGlobal : public lookup::LookupWindow
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget *parent = nullptr);
    ~TF_PesquisaGlobal() override;

    int ResultField = 1;
    bool WordSearch = false;

    // Shows the window modally; on OK the value of column ResultField of the current row
    // (and Results filled), otherwise Null. The query is closed afterwards.
    QVariant Open();
    QVariant GetResults(int index) const;
    const QVariantList &Results() const { return m_results; }

    QLineEdit *Word_Search;
    QPushButton *B_Pesquisa;
    QLabel *Label1;
    QRadioButton *RadioButton1;
    QRadioButton *RadioButton2;
    QRadioButton *RadioButton3;
    DBGrid *DBGrid1;
    // the grid's menu: OK (Enter), Cancel (Esc), search (F3); the panel's: search (Enter)
    QMenu *PopupMenu1;
    QAction *Pesquisar1;
    QMenu *PopupMenu2;
    QAction *Pesquisar2;

    void B_PesquisaClick();
    // Orders the grid's query by the clicked column, toggling ascending and descending on
    // the same column; a statement the server refuses is put back.
    void OrdenaGridPorTitulo(QueryGrid *grid, int column);

protected:
    void retranslateUi() override;
    void FormShow() override;

private:
    void bindWordSearch();
    void bindQuery();

    QVariantList m_results;
};

// The caller passes a statement; the window adds a column/operator/value condition.
class TF_PesquisaGlobal2 : public lookup::ConditionWindow
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget *parent = nullptr);
    ~TF_PesquisaGlobal2() override;

    QVariant Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator,
                  pgStyle Style);

    SpeedButton *B_Pesquisa;
    DBGrid *DBGrid1;
    // the window's menu: Cancel (Esc), search (F3); the panel's: search (Enter); the grid's
    // keys: OK (Enter)
    QMenu *PopupMenu1;
    QAction *Pesquisar1;
    QMenu *PopupMenu2;
    QAction *Pesquisar2;
    QMenu *PopupMenu3;

    void B_PesquisaClick();
    void DBGrid1TitleClick(int column);

protected:
    void retranslateUi() override;
    void FormShow() override;

private:
    void bindQuery();
};

// As the second variant, with an ordering column, "Iniciado" first, ROWID hidden and the
// window confirming at once when a search finds exactly one row.
class TF_PesquisaGlobal5 : public lookup::LocateWindow
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget *parent = nullptr);
    ~TF_PesquisaGlobal5() override;

    QVariant Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator,
                  pgStyle Style, const QString &OrderField);

    DBGrid *DBGrid1;

    void DBGrid1TitleClick(int column);

protected:
    void FormShow() override;
    QWidget *resultView() const override;

private:
    void bindQuery();
    void followOpenings();
    void hideRowIdColumns();

    pgStyle m_tag = pgStyle::pgWordSearch;
};

extern QPointer<TF_PesquisaGlobal> F_PesquisaGlobal;
extern QPointer<TF_PesquisaGlobal2> F_PesquisaGlobal2;
extern QPointer<TF_PesquisaGlobal5> F_PesquisaGlobal5;

} // namespace talix
