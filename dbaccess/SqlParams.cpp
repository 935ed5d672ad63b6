/*
 * Rewrites a statement's named parameters into positional ones in a single pass from left to
 * right, and quotes identifiers. At each position the scan first checks for a region that can hold
 * no parameter and copies it whole, so a colon inside it is never examined. What is left is either
 * a name, replaced by its number, or a plain character copied as it is. Text and names grow
 * together, so a name's place in the list is its number less one.
 */
#include "dbaccess/SqlParams.h"

using namespace Qt::StringLiterals;

namespace talix::db {

namespace {

bool isIdentStart(QChar c)
{
    return c.isLetter() || c == u'_';
}
bool isIdentChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// Length of a dollar-quote delimiter ($tag$ or $$) starting at i, or 0.
qsizetype dollarTagLength(const QString &s, qsizetype i)
{
    // A dollar sign right after an identifier character continues that identifier, so the one in
    // a$b$ opens no quote.
    if (i > 0 && isIdentChar(s.at(i - 1)))
        return 0; // part of an identifier such as a$b
    qsizetype j = i + 1;
    if (j < s.size() && s.at(j) == u'$')
        return 2;
    if (j >= s.size() || !isIdentStart(s.at(j)))
        return 0; // $1 is a positional parameter, not a quote
    while (j < s.size() && (s.at(j).isLetterOrNumber() || s.at(j) == u'_'))
        ++j;
    // Counts both dollar signs: for $fn$ at i = 0 the loop stops at j = 3, which gives 4.
    return (j < s.size() && s.at(j) == u'$') ? j - i + 1 : 0;
}

} // namespace

ParsedSql parseSqlParams(const QString &sql)
{
    ParsedSql out;
    out.text.reserve(sql.size());
    const qsizetype n = sql.size();
    qsizetype i = 0;
    // Appends the text from i up to end and moves i there. Callers pass an end beyond i, or the
    // main loop would not advance.
    auto copyUntil = [&](qsizetype end) {
        out.text += QStringView(sql).mid(i, end - i);
        i = end;
    };
    while (i < n) {
        const QChar c = sql.at(i);
        const QChar next = i + 1 < n ? sql.at(i + 1) : QChar();
        if (c == u'\'' || c == u'"') {
            // E'...' strings take backslash escapes
            const bool backslash = c == u'\'' && i > 0 &&
                                   (sql.at(i - 1) == u'E' || sql.at(i - 1) == u'e') &&
                                   (i < 2 || !isIdentChar(sql.at(i - 2)));
            qsizetype j = i + 1;
            while (j < n) {
                // In E'it\'s' the escaped quote does not end the string. The E has to stand alone:
                // one that ends a longer word does not switch escapes on.
                if (backslash && sql.at(j) == u'\\') {
                    j += 2;
                    continue;
                }
                if (sql.at(j) == c) {
                    // A doubled quote is a quote character inside the text: 'it''s' stays one
                    // literal.
                    if (j + 1 < n && sql.at(j + 1) == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // The clamp covers a literal that is never closed, and a final backslash whose skip
            // takes j past the end.
            copyUntil(qMin(j + 1, n));
        } else if (c == u'-' && next == u'-') {
            qsizetype j = sql.indexOf(u'\n', i);
            copyUntil(j < 0 ? n : j);
        } else if (c == u'/' && next == u'*') {
            qsizetype j = sql.indexOf("*/"_L1, i + 2);
            copyUntil(j < 0 ? n : j + 2);
        } else if (c == u'$' && dollarTagLength(sql, i) > 0) {
            const qsizetype len = dollarTagLength(sql, i);
            const QString tag = sql.mid(i, len);
            qsizetype j = sql.indexOf(tag, i + len);
            copyUntil(j < 0 ? n : j + len);
        } else if (c == u':' && next == u':') {
            // Both colons go at once. Taken singly, the second one in x::text would start a
            // parameter called text.
            copyUntil(i + 2);
        } else if (c == u':' && (next.isLetterOrNumber() || next == u'_')) {
            // A digit may begin a name, and numbering follows first appearance, not the digit:
            // ":2, :1" becomes "$1, $2" with the names 2 and 1.
            qsizetype j = i + 1;
            while (j < n && (sql.at(j).isLetterOrNumber() || sql.at(j) == u'_'))
                ++j;
            const QString name = sql.mid(i + 1, j - i - 1);
            qsizetype index = -1;
            for (qsizetype k = 0; k < out.names.size(); ++k) {
                if (out.names.at(k).compare(name, Qt::CaseInsensitive) == 0) {
                    index = k;
                    break;
                }
            }
            // Only a new name is added: ":a, :A, :b" gives "$1, $1, $2" and the names a and b.
            if (index < 0) {
                out.names.append(name);
                index = out.names.size() - 1;
            }
            out.text += u'$' + QString::number(index + 1);
            i = j;
        } else {
            out.text += c;
            ++i;
        }
    }
    return out;
}

QString quoteIdentifier(const QString &name)
{
    QString quoted = name;
    quoted.replace(u'"', "\"\""_L1);
    return u'"' + quoted + u'"';
}

} // namespace talix::db
