#pragma once

#include <QString>

#include <stdexcept>

namespace talix {

// A failure the module finds itself and words for the user in its own language: nothing the
// server said, so the error window shows it as it is. Server and access-layer failures are
// db::DbError.
class ModuleError : public std::runtime_error
{
public:
    explicit ModuleError(const QString &message);
    ~ModuleError() override;

    const QString &message() const noexcept { return m_message; }

private:
    QString m_message;
};

// What was typed or chosen cannot be used: a date that is none, no column chosen.
class InputError : public ModuleError
{
public:
    using ModuleError::ModuleError;
    ~InputError() override;
};

// A file or folder of the workstation could not be read, written or named.
class FileError : public ModuleError
{
public:
    using ModuleError::ModuleError;
    ~FileError() override;
};

// A window the action needs is not there: released, or never given what it works on.
class WindowUnavailableError : public ModuleError
{
public:
    using ModuleError::ModuleError;
    ~WindowUnavailableError() override;
};

} // namespace talix
