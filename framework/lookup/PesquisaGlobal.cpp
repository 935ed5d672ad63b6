/*
 * Runs three reusable lookup windows, each of which shows a statement's rows modally and returns
 * one column of the confirmed row. Every Open follows the same path: bindQuery puts the query on
 * the current database, exec shows the window, and finishOpen reads the answer before closing the
 * query. TF_PesquisaGlobal opens the statement already in Query from FormShow, so Query,
 * ResultField and WordSearch must be set beforehand; the other two take the SQL as an argument and
 * open it before showing. The windows are reused, so state that Open or FormShow does not reset
 * carries over to the next opening.
 */
#include "framework/lookup/PesquisaGlobal.h"

#include "dbaccess/Query.h"
#include "dbaccess/SqlParams.h"
#include "framework/controls/Editors.h"
#include "framework/controls/ViewHelpers.h"
#include "framework/core/Abort.h"
#include "framework/core/BusyCursor.h"
#include "framework/core/ModuleApplication.h"
#include "framework/core/Prompts.h"
#include "framework/grid/Grids.h"
#include "framework/grid/TitleOrdering.h"
#include "framework/lookup/LookupSearch.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <stdexcept>
#include <vector>

using namespace Qt::StringLiterals;

namespace talix {

// A QPointer goes back to null when its window is destroyed.
QPointer<TF_PesquisaGlobal> F_PesquisaGlobal;
QPointer<TF_PesquisaGlobal2> F_PesquisaGlobal2;
QPointer<TF_PesquisaGlobal5> F_PesquisaGlobal5;

namespace {

// The value of a 1-based column of the current row; Null without a current row.
QVariant columnValue(db::Query &query, int column)
{
    if (!query.isActive())
        return {};
    // With three columns, 1 to 3 are valid and 0 or 4 throw. Open reads the column only after a
    // confirmation, so a wrong number does not show when the user cancels.
    if (column < 1 || column > query.fieldCount())
        throw std::out_of_range(
            QCoreApplication::translate("PesquisaGlobal",
                                        "A coluna %1 não existe no resultado da pesquisa.")
                .arg(column)
                .toStdString());
    return query.field(column - 1).value();
}

// Reads the answer of a modal showing, then closes the query on every path.
template <class Read> QVariant finishOpen(db::Query &query, bool accepted, Read read)
{
    QVariant result;
    // `read` needs the query still open, as it takes values from the current row. A cancelled
    // window skips it and returns an invalid QVariant.
    try {
        if (accepted)
            result = read();
    } catch (...) {
        query.close();
        throw;
    }
    query.close();
    return result;
}

} // namespace

// ---------------------------------------------------------------- TF_PesquisaGlobal

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget *parent)
    : lookup::LookupWindow(u"F_PesquisaGlobal"_s, parent)
{
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName(u"Word_Search"_s);
    keepNulOut(Word_Search);
    B_Pesquisa = new QPushButton(Panel1);
    B_Pesquisa->setObjectName(u"B_Pesquisa"_s);
    // As an auto-default button it could take Enter in the dialog; the menu entries decide what
    // Enter does.
    B_Pesquisa->setAutoDefault(false);
    Label1 = new QLabel(Panel1);
    Label1->setObjectName(u"Label1"_s);
    RadioButton1 = new QRadioButton(Panel1);
    RadioButton1->setObjectName(u"RadioButton1"_s);
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(Panel1);
    RadioButton2->setObjectName(u"RadioButton2"_s);
    RadioButton3 = new QRadioButton(Panel1);
    RadioButton3->setObjectName(u"RadioButton3"_s);
    auto *grid = new QGridLayout(Panel1);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->addWidget(Word_Search, 0, 0, 1, 4);
    grid->addWidget(B_Pesquisa, 0, 4);
    grid->addWidget(Label1, 1, 0);
    grid->addWidget(RadioButton1, 1, 1);
    grid->addWidget(RadioButton2, 1, 2);
    grid->addWidget(RadioButton3, 1, 3);

    DBGrid1 = addResultGrid();

    // Enter confirms in the grid and searches in the panel, because MenuKeys tries the menu
    // nearest the focus. Esc and F3 belong to the grid's menu, so they are not dispatched from the
    // panel.
    PopupMenu1 = m_keys->attach(DBGrid1, u"PopupMenu1"_s);
    OK1 = addOkEntry(PopupMenu1);
    Cancela1 = addCancelEntry(PopupMenu1);
    Pesquisar1 = lookup::menuEntry(PopupMenu1, u"Pesquisar1"_s, lookup::f3Keys());
    PopupMenu2 = m_keys->attach(Panel1, u"PopupMenu2"_s);
    Pesquisar2 = lookup::menuEntry(PopupMenu2, u"Pesquisar2"_s, lookup::enterKeys());

    connectSearch(B_Pesquisa, Pesquisar1, Pesquisar2, DBGrid1, [this] { B_PesquisaClick(); });
    connect(DBGrid1, &QueryGrid::titleClicked, this,
            [this](int column) { guarded([&] { OrdenaGridPorTitulo(DBGrid1, column); }); });

    // Comes last because it writes the texts of the buttons and entries created above.
    retranslateUi();
}

TF_PesquisaGlobal::~TF_PesquisaGlobal() = default;

void TF_PesquisaGlobal::retranslateUi()
{
    LookupWindow::retranslateUi();
    B_Pesquisa->setText(tr("&Pesquisar"));
    Label1->setText(tr("Modo de Pesquisa:"));
    RadioButton1->setText(tr("Conteúdo"));
    RadioButton1->setToolTip(tr("Considera o conteúdo do campo para executar a pesquisa"));
    RadioButton2->setText(tr("Iniciado por"));
    RadioButton2->setToolTip(tr("Considera o início do campo para executar a pesquisa"));
    RadioButton3->setText(tr("Finalizado por"));
    RadioButton3->setToolTip(tr("Considera o final do campo para executar a pesquisa"));
    Pesquisar1->setText(B_Pesquisa->text());
    Pesquisar2->setText(B_Pesquisa->text());
}

void TF_PesquisaGlobal::bindQuery()
{
    // After a replacement the grid still points at the deleted query, so it must get the new one
    // before the window shows.
    if (lookup::bindToDataBase(Query, this))
        DBGrid1->setQuery(Query);
}

QVariant TF_PesquisaGlobal::Open()
{
    bindQuery();
    // exec leads to FormShow through showEvent, and that is where the query is opened.
    const bool accepted = exec() == QDialog::Accepted;
    return finishOpen(*Query, accepted, [this] {
        QVariantList row;
        if (Query->isActive())
            for (int i = 0; i < Query->fieldCount(); ++i)
                row.append(Query->field(i).value());
        // This may throw, so m_results is replaced only afterwards. After a failure or a cancel,
        // GetResults still answers from the last confirmed row.
        QVariant value = columnValue(*Query, ResultField);
        m_results = row;
        return value;
    });
}

QVariant TF_PesquisaGlobal::GetResults(int index) const
{
    // Counts from 1; an index of 0 or past the last column yields an invalid QVariant, because
    // value() checks the range.
    return m_results.value(index - 1);
}

void TF_PesquisaGlobal::FormShow()
{
    Pesquisar1->setEnabled(WordSearch);
    Word_Search->clear();
    if (WordSearch) {
        Panel1->show();
        Word_Search->setFocus();
        // The box has just been cleared, so the first list opens with wildcards only: "%%" for
        // RadioButton1, "%" for the other two.
        bindWordSearch();
    } else {
        Panel1->hide();
        DBGrid1->setFocus();
    }
    const BusyCursor busy;
    Query->close();
    Query->open();
}

void TF_PesquisaGlobal::bindWordSearch()
{
    // " ana" gives "%ANA%", "ANA%" or "%ANA" by the chosen button. The letters a-z arrive as
    // capitals, so the caller's statement has to compare against capitals.
    const QString value = lookup::asciiUpper(Word_Search->text()).trimmed();
    QString pattern = u"%"_s + value + u"%"_s;
    if (RadioButton2->isChecked())
        pattern = value + u"%"_s;
    else if (RadioButton3->isChecked())
        pattern = u"%"_s + value;
    Query->param(u"WordSearch"_s).setAsString(pattern);
}

void TF_PesquisaGlobal::B_PesquisaClick()
{
    const BusyCursor busy;
    bindWordSearch();
    // Closed after binding and opened again, so that the rows come from the new pattern.
    Query->close();
    Query->open();
}

void TF_PesquisaGlobal::OrdenaGridPorTitulo(QueryGrid *grid, int column)
{
    const BusyCursor busy;
    db::Query *query = grid ? grid->query() : nullptr;
    if (!query)
        return;
    // Taken before reorderGrid touches the query, so that the catch can put back both text and
    // values.
    const QStringList previous = query->sql();
    const std::vector<lookup::SavedParam> params = lookup::saveParams(*query);
    try {
        reorderGrid(grid, column, [](const QStringList &lines, const QString &quoted) {
            return statement::plainReversibleOrdering(lines.join(u'\n'), quoted);
        });
    } catch (const std::exception &) {
        prompts::message(tr("Erro no filtro!"), prompts::Icon::Error);
        // The text goes first, as restoreParams fills only parameters the query has. Reopening
        // brings the old order back to the grid, and Abort then ends the action.
        query->setSql(previous);
        lookup::restoreParams(*query, params);
        query->close();
        query->open();
        throw Abort();
    }
}

// ---------------------------------------------------------------- TF_PesquisaGlobal2

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget *parent)
    : lookup::ConditionWindow(u"F_PesquisaGlobal2"_s, lookup::operatorKeys(), parent)
{
    B_Pesquisa = addStripButton(u"B_Pesquisa"_s);
    DBGrid1 = addResultGrid();

    // Esc and F3 hang on the window and work from any of its controls; Enter searches in the panel
    // and confirms in the grid.
    PopupMenu1 = m_keys->attach(this, u"PopupMenu1"_s);
    Cancela1 = addCancelEntry(PopupMenu1);
    Pesquisar1 = lookup::menuEntry(PopupMenu1, u"Pesquisar1"_s, lookup::f3Keys());
    PopupMenu2 = m_keys->attach(Panel1, u"PopupMenu2"_s);
    Pesquisar2 = lookup::menuEntry(PopupMenu2, u"Pesquisar2"_s, lookup::enterKeys());
    // the grid's own key handler, with nothing to show on a right click
    PopupMenu3 = m_keys->attach(DBGrid1, u"PopupMenu3"_s, false);
    OK1 = addOkEntry(PopupMenu3);

    connectSearch(B_Pesquisa, Pesquisar1, Pesquisar2, DBGrid1, [this] { B_PesquisaClick(); });
    connect(DBGrid1, &QueryGrid::titleClicked, this,
            [this](int column) { guarded([&] { DBGrid1TitleClick(column); }); });

    retranslateUi();
}

TF_PesquisaGlobal2::~TF_PesquisaGlobal2() = default;

void TF_PesquisaGlobal2::retranslateUi()
{
    ConditionWindow::retranslateUi();
    B_Pesquisa->setText(tr("&Pesquisar"));
    Pesquisar1->setText(B_Pesquisa->text());
    Pesquisar2->setText(B_Pesquisa->text());
}

void TF_PesquisaGlobal2::bindQuery()
{
    // Does nothing once the query is on the module's database, so later openings leave the grid's
    // query alone.
    if (lookup::bindToDataBase(Query, this))
        DBGrid1->setQuery(Query);
}

QVariant TF_PesquisaGlobal2::Open(const QString &SQL, int ResultField, int DefaultField,
                                  int DefaultOperator, pgStyle Style)
{
    // the titles are the caller's for this opening: the next caller starts from the names
    struct ForgetTitles
    {
        TF_PesquisaGlobal2 *w;
        // Runs however Open ends, by return or by exception, and only after finishOpen has read
        // the answer.
        ~ForgetTitles()
        {
            w->m_columnTitles.clear();
            w->DBGrid1->setColumns({});
        }
    } forget{this};
    bindQuery();
    // Opened before exec, because the titles and the column list below need the field names of the
    // result.
    openStatement(statement::lookupStatement(SQL));
    if (!m_columnTitles.isEmpty()) {
        QList<db::ColumnSpec> columns;
        // A field without a title keeps its name: with a title only for NOME, the fields ID and
        // NOME show as ID and that title.
        for (const QString &name : Query->fieldNames())
            columns.append({name, m_columnTitles.value(name, name)});
        DBGrid1->setColumns(columns);
    }
    const bool words = Style == pgStyle::pgWordSearch;
    Panel1->setVisible(words);
    B_Pesquisa->setVisible(words);
    // Hiding the panel already puts its Enter entry out of reach; F3 hangs on the window and has
    // to be disabled by itself.
    Pesquisar1->setEnabled(words);
    if (words)
        listColumns(DefaultField, DefaultOperator);
    const bool accepted = exec() == QDialog::Accepted;
    return finishOpen(*Query, accepted, [&] { return columnValue(*Query, ResultField); });
}

void TF_PesquisaGlobal2::FormShow()
{
    // isVisibleTo asks for the panel's state within the window, as Open set it, whether or not the
    // window itself is on screen.
    if (Panel1->isVisibleTo(this) && Word_Search->isEnabled())
        Word_Search->setFocus();
    else
        DBGrid1->setFocus();
}

void TF_PesquisaGlobal2::B_PesquisaClick()
{
    search();
}

void TF_PesquisaGlobal2::DBGrid1TitleClick(int column)
{
    orderByMarkedTitle(DBGrid1, column);
}

// ---------------------------------------------------------------- TF_PesquisaGlobal5

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget *parent)
    : lookup::LocateWindow(u"F_PesquisaGlobal5"_s, parent)
{
    DBGrid1 = addResultGrid();
    followOpenings();
    connect(DBGrid1, &QueryGrid::titleClicked, this,
            [this](int column) { guarded([&] { DBGrid1TitleClick(column); }); });
    retranslateUi();
}

TF_PesquisaGlobal5::~TF_PesquisaGlobal5() = default;

void TF_PesquisaGlobal5::bindQuery()
{
    if (!lookup::bindToDataBase(Query, this))
        return;
    // setQuery comes first, since followOpenings connects to the model the grid has at that
    // moment.
    DBGrid1->setQuery(Query);
    followOpenings();
}

void TF_PesquisaGlobal5::followOpenings()
{
    // every opening resets the grid's columns
    connect(DBGrid1->queryModel(), &QAbstractItemModel::modelReset, this,
            &TF_PesquisaGlobal5::hideRowIdColumns);
}

void TF_PesquisaGlobal5::hideRowIdColumns()
{
    const int columns = DBGrid1->model() ? DBGrid1->model()->columnCount() : 0;
    // Each column is set both ways: if ROWID was the second column of the last statement, the
    // second column of this one must show again.
    for (int i = 0; i < columns; ++i)
        DBGrid1->setColumnHidden(i, DBGrid1->fieldNameOfColumn(i).toUpper() == u"ROWID"_s);
}

QVariant TF_PesquisaGlobal5::Open(const QString &SQL, int ResultField, int DefaultField,
                                  int DefaultOperator, pgStyle Style, const QString &OrderField)
{
    bindQuery();
    const QString order = OrderField.trimmed();
    // A blank OrderField passes on no ordering column; any other is quoted, so it enters the SQL
    // as an identifier.
    openStatement(statement::lookupStatement(
        SQL, statement::kLookupTable, order.isEmpty() ? QString() : db::quoteIdentifier(order)));
    const bool words = Style == pgStyle::pgWordSearch;
    showSearch(words);
    if (words) {
        // With the columns ROWID and NOME, a DefaultField of 2 selects NOME, which stays selected
        // once ROWID is removed. The loop below runs from the end so that a removal does not shift
        // entries still to be checked.
        listColumns(DefaultField, DefaultOperator);
        // the default is chosen first, counting ROWID
        for (int i = ComboBox1->count() - 1; i >= 0; --i)
            if (ComboBox1->itemText(i).toUpper() == u"ROWID"_s)
                ComboBox1->removeItem(i);
    }
    // Must be set before exec, because FormShow reads it while the dialog is being shown.
    m_tag = Style;
    const bool accepted = exec() == QDialog::Accepted;
    return finishOpen(*Query, accepted, [&] { return columnValue(*Query, ResultField); });
}

void TF_PesquisaGlobal5::FormShow()
{
    if (m_tag == pgStyle::pgWordSearch) {
        Word_Search->setFocus();
        // Text from the previous opening is still in the box; selected, it is replaced by the
        // first character typed.
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus();
    }
}

QWidget *TF_PesquisaGlobal5::resultView() const
{
    return DBGrid1;
}

void TF_PesquisaGlobal5::DBGrid1TitleClick(int column)
{
    orderByMarkedTitle(DBGrid1, column);
}

} // namespace talix
