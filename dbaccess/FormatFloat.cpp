/*
 * Turns a double into text by a display pattern. formatFloat() cuts the pattern with
 * splitSections(), picks a section by the value's sign, and gives formatSection() a magnitude that
 * is never negative, with the sign as a separate flag. formatSection() finds the digit
 * placeholders, counts them to decide how many digits to show, and puts the section's literal text
 * back around the number.
 */
#include "dbaccess/FormatFloat.h"

#include <QStringList>

#include <cmath>

using namespace Qt::StringLiterals;

namespace talix::db {

namespace {

// Quotes stay in the pieces because formatSection() still needs them to tell literal text from
// placeholders. At least one section comes back, so at(0) is valid.
QStringList splitSections(const QString &pattern)
{
    QStringList out;
    QString current;
    QChar quote;
    for (QChar c : pattern) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            current += c;
        } else if (c == u'\'' || c == u'"') {
            quote = c;
            current += c;
        } else if (c == u';') {
            out.append(current);
            current.clear();
        } else {
            current += c;
        }
    }
    out.append(current);
    return out;
}

QString formatSection(const QString &section, double magnitude, bool withSign,
                      const QLocale &locale)
{
    // Where the number pattern starts and ends, ignoring quoted text.
    qsizetype first = -1, last = -1;
    QChar quote;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"') {
            quote = c;
            continue;
        }
        // A comma before the first placeholder belongs to the number only when a placeholder
        // follows it directly; otherwise it is literal text.
        if (c == u'0' || c == u'#' || ((c == u',' || c == u'.') && first >= 0) ||
            (c == u',' && i + 1 < section.size() &&
             (section.at(i + 1) == u'0' || section.at(i + 1) == u'#'))) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    auto literal = [](const QString &text) {
        QString out;
        QChar q;
        for (QChar c : text) {
            if (!q.isNull()) {
                if (c == q)
                    q = QChar();
                else
                    out += c;
            } else if (c == u'\'' || c == u'"') {
                q = c;
            } else {
                out += c;
            }
        }
        return out;
    };
    // A section without placeholders is pure text: with "0.00;;'-'" a zero shows as -.
    if (first < 0)
        return literal(section);

    const QString number = section.mid(first, last - first + 1);
    const qsizetype dot = number.indexOf(u'.');
    const QString intPart = dot < 0 ? number : number.left(dot);
    const QString decPart = dot < 0 ? QString() : number.mid(dot + 1);
    const bool grouping = intPart.contains(u',');
    const int minInt = int(intPart.count(u'0'));
    const int minDec = int(decPart.count(u'0'));
    const int maxDec = minDec + int(decPart.count(u'#'));

    // QString::number writes '.' whatever the locale, so the search below works; the locale's
    // separators come in later.
    QString digits = QString::number(magnitude, 'f', maxDec);
    QString intDigits = digits;
    QString decDigits;
    if (const qsizetype p = digits.indexOf(u'.'); p >= 0) {
        intDigits = digits.left(p);
        decDigits = digits.mid(p + 1);
    }
    // Digits asked for by '#' go when they are trailing zeros: with "0.0#", 1.5 becomes 1.50 and
    // then 1.5, while 1.25 stays.
    while (decDigits.size() > minDec && decDigits.endsWith(u'0'))
        decDigits.chop(1);
    // Without a '0' in the integer part a lone zero is dropped: "#.00" shows 0.5 as .50 in
    // English.
    if (intDigits == u"0"_s && minInt == 0)
        intDigits.clear();
    while (intDigits.size() < minInt)
        intDigits.prepend(u'0');
    if (grouping && intDigits.size() > 3) {
        const QString sep = locale.groupSeparator();
        QString grouped;
        const qsizetype n = intDigits.size();
        for (qsizetype i = 0; i < n; ++i) {
            // Counts from the right: for 1234567, n is 7 and separators go before indexes 1 and 4.
            if (i > 0 && (n - i) % 3 == 0)
                grouped += sep;
            grouped += intDigits.at(i);
        }
        intDigits = grouped;
    }
    QString result = intDigits;
    if (!decDigits.isEmpty())
        result += locale.decimalPoint() + decDigits;
    // Pattern "#" with value 0 has lost all its digits by now.
    if (result.isEmpty())
        result = u"0"_s;
    if (withSign)
        result.prepend(locale.negativeSign());
    return literal(section.left(first)) + result + literal(section.mid(last + 1));
}

} // namespace

QString formatFloat(const QString &pattern, double value, const QLocale &locale)
{
    if (std::isnan(value))
        return {};
    const QStringList sections = splitSections(pattern);
    if (pattern.isEmpty()) {
        QLocale l = locale;
        l.setNumberOptions(QLocale::OmitGroupSeparator);
        return l.toString(value, 'g', 15);
    }
    if (value == 0 && sections.size() >= 3 && !sections.at(2).isEmpty())
        return formatSection(sections.at(2), 0, false, locale);
    // No sign is added here, so the section has to show it: "0.00;(0.00)" gives (5.00) for -5. An
    // empty section falls through to the first one.
    if (value < 0 && sections.size() >= 2 && !sections.at(1).isEmpty())
        return formatSection(sections.at(1), -value, false, locale);
    const QString positive = sections.at(0);
    // a negative value that rounds to zero shows without a sign
    const bool negative = value < 0 && formatSection(positive, -value, false, locale) !=
                                           formatSection(positive, 0, false, locale);
    // With "0.00", -0.001 formats the same as 0, so negative is false and the result is 0.00.
    return formatSection(positive, std::fabs(value), negative, locale);
}

} // namespace talix::db
