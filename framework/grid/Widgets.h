#pragma once

#include "dbaccess/DataSource.h"
#include "dbaccess/Query.h"
#include "dbaccess/QueryModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

#include <QStyleOptionViewItem>

#include <functional>

namespace talix {

// A flat toolbar button ("speed button"); navy bold text unless told otherwise.
class SpeedButton : public QToolButton
{
    Q_OBJECT
public:
    explicit SpeedButton(const QString &objectName, QWidget *parent = nullptr);
    void setTextColor(const QColor &color, bool bold = true);
};

// Whether a cell's text, laid out as `item` says, is wider than the cell shows.
bool cellTextIsCut(const QStyleOptionViewItem &item, const QAbstractItemView *view);

// A read-only grid over a query: rows fetched as the view scrolls, the current row kept in
// step with the query's, clickable titles, optional multiple row selection.
class QueryGrid : public QTableView
{
    Q_OBJECT
public:
    explicit QueryGrid(QWidget *parent = nullptr);
    ~QueryGrid() override;

    void setQuery(db::Query *query);
    db::Query *query() const { return m_query; }
    db::QueryModel *queryModel() const { return m_model; }
    void setColumns(const QList<db::ColumnSpec> &columns);
    QString fieldNameOfColumn(int column) const;

    void setMultiSelect(bool on);
    QList<int> selectedRows() const; // in list order
    bool isRowSelected(int row) const;

    int selectedColumn() const;
    void setSelectedColumn(int column);

    // Shown in the rows area while the open query has no rows.
    void setEmptyText(const QString &text);
    const QString &emptyText() const { return m_emptyText; }
    // Shown in the rows area while the query is closed (a list that could not be read).
    void setClosedText(const QString &text);
    const QString &closedText() const { return m_closedText; }
    // With multiple selection, every row of the list, also those not fetched yet.
    void selectAll() override;
    // Columns as wide as their title and rows need (none wider than `maxWidth`), the last one
    // taking the rest of the width, at every opening of the query. A text cut by its column
    // shows whole in a tooltip.
    void fitColumnsToContents(int maxWidth = 400);

signals:
    void titleClicked(int column);

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void paintEvent(QPaintEvent *event) override;
    void applyWidths();

private:
    void followQueryRow(int row);
    void rememberServerNames();

    QPointer<db::Query> m_query;
    db::QueryModel *m_model = nullptr;
    QList<db::ColumnSpec> m_columns;
    QStringList m_serverNames; // per column, as the server last reported them
    QString m_emptyText;
    QString m_closedText;
    int m_fitMaxWidth = 0; // 0: the widths of m_columns, or Qt's
};

// Opens `menu` on a right click, or the menu key, in `owner` (also in its viewport when it is
// a scroll area), at the screen position the event carries. A point mapped through the
// window would use the window's idea of its place, which lags behind for a while after a
// window manager has placed or moved it.
void popupOnContextMenu(QWidget *owner, QMenu *menu);

// Takes NUL characters out of what is typed or pasted into `edit`: the server would get the
// text cut at the first one.
void keepNulOut(QLineEdit *edit);

// Runs `handler` on a double click anywhere in a grid's rows area, on a row or below the last
// one; the row under the pointer is made current first.
void onDoubleClick(QAbstractItemView *grid, std::function<void()> handler);

// The plain data grid: Enter moves its selected column (see the base windows).
class DBGrid : public QueryGrid
{
    Q_OBJECT
public:
    explicit DBGrid(QWidget *parent = nullptr);
};

// The summary grid: a footer row with a summary, and a text while it has no rows.
class CxGrid : public QueryGrid
{
    Q_OBJECT
public:
    explicit CxGrid(QWidget *parent = nullptr);
    ~CxGrid() override;
    // Shows, under `fieldName`'s column, the row count formatted with `pattern`.
    void setFooterCount(const QString &fieldName, const QString &pattern);
    QString footerText() const;
    void refreshFooter();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void updateGeometries() override;

private:
    int footerHeight() const;
    QLabel *m_footer;
    QString m_footerField;
    QString m_footerPattern;
};

// A banded table view: captions over groups of adjacent columns.
class CxBandedGrid : public CxGrid
{
    Q_OBJECT
public:
    struct Band
    {
        QString caption;
        int columns = 1; // how many columns, from where the previous band ends
    };

    explicit CxBandedGrid(QWidget *parent = nullptr);
    void setBands(const QList<Band> &bands);
    const QList<Band> &bands() const { return m_bands; }
    // The band a column belongs to; -1 past the last band.
    int bandOfColumn(int column) const;

private:
    QList<Band> m_bands;
};

// A masked edit (any text editor other than a plain edit).
class MaskEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit MaskEdit(QWidget *parent = nullptr) : QLineEdit(parent) {}
};

// The date editor: "dd/mm/yyyy" typed into a mask; blank shows "  /  /    ".
class DateEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit DateEdit(QWidget *parent = nullptr);
    bool isBlank() const;
    QDate date() const; // invalid when blank or not a date
    void setDate(const QDate &date);
};

// A group of radio buttons with one selected item.
class RadioGroup : public QGroupBox
{
    Q_OBJECT
public:
    explicit RadioGroup(QWidget *parent = nullptr);
    void setItems(const QStringList &items, int columns = 1);
    int itemIndex() const;
    void setItemIndex(int index);
    QRadioButton *button(int index) const { return m_buttons.value(index); }
    int count() const { return int(m_buttons.size()); }

signals:
    void clicked(int index);

private:
    QList<QRadioButton *> m_buttons;
};

// A drop-down over a query: shows `listField`, keyed by `keyField`; moving in the list moves
// the query's current row.
class DBLookupComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit DBLookupComboBox(QWidget *parent = nullptr);
    void setListSource(db::Query *query, const QString &keyField, const QString &listField);
    // Makes the row with that key current; when none has it the current row stays and the
    // box shows nothing.
    void setKeyValue(const QVariant &key);
    QVariant keyValue() const;

    void hidePopup() override;

signals:
    // The list closed, with or without a change.
    void closeUp();

private:
    void reload();
    QPointer<db::Query> m_query;
    QString m_keyField;
    QString m_listField;
};

// Data-aware controls: they show a field of the data source's current record and write back
// what the user typed while the dataset is being edited.
class DBEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit DBEdit(QWidget *parent = nullptr);
    void bind(db::DataSource *source, const QString &fieldName);
    const QString &fieldName() const { return m_field; }
    // Hands a typed change to the field now (saving does, whatever has the focus).
    void updateRecord() { store(); }

    // The leaving handler (field validation): runs when the focus moves to another control of
    // the window, after the text has reached the field. It may throw.
    using ExitHandler = std::function<void(DBEdit &)>;
    void setOnExit(ExitHandler handler) { m_onExit = std::move(handler); }
    const ExitHandler &onExit() const { return m_onExit; }

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    void load();
    void store();
    QPointer<db::DataSource> m_source;
    QString m_field;
    ExitHandler m_onExit;
};

// A date editor bound to a field of the current row.
class DBDateEdit : public DateEdit
{
    Q_OBJECT
public:
    explicit DBDateEdit(QWidget *parent = nullptr);
    void bind(db::DataSource *source, const QString &fieldName);
    void updateRecord() { store(); }

private:
    void load();
    void store();
    QPointer<db::DataSource> m_source;
    QString m_field;
};

class DBMemo : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit DBMemo(QWidget *parent = nullptr);
    void bind(db::DataSource *source, const QString &fieldName);
    void updateRecord() { store(); }

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    void load();
    void store();
    QPointer<db::DataSource> m_source;
    QString m_field;
};

class DBCheckBox : public QCheckBox
{
    Q_OBJECT
public:
    explicit DBCheckBox(QWidget *parent = nullptr);
    void bind(db::DataSource *source, const QString &fieldName,
              const QString &checkedValue = QStringLiteral("1"),
              const QString &uncheckedValue = QStringLiteral("0"));

private:
    void load();
    QPointer<db::DataSource> m_source;
    QString m_field, m_checked, m_unchecked;
};

class DBRadioGroup : public RadioGroup
{
    Q_OBJECT
public:
    explicit DBRadioGroup(QWidget *parent = nullptr);
    // values.at(i) is stored for item i
    void bind(db::DataSource *source, const QString &fieldName, const QStringList &values);

private:
    void load();
    QPointer<db::DataSource> m_source;
    QString m_field;
    QStringList m_values;
};

} // namespace talix
