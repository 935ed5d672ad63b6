#pragma once

// The text work of the filter builder, apart from its window: the comma-separated ordering
// list, the descending entries, literal values and the two statements a criterion becomes.

#include <QString>
#include <QStringList>

namespace talix::filter {

// The derived-table wrapping the filter builds around a list's base statement.
inline const QString kWrapOpen = QStringLiteral("SELECT * FROM ( ");
inline const QString kWrapClose = QStringLiteral("\n) X");
inline const QString kWhere = QStringLiteral(" where ");
inline const QString kNoRows = QStringLiteral(" and 1 = 0");
inline const QString kWhereNoRows = QStringLiteral(" where 1 = 0");
inline const QString kOrderBy = QStringLiteral(" order by ");

// A comma-separated list as the ordering list reads and writes it: an item holding a blank, a
// comma, a double quotation mark or a control character is written between double quotation
// marks (inner ones doubled); reading splits at commas and blanks outside quotation marks.
QStringList splitCommaText(const QString &text);
QString joinCommaText(const QStringList &items);

// The ordering clause's list: each quoted descending entry "NAME desc" becomes "NAME" desc.
QString AjustaDesc(const QString &commaText);

// A text between single quotation marks, inner ones doubled.
QString quoteLiteral(const QString &text);

// The criterion and the extra condition combined, each in parentheses; empty when both are
// blank. Blank is tested trimmed, the texts are used as written.
QString combineCondition(const QString &criterion, const QString &extra);

struct Statements
{
    QString check;  // never returns rows: validates the criterion on the server
    QString result; // what the list runs
};

// The base statement wrapped as a derived table, with the condition and the ordering list
// (comma-separated, as the ordering list writes it; empty for none).
Statements buildStatements(const QString &baseSql, const QString &condition,
                           const QString &orderingCommaText);

} // namespace talix::filter
