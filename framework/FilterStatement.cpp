/*
 * Turns the parts of a filter into SQL text, without touching a window or a database.
 * buildStatements is the end of the path: it wraps the base SQL, adds the condition and sends the
 * ordering list through AjustaDesc, which first normalises it with splitCommaText and
 * joinCommaText. combineCondition and quoteLiteral are independent helpers for criterion text. No
 * state is kept between calls.
 */
#include "framework/FilterStatement.h"

#include "framework/TitleOrdering.h"

using namespace Qt::StringLiterals;

namespace talix::filter {

namespace {

// Tabs and line breaks count as blanks here, so they separate items just as a space does.
bool isBlank(QChar c)
{
    return c.unicode() >= 1 && c.unicode() <= 32;
}

bool needsQuotes(const QString &item)
{
    for (const QChar c : item)
        if (c.unicode() <= 32 || c == u'"' || c == u',')
            return true;
    return false;
}

} // namespace

// Blanks separate items as well as commas: A, "B ""x"" desc" C gives three items, A, then B "x"
// desc, then C. A quotation left open runs to the end of the text.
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
            // A comma as the very last character stands for one more, empty item: A, gives A and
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
    // A lone empty item needs the visible quotes; written as nothing it would read back as an
    // empty list.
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

// With "NAME desc",B the search hits the blank before desc, the word is copied in its written
// case, and the result is "NAME" desc,B. The split and join beforehand guarantee uniform quoting.
QString AjustaDesc(const QString &commaText)
{
    QString text = joinCommaText(splitCommaText(commaText.trimmed()));
    static const QString descQuote = u" desc\""_s;
    for (qsizetype at = text.indexOf(descQuote, 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(descQuote, 0, Qt::CaseInsensitive)) {
        // the closing quotation mark moves in front of the blank: "NAME desc" -> "NAME" desc
        const QString word = text.mid(at + 1, 4);
        text.replace(at, descQuote.size(), u"\" "_s + word);
    }
    return text;
}

// For example D'Ouro becomes 'D''Ouro'.
QString quoteLiteral(const QString &text)
{
    QString doubled = text;
    doubled.replace(u"'"_s, u"''"_s);
    return u'\'' + doubled + u'\'';
}

// The parentheses keep an OR inside one part from mixing with the AND: A=1 or B=2 with C=3 gives
// (A=1 or B=2) AND (C=3).
QString combineCondition(const QString &criterion, const QString &extra)
{
    const bool hasCriterion = !criterion.trimmed().isEmpty();
    const bool hasExtra = !extra.trimmed().isEmpty();
    if (hasCriterion && hasExtra)
        return u"("_s + criterion + u") AND ("_s + extra + u")"_s;
    if (hasCriterion)
        return u"("_s + criterion + u")"_s;
    if (hasExtra)
        return u"("_s + extra + u")"_s;
    return {};
}

// The condition goes in without added parentheses, and AND binds tighter than OR. A condition with
// an OR at its top level must therefore arrive already enclosed, as combineCondition returns it,
// or the 1 = 0 of the check statement covers only its last part.
Statements buildStatements(const QString &baseSql, const QString &condition,
                           const QString &orderingCommaText)
{
    QString ordering;
    if (!orderingCommaText.trimmed().isEmpty())
        ordering = kOrderByMarker + kOrderBy + AjustaDesc(orderingCommaText);
    // the closing parenthesis on a line of its own: a trailing line comment in the base
    // statement cannot swallow it
    const QString wrapped = kWrapOpen + baseSql + kWrapClose;
    const QString trimmed = condition.trimmed();
    Statements s;
    if (trimmed.isEmpty()) {
        s.check = wrapped + kWhereNoRows + ordering;
        s.result = wrapped + ordering;
    } else {
        s.check = wrapped + kWhere + trimmed + kNoRows + ordering;
        s.result = wrapped + kWhere + trimmed + ordering;
    }
    return s;
}

} // namespace talix::filter
