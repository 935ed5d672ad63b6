#pragma once

// The lookup search windows: modal windows that list the rows of a caller's statement and
// hand back a value of the row the user confirms. They come in three families, each adding to
// the one before:
//
//   LookupWindow          the frame: OK/Cancel strip, result grid, pop-up menus and their keys
//   |                       TF_PesquisaGlobal: the caller's own statement, searched through
//   |                       its WordSearch parameter
//   +- ConditionWindow    + the search panel: column, operator, value and letter case; the
//      |                    caller's statement wrapped, the condition's value bound
//      |                    TF_PesquisaGlobal2
//      +- LocateWindow    + "Localizar": a search that finds exactly one row confirms it
//                           TF_PesquisaGlobal5 (an ordering column, ROWID hidden),
//                           TF_PesquisaGlobal5Report (rows ticked, an active-flag strip)
//
// Every one is created once, hidden, when the library loads (PesquisaGlobal.h,
// PesquisaGlobal5Report.h) and reused for each search. The statement rewriting and the
// search conditions, which need no widget, are in LookupSearch.h.

#include "dbaccess/Types.h"

#include <QDialog>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

class QAbstractButton;
class QAction;
class QComboBox;
class QFrame;
class QHBoxLayout;
class QLineEdit;
class QMenu;
class QRadioButton;
class QVBoxLayout;

namespace talix::db {
class Query;
}

namespace talix {
class DBGrid;
class SpeedButton;
} // namespace talix

namespace talix::lookup {

class MenuKeys;

// A white strip along the top with OK and Cancel, the search panel under it and the result
// below; pop-up menus whose keys work from any control (MenuKeys); Esc only where a menu says
// so.
class LookupWindow : public QDialog
{
    Q_OBJECT
public:
    ~LookupWindow() override;

    db::Query *Query = nullptr;

    SpeedButton *B_OK;
    SpeedButton *B_Cancela;
    QFrame *Panel1;
    // OK (Enter) and Cancel (Esc), in the menus each window places them in
    QAction *OK1 = nullptr;
    QAction *Cancela1 = nullptr;

    void B_OKClick();
    void B_CancelaClick();

protected:
    LookupWindow(const QString &name, QWidget *parent);

    // Called at the end of each window's constructor and on every change of language.
    virtual void retranslateUi();
    // Each showing the program asks for (not one the window system sends); failures go to the
    // handler.
    virtual void FormShow() {}

    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

    // A further button of the strip, after the ones already there.
    SpeedButton *addStripButton(const QString &name);
    // The grid over Query, under the panel; a double-click anywhere in it confirms.
    DBGrid *addResultGrid();
    QAction *addOkEntry(QMenu *menu);
    QAction *addCancelEntry(QMenu *menu);
    // The windows with a search button: the button, its F3 entry and the panel's Enter entry
    // run `search`; after Enter the focus is in `grid`.
    void connectSearch(QAbstractButton *button, QAction *f3, QAction *enterInPanel, QWidget *grid,
                       const std::function<void()> &search);

    QVBoxLayout *m_layout;
    MenuKeys *m_keys;

private:
    QHBoxLayout *m_buttons;
};

// The search panel of a column, an operator, a value and how letter case counts.
class ConditionWindow : public LookupWindow
{
    Q_OBJECT
public:
    // The right-hand side of the search condition: the operator and a bound parameter whose
    // value (wildcards included) is kept for the next opening of the query.
    QString Predicado(const QString &operador, const QString &valor);
    // Readable titles of result columns by the statement's field names, for the grid and the
    // column list of the next opening only.
    void setColumnTitles(const QHash<QString, QString> &titles) { m_columnTitles = titles; }

    QComboBox *ComboBox1;
    QComboBox *ComboBox2;
    QLineEdit *Word_Search;
    QRadioButton *RadioMaiuscula;
    QRadioButton *RadioMinuscula;
    QRadioButton *RadioIdentico;

protected:
    // `operators`: the operator keys in the order the list shows them.
    ConditionWindow(const QString &name, const QStringList &operators, QWidget *parent);

    void retranslateUi() override;

    // Opens `lines` under the hourglass and learns the type of each result column.
    void openStatement(const QStringList &lines);
    // The result columns to search in, with the 1-based defaults chosen.
    void listColumns(int DefaultField, int DefaultOperator);
    // The condition line for what the panel shows; Predicado keeps the value to bind.
    QString conditionLine();
    // The statement with the panel's condition in place of the previous one, opened; the
    // ordering stays.
    void search();
    // Opens `lines` with the value of the last condition bound.
    void openWithSearchValue(const QStringList &lines);

    QHash<QString, QString> m_columnTitles;

private:
    QHash<QString, db::FieldType> m_columnTypes;
    QString m_boundValue;
};

// A search that finds: "Iniciado" first in the operator list, Localizar enabled while the box
// has text, and exactly one row found confirms the window.
class LocateWindow : public ConditionWindow
{
    Q_OBJECT
public:
    SpeedButton *B_Localiza;
    // the window's menu: OK (Enter), Cancel (Esc), search (F3); the search box's keys:
    // search (Enter)
    QMenu *PopupMenu1;
    QAction *Localizar1;
    QMenu *PopupMenu2;
    QAction *Localizar2;

    void B_LocalizaClick();

protected:
    LocateWindow(const QString &name, QWidget *parent);

    void retranslateUi() override;
    void showEvent(QShowEvent *event) override;

    // Where the focus goes when a search from the box finds nothing.
    virtual QWidget *resultView() const = 0;
    // The search panel and its button and F3 shown, or none of them.
    void showSearch(bool shown);
    // Searches, then confirmSingleRow.
    virtual void Localiza(bool fromSearchBox);
    // Exactly one row confirms the window; two or more end the action silently on the first.
    void confirmSingleRow(bool fromSearchBox);

private:
    bool m_showing = false;
};

} // namespace talix::lookup
