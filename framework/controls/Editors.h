#pragma once

// Plain editors and buttons, without a data source.

#include <QColor>
#include <QDate>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

namespace talix {

// A caption as drawn: the mnemonic markers gone, "&&" shown as "&".
QString shownText(const QString &caption);

// A flat toolbar button ("speed button"); navy bold text unless told otherwise.
class SpeedButton : public QToolButton
{
    Q_OBJECT
public:
    explicit SpeedButton(const QString &objectName, QWidget *parent = nullptr);
    void setTextColor(const QColor &color, bool bold = true);
    // The size laid out for the Portuguese text: kept while the text fits in it, wider when a
    // translation needs more room, never narrower.
    void setDesignSize(const QSize &size);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

private:
    QSize m_designSize;
};

// A masked edit (any text editor other than a plain edit).
class MaskEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit MaskEdit(QWidget *parent = nullptr) : QLineEdit(parent) {}
};

// The date editor: "dd/mm/yyyy" typed into a mask; blank shows "  /  /    ".
class DateEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit DateEdit(QWidget *parent = nullptr);
    bool isBlank() const;
    QDate date() const; // invalid when blank or not a date
    void setDate(const QDate &date);
};

// A group of radio buttons with one selected item.
class RadioGroup : public QGroupBox
{
    Q_OBJECT
public:
    explicit RadioGroup(QWidget *parent = nullptr);
    void setItems(const QStringList &items, int columns = 1);
    int itemIndex() const;
    void setItemIndex(int index);
    QRadioButton *button(int index) const { return m_buttons.value(index); }
    int count() const { return int(m_buttons.size()); }

signals:
    void clicked(int index);

private:
    QList<QRadioButton *> m_buttons;
};

} // namespace talix
