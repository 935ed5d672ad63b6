/*
 * Gives a header view a proxy style that makes its sections taller and paints the sort arrow in
 * the added strip over the title. showSortArrowAbove installs the style on one header, and the
 * size and drawing overrides then work together through the shared kArrowRoom.
 */
#include "framework/grid/SortArrowHeader.h"

#include <QHeaderView>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionHeader>

namespace talix {

namespace {

class ArrowAboveHeaderStyle : public QProxyStyle
{
public:
    static constexpr int kArrowRoom = 7;

    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override
    {
        QSize s = QProxyStyle::sizeFromContents(type, option, size, widget);
        // A section 20 pixels high becomes 27, which leaves the title its former height below the
        // arrow.
        if (type == CT_HeaderSection)
            s.rheight() += kArrowRoom;
        return s;
    }

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        const auto *header = qstyleoption_cast<const QStyleOptionHeader *>(option);
        if (element != CE_Header || !header) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        painter->save();
        painter->setClipRect(option->rect);
        // Background and label are drawn as separate elements instead of as one CE_Header, which
        // would bring the base style's own arrow with it.
        QProxyStyle::drawControl(CE_HeaderSection, header, painter, widget);
        // the title keeps the whole width, under the arrow's room
        const int margin = pixelMetric(PM_HeaderMargin, option, widget);
        QStyleOptionHeader label(*header);
        label.rect = option->rect.adjusted(margin, kArrowRoom - 1, -margin, 0);
        QProxyStyle::drawControl(CE_HeaderLabel, &label, painter, widget);
        // QHeaderView passes SortDown for an ascending order, so that value selects the triangle
        // pointing up.
        if (header->sortIndicator != QStyleOptionHeader::None) {
            // up for ascending, as the workstation's own grids show it
            const bool ascending = header->sortIndicator == QStyleOptionHeader::SortDown;
            const int x = option->rect.center().x();
            // In a section starting at 0 the triangle runs from 2 to 6, inside the 7 pixels of
            // arrow room.
            const int top = option->rect.top() + 2;
            const int bottom = top + 4;
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(Qt::NoPen);
            painter->setBrush(option->palette.color(QPalette::WindowText));
            painter->drawPolygon(
                ascending ? QPolygon({QPoint(x - 4, bottom), QPoint(x + 4, bottom), QPoint(x, top)})
                          : QPolygon({QPoint(x - 4, top), QPoint(x + 4, top), QPoint(x, bottom)}));
        }
        painter->restore();
    }
};

} // namespace

void showSortArrowAbove(QHeaderView *header)
{
    auto *style = new ArrowAboveHeaderStyle;
    // setStyle does not take ownership, so the header is made the parent and the style is freed
    // with it.
    style->setParent(header);
    header->setStyle(style);
    header->setSortIndicatorShown(true);
}

} // namespace talix
