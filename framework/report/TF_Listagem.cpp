/*
 * Turns a grid into a printed listing. CriaRelatorio hands its grid to buildFromGrid with an
 * alignment rule and a choice of visible or all columns; that binds the dataset, describes each
 * chosen column and passes it to addListingColumn. The bands themselves hold the layout state: the
 * place and number of the next column are worked out from the headings already there, so columns
 * must be added in print order. Cell text is fetched later, while the report prints, through the
 * function stored with each column.
 */
#include "framework/report/TF_Listagem.h"

#include "dbaccess/Query.h"
#include "dbaccess/QueryModel.h"
#include "framework/grid/Grids.h"

#include <QHeaderView>
#include <QPointer>

#include <cmath>

using namespace Qt::StringLiterals;

namespace talix {

namespace {

constexpr double kGap = 10;       // report pixels between two columns
constexpr double kEpsilon = 1e-6; // millimetres turned into pixels are not exact

// Rounds to a millionth of a pixel, so that a length taken from pixels to millimetres and back,
// such as 101, compares as 101 and not a hair more or less.
double toPx(double mm)
{
    return std::round(reportPx(mm) * 1e6) / 1e6;
}

QFont listingFont(bool bold)
{
    report::installFontSubstitutions();
    QFont f(u"Arial"_s);
    f.setPointSizeF(9);
    f.setBold(bold);
    return f;
}

// The next heading's left edge: 1 in an empty band, else 10 past the rightmost item met when
// walking the band's items in order.
double nextLeft(const report::Band &header)
{
    if (header.elements().empty())
        return 1;
    // With columns 100 and 50 wide, the first spans 1 to 101 and puts the next at 111; that one
    // ends at 161, so a third starts at 171. An item that ends at or before the position reached
    // leaves it unchanged.
    double position = 0;
    for (const auto &e : header.elements()) {
        const double right = toPx(e->right());
        if (right > position + kEpsilon)
            position = right + kGap;
    }
    return position;
}

// A column's width in screen pixels, also for a hidden one (its designed width).
double listedColumnWidth(const QueryGrid *grid, int column)
{
    if (!grid->isColumnHidden(column))
        return grid->columnWidth(column);
    // Qt gives 0 as the width of a hidden column, so the model's designed width stands in, or the
    // header's default size when none is set.
    const int designed = grid->queryModel()->columns().value(column).width;
    return designed > 0 ? designed : grid->horizontalHeader()->defaultSectionSize();
}

// Without an active query or a matching field the type is Unknown, which the alignment rules below
// turn into left.
db::FieldType typeOfColumn(const QueryGrid *grid, int column)
{
    const db::Query *q = grid->query();
    const db::Field *f =
        q && q->isActive() ? q->findField(grid->fieldNameOfColumn(column)) : nullptr;
    return f ? f->type() : db::FieldType::Unknown;
}

enum class Columns
{
    VisibleOnly,
    All
};

// Binds the report to the grid's dataset and lays out its columns; `align` sets each column's
// heading and data alignment.
template <class Align>
void buildFromGrid(ListingDesign &design, QueryGrid *grid, Columns which, Align align)
{
    db::Query *query = grid ? grid->query() : nullptr;
    // The align functions use their grid without testing it; that holds because they are called
    // only past this check.
    if (!query || !grid->queryModel())
        return;
    design.setDataset(query);
    const db::QueryModel *model = grid->queryModel();
    // A column that does not fit is dropped without ending the loop, so a narrower one further on
    // may still be placed.
    for (int c = 0; c < model->columnCount(); ++c) {
        if (which == Columns::VisibleOnly && grid->isColumnHidden(c))
            continue;
        ListingColumn column;
        column.caption = model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        column.fieldName = grid->fieldNameOfColumn(c);
        column.widthPx = listedColumnWidth(grid, c);
        // printed as the grid shows it: a delegate may word a value its own way
        column.text = [grid = QPointer<QueryGrid>(grid), c](int row) {
            // The report can outlive the grid; the guarded pointer is then null and the cell
            // prints empty.
            return grid ? grid->shownText(row, c).replace(QChar::LineSeparator, u'\n') : QString();
        };
        align(c, column);
        addListingColumn(design, column);
    }
}

// Right for the kinds of fields the second generation lines up to the right.
Qt::Alignment rightWhen(bool right)
{
    return right ? Qt::AlignRight : Qt::AlignLeft;
}

template <class Grid> void alignAsView(ListingDesign &design, Grid *grid, Columns which)
{
    buildFromGrid(design, grid, which, [grid](int c, ListingColumn &column) {
        const db::FieldType t = typeOfColumn(grid, c);
        column.headingAlignment = column.dataAlignment =
            rightWhen(t == db::FieldType::String || t == db::FieldType::Float ||
                      t == db::FieldType::Date || t == db::FieldType::DateTime);
    });
}

} // namespace

bool addListingColumn(ListingDesign &design, const ListingColumn &column)
{
    const double left = nextLeft(*design.ColumnHeaderBand1);
    const double right = left + column.widthPx;
    // Heading and field share this number. It counts the headings present, so a dropped column's
    // number goes to the next one placed.
    const int n = int(design.ColumnHeaderBand1->elements().size()) + 1;

    // The mask strips any vertical flag from the column's alignment, leaving AlignVCenter as the
    // only one.
    report::Element &heading =
        design.ColumnHeaderBand1
            ->addLabel(u"QRLabelColuna%1"_s.arg(n), column.caption,
                       QRectF(report::pxToMm(left), 0, report::pxToMm(column.widthPx),
                              design.ColumnHeaderBand1->height()))
            .setFont(listingFont(true))
            .setAlignment((column.headingAlignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
    const QString name = u"QRDBTextColuna%1"_s.arg(n);
    const QRectF fieldBox(report::pxToMm(left), 0, report::pxToMm(column.widthPx),
                          design.DetailBand1->height());
    report::Element &field =
        (column.text ? design.DetailBand1->addComputed(
                           name,
                           [text = column.text](const report::PrintContext &context) {
                               return text(context.row);
                           },
                           fieldBox)
                     : design.DetailBand1->addField(name, column.fieldName, fieldBox))
            .setFont(listingFont(false))
            .setAlignment((column.dataAlignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);

    // Portrait holds about 718 pixels and landscape about 1046: a right edge at 800 turns the page
    // and then fits. The page stays landscape even if the column is dropped below.
    if (right > design.detailWidthPx() + kEpsilon && design.orientation() == QPageLayout::Portrait)
        design.turnLandscape();
    if (right > design.detailWidthPx() + kEpsilon) {
        // Both must go: a heading left behind would still be counted by nextLeft and leave a gap
        // before the next column.
        design.ColumnHeaderBand1->removeElement(&heading);
        design.DetailBand1->removeElement(&field);
        return false;
    }
    return true;
}

void TF_Listagem::CriaRelatorio(DBGrid *Grid)
{
    buildFromGrid(*this, Grid, Columns::VisibleOnly, [Grid](int c, ListingColumn &column) {
        const db::QueryModel *model = Grid->queryModel();
        column.headingAlignment =
            model->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>();
        column.dataAlignment = model->columnAlignment(c);
    });
}

void TF_Listagem5::CriaRelatorio(DBGrid *Grid)
{
    // Only Float fields go to the right here, unlike alignAsView, which also moves strings and
    // dates.
    buildFromGrid(*this, Grid, Columns::All, [Grid](int c, ListingColumn &column) {
        column.headingAlignment = column.dataAlignment =
            rightWhen(typeOfColumn(Grid, c) == db::FieldType::Float);
    });
}

void TF_Listagem5::CriaRelatorio(CxGrid *cxGridTV)
{
    alignAsView(*this, cxGridTV, Columns::All);
}

void TF_Listagem5::CriaRelatorio(CxBandedGrid *cxGridBDTV)
{
    alignAsView(*this, cxGridBDTV, Columns::VisibleOnly);
}

} // namespace talix
