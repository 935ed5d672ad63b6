#pragma once

// The text work of the filter builder, apart from its window: the comma-separated ordering
// list, the descending entries, literal values and the two statements a criterion becomes.

#include "framework/statements/StatementRewriting.h"

#include <QString>
#include <QStringList>

namespace talix::filter {

inline const QString kDesc = QStringLiteral(" desc");

// A comma-separated list as the ordering list reads and writes it: an item holding a blank, a
// comma, a double quotation mark or a control character is written between double quotation
// marks (inner ones doubled); reading splits at commas and blanks outside quotation marks.
QStringList splitCommaText(const QString &text);
QString joinCommaText(const QStringList &items);

// One entry of the ordering list: the column, followed by " desc" when descending. A column
// whose own name ends in " desc", or starts with a double quotation mark, is written as a
// quoted identifier, so that its entry cannot be read as another column made descending.
QString orderingEntry(const QString &column, bool descending);
// The column and direction of an entry; " desc" is recognised whatever its case.
void parseOrderingEntry(const QString &entry, QString *column, bool *descending);
// A name as quoteIdentifier wrote it, back without its quotation marks; any other text as it is.
QString unquoteIdentifier(const QString &quoted);

// The ordering clause's list: every column quoted, as the server reported its name, followed
// by " desc" (as the entry writes it) when descending.
QString AjustaDesc(const QString &commaText);

// A text between single quotation marks, inner ones doubled.
QString quoteLiteral(const QString &text);

// A column holding a time of day compared with a whole day (`day`, a date expression), for
// =, <>, <, >, <= and >=: the column itself against the day's start and the next day's, so
// that an index on it still serves; in parentheses when it takes two comparisons. Null dates
// match none. Any other operator compares the column with `day` as written.
QString wholeDayComparison(const QString &quotedColumn, const QString &op, const QString &day);
// The days from `first` to `last`, both whole, for the same columns.
QString wholeDaysBetween(const QString &quotedColumn, const QString &first, const QString &last);

// The criterion and the extra condition combined, each in parentheses; empty when both are
// blank. Blank is tested trimmed, the texts are used as written, each on lines of its own: a
// line comment at the end of one cannot reach what follows it.
QString combineCondition(const QString &criterion, const QString &extra);

using Statements = statement::FilterStatements;

// The base statement wrapped as a derived table, with the condition and the ordering list
// (comma-separated, as the ordering list writes it; empty for none).
Statements buildStatements(const QString &baseSql, const QString &condition,
                           const QString &orderingCommaText);

} // namespace talix::filter
