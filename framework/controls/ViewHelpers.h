#pragma once

// Small behaviours added to a view or an edit from outside: context menus, double clicks,
// typed NUL characters, cut cell texts.

#include <QAbstractItemView>
#include <QLineEdit>
#include <QMenu>
#include <QStyledItemDelegate>
#include <QStyleOptionViewItem>

#include <functional>

namespace talix {

// Whether a cell's text, laid out as `item` says, is wider than the cell shows.
bool cellTextIsCut(const QStyleOptionViewItem &item, const QAbstractItemView *view);

// Shows a cell's tooltip only where it tells more than the cell does: a tip other than the
// cell's text, or the text itself when the column cuts it. The tip is the cell's text unless
// a subclass gives another.
class CutTextTipsDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

protected:
    virtual QString toolTipFor(const QModelIndex &index, const QStyleOptionViewItem &item) const;
};

// Opens `menu` on a right click, or the menu key, in `owner` (also in its viewport when it is
// a scroll area), at the screen position the event carries. A point mapped through the
// window would use the window's idea of its place, which lags behind for a while after a
// window manager has placed or moved it.
void popupOnContextMenu(QWidget *owner, QMenu *menu);

// Takes NUL characters out of what is typed or pasted into `edit`: the server would get the
// text cut at the first one.
void keepNulOut(QLineEdit *edit);

// Runs `handler` on a double click anywhere in a grid's rows area, on a row or below the last
// one; the row under the pointer is made current first.
void onDoubleClick(QAbstractItemView *grid, std::function<void()> handler);

} // namespace talix
