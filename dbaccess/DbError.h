#pragma once

#include "dbaccess/Export.h"

#include <QString>

#include <stdexcept>

namespace talix::db {

// A failure of the database or of the access layer. message() is the server's own text
// (or the layer's), sqlState() the SQLSTATE when the server reported one.
class TALIX_DBACCESS_EXPORT DbError : public std::runtime_error
{
public:
    explicit DbError(const QString &message, const QString &sqlState = {},
                     bool connectionLost = false);

    const QString &message() const noexcept { return m_message; }
    const QString &sqlState() const noexcept { return m_sqlState; }
    // The server connection broke or could not be made: nothing the statement itself did
    // wrong, and the connection is set up again at the next statement.
    bool connectionLost() const noexcept;

private:
    QString m_message;
    QString m_sqlState;
    bool m_connectionLost = false;
};

// A cached change whose statement wrote no row: someone changed or deleted the row after it
// was read, or it no longer meets the statement's conditions.
class TALIX_DBACCESS_EXPORT RowNotAppliedError : public DbError
{
public:
    explicit RowNotAppliedError(const QString &message);
    ~RowNotAppliedError() override;
};

} // namespace talix::db
