/*
 * Edits an INI file as a list of text lines: read it, find the section and key, replace or insert
 * one line, then write the list back through QSaveFile. The line ending and the presence of a
 * final one are taken from the text that was read.
 */
#include "data/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace talix {

namespace {

// A commented-out line such as ";key=1" yields ";key" and therefore does not match "key".
QString keyOf(const QString &line)
{
    const qsizetype equals = line.indexOf(u'=');
    return equals < 0 ? QString() : line.left(equals).trimmed();
}

bool isSectionHeader(const QString &line)
{
    return line.trimmed().startsWith(u'[');
}

} // namespace

bool writeIniValue(const QString &path, const QString &section, const QString &key,
                   const QString &value)
{
    QString text;
    {
        QFile in(path);
        if (in.exists()) {
            if (!in.open(QIODevice::ReadOnly))
                return false;
            text = QString::fromUtf8(in.readAll());
        }
    }
    const QString eol = text.contains(u"\r\n"_s) ? u"\r\n"_s : u"\n"_s;
    const bool endsWithEol = text.isEmpty() || text.endsWith(u'\n');
    QStringList lines = text.split(eol);
    if (endsWithEol)
        lines.removeLast(); // the empty piece after the last line end

    const QString header = u'[' + section + u']';
    const QString entry = key + u'=' + value;
    const qsizetype start = lines.indexOf(header);
    if (start < 0) {
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines << QString();
        lines << header << entry;
    } else {
        qsizetype end = start + 1;
        while (end < lines.size() && !isSectionHeader(lines.at(end)))
            ++end;
        qsizetype found = -1;
        for (qsizetype i = start + 1; i < end && found < 0; ++i)
            if (keyOf(lines.at(i)) == key)
                found = i;
        if (found >= 0) {
            lines[found] = entry;
        } else {
            // after the section's last line that is not blank, so a blank line before the
            // next section stays where it was
            qsizetype at = end;
            // For "[A]", "x=1", "", "[B]" and section A, end is 3 and the new entry goes in at 2.
            // The start + 1 limit keeps it below the header.
            while (at > start + 1 && lines.at(at - 1).trimmed().isEmpty())
                --at;
            lines.insert(at, entry);
        }
    }

    // QSaveFile creates its temporary file beside the target, so the folder has to exist first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    QString result = lines.join(eol);
    if (endsWithEol)
        result += eol;
    out.write(result.toUtf8());
    // commit() also returns false when the write before it failed, which is why that result is not
    // tested separately.
    return out.commit();
}

} // namespace talix
