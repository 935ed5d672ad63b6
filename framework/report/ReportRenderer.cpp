// Printing a report: lays the bands out page by page on a printer (paper or PDF) and shows
// the preview window.
#include "framework/report/ReportPainter.h"

#include "dbaccess/DataSource.h"
#include "dbaccess/FormatFloat.h"
#include "dbaccess/Query.h"
#include "framework/core/BusyCursor.h"
#include "framework/core/ModuleApplication.h"
#include "framework/core/Prompts.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStyle>
#include <QTextLayout>
#include <QToolBar>

#include <algorithm>
#include <limits>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace talix::report {

namespace {

// The report's own texts, translated under the context "talix::report::Report".
class ReportTexts
{
    // Report is not a QObject, so the static tr() has to come from this macro.
    Q_DECLARE_TR_FUNCTIONS(talix::report::Report)
};

} // namespace

namespace {

// Stands for "no line left over" in placeFlowing(); the top of a real line is finite.
constexpr double kInfinite = std::numeric_limits<double>::infinity();
constexpr double kSlack = 0.5; // device pixels of rounding allowed when fitting a band

// Lays out and paints the bands page by page. All lengths here are device pixels.
class Renderer
{
public:
    Renderer(Report &report, QPrinter &printer) : m_report(report), m_printer(printer) {}

    int run();

private:
    // Drawing needs origin, because QTextLine adds its own position within the paragraph; fitting
    // needs top. In a paragraph starting at 100 with lines of 20, the second line has origin 100
    // and top 120.
    struct TextLine
    {
        QTextLayout *layout;
        int index;
        double origin; // top of its paragraph, from the band's top
        double top;    // from the band's top
        double height;
    };
    // Owns the layouts that its lines point to. They are on the heap, so the pointers survive a
    // move of the block. `next` carries over from page to page and marks where a broken text
    // resumes.
    struct Block
    {
        const Element *element;
        std::vector<std::unique_ptr<QTextLayout>> paragraphs;
        std::vector<TextLine> lines;
        size_t next = 0; // first line not printed yet
    };
    // A band frozen for one printing: texts are computed once, even if the band spans pages. fixed
    // and fixedTexts run in parallel, index by index. The elements are borrowed, so none may be
    // removed before painting ends.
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
    // Device pixels per millimetre. It is a placeholder until run() reads the printer's
    // resolution, so px() can't be used before that.
    double m_dpmm = 1;
    QSizeF m_paper;
    PrintContext m_context;
    // Where the next detail or summary band starts. startPage() sets it together with the two
    // limits of the body, and placeFlowing() moves it down.
    double m_cursor = 0;
    double m_bodyTop = 0;
    double m_bodyBottom = 0;
};

// Returns a fresh list of pointers at each call. A handler that enables or disables a band is
// therefore heeded from the next call on, and one that adds a band doesn't upset a loop already
// running.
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
    // Handlers run before the dataset, margins and bands are read, so they may still replace any
    // of them.
    m_report.beforePrint(m_report);
    db::Query *ds = m_report.dataset();
    if (ds && !ds->isActive())
        ds->open();
    const int records = ds ? ds->recordCount() : 0;
    // Leaving before the painter begins means that no print job is started and the page count is
    // 0.
    if (records == 0 && !m_report.printIfEmpty())
        return 0;

    if (!m_painter.begin(&m_printer))
        throw std::runtime_error(
            ReportTexts::tr("Não foi possível iniciar a impressão do relatório.").toStdString());
    // At 600 dots per inch this is about 23.6 pixels per millimetre, so a 10 mm margin becomes
    // some 236 pixels.
    m_dpmm = m_printer.logicalDpiX() / 25.4;
    m_paper = m_printer.paperRect(QPrinter::DevicePixel).size();
    // The row starts at 0, not -1, when there are records: the first page's header is painted
    // before the loop and may show fields of the first record.
    m_context = PrintContext{&m_report, 1, QDateTime::currentDateTime(), ds, records > 0 ? 0 : -1};

    startPage();
    for (int row = 0; row < records; ++row) {
        m_context.row = row;
        for (Band *b : bandsOf(BandKind::Detail))
            placeFlowing(*b);
    }
    // The row still points at the last record here, so summary fields and the last footer print
    // its values.
    for (Band *b : bandsOf(BandKind::Summary))
        placeFlowing(*b);
    finishPage(true);
    m_painter.end();
    // The page number starts at 1 and grows with each new page, so at the end it is also the
    // number of pages.
    return m_context.page;
}

void Renderer::startPage()
{
    m_cursor = px(m_report.margins().top());
    for (BandKind kind : {BandKind::PageHeader, BandKind::ColumnHeader}) {
        for (Band *b : bandsOf(kind)) {
            // A header left out on page 1 doesn't move the cursor either: the column header and
            // the body close up to the top margin.
            if (kind == BandKind::PageHeader && m_context.page == 1 && !b->printOnFirstAndLast())
                continue;
            placeFixed(*b, m_cursor);
            m_cursor += px(b->height());
        }
    }
    m_bodyTop = m_cursor;
    // Room is kept for all enabled footers, even those the last page omits, since it isn't known
    // yet whether this page will be the last.
    double footers = 0;
    for (Band *b : bandsOf(BandKind::PageFooter))
        footers += px(b->height());
    // At 10 pixels per millimetre, A4 with a 10 mm bottom margin and a 15 mm footer ends its body
    // at 2970 - 100 - 150 = 2720.
    m_bodyBottom = m_paper.height() - px(m_report.margins().bottom()) - footers;
}

void Renderer::finishPage(bool last)
{
    double top = m_bodyBottom;
    for (Band *b : bandsOf(BandKind::PageFooter)) {
        if (!last || b->printOnFirstAndLast())
            placeFixed(*b, top);
        // Unlike a header, an omitted footer still takes its height, so the footers below it stay
        // in place.
        top += px(b->height());
    }
}

void Renderer::newPage()
{
    // The order matters: the footer goes on the old page while m_context.page still holds its
    // number, and the number rises before startPage() prints the new header.
    finishPage(false);
    if (!m_printer.newPage())
        throw std::runtime_error(
            ReportTexts::tr("Não foi possível iniciar uma nova página do relatório.")
                .toStdString());
    ++m_context.page;
    startPage();
}

QRectF Renderer::textRect(const Element &element, const QString &text) const
{
    QRectF r = pxRect(element.geometry());
    const QFontMetricsF fm(element.font(), &m_printer);
    // A box without height gets one line of the element's font, measured at the printer's
    // resolution.
    if (r.height() <= 0)
        r.setHeight(fm.height());
    if (r.width() <= 0) {
        const double w = fm.horizontalAdvance(text) + 1;
        // The given left is the right edge here. With left 500 and a measured width of 81, the box
        // runs from 419 to 500.
        if (element.alignment() & Qt::AlignRight)
            r.setLeft(r.left() - w);
        r.setWidth(w);
    }
    return r;
}

Renderer::Block Renderer::layOut(const Element &element, const QString &text) const
{
    Block block{&element, {}, {}};
    const double width = px(element.width());
    // Only the horizontal part of the alignment is used: wrapped text starts at the element's top
    // whatever its vertical flag.
    QTextOption option(element.alignment() & Qt::AlignHorizontal_Mask);
    // A word wider than the element is broken inside rather than running past its edge.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    const QFontMetricsF fm(element.font(), &m_printer);
    double y = px(element.top());
    QString normalised = text;
    // The pair goes first; replacing a lone carriage return first would turn each Windows line end
    // into two breaks.
    normalised.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
    for (const QString &paragraph : normalised.split(u'\n')) {
        auto layout = std::make_unique<QTextLayout>(paragraph, element.font(), &m_printer);
        layout->setTextOption(option);
        layout->setCacheEnabled(true);
        layout->beginLayout();
        double inParagraph = 0;
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            // Setting the width is what breaks the text and gives the line its height, so it has
            // to come before height() is read.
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

Renderer::Prepared Renderer::prepare(Band &band)
{
    // Runs before any height or text is read, so what a handler changes counts for this very
    // printing. For a detail band that is once per record.
    band.beforePrint(band, m_context);
    Prepared p;
    p.band = &band;
    p.height = px(band.height());
    for (const auto &e : band.elements()) {
        if (!e->enabled())
            continue;
        if (e->isText() && e->stretch()) {
            Block block = layOut(*e, e->textFor(m_context));
            // Stretching texts can make the band taller than designed, never shorter; other
            // elements have no say. With a design height of 100 and a last line at 140 of height
            // 20, the band becomes 160.
            if (!block.lines.empty())
                p.height = std::max(p.height, block.lines.back().top + block.lines.back().height);
            p.blocks.push_back(std::move(block));
        } else {
            p.fixed.push_back(e.get());
            // Lines and images get an empty text to keep the two vectors in step.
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
        // At least one pixel, so thin lines stay visible at low resolution: 0.26 mm is about 6
        // pixels at 600 dots per inch but only 0.7 at 72.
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
        if (!e.stretchImage()) {
            // An image of 400 x 200 in a box of 300 x 300 is scaled to 300 x 150 and centred, with
            // 75 pixels free above and below.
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
            // Just the band's top is passed on: paintLine() adds the left margin itself, which
            // origin.x() already holds for the other kinds.
            for (const TextLine &line : block.lines)
                paintLine(line, e, origin.y(), 0);
        } else {
            // a date, time or page number is never cut: its box is where it starts (or, right
            // aligned, where it ends), as the report designs place it
            const int clip = e.kind() == Element::Kind::System ? int(Qt::TextDontClip) : 0;
            m_painter.drawText(r, int(e.alignment()) | Qt::TextSingleLine | clip, text);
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
    // offset is the part of the band printed on earlier pages. A line at 900 with an offset of 800
    // lands 100 below bandTop.
    line.layout->lineAt(line.index)
        .draw(&m_painter, QPointF(left() + px(element.left()), bandTop + line.origin - offset));
}

void Renderer::placeFixed(Band &band, double top)
{
    Prepared p = prepare(band);
    m_painter.save();
    // Clipped to the band's set height, not p.height: headers and footers don't grow, because
    // startPage() and finishPage() advance by the set height. Lines of a stretching text beyond it
    // are cut.
    m_painter.setClipRect(QRectF(0, top, m_paper.width(), px(band.height())));
    paintBackground(p, top, px(band.height()));
    paintFixed(p, top);
    for (const Block &b : p.blocks)
        for (const TextLine &line : b.lines)
            paintLine(line, *b.element, top, 0);
    m_painter.restore();
}

void Renderer::placeFlowing(Band &band)
{
    Prepared p = prepare(band);
    // True when nothing has been printed in the body of this page. A new page would then offer no
    // more room, and asking for one would leave an empty page behind.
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
        // Take a body of 1000 with 300 left. A band of 400 moves to a new page. One of 1500 fits
        // no page, so it starts here if its head is 50, and moves on if its head is 350.
        if (p.height <= m_bodyBottom - m_bodyTop + kSlack || head > room)
            newPage();
    }

    // Whole, when it fits; otherwise a page at a time, broken between lines of its texts.
    double offset = 0;
    bool first = true;
    for (;;) {
        const double available = m_bodyBottom - m_cursor;
        m_painter.save();
        // Keeps a band too long for the page from painting over the footer.
        m_painter.setClipRect(QRectF(0, m_cursor, m_paper.width(), std::max(0.0, available)));
        paintBackground(p, m_cursor, std::min(available, p.height - offset));
        // Elements that don't stretch belong to the band's first page and are not repeated where
        // it continues.
        if (first)
            paintFixed(p, m_cursor);
        double nextOffset = kInfinite;
        bool printed = false;
        for (Block &b : p.blocks) {
            for (; b.next < b.lines.size(); ++b.next) {
                const TextLine &line = b.lines[b.next];
                if (line.top + line.height - offset > available + kSlack) {
                    // The next page starts at the highest line left over in any text. If two texts
                    // stop at 480 and 500, the offset becomes 480 and the second resumes 20 pixels
                    // below the first, so both keep their relative place.
                    nextOffset = std::min(nextOffset, line.top);
                    break;
                }
                paintLine(line, *b.element, m_cursor, offset);
                printed = true;
            }
        }
        // Further down a page, printing nothing is harmless, as the next page offers the whole
        // body. At the top it would repeat for ever.
        if (!printed && nextOffset < kInfinite && m_cursor <= m_bodyTop + kSlack) {
            // a line taller than a whole page: print what fits of it rather than loop
            for (Block &b : p.blocks) {
                // Comparing for equality works because nextOffset is a copy of one of these very
                // tops.
                if (b.next < b.lines.size() && b.lines[b.next].top == nextOffset) {
                    paintLine(b.lines[b.next], *b.element, m_cursor, offset);
                    ++b.next;
                }
            }
            nextOffset = kInfinite;
            for (const Block &b : p.blocks)
                if (b.next < b.lines.size())
                    nextOffset = std::min(nextOffset, b.lines[b.next].top);
        }
        // The clip has to go before newPage(), or the footer and the next headers would be cut to
        // this band's area.
        m_painter.restore();
        if (nextOffset == kInfinite) {
            // Moves on by what remained of the band: height 1500 with offset 950 takes 550. If the
            // remainder is blank and longer than the page, it ends at the body's bottom instead of
            // opening another page.
            m_cursor += std::min(p.height - offset, available);
            return;
        }
        newPage();
        offset = nextOffset;
        first = false;
    }
}

} // namespace

void Report::setUpPrinter(QPrinter &printer) const
{
    // In full-page mode the painter's origin is the corner of the paper. The renderer adds the
    // margins itself, and they would count twice otherwise.
    printer.setFullPage(true); // the margins are the report's own
    printer.setPageSize(m_pageSize);
    printer.setPageOrientation(m_orientation);
    printer.setPageMargins(m_margins, QPageLayout::Millimeter);
    if (!m_documentName.isEmpty())
        printer.setDocName(m_documentName);
}

int Report::render(QPrinter &printer)
{
    const BusyCursor busy;
    Renderer renderer(*this, printer);
    // If run() throws, the count of the previous printing stays.
    m_pageCount = renderer.run();
    return m_pageCount;
}

int Report::exportPdf(const QString &fileName)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(fileName);
    // The layout must be set before render(), which begins painting and measures the paper
    // straight away.
    setUpPrinter(printer);
    return render(printer);
}

int Report::print()
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        throw std::runtime_error(
            ReportTexts::tr("Nenhuma impressora padrão está configurada neste computador.")
                .toStdString());
    QPrinter printer(info, QPrinter::HighResolution);
    setUpPrinter(printer);
    return render(printer);
}

QString Report::suggestedPdfPath() const
{
    QString name = m_documentName.isEmpty() ? ReportTexts::tr("Relatorio") : m_documentName;
    static const QRegularExpression unsafe(u"[/\\\\:*?\"<>|]"_s);
    // These characters can't stand in a Windows file name: a document called "Vendas 10/11" is
    // offered as "Vendas 10-11.pdf".
    name.replace(unsafe, u"-"_s);
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(folder).filePath(name + u".pdf"_s);
}

int Report::preview(QWidget *parent)
{
    // Declared before the dialog, which keeps a pointer to it, so it is destroyed after the
    // dialog.
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setObjectName(u"reportPreviewDialog"_s);
    dialog.setWindowTitle(m_previewCaption.isEmpty() ? ReportTexts::tr("Visualização")
                                                     : m_previewCaption);
    // The signal comes again when the user changes the page setup. Each time the whole report is
    // rendered anew, with its beforePrint handlers, and m_pageCount is updated.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [this](QPrinter *target) { guarded([&] { render(*target); }); });
    // The dialog has no accessor for its view, so it is looked up by type; if none is found the
    // preview opens with its default zoom.
    if (auto *view = dialog.findChild<QPrintPreviewWidget *>())
        view->setZoomMode(QPrintPreviewWidget::FitInView);
    // saving goes to PDF first: the first action of the preview's tool bar, and Ctrl+S
    auto *savePdf = new QAction(ReportTexts::tr("Salvar como PDF"), &dialog);
    savePdf->setObjectName(u"salvarPdfAction"_s);
    savePdf->setShortcut(QKeySequence::Save);
    savePdf->setIcon(dialog.style()->standardIcon(QStyle::SP_DialogSaveButton));
    QObject::connect(savePdf, &QAction::triggered, &dialog, [this] {
        guarded([this] {
            const QString file =
                prompts::saveFileName(ReportTexts::tr("Salvar como PDF"), suggestedPdfPath(),
                                      ReportTexts::tr("Documento PDF (*.pdf)"), u"pdf"_s);
            // An empty name writes nothing. Otherwise the report is rendered again for the file,
            // not copied from the pages on view.
            if (!file.isEmpty())
                exportPdf(file);
        });
    });
    // value(0) gives null for an empty tool bar, and insertAction() then appends.
    if (auto *bar = dialog.findChild<QToolBar *>())
        bar->insertAction(bar->actions().value(0), savePdf);
    // Added to the dialog as well, so the shortcut works even when no tool bar was found.
    dialog.addAction(savePdf);
    dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
    // This is the dialog's result code, not a number of pages as render() returns; pageCount() has
    // that.
    return dialog.exec();
}

} // namespace talix::report
