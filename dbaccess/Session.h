#pragma once

#include "dbaccess/Export.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

typedef struct pg_conn PGconn;
typedef struct pg_result PGresult;

namespace talix::db {

class Database;
class Query;
class Session;

// Where and as whom a connection logs in.
struct TALIX_DBACCESS_EXPORT ConnectionParams
{
    QString server; // host name, or the folder of the server's socket
    int port = 0;   // 0: the default port
    QString database;
    QString user;
    QString password; // handed to the login attempt only
    int connectTimeoutSeconds = 10;
    // Only `password` may log in: an empty one is refused before any attempt, and libpq's
    // password file cannot supply another (nor, as the typed one is always given, can
    // PGPASSWORD or a service file).
    bool typedPasswordOnly = false;
};

// One open server connection of the process-wide session. Database components that hold
// it are attached to it; only the component that opened it closes it.
class TALIX_DBACCESS_EXPORT ConnectionHandle
{
public:
    ~ConnectionHandle();
    ConnectionHandle(const ConnectionHandle &) = delete;
    ConnectionHandle &operator=(const ConnectionHandle &) = delete;

    bool isOpen() const;
    bool inTransaction() const { return m_inTransaction; }

    // libpq's connection, for the layer's own classes.
    PGconn *native() const { return m_pg; }

    // Makes the connection free for a statement of `requester`: a query still streaming rows
    // on this connection fetches the rest of them first.
    void reclaim(const Query *requester = nullptr);

    // Before a statement: a connection the server has dropped (a restart, a terminated
    // session) is connected again with the parameters it was opened with, and every attached
    // component prepares the new server session as the old one was. Throws a DbError that
    // reports a lost connection when the server cannot be reached, or when a transaction was
    // open (its work is gone: the owner has to roll back first).
    void ensureAlive();
    // Counts reconnections: what a query prepared on an earlier server session is gone.
    int generation() const { return m_generation; }

private:
    friend class Session;
    friend class Query;
    friend class Database;
    friend class PipelinedWriter;
    ConnectionHandle() = default;
    void prepareSession();
    static void noticeReceived(void *handle, const PGresult *notice);

    QString m_name;
    PGconn *m_pg = nullptr;
    Query *m_streaming = nullptr;
    bool m_inTransaction = false;
    int m_generation = 0;
    bool m_sessionPending = false; // reconnected, the session not yet prepared
    bool m_preparing = false;
    bool m_serverEnded = false; // the server said it ends the session
    void (*m_previousReceiver)(void *, const PGresult *) = nullptr;
    std::vector<Database *> m_attached;
};

// The process-wide session of the access layer: it opens connections and knows its handles,
// so a handle from anywhere else is refused rather than trusted.
class TALIX_DBACCESS_EXPORT Session
{
public:
    static Session &instance();

    // Opens a new server connection. Throws DbError with the server's text on failure.
    ConnectionHandle *open(const ConnectionParams &params);
    // Closes a connection this session opened and forgets the handle.
    void release(ConnectionHandle *handle);
    bool owns(const ConnectionHandle *handle) const;
    int connectionCount() const { return int(m_handles.size()); }

    // A connection component of the process by its alias: the host and the module both look
    // them up here.
    Database *findDatabase(const QString &alias) const;

private:
    friend class Database;
    Session() = default;
    std::vector<std::unique_ptr<ConnectionHandle>> m_handles;
    std::vector<Database *> m_databases;
    int m_serial = 0;
};

} // namespace talix::db
