/*
 * Supplies the search statements and the window parts that the lookup dialogs share. A base
 * statement becomes a list of lines ending in a condition marker and an ordering marker; each
 * search swaps only the lines between them, binds the value and opens the query. columnExpression
 * and predicado provide the SQL for the column side and the comparison side, and both depend on
 * the chosen operator. MenuKeys gives the menu entries their keys, choosing the entry by the
 * widget that receives the key press.
 */
#include "framework/LookupSearch.h"

#include "data/DataModule_Library.h"
#include "dbaccess/Database.h"
#include "dbaccess/Query.h"
#include "dbaccess/SqlParams.h"
#include "framework/TitleOrdering.h"
#include "framework/Widgets.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QRadioButton>
#include <QVBoxLayout>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace talix::lookup {

namespace {

// Searches from the end, so that marker text occurring inside the caller's own SQL, which stands
// earlier in the list, does not win over the real marker line. Gives -1 when no line has it.
qsizetype lastLineWith(const QStringList &lines, const QString &marker)
{
    for (qsizetype i = lines.size() - 1; i >= 0; --i)
        if (lines.at(i).contains(marker))
            return i;
    return -1;
}

} // namespace

// The caller's SQL stays one list entry even if it spans several text lines, so the markers are at
// index 3 and 4. Both are present from the start and give withCondition its place.
QStringList wrappedStatement(const QString &sql)
{
    return {kWrapHead, sql, kWrapTail, kWhereMarker, kOrderByMarker};
}

// With head, sql, tail, where marker, order marker, w is 3 and o is 4: one line goes out, and
// marker plus condition go in. On the next search o is 5, so the old condition leaves together
// with its marker. Everything from the ordering marker on is kept.
QStringList withCondition(const QStringList &lines, const QString &conditionLine)
{
    QStringList out = lines;
    qsizetype w = lastLineWith(out, kWhereMarker);
    qsizetype o = lastLineWith(out, kOrderByMarker);
    if (o < 0)
        o = out.size();
    if (w < 0 || w > o)
        w = o; // no condition place yet: it goes in front of the ordering
    out.remove(w, o - w);
    out.insert(w, kWhereMarker);
    out.insert(w + 1, conditionLine);
    return out;
}

// Changes a to z only; accented letters keep their case, so ação becomes AçãO.
QString asciiUpper(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    return out;
}

QString asciiLower(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    return out;
}

// The order carries meaning: the first three are the LIKE operators, and predicado accepts the
// rest through mid(3). The dialogs also pick their default operator by position in the list they
// fill from this.
QStringList operatorKeys()
{
    return {u"Contendo"_s, u"Iniciado"_s, u"Finalizado"_s, u"="_s, u"<"_s,
            u"<="_s,       u">"_s,        u">="_s,         u"<>"_s};
}

// The keys stay untranslated in the logic, and only the three words have a translation. Symbols
// such as <= come back as they are.
QString operatorText(const QString &operador)
{
    static const char *const texts[] = {QT_TRANSLATE_NOOP("PesquisaGlobal", "Contendo"),
                                        QT_TRANSLATE_NOOP("PesquisaGlobal", "Iniciado"),
                                        QT_TRANSLATE_NOOP("PesquisaGlobal", "Finalizado")};
    for (const char *text : texts)
        if (operador == QLatin1StringView(text))
            return QCoreApplication::translate("PesquisaGlobal", text);
    return operador;
}

bool isPatternOperator(const QString &operador)
{
    return operador == u"Contendo"_s || operador == u"Iniciado"_s || operador == u"Finalizado"_s;
}

// Keeps statement text and value apart, so what the user typed is bound as a parameter and never
// becomes SQL. "Contendo" with " abc " gives a LIKE on the parameter and the value %abc%. A
// percent sign typed by the user is not escaped and works as a wildcard.
Predicate predicado(const QString &operador, const QString &valor)
{
    const QString value = valor.trimmed();
    const QString param = u":"_s + kSearchParam;
    if (operador == u"Contendo"_s)
        return {u"LIKE "_s + param, u"%"_s + value + u"%"_s};
    if (operador == u"Iniciado"_s)
        return {u"LIKE "_s + param, value + u"%"_s};
    if (operador == u"Finalizado"_s)
        return {u"LIKE "_s + param, u"%"_s + value};
    if (operatorKeys().mid(3).contains(operador))
        return {operador + u' ' + param, value};
    // the operator becomes statement text: only the known ones may
    throw std::invalid_argument(
        QCoreApplication::translate("PesquisaGlobal", "Operador de pesquisa desconhecido: %1")
            .arg(operador)
            .toStdString());
}

// Upper, Lower and LIKE need text, so numbers, booleans and dates are converted first. With
// Identical and a plain comparison such as >=, the bare column is returned and the comparison
// keeps its own type. The conversion must happen inside the case function, hence the two steps.
QString columnExpression(const QString &column, db::FieldType columnType, CaseMode mode,
                         const QString &operador)
{
    QString expr = db::quoteIdentifier(column);
    if (mode != CaseMode::Identical || isPatternOperator(operador)) {
        // the server converts no number or date to text by itself for these
        switch (columnType) {
        case db::FieldType::Float:
        case db::FieldType::Boolean:
            expr = u"CAST("_s + expr + u" AS VARCHAR)"_s;
            break;
        case db::FieldType::Date:
            expr = u"to_char("_s + expr + u", 'DD/MM/YYYY')"_s;
            break;
        case db::FieldType::DateTime:
            expr = u"to_char("_s + expr + u", 'DD/MM/YYYY HH24:MI:SS')"_s;
            break;
        default:
            break;
        }
    }
    switch (mode) {
    case CaseMode::Upper:
        return u"Upper("_s + expr + u')';
    case CaseMode::Lower:
        return u"Lower("_s + expr + u')';
    case CaseMode::Identical:
        break;
    }
    return expr;
}

// Counterpart of the Upper or Lower that columnExpression puts around the column: both sides must
// get the same mode or nothing matches.
QString caseValue(CaseMode mode, const QString &text)
{
    switch (mode) {
    case CaseMode::Upper:
        return asciiUpper(text);
    case CaseMode::Lower:
        return asciiLower(text);
    case CaseMode::Identical:
        break;
    }
    return text;
}

namespace {

class DoubleClickFilter : public QObject
{
public:
    // The grid is the parent for two reasons: it deletes the filter, and eventFilter finds the
    // view through parent().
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
                // Within the same row the current index is left alone, which keeps the current
                // column.
                if (index.isValid() && index.row() != view->currentIndex().row())
                    view->setCurrentIndex(index);
            }
            m_handler();
        }
        // The event is not consumed, so the view still gets its double click.
        return false;
    }

private:
    std::function<void()> m_handler;
};

} // namespace

void onDoubleClick(QAbstractScrollArea *grid, std::function<void()> handler)
{
    // Mouse events of a scroll area arrive at its viewport, not at the area itself, so the filter
    // has to sit there.
    grid->viewport()->installEventFilter(new DoubleClickFilter(grid, std::move(handler)));
}

// Null is stored as an invalid QVariant, the sign by which restoreParams knows to clear the
// parameter.
std::vector<SavedParam> saveParams(db::Query &query)
{
    std::vector<SavedParam> saved;
    for (int i = 0; i < query.paramCount(); ++i) {
        const db::Param &p = query.paramAt(i);
        saved.push_back({p.name(), p.dataType(), p.isNull() ? QVariant() : p.value()});
    }
    return saved;
}

// Matches by name. Parameters that the new statement no longer has are skipped, and those it has
// gained are left untouched.
void restoreParams(db::Query &query, const std::vector<SavedParam> &saved)
{
    for (const SavedParam &s : saved) {
        if (db::Param *p = query.findParam(s.name)) {
            p->setDataType(s.type);
            if (s.value.isValid())
                p->setValue(s.value);
            else
                p->clear();
        }
    }
}

// Returns true only when the query object was created or replaced. The old object is deleted in
// that case, so the caller must hand the new pointer to whatever used the old one, such as the
// grid. An existing query is kept when no database is available or it is already on the right one.
bool bindToDataBase(db::Query *&query, QObject *owner)
{
    db::Database *base = DataModule_Library ? DataModule_Library->Database1 : nullptr;
    if (query && (!base || query->database() == base))
        return false;
    auto *fresh = new db::Query(base, owner);
    fresh->setObjectName(u"Query"_s);
    if (query) {
        // SQL and parameters have to be carried over before the old query is deleted.
        fresh->setSql(query->sql());
        restoreParams(*fresh, saveParams(*query));
        delete query;
    }
    query = fresh;
    return true;
}

// If two fields share a name, the type of the later one stays.
QHash<QString, db::FieldType> columnTypes(const db::Query &query)
{
    QHash<QString, db::FieldType> types;
    for (int i = 0; i < query.fieldCount(); ++i)
        types.insert(query.field(i).name(), query.field(i).type());
    return types;
}

// ---------------------------------------------------------------- window parts

QFrame *buildStrip(QDialog *dialog, QVBoxLayout *layout, QHBoxLayout *&buttons)
{
    auto *strip = new QFrame(dialog);
    strip->setObjectName(u"Panel_ToolBar"_s);
    // Without this a plain child widget would not paint the white set in its palette below.
    strip->setAutoFillBackground(true);
    QPalette p = strip->palette();
    p.setColor(QPalette::Window, Qt::white);
    strip->setPalette(p);
    strip->setFixedHeight(34);
    buttons = new QHBoxLayout(strip);
    buttons->setContentsMargins(2, 2, 2, 2);
    buttons->setSpacing(0);
    layout->addWidget(strip);
    return strip;
}

SpeedButton *stripButton(QFrame *strip, QHBoxLayout *buttons, const QString &name)
{
    auto *b = new SpeedButton(name, strip);
    b->setFixedSize(76, 26);
    buttons->addWidget(b);
    return b;
}

QVBoxLayout *windowLayout(QDialog *dialog)
{
    dialog->setSizeGripEnabled(true);
    auto *layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

QFrame *searchPanel(QDialog *dialog)
{
    auto *panel = new QFrame(dialog);
    panel->setObjectName(u"Panel1"_s);
    panel->setFrameShape(QFrame::StyledPanel);
    return panel;
}

DBGrid *resultGrid(QDialog *dialog, db::Query *query)
{
    auto *grid = new DBGrid(dialog);
    grid->setObjectName(u"DBGrid1"_s);
    grid->setQuery(query);
    return grid;
}

// Adding the action to the menu is essential, because MenuKeys looks for keys only among the
// menu's actions.
QAction *menuEntry(QMenu *menu, const QString &name, QList<QKeySequence> keys)
{
    auto *a = new QAction(menu);
    a->setObjectName(name);
    a->setShortcuts(keys);
    // the menu's owner decides when the key works, not Qt's shortcut map
    a->setShortcutContext(Qt::WidgetShortcut);
    menu->addAction(a);
    return a;
}

// Return and keypad Enter are different keys in Qt, so both are listed.
const QList<QKeySequence> kEnter = {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)};
const QList<QKeySequence> kEsc = {QKeySequence(Qt::Key_Escape)};
const QList<QKeySequence> kF3 = {QKeySequence(Qt::Key_F3)};

lookup::CaseMode caseMode(const QRadioButton *upper, const QRadioButton *lower)
{
    if (upper->isChecked())
        return lookup::CaseMode::Upper;
    if (lower->isChecked())
        return lookup::CaseMode::Lower;
    return lookup::CaseMode::Identical;
}

// The untranslated key is stored as item data beside the visible text. Searches can thus work on
// the key whatever the language.
void fillOperators(QComboBox *box, const QStringList &keys)
{
    for (const QString &key : keys)
        box->addItem(lookup::operatorText(key), key);
}

// Rewrites the labels from the stored keys without refilling the box, so the user's selection
// survives a language change.
void retranslateOperators(QComboBox *box)
{
    for (int i = 0; i < box->count(); ++i)
        box->setItemText(i, lookup::operatorText(box->itemData(i).toString()));
}

// The widgets belong to the panel; the returned structure only carries pointers for the dialog to
// keep.
ConditionPanel buildConditionPanel(QFrame *panel)
{
    ConditionPanel c;
    c.columns = new QComboBox(panel);
    c.columns->setObjectName(u"ComboBox1"_s);
    c.columns->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    c.operators = new QComboBox(panel);
    c.operators->setObjectName(u"ComboBox2"_s);
    c.text = new QLineEdit(panel);
    c.text->setObjectName(u"Word_Search"_s);
    c.upper = new QRadioButton(panel);
    c.upper->setObjectName(u"RadioMaiuscula"_s);
    // One button must start checked, and this makes upper case the default mode.
    c.upper->setChecked(true);
    c.lower = new QRadioButton(panel);
    c.lower->setObjectName(u"RadioMinuscula"_s);
    c.identical = new QRadioButton(panel);
    c.identical->setObjectName(u"RadioIdentico"_s);
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->addWidget(c.columns, 0, 0);
    grid->addWidget(c.operators, 0, 1);
    grid->addWidget(c.text, 0, 2, 1, 2);
    auto *cases = new QHBoxLayout;
    cases->addWidget(c.upper);
    cases->addWidget(c.lower);
    cases->addWidget(c.identical);
    cases->addStretch();
    grid->addLayout(cases, 1, 0, 1, 4);
    grid->setColumnStretch(2, 1);
    return c;
}

// The condition line replaces the previous one, the ordering stays, the value is bound.
void search(db::Query &query, const QString &line, const QString &value)
{
    // The statement has to be set before the parameter is touched, since the parameter comes from
    // the condition line just inserted.
    query.setSql(lookup::withCondition(query.sql(), line));
    query.param(lookup::kSearchParam).setAsString(value);
    query.open();
}

// ---------------------------------------------------------------- MenuKeys

MenuKeys::MenuKeys(QWidget *window) : QObject(window), m_window(window)
{
    // This first filter, on the window alone, exists to see Show and Hide; those switch the
    // application-wide one on and off.
    window->installEventFilter(this);
}

MenuKeys::~MenuKeys()
{
    setFiltering(false);
}

// A window part has one menu: attaching a second to the same owner replaces the first in the key
// lookup. With onRightClick false the menu serves for its keys only.
QMenu *MenuKeys::attach(QWidget *owner, const QString &menuName, bool onRightClick)
{
    auto *menu = new QMenu(owner);
    menu->setObjectName(menuName);
    m_menus.insert(owner, menu);
    if (onRightClick) {
        owner->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(owner, &QWidget::customContextMenuRequested, menu,
                [owner, menu](const QPoint &pos) {
                    // scroll areas report the position in their viewport
                    auto *area = qobject_cast<QAbstractScrollArea *>(owner);
                    menu->popup((area ? area->viewport() : owner)->mapToGlobal(pos));
                });
    }
    return menu;
}

// The early return makes repeated calls harmless, which matters because a Show or Hide can reach
// eventFilter through both the window's filter and the application's.
void MenuKeys::setFiltering(bool on)
{
    if (on == m_filtering)
        return;
    m_filtering = on;
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

// While the window is shown, key presses come here before the widget gets them. The walk goes from
// that widget up through its parents, and the first enabled entry with the key wins. Enter can
// therefore search inside a panel and confirm elsewhere. A disabled entry does not stop the walk.
bool MenuKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window) {
        if (event->type() == QEvent::Show)
            setFiltering(true);
        else if (event->type() == QEvent::Hide)
            setFiltering(false);
    }
    if (event->type() != QEvent::KeyPress || !m_filtering || !watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    // Keys for other windows, such as a message box or an open popup, pass untouched.
    if (widget->window() != m_window)
        return false;
    // Keypad keys carry an extra modifier that would keep keypad Enter from equalling the plain
    // shortcut.
    const auto *key = static_cast<QKeyEvent *>(event);
    const QKeySequence pressed(
        QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key())));
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        if (QMenu *menu = m_menus.value(w)) {
            for (QAction *a : menu->actions()) {
                if (a->isEnabled() && a->shortcuts().contains(pressed)) {
                    a->trigger();
                    return true;
                }
            }
        }
        // Stops at the dialog; its parentWidget may be the form that opened it.
        if (w == m_window)
            break;
    }
    return false;
}

} // namespace talix::lookup
