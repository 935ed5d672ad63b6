/*
 * Runs a modal search window over a caller's SQL statement and returns the chosen column as text,
 * for one row or for all ticked rows. Open takes its settings from parametrosPesquisa, opens the
 * statement once to learn its fields, lays out the grid and then shows the window; Localiza
 * reopens the statement with the search condition and the active/inactive filter. The grid shows
 * Query through a sorting proxy, so grid rows and query rows must be mapped onto each other, and
 * two handlers keep both current rows in step. Settings are reset and the query closed after each
 * use, because the window is reused.
 */
#include "framework/lookup/PesquisaGlobal5Report.h"

#include "dbaccess/DbError.h"
#include "dbaccess/QueryModel.h"
#include "dbaccess/SqlParams.h"
#include "framework/controls/Editors.h"
#include "framework/controls/ViewHelpers.h"
#include "framework/core/Abort.h"
#include "framework/core/BusyCursor.h"
#include "framework/core/ModuleApplication.h"
#include "framework/core/Prompts.h"
#include "framework/grid/Grids.h"
#include "framework/lookup/LookupSearch.h"
#include "framework/statements/StatementRewriting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSortFilterProxyModel>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace talix {

// A QPointer becomes null by itself if the window is destroyed, so test it before use.
QPointer<TF_PesquisaGlobal5Report> F_PesquisaGlobal5Report;

namespace {

// Paints the rows (inactive ones red while the flag strip shows), draws the selection
// column as a check box and lets a click tick it.
class CellPainter : public QStyledItemDelegate
{
public:
    // The window is also the delegate's parent, so the delegate is deleted with it and m_window
    // does not outlive its target.
    CellPainter(TF_PesquisaGlobal5Report *window, QSortFilterProxyModel *sorted)
        : QStyledItemDelegate(window), m_window(window), m_sorted(sorted)
    {
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.column() == TF_PesquisaGlobal5Report::grdColunSelecionado) {
            option->features |= QStyleOptionViewItem::HasCheckIndicator;
            option->checkState =
                index.data(Qt::EditRole).toDouble() != 0 ? Qt::Checked : Qt::Unchecked;
            // Without this the raw 0 or 1 would be drawn beside the check box.
            option->text.clear();
        }
        // The view hands over proxy indexes, while rowIsActive expects a row of the query; once
        // the grid is sorted the two numbers differ.
        const int row = m_sorted->mapToSource(index).row();
        const bool red = m_window->activeFlagShown() && !m_window->rowIsActive(row);
        option->palette.setColor(QPalette::Text, red ? QColor(Qt::red) : QColor(Qt::black));
        option->palette.setColor(QPalette::Highlight, QColor(10, 36, 106));
        option->palette.setColor(QPalette::HighlightedText, Qt::white);
    }

    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override
    {
        // The view offers mouse events to the delegate even with NoEditTriggers set, so the tick
        // works in a grid that otherwise cannot be edited. Acting on the release alone makes one
        // click toggle once.
        if (index.column() == TF_PesquisaGlobal5Report::grdColunSelecionado &&
            event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            const bool ticked = index.data(Qt::EditRole).toDouble() != 0;
            model->setData(index, ticked ? 0.0 : 1.0, Qt::EditRole);
            return true;
        }
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }

private:
    TF_PesquisaGlobal5Report *m_window;
    QSortFilterProxyModel *m_sorted;
};

QCheckBox *flagBox(QFrame *strip, QHBoxLayout *layout, const QString &name, bool checked)
{
    auto *box = new QCheckBox(strip);
    box->setObjectName(name);
    box->setChecked(checked);
    layout->addWidget(box);
    return box;
}

SpeedButton *selectionButton(QFrame *strip, QHBoxLayout *layout, const QString &name,
                             QStyle::StandardPixmap glyph)
{
    auto *b = new SpeedButton(name, strip);
    b->setIcon(strip->style()->standardIcon(glyph));
    b->setFixedSize(26, 24);
    layout->addWidget(b);
    return b;
}

} // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget *parent)
    : lookup::LocateWindow(u"F_PesquisaGlobal5Report"_s, parent)
{
    pnlAtivo = new QFrame(this);
    pnlAtivo->setObjectName(u"pnlAtivo"_s);
    auto *flags = new QHBoxLayout(pnlAtivo);
    flags->setContentsMargins(6, 2, 6, 2);
    chkAtivos = flagBox(pnlAtivo, flags, u"chkAtivos"_s, true);
    chkInativos = flagBox(pnlAtivo, flags, u"chkInativos"_s, false);
    flags->addStretch();
    m_layout->addWidget(pnlAtivo);

    cxGrid1 = new QTableView(this);
    cxGrid1->setObjectName(u"cxGrid1"_s);
    cxGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1->setWordWrap(false);
    cxGrid1->verticalHeader()->hide();
    cxGrid1->horizontalHeader()->setSectionsClickable(true);
    cxGrid1->horizontalHeader()->setSortIndicatorShown(false);
    // The proxy stays the grid's model for the window's whole life; bindQuery only exchanges the
    // source behind it. Connections to the grid's selection model therefore survive a change of
    // database binding.
    m_sorted = new QSortFilterProxyModel(this);
    m_sorted->setSortRole(Qt::EditRole); // numbers and dates by value, not by their text
    cxGrid1->setModel(m_sorted);
    cxGrid1->setItemDelegate(new CellPainter(this, m_sorted));
    m_layout->addWidget(cxGrid1, 1);

    pnlMultiplasSelecao = new QFrame(this);
    pnlMultiplasSelecao->setObjectName(u"pnlMultiplasSelecao"_s);
    auto *marks = new QHBoxLayout(pnlMultiplasSelecao);
    marks->setContentsMargins(2, 2, 2, 2);
    b_SelecionarTodos = selectionButton(pnlMultiplasSelecao, marks, u"b_SelecionarTodos"_s,
                                        QStyle::SP_DialogApplyButton);
    b_DesmarcarTodos = selectionButton(pnlMultiplasSelecao, marks, u"b_DesmarcarTodos"_s,
                                       QStyle::SP_DialogCancelButton);
    b_InverterSelecao = selectionButton(pnlMultiplasSelecao, marks, u"b_InverterSelecao"_s,
                                        QStyle::SP_BrowserReload);
    marks->addStretch();
    m_layout->addWidget(pnlMultiplasSelecao);

    // The clicked signal is not emitted by setChecked, so FormShow can restore both boxes without
    // starting a search for each of them.
    connect(chkAtivos, &QCheckBox::clicked, this, [this] { guarded([this] { Localiza(false); }); });
    connect(chkInativos, &QCheckBox::clicked, this,
            [this] { guarded([this] { Localiza(false); }); });
    connect(b_SelecionarTodos, &QToolButton::clicked, this,
            [this] { guarded([this] { b_SelecionarTodosClick(); }); });
    connect(b_DesmarcarTodos, &QToolButton::clicked, this,
            [this] { guarded([this] { b_DesmarcarTodosClick(); }); });
    connect(b_InverterSelecao, &QToolButton::clicked, this,
            [this] { guarded([this] { b_InverterSelecaoClick(); }); });
    onDoubleClick(cxGrid1, [this] { guarded([this] { cxGrid1DblClick(); }); });
    // the grid's own sorting of the rows it has loaded
    connect(cxGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        QHeaderView *header = cxGrid1->horizontalHeader();
        // The first click on a column sorts it ascending, the second descending, the third
        // ascending again. A click on another column starts over with ascending.
        const bool ascending =
            !(m_sorted->sortColumn() == column && m_sorted->sortOrder() == Qt::AscendingOrder);
        const Qt::SortOrder order = ascending ? Qt::AscendingOrder : Qt::DescendingOrder;
        m_sorted->sort(column, order);
        header->setSortIndicatorShown(true);
        header->setSortIndicator(column, order);
    });
    // Grid to query: the selected grid row becomes the query's current row, which gather and
    // cxGrid1DblClick rely on. followQueryRow handles the opposite direction, and the comparison
    // of rows in both keeps them from calling each other endlessly.
    connect(cxGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                if (!current.isValid() || !Query || !Query->isActive())
                    return;
                const int row = m_sorted->mapToSource(current).row();
                if (row >= 0 && row != Query->currentRow())
                    guarded([&] { Query->moveTo(row); });
            });
    // every opening resets the grid: hidden columns and widths come back each time
    connect(m_sorted, &QAbstractItemModel::modelReset, this, [this] {
        // Before the first Open m_hidden is empty, so the default of true hides each column until
        // a layout exists.
        for (int i = 0; i < kGridColumns; ++i)
            cxGrid1->setColumnHidden(i, m_hidden.value(i, true));
        if (!m_fillWidth)
            cxGrid1->resizeColumnsToContents();
        // Comes last because resizeColumnsToContents would otherwise replace the fixed width of
        // the check box column.
        cxGrid1->setColumnWidth(grdColunSelecionado, 41);
    });

    // Needs m_sorted, which receives the model here. retranslateUi below likewise needs the check
    // boxes and buttons to exist already.
    bindQuery();
    resize(640, 440);
    retranslateUi();
    resetParametros();
}

TF_PesquisaGlobal5Report::~TF_PesquisaGlobal5Report() = default;

void TF_PesquisaGlobal5Report::retranslateUi()
{
    LocateWindow::retranslateUi();
    chkAtivos->setText(tr("Ativos"));
    chkInativos->setText(tr("Inativos"));
    b_SelecionarTodos->setToolTip(tr("Selecionar Todos"));
    b_DesmarcarTodos->setToolTip(tr("Desmarcar Todos"));
    b_InverterSelecao->setToolTip(tr("Inverter Seleção"));
}

// Called by the constructor and again by each Open. The model and its connections are built the
// first time, and later only when bindToDataBase returns true; otherwise the existing model is
// kept.
void TF_PesquisaGlobal5Report::bindQuery()
{
    if (!lookup::bindToDataBase(Query, this) && m_model)
        return;
    // the selection flag changes in the loaded rows only: nothing is ever written back
    Query->setCachedUpdates(true);
    // With cached updates a post stays in memory, and this update object is given no statements by
    // this class, so ticking SEL needs no updatable result.
    Query->setUpdateObject(&m_noStatements);
    connect(Query, &db::Query::currentRowChanged, this, &TF_PesquisaGlobal5Report::followQueryRow);
    auto *model = new db::QueryModel(Query, this);
    // The model reports load errors by signal. Turning them into a DbError inside guarded sends
    // them the same way as errors thrown by the window's own actions.
    connect(model, &db::QueryModel::failed, this,
            [](const QString &message, const QString &state, bool lost) {
                guarded([&] { throw db::DbError(message, state, lost); });
            });
    // The proxy moves to the new model before the old one is deleted, so it does not sit on a
    // destroyed source in between.
    m_sorted->setSourceModel(model);
    delete m_model;
    m_model = model;
}

// Query to grid: selects the grid row that belongs to the query's current row. Rows outside the
// model are ignored, as is a row that is already current, which ends the round trip with the
// selection handler.
void TF_PesquisaGlobal5Report::followQueryRow(int row)
{
    if (row < 0 || !m_model || row >= m_model->rowCount())
        return;
    const QModelIndex current = cxGrid1->currentIndex();
    if (current.isValid() && m_sorted->mapToSource(current).row() == row)
        return;
    int column = 0;
    // Looks for the first visible column to hold the current cell. In single selection column 0 is
    // hidden, so the search normally stops at 1; it cannot go past the last column, 10.
    while (column < kGridColumns - 1 && cxGrid1->isColumnHidden(column))
        ++column;
    const QModelIndex index = m_sorted->mapFromSource(m_model->index(row, column));
    cxGrid1->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                          QItemSelectionModel::Rows);
}

void TF_PesquisaGlobal5Report::resetParametros()
{
    parametrosPesquisa = TParametrosPesquisa();
}

bool TF_PesquisaGlobal5Report::activeFlagShown() const
{
    // isHidden tells whether the strip itself was hidden, whereas isVisible would also be false
    // while the window is not yet on screen.
    return !pnlAtivo->isHidden();
}

// The row is a query row, not a grid row. A closed query or a result without the flag column gives
// false, so such rows count as inactive; the value is compared as trimmed text, so numeric and
// character columns both work.
bool TF_PesquisaGlobal5Report::rowIsActive(int row) const
{
    const int field = Query && Query->isActive() && !m_activeField.isEmpty()
                          ? Query->fieldIndex(m_activeField)
                          : -1;
    if (field < 0)
        return false;
    return Query->valueAt(row, field).toString().trimmed() == u"1"_s;
}

QStringList TF_PesquisaGlobal5Report::baseStatement() const
{
    return statement::lookupStatement(parametrosPesquisa.Sql, statement::kReportTable);
}

// Opens the statement without a search condition, which gives Open the field names it needs before
// the window appears.
void TF_PesquisaGlobal5Report::MontaSQL()
{
    openStatement(baseStatement());
}

// The order matters: the fields must be known before the grid is laid out, the layout must be set
// before exec, and gather must run before the settings are reset and the query is closed. An
// accepted window with nothing ticked among several rows returns an empty list, which differs from
// the nullopt of Cancel.
std::optional<QStringList> TF_PesquisaGlobal5Report::Open()
{
    std::optional<QStringList> result;
    try {
        bindQuery();
        TParametrosPesquisa &p = parametrosPesquisa;
        const bool multi = p.utilizaMultiplasSelecao;
        pnlMultiplasSelecao->setVisible(multi);
        // When the caller names no flag column, ATIVO is assumed if those letters occur anywhere
        // in Sql, in upper or lower case.
        if (p.nomeCampoAtivo.isEmpty() && p.Sql.toUpper().contains(u"ATIVO"_s))
            p.nomeCampoAtivo = u"ATIVO"_s;
        pnlAtivo->setVisible(!p.nomeCampoAtivo.isEmpty());
        MontaSQL();
        showSearch(true);

        // the grid's columns: the check box, nine data columns, the active flag
        QList<db::ColumnSpec> columns(kGridColumns);
        columns[grdColunSelecionado].width = 41;
        columns[grdColunSelecionado].editable = true;
        const QStringList names = Query->fieldNames();
        m_activeField.clear();
        m_selField.clear();
        // The flag has a hidden column of its own: it takes no data column, wherever it
        // stands in the result, and the columns after it move up one.
        int column = multi ? 0 : 1;
        // With SEL, COD, ATIVO, NOME in multi-selection, SEL goes to column 0, COD to 1, NOME to
        // 2, and ATIVO to the hidden column 10. In single selection counting starts at 1, which
        // leaves the check box column without a field.
        for (const QString &name : names) {
            if (m_activeField.isEmpty() && !p.nomeCampoAtivo.isEmpty() &&
                name.toUpper() == p.nomeCampoAtivo.toUpper()) {
                m_activeField = name;
                continue;
            }
            if (multi && name.toUpper() == u"SEL"_s)
                m_selField = name;
            // wider results keep their further columns out of the grid, searchable still
            if (column < grdAtivo) {
                columns[column].fieldName = name;
                if (column != grdColunSelecionado)
                    columns[column].title = name;
            }
            ++column;
        }
        columns[grdAtivo].fieldName = m_activeField.isEmpty() ? p.nomeCampoAtivo : m_activeField;

        ComboBox1->clear();
        for (const QString &name : names)
            if (name != m_activeField)
                ComboBox1->addItem(name);
        // Counted while SEL is still in the list. With SEL, COD and NOME listed, columns 0 to 2
        // are bound and 3 to 9 get hidden; with only COD and NOME in single selection, columns 1
        // and 2 are bound and hiding starts at 3 as well.
        const int listed = ComboBox1->count();
        const int firstUnbound = multi ? listed : listed + 1;
        m_hidden = QList<bool>(kGridColumns, false);
        m_hidden[grdColunSelecionado] = !multi;
        for (int i = qMax(firstUnbound, 1); i < grdAtivo; ++i)
            m_hidden[i] = true;
        m_hidden[grdAtivo] = true;
        m_fillWidth = listed <= 3;
        cxGrid1->horizontalHeader()->setSectionResizeMode(m_fillWidth ? QHeaderView::Stretch
                                                                      : QHeaderView::Interactive);
        // m_hidden and m_fillWidth are set before this because the modelReset handler reads them
        // to restore the layout.
        m_model->setColumns(columns);
        if (!m_selField.isEmpty())
            ComboBox1->removeItem(
                ComboBox1->findText(m_selField, Qt::MatchExactly | Qt::MatchCaseSensitive));

        // DefaultField and DefaultOperator are 1-based. SEL and the flag are no longer in the
        // list, so with SEL, COD, NOME a DefaultField of 2 selects NOME.
        ComboBox1->setCurrentIndex(p.DefaultField - 1);
        ComboBox2->setCurrentIndex(p.DefaultOperator - 1);

        const bool accepted = exec() == QDialog::Accepted;
        if (accepted) {
            // Engaging the result before gather marks the window as confirmed even if no row adds
            // a value.
            result = QStringList();
            gather(*result);
        }
    } catch (...) {
        // told here: the caller only learns that nothing was chosen
        ModuleApplication::instance().handleCurrentException();
    }
    resetParametros();
    // Closing has its own try block so that an error here is reported without losing the values
    // already collected.
    try {
        Query->close();
    } catch (...) {
        ModuleApplication::instance().handleCurrentException();
    }
    return result;
}

// Single selection yields the query's current row. Multi-selection yields the ticked rows in query
// order, whatever order the grid is sorted in.
void TF_PesquisaGlobal5Report::gather(QStringList &out)
{
    if (!Query->isActive())
        return;
    const bool multi = parametrosPesquisa.utilizaMultiplasSelecao;
    // The index counts the query's fields, not the grid's columns. A ResultField of 1 means field
    // 1 after SEL in multi-selection, but field 0 in single selection.
    const int column = multi ? parametrosPesquisa.ResultField : parametrosPesquisa.ResultField - 1;
    if (column < 0 || column >= Query->fieldCount())
        throw std::out_of_range(
            QCoreApplication::translate("PesquisaGlobal",
                                        "A coluna %1 não existe no resultado da pesquisa.")
                .arg(parametrosPesquisa.ResultField)
                .toStdString());
    // The reference is taken once and follows the query: after each moveTo it reads the value of
    // the new current row.
    db::Field &value = Query->field(column);
    if (!multi) {
        out << value.asString();
        return;
    }
    if (Query->isEmpty())
        return;
    Query->first();
    // Rows count from 0, so failing to reach row 1 means there is just one row.
    if (!Query->moveTo(1)) {
        Query->first();
        out << value.asString(); // a single row counts as chosen, ticked or not
        return;
    }
    const int sel = Query->fieldIndex(m_selField);
    const int rows = Query->recordCount();
    for (int row = 0; row < rows; ++row) {
        if (sel >= 0 && Query->valueAt(row, sel).toDouble() == 1) {
            Query->moveTo(row);
            out << value.asString();
        }
    }
}

// The window is reused, so each showing goes back to active rows only and runs a first search with
// the default field and operator.
void TF_PesquisaGlobal5Report::FormShow()
{
    Word_Search->setFocus();
    Word_Search->selectAll();
    chkInativos->setChecked(false);
    chkAtivos->setChecked(true);
    Localiza(false);
}

QWidget *TF_PesquisaGlobal5Report::resultView() const
{
    return cxGrid1;
}

void TF_PesquisaGlobal5Report::Localiza(bool fromSearchBox)
{
    const bool flagShown = activeFlagShown();
    // With neither box ticked no row could match, so the user is told and the previous result
    // stays on screen.
    if (flagShown && !chkAtivos->isChecked() && !chkInativos->isChecked()) {
        prompts::message(tr("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"),
                         prompts::Icon::Information);
        return;
    }
    {
        const BusyCursor busy;
        // Starts from the base statement again each time, so conditions from earlier searches do
        // not pile up. The flag lines below begin with AND and therefore need the statement to end
        // inside a WHERE clause.
        QStringList lines = statement::withCondition(baseStatement(), conditionLine());
        if (flagShown) {
            // The name as the server reports it is preferred because a quoted identifier is
            // normally matched by exact case.
            const QString active = db::quoteIdentifier(
                m_activeField.isEmpty() ? parametrosPesquisa.nomeCampoAtivo : m_activeField);
            if (chkAtivos->isChecked() && !chkInativos->isChecked())
                lines << u" AND "_s + active + u" = 1 "_s;
            else if (chkInativos->isChecked() && !chkAtivos->isChecked())
                lines << u" AND "_s + active + u" = 0 "_s;
            else
                lines << QString();
        }
        openWithSearchValue(lines);
    }
    // Stands outside the block above so that the busy cursor is gone before the window may be
    // confirmed.
    confirmSingleRow(fromSearchBox);
}

// Moves the query's current row and leaves it there, so callers that need the old position must
// restore it. Requires a SEL field in the result.
void TF_PesquisaGlobal5Report::setSelection(int row, double value)
{
    Query->moveTo(row);
    Query->edit();
    Query->fieldByName(m_selField).setValue(value);
    Query->post();
}

void TF_PesquisaGlobal5Report::marcar(Mark mark)
{
    if (Query->isEmpty())
        return;
    const int remembered = Query->currentRow();
    // Loads the remaining rows first, so the marks also reach rows the user has not scrolled to
    // yet.
    Query->fetchAll();
    // the grid's display order, taken before any change can re-sort it
    QList<int> order;
    for (int r = 0; r < m_sorted->rowCount(); ++r)
        order << m_sorted->mapToSource(m_sorted->index(r, 0)).row();
    const int sel = Query->fieldIndex(m_selField);
    for (const int row : std::as_const(order)) {
        double value = mark == Mark::All ? 1 : 0;
        if (mark == Mark::Invert)
            value = Query->valueAt(row, sel).toDouble() != 0 ? 0 : 1;
        setSelection(row, value);
    }
    // setSelection moved the query through all the rows; this brings the user back to the row they
    // were on.
    Query->moveTo(remembered);
}

void TF_PesquisaGlobal5Report::b_SelecionarTodosClick()
{
    marcar(Mark::All);
}

void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick()
{
    marcar(Mark::None);
}

void TF_PesquisaGlobal5Report::b_InverterSelecaoClick()
{
    marcar(Mark::Invert);
}

void TF_PesquisaGlobal5Report::cxGrid1DblClick()
{
    if (Query->isEmpty())
        return;
    // gather looks at ticks, not at the current row, so the double-clicked row must be ticked
    // before OK. Rows ticked earlier are returned along with it.
    if (parametrosPesquisa.utilizaMultiplasSelecao)
        setSelection(Query->currentRow(), 1);
    B_OK->click();
}

} // namespace talix
