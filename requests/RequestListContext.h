#pragma once

#include <QString>

#include <functional>

namespace talix {

namespace db {
class DataSource;
}

// What the request window asks of the list it was opened from. The list owns the window and
// fills this in; the window knows the list only through it, so neither needs the other's code.
struct RequestListContext
{
    // The request rows the window's controls show and edit.
    db::DataSource *requestSource = nullptr;
    // "N" while a new request is entered through the list, "A" while one is changed, else empty.
    std::function<QString()> entryMode;
    // Whether the material's latest block history entry blocks it.
    std::function<bool(double material)> isMaterialBlocked;
};

} // namespace talix
