#pragma once

#include "dbaccess/Export.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

namespace talix::db {

// Field and parameter types. Every number is a Float (a double), as the ERP's code expects.
enum class FieldType
{
    Unknown,
    Float,
    String,
    Boolean,
    Date,
    DateTime,
    Blob
};

enum class DataSetState
{
    Inactive,
    Browse,
    Edit,
    Insert
};

TALIX_DBACCESS_EXPORT QString fieldTypeName(FieldType type);

// A null QVariant of the storage type that goes with a field type.
TALIX_DBACCESS_EXPORT QVariant nullOf(FieldType type);

// Converts a value to the storage type of a field type (numbers to double, and so on).
// Throws DbError when the value cannot be converted.
TALIX_DBACCESS_EXPORT QVariant coerce(const QVariant &value, FieldType type);

// The type a value naturally has (used when a parameter gets a value without a type).
TALIX_DBACCESS_EXPORT FieldType typeOf(const QVariant &value);

// An event handlers can hook into; handlers run in the order they were added and may throw.
template <class... Args> class Event
{
public:
    using Handler = std::function<void(Args...)>;
    void add(Handler handler) { m_handlers.push_back(std::move(handler)); }
    void clear() { m_handlers.clear(); }
    bool empty() const { return m_handlers.empty(); }
    void operator()(Args... args) const
    {
        const auto handlers = m_handlers; // a handler may add or clear handlers
        for (const auto &h : handlers)
            h(args...);
    }

private:
    std::vector<Handler> m_handlers;
};

} // namespace talix::db
