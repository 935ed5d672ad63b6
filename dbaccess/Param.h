#pragma once

#include "dbaccess/Export.h"
#include "dbaccess/Types.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace talix::db {

// A named parameter of a statement. Its value is always sent out of line, never spliced
// into the statement text.
class TALIX_DBACCESS_EXPORT Param
{
public:
    explicit Param(const QString &name) : m_name(name) {}

    const QString &name() const { return m_name; }
    FieldType dataType() const { return m_type; }
    void setDataType(FieldType type);
    const QVariant &value() const { return m_value; }
    bool isNull() const { return !m_value.isValid() || m_value.isNull(); }

    // Takes the value's own type when the parameter has none yet.
    void setValue(const QVariant &value);
    void setAsFloat(double value);
    void setAsString(const QString &value);
    void setAsDate(const QDate &value);
    void setAsDateTime(const QDateTime &value);
    void setAsBlob(const QByteArray &value);
    void setAsBoolean(bool value);
    void clear(); // null, type kept

private:
    QString m_name;
    FieldType m_type = FieldType::Unknown;
    QVariant m_value;
};

} // namespace talix::db
