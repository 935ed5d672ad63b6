#include "dbaccess/Session.h"

#include "dbaccess/Database.h"
#include "dbaccess/DbError.h"
#include "dbaccess/Query.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>

#include <libpq-fe.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace talix::db {

ConnectionHandle::~ConnectionHandle() = default;

bool ConnectionHandle::isOpen() const
{
    return m_pg && PQstatus(m_pg) == CONNECTION_OK;
}

void ConnectionHandle::reclaim(const Query *requester)
{
    if (m_streaming && m_streaming != requester)
        m_streaming->fetchAll();
}

Session &Session::instance()
{
    static Session session;
    return session;
}

ConnectionHandle *Session::open(const ConnectionParams &params)
{
    QString options = u"connect_timeout=%1"_s.arg(params.connectTimeoutSeconds);
    if (params.typedPasswordOnly) {
        // left out, the password would come from whatever libpq finds on this machine
        if (params.password.isEmpty())
            throw DbError(u"Nenhuma senha foi informada: a conexão não foi tentada"_s);
        // a path that cannot exist: no password file is read
        options += u";passfile=/dev/null/nenhum"_s;
    }
    const QString name = u"talix_db_%1"_s.arg(++m_serial);
    QString error;
    PGconn *pg = nullptr;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QPSQL"_s, name);
        if (!db.isValid()) {
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            throw DbError(u"O driver PostgreSQL do Qt (QPSQL) não está disponível"_s);
        }
        db.setHostName(params.server);
        if (params.port > 0)
            db.setPort(params.port);
        db.setDatabaseName(params.database);
        db.setUserName(params.user);
        db.setPassword(params.password);
        db.setConnectOptions(options);
        const bool ok = db.open();
        db.setPassword(QString()); // the open connection no longer needs it
        if (ok) {
            const QVariant h = db.driver()->handle();
            if (h.isValid() &&
                (qstrcmp(h.typeName(), "PGconn*") == 0 || qstrcmp(h.typeName(), "pg_conn*") == 0))
                pg = *static_cast<PGconn *const *>(h.constData());
        } else {
            error = db.lastError().databaseText().trimmed();
            if (error.isEmpty())
                error = db.lastError().text();
        }
        if (!pg)
            db.close();
    }
    if (!pg) {
        QSqlDatabase::removeDatabase(name);
        throw DbError(error.isEmpty() ? u"Não foi possível conectar ao servidor"_s : error);
    }
    auto handle = std::unique_ptr<ConnectionHandle>(new ConnectionHandle);
    handle->m_name = name;
    handle->m_pg = pg;
    m_handles.push_back(std::move(handle));
    return m_handles.back().get();
}

void Session::release(ConnectionHandle *handle)
{
    auto it = std::find_if(m_handles.begin(), m_handles.end(),
                           [handle](const auto &h) { return h.get() == handle; });
    if (it == m_handles.end())
        return;
    // Components still attached lose the connection as if they had closed.
    const auto attached = handle->m_attached;
    for (Database *db : attached)
        db->detachFrom(handle);
    if (handle->m_streaming)
        handle->m_streaming->close();
    const QString name = handle->m_name;
    handle->m_pg = nullptr;
    {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    m_handles.erase(it);
}

Database *Session::findDatabase(const QString &alias) const
{
    for (Database *db : m_databases)
        if (db->alias().compare(alias, Qt::CaseInsensitive) == 0)
            return db;
    return nullptr;
}

bool Session::owns(const ConnectionHandle *handle) const
{
    return handle && std::any_of(m_handles.begin(), m_handles.end(),
                                 [handle](const auto &h) { return h.get() == handle; });
}

} // namespace talix::db
