/*
 * Connects a control to one named field of a data source's current record, in both directions. The
 * control's show callback runs on binding and on each record change, and reads the field through
 * text(); edits come back through storeText(), which touches the field only in edit or insert
 * state. The field is looked up by name on each call, so no field pointer is kept between records.
 */
#include "framework/controls/FieldBinding.h"

#include "data/ModuleError.h"
#include "dbaccess/Field.h"
#include "dbaccess/Query.h"

#include <QLocale>

#include <cmath>

namespace talix {

namespace {

// Group separators are neither shown nor read: in Portuguese "1.500" could be a thousand and
// a half or one and a half typed the C way, and a value must never be silently multiplied.
QLocale numberLocale()
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return locale;
}

QString numberText(const db::Field &f)
{
    return f.isNull() ? QString()
                      : numberLocale().toString(f.asFloat(), 'f', QLocale::FloatingPointShortest);
}

} // namespace

void FieldBinding::bind(QObject *control, db::DataSource *source, const QString &fieldName,
                        const std::function<void()> &show)
{
    m_source = source;
    m_field = fieldName;
    // The control is the connection's context, so Qt drops the connection when the control is
    // destroyed.
    QObject::connect(source, &db::DataSource::recordChanged, control, show);
    show();
}

db::Field *FieldBinding::field() const
{
    if (!m_source || !m_source->dataset() || !m_source->dataset()->isActive())
        return nullptr;
    return m_source->dataset()->findField(m_field);
}

db::Field *FieldBinding::editableField() const
{
    const db::Query *dataset = m_source ? m_source->dataset() : nullptr;
    if (!dataset || (dataset->state() != db::DataSetState::Edit &&
                     dataset->state() != db::DataSetState::Insert))
        return nullptr;
    return field();
}

QString FieldBinding::text() const
{
    const db::Field *f = field();
    if (!f)
        return {};
    return f->type() == db::FieldType::Float ? numberText(*f) : f->asString();
}

void FieldBinding::storeText(const QString &text) const
{
    db::Field *f = editableField();
    if (!f)
        return;
    if (f->type() != db::FieldType::Float) {
        if (f->asString() != text)
            f->setValue(text);
        return;
    }
    // Storing the parsed text could replace the value with a rounded one, so text that was not
    // changed is never parsed.
    if (text == numberText(*f))
        return; // as shown: the value keeps every digit it has
    const QString typed = text.trimmed();
    if (typed.isEmpty()) {
        if (!f->isNull())
            f->clear();
        return;
    }
    const QLocale locale = numberLocale();
    bool ok = false;
    // In Portuguese "12,5" gives 12.5, while "1.500" fails because group separators are rejected;
    // the error leaves the field as it was.
    const double value = locale.toDouble(typed, &ok);
    if (!ok || !std::isfinite(value))
        throw InputError(tr("'%1' não é um número válido: digite os decimais depois de '%2', "
                            "sem separar os milhares.")
                             .arg(text, locale.decimalPoint()));
    if (f->isNull() || f->asFloat() != value)
        f->setValue(value);
}

} // namespace talix
