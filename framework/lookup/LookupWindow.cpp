/*
 * Builds the frame of the lookup windows and adds, level by level, a condition panel and a search
 * that confirms a single hit. Confirming or cancelling by menu key or double-click goes through a
 * click on B_OK or B_Cancela, which end the dialog. ConditionWindow turns its panel into one WHERE
 * line, puts it into the text of the shared Query and reopens it with m_boundValue. That value
 * comes from the latest Predicado call, so the condition must be built before openWithSearchValue
 * runs.
 */
#include "framework/lookup/LookupWindow.h"

#include "dbaccess/Query.h"
#include "framework/controls/Editors.h"
#include "framework/controls/ViewHelpers.h"
#include "framework/core/Abort.h"
#include "framework/core/BusyCursor.h"
#include "framework/core/ModuleApplication.h"
#include "framework/grid/Grids.h"
#include "framework/lookup/LookupSearch.h"
#include "framework/statements/StatementRewriting.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace talix::lookup {

// ---------------------------------------------------------------- LookupWindow

LookupWindow::LookupWindow(const QString &name, QWidget *parent) : QDialog(parent)
{
    setObjectName(name);
    bindToDataBase(Query, this);
    setSizeGripEnabled(true);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);

    auto *strip = new QFrame(this);
    strip->setObjectName(u"Panel_ToolBar"_s);
    strip->setAutoFillBackground(true);
    QPalette p = strip->palette();
    p.setColor(QPalette::Window, Qt::white);
    strip->setPalette(p);
    strip->setFixedHeight(34);
    m_buttons = new QHBoxLayout(strip);
    m_buttons->setContentsMargins(2, 2, 2, 2);
    m_buttons->setSpacing(0);
    // The trailing stretch keeps the buttons to the left, and addStripButton counts on it being
    // the last item.
    m_buttons->addStretch();
    m_layout->addWidget(strip);
    B_OK = addStripButton(u"B_OK"_s);
    B_Cancela = addStripButton(u"B_Cancela"_s);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(u"Panel1"_s);
    Panel1->setFrameShape(QFrame::StyledPanel);
    m_layout->addWidget(Panel1);

    m_keys = new MenuKeys(this);
    // The guard sits on the click, so menu entries and double-clicks that call click() need none
    // of their own.
    connect(B_OK, &QToolButton::clicked, this, [this] { guarded([this] { B_OKClick(); }); });
    connect(B_Cancela, &QToolButton::clicked, this,
            [this] { guarded([this] { B_CancelaClick(); }); });
    resize(560, 400);
}

LookupWindow::~LookupWindow() = default;

SpeedButton *LookupWindow::addStripButton(const QString &name)
{
    auto *b = new SpeedButton(name, m_buttons->parentWidget());
    b->setFixedSize(76, 26);
    m_buttons->insertWidget(m_buttons->count() - 1, b); // before the stretch
    return b;
}

DBGrid *LookupWindow::addResultGrid()
{
    auto *grid = new DBGrid(this);
    grid->setObjectName(u"DBGrid1"_s);
    grid->setQuery(Query);
    grid->fitColumnsToContents();
    m_layout->addWidget(grid, 1);
    // Goes through the button and not accept(), so a disabled B_OK refuses the double-click as
    // well.
    onDoubleClick(grid, [this] { B_OK->click(); });
    return grid;
}

QAction *LookupWindow::addOkEntry(QMenu *menu)
{
    QAction *a = menuEntry(menu, u"OK1"_s, enterKeys());
    connect(a, &QAction::triggered, this, [this] { B_OK->click(); });
    return a;
}

QAction *LookupWindow::addCancelEntry(QMenu *menu)
{
    QAction *a = menuEntry(menu, u"Cancela1"_s, escKeys());
    connect(a, &QAction::triggered, this, [this] { B_Cancela->click(); });
    return a;
}

void LookupWindow::connectSearch(QAbstractButton *button, QAction *f3, QAction *enterInPanel,
                                 QWidget *grid, const std::function<void()> &search)
{
    connect(button, &QAbstractButton::clicked, this, [search] { guarded(search); });
    connect(f3, &QAction::triggered, this, [search] { guarded(search); });
    connect(enterInPanel, &QAction::triggered, this, [search, grid] {
        // The focus moves inside the same guarded call, so it stays where it was when the search
        // throws.
        guarded([&] {
            search();
            grid->setFocus();
        });
    });
}

void LookupWindow::retranslateUi()
{
    // Texts every lookup window shows. They keep the translation context they were first
    // written in, where their Spanish and English texts are.
    setWindowTitle(QCoreApplication::translate("talix::TF_PesquisaGlobal", "Pesquisa "));
    B_OK->setText(QCoreApplication::translate("talix::TF_PesquisaGlobal", "&OK"));
    B_Cancela->setText(QCoreApplication::translate("talix::TF_PesquisaGlobal", "&Cancela"));
    // OK1 and Cancela1 must exist by now, so the concrete windows call retranslateUi at the end of
    // their constructors, after building their menus.
    OK1->setText(B_OK->text());
    Cancela1->setText(B_Cancela->text());
}

void LookupWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show, such as a restore from minimised, must not run FormShow again: in
    // TF_PesquisaGlobal that would clear the search text and reopen the query.
    if (!event->spontaneous())
        guarded([this] { FormShow(); });
}

void LookupWindow::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
}

// MenuKeys takes Esc first when a menu between the focus and the window has a cancel entry. What
// arrives here is left over, and QDialog would reject on it: in TF_PesquisaGlobal, for example,
// Esc pressed in the search box, as only the grid's menu cancels.
void LookupWindow::keyPressEvent(QKeyEvent *event)
{
    // Esc cancels only where a menu says so
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

void LookupWindow::B_OKClick()
{
    accept();
}

void LookupWindow::B_CancelaClick()
{
    reject();
}

// ---------------------------------------------------------------- ConditionWindow

ConditionWindow::ConditionWindow(const QString &name, const QStringList &operators, QWidget *parent)
    : LookupWindow(name, parent)
{
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(u"ComboBox1"_s);
    ComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    ComboBox2 = new QComboBox(Panel1);
    ComboBox2->setObjectName(u"ComboBox2"_s);
    // The untranslated key travels as item data, so conditionLine does not depend on the text
    // shown.
    for (const QString &key : operators)
        ComboBox2->addItem(operatorText(key), key);
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName(u"Word_Search"_s);
    keepNulOut(Word_Search);
    RadioMaiuscula = new QRadioButton(Panel1);
    RadioMaiuscula->setObjectName(u"RadioMaiuscula"_s);
    RadioMaiuscula->setChecked(true);
    RadioMinuscula = new QRadioButton(Panel1);
    RadioMinuscula->setObjectName(u"RadioMinuscula"_s);
    RadioIdentico = new QRadioButton(Panel1);
    RadioIdentico->setObjectName(u"RadioIdentico"_s);

    auto *grid = new QGridLayout(Panel1);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->addWidget(ComboBox1, 0, 0);
    grid->addWidget(ComboBox2, 0, 1);
    grid->addWidget(Word_Search, 0, 2, 1, 2);
    auto *cases = new QHBoxLayout;
    cases->addWidget(RadioMaiuscula);
    cases->addWidget(RadioMinuscula);
    cases->addWidget(RadioIdentico);
    cases->addStretch();
    grid->addLayout(cases, 1, 0, 1, 4);
    grid->setColumnStretch(2, 1);
}

void ConditionWindow::retranslateUi()
{
    LookupWindow::retranslateUi();
    // shared by the windows with this panel, in the context they were first written in
    RadioMaiuscula->setText(
        QCoreApplication::translate("talix::TF_PesquisaGlobal2", "&Maiúsculas"));
    RadioMinuscula->setText(
        QCoreApplication::translate("talix::TF_PesquisaGlobal2", "Mi&núsculas"));
    RadioIdentico->setText(QCoreApplication::translate("talix::TF_PesquisaGlobal2", "&Idêntico"));
    for (int i = 0; i < ComboBox2->count(); ++i)
        ComboBox2->setItemText(i, operatorText(ComboBox2->itemData(i).toString()));
}

QString ConditionWindow::Predicado(const QString &operador, const QString &valor)
{
    const Predicate p = predicado(operador, valor);
    // Stored only after predicado has accepted the operator; a throw leaves the previous value in
    // place.
    m_boundValue = p.value;
    return p.sql;
}

void ConditionWindow::openStatement(const QStringList &lines)
{
    const BusyCursor busy;
    Query->setSql(lines);
    Query->open();
    // Learned here and not in search: a condition changes the rows, not the columns.
    m_columnTypes = columnTypes(*Query);
}

void ConditionWindow::listColumns(int DefaultField, int DefaultOperator)
{
    ComboBox1->clear();
    for (const QString &name : Query->fieldNames())
        ComboBox1->addItem(m_columnTitles.value(name, name), name);
    // The defaults count from 1, so 1 selects index 0, and 0 gives -1, which selects nothing.
    // DefaultOperator follows the window's own list: 1 is "Contendo" in TF_PesquisaGlobal2 but
    // "Iniciado" in a LocateWindow.
    ComboBox1->setCurrentIndex(DefaultField - 1);
    ComboBox2->setCurrentIndex(DefaultOperator - 1);
}

QString ConditionWindow::conditionLine()
{
    // the field's name, whatever title the list shows for it
    const QVariant field = ComboBox1->currentData();
    const QString column = field.isValid() ? field.toString() : ComboBox1->currentText();
    const QString op = ComboBox2->currentData().toString();
    CaseMode mode = CaseMode::Identical;
    if (RadioMaiuscula->isChecked())
        mode = CaseMode::Upper;
    else if (RadioMinuscula->isChecked())
        mode = CaseMode::Lower;
    // Both sides get the same mode. For a text column NOME with "Iniciado", RadioMaiuscula and
    // "ana", the line compares Upper of the quoted column with LIKE :pesquisa_valor, and
    // m_boundValue becomes "ANA%".
    return kWhere + columnExpression(column, m_columnTypes.value(column), mode, op) + u' ' +
           Predicado(op, caseValue(mode, Word_Search->text()));
}

void ConditionWindow::search()
{
    const BusyCursor busy;
    // conditionLine runs first, as an argument, and leaves the value that openWithSearchValue
    // binds. The base is the text Query holds now, not the caller's original.
    openWithSearchValue(statement::withCondition(Query->sql(), conditionLine()));
}

void ConditionWindow::openWithSearchValue(const QStringList &lines)
{
    Query->setSql(lines);
    // `lines` must contain this parameter, so the value can be bound only after setSql.
    Query->param(kSearchParam).setAsString(m_boundValue);
    Query->open();
}

// ---------------------------------------------------------------- LocateWindow

namespace {

QStringList locateOperators()
{
    QStringList keys = operatorKeys();
    keys.move(0, 2); // "Iniciado", "Finalizado", "Contendo", ...
    return keys;
}

} // namespace

LocateWindow::LocateWindow(const QString &name, QWidget *parent)
    : ConditionWindow(name, locateOperators(), parent)
{
    B_Localiza = addStripButton(u"B_Localiza"_s);
    B_Localiza->setEnabled(false);

    // Enter means OK in this window except in Word_Search, whose own menu MenuKeys meets first and
    // which searches instead.
    PopupMenu1 = m_keys->attach(this, u"PopupMenu1"_s);
    OK1 = addOkEntry(PopupMenu1);
    Cancela1 = addCancelEntry(PopupMenu1);
    Localizar1 = menuEntry(PopupMenu1, u"Localizar1"_s, f3Keys());
    // the search box keeps its editing menu: its keys only
    PopupMenu2 = m_keys->attach(Word_Search, u"PopupMenu2"_s, false);
    Localizar2 = menuEntry(PopupMenu2, u"Localizar2"_s, enterKeys());

    connect(B_Localiza, &QToolButton::clicked, this,
            [this] { guarded([this] { B_LocalizaClick(); }); });
    connect(Localizar1, &QAction::triggered, this,
            [this] { guarded([this] { Localiza(false); }); });
    connect(Localizar2, &QAction::triggered, this, [this] { guarded([this] { Localiza(true); }); });
    connect(Word_Search, &QLineEdit::textChanged, this,
            [this](const QString &text) { B_Localiza->setEnabled(!text.isEmpty()); });
}

void LocateWindow::retranslateUi()
{
    ConditionWindow::retranslateUi();
    // shared by the windows that locate, in the context they were first written in
    B_Localiza->setText(QCoreApplication::translate("talix::TF_PesquisaGlobal5", "&Localizar"));
    B_Localiza->setToolTip(
        QCoreApplication::translate("talix::TF_PesquisaGlobal5", "Localiza um registro"));
    Localizar1->setText(B_Localiza->text());
    Localizar2->setText(B_Localiza->text());
}

void LocateWindow::showEvent(QShowEvent *event)
{
    // the dialog's own loop is not running yet: a confirmation has to wait for it
    m_showing = true;
    // The base class runs FormShow inside this call, so m_showing is true for a search started
    // from there, and confirmSingleRow reads it.
    ConditionWindow::showEvent(event);
    m_showing = false;
}

void LocateWindow::showSearch(bool shown)
{
    Panel1->setVisible(shown);
    B_Localiza->setVisible(shown);
    // The box may still hold text from an earlier opening, so the button's state is worked out
    // again.
    B_Localiza->setEnabled(!Word_Search->text().isEmpty());
    Localizar1->setEnabled(shown);
}

void LocateWindow::B_LocalizaClick()
{
    Localiza(false);
}

void LocateWindow::Localiza(bool fromSearchBox)
{
    search();
    confirmSingleRow(fromSearchBox);
}

void LocateWindow::confirmSingleRow(bool fromSearchBox)
{
    if (!Query->isEmpty()) {
        // Rows count from 0, so moveTo(1) asks for the second one: it fails with one row and
        // succeeds with two or more.
        Query->first();
        // counting stops at the second row: that is all the decision needs
        if (!Query->moveTo(1)) {
            // QDialog::exec shows the dialog before its event loop starts, so a direct click would
            // accept with no loop to end. The queued click runs once the loop does.
            if (m_showing)
                QMetaObject::invokeMethod(B_OK, &QToolButton::click, Qt::QueuedConnection);
            else
                B_OK->click();
            return;
        }
        // moveTo(1) left the second row current, so the first is selected again before Abort skips
        // the rest of the action.
        Query->first();
        throw Abort();
    }
    if (fromSearchBox)
        resultView()->setFocus();
}

} // namespace talix::lookup
