#pragma once

// The grids over a query: the read-only base, the plain data grid, the summary grid and the
// banded view.

#include "dbaccess/Query.h"
#include "dbaccess/QueryModel.h"

#include <QLabel>
#include <QPointer>
#include <QTableView>

namespace talix {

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
    // The text a cell shows: the one its delegate draws (before cutting it to the column), for
    // a column whose delegate words the value its own way too.
    QString shownText(int row, int column) const;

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
    // The one text the rows area shows now instead of rows; empty while there are rows.
    virtual QString placeholderText() const;
    // With multiple selection, every row of the list, also those not fetched yet.
    void selectAll() override;
    // Columns as wide as their title and rows need (none wider than `maxWidth`), the last one
    // taking the rest of the width, at every opening of the query that gives rows (without
    // rows the columns keep their designed widths). A text cut by its column shows whole in
    // a tooltip.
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

    // Shown in the rows area while the grid has no rows and no empty or closed text applies;
    // without a text of its own the grid shows the library's (GridLayer::setNoDataText), else
    // "<Nenhum dado para exibir>".
    void setNoDataText(const QString &text);
    QString noDataText() const;
    QString placeholderText() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void updateGeometries() override;

private:
    int footerHeight() const;
    QLabel *m_footer;
    QString m_footerField;
    QString m_footerPattern;
    QString m_noDataText; // null: not set for this grid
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

} // namespace talix
