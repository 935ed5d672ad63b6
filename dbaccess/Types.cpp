/*
 * Ties the field types to the QVariant storage types that hold them, and converts values from one
 * to another. A conversion first classifies the value by its stored type, then settles nulls and
 * matching types, and only then goes by the target type. Text that is blank counts as null for
 * numbers and dates. A pair with no conversion, or text that cannot be read, ends in a DbError
 * with the value and the type's name.
 */
#include "dbaccess/Types.h"

#include "dbaccess/DbError.h"

#include <QDate>
#include <QDateTime>

using namespace Qt::StringLiterals;

namespace talix::db {

QString fieldTypeName(FieldType type)
{
    switch (type) {
    case FieldType::Float:
        return u"Float"_s;
    case FieldType::String:
        return u"String"_s;
    case FieldType::Boolean:
        return u"Boolean"_s;
    case FieldType::Date:
        return u"Date"_s;
    case FieldType::DateTime:
        return u"DateTime"_s;
    case FieldType::Blob:
        return u"Blob"_s;
    case FieldType::Unknown:
        break;
    }
    return u"Unknown"_s;
}

// The null keeps its metatype, so typeOf() still recognises a null of a known type. Unknown has no
// storage type and gives an invalid QVariant.
QVariant nullOf(FieldType type)
{
    switch (type) {
    case FieldType::Float:
        return QVariant(QMetaType::fromType<double>());
    case FieldType::String:
        return QVariant(QMetaType::fromType<QString>());
    case FieldType::Boolean:
        return QVariant(QMetaType::fromType<bool>());
    case FieldType::Date:
        return QVariant(QMetaType::fromType<QDate>());
    case FieldType::DateTime:
        return QVariant(QMetaType::fromType<QDateTime>());
    case FieldType::Blob:
        return QVariant(QMetaType::fromType<QByteArray>());
    case FieldType::Unknown:
        break;
    }
    return {};
}

// Looks at the metatype and not at the content, so a typed null has a type too. Metatypes not
// listed, such as QTime, are Unknown.
FieldType typeOf(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return FieldType::Float;
    case QMetaType::QString:
    case QMetaType::QChar:
        return FieldType::String;
    case QMetaType::Bool:
        return FieldType::Boolean;
    case QMetaType::QDate:
        return FieldType::Date;
    case QMetaType::QDateTime:
        return FieldType::DateTime;
    case QMetaType::QByteArray:
        return FieldType::Blob;
    default:
        return FieldType::Unknown;
    }
}

QVariant coerce(const QVariant &value, FieldType type)
{
    if (!value.isValid() || value.isNull())
        return nullOf(type);
    const FieldType from = typeOf(value);
    // A matching number is still rebuilt: an int 5 counts as Float but is stored as an int, and
    // leaves here as the double 5.0.
    if (from == type)
        return type == FieldType::Float ? QVariant(value.toDouble()) : value;
    bool ok = true;
    QVariant out;
    switch (type) {
    case FieldType::Float: {
        if (from == FieldType::String) {
            const QString s = value.toString().trimmed();
            if (s.isEmpty())
                return nullOf(type);
            out = s.toDouble(&ok);
        } else if (from == FieldType::Boolean) {
            out = value.toBool() ? 1.0 : 0.0;
        } else {
            ok = false;
        }
        break;
    }
    // No source type is refused here. Fifteen significant digits hide binary rounding, so 0.1 +
    // 0.2 reads "0.3"; from 1e15 upwards the 'g' format switches to an exponent, "1e+15".
    case FieldType::String:
        if (from == FieldType::Float)
            out = QString::number(value.toDouble(), 'g', 15);
        else if (from == FieldType::Date)
            out = value.toDate().toString(u"dd/MM/yyyy"_s);
        else if (from == FieldType::DateTime)
            out = value.toDateTime().toString(u"dd/MM/yyyy HH:mm:ss"_s);
        else
            out = value.toString();
        break;
    case FieldType::Date:
        if (from == FieldType::DateTime)
            out = value.toDateTime().date();
        else if (from == FieldType::String) {
            const QString s = value.toString().trimmed();
            if (s.isEmpty())
                return nullOf(type);
            // Day first, then ISO: "31/12/2024" and "2024-12-31" give the same date.
            QDate d = QDate::fromString(s, u"dd/MM/yyyy"_s);
            if (!d.isValid())
                d = QDate::fromString(s, Qt::ISODate);
            ok = d.isValid();
            out = d;
        } else
            ok = false;
        break;
    case FieldType::DateTime:
        if (from == FieldType::Date)
            out = value.toDate().startOfDay();
        else if (from == FieldType::String) {
            const QString s = value.toString().trimmed();
            if (s.isEmpty())
                return nullOf(type);
            QDateTime d = QDateTime::fromString(s, u"dd/MM/yyyy HH:mm:ss"_s);
            // A date without a time becomes the start of that day. If the date cannot be read
            // either, startOfDay() stays invalid and the ISO attempt below still runs.
            if (!d.isValid())
                d = QDate::fromString(s, u"dd/MM/yyyy"_s).startOfDay();
            if (!d.isValid())
                d = QDateTime::fromString(s, Qt::ISODate);
            ok = d.isValid();
            out = d;
        } else
            ok = false;
        break;
    // Text never fails here: "true" in any case and "1" are true, everything else is false, blank
    // text included. A number is true unless it is 0.
    case FieldType::Boolean:
        if (from == FieldType::Float)
            out = value.toDouble() != 0;
        else if (from == FieldType::String)
            out = value.toString().compare(u"true"_s, Qt::CaseInsensitive) == 0 ||
                  value.toString() == u"1"_s;
        else
            ok = false;
        break;
    case FieldType::Blob:
        if (from == FieldType::String)
            out = value.toString().toUtf8();
        else
            ok = false;
        break;
    // With no type to convert to, a value that is not null passes unchanged.
    case FieldType::Unknown:
        return value;
    }
    if (!ok)
        throw DbError(
            u"'%1' não é um valor válido do tipo %2"_s.arg(value.toString(), fieldTypeName(type)));
    return out;
}

} // namespace talix::db
