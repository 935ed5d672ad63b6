/*
 * Supplies the form widgets: a flat button, grids over a query, event filters for double clicks
 * and context menus, a date edit, a radio group, a lookup combo box and editors bound to one
 * field. The bound editors share a cycle: bind stores the source and field name and connects
 * recordChanged to load, load shows the field, and a user's change is written back while the data
 * set is in Edit or Insert state. The grids and the combo box instead follow a query's current row
 * and move it when the user picks another. Query and field work started by user events mostly runs
 * inside guarded.
 */
#include "framework/grid/Widgets.h"

#include "data/DataModule_Library.h"
#include "data/ModuleError.h"
#include "dbaccess/DataSource.h"
#include "dbaccess/DbError.h"
#include "dbaccess/FormatFloat.h"
#include "dbaccess/Query.h"
#include "framework/core/BusyCursor.h"
#include "framework/core/ModuleApplication.h"
#include "framework/grid/GridLayer.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QStyleOptionHeader>
#include <QTimer>
#include <QToolTip>

using namespace Qt::StringLiterals;

namespace talix {

// ---------------------------------------------------------------- SpeedButton

SpeedButton::SpeedButton(const QString &objectName, QWidget *parent) : QToolButton(parent)
{
    setObjectName(objectName);
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setFocusPolicy(Qt::NoFocus);
    setTextColor(QColor(0, 0, 128));
}

void SpeedButton::setTextColor(const QColor &color, bool bold)
{
    // a disabled button keeps the style's greyed text, or it would look as if it worked
    QPalette p = palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::ButtonText, color);
        p.setColor(group, QPalette::WindowText, color);
    }
    setPalette(p);
    QFont f = font();
    f.setBold(bold);
    setFont(f);
}

// ---------------------------------------------------------------- cut texts

bool cellTextIsCut(const QStyleOptionViewItem &item, const QAbstractItemView *view)
{
    // An option need not carry a widget; the view then supplies the style and its metrics.
    const QWidget *widget = item.widget ? item.widget : view;
    const QRect textRect =
        widget->style()->subElementRect(QStyle::SE_ItemViewItemText, &item, widget);
    // the style keeps a margin inside the text rectangle
    const int margin =
        widget->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    // The margin counts on both sides: a text 95 pixels wide with a margin of 3 needs 101 and is
    // cut in a rectangle of 100.
    return item.fontMetrics.horizontalAdvance(item.text) + 2 * margin > textRect.width();
}

namespace {

// Tooltips with the whole text of the cells whose text does not fit, and of no other.
class CutTextTips : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override
    {
        if (event->type() != QEvent::ToolTip)
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        QStyleOptionViewItem item = option;
        // This fills in the text the delegate would draw, so the tooltip agrees with the cell even
        // where the raw value reads differently.
        initStyleOption(&item, index);
        if (item.text.isEmpty() || !cellTextIsCut(item, view)) {
            // A tip left over from a neighbouring cell is taken down, and returning true marks the
            // event as handled.
            QToolTip::hideText();
            return true;
        }
        // The cell's rectangle is passed along so that the tip goes away once the pointer leaves
        // that cell.
        QToolTip::showText(event->globalPos(), item.text, view->viewport(),
                           view->visualRect(index));
        return true;
    }
};

} // namespace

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
    // The row height follows the widget's font at construction, one line plus 6 pixels.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setMinimumWidth(12);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &QueryGrid::titleClicked);
}

QueryGrid::~QueryGrid() = default;

void QueryGrid::setQuery(db::Query *query)
{
    // Deletion is deferred because the view goes on using this model until setModel is called
    // further down.
    if (m_model)
        m_model->deleteLater();
    m_query = query;
    m_model = new db::QueryModel(query, this);
    if (!m_columns.isEmpty())
        m_model->setColumns(m_columns);
    setModel(m_model);
    connect(m_model, &db::QueryModel::failed, this,
            [](const QString &message, const QString &state, bool lost) {
                // Throwing inside guarded gives a failure reported by signal the same handling as
                // an exception from a direct query call.
                guarded([&] { throw db::DbError(message, state, lost); });
            });
    // From here on the query drives the view; currentChanged covers the other direction.
    connect(query, &db::Query::currentRowChanged, this, &QueryGrid::followQueryRow);
    // Connected after setModel, and so after the view's own reset handler, which clears the
    // current cell. Setting the row any earlier would be undone.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        // After a failed re-read the query is closed, and the names recorded at the last opening
        // are kept so that a title click can still order by them.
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
    // Clearing comes first, so while the list is rebuilt a column without a query field finds no
    // stale entry and takes the model's name.
    m_serverNames.clear();
    if (m_model && m_query && m_query->isActive())
        for (int c = 0; c < m_model->columnCount(); ++c)
            m_serverNames.append(fieldNameOfColumn(c));
}

void QueryGrid::applyWidths()
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns.at(i).width > 0)
            setColumnWidth(i, m_columns.at(i).width);
    // A maximum of 0 or less means no fitting, and the designed widths set above stand.
    if (m_fitMaxWidth <= 0 || !m_model)
        return;
    resizeColumnsToContents();
    // The maximum is applied after the resize: with 400, a column grown to 650 returns to 400 and
    // narrower ones are untouched.
    for (int c = 0; c < m_model->columnCount(); ++c)
        if (columnWidth(c) > m_fitMaxWidth)
            setColumnWidth(c, m_fitMaxWidth);
}

void QueryGrid::fitColumnsToContents(int maxWidth)
{
    m_fitMaxWidth = maxWidth;
    // The delegate is given the grid as parent because setItemDelegate does not take ownership.
    setItemDelegate(new CutTextTips(this));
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
    // Asking for a column beyond the recorded names yields an empty string, which leads to the
    // model's name.
    const QString known = m_serverNames.value(column);
    return known.isEmpty() ? m_model->fieldNameOfColumn(column) : known;
}

void QueryGrid::setMultiSelect(bool on)
{
    setSelectionMode(on ? QAbstractItemView::ExtendedSelection
                        : QAbstractItemView::SingleSelection);
}

QList<int> QueryGrid::selectedRows() const
{
    // An empty list is returned before a model is set, when there is no selection model yet.
    QList<int> rows;
    if (!selectionModel())
        return rows;
    for (const QModelIndex &i : selectionModel()->selectedRows())
        rows.append(i.row());
    // Sorted because the selection model may list the rows in another order than the grid shows
    // them.
    std::sort(rows.begin(), rows.end());
    return rows;
}

bool QueryGrid::isRowSelected(int row) const
{
    return selectionModel() && selectionModel()->isRowSelected(row, QModelIndex());
}

int QueryGrid::selectedColumn() const
{
    return qMax(0, currentIndex().column());
}

void QueryGrid::setSelectedColumn(int column)
{
    if (!m_model || m_model->columnCount() == 0)
        return;
    // Without a current cell the row is -1, and the first row is taken.
    const int row = qMax(0, currentIndex().row());
    if (m_model->rowCount() == 0)
        return;
    // The current cell moves while the selection stays untouched.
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
    // Rows not fetched yet are unknown to the view and would be left out of the selection, so they
    // are read first, under a busy cursor. Single selection has no use for them.
    if (multi && m_query && m_query->isActive() && !m_query->allFetched()) {
        const BusyCursor busy;
        guarded([this] { m_query->fetchAll(); });
    }
    QTableView::selectAll();
}

void QueryGrid::paintEvent(QPaintEvent *event)
{
    QTableView::paintEvent(event);
    // Neither text is drawn before a query is set or while the model has rows.
    if (!m_model || !m_query || m_model->rowCount() > 0)
        return;
    // a closed query (a failed re-read) is not an empty list
    const QString &text = m_query->isActive() ? m_emptyText : m_closedText;
    if (text.isEmpty())
        return;
    QPainter p(viewport());
    p.setPen(palette().color(QPalette::PlaceholderText));
    p.drawText(viewport()->rect().adjusted(8, 12, -8, 0),
               Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text);
}

void QueryGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    // Comparing rows stops the echo when the cell was set by followQueryRow, and a step to another
    // column of the same row does not move the query.
    if (m_query && current.isValid() && current.row() != m_query->currentRow())
        guarded([&] { m_query->moveTo(current.row()); });
}

void QueryGrid::followQueryRow(int row)
{
    // A row outside the model is ignored, since no cell could be made current for it.
    if (!m_model || row < 0 || row >= m_model->rowCount() || m_model->columnCount() == 0)
        return;
    if (currentIndex().row() == row)
        return;
    const int column = qMax(0, currentIndex().column());
    selectionModel()->setCurrentIndex(m_model->index(row, column), QItemSelectionModel::NoUpdate);
}

DBGrid::DBGrid(QWidget *parent) : QueryGrid(parent) {}

// ---------------------------------------------------------------- double click

namespace {

// Sits on a view's viewport and runs a handler on a double click. Its parent must be the view
// itself, as eventFilter finds the row through parent().
class DoubleClickFilter : public QObject
{
public:
    DoubleClickFilter(QObject *parent, std::function<void()> handler)
        : QObject(parent), m_handler(std::move(handler))
    {
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick) {
            // the row under the pointer is the one chosen, also when no press came first
            if (auto *view = qobject_cast<QAbstractItemView *>(parent())) {
                const QModelIndex index =
                    view->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint());
                if (index.isValid() && index.row() != view->currentIndex().row())
                    view->setCurrentIndex(index);
            }
            m_handler();
        }
        // The event is not consumed, so the view still gets its double click after the handler has
        // run.
        return false;
    }

private:
    std::function<void()> m_handler;
};

} // namespace

void keepNulOut(QLineEdit *edit)
{
    // setText below emits textChanged again; that second pass finds no NUL and returns, which ends
    // the recursion.
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit](const QString &text) {
        const QChar nul(u'\0');
        if (!text.contains(nul))
            return;
        const int cursor = edit->cursorPosition();
        // Removed characters in front of the cursor shift it left. For a, NUL, b with the cursor
        // at 2, one NUL lies before it and the cursor goes to 1; without this, setText would leave
        // it at the end.
        const int before = int(text.left(cursor).count(nul));
        QString kept = text;
        kept.remove(nul);
        edit->setText(kept);
        edit->setCursorPosition(cursor - before);
    });
}

void onDoubleClick(QAbstractItemView *grid, std::function<void()> handler)
{
    // Mouse events reach the viewport rather than the view, so the filter goes there. The grid
    // owns it as parent, and the handler lives as long as the grid.
    grid->viewport()->installEventFilter(new DoubleClickFilter(grid, std::move(handler)));
}

// ---------------------------------------------------------------- context menus

namespace {

class ContextMenuFilter : public QObject
{
public:
    ContextMenuFilter(QObject *parent, QMenu *menu) : QObject(parent), m_menu(menu) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The menu is held through a QPointer: once it has been deleted the pointer is null and
        // the event takes its normal course.
        if (event->type() != QEvent::ContextMenu || !m_menu)
            return false;
        m_menu->popup(static_cast<QContextMenuEvent *>(event)->globalPos());
        // Consuming the event keeps it from reaching the widget's own handler or its parents,
        // which could open a second menu.
        return true;
    }

private:
    QPointer<QMenu> m_menu;
};

} // namespace

void popupOnContextMenu(QWidget *owner, QMenu *menu)
{
    owner->setContextMenuPolicy(Qt::DefaultContextMenu);
    auto *filter = new ContextMenuFilter(owner, menu);
    owner->installEventFilter(filter);
    // In a scroll area a right click arrives at the viewport while the menu key goes to the area,
    // so the same filter listens on both.
    if (auto *area = qobject_cast<QAbstractScrollArea *>(owner))
        area->viewport()->installEventFilter(filter);
}

// ---------------------------------------------------------------- CxGrid

CxGrid::~CxGrid()
{
    GridLayer::gridDestroyed();
}

CxGrid::CxGrid(QWidget *parent) : QueryGrid(parent), m_footer(new QLabel(this))
{
    // Matched by gridDestroyed in the destructor, so the count in GridLayer holds the CxGrids that
    // exist now.
    GridLayer::gridCreated();
    m_footer->setObjectName(u"footerLabel"_s);
    m_footer->setAutoFillBackground(true);
    m_footer->hide();
}

void CxGrid::setFooterCount(const QString &fieldName, const QString &pattern)
{
    m_footerField = fieldName;
    m_footerPattern = pattern;
    // footerHeight depends on m_footerField, so the field is stored before the room for the footer
    // is laid out.
    updateGeometries();
    m_footer->show();
    // Later resets, insertions and removals refresh the count through the model set at this
    // moment; setQuery therefore belongs before this call.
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
    // The count stays 0 for a closed query, and the footer says so instead of keeping the last
    // figure.
    int rows = 0;
    if (query() && query()->isActive())
        guarded([&] { rows = query()->recordCount(); });
    m_footer->setText(db::formatFloat(m_footerPattern, rows));
    // Called with null to move the label alone, since the column may have shifted along with the
    // new rows.
    resizeEvent(nullptr);
}

int CxGrid::footerHeight() const
{
    // The height doubles as the switch: 0 without a footer field, otherwise a text line plus 8
    // pixels.
    return m_footerField.isEmpty() ? 0 : fontMetrics().height() + 8;
}

void CxGrid::updateGeometries()
{
    // The table view lays out its headers by resetting the viewport margins: keep the
    // footer's room under the rows.
    QueryGrid::updateGeometries();
    // The other three margins are passed back unchanged because the headers occupy them.
    const QMargins m = viewportMargins();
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
    // This left edge is used when the field has no column in the model.
    int x = vp.left();
    if (queryModel()) {
        const int column = queryModel()->columnOfField(m_footerField);
        if (column >= 0)
            x = vp.left() + columnViewportPosition(column);
    }
    // Placed one pixel below the viewport and 2 right of the column's edge. For x = 50 in a grid
    // 300 wide with a frame of 1, the width is 300 - 1 - 50 - 2 = 247; qMax keeps it from going
    // negative when the column lies beyond the right edge.
    m_footer->setGeometry(x + 2, vp.bottom() + 1, qMax(0, width() - frameWidth() - x - 2), h);
}

void CxGrid::paintEvent(QPaintEvent *event)
{
    QueryGrid::paintEvent(event);
    if (queryModel() && queryModel()->rowCount() == 0) {
        QPainter p(viewport());
        p.setPen(palette().color(QPalette::PlaceholderText));
        // The localizer gets the built-in text as its second argument; while the library module
        // does not exist the built-in text is used directly.
        const QString text = DataModule_Library
                                 ? DataModule_Library->cxLocalizer.text(
                                       u"GridNoData"_s, tr("<Nenhum dado para exibir>"))
                                 : tr("<Nenhum dado para exibir>");
        p.drawText(viewport()->rect().adjusted(0, 8, 0, 0), Qt::AlignHCenter | Qt::AlignTop, text);
    }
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
        // The usual height is doubled to hold the two rows that paintSection draws.
        s.setHeight(s.height() * 2);
        return s;
    }

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logical) const override
    {
        const int half = rect.height() / 2;
        // The base class paints the column title in the lower half, and columns beyond the last
        // band get nothing above it.
        QHeaderView::paintSection(painter, rect.adjusted(0, half, 0, 0), logical);
        const int band = m_grid->bandOfColumn(logical);
        if (band < 0)
            return;
        // Sizes of the preceding bands are added up: after bands of 3 and 1 columns, a band of 2
        // covers columns 4 and 5.
        int first = 0;
        for (int b = 0; b < band; ++b)
            first += m_grid->bands().at(b).columns;
        const int last = first + m_grid->bands().at(band).columns - 1;
        int left = sectionViewportPosition(first);
        int right = sectionViewportPosition(last) + sectionSize(last);
        QStyleOptionHeader option;
        initStyleOption(&option);
        // The caption is laid out over the full width of the band, even though one section is
        // being painted, so its slices line up from section to section.
        option.rect = QRect(left, rect.top(), right - left, half);
        option.text = m_grid->bands().at(band).caption;
        option.textAlignment = Qt::AlignCenter;
        option.section = band;
        painter->save();
        // IntersectClip narrows the painter's present clip instead of replacing it, and restore
        // brings that clip back for the next section.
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
    // The view drops its former header here together with the connection made in the QueryGrid
    // constructor; titleClicked is wired to the new header below.
    setHorizontalHeader(header);
    connect(header, &QHeaderView::sectionClicked, this, &QueryGrid::titleClicked);
}

void CxBandedGrid::setBands(const QList<Band> &bands)
{
    m_bands = bands;
    // The bands live in the grid but are painted by the header, which has to be told to repaint.
    horizontalHeader()->viewport()->update();
}

int CxBandedGrid::bandOfColumn(int column) const
{
    int first = 0;
    for (int b = 0; b < m_bands.size(); ++b) {
        // first is the column where band b starts. With bands of 3 and 1 columns, column 3 fails 3
        // < 3, then passes 3 < 4 and falls in band 1.
        if (column < first + m_bands.at(b).columns)
            return b;
        first += m_bands.at(b).columns;
    }
    return -1;
}

// ---------------------------------------------------------------- DateEdit

DateEdit::DateEdit(QWidget *parent) : QLineEdit(parent)
{
    // The character after the semicolon makes a space stand for each digit not typed, which is the
    // form isBlank compares with.
    setInputMask(u"99/99/9999; "_s);
}

bool DateEdit::isBlank() const
{
    // displayText keeps the mask's spaces, whereas text() drops them and would leave the two
    // slashes.
    return displayText() == u"  /  /    "_s;
}

QDate DateEdit::date() const
{
    // Unfinished or impossible input, such as 31/02/2024, gives an invalid QDate. So does a blank
    // edit; callers tell the two apart with isBlank.
    return QDate::fromString(displayText(), u"dd/MM/yyyy"_s);
}

void DateEdit::setDate(const QDate &date)
{
    setText(date.isValid() ? date.toString(u"dd/MM/yyyy"_s) : QString());
}

// ---------------------------------------------------------------- RadioGroup

RadioGroup::RadioGroup(QWidget *parent) : QGroupBox(parent)
{
    new QGridLayout(this);
}

void RadioGroup::setItems(const QStringList &items, int columns)
{
    // Deleting a button also takes it out of the layout, so the new ones start on an empty grid.
    qDeleteAll(m_buttons);
    m_buttons.clear();
    auto *grid = static_cast<QGridLayout *>(layout());
    // At least one column, or the division below would be by zero.
    columns = qMax(1, columns);
    for (int i = 0; i < items.size(); ++i) {
        auto *b = new QRadioButton(items.at(i), this);
        b->setObjectName(u"item%1RadioButton"_s.arg(i));
        // Items run row by row: with 2 columns, item 3 goes to row 1, column 1 and item 4 to row
        // 2, column 0.
        grid->addWidget(b, i / columns, i % columns);
        // QRadioButton::clicked comes from a user's action and not from setChecked, so
        // setItemIndex does not emit the group's signal.
        connect(b, &QRadioButton::clicked, this, [this, i] { emit clicked(i); });
        m_buttons.append(b);
    }
}

int RadioGroup::itemIndex() const
{
    for (int i = 0; i < m_buttons.size(); ++i)
        if (m_buttons.at(i)->isChecked())
            return i;
    return -1;
}

void RadioGroup::setItemIndex(int index)
{
    if (index >= 0 && index < m_buttons.size()) {
        m_buttons.at(index)->setChecked(true);
    } else {
        // An auto-exclusive button that is checked refuses to be unchecked, so exclusivity is
        // lifted for the moment and put back afterwards.
        for (QRadioButton *b : std::as_const(m_buttons)) {
            b->setAutoExclusive(false);
            b->setChecked(false);
            b->setAutoExclusive(true);
        }
    }
}

// ---------------------------------------------------------------- DBLookupComboBox

DBLookupComboBox::DBLookupComboBox(QWidget *parent) : QComboBox(parent)
{
    // activated is sent for a user's choice and not for setCurrentIndex, so reload and setKeyValue
    // do not move the query through here.
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (m_query && index >= 0 && index != m_query->currentRow())
            guarded([&] { m_query->moveTo(index); });
    });
}

void DBLookupComboBox::setListSource(db::Query *query, const QString &keyField,
                                     const QString &listField)
{
    m_query = query;
    m_keyField = keyField;
    m_listField = listField;
    // Each reset of the query rebuilds the items; the call below fills them for a query that is
    // already open.
    connect(query, &db::Query::resetDone, this, &DBLookupComboBox::reload);
    reload();
}

void DBLookupComboBox::reload()
{
    // clear, addItem and setCurrentIndex would announce index changes that no user made.
    const QSignalBlocker block(this);
    clear();
    if (!m_query || !m_query->isActive())
        return;
    guarded([&] {
        const int n = m_query->recordCount();
        const int list = m_query->fieldIndex(m_listField);
        // Items are added in row order, so an item's index is its query row. The activated handler
        // and setCurrentIndex rely on that.
        for (int row = 0; row < n; ++row)
            addItem(m_query->field(list).displayText(m_query->valueAt(row, list)));
        setCurrentIndex(m_query->currentRow());
    });
}

void DBLookupComboBox::setKeyValue(const QVariant &key)
{
    if (!m_query || !m_query->isActive())
        return;
    const QSignalBlocker block(this);
    // Finding the key also puts the query on its row, where keyValue will read it. An unknown key
    // leaves the box with no item chosen.
    if (m_query->locate(m_keyField, key))
        setCurrentIndex(m_query->currentRow());
    else
        setCurrentIndex(-1);
}

QVariant DBLookupComboBox::keyValue() const
{
    // With no item chosen the query may still stand on some record, whose key must not be taken
    // for the box's value.
    if (!m_query || !m_query->isActive() || currentIndex() < 0)
        return {};
    return m_query->fieldByName(m_keyField).value();
}

void DBLookupComboBox::hidePopup()
{
    QComboBox::hidePopup();
    // after the selection has been taken
    QTimer::singleShot(0, this, [this] { emit closeUp(); });
}

// ---------------------------------------------------------------- data-aware controls

namespace {
// Gives null unless the source has an open data set, which the callers take as nothing to show and
// nowhere to write.
db::Field *boundField(db::DataSource *source, const QString &name)
{
    if (!source || !source->dataset() || !source->dataset()->isActive())
        return nullptr;
    return source->dataset()->findField(name);
}
// Guards the write-backs: while the data set is merely being browsed, the controls leave the field
// alone.
bool editing(db::DataSource *source)
{
    return source && source->dataset() &&
           (source->dataset()->state() == db::DataSetState::Edit ||
            source->dataset()->state() == db::DataSetState::Insert);
}
} // namespace

DBEdit::DBEdit(QWidget *parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::editingFinished, this, [this] { guarded([this] { store(); }); });
}

void DBEdit::bind(db::DataSource *source, const QString &fieldName)
{
    m_source = source;
    m_field = fieldName;
    connect(source, &db::DataSource::recordChanged, this, &DBEdit::load);
    load();
}

void DBEdit::load()
{
    const db::Field *f = boundField(m_source, m_field);
    // setText does not emit editingFinished, so showing a record does not write it back.
    setText(f ? f->asString() : QString());
}

void DBEdit::store()
{
    db::Field *f = boundField(m_source, m_field);
    // Text equal to the field's is not stored, so passing through an edit leaves the field
    // untouched.
    if (!f || isReadOnly() || !editing(m_source) || f->asString() == text())
        return;
    f->setValue(text());
}

void DBEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event); // the text reaches the field first
    const Qt::FocusReason reason = event->reason();
    // leaving the window (another window activated, a pop-up) is not leaving the edit
    if (m_onExit && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        guarded([this] { m_onExit(*this); });
}

DBDateEdit::DBDateEdit(QWidget *parent) : DateEdit(parent)
{
    connect(this, &QLineEdit::editingFinished, this, [this] { guarded([this] { store(); }); });
}

void DBDateEdit::bind(db::DataSource *source, const QString &fieldName)
{
    m_source = source;
    m_field = fieldName;
    connect(source, &db::DataSource::recordChanged, this, &DBDateEdit::load);
    load();
}

void DBDateEdit::load()
{
    const db::Field *f = boundField(m_source, m_field);
    // A null field is shown as a blank mask through the invalid date.
    setDate(f && !f->isNull() ? f->asDate() : QDate());
}

void DBDateEdit::store()
{
    db::Field *f = boundField(m_source, m_field);
    if (!f || isReadOnly() || !editing(m_source))
        return;
    const QDate typed = date();
    // Blank is tested before validity because a blank mask also parses to an invalid date; it
    // means no value, not a mistake. A field that is already null is not cleared again.
    if (isBlank()) {
        if (!f->isNull())
            f->clear();
        return;
    }
    // The exception leaves the field as it was and is handled by guarded in the connection made by
    // the constructor.
    if (!typed.isValid())
        throw InputError(tr("'%1' não é uma data válida.").arg(displayText()));
    // Only the date is compared. A field holding 05/03/2024 14:30 under an unchanged 05/03/2024 is
    // not rewritten and keeps its time; a new date in a DateTime field is stored at midnight.
    if (f->isNull() || f->asDate() != typed) {
        if (f->type() == db::FieldType::DateTime)
            f->setValue(QDateTime(typed, QTime(0, 0)));
        else
            f->setValue(typed);
    }
}

DBMemo::DBMemo(QWidget *parent) : QPlainTextEdit(parent) {}

void DBMemo::bind(db::DataSource *source, const QString &fieldName)
{
    m_source = source;
    m_field = fieldName;
    connect(source, &db::DataSource::recordChanged, this, &DBMemo::load);
    load();
}

void DBMemo::load()
{
    const db::Field *f = boundField(m_source, m_field);
    const QString text = f ? f->asString() : QString();
    if (text != toPlainText()) // keeps the cursor while the record only changes elsewhere
        setPlainText(text);
}

void DBMemo::focusOutEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusOutEvent(event);
    // QPlainTextEdit has no editingFinished signal, so losing the focus is what triggers the
    // store.
    guarded([this] { store(); });
}

void DBMemo::store()
{
    db::Field *f = boundField(m_source, m_field);
    if (!f || isReadOnly() || !editing(m_source) || f->asString() == toPlainText())
        return;
    f->setValue(toPlainText());
}

DBCheckBox::DBCheckBox(QWidget *parent) : QCheckBox(parent)
{
    // clicked is not emitted by setChecked, so load can set the box without writing to the field.
    connect(this, &QCheckBox::clicked, this, [this](bool on) {
        guarded([&] {
            if (db::Field *f = boundField(m_source, m_field); f && editing(m_source))
                f->setValue(on ? m_checked : m_unchecked);
        });
    });
}

void DBCheckBox::bind(db::DataSource *source, const QString &fieldName, const QString &checkedValue,
                      const QString &uncheckedValue)
{
    m_source = source;
    m_field = fieldName;
    m_checked = checkedValue;
    m_unchecked = uncheckedValue;
    connect(source, &db::DataSource::recordChanged, this, &DBCheckBox::load);
    load();
}

void DBCheckBox::load()
{
    const db::Field *f = boundField(m_source, m_field);
    // Any value other than the checked one shows as unchecked, as does a missing field or a closed
    // data set.
    setChecked(f && f->asString() == m_checked);
}

DBRadioGroup::DBRadioGroup(QWidget *parent) : RadioGroup(parent)
{
    connect(this, &RadioGroup::clicked, this, [this](int index) {
        guarded([&] {
            // Button i stands for m_values[i], so the values must be in the same order as the
            // items; an index beyond them gives an empty string.
            if (db::Field *f = boundField(m_source, m_field); f && editing(m_source))
                f->setValue(m_values.value(index));
        });
    });
}

void DBRadioGroup::bind(db::DataSource *source, const QString &fieldName, const QStringList &values)
{
    m_source = source;
    m_field = fieldName;
    m_values = values;
    connect(source, &db::DataSource::recordChanged, this, &DBRadioGroup::load);
    load();
}

void DBRadioGroup::load()
{
    const db::Field *f = boundField(m_source, m_field);
    // indexOf gives -1 for a value not in the list, and setItemIndex then unchecks all the buttons
    // rather than leaving the previous record's choice.
    setItemIndex(f ? int(m_values.indexOf(f->asString())) : -1);
}

} // namespace talix
