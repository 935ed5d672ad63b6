/*
 * Stores each message twice: as UTF-8 for what() and as the QString that message() returns.
 */
#include "data/ModuleError.h"

namespace talix {

ModuleError::ModuleError(const QString &message)
    : std::runtime_error(message.toStdString()), m_message(message)
{
}

ModuleError::~ModuleError() = default;
InputError::~InputError() = default;
FileError::~FileError() = default;
WindowUnavailableError::~WindowUnavailableError() = default;

} // namespace talix
