/*
 * Sets a parameter's type and value together. The typed setters replace the type outright, while
 * setValue() and setDataType() convert the value with coerce() to the type in force.
 */
#include "dbaccess/Param.h"

using namespace Qt::StringLiterals;

namespace talix::db {

void Param::setDataType(FieldType type)
{
    m_type = type;
    m_value = coerce(m_value, type);
}

void Param::setValue(const QVariant &value)
{
    // Only an untyped parameter takes the value's type; once set, the type stays and later values
    // are converted to it.
    if (m_type == FieldType::Unknown)
        m_type = typeOf(value);
    m_value = coerce(value, m_type);
}

void Param::setAsFloat(double value)
{
    m_type = FieldType::Float;
    m_value = value;
}

void Param::setAsString(const QString &value)
{
    m_type = FieldType::String;
    m_value = value.isNull() ? QString(u""_s) : value;
}

void Param::setAsDate(const QDate &value)
{
    m_type = FieldType::Date;
    // An invalid date becomes a null that still carries the type.
    m_value = value.isValid() ? QVariant(value) : nullOf(m_type);
}

void Param::setAsDateTime(const QDateTime &value)
{
    m_type = FieldType::DateTime;
    m_value = value.isValid() ? QVariant(value) : nullOf(m_type);
}

void Param::setAsBlob(const QByteArray &value)
{
    m_type = FieldType::Blob;
    m_value = value;
}

void Param::setAsBoolean(bool value)
{
    m_type = FieldType::Boolean;
    m_value = value;
}

void Param::clear()
{
    m_value = nullOf(m_type);
}

} // namespace talix::db
