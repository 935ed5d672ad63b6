#pragma once

// Every rewriting of statement text the framework does, apart from windows and connections:
// the marker lines, the derived-table wrapping, the search condition's place, the filter's two
// statements and the title orderings. Text in, text out: identifiers arrive quoted, values
// never appear, so the parameters and their values stay the caller's.

#include <QString>
#include <QStringList>

namespace talix::statement {

// The comment lines that mark the places the framework rewrites in a statement.
inline const QString kWhereMarker = QStringLiteral("/* Clausula WHERE */");
inline const QString kOrderByMarker = QStringLiteral("/* Clausula ORDER BY */");
// The direction of a reversible title ordering: a second click on the same title finds it.
inline const QString kAscending = QStringLiteral(" ASC /* ORDER ASC */");
inline const QString kDescending = QStringLiteral(" DESC /* ORDER DESC */");

// How a statement sits inside "SELECT ... FROM ( ... ) alias". The closing parenthesis is on a
// line of its own, so a trailing line comment cannot swallow it. The forms differ only in
// white space and alias; each stays, to the byte, the text its windows have always sent.
struct DerivedTable
{
    QString head;
    QString tail;
};
inline const DerivedTable kOrderingTable{QStringLiteral("SELECT * FROM ("),
                                         QStringLiteral("\n) X")};
inline const DerivedTable kFilterTable{QStringLiteral("SELECT * FROM ( "), QStringLiteral("\n) X")};
inline const DerivedTable kLookupTable{QStringLiteral("SELECT * FROM (\n"),
                                       QStringLiteral("\n) X")};
inline const DerivedTable kReportTable{QStringLiteral("SELECT T.*  FROM (\n"),
                                       QStringLiteral("\n) T ")};
inline const DerivedTable kRowTable{QStringLiteral("SELECT * FROM ( "), QStringLiteral("\n ) X")};

QString wrapped(const QString &statement, const DerivedTable &table);

// ---------------------------------------------------------------- lookup windows

// The caller's statement wrapped, with the WHERE and ORDER BY markers and no condition; with
// an ordering column, ordered by it.
QStringList lookupStatement(const QString &sql, const DerivedTable &table = kLookupTable,
                            const QString &quotedOrderField = {});
// `lines` with the condition line after the last WHERE marker, replacing any previous
// condition; the ordering from the last ORDER BY marker on stays.
QStringList withCondition(const QStringList &lines, const QString &conditionLine);

// ---------------------------------------------------------------- filter builder

struct FilterStatements
{
    QString check;  // never returns rows: validates the criterion on the server
    QString result; // what the list runs
};
// The base statement wrapped, with the condition (used trimmed) and the ordering clause's
// list (quoted columns and directions; empty for none).
FilterStatements filterStatements(const QString &base, const QString &condition,
                                  const QString &orderingList);

// One row of a list's base statement, found by its unique key through `:keyParam`.
QStringList rowByKey(const QString &base, const QString &quotedKey, const QString &keyParam);

// ---------------------------------------------------------------- title orderings

struct Ordering
{
    QStringList lines;
    bool descending = false;
};

// Ordered by `ordering` (quoted columns, directions included): everything from the first
// ORDER BY marker on is replaced; a statement without the marker is wrapped once, so the
// caller's own conditions and ordering stay inside.
QStringList orderedStatement(const QStringList &lines, const QString &ordering);
// For statements that carry the WHERE and ORDER BY marker lines: the lines from the last
// ORDER BY marker on are replaced; without one the WHERE marker is appended.
QStringList markedOrderedStatement(const QStringList &lines, const QString &ordering);
// As orderedStatement by one column, ascending, or descending when it already was ascending.
Ordering reversibleOrderedStatement(const QStringList &lines, const QString &quotedField);
// The first lookup window's reversible ordering, for the statements its callers write without
// markers: the text up to the first "where" or "order by" (any case, as plain substrings), the
// condition between them kept, and the ordering put after it on the same line.
Ordering plainReversibleOrdering(const QString &text, const QString &quotedField);

} // namespace talix::statement
