/*
 * Adds behaviour to existing views and edits through event filters, a signal connection and an
 * item delegate, without subclassing the widgets. Each filter is a child of the widget it serves
 * and so goes away with it. Double clicks are observed and passed on to the view, whereas context
 * menu events are consumed once the menu is opened.
 */
#include "framework/controls/ViewHelpers.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QStyle>
#include <QToolTip>

namespace talix {

bool cellTextIsCut(const QStyleOptionViewItem &item, const QAbstractItemView *view)
{
    const QWidget *widget = item.widget ? item.widget : view;
    const QRect textRect =
        widget->style()->subElementRect(QStyle::SE_ItemViewItemText, &item, widget);
    // the style keeps a margin inside the text rectangle
    const int margin =
        widget->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    // With a focus margin of 2, margin is 3: a 95 pixel text needs 101 and counts as cut in a
    // rectangle 100 wide.
    return item.fontMetrics.horizontalAdvance(item.text) + 2 * margin > textRect.width();
}

bool CutTextTipsDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view,
                                    const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (event->type() != QEvent::ToolTip)
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QString tip = toolTipFor(index, item);
    // A tip that differs from the cell's text is shown even when the text fits. Hiding here also
    // clears a tip left over from a neighbouring cell.
    if (tip.isEmpty() || (tip == item.text && !cellTextIsCut(item, view))) {
        QToolTip::hideText();
        return true;
    }
    QToolTip::showText(event->globalPos(), tip, view->viewport(), view->visualRect(index));
    return true;
}

QString CutTextTipsDelegate::toolTipFor(const QModelIndex &, const QStyleOptionViewItem &item) const
{
    return item.text;
}

// ---------------------------------------------------------------- double click

namespace {

class DoubleClickFilter : public QObject
{
public:
    DoubleClickFilter(QObject *parent, std::function<void()> handler)
        : QObject(parent), m_handler(std::move(handler))
    {
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick) {
            // the row under the pointer is the one chosen, also when no press came first
            if (auto *view = qobject_cast<QAbstractItemView *>(parent())) {
                const QModelIndex index =
                    view->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint());
                if (index.isValid() && index.row() != view->currentIndex().row())
                    view->setCurrentIndex(index);
            }
            m_handler();
        }
        // Not consumed, so the view still does its own double click handling after the handler has
        // run.
        return false;
    }

private:
    std::function<void()> m_handler;
};

} // namespace

void keepNulOut(QLineEdit *edit)
{
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit](const QString &text) {
        const QChar nul(u'\0');
        if (!text.contains(nul))
            return;
        const int cursor = edit->cursorPosition();
        // The cursor moves back by the NULs that stood before it: in "a", NUL, "b", NUL, "c" with
        // the cursor at 4, two are removed and it ends at 2.
        const int before = int(text.left(cursor).count(nul));
        QString kept = text;
        kept.remove(nul);
        // This emits textChanged again; the nested call finds no NUL and returns, which ends the
        // recursion.
        edit->setText(kept);
        edit->setCursorPosition(cursor - before);
    });
}

void onDoubleClick(QAbstractItemView *grid, std::function<void()> handler)
{
    grid->viewport()->installEventFilter(new DoubleClickFilter(grid, std::move(handler)));
}

// ---------------------------------------------------------------- context menus

namespace {

class ContextMenuFilter : public QObject
{
public:
    ContextMenuFilter(QObject *parent, QMenu *menu) : QObject(parent), m_menu(menu) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The menu is held weakly: once it has been deleted, the event goes on to the widget's
        // normal handling.
        if (event->type() != QEvent::ContextMenu || !m_menu)
            return false;
        m_menu->popup(static_cast<QContextMenuEvent *>(event)->globalPos());
        return true;
    }

private:
    QPointer<QMenu> m_menu;
};

} // namespace

void popupOnContextMenu(QWidget *owner, QMenu *menu)
{
    owner->setContextMenuPolicy(Qt::DefaultContextMenu);
    auto *filter = new ContextMenuFilter(owner, menu);
    owner->installEventFilter(filter);
    // A right click arrives at the viewport, the menu key at the area itself, so both need the
    // filter. Consuming the event at the viewport keeps it from reaching the area and opening the
    // menu twice.
    if (auto *area = qobject_cast<QAbstractScrollArea *>(owner))
        area->viewport()->installEventFilter(filter);
}

} // namespace talix
