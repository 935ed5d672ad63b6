// The report model: bands and their elements, and what an element prints for a record.
#include "framework/report/ReportPainter.h"

#include "dbaccess/DataSource.h"
#include "dbaccess/FormatFloat.h"
#include "dbaccess/Query.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QTextLayout>

#include <algorithm>
#include <limits>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace talix::report {

namespace {

// Made afresh each time, not kept in a static: a font held past the library's exit would be
// destroyed after the application that owns the font database.
QFont defaultFont()
{
    // The substitutes go in before QFontInfo resolves the family below, so that the check sees the
    // family the text will really print with.
    installFontSubstitutions();
    QFont f(u"Arial"_s);
    f.setPointSizeF(10);
    // Without a font of Arial's widths (Liberation Sans, Arimo) the wider fallback would run
    // the texts of a design into each other: narrow it to about Arial's width.
    const QString family = QFontInfo(f).family();
    // QFontInfo names the family that was matched, whereas f.family() would still answer Arial.
    // contains() also accepts longer names, such as one with a foundry or a style added.
    if (!family.contains(u"Arial"_s) && !family.contains(u"Liberation Sans"_s) &&
        !family.contains(u"Arimo"_s))
        f.setStretch(QFont::SemiCondensed);
    return f;
}

} // namespace

void installFontSubstitutions()
{
    // The initialiser of a local static runs once, even with several threads, so each new element
    // and report can call this at almost no cost.
    static const bool installed = [] {
        const QStringList sans{u"Liberation Sans"_s, u"DejaVu Sans"_s, u"Sans Serif"_s};
        // A family that already has substitutes keeps them, so a choice made elsewhere in the
        // application before the first call wins over this list.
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
    // Row -1 stands for an empty dataset. The invalid QVariant lets headers and footers still
    // print, with empty texts, when there is no record to read.
    if (!dataset || !dataset->isActive() || row < 0)
        return {};
    const int index = dataset->fieldIndex(fieldName);
    // An unknown field gives the same invalid value as a missing record, so a caller can't tell
    // the two apart.
    return index < 0 ? QVariant() : dataset->valueAt(row, index);
}

QString PrintContext::text(const QString &fieldName) const
{
    if (!dataset || !dataset->isActive() || row < 0)
        return {};
    // The Field object is needed here, not just its index, because it holds the display format. An
    // unknown name prints as an empty text.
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

Element &Element::setLeft(double mm)
{
    // moveLeft() keeps the width. QRectF::setLeft() would hold the right edge instead and resize
    // the element.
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
    // The left edge stays and the right one moves. A width of 0 makes the renderer measure the
    // text.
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
    // Family and stretch stay as they were, so the narrowing done by defaultFont() survives a
    // change of size or weight.
    m_font.setPointSizeF(pointSize);
    m_font.setBold(bold);
    m_font.setItalic(italic);
    return *this;
}

Element &Element::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    // Setting Qt::AlignRight alone stores AlignRight | AlignTop. Without a vertical flag the
    // default of the member would be lost, since the line above replaces the whole value.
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

Element &Element::setStretch(bool on)
{
    // Switching stretch off leaves word wrap on. The renderer looks at stretch first, so a
    // stretching text wraps even if setWordWrap(false) follows.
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

QString Element::textFor(const PrintContext &context) const
{
    switch (m_kind) {
    case Kind::Label:
        return m_text;
    case Kind::Field: {
        // With no format of its own the element prints what the field itself would show.
        if (m_displayFormat.isEmpty())
            return context.text(m_field);
        const QVariant v = context.value(m_field);
        if (!v.isValid() || v.isNull())
            return {};
        switch (db::typeOf(v)) {
        case db::FieldType::Float:
            return db::formatFloat(m_displayFormat, v.toDouble());
        case db::FieldType::Date:
            return v.toDate().toString(m_displayFormat);
        case db::FieldType::DateTime:
            return v.toDateTime().toString(m_displayFormat);
        default:
            // The element's format applies to Float, Date and DateTime values. Any other type, an
            // integer for instance, falls back to the field's own text and the format is ignored.
            return context.text(m_field);
        }
    }
    case Kind::Computed:
        // Calling an empty std::function throws, so an element without a function prints nothing.
        return m_compute ? m_compute(context) : QString();
    case Kind::System:
        switch (m_system) {
        case SystemValue::PageNumber:
            return QString::number(context.page);
        case SystemValue::Date:
            // printedAt is taken once per run, so the date and time are the same on every page
            // however long printing takes.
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

Element &Band::add(std::unique_ptr<Element> element)
{
    // Elements live on the heap, so the returned reference stays valid while the vector grows,
    // until the element is removed or the band destroyed.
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
    // The rectangle is not normalised, so it keeps the line's direction: from (10, 8) to (50, 5)
    // gives width 40 and height -3, and its bottom right corner is still (50, 5).
    e->setGeometry(QRectF(mm.p1(), mm.p2()));
    return add(std::move(e));
}

Element &Band::addRule(const QString &name, double y, double x, double width)
{
    // Mind the order of the arguments: y = 5, x = 10, width = 40 gives the line from (10, 5) to
    // (50, 5), a geometry of height 0.
    return addLine(name, QLineF(x, y, x + width, y));
}

Element &Band::addImage(const QString &name, const QImage &image, const QRectF &mm)
{
    auto e = std::make_unique<Element>(Element::Kind::Image, name);
    e->setImage(image).setGeometry(mm);
    return add(std::move(e));
}

Element *Band::element(const QString &name) const
{
    // Names need not be unique: the first element added under a name is found, and later ones are
    // hidden behind it.
    for (const auto &e : m_elements)
        if (e->name() == name)
            return e.get();
    return nullptr;
}

void Band::removeElement(const Element *element)
{
    // Elements are compared by address, so null or an element of another band removes nothing. A
    // match is destroyed, and references to it from the add methods dangle.
    std::erase_if(m_elements, [element](const auto &e) { return e.get() == element; });
}

// ---------------------------------------------------------------- Report

Report::Report() : m_pageSize(QPageSize::A4)
{
    // Called here as well as for each element's font, so the substitutes stand as soon as a report
    // exists.
    installFontSubstitutions();
}

Report::~Report() = default;

void Report::setPageSizeMm(const QSizeF &portraitMm)
{
    // A size close to a standard one is taken as that standard: 210 x 297 becomes A4.
    m_pageSize = QPageSize(portraitMm, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
}

QSizeF Report::paperSizeMm() const
{
    const QSizeF s = m_pageSize.size(QPageSize::Millimeter);
    // A4 in landscape turns from 210 x 297 into 297 x 210. The stored page size stays in portrait
    // terms.
    return m_orientation == QPageLayout::Landscape ? s.transposed() : s;
}

double Report::printableWidth() const
{
    // A4 portrait with the default margins leaves 210 - 10 - 10 = 190 mm.
    return paperSizeMm().width() - m_margins.left() - m_margins.right();
}

Band &Report::addBand(BandKind kind, double heightMm, const QString &name)
{
    // Bands of the same kind print in the order they are added here. As with elements, the
    // reference outlives growth of the vector.
    m_bands.push_back(std::make_unique<Band>(kind, heightMm, name));
    return *m_bands.back();
}

Band *Report::band(BandKind kind) const
{
    // Disabled bands are found too; with several of one kind the first added is returned.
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

void Report::setDataSource(db::DataSource *source)
{
    // The two sources exclude each other and the last call wins. Passing null also clears the
    // query, leaving the report without records.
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
    // The source is asked on each call, so a dataset attached to it later is still picked up. Both
    // pointers are QPointers: once the object is destroyed they read as null, and the report
    // counts as having no records.
    return m_source ? m_source->dataset() : m_query.data();
}

} // namespace talix::report
