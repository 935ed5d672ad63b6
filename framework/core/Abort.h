#pragma once

#include <exception>

namespace talix {

// Ends an action silently: the user has already been told, nothing more is shown.
struct Abort : std::exception
{
    const char *what() const noexcept override { return "Abort"; }
};

} // namespace talix
