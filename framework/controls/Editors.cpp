/*
 * Small Qt controls that hold no link to a data source: a flat tool button, a masked date line and
 * a radio group. The date and the selected index are not stored apart from the widgets; they are
 * worked out on request from the displayed mask and from the checked button. The tool button
 * measures its caption without mnemonic markers before deciding whether its laid-out size still
 * holds.
 */
#include "framework/controls/Editors.h"

#include <QGridLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace talix {

QString shownText(const QString &caption)
{
    QString shown = caption;
    // Doubled markers are parked as U+0001 so that removing the single ones cannot take them too:
    // "A&&B &C" ends as "A&B C".
    return shown.replace(u"&&"_s, u"\x01"_s).remove(u'&').replace(u'\x01', u'&');
}

// ---------------------------------------------------------------- SpeedButton

SpeedButton::SpeedButton(const QString &objectName, QWidget *parent) : QToolButton(parent)
{
    setObjectName(objectName);
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setFocusPolicy(Qt::NoFocus);
    setTextColor(QColor(0, 0, 128));
}

void SpeedButton::setTextColor(const QColor &color, bool bold)
{
    // a disabled button keeps the style's greyed text, or it would look as if it worked
    QPalette p = palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::ButtonText, color);
        p.setColor(group, QPalette::WindowText, color);
    }
    setPalette(p);
    QFont f = font();
    f.setBold(bold);
    setFont(f);
}

void SpeedButton::setDesignSize(const QSize &size)
{
    m_designSize = size;
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    updateGeometry();
}

QSize SpeedButton::sizeHint() const
{
    if (!m_designSize.isValid())
        return QToolButton::sizeHint();
    // the style's own hint has wide margins; a text that fits the laid-out width keeps it
    constexpr int frame = 4;
    // With a design size of 80x22, a caption 70 pixels wide needs 74 and keeps 80x22; one 90 wide
    // needs 94 and gets the style's own width, at least 80. The height stays 22.
    if (fontMetrics().horizontalAdvance(shownText(text())) + frame <= m_designSize.width())
        return m_designSize;
    return {std::max(m_designSize.width(), QToolButton::sizeHint().width()), m_designSize.height()};
}

// ---------------------------------------------------------------- DateEdit

DateEdit::DateEdit(QWidget *parent) : QLineEdit(parent)
{
    setInputMask(u"99/99/9999; "_s);
}

bool DateEdit::isBlank() const
{
    // Unfilled mask positions show as spaces only in displayText(); text() strips them.
    return displayText() == u"  /  /    "_s;
}

QDate DateEdit::date() const
{
    return QDate::fromString(displayText(), u"dd/MM/yyyy"_s);
}

void DateEdit::setDate(const QDate &date)
{
    setText(date.isValid() ? date.toString(u"dd/MM/yyyy"_s) : QString());
}

// ---------------------------------------------------------------- RadioGroup

RadioGroup::RadioGroup(QWidget *parent) : QGroupBox(parent)
{
    new QGridLayout(this);
}

void RadioGroup::setItems(const QStringList &items, int columns)
{
    qDeleteAll(m_buttons);
    m_buttons.clear();
    auto *grid = static_cast<QGridLayout *>(layout());
    columns = qMax(1, columns);
    for (int i = 0; i < items.size(); ++i) {
        auto *b = new QRadioButton(items.at(i), this);
        b->setObjectName(u"item%1RadioButton"_s.arg(i));
        // Cells fill row by row: with 3 columns, item 5 lands in row 1, column 2.
        grid->addWidget(b, i / columns, i % columns);
        connect(b, &QRadioButton::clicked, this, [this, i] { emit clicked(i); });
        m_buttons.append(b);
    }
}

int RadioGroup::itemIndex() const
{
    for (int i = 0; i < m_buttons.size(); ++i)
        if (m_buttons.at(i)->isChecked())
            return i;
    return -1;
}

void RadioGroup::setItemIndex(int index)
{
    if (index >= 0 && index < m_buttons.size()) {
        m_buttons.at(index)->setChecked(true);
    } else {
        // A checked auto-exclusive button cannot be unchecked on its own, so exclusivity is lifted
        // around the change.
        for (QRadioButton *b : std::as_const(m_buttons)) {
            b->setAutoExclusive(false);
            b->setChecked(false);
            b->setAutoExclusive(true);
        }
    }
}

} // namespace talix
