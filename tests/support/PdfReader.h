#pragma once

// Reading back a PDF the module wrote: its words with their boxes in millimetres, and its
// text as laid out (both through poppler's pdftotext).

#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QSizeF>

namespace talix::test {

struct PdfWord
{
    QString text;
    QRectF box; // mm from the page's top left corner
    int page;   // 1-based
};

struct PdfDocument
{
    QList<QSizeF> pages; // mm
    QList<PdfWord> words;
    QString layoutText; // pdftotext -layout: pages separated by form feeds

    QList<PdfWord> all(const QString &text) const
    {
        QList<PdfWord> out;
        for (const PdfWord &w : words)
            if (w.text == text)
                out.append(w);
        return out;
    }
    // The first word so written (a null page when there is none).
    PdfWord first(const QString &text) const
    {
        const QList<PdfWord> found = all(text);
        return found.isEmpty() ? PdfWord{QString(), QRectF(), 0} : found.first();
    }
    QString pageText(int page) const { return layoutText.split(u'\f').value(page - 1); }
};

inline QString runTool(const QStringList &arguments)
{
    QProcess p;
    p.start(arguments.first(), arguments.mid(1));
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline PdfDocument readPdf(const QString &fileName)
{
    using namespace Qt::StringLiterals;
    PdfDocument doc;
    constexpr double mmPerPoint = 25.4 / 72.0;
    const QString html = runTool({u"pdftotext"_s, u"-bbox"_s, fileName, u"-"_s});
    static const QRegularExpression tag(
        uR"re(<page width="([\d.]+)" height="([\d.]+)">|<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"_s);
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (!m.captured(1).isEmpty()) {
            doc.pages.append(QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) *
                             mmPerPoint);
            continue;
        }
        QString text = m.captured(7);
        text.replace(u"&lt;"_s, u"<"_s).replace(u"&gt;"_s, u">"_s).replace(u"&quot;"_s, u"\""_s);
        text.replace(u"&#39;"_s, u"'"_s).replace(u"&amp;"_s, u"&"_s);
        const QRectF box(QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()) * mmPerPoint,
                         QPointF(m.captured(5).toDouble(), m.captured(6).toDouble()) * mmPerPoint);
        doc.words.append({text, box, int(doc.pages.size())});
    }
    doc.layoutText = runTool({u"pdftotext"_s, u"-layout"_s, fileName, u"-"_s});
    return doc;
}

// Where a page of the PDF has ink (pixels darker than mid grey) inside `areaMm`, in mm from
// the page's top left corner: what is printed, clipping applied, as opposed to the text's
// boxes. Null when the area holds none.
inline QRectF inkBox(const QString &fileName, int page, const QRectF &areaMm, int dpi = 150)
{
    using namespace Qt::StringLiterals;
    QProcess p;
    p.start(u"pdftoppm"_s, {u"-f"_s, QString::number(page), u"-l"_s, QString::number(page), u"-r"_s,
                            QString::number(dpi), u"-gray"_s, fileName});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    const QByteArray pgm = p.readAllStandardOutput();
    // P5 <width> <height> <maxval>, each after white space, then one byte a pixel
    QList<QByteArray> header;
    qsizetype at = 0;
    while (header.size() < 4 && at < pgm.size()) {
        while (at < pgm.size() && QChar::isSpace(uchar(pgm.at(at))))
            ++at;
        const qsizetype start = at;
        while (at < pgm.size() && !QChar::isSpace(uchar(pgm.at(at))))
            ++at;
        header.append(pgm.mid(start, at - start));
    }
    ++at;
    if (header.size() < 4 || header.at(0) != "P5")
        return {};
    const int width = header.at(1).toInt(), height = header.at(2).toInt();
    if (pgm.size() < at + qsizetype(width) * height)
        return {};
    const double pxPerMm = dpi / 25.4;
    const QRect area(int(areaMm.left() * pxPerMm), int(areaMm.top() * pxPerMm),
                     int(areaMm.width() * pxPerMm), int(areaMm.height() * pxPerMm));
    QRect ink;
    for (int y = qMax(0, area.top()); y <= qMin(height - 1, area.bottom()); ++y)
        for (int x = qMax(0, area.left()); x <= qMin(width - 1, area.right()); ++x)
            if (uchar(pgm.at(at + qsizetype(y) * width + x)) < 128)
                ink |= QRect(x, y, 1, 1);
    if (ink.isNull())
        return {};
    return {ink.left() / pxPerMm, ink.top() / pxPerMm, ink.width() / pxPerMm,
            ink.height() / pxPerMm};
}

} // namespace talix::test
