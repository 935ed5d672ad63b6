/*
 * Builds reports from bands of elements measured in millimetres and paints them on a printer, a
 * PDF or a preview. Report owns its bands and each Band owns its elements; render hands the report
 * to a Renderer, which walks the dataset's rows and converts to device pixels. Each band is first
 * prepared, which fixes its texts and height, and then either placed at a fixed position, as
 * headers and footers are, or flowed down the page and broken where needed. The page number and
 * current row travel in one PrintContext, and m_cursor marks where the next flowing band starts.
 */
#include "framework/ReportPainter.h"

#include "dbaccess/DataSource.h"
#include "dbaccess/FormatFloat.h"
#include "dbaccess/Query.h"
#include "framework/BusyCursor.h"
#include "framework/ModuleApplication.h"

#include <QCoreApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTextLayout>

#include <algorithm>
#include <limits>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace talix::report {

namespace {

QString trReport(const char *text)
{
    return QCoreApplication::translate("talix::report::Report", text);
}

QFont defaultFont()
{
    static const QFont font = [] {
        // The substitutions must be in place before QFontInfo below resolves the family, or it
        // could report a fallback other than the one later used.
        installFontSubstitutions();
        QFont f(u"Arial"_s);
        f.setPointSizeF(10);
        // Without a font of Arial's widths (Liberation Sans, Arimo) the wider fallback would run
        // the texts of a design into each other: narrow it to about Arial's width.
        const QString family = QFontInfo(f).family();
        if (!family.contains(u"Arial"_s) && !family.contains(u"Liberation Sans"_s) &&
            !family.contains(u"Arimo"_s))
            f.setStretch(QFont::SemiCondensed);
        return f;
    }();
    return font;
}

} // namespace

void installFontSubstitutions()
{
    // The static initialiser runs once per process, so repeated calls cost nothing. Families that
    // already have substitutes are left alone.
    static const bool installed = [] {
        const QStringList sans{u"Liberation Sans"_s, u"DejaVu Sans"_s, u"Sans Serif"_s};
        for (const QString &family : {u"Arial"_s, u"Tahoma"_s, u"MS Sans Serif"_s})
            if (QFont::substitutes(family).isEmpty())
                QFont::insertSubstitutions(family, sans);
        return true;
    }();
    Q_UNUSED(installed);
}

// ---------------------------------------------------------------- PrintContext

QVariant PrintContext::value(const QString &fieldName) const
{
    // A negative row stands for an empty dataset: headers and summaries still print then, with
    // blank fields. An unknown field name gives an invalid value rather than an error.
    if (!dataset || !dataset->isActive() || row < 0)
        return {};
    const int index = dataset->fieldIndex(fieldName);
    return index < 0 ? QVariant() : dataset->valueAt(row, index);
}

QString PrintContext::text(const QString &fieldName) const
{
    if (!dataset || !dataset->isActive() || row < 0)
        return {};
    const db::Field *f = dataset->findField(fieldName);
    return f ? f->displayText(dataset->valueAt(row, f->index())) : QString();
}

// ---------------------------------------------------------------- Element

Element::Element(Kind kind, QString name)
    : m_kind(kind), m_name(std::move(name)), m_font(defaultFont())
{
}

Element &Element::setGeometry(const QRectF &mm)
{
    m_geometry = mm;
    return *this;
}

// Moves the box and keeps its width: a box from 10 to 40 mm moved to 20 ends at 50.
// QRectF::setLeft would hold the right edge and shrink it instead.
Element &Element::setLeft(double mm)
{
    m_geometry.moveLeft(mm);
    return *this;
}

Element &Element::setTop(double mm)
{
    m_geometry.moveTop(mm);
    return *this;
}

Element &Element::setWidth(double mm)
{
    m_geometry.setWidth(mm);
    return *this;
}

Element &Element::moveBy(double dxMm, double dyMm)
{
    m_geometry.translate(dxMm, dyMm);
    return *this;
}

Element &Element::setText(const QString &text)
{
    m_text = text;
    return *this;
}

Element &Element::setFieldName(const QString &fieldName)
{
    m_field = fieldName;
    return *this;
}

Element &Element::setDisplayFormat(const QString &format)
{
    m_displayFormat = format;
    return *this;
}

Element &Element::setCompute(Compute compute)
{
    m_compute = std::move(compute);
    return *this;
}

Element &Element::setSystemValue(SystemValue value)
{
    m_system = value;
    return *this;
}

Element &Element::setFont(const QFont &font)
{
    m_font = font;
    return *this;
}

Element &Element::setFont(double pointSize, bool bold, bool italic)
{
    m_font.setPointSizeF(pointSize);
    m_font.setBold(bold);
    m_font.setItalic(italic);
    return *this;
}

Element &Element::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    // Keeps a vertical flag always present: passing only AlignRight gives right and top.
    if (!(alignment & Qt::AlignVertical_Mask))
        m_alignment |= Qt::AlignTop;
    return *this;
}

Element &Element::setColor(const QColor &color)
{
    m_color = color;
    return *this;
}

Element &Element::setBackground(const QColor &color)
{
    m_background = color;
    return *this;
}

Element &Element::setWordWrap(bool on)
{
    m_wordWrap = on;
    return *this;
}

// A stretched text grows downwards over as many lines as it needs, which requires wrapping.
// Switching stretch off leaves wrapping on.
Element &Element::setStretch(bool on)
{
    m_stretch = on;
    if (on)
        m_wordWrap = true;
    return *this;
}

Element &Element::setPenWidth(double mm)
{
    m_penWidth = mm;
    return *this;
}

Element &Element::setImage(const QImage &image)
{
    m_image = image;
    return *this;
}

Element &Element::setStretchImage(bool on)
{
    m_stretchImage = on;
    return *this;
}

Element &Element::setEnabled(bool on)
{
    m_enabled = on;
    return *this;
}

// The text for the current row and page. Lines and images have none, and a computed element
// without a function gives an empty text.
QString Element::textFor(const PrintContext &context) const
{
    switch (m_kind) {
    case Kind::Label:
        return m_text;
    case Kind::Field: {
        // Without a format of its own the element shows the value as the dataset's field formats
        // it.
        if (m_displayFormat.isEmpty())
            return context.text(m_field);
        const QVariant v = context.value(m_field);
        if (!v.isValid() || v.isNull())
            return {};
        // The element's format applies to numbers of type Float and to dates; the other types
        // ignore it and use the field's own display text. Null values have already returned empty,
        // so a missing number does not print as zero.
        switch (db::typeOf(v)) {
        case db::FieldType::Float:
            return db::formatFloat(m_displayFormat, v.toDouble());
        case db::FieldType::Date:
            return v.toDate().toString(m_displayFormat);
        case db::FieldType::DateTime:
            return v.toDateTime().toString(m_displayFormat);
        default:
            return context.text(m_field);
        }
    }
    case Kind::Computed:
        return m_compute ? m_compute(context) : QString();
    case Kind::System:
        switch (m_system) {
        case SystemValue::PageNumber:
            return QString::number(context.page);
        case SystemValue::Date:
            return context.printedAt.date().toString(u"dd/MM/yyyy"_s);
        case SystemValue::Time:
            return context.printedAt.time().toString(u"HH:mm:ss"_s);
        case SystemValue::DateTime:
            return context.printedAt.toString(u"dd/MM/yyyy HH:mm:ss"_s);
        }
        return {};
    case Kind::Line:
    case Kind::Image:
        return {};
    }
    return {};
}

// ---------------------------------------------------------------- Band

Band::Band(BandKind kind, double heightMm, QString name)
    : m_kind(kind), m_height(heightMm), m_name(std::move(name))
{
}

// The band takes ownership. The returned reference stays valid as more elements are added, since
// the vector holds pointers and the elements themselves do not move.
Element &Band::add(std::unique_ptr<Element> element)
{
    m_elements.push_back(std::move(element));
    return *m_elements.back();
}

Element &Band::addLabel(const QString &name, const QString &text, const QRectF &mm)
{
    auto e = std::make_unique<Element>(Element::Kind::Label, name);
    e->setText(text).setGeometry(mm);
    return add(std::move(e));
}

Element &Band::addField(const QString &name, const QString &fieldName, const QRectF &mm)
{
    auto e = std::make_unique<Element>(Element::Kind::Field, name);
    e->setFieldName(fieldName).setGeometry(mm);
    return add(std::move(e));
}

Element &Band::addComputed(const QString &name, Element::Compute compute, const QRectF &mm)
{
    auto e = std::make_unique<Element>(Element::Kind::Computed, name);
    e->setCompute(std::move(compute)).setGeometry(mm);
    return add(std::move(e));
}

Element &Band::addSystem(const QString &name, SystemValue value, const QRectF &mm)
{
    auto e = std::make_unique<Element>(Element::Kind::System, name);
    e->setSystemValue(value).setGeometry(mm);
    return add(std::move(e));
}

Element &Band::addLine(const QString &name, const QLineF &mm)
{
    auto e = std::make_unique<Element>(Element::Kind::Line, name);
    // The rectangle only carries the two end points: its top left is p1 and its bottom right p2. A
    // horizontal line has height 0, and one that rises has a negative height; painting joins the
    // same two corners, so both come out right.
    e->setGeometry(QRectF(mm.p1(), mm.p2()));
    return add(std::move(e));
}

Element &Band::addRule(const QString &name, double y, double x, double width)
{
    return addLine(name, QLineF(x, y, x + width, y));
}

Element &Band::addImage(const QString &name, const QImage &image, const QRectF &mm)
{
    auto e = std::make_unique<Element>(Element::Kind::Image, name);
    e->setImage(image).setGeometry(mm);
    return add(std::move(e));
}

// The first match in the order added, or null; names are not checked for uniqueness when added.
Element *Band::element(const QString &name) const
{
    for (const auto &e : m_elements)
        if (e->name() == name)
            return e.get();
    return nullptr;
}

// Destroys the element, so references obtained when it was added dangle afterwards. An element of
// another band is simply not found.
void Band::removeElement(const Element *element)
{
    std::erase_if(m_elements, [element](const auto &e) { return e.get() == element; });
}

// ---------------------------------------------------------------- rendering

namespace {

constexpr double kInfinite = std::numeric_limits<double>::infinity();
constexpr double kSlack = 0.5; // device pixels of rounding allowed when fitting a band

// Lays out and paints the bands page by page. All lengths here are device pixels.
class Renderer
{
public:
    Renderer(Report &report, QPrinter &printer) : m_report(report), m_printer(printer) {}

    int run();

private:
    // One laid-out line, the smallest unit a page break can separate. The layout pointer is
    // borrowed from the paragraphs of the Block that holds the line.
    struct TextLine
    {
        QTextLayout *layout;
        int index;
        double origin; // top of its paragraph, from the band's top
        double top;    // from the band's top
        double height;
    };
    // The lines of one stretched text. Moving a Block is harmless to its lines, because the
    // layouts live on the heap and keep their addresses.
    struct Block
    {
        const Element *element;
        std::vector<std::unique_ptr<QTextLayout>> paragraphs;
        std::vector<TextLine> lines;
        size_t next = 0; // first line not printed yet
    };
    // A band ready to paint: fixed[i] prints fixedTexts[i], so the two vectors must grow together.
    // The blocks hold the stretched texts, which alone can continue on another page.
    struct Prepared
    {
        Band *band = nullptr;
        double height = 0;
        std::vector<const Element *> fixed;
        std::vector<QString> fixedTexts;
        std::vector<Block> blocks;
    };

    double px(double mm) const { return mm * m_dpmm; }
    QRectF pxRect(const QRectF &mm) const
    {
        return {px(mm.left()), px(mm.top()), px(mm.width()), px(mm.height())};
    }
    double left() const { return px(m_report.margins().left()); }
    double bandWidth() const { return m_paper.width() - left() - px(m_report.margins().right()); }

    std::vector<Band *> bandsOf(BandKind kind) const;
    Prepared prepare(Band &band);
    Block layOut(const Element &element, const QString &text) const;
    QRectF textRect(const Element &element, const QString &text) const;

    void startPage();
    void finishPage(bool last);
    void newPage();
    void placeFixed(Band &band, double top);
    void placeFlowing(Band &band);
    void paintBackground(const Prepared &p, double top, double height);
    void paintFixed(const Prepared &p, double top);
    void paintElement(const Element &element, const QString &text, const QPointF &origin);
    void paintLine(const TextLine &line, const Element &element, double bandTop, double offset);

    Report &m_report;
    QPrinter &m_printer;
    QPainter m_painter;
    double m_dpmm = 1;
    QSizeF m_paper;
    PrintContext m_context;
    double m_cursor = 0;
    // The flowing bands use the strip from m_bodyTop down to m_bodyBottom; startPage sets both,
    // after the headers and before the footers.
    double m_bodyTop = 0;
    double m_bodyBottom = 0;
};

std::vector<Band *> Renderer::bandsOf(BandKind kind) const
{
    std::vector<Band *> out;
    for (const auto &b : m_report.bands())
        if (b->kind() == kind && b->enabled())
            out.push_back(b.get());
    return out;
}

int Renderer::run()
{
    // The hook runs before the dataset is asked for, so it can still choose or filter the data. A
    // query already open is used as it stands.
    m_report.beforePrint(m_report);
    db::Query *ds = m_report.dataset();
    if (ds && !ds->isActive())
        ds->open();
    const int records = ds ? ds->recordCount() : 0;
    // Leaving before the painter begins means no page is started at all; the caller sees 0 pages.
    if (records == 0 && !m_report.printIfEmpty())
        return 0;

    if (!m_painter.begin(&m_printer))
        throw std::runtime_error(
            trReport("Não foi possível iniciar a impressão do relatório.").toStdString());
    // One scale serves both directions: at 1200 dpi a millimetre is about 47.2 pixels.
    m_dpmm = m_printer.logicalDpiX() / 25.4;
    m_paper = m_printer.paperRect(QPrinter::DevicePixel).size();
    // Row 0 is set before the first page starts, so that its headers can already show fields of
    // the first record.
    m_context = PrintContext{&m_report, 1, QDateTime::currentDateTime(), ds, records > 0 ? 0 : -1};

    startPage();
    for (int row = 0; row < records; ++row) {
        m_context.row = row;
        for (Band *b : bandsOf(BandKind::Detail))
            placeFlowing(*b);
    }
    // The row still points to the last record here, or is -1 if there was none, so fields in a
    // summary show the last record's values.
    for (Band *b : bandsOf(BandKind::Summary))
        placeFlowing(*b);
    finishPage(true);
    m_painter.end();
    return m_context.page;
}

// Prints the headers from the top margin down, then measures the space left for the body.
// m_context.page must already hold the new number, since the headers may print it and the first
// page is treated apart.
void Renderer::startPage()
{
    m_cursor = px(m_report.margins().top());
    for (BandKind kind : {BandKind::PageHeader, BandKind::ColumnHeader}) {
        for (Band *b : bandsOf(kind)) {
            // A header left out on page 1 takes no space either: the column headers and the body
            // move up.
            if (kind == BandKind::PageHeader && m_context.page == 1 && !b->printOnFirstAndLast())
                continue;
            placeFixed(*b, m_cursor);
            m_cursor += px(b->height());
        }
    }
    m_bodyTop = m_cursor;
    // The footers' height is set aside now, although finishPage prints them only once the body is
    // done.
    double footers = 0;
    for (Band *b : bandsOf(BandKind::PageFooter))
        footers += px(b->height());
    m_bodyBottom = m_paper.height() - px(m_report.margins().bottom()) - footers;
}

void Renderer::finishPage(bool last)
{
    double top = m_bodyBottom;
    for (Band *b : bandsOf(BandKind::PageFooter)) {
        // A footer left out on the last page still keeps its space, so the footers below it stay
        // where they are on other pages.
        if (!last || b->printOnFirstAndLast())
            placeFixed(*b, top);
        top += px(b->height());
    }
}

// The footers must be painted before the printer moves on and the page number rises, or they would
// land on the next page with its number.
void Renderer::newPage()
{
    finishPage(false);
    if (!m_printer.newPage())
        throw std::runtime_error(
            trReport("Não foi possível iniciar uma nova página do relatório.").toStdString());
    ++m_context.page;
    startPage();
}

// The box to paint in, in pixels from the band's corner. A height of zero or less becomes one line
// of the font, and a width of zero or less becomes that of the text, with a pixel to spare.
QRectF Renderer::textRect(const Element &element, const QString &text) const
{
    QRectF r = pxRect(element.geometry());
    const QFontMetricsF fm(element.font(), &m_printer);
    if (r.height() <= 0)
        r.setHeight(fm.height());
    if (r.width() <= 0) {
        const double w = fm.horizontalAdvance(text) + 1;
        // Right-aligned text without a width ends at its left position: with left at 500 and a
        // text 80 wide, the box runs from 420 to 500.
        if (element.alignment() & Qt::AlignRight)
            r.setLeft(r.left() - w);
        r.setWidth(w);
    }
    return r;
}

// Breaks the text into lines of the element's width, measured with the printer's font metrics so
// the breaks hold on paper. Every position counts from the top of the band, and the element's own
// height plays no part: the callers decide what to clip.
Renderer::Block Renderer::layOut(const Element &element, const QString &text) const
{
    Block block{&element, {}, {}};
    const double width = px(element.width());
    QTextOption option(element.alignment() & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    const QFontMetricsF fm(element.font(), &m_printer);
    double y = px(element.top());
    QString normalised = text;
    // The pair has to go first: replacing a lone carriage return first would turn each Windows
    // line end into two breaks and add empty lines.
    normalised.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
    for (const QString &paragraph : normalised.split(u'\n')) {
        auto layout = std::make_unique<QTextLayout>(paragraph, element.font(), &m_printer);
        layout->setTextOption(option);
        // Keeps the shaped text, since the lines are drawn later and possibly over several pages.
        layout->setCacheEnabled(true);
        layout->beginLayout();
        double inParagraph = 0;
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLineWidth(width);
            line.setPosition(QPointF(0, inParagraph));
            block.lines.push_back(
                {layout.get(), line.lineNumber(), y, y + inParagraph, line.height()});
            inParagraph += line.height();
        }
        layout->endLayout();
        if (inParagraph == 0) // an empty line still takes its height
            inParagraph = fm.height();
        y += inParagraph;
        block.paragraphs.push_back(std::move(layout));
    }
    return block;
}

// Takes the band's texts for the current row and works out the height they need, without painting.
Renderer::Prepared Renderer::prepare(Band &band)
{
    // The hook may change the band or its elements, so it has to run before heights, texts and
    // enabled flags are read.
    band.beforePrint(band, m_context);
    Prepared p;
    p.band = &band;
    p.height = px(band.height());
    for (const auto &e : band.elements()) {
        if (!e->enabled())
            continue;
        if (e->isText() && e->stretch()) {
            Block block = layOut(*e, e->textFor(m_context));
            // The band grows to the bottom of its longest text but never shrinks: 200 pixels high
            // with six lines of 50 starting at 20, it becomes 320. Fixed elements keep their
            // places and are not pushed down.
            if (!block.lines.empty())
                p.height = std::max(p.height, block.lines.back().top + block.lines.back().height);
            p.blocks.push_back(std::move(block));
        } else {
            p.fixed.push_back(e.get());
            p.fixedTexts.push_back(e->isText() ? e->textFor(m_context) : QString());
        }
    }
    return p;
}

void Renderer::paintBackground(const Prepared &p, double top, double height)
{
    if (p.band->background().isValid())
        m_painter.fillRect(QRectF(left(), top, bandWidth(), height), p.band->background());
}

void Renderer::paintFixed(const Prepared &p, double top)
{
    for (size_t i = 0; i < p.fixed.size(); ++i)
        paintElement(*p.fixed[i], p.fixedTexts[i], QPointF(left(), top));
}

void Renderer::paintElement(const Element &e, const QString &text, const QPointF &origin)
{
    m_painter.save();
    switch (e.kind()) {
    case Element::Kind::Line: {
        QPen pen(e.color());
        // At least one device pixel, so that a very thin line does not vanish.
        pen.setWidthF(std::max(1.0, px(e.penWidth())));
        m_painter.setPen(pen);
        const QRectF g = pxRect(e.geometry());
        m_painter.drawLine(origin + g.topLeft(), origin + g.bottomRight());
        break;
    }
    case Element::Kind::Image: {
        if (e.image().isNull())
            break;
        QRectF r = pxRect(e.geometry()).translated(origin);
        // Without stretching, the image is scaled to the largest size that keeps its proportions
        // and is centred: 200 by 100 in a box of 400 by 400 becomes 400 by 200, with 100 free
        // above and below.
        if (!e.stretchImage()) {
            const QSizeF s = QSizeF(e.image().size()).scaled(r.size(), Qt::KeepAspectRatio);
            r = QRectF(r.left() + (r.width() - s.width()) / 2,
                       r.top() + (r.height() - s.height()) / 2, s.width(), s.height());
        }
        m_painter.drawImage(r, e.image());
        break;
    }
    default: {
        const QRectF r = textRect(e, text).translated(origin);
        if (e.background().isValid())
            m_painter.fillRect(r, e.background());
        m_painter.setFont(e.font());
        m_painter.setPen(e.color());
        if (e.wordWrap()) {
            // wrapped within its box, the rest clipped
            m_painter.setClipRect(r, Qt::IntersectClip);
            Block block = layOut(e, text);
            // Only the vertical origin is passed, because paintLine adds the left margin itself.
            for (const TextLine &line : block.lines)
                paintLine(line, e, origin.y(), 0);
        } else {
            m_painter.drawText(r, int(e.alignment()) | Qt::TextSingleLine, text);
        }
        break;
    }
    }
    m_painter.restore();
}

void Renderer::paintLine(const TextLine &line, const Element &element, double bandTop,
                         double offset)
{
    m_painter.setPen(element.color());
    line.layout->lineAt(line.index)
        .draw(&m_painter, QPointF(left() + px(element.left()), bandTop + line.origin - offset));
}

// For headers and footers, which keep their designed height whatever they contain: startPage
// reserves exactly that much, and a longer text is clipped rather than run into the body.
void Renderer::placeFixed(Band &band, double top)
{
    Prepared p = prepare(band);
    m_painter.save();
    m_painter.setClipRect(QRectF(0, top, m_paper.width(), px(band.height())));
    paintBackground(p, top, px(band.height()));
    paintFixed(p, top);
    for (const Block &b : p.blocks)
        for (const TextLine &line : b.lines)
            paintLine(line, *b.element, top, 0);
    m_painter.restore();
}

// Puts a detail or summary band at the cursor and moves the cursor past it, starting as many new
// pages as the band needs.
void Renderer::placeFlowing(Band &band)
{
    Prepared p = prepare(band);
    // On a fresh page another page would offer no more room, so a band that does not fit starts
    // here anyway; otherwise it would leave an empty page behind.
    const bool fresh = m_cursor <= m_bodyTop + kSlack;
    const double room = m_bodyBottom - m_cursor + kSlack;
    if (p.height > room && !fresh) {
        // a band that fits a page starts a new one; a longer one starts here, provided its
        // fixed elements and the first line of each text fit
        double head = 0;
        for (const Element *e : p.fixed)
            head = std::max(head, px(e->top() + std::max(0.0, e->height())));
        for (const Block &b : p.blocks)
            if (!b.lines.empty())
                head = std::max(head, b.lines.front().top + b.lines.front().height);
        // With a body of 1000 pixels and 200 left, a band of 300 moves to the next page whole. One
        // of 1500 starts here and is broken, unless its head needs more than the 200.
        if (p.height <= m_bodyBottom - m_bodyTop + kSlack || head > room)
            newPage();
    }

    // Whole, when it fits; otherwise a page at a time, broken between lines of its texts.
    double offset = 0;
    // Fixed elements print only on the page where the band starts; the following pages carry just
    // the remaining text.
    bool first = true;
    for (;;) {
        const double available = m_bodyBottom - m_cursor;
        m_painter.save();
        m_painter.setClipRect(QRectF(0, m_cursor, m_paper.width(), std::max(0.0, available)));
        // Covers only this page's share of the band, so the colour does not reach into the
        // footers.
        paintBackground(p, m_cursor, std::min(available, p.height - offset));
        if (first)
            paintFixed(p, m_cursor);
        double nextOffset = kInfinite;
        bool printed = false;
        for (Block &b : p.blocks) {
            for (; b.next < b.lines.size(); ++b.next) {
                const TextLine &line = b.lines[b.next];
                // The offset is how much of the band earlier pages have used up. With 200
                // available and lines of 50, the line at 150 still fits and the one at 200 waits
                // for the next page.
                if (line.top + line.height - offset > available + kSlack) {
                    // Several texts may break at different heights; the smallest top becomes the
                    // next page's start, so no waiting line falls above it and the texts keep
                    // their positions relative to each other.
                    nextOffset = std::min(nextOffset, line.top);
                    break;
                }
                paintLine(line, *b.element, m_cursor, offset);
                printed = true;
            }
        }
        // Only at the top of a page, as elsewhere the next page may still have room. Forcing a
        // line out here means every full page consumes at least one, which ends the loop.
        if (!printed && nextOffset < kInfinite && m_cursor <= m_bodyTop + kSlack) {
            // a line taller than a whole page: print what fits of it rather than loop
            for (Block &b : p.blocks) {
                // The exact comparison holds because nextOffset was copied from one of these tops.
                // Texts whose waiting lines share that top advance together.
                if (b.next < b.lines.size() && b.lines[b.next].top == nextOffset) {
                    paintLine(b.lines[b.next], *b.element, m_cursor, offset);
                    ++b.next;
                }
            }
            // The forced lines are done, so the next start is found again; it stays infinite when
            // nothing remains, which ends the band below.
            nextOffset = kInfinite;
            for (const Block &b : p.blocks)
                if (b.next < b.lines.size())
                    nextOffset = std::min(nextOffset, b.lines[b.next].top);
        }
        m_painter.restore();
        if (nextOffset == kInfinite) {
            // Only the part printed on this page counts: a band of 1250 continued from 1000 takes
            // 250 here. The limit keeps the cursor within the body when fixed content is taller
            // than the page.
            m_cursor += std::min(p.height - offset, available);
            return;
        }
        newPage();
        // The first waiting line now lands exactly at the top of the new page's body.
        offset = nextOffset;
        first = false;
    }
}

} // namespace

// ---------------------------------------------------------------- Report

Report::Report() : m_pageSize(QPageSize::A4)
{
    installFontSubstitutions();
}

Report::~Report() = default;

// Takes the upright size; the orientation is applied separately. A size within a small tolerance
// of a standard one becomes that one, so 209.9 by 297 mm is taken as A4.
void Report::setPageSizeMm(const QSizeF &portraitMm)
{
    m_pageSize = QPageSize(portraitMm, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
}

QSizeF Report::paperSizeMm() const
{
    // The stored size is always upright, so landscape swaps it here: A4 gives 297 by 210.
    const QSizeF s = m_pageSize.size(QPageSize::Millimeter);
    return m_orientation == QPageLayout::Landscape ? s.transposed() : s;
}

double Report::printableWidth() const
{
    return paperSizeMm().width() - m_margins.left() - m_margins.right();
}

Band &Report::addBand(BandKind kind, double heightMm, const QString &name)
{
    m_bands.push_back(std::make_unique<Band>(kind, heightMm, name));
    return *m_bands.back();
}

Band *Report::band(BandKind kind) const
{
    for (const auto &b : m_bands)
        if (b->kind() == kind)
            return b.get();
    return nullptr;
}

Band *Report::band(const QString &name) const
{
    for (const auto &b : m_bands)
        if (b->name() == name)
            return b.get();
    return nullptr;
}

Element *Report::element(const QString &name) const
{
    for (const auto &b : m_bands)
        if (Element *e = b->element(name))
            return e;
    return nullptr;
}

// A report has one origin of data at a time, so setting either kind clears the other. Through a
// source, the dataset is looked up afresh on each call.
void Report::setDataSource(db::DataSource *source)
{
    m_source = source;
    m_query = nullptr;
}

void Report::setDataset(db::Query *query)
{
    m_query = query;
    m_source = nullptr;
}

db::Query *Report::dataset() const
{
    return m_source ? m_source->dataset() : m_query.data();
}

// Full page puts the painter's origin at the corner of the sheet. The renderer adds the margins
// itself, and without this they would count twice.
void Report::setUpPrinter(QPrinter &printer) const
{
    printer.setFullPage(true); // the margins are the report's own
    printer.setPageSize(m_pageSize);
    printer.setPageOrientation(m_orientation);
    printer.setPageMargins(m_margins, QPageLayout::Millimeter);
    if (!m_documentName.isEmpty())
        printer.setDocName(m_documentName);
}

// Each call repeats the whole run, hooks included. If it throws, the page count of the previous
// run remains.
int Report::render(QPrinter &printer)
{
    const BusyCursor busy;
    Renderer renderer(*this, printer);
    m_pageCount = renderer.run();
    return m_pageCount;
}

int Report::exportPdf(const QString &fileName)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(fileName);
    setUpPrinter(printer);
    return render(printer);
}

int Report::print()
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    // Checked before the printer is made, so the user gets a clear message instead of a job
    // without a target.
    if (info.isNull())
        throw std::runtime_error(
            trReport("Nenhuma impressora padrão está configurada neste computador.").toStdString());
    QPrinter printer(info, QPrinter::HighResolution);
    setUpPrinter(printer);
    return render(printer);
}

// Returns the dialog's result code and not a number of pages; the page count comes from the
// renders made inside.
int Report::preview(QWidget *parent)
{
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setObjectName(u"reportPreviewDialog"_s);
    dialog.setWindowTitle(m_previewCaption.isEmpty() ? trReport("Visualização") : m_previewCaption);
    // The preview asks for its pages again when settings such as the paper change, so the report
    // can be rendered several times in one dialog. Rendering can throw, and an exception must not
    // escape from a slot called by Qt, hence the wrapper.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [this](QPrinter *target) { guarded([&] { render(*target); }); });
    if (auto *view = dialog.findChild<QPrintPreviewWidget *>())
        view->setZoomMode(QPrintPreviewWidget::FitInView);
    dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
    return dialog.exec();
}

} // namespace talix::report
