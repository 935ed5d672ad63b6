/*
 * Does the text work between an ordering list or a criterion and the SQL made from them. Ordering
 * travels as comma-separated text: orderingEntry writes an entry, joinCommaText packs entries, and
 * AjustaDesc unpacks them through splitCommaText and parseOrderingEntry to quote each column.
 * buildStatements passes the resulting clause and a condition on to statement::filterStatements.
 * Writers and readers must agree on quoting, so a change to one side needs its match on the other.
 */
#include "framework/statements/FilterStatement.h"

#include "dbaccess/SqlParams.h"

using namespace Qt::StringLiterals;

namespace talix::filter {

namespace {

bool isBlank(QChar c)
{
    return c.unicode() >= 1 && c.unicode() <= 32;
}

// An empty item needs no quotes: between commas it reads back as empty. The one exception is
// handled in joinCommaText.
bool needsQuotes(const QString &item)
{
    for (const QChar c : item)
        if (c.unicode() <= 32 || c == u'"' || c == u',')
            return true;
    return false;
}

} // namespace

// For example, a,"b ""c""",d e gives four items: a, then b "c", then d and e, since a blank
// separates as a comma does. A quotation mark that is never closed takes the rest of the text into
// its item.
QStringList splitCommaText(const QString &text)
{
    QStringList items;
    const qsizetype n = text.size();
    qsizetype i = 0;
    auto skipBlanks = [&] {
        while (i < n && isBlank(text.at(i)))
            ++i;
    };
    skipBlanks();
    while (i < n) {
        QString item;
        if (text.at(i) == u'"') {
            ++i;
            while (i < n) {
                if (text.at(i) == u'"') {
                    if (i + 1 < n && text.at(i + 1) == u'"') {
                        item += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text.at(i++);
            }
        } else {
            const qsizetype start = i;
            while (i < n && text.at(i).unicode() > 32 && text.at(i) != u',')
                ++i;
            item = text.mid(start, i - start);
        }
        items.append(item);
        skipBlanks();
        if (i < n && text.at(i) == u',') {
            // A comma as the very last character stands for one more, empty item: "a," gives a and
            // an empty text.
            if (i + 1 == n)
                items.append(QString());
            ++i;
            skipBlanks();
        }
    }
    return items;
}

QString joinCommaText(const QStringList &items)
{
    // A lone empty item would otherwise join to an empty text, which reads back as no items at
    // all.
    if (items.size() == 1 && items.first().isEmpty())
        return u"\"\""_s;
    QStringList out;
    out.reserve(items.size());
    for (const QString &item : items) {
        if (needsQuotes(item)) {
            QString quoted = item;
            quoted.replace(u"\""_s, u"\"\""_s);
            out.append(u'"' + quoted + u'"');
        } else {
            out.append(item);
        }
    }
    return out.join(u',');
}

QString orderingEntry(const QString &column, bool descending)
{
    // A column named Total desc, sorted ascending, is written as "Total desc" in quotation marks;
    // bare, it would be read as Total descending.
    const bool ambiguous = column.endsWith(kDesc, Qt::CaseInsensitive) || column.startsWith(u'"');
    return (ambiguous ? db::quoteIdentifier(column) : column) + (descending ? kDesc : QString());
}

QString unquoteIdentifier(const QString &quoted)
{
    // The length test matters for a lone quotation mark, which both starts and ends the text.
    if (quoted.size() < 2 || !quoted.startsWith(u'"') || !quoted.endsWith(u'"'))
        return quoted;
    QString name = quoted.mid(1, quoted.size() - 2);
    name.replace(u"\"\""_s, u"\""_s);
    return name;
}

void parseOrderingEntry(const QString &entry, QString *column, bool *descending)
{
    QString rest = entry.trimmed();
    *descending = false;
    if (rest.startsWith(u'"')) {
        // a quoted identifier: up to the quotation mark that is not doubled
        qsizetype end = 1;
        while (end < rest.size()) {
            if (rest.at(end) == u'"') {
                if (end + 1 < rest.size() && rest.at(end + 1) == u'"') {
                    end += 2;
                    continue;
                }
                break;
            }
            ++end;
        }
        if (end < rest.size()) {
            // Only nothing or the word desc may follow the closing mark. Otherwise the entry falls
            // through and is read as a plain name that happens to start with a quotation mark.
            const QString after = rest.mid(end + 1).trimmed();
            if (after.isEmpty() || after.compare(kDesc.trimmed(), Qt::CaseInsensitive) == 0) {
                *column = unquoteIdentifier(rest.left(end + 1));
                *descending = !after.isEmpty();
                return;
            }
        }
    }
    // The blank in kDesc keeps a name such as codesc from being cut short, and an entry that is
    // just desc stays a column name.
    if (rest.endsWith(kDesc, Qt::CaseInsensitive)) {
        rest.chop(kDesc.size());
        *descending = true;
    }
    *column = rest;
}

// The list "Total DESC",Data becomes "Total" DESC,"Data". An entry with a direction has to arrive
// in quotation marks, as joinCommaText writes it, or the blank would split it into two columns.
QString AjustaDesc(const QString &commaText)
{
    QStringList clause;
    for (const QString &entry : splitCommaText(commaText.trimmed())) {
        QString column;
        bool descending = false;
        parseOrderingEntry(entry, &column, &descending);
        // the word as the entry wrote it
        const QString direction = descending ? u' ' + entry.trimmed().right(4) : QString();
        clause.append(db::quoteIdentifier(column) + direction);
    }
    return clause.join(u',');
}

QString quoteLiteral(const QString &text)
{
    QString doubled = text;
    doubled.replace(u"'"_s, u"''"_s);
    return u'\'' + doubled + u'\'';
}

QString wholeDayComparison(const QString &quotedColumn, const QString &op, const QString &day)
{
    // The start of the following day, as SQL text: the server does the addition, so `day` must be
    // an expression to which 1 can be added to mean one day.
    const QString next = day + u" + 1"_s;
    // The return type is spelled out because, with Qt's string builder enabled, + yields an
    // expression that refers to its operands, some of them temporaries here.
    auto compare = [&](const QString &o, const QString &bound) -> QString {
        return quotedColumn + u' ' + o + u' ' + bound;
    };
    if (op == u"=")
        return wholeDaysBetween(quotedColumn, day, day);
    if (op == u"<>")
        return u'(' + compare(u"<"_s, day) + u" OR "_s + compare(u">="_s, next) + u')';
    if (op == u"<")
        return compare(u"<"_s, day);
    // A time of 18:30 on the day itself must match, which a plain <= against the day's midnight
    // would miss; for the same reason > starts at the next day.
    if (op == u"<=")
        return compare(u"<"_s, next);
    if (op == u">")
        return compare(u">="_s, next);
    if (op == u">=")
        return compare(u">="_s, day);
    return compare(op, day);
}

// The upper bound is excluded: from the 1st to the 3rd means up to, but not including, the start
// of the 4th. The same day twice gives that one day, and a first day after the last matches
// nothing.
QString wholeDaysBetween(const QString &quotedColumn, const QString &first, const QString &last)
{
    return u'(' + quotedColumn + u" >= "_s + first + u" AND "_s + quotedColumn + u" < "_s + last +
           u" + 1)"_s;
}

QString combineCondition(const QString &criterion, const QString &extra)
{
    const bool hasCriterion = !criterion.trimmed().isEmpty();
    const bool hasExtra = !extra.trimmed().isEmpty();
    // a line comment ends with its line, so it never swallows the parenthesis or what follows
    auto enclosed = [](const QString &text) -> QString { return u"(\n"_s + text + u"\n)"_s; };
    // The parentheses keep an OR inside one text from mixing with the AND: a OR b with c must not
    // become a OR (b AND c).
    if (hasCriterion && hasExtra)
        return enclosed(criterion) + u" AND "_s + enclosed(extra);
    if (hasCriterion)
        return enclosed(criterion);
    if (hasExtra)
        return enclosed(extra);
    return {};
}

Statements buildStatements(const QString &baseSql, const QString &condition,
                           const QString &orderingCommaText)
{
    // A blank list skips AjustaDesc and passes an empty clause, which stands for no ordering.
    const bool ordered = !orderingCommaText.trimmed().isEmpty();
    return statement::filterStatements(baseSql, condition,
                                       ordered ? AjustaDesc(orderingCommaText) : QString());
}

} // namespace talix::filter
