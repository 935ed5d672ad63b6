#pragma once

#include <QString>

namespace talix {

namespace db {
class DataSource;
}

// What the request window asks of the list it was opened from. The list owns the window; the
// window knows the list only through this, so neither header needs the other's.
class RequestListContext
{
public:
    virtual ~RequestListContext() = default;

    // The request rows the window's controls show and edit.
    virtual db::DataSource *requestSource() const = 0;

    // "N" while a new request is entered through the list, "A" while one is changed, else empty.
    virtual QString entryMode() const = 0;
    // Whether the material's latest block history entry blocks it.
    virtual bool isMaterialBlocked(double material) = 0;
};

} // namespace talix
