/*
 * Builds the two sides of a search condition, moves a query's text and parameters to another query
 * object, and dispatches menu keys by focus. The typed text goes through caseValue and predicado
 * while the column goes through columnExpression; both must get the same CaseMode, or the two
 * sides are compared in different letter case. The text leaves here as a bound value, and only
 * operators listed in operatorKeys reach the SQL. MenuKeys keeps one menu per owner widget and
 * looks at key presses before the focused control does.
 */
#include "framework/lookup/LookupSearch.h"

#include "data/DataModule_Library.h"
#include "dbaccess/Database.h"
#include "dbaccess/Query.h"
#include "dbaccess/SqlParams.h"
#include "framework/controls/ViewHelpers.h"

#include <array>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace talix::lookup {

// Works on a copy and moves only the 26 plain letters: "ação 1" becomes "AçãO 1".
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

QStringList operatorKeys()
{
    // The order matters: predicado takes the entries from index 3 on as comparison operators, and
    // locateOperators moves entries by position.
    return {u"Contendo"_s, u"Iniciado"_s, u"Finalizado"_s, u"="_s, u"<"_s,
            u"<="_s,       u">"_s,        u">="_s,         u"<>"_s};
}

QString operatorText(const QString &operador)
{
    static const std::array<const char *, 3> texts{
        QT_TRANSLATE_NOOP("PesquisaGlobal", "Contendo"),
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

// The text is trimmed before the wildcards go on: "Finalizado" with " ana " gives "LIKE
// :pesquisa_valor" and "%ana", while "<=" gives "<= :pesquisa_valor" and "ana".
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

QString columnExpression(const QString &column, db::FieldType columnType, CaseMode mode,
                         const QString &operador)
{
    QString expr = db::quoteIdentifier(column);
    // With Identical and a plain comparison the column stays bare and is compared in its own type.
    // Otherwise a Date column under Upper becomes Upper(to_char(..., 'DD/MM/YYYY')), so it is
    // searched as day, month and year.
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

std::vector<SavedParam> saveParams(db::Query &query)
{
    std::vector<SavedParam> saved;
    for (int i = 0; i < query.paramCount(); ++i) {
        const db::Param &p = query.paramAt(i);
        // An invalid QVariant stands for null, and restoreParams turns it back into clear().
        saved.push_back({p.name(), p.dataType(), p.isNull() ? QVariant() : p.value()});
    }
    return saved;
}

void restoreParams(db::Query &query, const std::vector<SavedParam> &saved)
{
    for (const SavedParam &s : saved) {
        // Matched by name, so a parameter the new text no longer has is skipped.
        if (db::Param *p = query.findParam(s.name)) {
            p->setDataType(s.type);
            if (s.value.isValid())
                p->setValue(s.value);
            else
                p->clear();
        }
    }
}

bool bindToDataBase(db::Query *&query, QObject *owner)
{
    db::Database *base = DataModule_Library ? DataModule_Library->Database1 : nullptr;
    // Without a data module an existing query is kept; a null `query` still gets a new object,
    // with no database for now.
    if (query && (!base || query->database() == base))
        return false;
    auto *fresh = new db::Query(base, owner);
    fresh->setObjectName(u"Query"_s);
    if (query) {
        fresh->setSql(query->sql());
        restoreParams(*fresh, saveParams(*query));
        // The old object is gone from here on: whoever holds its pointer, such as the result grid,
        // must be given the new one.
        delete query;
    }
    query = fresh;
    return true;
}

QHash<QString, db::FieldType> columnTypes(const db::Query &query)
{
    QHash<QString, db::FieldType> types;
    for (int i = 0; i < query.fieldCount(); ++i)
        types.insert(query.field(i).name(), query.field(i).type());
    return types;
}

QAction *menuEntry(QMenu *menu, const QString &name, const QList<QKeySequence> &keys)
{
    auto *a = new QAction(menu);
    a->setObjectName(name);
    a->setShortcuts(keys);
    // the menu's owner decides when the key works, not Qt's shortcut map
    a->setShortcutContext(Qt::WidgetShortcut);
    menu->addAction(a);
    return a;
}

QList<QKeySequence> enterKeys()
{
    return {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)};
}

QList<QKeySequence> escKeys()
{
    return {QKeySequence(Qt::Key_Escape)};
}

QList<QKeySequence> f3Keys()
{
    return {QKeySequence(Qt::Key_F3)};
}

// ---------------------------------------------------------------- MenuKeys

MenuKeys::MenuKeys(QWidget *window) : QObject(window), m_window(window)
{
    window->installEventFilter(this);
}

MenuKeys::~MenuKeys()
{
    setFiltering(false);
}

QMenu *MenuKeys::attach(QWidget *owner, const QString &menuName, bool onRightClick)
{
    auto *menu = new QMenu(owner);
    menu->setObjectName(menuName);
    // One menu per owner: attaching again to the same widget replaces the menu whose keys are
    // looked up.
    m_menus.insert(owner, menu);
    if (onRightClick)
        popupOnContextMenu(owner, menu);
    return menu;
}

void MenuKeys::setFiltering(bool on)
{
    // While filtering, a Hide of the window arrives twice, through the application and through the
    // window's own filter, so a repeated state must do nothing.
    if (on == m_filtering)
        return;
    m_filtering = on;
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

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
    // The filter sits on the whole application, so keys meant for other windows must pass through.
    if (widget->window() != m_window)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    // The keypad flag is dropped so that the keypad's Enter equals the Qt::Key_Enter of enterKeys.
    const QKeySequence pressed(
        QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key())));
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        if (QMenu *menu = m_menus.value(w)) {
            for (QAction *a : menu->actions()) {
                // The nearest menu wins, and a disabled entry lets the walk go on to the parents.
                // Returning true consumes the key, so neither the control nor QDialog acts on it
                // too.
                if (a->isEnabled() && a->shortcuts().contains(pressed)) {
                    a->trigger();
                    return true;
                }
            }
        }
        if (w == m_window)
            break;
    }
    return false;
}

} // namespace talix::lookup
