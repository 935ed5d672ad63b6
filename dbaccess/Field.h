#pragma once

#include "dbaccess/Export.h"
#include "dbaccess/Types.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace talix::db {

class Query;

// A column of an open query, reading and writing the current record.
class TALIX_DBACCESS_EXPORT Field
{
public:
    Field(Query *query, int index, const QString &name, FieldType type)
        : m_query(query), m_index(index), m_name(name), m_type(type)
    {
    }

    const QString &name() const { return m_name; }
    FieldType type() const { return m_type; }
    int index() const { return m_index; }
    Query &dataset() const { return *m_query; }
    bool isBlob() const { return m_type == FieldType::Blob; }

    QVariant value() const;
    // The value as it was read (or as last applied), before the pending change.
    QVariant oldValue() const;
    bool isNull() const;
    void setValue(const QVariant &value);
    void clear();

    double asFloat() const;   // null gives 0
    int asInteger() const;    // rounded
    QString asString() const; // null gives ""; dates as dd/mm/yyyy
    // The text form asString() gives, for any value of this field's type.
    QString textOf(const QVariant &value) const;
    QDate asDate() const;
    QDateTime asDateTime() const;
    QByteArray asBlob() const;
    bool asBoolean() const;
    // Whether the blob was changed in the current edit.
    bool blobModified() const;

    // Text for grids and labels: the display format applied when one is set.
    QString displayText() const;
    QString displayText(const QVariant &value) const;
    const QString &displayFormat() const { return m_displayFormat; }
    void setDisplayFormat(const QString &format) { m_displayFormat = format; }

private:
    Query *m_query;
    int m_index;
    QString m_name;
    FieldType m_type;
    QString m_displayFormat;
};

} // namespace talix::db
