#pragma once

// Listing reports: a grid printed as it is shown, without a report designed for it. One
// heading and one data field per column, side by side; the page turns landscape when the
// columns do not fit on a portrait page, and a column that does not fit even then is left out.

#include "framework/report/TF_Relatorio_Default.h"

#include <functional>

namespace talix {

class CxBandedGrid;
class CxGrid;
class DBGrid;
class QueryGrid;

// One column as the listing lays it out.
struct ListingColumn
{
    QString caption;
    QString fieldName;
    double widthPx = 0; // screen pixels
    Qt::Alignment headingAlignment = Qt::AlignLeft;
    Qt::Alignment dataAlignment = Qt::AlignLeft;
    // A record's cell text, given its row in the dataset; none: the field's display text.
    std::function<QString(int row)> text;
};

// Places `column` after the ones already placed: a heading in the column header band and a
// data field in the detail band. Returns false when the column did not fit and was dropped.
bool addListingColumn(ListingDesign &design, const ListingColumn &column);

// For the platform's data grid: its visible columns, with the grid's own alignments.
class TF_Listagem : public TF_Relatorio_Default
{
public:
    void CriaRelatorio(DBGrid *Grid);
};

// For the table and banded views, and for the data grid, aligned by the kind of each field.
class TF_Listagem5 : public TF_Relatorio_Default5
{
public:
    // Every column, hidden ones included; numbers to the right.
    void CriaRelatorio(DBGrid *Grid);
    // Every column, hidden ones included; texts, numbers and dates to the right.
    void CriaRelatorio(CxGrid *cxGridTV);
    // The visible columns; aligned as the table view.
    void CriaRelatorio(CxBandedGrid *cxGridBDTV);
};

} // namespace talix
