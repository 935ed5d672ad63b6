/*
 * Shows a query's rows in a table view and keeps the two in step. setQuery wraps the query in a
 * model, and a reset of that model brings back the column widths and the current row. A change of
 * current cell moves the query and a move of the query moves the cell, with a row comparison on
 * both sides so that a move is not sent back. CxGrid adds a footer label, held in the bottom
 * viewport margin, and a fallback text for an empty list; CxBandedGrid swaps in a header that
 * paints captions over groups of columns.
 */
#include "framework/grid/Grids.h"

#include "dbaccess/DbError.h"
#include "dbaccess/FormatFloat.h"
#include "framework/controls/ViewHelpers.h"
#include "framework/core/BusyCursor.h"
#include "framework/core/ModuleApplication.h"
#include "framework/grid/GridLayer.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QStyleOptionHeader>

using namespace Qt::StringLiterals;

namespace talix {

// ---------------------------------------------------------------- QueryGrid

QueryGrid::QueryGrid(QWidget *parent) : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(false);
    setWordWrap(false);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(false);
    // Rows are one text line high plus 6 pixels: a font 15 pixels high gives rows of 21.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setMinimumWidth(12);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &QueryGrid::titleClicked);
}

QueryGrid::~QueryGrid() = default;

void QueryGrid::setQuery(db::Query *query)
{
    // The old model is still set on the view here, so its deletion waits for the event loop, after
    // setModel below has replaced it.
    if (m_model)
        m_model->deleteLater();
    m_query = query;
    m_model = new db::QueryModel(query, this);
    // Columns given before there was a model are handed over here, so setColumns and setQuery can
    // come in either order.
    if (!m_columns.isEmpty())
        m_model->setColumns(m_columns);
    setModel(m_model);
    connect(m_model, &db::QueryModel::failed, this,
            [](const QString &message, const QString &state, bool lost) {
                // The signalled failure is turned back into an exception inside guarded, so it is
                // handled like one thrown by the query calls wrapped that way elsewhere.
                guarded([&] { throw db::DbError(message, state, lost); });
            });
    connect(query, &db::Query::currentRowChanged, this, &QueryGrid::followQueryRow);
    // setModel has already connected the view's own reset to this signal, so this runs second,
    // when the view has dropped its current cell and needs it set again.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        // A reset with the query closed keeps the names of the last opening, which
        // fieldNameOfColumn falls back on.
        if (m_query && m_query->isActive())
            rememberServerNames();
        applyWidths();
        if (m_query && m_query->currentRow() >= 0)
            followQueryRow(m_query->currentRow());
    });
    rememberServerNames();
    applyWidths();
}

void QueryGrid::setColumns(const QList<db::ColumnSpec> &columns)
{
    m_columns = columns;
    if (m_model)
        m_model->setColumns(columns);
    rememberServerNames();
    applyWidths();
}

void QueryGrid::rememberServerNames()
{
    // The names are kept by column position. With new columns or a new query the old ones no
    // longer match, so they go even when a closed query offers nothing to replace them.
    m_serverNames.clear();
    if (m_model && m_query && m_query->isActive())
        for (int c = 0; c < m_model->columnCount(); ++c)
            m_serverNames.append(fieldNameOfColumn(c));
}

void QueryGrid::applyWidths()
{
    // Designed widths come first and a width of 0 leaves its column alone. When fitting is on and
    // there are rows, the content widths then replace them.
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns.at(i).width > 0)
            setColumnWidth(i, m_columns.at(i).width);
    // without rows the contents are the titles alone: the designed widths read better
    if (m_fitMaxWidth <= 0 || !m_model || m_model->rowCount() == 0)
        return;
    resizeColumnsToContents();
    // With a maximum of 400, a column whose contents need 520 pixels is cut back to 400 and one
    // that needs 90 keeps its 90.
    for (int c = 0; c < m_model->columnCount(); ++c)
        if (columnWidth(c) > m_fitMaxWidth)
            setColumnWidth(c, m_fitMaxWidth);
}

void QueryGrid::fitColumnsToContents(int maxWidth)
{
    m_fitMaxWidth = maxWidth;
    // A view does not own its delegate; the parent passed here is what frees it.
    setItemDelegate(new CutTextTipsDelegate(this));
    horizontalHeader()->setStretchLastSection(true);
    applyWidths();
}

QString QueryGrid::fieldNameOfColumn(int column) const
{
    if (!m_model)
        return {};
    // the name as the server reported it, even while the query is closed (after a failed
    // re-read), so that ordering by it still matches the name exactly
    const int fi = m_model->fieldIndexOfColumn(column);
    if (fi >= 0 && m_query && m_query->isActive())
        return m_query->field(fi).name();
    // value() gives an empty string past the end of the list, so a column whose name was never
    // recorded gets the model's name.
    const QString known = m_serverNames.value(column);
    return known.isEmpty() ? m_model->fieldNameOfColumn(column) : known;
}

namespace {

// A delegate sets the text it draws in initStyleOption, which is protected: reached through
// its member pointer, taken in a class derived from the delegate.
struct DelegateText : QStyledItemDelegate
{
    // The option comes by value because initStyleOption writes the text and other cell data into
    // it, and the caller's copy should stay as it was.
    static QString of(const QStyledItemDelegate &delegate, QStyleOptionViewItem option,
                      const QModelIndex &index)
    {
        (delegate.*(&DelegateText::initStyleOption))(&option, index);
        return option.text;
    }
};

} // namespace

QString QueryGrid::shownText(int row, int column) const
{
    if (!m_model)
        return {};
    const QModelIndex index = m_model->index(row, column);
    if (!index.isValid())
        return {};
    // A delegate that is not a QStyledItemDelegate has no initStyleOption to ask, so the plain
    // display value is returned for it.
    const auto *delegate = qobject_cast<const QStyledItemDelegate *>(itemDelegateForIndex(index));
    if (!delegate)
        return index.data().toString();
    QStyleOptionViewItem option;
    // The view's own font, palette and widget go into the option first, as they do for painting,
    // since a delegate may consult them while it prepares the text.
    initViewItemOption(&option);
    option.index = index;
    return DelegateText::of(*delegate, option, index);
}

void QueryGrid::setMultiSelect(bool on)
{
    setSelectionMode(on ? QAbstractItemView::ExtendedSelection
                        : QAbstractItemView::SingleSelection);
}

QList<int> QueryGrid::selectedRows() const
{
    QList<int> rows;
    if (!selectionModel())
        return rows;
    for (const QModelIndex &i : selectionModel()->selectedRows())
        rows.append(i.row());
    // The selection model promises no row order: rows picked as 7, 2, 5 are returned as 2, 5, 7.
    std::sort(rows.begin(), rows.end());
    return rows;
}

bool QueryGrid::isRowSelected(int row) const
{
    // There is no selection model until setQuery has given the view a model, hence the null test
    // before it is asked.
    return selectionModel() && selectionModel()->isRowSelected(row, QModelIndex());
}

int QueryGrid::selectedColumn() const
{
    // Without a current cell the index is invalid and its column is -1, which is reported as
    // column 0.
    return qMax(0, currentIndex().column());
}

void QueryGrid::setSelectedColumn(int column)
{
    if (!m_model || m_model->columnCount() == 0)
        return;
    const int row = qMax(0, currentIndex().row());
    if (m_model->rowCount() == 0)
        return;
    // NoUpdate moves the current cell and leaves the selected rows as they are, so changing the
    // column does not lose a multiple selection.
    selectionModel()->setCurrentIndex(m_model->index(row, column), QItemSelectionModel::NoUpdate);
}

void QueryGrid::setEmptyText(const QString &text)
{
    m_emptyText = text;
    viewport()->update();
}

void QueryGrid::setClosedText(const QString &text)
{
    m_closedText = text;
    viewport()->update();
}

void QueryGrid::selectAll()
{
    const bool multi = selectionMode() == QAbstractItemView::ExtendedSelection ||
                       selectionMode() == QAbstractItemView::MultiSelection;
    // The base class selects the rows the model holds at that moment, so with multiple selection
    // the remaining ones are fetched first. In single selection the fetch would be wasted and is
    // skipped.
    if (multi && m_query && m_query->isActive() && !m_query->allFetched()) {
        const BusyCursor busy;
        guarded([this] { m_query->fetchAll(); });
    }
    QTableView::selectAll();
}

QString QueryGrid::placeholderText() const
{
    // Rows already in the model win over both texts, even if the query has since been closed.
    if (!m_model || !m_query || m_model->rowCount() > 0)
        return {};
    // a closed query (a failed re-read) is not an empty list
    return m_query->isActive() ? m_emptyText : m_closedText;
}

void QueryGrid::paintEvent(QPaintEvent *event)
{
    QTableView::paintEvent(event);
    const QString text = placeholderText();
    if (text.isEmpty())
        return;
    // The text goes on after the base class has painted the background, 12 pixels below the top
    // and 8 in from both sides, wrapped when it is too wide.
    QPainter p(viewport());
    p.setPen(palette().color(QPalette::PlaceholderText));
    p.drawText(viewport()->rect().adjusted(8, 12, -8, 0),
               Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text);
}

void QueryGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    // When followQueryRow has set the cell to the row the query is on, the rows are equal and no
    // second move is made.
    if (m_query && current.isValid() && current.row() != m_query->currentRow())
        guarded([&] { m_query->moveTo(current.row()); });
}

void QueryGrid::followQueryRow(int row)
{
    // The query may stand on a row this model does not hold; the view then stays where it is.
    if (!m_model || row < 0 || row >= m_model->rowCount() || m_model->columnCount() == 0)
        return;
    if (currentIndex().row() == row)
        return;
    // The column is carried over, so moving through the records does not change the column that
    // selectedColumn reports.
    const int column = qMax(0, currentIndex().column());
    selectionModel()->setCurrentIndex(m_model->index(row, column), QItemSelectionModel::NoUpdate);
}

DBGrid::DBGrid(QWidget *parent) : QueryGrid(parent) {}

// ---------------------------------------------------------------- CxGrid

CxGrid::~CxGrid()
{
    GridLayer::gridDestroyed();
}

CxGrid::CxGrid(QWidget *parent) : QueryGrid(parent), m_footer(new QLabel(this))
{
    GridLayer::gridCreated();
    m_footer->setObjectName(u"footerLabel"_s);
    m_footer->setAutoFillBackground(true);
    m_footer->hide();
}

void CxGrid::setFooterCount(const QString &fieldName, const QString &pattern)
{
    m_footerField = fieldName;
    m_footerPattern = pattern;
    // The field name has to be set before this call: footerHeight is 0 while it is empty, and no
    // room would be made under the rows.
    updateGeometries();
    m_footer->show();
    // The connections belong to the model present now, so setQuery has to come first for later row
    // changes to reach the footer.
    if (queryModel()) {
        connect(queryModel(), &QAbstractItemModel::modelReset, this, &CxGrid::refreshFooter);
        connect(queryModel(), &QAbstractItemModel::rowsInserted, this, &CxGrid::refreshFooter);
        connect(queryModel(), &QAbstractItemModel::rowsRemoved, this, &CxGrid::refreshFooter);
    }
    refreshFooter();
}

QString CxGrid::footerText() const
{
    return m_footer->text();
}

void CxGrid::refreshFooter()
{
    if (m_footerField.isEmpty())
        return;
    int rows = 0;
    // A closed query is counted as 0 rows, still formatted with the pattern.
    if (query() && query()->isActive())
        guarded([&] { rows = query()->recordCount(); });
    m_footer->setText(db::formatFloat(m_footerPattern, rows));
    // A null event makes resizeEvent place the label without the base class's resize work.
    resizeEvent(nullptr);
}

void CxGrid::setNoDataText(const QString &text)
{
    m_noDataText = text;
    viewport()->update();
}

QString CxGrid::noDataText() const
{
    // The test is for null, not empty: a grid given an empty, non-null text shows nothing instead
    // of falling back to the shared text.
    if (!m_noDataText.isNull())
        return m_noDataText;
    if (!GridLayer::noDataText().isNull())
        return GridLayer::noDataText();
    return tr("<Nenhum dado para exibir>");
}

int CxGrid::footerHeight() const
{
    // A font 15 pixels high gives a footer of 23; without a footer field the height is 0 and the
    // margin closes.
    return m_footerField.isEmpty() ? 0 : fontMetrics().height() + 8;
}

void CxGrid::updateGeometries()
{
    // The table view lays out its headers by resetting the viewport margins: keep the
    // footer's room under the rows.
    QueryGrid::updateGeometries();
    const QMargins m = viewportMargins();
    // Setting the margins makes the view lay itself out again, so they are left alone when the
    // bottom one is already right.
    if (m.bottom() != footerHeight())
        setViewportMargins(m.left(), m.top(), m.right(), footerHeight());
}

void CxGrid::resizeEvent(QResizeEvent *event)
{
    if (event)
        QueryGrid::resizeEvent(event);
    if (m_footerField.isEmpty())
        return;
    const int h = footerHeight();
    const QRect vp = viewport()->geometry();
    // The label starts at the left edge of the rows unless the footer field has a column to stand
    // under.
    int x = vp.left();
    if (queryModel()) {
        const int column = queryModel()->columnOfField(m_footerField);
        if (column >= 0)
            x = vp.left() + columnViewportPosition(column);
    }
    // The label lies in the margin just below the viewport. With x at 120, a grid 400 wide and a
    // frame of 1, it starts at 122 and is 400 - 1 - 120 - 2 = 277 wide, ending at the frame.
    m_footer->setGeometry(x + 2, vp.bottom() + 1, qMax(0, width() - frameWidth() - x - 2), h);
}

QString CxGrid::placeholderText() const
{
    if (!queryModel() || queryModel()->rowCount() > 0)
        return {};
    // the grid's own text says more than the general one: drawn over each other they are
    // read as neither
    const QString own = QueryGrid::placeholderText();
    // The empty or closed text comes first; the no-data text fills in when the one that applies is
    // not set.
    return own.isEmpty() ? noDataText() : own;
}

// ---------------------------------------------------------------- CxBandedGrid

namespace {

// Two rows: the band captions above the column titles. Each section paints its share of its
// band's caption, so a caption reads across the columns it groups.
class BandedHeader : public QHeaderView
{
public:
    explicit BandedHeader(CxBandedGrid *grid) : QHeaderView(Qt::Horizontal, grid), m_grid(grid)
    {
        setSectionsClickable(true);
        setHighlightSections(false);
    }

    QSize sizeHint() const override
    {
        QSize s = QHeaderView::sizeHint();
        s.setHeight(s.height() * 2);
        return s;
    }

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logical) const override
    {
        // For a header 41 pixels high the captions get the upper 20 and the column titles the
        // lower 21.
        const int half = rect.height() / 2;
        QHeaderView::paintSection(painter, rect.adjusted(0, half, 0, 0), logical);
        const int band = m_grid->bandOfColumn(logical);
        if (band < 0)
            return;
        // The band's first column is the sum of the band sizes before it: with bands of 2 and 3
        // columns, band 1 runs from column 2 to column 4.
        int first = 0;
        for (int b = 0; b < band; ++b)
            first += m_grid->bands().at(b).columns;
        const int last = first + m_grid->bands().at(band).columns - 1;
        // The rectangle covers the whole band, not just this section, so the caption is centred
        // over the group. This relies on the band's columns being shown side by side in their
        // logical order.
        int left = sectionViewportPosition(first);
        int right = sectionViewportPosition(last) + sectionSize(last);
        QStyleOptionHeader option;
        initStyleOption(&option);
        option.rect = QRect(left, rect.top(), right - left, half);
        option.text = m_grid->bands().at(band).caption;
        option.textAlignment = Qt::AlignCenter;
        option.section = band;
        painter->save();
        // The clip keeps this section's slice of the caption; the neighbouring sections draw the
        // same caption and show theirs.
        painter->setClipRect(QRect(rect.left(), rect.top(), rect.width(), half), Qt::IntersectClip);
        style()->drawControl(QStyle::CE_Header, &option, painter, this);
        painter->restore();
    }

private:
    CxBandedGrid *m_grid;
};

} // namespace

CxBandedGrid::CxBandedGrid(QWidget *parent) : CxGrid(parent)
{
    auto *header = new BandedHeader(this);
    // This replaces the header that the QueryGrid constructor set up and connected, so the click
    // connection is made again for the new one.
    setHorizontalHeader(header);
    connect(header, &QHeaderView::sectionClicked, this, &QueryGrid::titleClicked);
}

void CxBandedGrid::setBands(const QList<Band> &bands)
{
    m_bands = bands;
    horizontalHeader()->viewport()->update();
}

int CxBandedGrid::bandOfColumn(int column) const
{
    int first = 0;
    for (int b = 0; b < m_bands.size(); ++b) {
        // With bands of 2 and 3 columns, column 4 fails 4 < 2, passes 4 < 5 and belongs to band 1;
        // column 5 passes neither test and gives -1.
        if (column < first + m_bands.at(b).columns)
            return b;
        first += m_bands.at(b).columns;
    }
    return -1;
}

} // namespace talix
