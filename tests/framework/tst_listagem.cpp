// Listing reports, checked on the PDF they write: where the columns land, when the page turns
// landscape and what is left out, alignments per generation and source, the logo, an empty
// dataset and the preview.
#include "data/DataModule_Library.h"
#include "data/Helpers.h"
#include "dbaccess/Query.h"
#include "framework/core/Prompts.h"
#include "framework/grid/Grids.h"
#include "framework/report/TF_Listagem.h"
#include "tests/support/Modals.h"
#include "tests/support/ModuleFixture.h"
#include "tests/support/PdfReader.h"

#include <QBuffer>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

using namespace Qt::StringLiterals;
using namespace talix;
using talix::test::ErrorLog;
using talix::test::Modals;
using talix::test::ModuleFixture;
using talix::test::PdfDocument;
using talix::test::PdfWord;

namespace {

// In millimetres. The left margin is the zero of each pageX position; the same value on the right
// gives the title's expected right edge, 297 - 10 = 287 in landscape and 210 - 10 = 200 in
// portrait.
constexpr double kMargin = 10;
constexpr double kTolerance = 0.8; // mm: side bearings and rounding of the glyph boxes

// A design length in report pixels, as millimetres from the page's left edge.
double pageX(double px)
{
    return kMargin + report::pxToMm(px);
}

bool near(double a, double b)
{
    // Strict comparison, so a difference of exactly 0.8 mm already counts as apart.
    return qAbs(a - b) < kTolerance;
}

// A macro and not a function, because QVERIFY2 returns from the function it is expanded in and
// reports that line; in a helper a failure would let the test run on. Both arguments occur twice
// in the expansion, so pass expressions without side effects.
#define VERIFY_NEAR(actual, expected)                                                              \
    QVERIFY2(near((actual), (expected)), qPrintable(u"%1 is not %2"_s.arg(actual).arg(expected)))

// A 40 by 12 single-colour picture encoded in memory, the bytes that logoReadOnce stores as the
// company's logo.
QByteArray bitmap()
{
    QImage image(40, 12, QImage::Format_RGB32);
    image.fill(QColor(200, 30, 30));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// With the default empty alignment a column states no preference for its data, which leaves the
// choice to the grid and the listing. The number column in columnsAndAlignmentsBySource relies on
// this: it states nothing and is still expected on the right.
db::ColumnSpec column(const QString &field, const QString &title, int width,
                      Qt::Alignment titleAlignment = Qt::AlignLeft, Qt::Alignment alignment = {})
{
    db::ColumnSpec c;
    c.fieldName = field;
    c.title = title;
    c.width = width;
    c.titleAlignment = titleAlignment;
    c.alignment = alignment;
    return c;
}

// The footer's date and time print whole, between "Emissão:" and "Página:".
void footerTextsKeepApart(const PdfDocument &pdf)
{
    // Anchored at both ends, so the patterns accept only a whole word of that shape. Static, so
    // they are compiled once for the run.
    static const QRegularExpression time(u"^\\d\\d:\\d\\d:\\d\\d$"_s);
    static const QRegularExpression date(u"^\\d\\d/\\d\\d/\\d{4}$"_s);
    PdfWord hora, dia;
    for (const PdfWord &w : pdf.words) {
        if (w.page == 1 && time.match(w.text).hasMatch())
            hora = w;
        // A date column prints its values in the same dd/mm/yyyy form near the top of the page.
        // The limit of 150 on the top edge keeps those rows out, so that the date found is the
        // footer's.
        if (w.page == 1 && date.match(w.text).hasMatch() && w.box.top() > 150)
            dia = w;
    }
    // A failing QVERIFY here leaves only this helper and the calling test goes on, so the callers
    // make it their last statement.
    QVERIFY(!hora.text.isEmpty() && !dia.text.isEmpty());
    QVERIFY(pdf.first(u"Emissão:"_s).box.right() < dia.box.left());
    QVERIFY(dia.box.right() < hora.box.left());
    QVERIFY2(hora.box.right() < pdf.first(u"Página:"_s).box.left(),
             qPrintable(u"%1 to %2, Página: at %3"_s.arg(hora.box.left())
                            .arg(hora.box.right())
                            .arg(pdf.first(u"Página:"_s).box.left())));
}

} // namespace

// A test opens its rows, builds a grid over them, creates a listing from the grid and judges the
// exported PDF by reading it back with the poppler tools. Nothing is asserted on the report's
// drawing calls, so a layout change shows up as words that moved on the page.
class TestListagem : public QObject
{
    Q_OBJECT

    std::unique_ptr<ModuleFixture> m_module;
    // The grids of a test keep a plain pointer to this query. They are locals of the test
    // function, so they are gone before cleanup frees it.
    std::unique_ptr<db::Query> m_query;
    QTemporaryDir m_dir;
    // Qt Test runs the test functions on one object and m_dir lives as long as that object, so the
    // count goes on from test to test and no two exports share a name.
    int m_files = 0;

    // Row n holds 'Linha' n, 'Outro' n, 1000 + n, 5 March 2024 plus n days, and true; row 2 gives
    // Linha2, Outro2, 1002 and 07/03/2024. The texts have no space, so each is read back from the
    // PDF as one word. With 0 rows generate_series returns nothing, which gives the open but empty
    // dataset of emptyDataset.
    void openRows(int rows)
    {
        m_query = std::make_unique<db::Query>(&dataBase());
        m_query->setSqlText(u"SELECT id, 'Linha' || id AS texto, 'Outro' || id AS outro, "
                            u"1000 + id AS numero, DATE '2024-03-05' + id AS dia, true AS ativo "
                            u"FROM generate_series(1, :n) id ORDER BY id"_s);
        m_query->param(u"n"_s).setAsFloat(rows);
        m_query->open();
    }

    // Call openRows first: the grid takes the query m_query holds at that moment, and openRows
    // replaces it with a new one. The size is set by hand because the grid is never shown.
    template <class Grid> std::unique_ptr<Grid> grid(const QList<db::ColumnSpec> &columns)
    {
        auto g = std::make_unique<Grid>();
        g->setQuery(m_query.get());
        g->setColumns(columns);
        g->resize(1200, 400);
        return g;
    }

    // The listing of a plain grid in the first generation (1) or the second (5).
    static std::unique_ptr<ListingDesign> listingOf(int generation, DBGrid *g)
    {
        // Any value other than 1 gives TF_Listagem5. CriaRelatorio is called on the concrete
        // class, before the pointer is turned into the common ListingDesign.
        if (generation == 1) {
            auto l = std::make_unique<TF_Listagem>();
            l->CriaRelatorio(g);
            return l;
        }
        auto l = std::make_unique<TF_Listagem5>();
        l->CriaRelatorio(g);
        return l;
    }

    // Each call yields a new name, so a caller that needs the file again must keep the result.
    QString pdfPath() { return m_dir.filePath(u"listagem%1.pdf"_s.arg(++m_files)); }

    // The count passed out through pages is what exportPdf returned, not what was found in the
    // file, so a test can compare the two views of the same export.
    PdfDocument exported(report::Report &r, int *pages = nullptr)
    {
        const QString file = pdfPath();
        const int n = r.exportPdf(file);
        if (pages)
            *pages = n;
        return talix::test::readPdf(file);
    }

    // Images placed per page, as pdfimages lists them.
    QList<int> imagePages(const QString &file)
    {
        QList<int> pages;
        const QStringList lines =
            talix::test::runTool({u"pdfimages"_s, u"-list"_s, file}).split(u'\n');
        // The first two lines of the listing are the column names and a ruler. After them a row
        // such as "1 0 image 40 12" gives page, index and type; the size check drops the empty
        // line at the end, and the type check drops entries such as smask that belong to another
        // image.
        for (const QString &line : lines.mid(2)) {
            const QStringList cells = line.simplified().split(u' ');
            if (cells.size() > 2 && cells.at(2) == u"image"_s)
                pages << cells.at(0).toInt();
        }
        return pages;
    }

private slots:
    void initTestCase()
    {
        // A failure in initTestCase makes Qt Test skip the test functions, so a machine without
        // the tools reports the missing tool's name once instead of a series of unreadable PDFs.
        QVERIFY(m_dir.isValid());
        for (const QString &tool : {u"pdftotext"_s, u"pdfimages"_s})
            QVERIFY2(!QStandardPaths::findExecutable(tool).isEmpty(), qPrintable(tool));
    }

    // Runs before each data row too, so the logo one row stores is not there for the next. The
    // company is inserted without a logo and must exist before it is made the current one.
    void init()
    {
        m_module = std::make_unique<ModuleFixture>();
        m_module->server().exec(u"INSERT INTO talix_fis.empresa (codigo_empresa, razao_social) "
                                u"VALUES (1, 'Empresa Um')"_s);
        DataModule_Library->SetEmpresa(1);
    }
    // The query goes before the module whose database it was opened on.
    void cleanup()
    {
        m_query.reset();
        m_module.reset();
    }

    // 200, 250 and 300 pixels: 1, 211, 471; the third ends at 771, past 718, so the page
    // turns landscape and the footer's date and page number move 328 to the right.
    void columnsSideBySideAndLandscape_data()
    {
        QTest::addColumn<int>("generation");
        // The left edge of the "Emissão:" label on a portrait page, in report pixels; the two
        // generations place it differently.
        QTest::addColumn<double>("emissao");
        QTest::newRow("first") << 1 << 435.0;
        QTest::newRow("second") << 5 << 393.0;
    }
    void columnsSideBySideAndLandscape()
    {
        QFETCH(int, generation);
        QFETCH(double, emissao);
        openRows(3);
        // Each column starts 10 pixels after the end of the one before: 1 + 200 + 10 = 211, and
        // 211 + 250 + 10 = 471.
        auto g =
            grid<DBGrid>({column(u"texto"_s, u"Texto"_s, 200), column(u"outro"_s, u"Outro"_s, 250),
                          column(u"dia"_s, u"Dia"_s, 300)});
        std::unique_ptr<ListingDesign> r = listingOf(generation, g.get());
        r->QRLabel1->setText(u"Listagem Teste"_s);
        int pages = 0;
        const PdfDocument pdf = exported(*r, &pages);
        QCOMPARE(pages, 1);
        QVERIFY(near(pdf.pages[0].width(), 297) && near(pdf.pages[0].height(), 210));

        VERIFY_NEAR(pdf.first(u"Texto"_s).box.left(), pageX(1));
        VERIFY_NEAR(pdf.first(u"Outro"_s).box.left(), pageX(211));
        VERIFY_NEAR(pdf.first(u"Linha2"_s).box.left(), pageX(1));
        VERIFY_NEAR(pdf.first(u"Outro2"_s).box.left(), pageX(211));
        // The second row's date: 5 March plus 2 days.
        VERIFY_NEAR(pdf.first(u"07/03/2024"_s).box.left(), pageX(471));
        // the heading bold, above its data, under the page header
        QVERIFY(pdf.first(u"Dia"_s).box.bottom() < pdf.first(u"07/03/2024"_s).box.top());

        VERIFY_NEAR(pdf.first(u"Emissão:"_s).box.left(), pageX(emissao + 328));
        VERIFY_NEAR(pdf.first(u"Página:"_s).box.left(), pageX(624 + 328));
        // Words are matched whole, so Linha1 and Outro1 do not count as "1". The last match is the
        // page number in the footer, whose right edge is checked because it is aligned to the
        // right.
        const PdfWord number = pdf.all(u"1"_s).last();
        VERIFY_NEAR(number.box.right(), pageX(718 + 328));
        // the title keeps to the right edge of the wider band
        VERIFY_NEAR(pdf.first(u"Teste"_s).box.right(), 297 - kMargin);
        QVERIFY(pdf.layoutText.contains(u"TALIX - Sistemas Corporativos"_s));
        // The layout text keeps words of one line together, so this also proves that the date and
        // the time stand on the label's line, which the horizontal checks alone would not show.
        QVERIFY(pdf.layoutText.contains(
            QRegularExpression(u"Emissão: +\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d"_s)));
        footerTextsKeepApart(pdf);
    }

    void portraitWhileTheColumnsFit()
    {
        openRows(2);
        // The widest set that stays portrait: the second column starts at 1 + 300 + 10 = 311 and
        // ends at 311 + 407 = 718, exactly the limit. One pixel more would be past it.
        auto g = grid<DBGrid>(
            {column(u"texto"_s, u"Texto"_s, 300), column(u"outro"_s, u"Outro"_s, 407)});
        TF_Listagem r;
        r.CriaRelatorio(g.get());
        const PdfDocument pdf = exported(r);
        QVERIFY(near(pdf.pages[0].width(), 210));
        VERIFY_NEAR(pdf.first(u"Outro"_s).box.left(), pageX(311)); // ends at 718
        VERIFY_NEAR(pdf.first(u"Emissão:"_s).box.left(), pageX(435));
        VERIFY_NEAR(pdf.all(u"1"_s).last().box.right(), pageX(718));
        VERIFY_NEAR(pdf.first(u"Relatório"_s).box.right(), 210 - kMargin);
        footerTextsKeepApart(pdf);
    }

    // Past the landscape width a column is left out; a later narrower one still fits after
    // the last column kept.
    void aColumnThatDoesNotFitIsLeftOut()
    {
        openRows(2);
        // The first three start at 1, 311 and 621, the third ending at 921. The fourth would run
        // from 931 to 1231, past the landscape width of 718 + 328 = 1046, and is dropped. The
        // fifth then takes the same start and ends at 931 + 100 = 1031, which fits.
        auto g =
            grid<DBGrid>({column(u"id"_s, u"Um"_s, 300), column(u"texto"_s, u"Dois"_s, 300),
                          column(u"outro"_s, u"Tres"_s, 300), column(u"numero"_s, u"Quatro"_s, 300),
                          column(u"dia"_s, u"Cinco"_s, 100)});
        TF_Listagem r;
        r.CriaRelatorio(g.get());
        const PdfDocument pdf = exported(r);
        QVERIFY(near(pdf.pages[0].width(), 297));
        VERIFY_NEAR(pdf.first(u"Tres"_s).box.left(), pageX(621));
        QVERIFY(pdf.all(u"Quatro"_s).isEmpty());
        // The heading and the data are separate elements, so the first row's value is looked for
        // as well.
        QVERIFY(pdf.all(u"1001"_s).isEmpty());
        VERIFY_NEAR(pdf.first(u"Cinco"_s).box.left(), pageX(931));
        VERIFY_NEAR(pdf.first(u"06/03/2024"_s).box.left(), pageX(931));
    }

    // Which columns each listing takes, and how it aligns them.
    void columnsAndAlignmentsBySource_data()
    {
        // One row per way of building a listing. hiddenPrinted tells whether a column hidden in
        // the grid still prints; the other three give the side on which the text data, the number
        // data and the text heading are expected.
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("hiddenPrinted");
        QTest::addColumn<bool>("textRight");
        QTest::addColumn<bool>("numberRight");
        QTest::addColumn<bool>("headingRight");
        // the data grid's own alignments: text centred by the grid, number right, title right
        QTest::newRow("TF_Listagem, data grid") << u"dbgrid"_s << false << false << true << true;
        // Built from the same data grid, the second generation prints the hidden column and takes
        // neither the centred text nor the right-hand title; the number is still on the right.
        QTest::newRow("TF_Listagem5, data grid") << u"dbgrid5"_s << true << false << true << false;
        QTest::newRow("TF_Listagem5, table view") << u"table"_s << true << true << true << true;
        // The one TF_Listagem5 source here that leaves the hidden column out.
        QTest::newRow("TF_Listagem5, banded view") << u"banded"_s << false << true << true << true;
    }
    void columnsAndAlignmentsBySource()
    {
        QFETCH(QString, source);
        openRows(2);
        // The first column asks for different sides in title and data, so a listing that mixed the
        // two up would be noticed. The second is the one hidden below.
        const QList<db::ColumnSpec> columns = {
            column(u"texto"_s, u"Texto"_s, 150, Qt::AlignRight, Qt::AlignHCenter),
            column(u"outro"_s, u"Escondida"_s, 120),
            column(u"numero"_s, u"Numero"_s, 100),
            column(u"ativo"_s, u"Ativo"_s, 80),
        };
        // Declared outside the branches so that the grid lives through the export, and before the
        // report so that the report is destroyed first.
        std::unique_ptr<QueryGrid> g;
        std::unique_ptr<ListingDesign> r;
        if (source == u"dbgrid"_s || source == u"dbgrid5"_s) {
            auto d = grid<DBGrid>(columns);
            // Hidden before the listing is created, since CriaRelatorio builds the report's
            // columns from the grid as it then is.
            d->setColumnHidden(1, true);
            r = listingOf(source == u"dbgrid"_s ? 1 : 5, d.get());
            g = std::move(d);
        } else if (source == u"table"_s) {
            auto c = grid<CxGrid>(columns);
            c->setColumnHidden(1, true);
            auto l = std::make_unique<TF_Listagem5>();
            l->CriaRelatorio(c.get());
            r = std::move(l);
            g = std::move(c);
        } else {
            auto b = grid<CxBandedGrid>(columns);
            b->setBands({{u"Dados"_s, 2}, {u"Valores"_s, 2}});
            b->setColumnHidden(1, true);
            auto l = std::make_unique<TF_Listagem5>();
            l->CriaRelatorio(b.get());
            r = std::move(l);
            g = std::move(b);
        }
        const PdfDocument pdf = exported(*r);

        // The hidden column's heading and its first value must agree: both printed or both
        // missing.
        QTEST(!pdf.all(u"Escondida"_s).isEmpty(), "hiddenPrinted");
        QTEST(!pdf.all(u"Outro1"_s).isEmpty(), "hiddenPrinted");
        QFETCH(bool, hiddenPrinted);
        // With the hidden column printed the number column starts at 291, without it at 161, so a
        // skipped column must leave no gap behind.
        const double numberLeft = hiddenPrinted ? 1 + 150 + 10 + 120 + 10 : 1 + 150 + 10;

        // the text column spans 1 to 151
        const PdfWord texto = pdf.first(u"Linha1"_s);
        QFETCH(bool, textRight);
        // The centred case compares the middle of the word with the middle of the column, (1 +
        // 151) / 2 = 76. Both edges would depend on the font.
        if (textRight)
            VERIFY_NEAR(texto.box.right(), pageX(151));
        else if (source == u"dbgrid"_s) // the grid centres it
            VERIFY_NEAR((texto.box.left() + texto.box.right()) / 2, pageX(76));
        else
            VERIFY_NEAR(texto.box.left(), pageX(1));
        const PdfWord heading = pdf.first(u"Texto"_s);
        QFETCH(bool, headingRight);
        VERIFY_NEAR(headingRight ? heading.box.right() : heading.box.left(),
                    headingRight ? pageX(151) : pageX(1));

        const PdfWord numero = pdf.first(u"1001"_s);
        QFETCH(bool, numberRight);
        // The right edge is expected at 391 or 261, the left one at 291 or 161, depending on
        // whether the hidden column took its place.
        VERIFY_NEAR(numberRight ? numero.box.right() : numero.box.left(),
                    numberRight ? pageX(numberLeft + 100) : pageX(numberLeft));
        // a Boolean stays to the left everywhere
        const double ativoLeft = numberLeft + 100 + 10;
        VERIFY_NEAR(pdf.first(u"Ativo"_s).box.left(), pageX(ativoLeft));
    }

    // The logo on every page, read once per report; without one, no image and no error.
    void logoReadOnce_data()
    {
        QTest::addColumn<int>("generation");
        QTest::addColumn<bool>("stored");
        QTest::newRow("first, stored") << 1 << true;
        QTest::newRow("second, stored") << 5 << true;
        QTest::newRow("first, none") << 1 << false;
        QTest::newRow("second, none") << 5 << false;
    }
    void logoReadOnce()
    {
        QFETCH(int, generation);
        QFETCH(bool, stored);
        // Hex digits carry the picture inside the SQL text without quoting trouble, and decode
        // turns them back into bytes. The none rows set NULL explicitly.
        m_module->server().exec(
            stored ? u"UPDATE talix_fis.empresa SET logotipo = decode('%1', 'hex') "
                     u"WHERE codigo_empresa = 1"_s.arg(QString::fromLatin1(bitmap().toHex()))
                   : u"UPDATE talix_fis.empresa SET logotipo = NULL"_s);
        // Enough rows for at least three pages; on a single page, reading the logo once per page
        // and once per report would look the same.
        openRows(200);
        auto g = grid<DBGrid>({column(u"texto"_s, u"Texto"_s, 200)});
        std::unique_ptr<ListingDesign> r = listingOf(generation, g.get());
        int reads = 0;
        // Wraps the normal reading of the logo to count the calls. It is put in place before the
        // export, where the logo is needed.
        r->logoSource = [&reads] {
            ++reads;
            return LogotipoEmpresa();
        };
        ErrorLog errors;
        const QString file = pdfPath();
        const int pages = r->exportPdf(file);
        QVERIFY(pages >= 3);
        QCOMPARE(reads, 1);
        QCOMPARE(errors.text(), QString());
        const QList<int> images = imagePages(file);
        if (stored) {
            // As many images as pages, and each page among them, means exactly one per page; the
            // count alone would accept two on one page and none on another.
            QCOMPARE(images.size(), pages);
            for (int p = 1; p <= pages; ++p)
                QVERIFY(images.contains(p));
        } else {
            QCOMPARE(images, QList<int>());
        }
        // every record printed once, in order
        const PdfDocument pdf = talix::test::readPdf(file);
        // Whole-word matching matters here: Linha1 is also the beginning of Linha10 and Linha100.
        for (int id : {1, 100, 200})
            QCOMPARE(pdf.all(u"Linha%1"_s.arg(id)).size(), 1);
        // The last record stands on the last page, so no empty page follows it.
        QCOMPARE(pdf.first(u"Linha200"_s).page, pages);
    }

    void emptyDataset()
    {
        openRows(0);
        auto g = grid<DBGrid>({column(u"texto"_s, u"Texto"_s, 200)});
        TF_Listagem first;
        first.CriaRelatorio(g.get());
        const QString none = pdfPath();
        QCOMPARE(first.exportPdf(none), 0);
        // Two outcomes are accepted for a report of no pages: no file at all, or a file in which
        // no page is found.
        QVERIFY(!QFile::exists(none) || talix::test::readPdf(none).pages.isEmpty());

        TF_Listagem5 second;
        second.CriaRelatorio(g.get());
        second.QRLabel1->setText(u"Listagem Vazia"_s);
        int pages = 0;
        const PdfDocument pdf = exported(second, &pages);
        // Unlike the first generation, the second prints a page for an empty dataset, with title,
        // column headings and footer.
        QCOMPARE(pages, 1);
        QVERIFY(!pdf.all(u"Vazia"_s).isEmpty());
        QVERIFY(!pdf.all(u"Texto"_s).isEmpty());
        QVERIFY(!pdf.all(u"Página:"_s).isEmpty());
    }

    void noDatasetGivesAnEmptyReport()
    {
        // The grid has no query at all, which differs from a query without rows: here not even the
        // column headings are created, yet one page is still exported.
        DBGrid g;
        TF_Listagem5 r;
        r.CriaRelatorio(&g);
        QVERIFY(r.ColumnHeaderBand1->elements().empty());
        QCOMPARE(r.exportPdf(pdfPath()), 1);
    }

    // Maximised, zoomed to the page, titled per generation, and saving as PDF.
    void preview_data()
    {
        // The first generation's window shows the report's title, the second a fixed caption
        // whatever the title is.
        QTest::addColumn<int>("generation");
        QTest::addColumn<QString>("caption");
        QTest::newRow("first") << 1 << u"Listagem Teste"_s;
        QTest::newRow("second") << 5 << u"Visualização"_s;
    }
    void preview()
    {
        QFETCH(int, generation);
        openRows(3);
        auto g = grid<DBGrid>({column(u"texto"_s, u"Texto"_s, 200)});
        std::unique_ptr<ListingDesign> r = listingOf(generation, g.get());
        r->setTitle(u"Listagem Teste"_s);
        const QString saved = m_dir.filePath(u"salvo"_s);
        // Answers the file name prompt with the path given and records what was shown, so no real
        // dialog waits for input. It must exist while the preview runs.
        prompts::Script script;
        script.fileName(saved);
        Modals modals;
        // Registered before run, since preview blocks until its dialog closes. A failing check in
        // here returns from this handler only, and the test goes on after run.
        modals.then([&](QWidget *w) {
            auto *dialog = qobject_cast<QPrintPreviewDialog *>(w);
            QVERIFY(dialog);
            // The window state and, further down, the page count settle while events are
            // processed, so they are retried and not read once.
            QTRY_VERIFY(dialog->windowState() & Qt::WindowMaximized);
            QTEST(dialog->windowTitle(), "caption");
            auto *view = dialog->findChild<QPrintPreviewWidget *>();
            QVERIFY(view);
            QCOMPARE(view->zoomMode(), QPrintPreviewWidget::FitInView);
            QTRY_COMPARE(view->pageCount(), 1);
            auto *bar = dialog->findChild<QToolBar *>();
            QVERIFY(bar);
            QAction *save = bar->actions().first();
            QCOMPARE(save->objectName(), u"salvarPdfAction"_s);
            QCOMPARE(save->shortcut(), QKeySequence(QKeySequence::Save));
            // The save has to be finished before the dialog is closed; both happen inside this
            // handler.
            save->trigger();
            dialog->reject();
        });
        modals.run([&] { r->preview(); });
        QVERIFY(modals.clean());
        QCOMPARE(script.shown().size(), 1);
        // The name proposed to the user is the report's title with the suffix added.
        QVERIFY(script.shown().first().text.endsWith(u"/Listagem Teste.pdf"_s));
        // the suffix is added to a name typed without one
        const PdfDocument pdf = talix::test::readPdf(saved + u".pdf"_s);
        QCOMPARE(pdf.pages.size(), 1);
        QVERIFY(!pdf.all(u"Linha3"_s).isEmpty());
    }
};

// The test class is declared in this source file and not in a header, so the moc output has to be
// included after it.
QTEST_MAIN(TestListagem)
#include "tst_listagem.moc"
