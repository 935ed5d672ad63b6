/*
 * Rewrites SQL text by wrapping a caller's statement as a derived table and adding, replacing or
 * reversing the conditions and orderings around it. The text itself is the only memory: a later
 * call finds the marker comments, or the exact ascending text, and replaces what an earlier call
 * put there. A statement from lookupStatement can go on to withCondition and the ordering
 * functions, while filterStatements builds its two texts in one go.
 */
#include "framework/statements/StatementRewriting.h"

using namespace Qt::StringLiterals;

namespace talix::statement {

namespace {

const QString kOrderBy = u"ORDER BY "_s;

// the filter builder's and the first lookup window's spelling
const QString kLowerWhere = u" where "_s;
const QString kLowerOrderBy = u" order by "_s;
const QString kNoRows = u" and 1 = 0"_s;
const QString kWhereNoRows = u" where 1 = 0"_s;
// Ends the check on a line of its own: a criterion that closes the condition's parenthesis
// early cannot take the check's last word away from it.
const QString kLimitNone = u"\nlimit 0"_s;

// Searches backwards, so a marker inside the wrapped statement loses to the outer one added after
// it.
qsizetype lastLineWith(const QStringList &lines, const QString &marker)
{
    for (qsizetype i = lines.size() - 1; i >= 0; --i)
        if (lines.at(i).contains(marker))
            return i;
    return -1;
}

} // namespace

QString wrapped(const QString &statement, const DerivedTable &table)
{
    return table.head + statement + table.tail;
}

QStringList lookupStatement(const QString &sql, const DerivedTable &table,
                            const QString &quotedOrderField)
{
    // Split into lines so that each marker becomes an element of its own, which withCondition can
    // find and insert behind.
    QStringList lines = wrapped(sql, table).split(u'\n');
    lines << kWhereMarker << kOrderByMarker;
    if (!quotedOrderField.isEmpty())
        lines << kOrderBy + quotedOrderField;
    return lines;
}

QStringList withCondition(const QStringList &lines, const QString &conditionLine)
{
    QStringList out = lines;
    qsizetype w = lastLineWith(out, kWhereMarker);
    qsizetype o = lastLineWith(out, kOrderByMarker);
    if (o < 0)
        o = out.size();
    if (w < 0 || w > o)
        w = o; // no condition place yet: it goes in front of the ordering
    // With the markers at 3 and 5 and an old condition at 4, this removes 3 and 4; the two inserts
    // refill them and the ordering is back at 5.
    out.remove(w, o - w);
    out.insert(w, kWhereMarker);
    out.insert(w + 1, conditionLine);
    return out;
}

FilterStatements filterStatements(const QString &base, const QString &condition,
                                  const QString &orderingList)
{
    QString ordering;
    if (!orderingList.isEmpty())
        ordering = u'\n' + kOrderByMarker + kLowerOrderBy + orderingList;
    const QString table = wrapped(base, kFilterTable);
    const QString trimmed = condition.trimmed();
    FilterStatements s;
    if (trimmed.isEmpty()) {
        s.check = table + kWhereNoRows + ordering + kLimitNone;
        s.result = table + ordering;
    } else {
        // AND binds tighter than OR, so in "a = 1 or b = 2 and 1 = 0" the false term reaches only
        // the second half; limit 0 is what keeps such a check empty.
        s.check = table + kLowerWhere + trimmed + kNoRows + ordering + kLimitNone;
        s.result = table + kLowerWhere + trimmed + ordering;
    }
    return s;
}

QStringList rowByKey(const QString &base, const QString &quotedKey, const QString &keyParam)
{
    return {wrapped(base, kRowTable), u" WHERE "_s + quotedKey + u" = :"_s + keyParam};
}

QStringList orderedStatement(const QStringList &lines, const QString &ordering)
{
    QString text = lines.join(u'\n');
    const qsizetype marker = text.indexOf(kOrderByMarker);
    if (marker >= 0) {
        text.truncate(marker);
        // The split below would turn this newline into an empty last line.
        if (text.endsWith(u'\n'))
            text.chop(1);
    } else {
        text = wrapped(text, kOrderingTable);
    }
    QStringList out = text.split(u'\n');
    out << kOrderByMarker << kOrderBy + ordering;
    return out;
}

QStringList markedOrderedStatement(const QStringList &lines, const QString &ordering)
{
    QStringList out = lines;
    const qsizetype last = lastLineWith(out, kOrderByMarker);
    if (last >= 0)
        out.erase(out.begin() + last, out.end());
    else
        out << kWhereMarker;
    out << kOrderByMarker << kOrderBy + ordering;
    return out;
}

Ordering reversibleOrderedStatement(const QStringList &lines, const QString &quotedField)
{
    // Matches only the exact text written by this function, its comment included: the first call
    // gives ASC, the second finds it and gives DESC, the third finds no ASC and starts over.
    const bool wasAscending = lines.join(u'\n').contains(kOrderBy + quotedField + kAscending);
    const QString direction = wasAscending ? kDescending : kAscending;
    return {orderedStatement(lines, quotedField + direction), wasAscending};
}

Ordering plainReversibleOrdering(const QString &text, const QString &quotedField)
{
    const QString lower = text.toLower();
    const qsizetype where = lower.indexOf(u"where"_s);
    const qsizetype order = lower.indexOf(u"order by"_s);
    QString head = text;
    if (where >= 0)
        head = text.left(where);
    else if (order >= 0)
        head = text.left(order);
    QString condition;
    if (where >= 0) {
        // For "select * from t where a = 1 order by b", where is 16, from is 22 and order is 28,
        // so the condition is the six characters "a = 1 ".
        const qsizetype from = where + 6; // "where" and the character after it
        condition = order >= from ? text.mid(from, order - from) : text.mid(from);
        if (order < from && condition.endsWith(u'\n'))
            condition.chop(1);
    }
    QString result = head;
    if (!condition.trimmed().isEmpty())
        result += kLowerWhere + condition.trimmed();
    const bool wasAscending = text.contains(kLowerOrderBy + quotedField + kAscending);
    result += kLowerOrderBy + quotedField + (wasAscending ? kDescending : kAscending);
    return {{result}, wasAscending};
}

} // namespace talix::statement
