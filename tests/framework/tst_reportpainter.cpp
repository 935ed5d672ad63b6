// The banded report painter: bands and elements placed in millimetres, pages broken with
// their headers and footers, texts that wrap and stretch their band (across pages when they
// must), the report's hooks, and its preview. Checked on the PDF it writes.
#include "dbaccess/Database.h"
#include "dbaccess/DataSource.h"
#include "dbaccess/Query.h"
#include "framework/report/ReportPainter.h"
#include "tests/support/Modals.h"
#include "tests/support/PdfReader.h"
#include "tests/support/TestDatabase.h"

#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace talix;
using namespace talix::report;
using talix::test::PdfDocument;
using talix::test::PdfWord;
using talix::test::TestDatabase;

namespace {

// Margins 10 left and right, 12 top, 15 bottom; header 20, detail 5, footer 8 (A4: the body
// runs from 32 to 274 mm, room for 48 detail bands a page).
constexpr double kTop = 12, kLeft = 10, kBottom = 15;
// The A4 body is 297 - 12 - 15 - 20 - 8 = 242 mm high and 242 / 5 gives 48 whole detail bands. The
// page counts and the records expected on each page follow from these heights and have to change
// with them.
constexpr double kHeader = 20, kDetail = 5, kFooter = 8;
constexpr double kTolerance = 0.8; // mm: side bearings and rounding of the glyph boxes

} // namespace

// Each test chooses its records with openRows(), mostly lays them out with listing(), prints to a
// PDF and reads the file back as words with a page and a box in millimetres from the page's
// corner. Expected positions are therefore margin plus band plus element offset, and they test
// what was printed, not what the painter holds in memory.
class TestReportPainter : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_server;
    // The query is built on the database and the data source on the query, so the declaration
    // order matters: members are destroyed from the last to the first.
    std::unique_ptr<db::Database> m_db;
    std::unique_ptr<db::Query> m_query;
    std::unique_ptr<db::DataSource> m_source;
    QTemporaryDir m_dir;

    // Has to run before listing(), which hands on m_source.get(), still null until then. The
    // condition goes into the SQL as it stands: "true" keeps the 100 records, "false" gives an
    // empty result. The ORDER BY makes item001 the first band.
    void openRows(const QString &where = u"true"_s)
    {
        m_query = std::make_unique<db::Query>(m_db.get());
        m_query->setSql({u"SELECT id, nome, valor, dia, texto FROM item"_s, u"WHERE "_s + where,
                         u"ORDER BY id"_s});
        m_query->open();
        m_source = std::make_unique<db::DataSource>(m_query.get());
    }

    // A plain listing: title and a left label in the header, name and value per record, the
    // page number in the footer.
    std::unique_ptr<Report> listing()
    {
        auto r = std::make_unique<Report>();
        r->setMargins(QMarginsF(kLeft, kTop, kLeft, kBottom));
        r->setDataSource(m_source.get());
        Band &header = r->addBand(BandKind::PageHeader, kHeader, u"cabecalho"_s);
        // Offsets count from the margins. 100 + 90 = 190 mm is the full width between them, so the
        // right-aligned title ends at the right margin.
        header.addLabel(u"titulo"_s, u"TITULO"_s, QRectF(100, 2, 90, 8))
            .setFont(14, true)
            .setAlignment(Qt::AlignRight);
        // A box without width does not cut or wrap the text; it just says where it starts.
        header.addLabel(u"esquerda"_s, u"Esquerda"_s, QRectF(5, 12, 0, 0)).setFont(9, false, true);
        // Present in the band but disabled, so that a test can check that it leaves no trace in
        // the PDF.
        header.addLabel(u"oculto"_s, u"OCULTO"_s, QRectF(60, 12, 0, 0)).setEnabled(false);
        header.addRule(u"linha"_s, 19, 0, 190);
        Band &detail = r->addBand(BandKind::Detail, kDetail, u"detalhe"_s);
        detail.addField(u"nome"_s, u"nome"_s, QRectF(0, 0, 35, kDetail)).setFont(9);
        // The box ends at 40 + 30 = 70 mm, which is where the right-aligned amounts are expected
        // to end.
        detail.addField(u"valor"_s, u"valor"_s, QRectF(40, 0, 30, kDetail))
            .setFont(9)
            .setAlignment(Qt::AlignRight)
            .setDisplayFormat(u"##,##0.00"_s);
        // Has no display format on purpose of showing the default one, dd/mm/yyyy.
        detail.addField(u"dia"_s, u"dia"_s, QRectF(75, 0, 25, kDetail)).setFont(9);
        Band &footer = r->addBand(BandKind::PageFooter, kFooter, u"rodape"_s);
        footer.addRule(u"linhaRodape"_s, 0, 0, 190);
        footer.addLabel(u"pagina"_s, u"Página:"_s, QRectF(160, 1, 0, 0)).setFont(9);
        // Right-aligned with no width, so 190 is where the number ends, not where it starts.
        footer.addSystem(u"numero"_s, SystemValue::PageNumber, QRectF(190, 1, 0, 0))
            .setFont(9)
            .setAlignment(Qt::AlignRight);
        return r;
    }

    // Gives back two page counts: the one exportPdf reports through the pointer and the one found
    // in the file. The counter in the name keeps a second export from overwriting the first.
    PdfDocument exported(Report &r, int *pages)
    {
        const QString file = m_dir.filePath(u"r%1.pdf"_s.arg(++m_files));
        *pages = r.exportPdf(file);
        return talix::test::readPdf(file);
    }
    // Not reset by init(), as the directory is shared by all tests of the run.
    int m_files = 0;

private slots:
    // A failure here makes Qt Test skip all the test functions, so a machine without the tool
    // gives one clear message instead of a failure per test.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY2(!QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty(),
                 "pdftotext (poppler-utils) is needed");
    }

    void init()
    {
        m_server = std::make_unique<TestDatabase>();
        // The values can be worked out from the id: record 2 has 2 * 1234.5 = 2469.00 and record 3
        // has 5 March plus two days, 07/03/2024. The texto column stays null until a test fills
        // it.
        m_server->exec(uR"(
            CREATE TABLE item(id int PRIMARY KEY, nome text, valor numeric(12,2), dia date, texto text);
            INSERT INTO item
            SELECT g, 'item' || to_char(g, 'FM000'), 1234.5 * g, DATE '2024-03-05' + g - 1, NULL
              FROM generate_series(1, 100) g;
            GRANT SELECT ON item TO talix_user;)"_s);
        m_db = m_server->connect(u"APROVADOR"_s);
    }

    void cleanup()
    {
        m_source.reset();
        m_query.reset();
        m_db.reset();
        m_server.reset();
    }

    void elementsArePlacedInMillimetresFromTheirBand()
    {
        openRows(u"id <= 3"_s);
        auto r = listing();
        int pages = 0;
        const PdfDocument pdf = exported(*r, &pages);
        QCOMPARE(pages, 1);
        QCOMPARE(pdf.pages.size(), 1);
        // A4 upright, 210 by 297 mm, with half a millimetre allowed for rounding to the PDF's
        // units.
        QVERIFY(qAbs(pdf.pages[0].width() - 210) < 0.5 && qAbs(pdf.pages[0].height() - 297) < 0.5);

        // right-aligned in its box: the text ends at the box's right edge
        QVERIFY2(qAbs(pdf.first(u"TITULO"_s).box.right() - (kLeft + 190)) < kTolerance,
                 qPrintable(QString::number(pdf.first(u"TITULO"_s).box.right())));
        const PdfWord left = pdf.first(u"Esquerda"_s);
        QVERIFY(qAbs(left.box.left() - (kLeft + 5)) < kTolerance);
        // The glyphs begin a little below the top of their box, so the check allows up to 1.5 mm
        // downwards and next to nothing upwards.
        QVERIFY(left.box.top() > kTop + 12 - 0.1 && left.box.top() < kTop + 12 + 1.5);
        QVERIFY(pdf.all(u"OCULTO"_s).isEmpty());

        // one detail band per record, 5 mm apart, under the header
        const PdfWord r1 = pdf.first(u"item001"_s), r2 = pdf.first(u"item002"_s),
                      r3 = pdf.first(u"item003"_s);
        QVERIFY(qAbs(r1.box.left() - kLeft) < kTolerance);
        QVERIFY(r1.box.top() > kTop + kHeader - 0.1 && r1.box.top() < kTop + kHeader + 1.5);
        // Band distances are held to 0.1 mm: both words have the same font and the same place in
        // their band, so the glyph offsets cancel out.
        QVERIFY(qAbs((r2.box.top() - r1.box.top()) - kDetail) < 0.1);
        QVERIFY(qAbs((r3.box.top() - r2.box.top()) - kDetail) < 0.1);
        // a number with its display format, right-aligned; a date as dd/mm/yyyy
        const PdfWord valor = pdf.first(u"2,469.00"_s);
        QCOMPARE(valor.page, 1);
        QVERIFY(qAbs(valor.box.right() - (kLeft + 70)) < kTolerance);
        // Same height as item002, so the amount belongs to that record's band.
        QVERIFY(qAbs(valor.box.top() - r2.box.top()) < 0.3);
        QCOMPARE(pdf.first(u"07/03/2024"_s).page, 1);

        // the footer sits on the bottom margin; a right-aligned text without width ends at its left
        const PdfWord number = pdf.first(u"1"_s);
        // The page number is the only word that is just "1"; names, amounts and dates are longer.
        QVERIFY(qAbs(number.box.right() - (kLeft + 190)) < kTolerance);
        // The footer starts at 297 - 15 - 8 = 274 mm and the number 1 mm below that. It has to end
        // by 282 mm, where the bottom margin begins.
        QVERIFY(number.box.top() > 297 - kBottom - kFooter + 1 - 0.1 &&
                number.box.bottom() < 297 - kBottom + 0.5);
        QVERIFY(qAbs(pdf.first(u"Página:"_s).box.left() - (kLeft + 160)) < kTolerance);
    }

    // A field is cut at its box's edge, a date, time or page number never is: its box says
    // where it starts. Seen on the printed page, clipping applied.
    void systemValuesPrintWholeWhereFieldsAreCut()
    {
        openRows(u"id = 1"_s);
        Report r;
        r.setMargins(QMarginsF(kLeft, kTop, kLeft, kBottom));
        r.setDataSource(m_source.get());
        Band &header = r.addBand(BandKind::PageHeader, kHeader, u"cabecalho"_s);
        // The same 5 mm wide box as the field below, so the two differ only in the kind of
        // element.
        header.addSystem(u"emissao"_s, SystemValue::DateTime, QRectF(20, 2, 5, 0)).setFont(10);
        Band &detail = r.addBand(BandKind::Detail, kDetail, u"detalhe"_s);
        detail.addField(u"nome"_s, u"nome"_s, QRectF(20, 0, 5, kDetail)).setFont(10);
        const QString file = m_dir.filePath(u"sistema.pdf"_s);
        QCOMPARE(r.exportPdf(file), 1);
        // Limits the search for ink to the header band, so the detail's text cannot be mistaken
        // for the date.
        const QRectF band(kLeft, kTop, 190, kHeader);
        const QRectF printed = talix::test::inkBox(file, 1, band);
        QVERIFY(!printed.isNull());
        // "dd/mm/yyyy hh:mm:ss" in 10 points is some 32 mm long
        QVERIFY2(printed.right() > kLeft + 20 + 28, qPrintable(QString::number(printed.right())));
        // The strip just under the header, from 32 to 37 mm, where the single record is printed.
        // Its ink has to stop at the box's edge, 10 + 20 + 5 = 35 mm.
        const QRectF field =
            talix::test::inkBox(file, 1, QRectF(kLeft, kTop + kHeader, 190, kDetail));
        QVERIFY(!field.isNull());
        QVERIFY2(field.right() < kLeft + 20 + 5 + 0.3, qPrintable(QString::number(field.right())));
    }

    void detailBandsFlowOntoNewPagesWithTheirHeadersAndFooters()
    {
        openRows();
        auto r = listing();
        int pages = 0;
        const PdfDocument pdf = exported(*r, &pages);
        // 100 records at 48 a page make 48 + 48 + 4, so three pages.
        QCOMPARE(pages, 3);
        QCOMPARE(pdf.pages.size(), 3);
        for (int page = 1; page <= 3; ++page) {
            QVERIFY(pdf.pageText(page).contains(u"TITULO"_s));
            // The line break after the number makes the match exact: page 1 would not be satisfied
            // by a 10 or 12.
            QVERIFY(pdf.pageText(page).contains(QRegularExpression(u"Página: +%1\\n"_s.arg(page))));
        }
        // every record exactly once, 48 to a page, each page's first at the top of its body
        for (int id = 1; id <= 100; ++id)
            QCOMPARE(pdf.all(u"item%1"_s.arg(id, 3, 10, QChar(u'0'))).size(), 1);
        QCOMPARE(pdf.first(u"item048"_s).page, 1);
        QCOMPARE(pdf.first(u"item049"_s).page, 2);
        QCOMPARE(pdf.first(u"item097"_s).page, 3);
        // The same height on both pages shows that the second page's header takes its full 20 mm
        // again.
        QVERIFY(qAbs(pdf.first(u"item049"_s).box.top() - pdf.first(u"item001"_s).box.top()) < 0.1);
        for (const PdfWord &w : pdf.words)
            QVERIFY2(w.box.bottom() < 297 - kBottom + 0.5, qPrintable(w.text));
    }

    void stretchingTextWrapsKeepsItsEmptyLinesAndGrowsTheBand()
    {
        QStringList words;
        for (int i = 1; i <= 40; ++i)
            words << u"palavra%1"_s.arg(i);
        // Forty words, an empty line and "omega". The two line breaks are what the test of the
        // empty line depends on.
        m_server->exec(u"UPDATE item SET texto = '%1' || E'\\n\\n' || 'omega' WHERE id = 1"_s.arg(
            words.join(u' ')));
        openRows(u"id <= 2"_s);
        auto r = listing();
        r->band(BandKind::Detail)
            ->addField(u"texto"_s, u"texto"_s, QRectF(105, 0, 60, kDetail))
            .setFont(9)
            .setStretch(true);
        int pages = 0;
        const PdfDocument pdf = exported(*r, &pages);
        QCOMPARE(pages, 1);

        // whole, in order, within its width, over several lines
        QList<double> lineTops;
        double previous = -1;
        for (const QString &word : std::as_const(words)) {
            const PdfWord w = pdf.first(word);
            QVERIFY2(w.page == 1, qPrintable(word));
            QVERIFY(w.box.left() > kLeft + 105 - 0.1 && w.box.right() < kLeft + 165 + 0.1);
            // Words on one line share their top and the next line lies lower, so a top that moves
            // up would mean words out of order.
            QVERIFY(w.box.top() >= previous - 0.01);
            // Adds one entry per printed line, as words of the same line report the same top.
            if (!lineTops.contains(w.box.top()))
                lineTops << w.box.top();
            previous = w.box.top();
        }
        QVERIFY2(lineTops.size() >= 4, qPrintable(QString::number(lineTops.size())));
        // From the last wrapped line to "omega" there are two line steps, one for the empty line
        // and one for its own. If the empty line were dropped, the distance would be a single
        // step.
        const double pitch = lineTops[1] - lineTops[0];
        // the empty line keeps its place
        QVERIFY(qAbs(pdf.first(u"omega"_s).box.top() - lineTops.last() - 2 * pitch) < 0.2);
        // the band grew: the next record comes after the text, not 5 mm after the first
        QVERIFY(pdf.first(u"item002"_s).box.top() > pdf.first(u"omega"_s).box.top());
    }

    void textLongerThanAPageGoesOnOverTheNextPages()
    {
        // Numbered tokens t0001 to t1500, so that a word lost, doubled or swapped at a page break
        // can be told by its number.
        m_server->exec(
            uR"(UPDATE item SET texto = (SELECT string_agg('t' || to_char(g, 'FM0000'), ' ')
                                                     FROM generate_series(1, 1500) g) WHERE id = 2)"_s);
        openRows(u"id <= 3"_s);
        auto r = listing();
        r->band(BandKind::Detail)
            ->addField(u"texto"_s, u"texto"_s, QRectF(105, 0, 60, kDetail))
            .setFont(9)
            .setStretch(true);
        const QString file = m_dir.filePath(u"longo.pdf"_s);
        const int pages = r->exportPdf(file);
        QVERIFY2(pages > 2, qPrintable(QString::number(pages)));
        const PdfDocument pdf = talix::test::readPdf(file);

        QList<PdfWord> tokens;
        // Picks out the tokens: a small t and four digits are 5 characters, and no other printed
        // word has that shape.
        for (const PdfWord &w : pdf.words)
            if (w.text.startsWith(u't') && w.text.size() == 5)
                tokens << w;
        // Puts the words in reading order without relying on the order of the PDF's text: page,
        // then line, then position in the line. Tops within 0.5 mm count as the same line, so a
        // tiny difference in height does not override left to right.
        std::stable_sort(tokens.begin(), tokens.end(), [](const PdfWord &a, const PdfWord &b) {
            if (a.page != b.page)
                return a.page < b.page;
            if (qAbs(a.box.top() - b.box.top()) > 0.5)
                return a.box.top() < b.box.top();
            return a.box.left() < b.box.left();
        });
        QCOMPARE(tokens.size(), 1500);
        for (int i = 0; i < tokens.size(); ++i) {
            const PdfWord &w = tokens[i];
            // Token i + 1 must stand at index i, for example t0001 at 0. Together with the count
            // of 1500 this shows the text continues across pages without a gap or a repeat.
            QCOMPARE(w.text, u"t%1"_s.arg(i + 1, 4, 10, QChar(u'0')));
            // inside the body of its page: never over the header or the footer
            QVERIFY2(w.box.top() > kTop + kHeader - 0.1 &&
                         w.box.bottom() < 297 - kBottom - kFooter + 0.3,
                     qPrintable(w.text));
        }
        // the record itself and the next one
        QCOMPARE(pdf.first(u"item002"_s).page, 1);
        QCOMPARE(pdf.first(u"item003"_s).page, pages);
        // The next record follows the end of the text on the last page, so the band's remaining
        // height is taken into account there.
        QVERIFY(pdf.first(u"item003"_s).box.top() > tokens.last().box.top());
        QVERIFY(pdf.pageText(pages).contains(QRegularExpression(u"Página: +%1\\n"_s.arg(pages))));
    }

    void anEmptyDatasetPrintsHeadersOnlyOrNothing()
    {
        // The condition matches nothing, yet by default one page with header and footer is
        // printed.
        openRows(u"false"_s);
        auto r = listing();
        int pages = 0;
        const PdfDocument pdf = exported(*r, &pages);
        QCOMPARE(pages, 1);
        QVERIFY(pdf.pageText(1).contains(u"TITULO"_s));
        QVERIFY(pdf.pageText(1).contains(QRegularExpression(u"Página: +1\\n"_s)));

        // The same report again with just this switch changed. It must report 0 pages and leave no
        // file behind, not an empty one.
        r->setPrintIfEmpty(false);
        const QString file = m_dir.filePath(u"vazio.pdf"_s);
        QCOMPARE(r->exportPdf(file), 0);
        QVERIFY(!QFile::exists(file));
    }

    void hooksRunBeforePrintingAndLandscapeTurnsThePage()
    {
        openRows();
        auto r = listing();
        // Takes the place of the data source that listing() has set.
        r->setDataset(m_query.get()); // a query of its own instead of a data source
        r->setOrientation(QPageLayout::Landscape);
        // The long side less both side margins: 297 - 10 - 10 = 277 mm.
        QCOMPARE(r->printableWidth(), 277.0);
        int reportCalls = 0;
        QList<int> headerPages;
        // Runs once per export and before the first page is painted, so the changed label appears
        // on all four pages. The element is found by name from the report, without going through
        // its band.
        r->beforePrint.add([&](Report &report) {
            ++reportCalls;
            report.element(u"esquerda"_s)->setText(u"Alterado"_s);
        });
        // Called for each header with its page number. The exact list 1 to 4 also shows that no
        // page is run through twice, for instance to count them.
        r->band(BandKind::PageHeader)->beforePrint.add([&](Band &, const PrintContext &c) {
            headerPages << c.page;
        });
        // The function is called per record and reads the current one's nome through the context,
        // so the last record gives ITEM100.
        r->band(BandKind::Detail)
            ->addComputed(
                u"calculado"_s, [](const PrintContext &c) { return c.text(u"nome"_s).toUpper(); },
                QRectF(105, 0, 30, kDetail))
            .setFont(9);
        // landscape: the body runs from 32 to 187 mm, 31 records a page
        int pages = 0;
        const PdfDocument pdf = exported(*r, &pages);
        // The body is 187 - 32 = 155 mm high, 31 bands of 5 mm. Three full pages take 93 records
        // and the last 7 go on a fourth.
        QCOMPARE(pages, 4);
        QVERIFY(qAbs(pdf.pages[0].width() - 297) < 0.5 && qAbs(pdf.pages[0].height() - 210) < 0.5);
        QCOMPARE(reportCalls, 1);
        QCOMPARE(headerPages, (QList<int>{1, 2, 3, 4}));
        QCOMPARE(pdf.all(u"Alterado"_s).size(), 4);
        QVERIFY(pdf.all(u"Esquerda"_s).isEmpty());
        QCOMPARE(pdf.first(u"ITEM100"_s).page, 4);
    }

    void previewShowsEveryPageMaximisedAndFitted()
    {
        openRows();
        auto r = listing();
        r->setPreviewCaption(u"Visualização"_s);
        QString title;
        bool maximised = false;
        int pages = 0;
        // Starts at a value other than the expected one, as pages starts at 0, so a preview widget
        // that is not found fails the checks instead of passing by default.
        QPrintPreviewWidget::ZoomMode zoom = QPrintPreviewWidget::CustomZoom;
        talix::test::Modals modals;
        modals.then([&](QWidget *w) {
            title = w->windowTitle();
            maximised = w->windowState() & Qt::WindowMaximized;
            if (auto *view = w->findChild<QPrintPreviewWidget *>()) {
                // Lays the pages out now; before that the page count may not be known yet.
                view->updatePreview();
                pages = view->pageCount();
                zoom = view->zoomMode();
            }
            // Closes the dialog, which lets preview() return and the checks run.
            qobject_cast<QDialog *>(w)->reject();
        });
        modals.run([&] { r->preview(); });
        QVERIFY(modals.clean());
        QCOMPARE(title, u"Visualização"_s);
        QVERIFY(maximised);
        // The same three pages as the exported listing of 100 records.
        QCOMPARE(pages, 3);
        QCOMPARE(zoom, QPrintPreviewWidget::FitInView);
    }
};

QTEST_MAIN(TestReportPainter)
#include "tst_reportpainter.moc"
