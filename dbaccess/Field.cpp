/*
 * Gives typed access to one column of a query's current record. Reads start at value(), which asks
 * the query for the row to read; the typed getters then handle null themselves and pass the rest
 * through coerce(). Writes go through setValue(), which takes its row from rowForWrite(), stores
 * the coerced value and then emits rowChanged. The records stay in the Query, so it must outlive
 * the Field.
 */
#include "dbaccess/Field.h"

#include "dbaccess/FormatFloat.h"
#include "dbaccess/Query.h"

#include <QLocale>

#include <cmath>

using namespace Qt::StringLiterals;

namespace talix::db {

QVariant Field::value() const
{
    const auto *row = m_query->rowForRead();
    return row ? m_query->valueOf(*row, m_index) : nullOf(m_type);
}

QVariant Field::oldValue() const
{
    // An inserted record has no earlier value and a negative index has no row, so both give a
    // typed null before the cast to size_t below.
    if (m_query->m_current < 0 || m_query->m_state == DataSetState::Insert)
        return nullOf(m_type);
    return m_query->originalOf(m_query->m_rows.at(size_t(m_query->m_current)), m_index);
}

bool Field::isNull() const
{
    const QVariant v = value();
    return !v.isValid() || v.isNull();
}

void Field::setValue(const QVariant &value)
{
    Query::Row *row = m_query->rowForWrite();
    row->d->values[m_index] = coerce(value, m_type);
    // Any write marks the blob as changed, even one that stores the same bytes, because nothing is
    // compared.
    if (m_type == FieldType::Blob)
        row->d->blobChanged[size_t(m_index)] = true;
    emit m_query->rowChanged(m_query->m_current);
}

void Field::clear()
{
    setValue(QVariant());
}

double Field::asFloat() const
{
    const QVariant v = value();
    if (v.isNull())
        return 0;
    return coerce(v, FieldType::Float).toDouble();
}

int Field::asInteger() const
{
    // lround takes halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    return int(std::lround(asFloat()));
}

QString Field::asString() const
{
    return textOf(value());
}

QString Field::textOf(const QVariant &v) const
{
    if (!v.isValid() || v.isNull())
        return u""_s;
    if (m_type == FieldType::Blob)
        return QString::fromUtf8(v.toByteArray());
    if (m_type == FieldType::Boolean)
        return v.toBool() ? u"True"_s : u"False"_s;
    if (m_type == FieldType::DateTime) {
        const QDateTime dt = v.toDateTime();
        // Exactly midnight counts as a date without a time: 5 March 2024 at 00:00:00 gives
        // 05/03/2024, one second later 05/03/2024 00:00:01.
        return dt.time() == QTime(0, 0) ? dt.toString(u"dd/MM/yyyy"_s)
                                        : dt.toString(u"dd/MM/yyyy HH:mm:ss"_s);
    }
    return coerce(v, FieldType::String).toString();
}

QDate Field::asDate() const
{
    const QVariant v = value();
    return v.isNull() ? QDate() : coerce(v, FieldType::Date).toDate();
}

QDateTime Field::asDateTime() const
{
    const QVariant v = value();
    return v.isNull() ? QDateTime() : coerce(v, FieldType::DateTime).toDateTime();
}

QByteArray Field::asBlob() const
{
    const QVariant v = value();
    return v.isNull() ? QByteArray() : coerce(v, FieldType::Blob).toByteArray();
}

bool Field::asBoolean() const
{
    const QVariant v = value();
    return !v.isNull() && coerce(v, FieldType::Boolean).toBool();
}

bool Field::blobModified() const
{
    if (m_type != FieldType::Blob)
        return false;
    // The flags are read from the pending edit's buffer, so outside Edit and Insert the answer is
    // false.
    if (m_query->m_state == DataSetState::Edit || m_query->m_state == DataSetState::Insert)
        return m_query->m_buffer.d->blobChanged.at(size_t(m_index));
    return false;
}

QString Field::displayText() const
{
    return displayText(value());
}

QString Field::displayText(const QVariant &v) const
{
    if (!v.isValid() || v.isNull())
        return {};
    switch (m_type) {
    case FieldType::Float:
        return formatFloat(m_displayFormat, v.toDouble());
    case FieldType::Date:
        return v.toDate().toString(m_displayFormat.isEmpty() ? u"dd/MM/yyyy"_s : m_displayFormat);
    case FieldType::DateTime: {
        const QDateTime dt = v.toDateTime();
        // A display format that is set also applies at midnight; the short form below is only for
        // fields without one.
        if (!m_displayFormat.isEmpty())
            return dt.toString(m_displayFormat);
        return dt.time() == QTime(0, 0) ? dt.toString(u"dd/MM/yyyy"_s)
                                        : dt.toString(u"dd/MM/yyyy HH:mm:ss"_s);
    }
    case FieldType::Boolean:
        return v.toBool() ? u"True"_s : u"False"_s;
    case FieldType::Blob:
        // Unlike textOf(), which decodes the bytes as UTF-8, this shows a fixed marker.
        return u"(BLOB)"_s;
    case FieldType::String:
    case FieldType::Unknown:
        break;
    }
    return v.toString();
}

} // namespace talix::db
