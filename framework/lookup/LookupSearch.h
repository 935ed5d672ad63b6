#pragma once

// The lookup search windows' helpers that are not about their widgets: the search condition
// with its bound value, the case rules of the search text, and the keys of their pop-up menus.
// The statement they wrap around the caller's is in StatementRewriting.h.

#include "dbaccess/Types.h"

#include <QHash>
#include <QKeySequence>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

class QAction;
class QMenu;
class QWidget;

namespace talix::db {
class Query;
}

namespace talix::lookup {

inline const QString kWhere = QStringLiteral("WHERE ");
// Carries the search value; callers' statements must not use this name.
inline const QString kSearchParam = QStringLiteral("pesquisa_valor");

// Only a-z and A-Z change: accented letters stay as typed.
QString asciiUpper(const QString &text);
QString asciiLower(const QString &text);

// The operators of the search panel, as Predicado knows them.
QStringList operatorKeys();
bool isPatternOperator(const QString &operador);
// The operator as the operator list shows it in the interface language.
QString operatorText(const QString &operador);

struct Predicate
{
    QString sql;   // the comparison and the parameter
    QString value; // what the parameter takes, wildcards included
};
// The right-hand side of a search condition. The value never becomes statement text.
// Throws std::invalid_argument for an operator it does not know.
Predicate predicado(const QString &operador, const QString &valor);

enum class CaseMode
{
    Upper,
    Lower,
    Identical
};

// The searched column as the condition reads it: through Upper or Lower by the case mode. A
// column that does not hold text is read as text where a text function or a pattern needs it.
QString columnExpression(const QString &column, db::FieldType columnType, CaseMode mode,
                         const QString &operador);
// The search text as the case mode compares it.
QString caseValue(CaseMode mode, const QString &text);

// A pop-up menu entry whose keys MenuKeys dispatches.
QAction *menuEntry(QMenu *menu, const QString &name, const QList<QKeySequence> &keys);
// Functions, not global objects: the library builds its windows while it is being loaded,
// before the global objects of this layer are initialised.
QList<QKeySequence> enterKeys();
QList<QKeySequence> escKeys();
QList<QKeySequence> f3Keys();

// Pop-up menus whose keys work from any control of the window: the menu of the control with
// the focus first, then the menus of its parents up to the window. Only while the window shows.
class MenuKeys : public QObject
{
    Q_OBJECT
public:
    explicit MenuKeys(QWidget *window);
    ~MenuKeys() override;

    // A menu whose entries' keys work while the focus is in `owner` or a child of it; with
    // `onRightClick` it is also the owner's context menu.
    QMenu *attach(QWidget *owner, const QString &menuName, bool onRightClick = true);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setFiltering(bool on);

    QWidget *m_window;
    QHash<QWidget *, QMenu *> m_menus;
    bool m_filtering = false;
};

// A statement's parameters set aside, values included, to put back after a change of text.
struct SavedParam
{
    QString name;
    db::FieldType type;
    QVariant value;
};
std::vector<SavedParam> saveParams(db::Query &query);
void restoreParams(db::Query &query, const std::vector<SavedParam> &saved);

// The windows are created before the data module: their query takes "Data_Base" when it
// is first used, keeping the statement and parameters a caller has already given it.
// True when `query` was replaced.
bool bindToDataBase(db::Query *&query, QObject *owner);

// The type of each result column by the name the server reported.
QHash<QString, db::FieldType> columnTypes(const db::Query &query);

} // namespace talix::lookup
