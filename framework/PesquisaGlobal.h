#pragma once

// The process-wide lookup search windows. One instance of each lives for the library's
// life (created hidden at start-up) and is reused for every search.

#include "dbaccess/Types.h"

#include <QDialog>
#include <QHash>
#include <QVariant>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QWidget;

namespace talix::db {
class Query;
}

namespace talix {

class DBGrid;
class QueryGrid;
class SpeedButton;

namespace lookup {
class MenuKeys;
}

enum class pgStyle
{
    pgSingle = 0,
    pgWordSearch = 1
};

// The caller writes the whole statement, with a bound search parameter named WordSearch.
class TF_PesquisaGlobal : public QDialog
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget *parent = nullptr);
    ~TF_PesquisaGlobal() override;

    db::Query *Query;
    int ResultField = 1;
    bool WordSearch = false;

    // Shows the window modally; on OK the value of column ResultField of the current row
    // (and Results filled), otherwise Null. The query is closed afterwards.
    QVariant Open();
    QVariant GetResults(int index) const;
    const QVariantList &Results() const { return m_results; }

    SpeedButton *B_OK;
    SpeedButton *B_Cancela;
    QFrame *Panel1;
    QLineEdit *Word_Search;
    QPushButton *B_Pesquisa;
    QLabel *Label1;
    QRadioButton *RadioButton1;
    QRadioButton *RadioButton2;
    QRadioButton *RadioButton3;
    DBGrid *DBGrid1;
    // the grid's menu: OK (Enter), Cancel (Esc), search (F3); the panel's: search (Enter)
    QMenu *PopupMenu1;
    QAction *OK1;
    QAction *Cancela1;
    QAction *Pesquisar1;
    QMenu *PopupMenu2;
    QAction *Pesquisar2;

    void B_OKClick();
    void B_CancelaClick();
    void B_PesquisaClick();
    // Orders the grid's query by the clicked column, toggling ascending and descending on
    // the same column; a statement the server refuses is put back.
    void OrdenaGridPorTitulo(QueryGrid *grid, int column);

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void retranslateUi();

private:
    void FormShow();
    void bindWordSearch();
    void bindQuery();

    QVariantList m_results;
    lookup::MenuKeys *m_keys;
};

// The caller passes a statement; the window adds a column/operator/value condition.
class TF_PesquisaGlobal2 : public QDialog
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget *parent = nullptr);
    ~TF_PesquisaGlobal2() override;

    db::Query *Query;

    QVariant Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator,
                  pgStyle Style);
    // The right-hand side of the search condition: the operator and a bound parameter whose
    // value (wildcards included) is kept for the next opening of the query.
    QString Predicado(const QString &operador, const QString &valor);

    SpeedButton *B_OK;
    SpeedButton *B_Cancela;
    SpeedButton *B_Pesquisa;
    QFrame *Panel1;
    QComboBox *ComboBox1;
    QComboBox *ComboBox2;
    QLineEdit *Word_Search;
    QRadioButton *RadioMaiuscula;
    QRadioButton *RadioMinuscula;
    QRadioButton *RadioIdentico;
    DBGrid *DBGrid1;
    // the window's menu: Cancel (Esc), search (F3); the panel's: search (Enter); the grid's
    // keys: OK (Enter)
    QMenu *PopupMenu1;
    QAction *Cancela1;
    QAction *Pesquisar1;
    QMenu *PopupMenu2;
    QAction *Pesquisar2;
    QMenu *PopupMenu3;
    QAction *OK1;

    void B_OKClick();
    void B_CancelaClick();
    void B_PesquisaClick();
    void DBGrid1TitleClick(int column);

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void retranslateUi();

private:
    void bindQuery();

    QString m_boundValue;
    QHash<QString, db::FieldType> m_columnTypes;
    lookup::MenuKeys *m_keys;
};

// As the second variant, with an ordering column, "Iniciado" first, ROWID hidden and the
// window confirming at once when a search finds exactly one row.
class TF_PesquisaGlobal5 : public QDialog
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget *parent = nullptr);
    ~TF_PesquisaGlobal5() override;

    db::Query *Query;

    QVariant Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator,
                  pgStyle Style, const QString &OrderField);
    QString Predicado(const QString &operador, const QString &valor);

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
    DBGrid *DBGrid1;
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
    void DBGrid1TitleClick(int column);

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void retranslateUi();

private:
    void bindQuery();
    void followOpenings();
    void hideRowIdColumns();
    // Exactly one row confirms the window; two or more end the action silently.
    void Localiza(bool fromSearchBox);

    pgStyle m_tag = pgStyle::pgWordSearch;
    QString m_boundValue;
    QHash<QString, db::FieldType> m_columnTypes;
    lookup::MenuKeys *m_keys;
};

extern TF_PesquisaGlobal *F_PesquisaGlobal;
extern TF_PesquisaGlobal2 *F_PesquisaGlobal2;
extern TF_PesquisaGlobal5 *F_PesquisaGlobal5;

} // namespace talix
