#pragma once

#include "dbaccess/DataSource.h"
#include "dbaccess/Types.h"

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

class QPrinter;
class QWidget;

namespace talix::db {
class DataSource;
class Query;
} // namespace talix::db

namespace talix::report {

// Report designs measured in screen pixels at 96 per inch.
constexpr double pxToMm(double px)
{
    return px * 25.4 / 96.0;
}

class Band;
class Report;

enum class BandKind
{
    PageHeader,   // top of every page
    ColumnHeader, // under the page header, every page
    Detail,       // once per record of the dataset
    Summary,      // once, after the last record
    PageFooter    // bottom of every page
};

enum class SystemValue
{
    PageNumber,
    Date,
    Time,
    DateTime
};

// What an element is printed for: the page, the moment printing started and the record.
struct PrintContext
{
    const Report *report = nullptr;
    int page = 0;
    QDateTime printedAt;
    db::Query *dataset = nullptr;
    int row = -1; // the record being printed; the last one printed outside detail bands

    QVariant value(const QString &fieldName) const;
    // The field's display text (its display format applied).
    QString text(const QString &fieldName) const;
};

// One printable item of a band. Positions and sizes are millimetres from the band's left and
// top. A text whose width is 0 takes the width of its text; right-aligned, its left is then
// its right edge.
class Element
{
public:
    enum class Kind
    {
        Label,
        Field,
        Computed,
        System,
        Line,
        Image
    };
    using Compute = std::function<QString(const PrintContext &)>;

    Element(Kind kind, QString name);

    Kind kind() const { return m_kind; }
    const QString &name() const { return m_name; }

    const QRectF &geometry() const { return m_geometry; }
    Element &setGeometry(const QRectF &mm);
    Element &setLeft(double mm);
    Element &setTop(double mm);
    Element &setWidth(double mm);
    Element &moveBy(double dxMm, double dyMm = 0);
    double left() const { return m_geometry.left(); }
    double top() const { return m_geometry.top(); }
    double width() const { return m_geometry.width(); }
    double height() const { return m_geometry.height(); }
    double right() const { return m_geometry.left() + m_geometry.width(); }

    // Label text.
    const QString &text() const { return m_text; }
    Element &setText(const QString &text);
    // Field elements: the dataset's field; `displayFormat` overrides the field's own for numbers
    // ("##,##0.00") and dates ("dd/MM/yyyy").
    const QString &fieldName() const { return m_field; }
    Element &setFieldName(const QString &fieldName);
    const QString &displayFormat() const { return m_displayFormat; }
    Element &setDisplayFormat(const QString &format);
    Element &setCompute(Compute compute);
    SystemValue systemValue() const { return m_system; }
    Element &setSystemValue(SystemValue value);

    const QFont &font() const { return m_font; }
    Element &setFont(const QFont &font);
    Element &setFont(double pointSize, bool bold = false, bool italic = false);
    Qt::Alignment alignment() const { return m_alignment; }
    Element &setAlignment(Qt::Alignment alignment);
    const QColor &color() const { return m_color; }
    Element &setColor(const QColor &color);
    // Invalid: transparent.
    const QColor &background() const { return m_background; }
    Element &setBackground(const QColor &color);

    // Wrapping at word boundaries within the width; line breaks and empty lines are kept.
    bool wordWrap() const { return m_wordWrap; }
    Element &setWordWrap(bool on);
    // A wrapping text that grows its band to show all of itself (across pages when needed).
    bool stretch() const { return m_stretch; }
    Element &setStretch(bool on);

    // Line elements: from (left, top) to (right, bottom) of the geometry.
    double penWidth() const { return m_penWidth; }
    Element &setPenWidth(double mm);

    const QImage &image() const { return m_image; }
    Element &setImage(const QImage &image);
    // Stretched to the box, or scaled keeping its proportions.
    bool stretchImage() const { return m_stretchImage; }
    Element &setStretchImage(bool on);

    // A disabled element is kept in the design but not printed.
    bool enabled() const { return m_enabled; }
    Element &setEnabled(bool on);

    bool isText() const { return m_kind != Kind::Line && m_kind != Kind::Image; }
    // The text printed for `context`.
    QString textFor(const PrintContext &context) const;

private:
    Kind m_kind;
    QString m_name;
    QRectF m_geometry;
    QString m_text;
    QString m_field;
    QString m_displayFormat;
    Compute m_compute;
    SystemValue m_system = SystemValue::PageNumber;
    QFont m_font;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignTop;
    QColor m_color = Qt::black;
    QColor m_background;
    bool m_wordWrap = false;
    bool m_stretch = false;
    double m_penWidth = 0.26;
    QImage m_image;
    bool m_stretchImage = true;
    bool m_enabled = true;
};

class Band
{
public:
    Band(BandKind kind, double heightMm, QString name);

    BandKind kind() const { return m_kind; }
    const QString &name() const { return m_name; }
    double height() const { return m_height; }
    void setHeight(double mm) { m_height = mm; }
    const QColor &background() const { return m_background; }
    void setBackground(const QColor &color) { m_background = color; }
    bool enabled() const { return m_enabled; }
    void setEnabled(bool on) { m_enabled = on; }
    // Page header on the first page, page footer on the last one.
    bool printOnFirstAndLast() const { return m_firstAndLast; }
    void setPrintOnFirstAndLast(bool on) { m_firstAndLast = on; }

    Element &addLabel(const QString &name, const QString &text, const QRectF &mm);
    Element &addField(const QString &name, const QString &fieldName, const QRectF &mm);
    Element &addComputed(const QString &name, Element::Compute compute, const QRectF &mm);
    Element &addSystem(const QString &name, SystemValue value, const QRectF &mm);
    Element &addLine(const QString &name, const QLineF &mm);
    // A horizontal rule at `y` from `x` over `width`.
    Element &addRule(const QString &name, double y, double x, double width);
    Element &addImage(const QString &name, const QImage &image, const QRectF &mm);

    // In the order they were added (the order they print in).
    const std::vector<std::unique_ptr<Element>> &elements() const { return m_elements; }
    Element *element(const QString &name) const;
    void removeElement(const Element *element);

    // Before each printing of the band; handlers may change its elements.
    db::Event<Band &, const PrintContext &> beforePrint;

private:
    Element &add(std::unique_ptr<Element> element);

    BandKind m_kind;
    double m_height;
    QString m_name;
    QColor m_background;
    bool m_enabled = true;
    bool m_firstAndLast = true;
    std::vector<std::unique_ptr<Element>> m_elements;
};

// A banded report over a dataset: page header, column header, one detail band per record,
// summary and page footer, laid out in millimetres on a page with margins; printed to a
// printer, a PDF file or a preview window.
class Report
{
public:
    Report();
    ~Report();
    Report(const Report &) = delete;
    Report &operator=(const Report &) = delete;

    // The paper, in portrait terms (width < height for A4 whatever the orientation).
    const QPageSize &pageSize() const { return m_pageSize; }
    void setPageSize(const QPageSize &size) { m_pageSize = size; }
    void setPageSizeMm(const QSizeF &portraitMm);
    QPageLayout::Orientation orientation() const { return m_orientation; }
    void setOrientation(QPageLayout::Orientation orientation) { m_orientation = orientation; }
    const QMarginsF &margins() const { return m_margins; }
    void setMargins(const QMarginsF &mm) { m_margins = mm; }
    // The paper as printed (orientation applied), and the width between the margins.
    QSizeF paperSizeMm() const;
    double printableWidth() const;

    Band &addBand(BandKind kind, double heightMm, const QString &name);
    Band *band(BandKind kind) const;
    Band *band(const QString &name) const;
    const std::vector<std::unique_ptr<Band>> &bands() const { return m_bands; }
    Element *element(const QString &name) const;

    // The records the detail bands print: a data source's dataset, or a query of its own.
    void setDataSource(db::DataSource *source);
    db::DataSource *dataSource() const { return m_source; }
    void setDataset(db::Query *query);
    db::Query *dataset() const;

    // With no record: pages with headers and footers only, or no page at all.
    bool printIfEmpty() const { return m_printIfEmpty; }
    void setPrintIfEmpty(bool on) { m_printIfEmpty = on; }
    const QString &documentName() const { return m_documentName; }
    void setDocumentName(const QString &name) { m_documentName = name; }
    const QString &previewCaption() const { return m_previewCaption; }
    void setPreviewCaption(const QString &caption) { m_previewCaption = caption; }

    // Before each printing, ahead of everything else.
    db::Event<Report &> beforePrint;

    // Prints on `printer` as it is set up (page layout applied); returns the pages printed.
    int render(QPrinter &printer);
    int exportPdf(const QString &fileName);
    // The system's default printer; throws when there is none.
    int print();
    // The preview window, maximised and zoomed to fit the page; it saves as PDF.
    int preview(QWidget *parent = nullptr);
    // Where the preview offers to save the PDF: the documents folder, the document's name.
    QString suggestedPdfPath() const;

    int pageCount() const { return m_pageCount; }
    void setUpPrinter(QPrinter &printer) const;

private:
    QPageSize m_pageSize;
    QPageLayout::Orientation m_orientation = QPageLayout::Portrait;
    QMarginsF m_margins{10, 10, 10, 10};
    std::vector<std::unique_ptr<Band>> m_bands;
    QPointer<db::DataSource> m_source;
    QPointer<db::Query> m_query;
    bool m_printIfEmpty = true;
    QString m_documentName;
    QString m_previewCaption;
    int m_pageCount = 0;
};

// Fonts the designs name (Arial, Tahoma, MS Sans Serif) print with an installed sans font.
void installFontSubstitutions();

} // namespace talix::report
