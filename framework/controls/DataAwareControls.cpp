/*
 * Connects widgets to the current record of a dataset. The lookup box mirrors the rows of a query
 * and moves its current row; the other controls register load() with their FieldBinding to show
 * the field, and write back through the same binding. Signal and focus handlers run their work
 * inside guarded(), while updateRecord() calls store() directly, so an InputError from there
 * reaches its caller.
 */
#include "framework/controls/DataAwareControls.h"

#include "data/ModuleError.h"
#include "dbaccess/Field.h"
#include "dbaccess/Query.h"
#include "framework/core/ModuleApplication.h"

#include <QFocusEvent>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace talix {

// ---------------------------------------------------------------- DBLookupComboBox

DBLookupComboBox::DBLookupComboBox(QWidget *parent) : QComboBox(parent)
{
    // activated comes from the user's choice and not from setCurrentIndex(), so filling the box
    // cannot move the query. The index serves as row number because reload() adds one item per
    // row, in row order.
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (m_query && index >= 0 && index != m_query->currentRow())
            guarded([&] { m_query->moveTo(index); });
    });
}

void DBLookupComboBox::setListSource(db::Query *query, const QString &keyField,
                                     const QString &listField)
{
    m_query = query;
    m_keyField = keyField;
    m_listField = listField;
    connect(query, &db::Query::resetDone, this, &DBLookupComboBox::reload);
    reload();
}

void DBLookupComboBox::reload()
{
    // clear(), addItem() and setCurrentIndex() would otherwise report index changes nobody chose.
    // A closed query leaves the box empty.
    const QSignalBlocker block(this);
    clear();
    if (!m_query || !m_query->isActive())
        return;
    guarded([&] {
        const int n = m_query->recordCount();
        const int list = m_query->fieldIndex(m_listField);
        for (int row = 0; row < n; ++row)
            addItem(m_query->field(list).displayText(m_query->valueAt(row, list)));
        setCurrentIndex(m_query->currentRow());
    });
}

void DBLookupComboBox::setKeyValue(const QVariant &key)
{
    if (!m_query || !m_query->isActive())
        return;
    const QSignalBlocker block(this);
    if (m_query->locate(m_keyField, key))
        setCurrentIndex(m_query->currentRow());
    else
        setCurrentIndex(-1);
}

QVariant DBLookupComboBox::keyValue() const
{
    // The key is read from the query's current row, not from the item. After setKeyValue() finds
    // no match, that row is still the previous one, so the index of -1 has to be tested here or
    // the old key would be returned.
    if (!m_query || !m_query->isActive() || currentIndex() < 0)
        return {};
    return m_query->fieldByName(m_keyField).value();
}

void DBLookupComboBox::hidePopup()
{
    // Passing this as context drops the pending call if the box is destroyed before the event loop
    // gets to it.
    QComboBox::hidePopup();
    // after the selection has been taken
    QTimer::singleShot(0, this, [this] { emit closeUp(); });
}

// ---------------------------------------------------------------- data-aware controls

DBEdit::DBEdit(QWidget *parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::editingFinished, this, [this] { guarded([this] { store(); }); });
}

void DBEdit::bind(db::DataSource *source, const QString &fieldName)
{
    m_binding.bind(this, source, fieldName, [this] { load(); });
}

void DBEdit::load()
{
    setText(m_binding.text());
}

void DBEdit::store()
{
    if (!isReadOnly())
        m_binding.storeText(text());
}

void DBEdit::focusOutEvent(QFocusEvent *event)
{
    // The base class emits editingFinished here, which runs store(); the exit handler below
    // therefore sees a field that is already updated.
    QLineEdit::focusOutEvent(event); // the text reaches the field first
    const Qt::FocusReason reason = event->reason();
    // leaving the window (another window activated, a pop-up) is not leaving the edit
    if (m_onExit && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        guarded([this] { m_onExit(*this); });
}

DBDateEdit::DBDateEdit(QWidget *parent) : DateEdit(parent)
{
    connect(this, &QLineEdit::editingFinished, this, [this] { guarded([this] { store(); }); });
}

void DBDateEdit::bind(db::DataSource *source, const QString &fieldName)
{
    m_binding.bind(this, source, fieldName, [this] { load(); });
}

void DBDateEdit::focusOutEvent(QFocusEvent *event)
{
    // the mask keeps an incomplete date from finishing the edit: it is said on leaving, as a
    // text that is no number is
    const bool finishes = hasAcceptableInput();
    // For a complete date this call already stores through editingFinished. Only an incomplete one
    // needs the explicit store() below, which then raises the message; the state is taken
    // beforehand because handlers run in here may change the text.
    DateEdit::focusOutEvent(event);
    const Qt::FocusReason reason = event->reason();
    if (!finishes && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        guarded([this] { store(); });
}

void DBDateEdit::load()
{
    const db::Field *f = m_binding.field();
    setDate(f && !f->isNull() ? f->asDate() : QDate());
}

void DBDateEdit::store()
{
    db::Field *f = m_binding.editableField();
    if (!f || isReadOnly())
        return;
    const QDate typed = date();
    // Blank has to be tested before validity: an empty date is allowed and clears the field,
    // whereas a half-typed one is an error.
    if (isBlank()) {
        if (!f->isNull())
            f->clear();
        return;
    }
    if (!typed.isValid())
        throw InputError(tr("'%1' não é uma data válida.").arg(displayText()));
    // Only a different day is written. If a DateTime field holds 5 March 14:30 and the edit still
    // shows 5 March, the time survives; typing 6 March stores 6 March 00:00.
    if (f->isNull() || f->asDate() != typed) {
        if (f->type() == db::FieldType::DateTime)
            f->setValue(QDateTime(typed, QTime(0, 0)));
        else
            f->setValue(typed);
    }
}

DBMemo::DBMemo(QWidget *parent) : QPlainTextEdit(parent) {}

void DBMemo::bind(db::DataSource *source, const QString &fieldName)
{
    m_binding.bind(this, source, fieldName, [this] { load(); });
}

void DBMemo::load()
{
    const db::Field *f = m_binding.field();
    const QString text = f ? f->asString() : QString();
    if (text != toPlainText()) // keeps the cursor while the record only changes elsewhere
        setPlainText(text);
}

void DBMemo::focusOutEvent(QFocusEvent *event)
{
    // QPlainTextEdit has no editingFinished signal, so losing the focus is what stores the text,
    // here for every focus reason, a switch to another window included.
    QPlainTextEdit::focusOutEvent(event);
    guarded([this] { store(); });
}

void DBMemo::store()
{
    if (!isReadOnly())
        m_binding.storeText(toPlainText());
}

DBCheckBox::DBCheckBox(QWidget *parent) : QCheckBox(parent)
{
    // clicked is not emitted by setChecked(), so load() never writes the shown state back to the
    // field.
    connect(this, &QCheckBox::clicked, this, [this](bool on) {
        guarded([&] {
            if (db::Field *f = m_binding.editableField())
                f->setValue(on ? m_checked : m_unchecked);
        });
    });
}

void DBCheckBox::bind(db::DataSource *source, const QString &fieldName, const QString &checkedValue,
                      const QString &uncheckedValue)
{
    // Set before binding, because load() compares the field with m_checked.
    m_checked = checkedValue;
    m_unchecked = uncheckedValue;
    m_binding.bind(this, source, fieldName, [this] { load(); });
}

void DBCheckBox::load()
{
    const db::Field *f = m_binding.field();
    // Anything other than the checked value shows as unchecked, not just m_unchecked.
    setChecked(f && f->asString() == m_checked);
}

DBRadioGroup::DBRadioGroup(QWidget *parent) : RadioGroup(parent)
{
    connect(this, &RadioGroup::clicked, this, [this](int index) {
        guarded([&] {
            // value() yields an empty string for an index outside the list instead of failing.
            if (db::Field *f = m_binding.editableField())
                f->setValue(m_values.value(index));
        });
    });
}

void DBRadioGroup::bind(db::DataSource *source, const QString &fieldName, const QStringList &values)
{
    m_values = values;
    m_binding.bind(this, source, fieldName, [this] { load(); });
}

void DBRadioGroup::load()
{
    const db::Field *f = m_binding.field();
    // With values A and B, a field holding B selects item 1; one holding C gives -1, as does a
    // missing field. Where a value is listed twice, the first item is selected.
    setItemIndex(f ? int(m_values.indexOf(f->asString())) : -1);
}

} // namespace talix
