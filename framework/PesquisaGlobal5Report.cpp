/*
 * Runs a modal search over a statement supplied by the caller and returns values of one result
 * column as strings. The caller fills parametrosPesquisa and calls Open, which opens the wrapped
 * statement once to learn its fields, lays out the grid and runs the dialog. Showing the window
 * starts the first search through Localiza, and later searches rebuild the statement and reopen
 * Query. Rows reach the table through a model and a sorting proxy, while the current rows of query
 * and grid follow each other. After OK, gather reads the current or ticked rows before Open clears
 * the parameters and closes the query.
 */
#include "framework/PesquisaGlobal5Report.h"

#include "dbaccess/DbError.h"
#include "dbaccess/QueryModel.h"
#include "dbaccess/SqlParams.h"
#include "framework/Abort.h"
#include "framework/BusyCursor.h"
#include "framework/LookupSearch.h"
#include "framework/ModuleApplication.h"
#include "framework/Prompts.h"
#include "framework/TitleOrdering.h"
#include "framework/Widgets.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSortFilterProxyModel>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace talix {

// The constructor does not set this pointer, so it stays null until the code that creates the
// window assigns it.
TF_PesquisaGlobal5Report *F_PesquisaGlobal5Report = nullptr;

namespace {

// The caller's statement becomes the derived table T, so conditions can be added outside it
// whatever it contains. It must therefore be valid inside parentheses: "SELECT ID FROM X" becomes
// SELECT T.* FROM (SELECT ID FROM X) T.
const QString kHead = u"SELECT T.*  FROM ("_s;
const QString kTail = u") T "_s;

// Paints the rows (inactive ones red while the flag strip shows), draws the selection
// column as a check box and lets a click tick it.
class CellPainter : public QStyledItemDelegate
{
public:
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
            option->text.clear();
        }
        // The index belongs to the sorting proxy, while rowIsActive expects a row of the query.
        // Without the mapping, a sorted grid would colour the wrong rows.
        const int row = m_sorted->mapToSource(index).row();
        const bool red = m_window->activeFlagShown() && !m_window->rowIsActive(row);
        option->palette.setColor(QPalette::Text, red ? QColor(Qt::red) : QColor(Qt::black));
        option->palette.setColor(QPalette::Highlight, QColor(10, 36, 106));
        option->palette.setColor(QPalette::HighlightedText, Qt::white);
    }

    // Ticks on the release of the left button. The table has its edit triggers switched off, so
    // this is the path by which a click changes a cell; returning true marks the event as handled.
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override
    {
        if (index.column() == TF_PesquisaGlobal5Report::grdColunSelecionado &&
            event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            // A null flag reads as 0, so the first click on such a row writes 1.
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
    : QDialog(parent), Query(nullptr)
{
    setObjectName(u"F_PesquisaGlobal5Report"_s);
    QVBoxLayout *layout = lookup::windowLayout(this);
    QHBoxLayout *buttons = nullptr;
    QFrame *strip = lookup::buildStrip(this, layout, buttons);
    B_OK = lookup::stripButton(strip, buttons, u"B_OK"_s);
    B_Cancela = lookup::stripButton(strip, buttons, u"B_Cancela"_s);
    B_Localiza = lookup::stripButton(strip, buttons, u"B_Localiza"_s);
    B_Localiza->setEnabled(false);
    buttons->addStretch();

    Panel1 = lookup::searchPanel(this);
    const lookup::ConditionPanel c = lookup::buildConditionPanel(Panel1);
    ComboBox1 = c.columns;
    ComboBox2 = c.operators;
    Word_Search = c.text;
    RadioMaiuscula = c.upper;
    RadioMinuscula = c.lower;
    RadioIdentico = c.identical;
    QStringList operators = lookup::operatorKeys();
    operators.move(0, 2); // "Iniciado", "Finalizado", "Contendo", ...
    lookup::fillOperators(ComboBox2, operators);
    layout->addWidget(Panel1);

    pnlAtivo = new QFrame(this);
    pnlAtivo->setObjectName(u"pnlAtivo"_s);
    auto *flags = new QHBoxLayout(pnlAtivo);
    flags->setContentsMargins(6, 2, 6, 2);
    chkAtivos = flagBox(pnlAtivo, flags, u"chkAtivos"_s, true);
    chkInativos = flagBox(pnlAtivo, flags, u"chkInativos"_s, false);
    flags->addStretch();
    layout->addWidget(pnlAtivo);

    cxGrid1 = new QTableView(this);
    cxGrid1->setObjectName(u"cxGrid1"_s);
    cxGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1->setWordWrap(false);
    cxGrid1->verticalHeader()->hide();
    cxGrid1->horizontalHeader()->setSectionsClickable(true);
    cxGrid1->horizontalHeader()->setSortIndicatorShown(false);
    // The table keeps this proxy for its whole life and only the model behind it is replaced, so
    // the selection model connected further down stays valid when bindQuery builds a new model.
    m_sorted = new QSortFilterProxyModel(this);
    m_sorted->setSortRole(Qt::EditRole); // numbers and dates by value, not by their text
    cxGrid1->setModel(m_sorted);
    cxGrid1->setItemDelegate(new CellPainter(this, m_sorted));
    layout->addWidget(cxGrid1, 1);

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
    layout->addWidget(pnlMultiplasSelecao);

    m_keys = new lookup::MenuKeys(this);
    PopupMenu1 = m_keys->attach(this, u"PopupMenu1"_s);
    OK1 = lookup::menuEntry(PopupMenu1, u"OK1"_s, lookup::kEnter);
    Cancela1 = lookup::menuEntry(PopupMenu1, u"Cancela1"_s, lookup::kEsc);
    Localizar1 = lookup::menuEntry(PopupMenu1, u"Localizar1"_s, lookup::kF3);
    // the search box keeps its editing menu: its keys only
    PopupMenu2 = m_keys->attach(Word_Search, u"PopupMenu2"_s, false);
    // Enter means search while the search box has the focus, whereas the window's own menu gives
    // the same key to OK.
    Localizar2 = lookup::menuEntry(PopupMenu2, u"Localizar2"_s, lookup::kEnter);

    // Handlers run inside guarded because Qt does not support exceptions passing through its
    // signal delivery, and Localiza ends one of its ordinary outcomes by throwing Abort.
    connect(B_OK, &QToolButton::clicked, this, [this] { guarded([this] { B_OKClick(); }); });
    connect(B_Cancela, &QToolButton::clicked, this,
            [this] { guarded([this] { B_CancelaClick(); }); });
    connect(B_Localiza, &QToolButton::clicked, this,
            [this] { guarded([this] { B_LocalizaClick(); }); });
    connect(OK1, &QAction::triggered, this, [this] { B_OK->click(); });
    connect(Cancela1, &QAction::triggered, this, [this] { B_Cancela->click(); });
    connect(Localizar1, &QAction::triggered, this,
            [this] { guarded([this] { Localiza(false); }); });
    connect(Localizar2, &QAction::triggered, this, [this] { guarded([this] { Localiza(true); }); });
    connect(Word_Search, &QLineEdit::textChanged, this,
            [this](const QString &text) { B_Localiza->setEnabled(!text.isEmpty()); });
    // The signal is clicked and not toggled, so showEvent can reset both boxes in code without
    // starting extra searches.
    connect(chkAtivos, &QCheckBox::clicked, this, [this] { guarded([this] { Localiza(false); }); });
    connect(chkInativos, &QCheckBox::clicked, this,
            [this] { guarded([this] { Localiza(false); }); });
    connect(b_SelecionarTodos, &QToolButton::clicked, this,
            [this] { guarded([this] { b_SelecionarTodosClick(); }); });
    connect(b_DesmarcarTodos, &QToolButton::clicked, this,
            [this] { guarded([this] { b_DesmarcarTodosClick(); }); });
    connect(b_InverterSelecao, &QToolButton::clicked, this,
            [this] { guarded([this] { b_InverterSelecaoClick(); }); });
    lookup::onDoubleClick(cxGrid1, [this] { guarded([this] { cxGrid1DblClick(); }); });
    // the grid's own sorting of the rows it has loaded
    connect(cxGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        QHeaderView *header = cxGrid1->horizontalHeader();
        // A first click on a column sorts ascending, a second one descending, a third ascending
        // again; moving to another column starts at ascending.
        const bool ascending =
            !(m_sorted->sortColumn() == column && m_sorted->sortOrder() == Qt::AscendingOrder);
        const Qt::SortOrder order = ascending ? Qt::AscendingOrder : Qt::DescendingOrder;
        m_sorted->sort(column, order);
        header->setSortIndicatorShown(true);
        header->setSortIndicator(column, order);
    });
    connect(cxGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                if (!current.isValid() || !Query || !Query->isActive())
                    return;
                const int row = m_sorted->mapToSource(current).row();
                // Skipping the move when the query is already on that row stops the grid and
                // followQueryRow from calling each other in turn.
                if (row >= 0 && row != Query->currentRow())
                    guarded([&] { Query->moveTo(row); });
            });
    // every opening resets the grid: hidden columns and widths come back each time
    connect(m_sorted, &QAbstractItemModel::modelReset, this, [this] {
        // Columns missing from m_hidden count as hidden, which covers a reset that happens before
        // Open has filled the list.
        for (int i = 0; i < kGridColumns; ++i)
            cxGrid1->setColumnHidden(i, m_hidden.value(i, true));
        if (!m_fillWidth)
            cxGrid1->resizeColumnsToContents();
        cxGrid1->setColumnWidth(grdColunSelecionado, 41);
    });

    // Comes after the proxy, the table and the reset handler exist, because it attaches the model
    // to the proxy at once.
    bindQuery();
    resize(640, 440);
    retranslateUi();
    resetParametros();
}

TF_PesquisaGlobal5Report::~TF_PesquisaGlobal5Report() = default;

void TF_PesquisaGlobal5Report::retranslateUi()
{
    setWindowTitle(tr("Pesquisa "));
    B_OK->setText(tr("&OK"));
    B_Cancela->setText(tr("&Cancela"));
    B_Localiza->setText(tr("&Localizar"));
    B_Localiza->setToolTip(tr("Localiza um registro"));
    RadioMaiuscula->setText(tr("&Maiúsculas"));
    RadioMinuscula->setText(tr("Mi&núsculas"));
    RadioIdentico->setText(tr("&Idêntico"));
    lookup::retranslateOperators(ComboBox2);
    chkAtivos->setText(tr("Ativos"));
    chkInativos->setText(tr("Inativos"));
    b_SelecionarTodos->setToolTip(tr("Selecionar Todos"));
    b_DesmarcarTodos->setToolTip(tr("Desmarcar Todos"));
    b_InverterSelecao->setToolTip(tr("Inverter Seleção"));
    OK1->setText(tr("&OK"));
    Cancela1->setText(tr("&Cancela"));
    Localizar1->setText(tr("&Localizar"));
    Localizar2->setText(tr("&Localizar"));
}

void TF_PesquisaGlobal5Report::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
}

// QDialog would reject the window on Escape by itself. Swallowing the key here leaves cancelling
// to the Cancela1 entry, which goes through B_Cancela.
void TF_PesquisaGlobal5Report::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

// Called by the constructor and again by each Open. It returns early when bindToDataBase reports
// false and a model already exists; otherwise it prepares the query and builds a new model for it.
void TF_PesquisaGlobal5Report::bindQuery()
{
    if (!lookup::bindToDataBase(Query, this) && m_model)
        return;
    // the selection flag changes in the loaded rows only: nothing is ever written back
    Query->setCachedUpdates(true);
    Query->setUpdateObject(&m_noStatements);
    connect(Query, &db::Query::currentRowChanged, this, &TF_PesquisaGlobal5Report::followQueryRow);
    auto *model = new db::QueryModel(Query, this);
    connect(model, &db::QueryModel::failed, this, [](const QString &message, const QString &state) {
        guarded([&] { throw db::DbError(message, state); });
    });
    // The proxy moves to the new model before the old one is deleted, so it never points at a
    // destroyed source.
    m_sorted->setSourceModel(model);
    delete m_model;
    m_model = model;
}

// Moves the grid to the query's row, given as a row of the query and mapped to its sorted
// position. Rows the model has not loaded are ignored.
void TF_PesquisaGlobal5Report::followQueryRow(int row)
{
    if (row < 0 || !m_model || row >= m_model->rowCount())
        return;
    // Stopping when the grid is already there keeps the column the user is in and ends the
    // exchange with the currentRowChanged handler.
    const QModelIndex current = cxGrid1->currentIndex();
    if (current.isValid() && m_sorted->mapToSource(current).row() == row)
        return;
    int column = 0;
    // Looks for the first visible column. In single selection column 0 is hidden, so the search
    // stops at column 1; it never goes past the last grid column.
    while (column < kGridColumns - 1 && cxGrid1->isColumnHidden(column))
        ++column;
    const QModelIndex index = m_sorted->mapFromSource(m_model->index(row, column));
    cxGrid1->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                          QItemSelectionModel::Rows);
}

// Open calls this on its way out, after a cancel or an error as well, so the caller has to fill
// the parameters again before each opening.
void TF_PesquisaGlobal5Report::resetParametros()
{
    parametrosPesquisa = TParametrosPesquisa();
}

bool TF_PesquisaGlobal5Report::activeFlagShown() const
{
    // isHidden reflects only what Open set on the strip. isVisible would also be false whenever
    // the window itself is not on screen.
    return !pnlAtivo->isHidden();
}

// Takes a row of the query, not of the sorted grid. Only a value whose trimmed text is "1" is
// active; null, other values and a missing column count as inactive.
bool TF_PesquisaGlobal5Report::rowIsActive(int row) const
{
    const int field = Query && Query->isActive() && !m_activeField.isEmpty()
                          ? Query->fieldIndex(m_activeField)
                          : -1;
    if (field < 0)
        return false;
    return Query->valueAt(row, field).toString().trimmed() == u"1"_s;
}

// One entry per line, with the two markers last. MontaSQL opens the list as it is, and Localiza
// passes it to withCondition to add the search condition.
QStringList TF_PesquisaGlobal5Report::baseStatement() const
{
    return {kHead, parametrosPesquisa.Sql, kTail, kWhereMarker, kOrderByMarker};
}

void TF_PesquisaGlobal5Report::MontaSQL()
{
    const BusyCursor busy;
    Query->close();
    Query->setSql(baseStatement());
    Query->open();
}

// Only the SQL text is returned; the value to bind stays in m_boundValue until Localiza assigns it
// to the search parameter. Text and value must come from the same call, or the search would bind a
// value meant for another operator.
QString TF_PesquisaGlobal5Report::Predicado(const QString &operador, const QString &valor)
{
    const lookup::Predicate p = lookup::predicado(operador, valor);
    m_boundValue = p.value;
    return p.sql;
}

// Returns no value when the user cancels. An accepted window gives a list, which may be empty in
// multiple selection when nothing is ticked.
std::optional<QStringList> TF_PesquisaGlobal5Report::Open()
{
    std::optional<QStringList> result;
    try {
        bindQuery();
        TParametrosPesquisa &p = parametrosPesquisa;
        const bool multi = p.utilizaMultiplasSelecao;
        pnlMultiplasSelecao->setVisible(multi);
        // A name given by the caller wins. Otherwise the word is looked for anywhere in the
        // statement, ignoring case, so "select id, ativo from x" turns the flag strip on.
        if (p.nomeCampoAtivo.isEmpty() && p.Sql.toUpper().contains(u"ATIVO"_s))
            p.nomeCampoAtivo = u"ATIVO"_s;
        pnlAtivo->setVisible(!p.nomeCampoAtivo.isEmpty());
        // Has to run before the layout below, which takes the field names and types from the open
        // query.
        MontaSQL();
        m_columnTypes = lookup::columnTypes(*Query);

        Panel1->show();
        B_Localiza->show();
        B_Localiza->setEnabled(!Word_Search->text().isEmpty());
        Localizar1->setEnabled(true);

        // the grid's columns: the check box, nine data columns, the active flag
        QList<db::ColumnSpec> columns(kGridColumns);
        columns[grdColunSelecionado].width = 41;
        columns[grdColunSelecionado].editable = true;
        const QStringList names = Query->fieldNames();
        m_activeField.clear();
        m_selField.clear();
        for (int i = 0; i < names.size(); ++i) {
            const QString &name = names.at(i);
            // The comparison ignores case, but the spelling used by the result is kept, because
            // Localiza later quotes the name.
            if (!p.nomeCampoAtivo.isEmpty() && name.toUpper() == p.nomeCampoAtivo.toUpper())
                m_activeField = name;
            if (multi && name.toUpper() == u"SEL"_s)
                m_selField = name;
            // wider results keep their further columns out of the grid, searchable still
            const int column = multi ? i : i + 1;
            // With multiple selection, field 0 falls on the check box column, so the statement
            // must return SEL first: SEL, ID, NOME take columns 0, 1 and 2. In single selection ID
            // and NOME take columns 1 and 2, and column 0 stays unbound.
            if (column < grdAtivo) {
                columns[column].fieldName = name;
                if (column != grdColunSelecionado)
                    columns[column].title = name;
            }
        }
        columns[grdAtivo].fieldName = m_activeField.isEmpty() ? p.nomeCampoAtivo : m_activeField;

        ComboBox1->clear();
        for (const QString &name : names)
            if (name != m_activeField)
                ComboBox1->addItem(name);
        const int listed = ComboBox1->count();
        // The first grid column with nothing to show. With ID, NOME, ATIVO in single selection,
        // listed is 2 and hiding starts at column 3; with SEL in front, listed is 3 and it starts
        // at 3 too. The active column is not counted, so the result fits statements that return it
        // last.
        const int firstUnbound = multi ? listed : listed + 1;
        m_hidden = QList<bool>(kGridColumns, false);
        m_hidden[grdColunSelecionado] = !multi;
        for (int i = qMax(firstUnbound, 1); i < grdAtivo; ++i)
            m_hidden[i] = true;
        m_hidden[grdAtivo] = true;
        m_fillWidth = listed <= 3;
        cxGrid1->horizontalHeader()->setSectionResizeMode(m_fillWidth ? QHeaderView::Stretch
                                                                      : QHeaderView::Interactive);
        // m_hidden and m_fillWidth must be filled by now, since the modelReset handler reads both.
        m_model->setColumns(columns);
        // SEL leaves the search list only here, because the count above had to include it.
        if (!m_selField.isEmpty())
            ComboBox1->removeItem(
                ComboBox1->findText(m_selField, Qt::MatchExactly | Qt::MatchCaseSensitive));

        // DefaultField counts from 1 over the entries left in the list, without SEL and the active
        // column: for SEL, ID, NOME the value 1 selects ID. A value of 0 selects nothing.
        ComboBox1->setCurrentIndex(p.DefaultField - 1);
        // Also counted from 1, in the reordered list, so 1 means "Iniciado".
        ComboBox2->setCurrentIndex(p.DefaultOperator - 1);

        const bool accepted = exec() == QDialog::Accepted;
        if (accepted) {
            result = QStringList();
            // Must come before the reset and the close below, as it reads both the parameters and
            // the open query.
            gather(*result);
        }
    } catch (...) {
        // told here: the caller only learns that nothing was chosen
        ModuleApplication::instance().handleCurrentException();
    }
    resetParametros();
    // Closing has its own try block, so an error here is reported without losing the result
    // already gathered.
    try {
        Query->close();
    } catch (...) {
        ModuleApplication::instance().handleCurrentException();
    }
    return result;
}

void TF_PesquisaGlobal5Report::gather(QStringList &out)
{
    if (!Query->isActive())
        return;
    const bool multi = parametrosPesquisa.utilizaMultiplasSelecao;
    // ResultField counts from 1 among the data columns. In single selection 2 means field 1; in
    // multiple selection SEL occupies field 0, so 2 is used directly as field 2.
    const int column = multi ? parametrosPesquisa.ResultField : parametrosPesquisa.ResultField - 1;
    if (column < 0 || column >= Query->fieldCount())
        throw std::out_of_range(
            QCoreApplication::translate("PesquisaGlobal",
                                        "A coluna %1 não existe no resultado da pesquisa.")
                .arg(parametrosPesquisa.ResultField)
                .toStdString());
    // The reference is taken once and read again after each move, giving the value of whichever
    // row the query is on.
    db::Field &value = Query->field(column);
    if (!multi) {
        out << value.asString();
        return;
    }
    if (Query->isEmpty())
        return;
    Query->first();
    // Rows count from 0, so a failed move to row 1 means there is just one row.
    if (!Query->moveTo(1)) {
        Query->first();
        out << value.asString(); // a single row counts as chosen, ticked or not
        return;
    }
    const int sel = Query->fieldIndex(m_selField);
    const int rows = Query->recordCount();
    // Walks the rows in query order, so the returned list does not follow the sorting chosen in
    // the grid.
    for (int row = 0; row < rows; ++row) {
        if (sel >= 0 && Query->valueAt(row, sel).toDouble() == 1) {
            Query->moveTo(row);
            out << value.asString();
        }
    }
}

void TF_PesquisaGlobal5Report::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, for example on restoring a minimised window;
    // they must not reset the boxes or repeat the search.
    if (event->spontaneous())
        return;
    Word_Search->setFocus();
    Word_Search->selectAll();
    chkInativos->setChecked(false);
    chkAtivos->setChecked(true);
    // Tells Localiza that exec has not yet started its loop. It is cleared outside the guarded
    // call because Localiza may leave by throwing.
    m_showing = true;
    guarded([this] { Localiza(false); });
    m_showing = false;
}

void TF_PesquisaGlobal5Report::B_LocalizaClick()
{
    Localiza(false);
}

// One row confirms the window, two or more throw Abort, and none returns normally. Code placed
// after a call to this method is therefore skipped when several rows are found, and fromSearchBox
// matters only for an empty result.
void TF_PesquisaGlobal5Report::Localiza(bool fromSearchBox)
{
    const bool flagShown = activeFlagShown();
    if (flagShown && !chkAtivos->isChecked() && !chkInativos->isChecked()) {
        prompts::message(tr("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"),
                         prompts::Icon::Information);
        return;
    }
    {
        // The inner block ends the busy cursor before the window is confirmed or the action
        // aborted.
        const BusyCursor busy;
        const QString line = lookup::conditionLine(this, m_columnTypes);
        QStringList lines = lookup::withCondition(baseStatement(), line);
        if (flagShown) {
            const QString active = db::quoteIdentifier(
                m_activeField.isEmpty() ? parametrosPesquisa.nomeCampoAtivo : m_activeField);
            // With only chkAtivos ticked the added line compares the column with 1, with only
            // chkInativos with 0. Both ticked add a blank line, so rows whose flag is null appear
            // only then. The text starts with AND, so it relies on the list already ending in a
            // WHERE clause.
            if (chkAtivos->isChecked() && !chkInativos->isChecked())
                lines << u" AND "_s + active + u" = 1 "_s;
            else if (chkInativos->isChecked() && !chkAtivos->isChecked())
                lines << u" AND "_s + active + u" = 0 "_s;
            else
                lines << QString();
        }
        Query->close();
        Query->setSql(lines);
        // Read after the condition line has been built, since m_boundValue has to match the
        // operator in the statement.
        Query->param(lookup::kSearchParam).setAsString(m_boundValue);
        Query->open();
    }
    if (!Query->isEmpty()) {
        Query->first();
        if (!Query->moveTo(1)) {
            if (m_showing) // the dialog's own loop has to be running to end it
                QMetaObject::invokeMethod(B_OK, &QToolButton::click, Qt::QueuedConnection);
            else
                B_OK->click();
            return;
        }
        // The move to row 1 above was only a test for a second row, so the query goes back to the
        // first one before the action ends.
        Query->first();
        throw Abort();
    }
    if (fromSearchBox)
        cxGrid1->setFocus();
}

// Expects a row of the query. The edit applies to the current row, so the query moves there first
// and stays there; callers that care about the position restore it, as marcar does.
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
    // Loads the remaining rows first, so the mark reaches the whole result and not just the part
    // already scrolled into view.
    Query->fetchAll();
    // the grid's display order, taken before any change can re-sort it
    QList<int> order;
    for (int r = 0; r < m_sorted->rowCount(); ++r)
        order << m_sorted->mapToSource(m_sorted->index(r, 0)).row();
    const int sel = Query->fieldIndex(m_selField);
    for (const int row : std::as_const(order)) {
        double value = mark == Mark::All ? 1 : 0;
        // Any non-zero flag becomes 0, while 0 and null become 1.
        if (mark == Mark::Invert)
            value = Query->valueAt(row, sel).toDouble() != 0 ? 0 : 1;
        setSelection(row, value);
    }
    // setSelection left the query on the last marked row; this returns it, and with it the grid,
    // to where the user was.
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
    // Ticks the row before confirming, because gather collects only ticked rows when there are
    // several. It sets 1 instead of toggling, and rows ticked earlier are returned as well.
    if (parametrosPesquisa.utilizaMultiplasSelecao)
        setSelection(Query->currentRow(), 1);
    B_OK->click();
}

void TF_PesquisaGlobal5Report::B_OKClick()
{
    accept();
}

void TF_PesquisaGlobal5Report::B_CancelaClick()
{
    reject();
}

} // namespace talix
