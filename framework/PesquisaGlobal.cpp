/*
 * Three modal lookup dialogs that let the user narrow and sort rows and hand back one column of
 * the chosen row. Their Open methods first bind the query to the current database, then run exec
 * and read the answer while the query is still open. The first dialog works on whatever SQL is
 * already in Query and fills its WordSearch parameter; the other two wrap the SQL passed to Open
 * and exchange its condition line on each search. Buttons, menu entries and double clicks lead to
 * the same handlers, and MenuKeys decides by focus what Enter, Esc and F3 do.
 */
#include "framework/PesquisaGlobal.h"

#include "dbaccess/Query.h"
#include "dbaccess/SqlParams.h"
#include "framework/Abort.h"
#include "framework/BusyCursor.h"
#include "framework/LookupSearch.h"
#include "framework/ModuleApplication.h"
#include "framework/Prompts.h"
#include "framework/TitleOrdering.h"
#include "framework/Widgets.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <stdexcept>
#include <vector>

using namespace Qt::StringLiterals;

namespace talix {

TF_PesquisaGlobal *F_PesquisaGlobal = nullptr;
TF_PesquisaGlobal2 *F_PesquisaGlobal2 = nullptr;
TF_PesquisaGlobal5 *F_PesquisaGlobal5 = nullptr;

namespace {

// The value of a 1-based column of the current row; Null without a current row.
QVariant columnValue(db::Query &query, int column)
{
    // Tested before the range, so an inactive query gives Null even for a column number that does
    // not exist.
    if (!query.isActive())
        return {};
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
    // Stays an invalid QVariant when the dialog was cancelled, because read is then not called.
    // When it is called, it must run before the close, which takes the current row away.
    QVariant result;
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

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget *parent) : QDialog(parent), Query(nullptr)
{
    setObjectName(u"F_PesquisaGlobal"_s);
    // Query is null at this point, so this creates it. If the database turns up or changes later,
    // bindQuery replaces the object when the dialog opens.
    lookup::bindToDataBase(Query, this);
    QVBoxLayout *layout = lookup::windowLayout(this);
    QHBoxLayout *buttons = nullptr;
    QFrame *strip = lookup::buildStrip(this, layout, buttons);
    B_OK = lookup::stripButton(strip, buttons, u"B_OK"_s);
    B_Cancela = lookup::stripButton(strip, buttons, u"B_Cancela"_s);
    buttons->addStretch();

    Panel1 = lookup::searchPanel(this);
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName(u"Word_Search"_s);
    B_Pesquisa = new QPushButton(Panel1);
    B_Pesquisa->setObjectName(u"B_Pesquisa"_s);
    // Push buttons in a QDialog are auto-default and would be pressed by Enter. Here Enter is left
    // to the menu entries.
    B_Pesquisa->setAutoDefault(false);
    Label1 = new QLabel(Panel1);
    Label1->setObjectName(u"Label1"_s);
    RadioButton1 = new QRadioButton(Panel1);
    RadioButton1->setObjectName(u"RadioButton1"_s);
    // Agrees with bindWordSearch, where "contains" is the case left over when neither of the other
    // buttons is checked.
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
    layout->addWidget(Panel1);

    DBGrid1 = lookup::resultGrid(this, Query);
    layout->addWidget(DBGrid1, 1);

    // Keys depend on the focus. In the grid, Enter confirms, Esc cancels and F3 searches. In the
    // panel, Enter searches and there is no entry for Esc, so Esc does nothing there.
    m_keys = new lookup::MenuKeys(this);
    PopupMenu1 = m_keys->attach(DBGrid1, u"PopupMenu1"_s);
    OK1 = lookup::menuEntry(PopupMenu1, u"OK1"_s, lookup::kEnter);
    Cancela1 = lookup::menuEntry(PopupMenu1, u"Cancela1"_s, lookup::kEsc);
    Pesquisar1 = lookup::menuEntry(PopupMenu1, u"Pesquisar1"_s, lookup::kF3);
    PopupMenu2 = m_keys->attach(Panel1, u"PopupMenu2"_s);
    Pesquisar2 = lookup::menuEntry(PopupMenu2, u"Pesquisar2"_s, lookup::kEnter);

    connect(B_OK, &QToolButton::clicked, this, [this] { guarded([this] { B_OKClick(); }); });
    connect(B_Cancela, &QToolButton::clicked, this,
            [this] { guarded([this] { B_CancelaClick(); }); });
    connect(B_Pesquisa, &QPushButton::clicked, this,
            [this] { guarded([this] { B_PesquisaClick(); }); });
    // Goes through the button, so the action follows the button's enabled state and shares its
    // guarded call.
    connect(OK1, &QAction::triggered, this, [this] { B_OK->click(); });
    connect(Cancela1, &QAction::triggered, this, [this] { B_Cancela->click(); });
    connect(Pesquisar1, &QAction::triggered, this,
            [this] { guarded([this] { B_PesquisaClick(); }); });
    // The focus moves to the grid after the search so that a second Enter picks the row. If the
    // search throws, the focus stays in the panel.
    connect(Pesquisar2, &QAction::triggered, this, [this] {
        guarded([this] {
            B_PesquisaClick();
            DBGrid1->setFocus();
        });
    });
    connect(DBGrid1, &QueryGrid::titleClicked, this,
            [this](int column) { guarded([&] { OrdenaGridPorTitulo(DBGrid1, column); }); });
    lookup::onDoubleClick(DBGrid1, [this] { B_OK->click(); });

    resize(560, 400);
    // Last, because it writes to widgets and actions created above.
    retranslateUi();
}

TF_PesquisaGlobal::~TF_PesquisaGlobal() = default;

void TF_PesquisaGlobal::retranslateUi()
{
    setWindowTitle(tr("Pesquisa "));
    B_OK->setText(tr("&OK"));
    B_Cancela->setText(tr("&Cancela"));
    B_Pesquisa->setText(tr("&Pesquisar"));
    Label1->setText(tr("Modo de Pesquisa:"));
    RadioButton1->setText(tr("Conteúdo"));
    RadioButton1->setToolTip(tr("Considera o conteúdo do campo para executar a pesquisa"));
    RadioButton2->setText(tr("Iniciado por"));
    RadioButton2->setToolTip(tr("Considera o início do campo para executar a pesquisa"));
    RadioButton3->setText(tr("Finalizado por"));
    RadioButton3->setToolTip(tr("Considera o final do campo para executar a pesquisa"));
    OK1->setText(tr("&OK"));
    Cancela1->setText(tr("&Cancela"));
    Pesquisar1->setText(tr("&Pesquisar"));
    Pesquisar2->setText(tr("&Pesquisar"));
}

// Qt sends LanguageChange when a translator is installed or removed, and the texts are then set
// again on the open dialog.
void TF_PesquisaGlobal::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
}

void TF_PesquisaGlobal::keyPressEvent(QKeyEvent *event)
{
    // Esc cancels only where a menu says so
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

// The grid holds a pointer to the query, so it must be given the new one whenever the old object
// was replaced.
void TF_PesquisaGlobal::bindQuery()
{
    if (lookup::bindToDataBase(Query, this))
        DBGrid1->setQuery(Query);
}

// Expects the SQL, ResultField and WordSearch to be set beforehand. The query itself is opened by
// FormShow, which runs inside exec.
QVariant TF_PesquisaGlobal::Open()
{
    bindQuery();
    const bool accepted = exec() == QDialog::Accepted;
    return finishOpen(*Query, accepted, [this] {
        QVariantList row;
        if (Query->isActive())
            for (int i = 0; i < Query->fieldCount(); ++i)
                row.append(Query->field(i).value());
        // Read before m_results is assigned: a bad ResultField throws here and leaves the earlier
        // row in place. A cancelled showing does not change m_results either.
        const QVariant value = columnValue(*Query, ResultField);
        m_results = row;
        return value;
    });
}

// Index 1 is the first column. QList::value gives an empty QVariant for an index outside the
// stored row, so no range check is needed.
QVariant TF_PesquisaGlobal::GetResults(int index) const
{
    return m_results.value(index - 1);
}

void TF_PesquisaGlobal::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance on restoring a minimised
    // window. They must not clear the search and reopen the query.
    if (!event->spontaneous())
        guarded([this] { FormShow(); });
}

// The text is cleared before binding, so each showing starts with the pattern %% or %, depending
// on the mode button, which keeps its last state. Without WordSearch the parameter is not touched,
// so that statement must not need it.
void TF_PesquisaGlobal::FormShow()
{
    Pesquisar1->setEnabled(WordSearch);
    Word_Search->clear();
    if (WordSearch) {
        Panel1->show();
        Word_Search->setFocus();
        bindWordSearch();
    } else {
        Panel1->hide();
        DBGrid1->setFocus();
    }
    const BusyCursor busy;
    // Closed first so that the statement runs again with the parameter just bound.
    Query->close();
    Query->open();
}

// Typing " silva " gives %SILVA%, SILVA% or %SILVA by mode. The value is put in upper case, so the
// statement has to compare it with upper-case text, and it must contain a parameter named
// WordSearch.
void TF_PesquisaGlobal::bindWordSearch()
{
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
    Query->close();
    Query->open();
}

void TF_PesquisaGlobal::B_OKClick()
{
    accept();
}

void TF_PesquisaGlobal::B_CancelaClick()
{
    reject();
}

// Sorts by the clicked column by cutting the SQL text apart and rebuilding it. From select ...
// where A = 1 order by B it keeps the head and A = 1 and writes a new ordering. The first click on
// a column sorts ascending, the next one descending, then ascending again. An empty field name or
// a missing query ends it without a change.
void TF_PesquisaGlobal::OrdenaGridPorTitulo(QueryGrid *grid, int column)
{
    const BusyCursor busy;
    db::Query *query = grid ? grid->query() : nullptr;
    if (!query)
        return;
    const QString field = grid->fieldNameOfColumn(column);
    if (field.isEmpty())
        return;
    // Text and parameters are saved before the change, because both are needed again: the values
    // for the new statement, the text for going back.
    const QStringList previous = query->sql();
    const QString text = query->sqlText();
    const std::vector<lookup::SavedParam> params = lookup::saveParams(*query);

    // plain substring lookup::search, as the statements of the callers were written for it
    const QString lower = text.toLower();
    // The first occurrence counts, wherever it stands. A where inside a subselect or a column name
    // would split the text there, so statements used with this grid must not have one before the
    // real clause.
    const qsizetype where = lower.indexOf(u"where"_s);
    const qsizetype order = lower.indexOf(u"order by"_s);
    QString head = text;
    if (where >= 0)
        head = text.left(where);
    else if (order >= 0)
        head = text.left(order);
    QString condition;
    if (where >= 0) {
        const qsizetype from = where + 6; // "where" and the character after it
        // If the ordering follows the where, the condition ends in front of it. Otherwise order is
        // -1 or lies earlier, and the rest of the text belongs to the condition.
        condition = order >= from ? text.mid(from, order - from) : text.mid(from);
        if (order < from && condition.endsWith(u'\n'))
            condition.chop(1);
    }
    QString statement = head;
    // A blank condition drops the where altogether, since the keyword alone would not be valid
    // SQL.
    if (!condition.trimmed().isEmpty())
        statement += u" where "_s + condition.trimmed();
    const QString quoted = db::quoteIdentifier(field);
    const QString ascending = u" ASC /* ORDER ASC */"_s;
    // Looks for exactly the text this method writes, so any other ordering, including a descending
    // one on the same column, leads to ascending.
    const bool wasAscending = text.contains(u" order by "_s + quoted + ascending);
    statement +=
        u" order by "_s + quoted + (wasAscending ? u" DESC /* ORDER DESC */"_s : ascending);

    query->setSql({statement});
    // setSql has put in a new statement, so the saved values are bound again before it opens.
    lookup::restoreParams(*query, params);
    try {
        query->open();
    } catch (const std::exception &) {
        prompts::message(tr("Erro no filtro!"), prompts::Icon::Error);
        // Puts the list back as it was: old text, old values, reopened. The Abort afterwards ends
        // the click without going on as if the sort had worked.
        query->setSql(previous);
        lookup::restoreParams(*query, params);
        query->close();
        query->open();
        throw Abort();
    }
}

// ---------------------------------------------------------------- TF_PesquisaGlobal2

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget *parent) : QDialog(parent), Query(nullptr)
{
    setObjectName(u"F_PesquisaGlobal2"_s);
    lookup::bindToDataBase(Query, this);
    QVBoxLayout *layout = lookup::windowLayout(this);
    QHBoxLayout *buttons = nullptr;
    QFrame *strip = lookup::buildStrip(this, layout, buttons);
    B_OK = lookup::stripButton(strip, buttons, u"B_OK"_s);
    B_Cancela = lookup::stripButton(strip, buttons, u"B_Cancela"_s);
    B_Pesquisa = lookup::stripButton(strip, buttons, u"B_Pesquisa"_s);
    buttons->addStretch();

    Panel1 = lookup::searchPanel(this);
    // Only the pointers are copied out of the structure; the widgets remain children of Panel1.
    const lookup::ConditionPanel c = lookup::buildConditionPanel(Panel1);
    ComboBox1 = c.columns;
    ComboBox2 = c.operators;
    Word_Search = c.text;
    RadioMaiuscula = c.upper;
    RadioMinuscula = c.lower;
    RadioIdentico = c.identical;
    // Filled in the original key order, so a DefaultOperator of 1 means "Contendo" in this dialog.
    lookup::fillOperators(ComboBox2, lookup::operatorKeys());
    layout->addWidget(Panel1);

    DBGrid1 = lookup::resultGrid(this, Query);
    layout->addWidget(DBGrid1, 1);

    m_keys = new lookup::MenuKeys(this);
    // Attached to the window itself, so Esc and F3 work wherever the focus is. Enter is left out
    // here because it means search in the panel and confirm in the grid.
    PopupMenu1 = m_keys->attach(this, u"PopupMenu1"_s);
    Cancela1 = lookup::menuEntry(PopupMenu1, u"Cancela1"_s, lookup::kEsc);
    Pesquisar1 = lookup::menuEntry(PopupMenu1, u"Pesquisar1"_s, lookup::kF3);
    PopupMenu2 = m_keys->attach(Panel1, u"PopupMenu2"_s);
    Pesquisar2 = lookup::menuEntry(PopupMenu2, u"Pesquisar2"_s, lookup::kEnter);
    // the grid's own key handler, with nothing to show on a right click
    PopupMenu3 = m_keys->attach(DBGrid1, u"PopupMenu3"_s, false);
    OK1 = lookup::menuEntry(PopupMenu3, u"OK1"_s, lookup::kEnter);

    connect(B_OK, &QToolButton::clicked, this, [this] { guarded([this] { B_OKClick(); }); });
    connect(B_Cancela, &QToolButton::clicked, this,
            [this] { guarded([this] { B_CancelaClick(); }); });
    connect(B_Pesquisa, &QToolButton::clicked, this,
            [this] { guarded([this] { B_PesquisaClick(); }); });
    connect(Cancela1, &QAction::triggered, this, [this] { B_Cancela->click(); });
    connect(Pesquisar1, &QAction::triggered, this,
            [this] { guarded([this] { B_PesquisaClick(); }); });
    connect(Pesquisar2, &QAction::triggered, this, [this] {
        guarded([this] {
            B_PesquisaClick();
            DBGrid1->setFocus();
        });
    });
    connect(OK1, &QAction::triggered, this, [this] { B_OK->click(); });
    connect(DBGrid1, &QueryGrid::titleClicked, this,
            [this](int column) { guarded([&] { DBGrid1TitleClick(column); }); });
    lookup::onDoubleClick(DBGrid1, [this] { B_OK->click(); });

    resize(560, 400);
    retranslateUi();
}

TF_PesquisaGlobal2::~TF_PesquisaGlobal2() = default;

void TF_PesquisaGlobal2::retranslateUi()
{
    setWindowTitle(tr("Pesquisa "));
    B_OK->setText(tr("&OK"));
    B_Cancela->setText(tr("&Cancela"));
    B_Pesquisa->setText(tr("&Pesquisar"));
    RadioMaiuscula->setText(tr("&Maiúsculas"));
    RadioMinuscula->setText(tr("Mi&núsculas"));
    RadioIdentico->setText(tr("&Idêntico"));
    lookup::retranslateOperators(ComboBox2);
    Cancela1->setText(tr("&Cancela"));
    Pesquisar1->setText(tr("&Pesquisar"));
    Pesquisar2->setText(tr("&Pesquisar"));
    OK1->setText(tr("&OK"));
}

void TF_PesquisaGlobal2::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
}

void TF_PesquisaGlobal2::keyPressEvent(QKeyEvent *event)
{
    // QDialog would reject on Esc by itself. Cancelling is meant to run through Cancela1 and its
    // button instead.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

void TF_PesquisaGlobal2::bindQuery()
{
    if (lookup::bindToDataBase(Query, this))
        DBGrid1->setQuery(Query);
}

// Opens the wrapped statement before showing the dialog, because the column list and the column
// types are taken from the result. ResultField, DefaultField and DefaultOperator count from 1.
QVariant TF_PesquisaGlobal2::Open(const QString &SQL, int ResultField, int DefaultField,
                                  int DefaultOperator, pgStyle Style)
{
    bindQuery();
    Query->close();
    Query->setSql(lookup::wrappedStatement(SQL));
    {
        // Confined to this block so that the busy cursor is gone before the dialog starts to wait
        // for the user.
        const BusyCursor busy;
        Query->open();
    }
    // Kept for later searches, which need the types to decide on a conversion to text.
    m_columnTypes = lookup::columnTypes(*Query);
    const bool words = Style == pgStyle::pgWordSearch;
    Panel1->setVisible(words);
    B_Pesquisa->setVisible(words);
    Pesquisar1->setEnabled(words);
    if (words) {
        // The dialog can be opened again with other SQL, so the columns of the previous one have
        // to go first.
        ComboBox1->clear();
        ComboBox1->addItems(Query->fieldNames());
        // Turns the 1-based number into an index; 0 becomes -1, which leaves the box without a
        // selection.
        ComboBox1->setCurrentIndex(DefaultField - 1);
        ComboBox2->setCurrentIndex(DefaultOperator - 1);
    }
    const bool accepted = exec() == QDialog::Accepted;
    return finishOpen(*Query, accepted, [&] { return columnValue(*Query, ResultField); });
}

// Returns the SQL part and, as a side effect, stores the value to bind in m_boundValue.
QString TF_PesquisaGlobal2::Predicado(const QString &operador, const QString &valor)
{
    const lookup::Predicate p = lookup::predicado(operador, valor);
    m_boundValue = p.value;
    return p.sql;
}

void TF_PesquisaGlobal2::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    // With the panel hidden there is nothing to type into, so the keys go to the grid, where Enter
    // confirms.
    if (Panel1->isVisibleTo(this) && Word_Search->isEnabled())
        Word_Search->setFocus();
    else
        DBGrid1->setFocus();
}

void TF_PesquisaGlobal2::B_PesquisaClick()
{
    const BusyCursor busy;
    // Has to be built before the search call, which reads m_boundValue as Predicado left it.
    const QString line = lookup::conditionLine(this, m_columnTypes);
    lookup::search(*Query, line, m_boundValue);
}

void TF_PesquisaGlobal2::DBGrid1TitleClick(int column)
{
    orderByMarkedTitle(DBGrid1, column);
}

void TF_PesquisaGlobal2::B_OKClick()
{
    accept();
}

void TF_PesquisaGlobal2::B_CancelaClick()
{
    reject();
}

// ---------------------------------------------------------------- TF_PesquisaGlobal5

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget *parent) : QDialog(parent), Query(nullptr)
{
    setObjectName(u"F_PesquisaGlobal5"_s);
    lookup::bindToDataBase(Query, this);
    QVBoxLayout *layout = lookup::windowLayout(this);
    QHBoxLayout *buttons = nullptr;
    QFrame *strip = lookup::buildStrip(this, layout, buttons);
    B_OK = lookup::stripButton(strip, buttons, u"B_OK"_s);
    B_Cancela = lookup::stripButton(strip, buttons, u"B_Cancela"_s);
    B_Localiza = lookup::stripButton(strip, buttons, u"B_Localiza"_s);
    // The box starts empty; textChanged enables the button once there is something to look for.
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
    // Shifts "Contendo" from first to third place. In this dialog a DefaultOperator of 1 therefore
    // means "Iniciado" and 3 means "Contendo".
    operators.move(0, 2); // "Iniciado", "Finalizado", "Contendo", ...
    lookup::fillOperators(ComboBox2, operators);
    layout->addWidget(Panel1);

    DBGrid1 = lookup::resultGrid(this, Query);
    layout->addWidget(DBGrid1, 1);
    // Needs the grid and its query to be in place, as it connects to the grid's model.
    followOpenings();

    m_keys = new lookup::MenuKeys(this);
    // Enter confirms from anywhere in the window except the search box, whose own menu is found
    // first and searches.
    PopupMenu1 = m_keys->attach(this, u"PopupMenu1"_s);
    OK1 = lookup::menuEntry(PopupMenu1, u"OK1"_s, lookup::kEnter);
    Cancela1 = lookup::menuEntry(PopupMenu1, u"Cancela1"_s, lookup::kEsc);
    Localizar1 = lookup::menuEntry(PopupMenu1, u"Localizar1"_s, lookup::kF3);
    // the lookup::search box keeps its editing menu: its keys only
    PopupMenu2 = m_keys->attach(Word_Search, u"PopupMenu2"_s, false);
    Localizar2 = lookup::menuEntry(PopupMenu2, u"Localizar2"_s, lookup::kEnter);

    connect(B_OK, &QToolButton::clicked, this, [this] { guarded([this] { B_OKClick(); }); });
    connect(B_Cancela, &QToolButton::clicked, this,
            [this] { guarded([this] { B_CancelaClick(); }); });
    connect(B_Localiza, &QToolButton::clicked, this,
            [this] { guarded([this] { B_LocalizaClick(); }); });
    connect(OK1, &QAction::triggered, this, [this] { B_OK->click(); });
    connect(Cancela1, &QAction::triggered, this, [this] { B_Cancela->click(); });
    // Calls Localiza directly instead of clicking the button, so F3 also works with an empty box,
    // when the button is disabled.
    connect(Localizar1, &QAction::triggered, this,
            [this] { guarded([this] { Localiza(false); }); });
    connect(Localizar2, &QAction::triggered, this, [this] { guarded([this] { Localiza(true); }); });
    connect(Word_Search, &QLineEdit::textChanged, this,
            [this](const QString &text) { B_Localiza->setEnabled(!text.isEmpty()); });
    connect(DBGrid1, &QueryGrid::titleClicked, this,
            [this](int column) { guarded([&] { DBGrid1TitleClick(column); }); });
    lookup::onDoubleClick(DBGrid1, [this] { B_OK->click(); });

    resize(560, 400);
    retranslateUi();
}

TF_PesquisaGlobal5::~TF_PesquisaGlobal5() = default;

void TF_PesquisaGlobal5::retranslateUi()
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
    OK1->setText(tr("&OK"));
    Cancela1->setText(tr("&Cancela"));
    Localizar1->setText(tr("&Localizar"));
    Localizar2->setText(tr("&Localizar"));
}

void TF_PesquisaGlobal5::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
}

void TF_PesquisaGlobal5::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

// After a replacement the grid gets the new query first; followOpenings then connects to the model
// the grid has from that point on.
void TF_PesquisaGlobal5::bindQuery()
{
    if (!lookup::bindToDataBase(Query, this))
        return;
    DBGrid1->setQuery(Query);
    followOpenings();
}

void TF_PesquisaGlobal5::followOpenings()
{
    // every opening resets the grid's columns
    connect(DBGrid1->queryModel(), &QAbstractItemModel::modelReset, this,
            &TF_PesquisaGlobal5::hideRowIdColumns);
}

// Sets the state of each column, not just the hidden ones, so a column hidden under an earlier
// statement becomes visible again. The name is compared without regard to case.
void TF_PesquisaGlobal5::hideRowIdColumns()
{
    const int columns = DBGrid1->model() ? DBGrid1->model()->columnCount() : 0;
    for (int i = 0; i < columns; ++i)
        DBGrid1->setColumnHidden(i, DBGrid1->fieldNameOfColumn(i).toUpper() == u"ROWID"_s);
}

QVariant TF_PesquisaGlobal5::Open(const QString &SQL, int ResultField, int DefaultField,
                                  int DefaultOperator, pgStyle Style, const QString &OrderField)
{
    bindQuery();
    Query->close();
    // The lines end with the ordering marker, so an order by appended behind it stays in place
    // when a search exchanges the condition. OrderField must be a column of the wrapped result;
    // blank adds no ordering.
    QStringList lines = lookup::wrappedStatement(SQL);
    if (!OrderField.trimmed().isEmpty())
        lines << lookup::kOrderBy + db::quoteIdentifier(OrderField.trimmed());
    Query->setSql(lines);
    {
        const BusyCursor busy;
        Query->open();
    }
    m_columnTypes = lookup::columnTypes(*Query);
    const bool words = Style == pgStyle::pgWordSearch;
    Panel1->setVisible(words);
    B_Localiza->setVisible(words);
    // The text of the previous showing is not cleared, so the button's state is worked out again
    // from it.
    B_Localiza->setEnabled(!Word_Search->text().isEmpty());
    Localizar1->setEnabled(words);
    if (words) {
        ComboBox1->clear();
        ComboBox1->addItems(Query->fieldNames());
        // Selected before ROWID is removed, so DefaultField counts over the full result. With
        // ROWID, CODE, NAME and 2, CODE is chosen and stays chosen when ROWID goes.
        ComboBox1->setCurrentIndex(DefaultField - 1);
        // Runs backwards so that removing an item does not shift those still to be checked.
        for (int i = ComboBox1->count() - 1; i >= 0; --i)
            if (ComboBox1->itemText(i).toUpper() == u"ROWID"_s)
                ComboBox1->removeItem(i);
        ComboBox2->setCurrentIndex(DefaultOperator - 1);
    }
    // showEvent reads this to place the focus, so it must be set before exec.
    m_tag = Style;
    const bool accepted = exec() == QDialog::Accepted;
    return finishOpen(*Query, accepted, [&] { return columnValue(*Query, ResultField); });
}

QString TF_PesquisaGlobal5::Predicado(const QString &operador, const QString &valor)
{
    const lookup::Predicate p = lookup::predicado(operador, valor);
    m_boundValue = p.value;
    return p.sql;
}

void TF_PesquisaGlobal5::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    if (m_tag == pgStyle::pgWordSearch) {
        Word_Search->setFocus();
        // Text left from the last showing is selected, so typing replaces it at once.
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus();
    }
}

void TF_PesquisaGlobal5::B_LocalizaClick()
{
    Localiza(false);
}

// Runs the search and, when exactly one row is found, confirms it without waiting for the user.
void TF_PesquisaGlobal5::Localiza(bool fromSearchBox)
{
    {
        // The block ends the busy cursor before a possible confirmation closes the dialog.
        const BusyCursor busy;
        const QString line = lookup::conditionLine(this, m_columnTypes);
        lookup::search(*Query, line, m_boundValue);
    }
    if (!Query->isEmpty()) {
        // Starts at the first row, so that row is the one returned if it proves to be the only
        // one.
        Query->first();
        // counting stops at the second row: that is all the decision needs
        if (!Query->moveTo(1)) {
            B_OK->click();
            return;
        }
        // The test above moved to the second row; the grid should show the first as current.
        Query->first();
        throw Abort();
    }
    if (fromSearchBox)
        DBGrid1->setFocus();
}

void TF_PesquisaGlobal5::DBGrid1TitleClick(int column)
{
    orderByMarkedTitle(DBGrid1, column);
}

void TF_PesquisaGlobal5::B_OKClick()
{
    accept();
}

void TF_PesquisaGlobal5::B_CancelaClick()
{
    reject();
}

} // namespace talix
