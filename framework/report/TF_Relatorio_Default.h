#pragma once

// The page designs every listing report starts from: A4 with the company logo and a title in
// the page header, a column header band, a detail band and a footer with the product line,
// the print date and time and the page number. Two generations, as the list windows use them.

#include "dbaccess/DataSource.h"
#include "dbaccess/Query.h"
#include "framework/report/ReportPainter.h"

#include <QCoreApplication>
#include <QImage>

#include <functional>

namespace talix {

// Lengths of a design in report pixels (96 per inch) and back.
constexpr double reportPx(double mm)
{
    return mm * 96.0 / 25.4;
}

class ListingDesign : public report::Report
{
    Q_DECLARE_TR_FUNCTIONS(ListingDesign)

public:
    ~ListingDesign();

    report::Band *QRBand2;           // page header
    report::Band *ColumnHeaderBand1; // one heading per column
    report::Band *DetailBand1;       // one data field per column
    report::Band *QRBand4;           // page footer
    report::Element *QRImage1;       // the company logo
    report::Element *QRLabel1;       // the title
    report::Element *QRLabel4;       // the product line
    report::Element *QRLabel5;       // "Emissão:"
    report::Element *QRSysData1;     // date and time of printing
    report::Element *QRLabel6;       // "Página:"
    report::Element *QRSysData2;     // page number

    // The title in the page header; also the document's name.
    void setTitle(const QString &title);

    // Loads the logo into QRImage1 the first time it is asked for in this report; a logo
    // that cannot be had leaves the image empty and is not reported.
    void CarregaLogotipo();
    // Where the logo comes from; the current company's by default.
    std::function<QImage()> logoSource;

    // The detail band's width in report pixels, for the page as it is now.
    double detailWidthPx() const;
    // Landscape, with the footer's date and page number following the wider page.
    void turnLandscape();

protected:
    ListingDesign();
    // The line along the top edge of the page footer.
    void addFooterRule();

private:
    // The title and the footer's rule span the band, whatever the orientation.
    void fitToBand();

    report::Element *m_footerRule = nullptr;
    bool m_logoLoaded = false;

protected:
    // The preview window takes the title as its caption.
    bool m_previewTitled = false;
};

// The first generation: no page at all for an empty dataset.
class TF_Relatorio_Default : public ListingDesign
{
public:
    TF_Relatorio_Default();
    report::Element *QRShape1; // a header rule, kept but not printed

    // Before the report prints.
    void F_Relatorio_DefaultBeforePrint();
};

// The second generation: an empty dataset still gives a page with its header and footer.
class TF_Relatorio_Default5 : public ListingDesign
{
public:
    TF_Relatorio_Default5();
    report::Element *QRShape2;    // a header rule, kept but not printed
    report::Element *ShapeRodape; // a footer rule, kept but not printed

    // Before the report, and before each page header.
    void QuickRepBeforePrint();
    void QRBand2BeforePrint();
};

} // namespace talix
