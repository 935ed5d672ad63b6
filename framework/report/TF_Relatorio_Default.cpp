/*
 * Builds the two page designs that listings are laid out on, and keeps what they share in
 * ListingDesign. The base constructor fixes paper, orientation and margins first, because the
 * derived constructors measure the printable width while they create bands and elements. The base
 * reaches those elements through pointers that stay unset until a derived constructor has run, so
 * its methods that use them may be called only afterwards. Before printing, handlers fit the title
 * and footer rule to the current page and load the logo.
 */
#include "framework/report/TF_Relatorio_Default.h"

#include "data/Helpers.h"

#include <QFont>

using namespace Qt::StringLiterals;

namespace talix {

namespace {

// Positions below are written in report pixels, 96 to the inch, while bands and elements take
// millimetres: 96 becomes 25.4.
constexpr double px(double pixels)
{
    return report::pxToMm(pixels);
}

QFont fontOf(const QString &family, double points)
{
    report::installFontSubstitutions();
    QFont f(family);
    f.setPointSizeF(points);
    return f;
}

const QColor kSilver(192, 192, 192);

} // namespace

ListingDesign::ListingDesign()
{
    setPageSize(QPageSize(QPageSize::A4));
    setOrientation(QPageLayout::Portrait);
    setMargins(QMarginsF(10, 10, 10, 10));
    // Wrapped in a function so that the logo is looked up when it is first needed, not when the
    // design is built; until then another source can be assigned.
    logoSource = [] { return LogotipoEmpresa(); };
    // fitToBand uses QRLabel1, which does not exist yet at this point; by print time it does, and
    // any change of orientation or margins made since is taken into account.
    beforePrint.add([this](report::Report &) { fitToBand(); });
}

ListingDesign::~ListingDesign() = default;

void ListingDesign::setTitle(const QString &title)
{
    QRLabel1->setText(title);
    setDocumentName(title);
    // True for the first generation only; the second keeps the fixed caption set in its
    // constructor.
    if (m_previewTitled)
        setPreviewCaption(title);
}

void ListingDesign::CarregaLogotipo()
{
    // A disabled image returns before the flag is set, so enabling it later still lets the logo
    // load.
    if (!QRImage1->enabled() || m_logoLoaded)
        return;
    // Set before the attempt, so that a source that fails is not asked again at every page header.
    m_logoLoaded = true;
    QImage logo;
    try {
        if (logoSource)
            logo = logoSource();
    } catch (...) {
        logo = QImage(); // no logo rather than no report
    }
    QRImage1->setImage(logo);
}

// A4 with 10 mm margins leaves 190 mm, about 718.1 pixels, in portrait and 277 mm, about 1046.9,
// in landscape.
double ListingDesign::detailWidthPx() const
{
    return reportPx(printableWidth());
}

void ListingDesign::turnLandscape()
{
    setOrientation(QPageLayout::Landscape);
    // Landscape is 87 mm wider, about 328.8 pixels, so the page number's right edge goes from 718
    // to 1046. The shift is relative: a second call would push these four past the margin, so call
    // this from portrait only, as addListingColumn does.
    for (report::Element *e : {QRLabel5, QRSysData1, QRLabel6, QRSysData2})
        e->moveBy(px(328));
    // Measures the printable width, so it has to come after setOrientation.
    fitToBand();
}

// Needs QRBand4 to exist. The rule is remembered so that fitToBand can stretch it when the page
// turns.
void ListingDesign::addFooterRule()
{
    m_footerRule = &QRBand4->addRule(u"LinhaRodape"_s, 0, 0, printableWidth());
}

void ListingDesign::fitToBand()
{
    const double width = printableWidth();
    QRLabel1->setLeft(0).setWidth(width);
    if (m_footerRule)
        m_footerRule->setGeometry(QRectF(0, 0, width, 0));
}

// ---------------------------------------------------------------- first generation

TF_Relatorio_Default::TF_Relatorio_Default()
{
    setPrintIfEmpty(false);
    m_previewTitled = true;
    const double width = printableWidth();

    QRBand2 = &addBand(report::BandKind::PageHeader, px(49), u"QRBand2"_s);
    QRImage1 = &QRBand2->addImage(u"QRImage1"_s, QImage(), QRectF(px(2), px(2), px(146), px(41)))
                    .setStretchImage(true);
    QRLabel1 = &QRBand2
                    ->addLabel(u"QRLabel1"_s, ListingDesign::tr("Título do Relatório"),
                               QRectF(0, px(20), width, 0))
                    .setFont(fontOf(u"Tahoma"_s, 14))
                    .setAlignment(Qt::AlignRight);
    // fitToBand does not touch this rule, so it keeps the portrait width given here, as do
    // QRShape2 and ShapeRodape in the second generation.
    QRShape1 = &QRBand2->addRule(u"QRShape1"_s, px(47), 0, width).setEnabled(false);

    // addListingColumn gives headings and fields the full height of their band, so the 18 here and
    // the 14 below also set the height of every cell.
    ColumnHeaderBand1 = &addBand(report::BandKind::ColumnHeader, px(18), u"ColumnHeaderBand1"_s);
    ColumnHeaderBand1->setBackground(kSilver);
    DetailBand1 = &addBand(report::BandKind::Detail, px(14), u"DetailBand1"_s);
    DetailBand1->setBackground(Qt::white);

    QRBand4 = &addBand(report::BandKind::PageFooter, px(34), u"QRBand4"_s);
    addFooterRule();
    QRLabel4 = &QRBand4
                    ->addLabel(u"QRLabel4"_s, ListingDesign::tr("TALIX - Sistemas Corporativos"),
                               QRectF(px(-2), px(4), 0, 0))
                    .setFont(10);
    QRLabel5 =
        &QRBand4
             ->addLabel(u"QRLabel5"_s, ListingDesign::tr("Emissão:"), QRectF(px(435), px(4), 0, 0))
             .setFont(10);
    // Ends at 496 + 120 = 616, clear of the page label that starts at 624.
    QRSysData1 = &QRBand4
                      ->addSystem(u"QRSysData1"_s, report::SystemValue::DateTime,
                                  QRectF(px(496), px(4), px(120), 0))
                      .setFont(10);
    QRLabel6 =
        &QRBand4
             ->addLabel(u"QRLabel6"_s, ListingDesign::tr("Página:"), QRectF(px(624), px(4), 0, 0))
             .setFont(10);
    // 676 + 42 = 718, the right edge of the portrait band; the 328 in turnLandscape relies on it.
    QRSysData2 = &QRBand4
                      ->addSystem(u"QRSysData2"_s, report::SystemValue::PageNumber,
                                  QRectF(px(676), px(4), px(42), 0))
                      .setFont(10)
                      .setAlignment(Qt::AlignRight);

    beforePrint.add([this](report::Report &) { F_Relatorio_DefaultBeforePrint(); });
}

void TF_Relatorio_Default::F_Relatorio_DefaultBeforePrint()
{
    CarregaLogotipo();
}

// ---------------------------------------------------------------- second generation

TF_Relatorio_Default5::TF_Relatorio_Default5()
{
    setPrintIfEmpty(true);
    setPreviewCaption(ListingDesign::tr("Visualização"));
    const double width = printableWidth();

    QRBand2 = &addBand(report::BandKind::PageHeader, px(66), u"QRBand2"_s);
    QRImage1 = &QRBand2->addImage(u"QRImage1"_s, QImage(), QRectF(px(4), px(2), px(145), px(61)))
                    .setStretchImage(true);
    QRLabel1 = &QRBand2
                    ->addLabel(u"QRLabel1"_s, ListingDesign::tr("Título do Relatório"),
                               QRectF(0, px(40), width, 0))
                    .setFont(fontOf(u"Arial"_s, 14))
                    .setAlignment(Qt::AlignRight);
    QRShape2 = &QRBand2->addRule(u"QRShape2"_s, px(64), 0, width).setEnabled(false);

    ColumnHeaderBand1 = &addBand(report::BandKind::ColumnHeader, px(20), u"ColumnHeaderBand1"_s);
    ColumnHeaderBand1->setBackground(kSilver);
    DetailBand1 = &addBand(report::BandKind::Detail, px(17), u"DetailBand1"_s);
    DetailBand1->setBackground(Qt::white);

    QRBand4 = &addBand(report::BandKind::PageFooter, px(33), u"QRBand4"_s);
    addFooterRule();
    ShapeRodape = &QRBand4->addRule(u"ShapeRodape"_s, px(2), 0, width).setEnabled(false);
    QRLabel4 = &QRBand4
                    ->addLabel(u"QRLabel4"_s, ListingDesign::tr(" TALIX - Sistemas Corporativos"),
                               QRectF(0, px(4), 0, 0))
                    .setFont(10);
    QRLabel5 =
        &QRBand4
             ->addLabel(u"QRLabel5"_s, ListingDesign::tr("Emissão:"), QRectF(px(393), px(4), 0, 0))
             .setFont(10);
    QRSysData1 = &QRBand4
                      ->addSystem(u"QRSysData1"_s, report::SystemValue::DateTime,
                                  QRectF(px(451), px(4), 0, 0))
                      .setFont(10);
    QRLabel6 =
        &QRBand4
             ->addLabel(u"QRLabel6"_s, ListingDesign::tr("Página:"), QRectF(px(624), px(4), 0, 0))
             .setFont(10);
    // its right edge is the band's: 672 + 46 = 718
    QRSysData2 = &QRBand4
                      ->addSystem(u"QRSysData2"_s, report::SystemValue::PageNumber,
                                  QRectF(px(672), px(4), px(46), 0))
                      .setFont(10)
                      .setAlignment(Qt::AlignRight);

    beforePrint.add([this](report::Report &) { QuickRepBeforePrint(); });
    QRBand2->beforePrint.add(
        [this](report::Band &, const report::PrintContext &) { QRBand2BeforePrint(); });
}

// Covers the start of the report; the logo is then in place before the first page header is
// reached.
void TF_Relatorio_Default5::QuickRepBeforePrint()
{
    CarregaLogotipo();
}

// Runs for each page header. Once the logo has been tried it returns at once; it matters when the
// image was still disabled as the report began.
void TF_Relatorio_Default5::QRBand2BeforePrint()
{
    CarregaLogotipo();
}

} // namespace talix
