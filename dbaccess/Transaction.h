#pragma once

#include "dbaccess/Export.h"

#include <QString>

namespace talix::db {

class ConnectionHandle;
class Database;

// A unit of work on a connection component: it begins a transaction, or a savepoint when one
// is already open, so that a caller's work nests inside its own caller's. Only commit() keeps
// the work; leaving the scope without it (an exception) undoes it.
class TALIX_DBACCESS_EXPORT Transaction
{
public:
    explicit Transaction(Database &db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    // Ends the transaction, or releases the savepoint. A failure still ends it: nothing is
    // undone again on the way out.
    void commit();
    // Undoes the work now, e.g. before telling the user about the failure. Its own failure is
    // not reported: the error that caused it is the one to show, and a connection that is gone
    // took the transaction with it.
    void rollback() noexcept;

    bool isSavepoint() const { return !m_savepoint.isEmpty(); }
    bool isDone() const { return m_done; }

private:
    Database &m_db;
    ConnectionHandle *m_handle = nullptr;
    QString m_savepoint;
    bool m_done = false;
};

} // namespace talix::db
