#include "framework/windows/HabilitaControles.h"

#include "framework/controls/DataAwareControls.h"
#include "framework/grid/Grids.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>

namespace talix {

namespace {

// Composite controls whose inner parts are not the window's controls.
bool isLeafControl(const QWidget *w)
{
    return qobject_cast<const QAbstractItemView *>(w) || qobject_cast<const QComboBox *>(w) ||
           qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QLineEdit *>(w) ||
           qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QTextEdit *>(w) ||
           qobject_cast<const QAbstractButton *>(w);
}

void treat(QWidget *w, bool enable)
{
    // only plain and data-aware edits stay enabled; masked and date edits, though line edits,
    // are disabled like the other input controls
    if (w->metaObject() == &QLineEdit::staticMetaObject || qobject_cast<DBEdit *>(w)) {
        static_cast<QLineEdit *>(w)->setReadOnly(!enable);
    } else if (qobject_cast<QLineEdit *>(w) || qobject_cast<QPlainTextEdit *>(w) ||
               qobject_cast<QTextEdit *>(w) || qobject_cast<QPushButton *>(w) ||
               qobject_cast<QToolButton *>(w) || qobject_cast<RadioGroup *>(w) ||
               qobject_cast<QCheckBox *>(w) || qobject_cast<DBLookupComboBox *>(w) ||
               qobject_cast<CxGrid *>(w)) {
        w->setEnabled(enable);
    }
}

} // namespace

void HabilitaControles(QWidget *container, bool enable)
{
    if (!container)
        return;
    const auto children = container->children();
    for (QObject *o : children) {
        if (!o->isWidgetType())
            continue;
        auto *w = static_cast<QWidget *>(o);
        if (w->isWindow())
            continue; // a dialog owned by the window is not one of its controls
        if (!isLeafControl(w) && !w->children().isEmpty())
            HabilitaControles(w, enable);
        treat(w, enable);
    }
}

} // namespace talix
