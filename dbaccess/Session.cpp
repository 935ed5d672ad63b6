#include "dbaccess/Session.h"

#include "dbaccess/Database.h"
#include "dbaccess/DbError.h"
#include "dbaccess/Pg.h"
#include "dbaccess/Query.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>

#include <libpq-fe.h>

#include <algorithm>

#include <poll.h>

using namespace Qt::StringLiterals;

namespace talix::db {

namespace {

// Whether something (data, or the end of the stream) waits on an idle connection's socket.
bool readable(int socket)
{
    if (socket < 0)
        return false;
    pollfd p{socket, POLLIN, 0};
    return ::poll(&p, 1, 0) > 0;
}

} // namespace

ConnectionHandle::~ConnectionHandle() = default;

bool ConnectionHandle::isOpen() const
{
    return m_pg && PQstatus(m_pg) == CONNECTION_OK && !m_serverEnded;
}

void ConnectionHandle::reclaim(const Query *requester)
{
    if (m_streaming && m_streaming != requester)
        m_streaming->fetchAll();
}

void ConnectionHandle::ensureAlive()
{
    if (m_preparing || m_streaming)
        return; // the session is being prepared, or rows are arriving: the connection is up
    if (!m_pg)
        throw DbError(u"A conexão com o servidor foi encerrada"_s, QString(), true);
    // A server that went away left its farewell and the end of the stream on the socket:
    // reading what is there tells, without sending anything that might run twice.
    const PGTransactionStatusType tx = PQtransactionStatus(m_pg);
    if (PQstatus(m_pg) == CONNECTION_OK && tx != PQTRANS_ACTIVE && tx != PQTRANS_UNKNOWN &&
        readable(PQsocket(m_pg))) {
        for (int i = 0; i < 3 && PQstatus(m_pg) == CONNECTION_OK; ++i)
            if (!PQconsumeInput(m_pg))
                break;
        PQisBusy(m_pg); // parses it: a farewell between statements arrives as a notice
    }
    if (PQstatus(m_pg) == CONNECTION_BAD || m_serverEnded) {
        if (m_inTransaction)
            throw DbError(
                u"A conexão com o servidor caiu durante uma transação; o que ela fez foi desfeito"_s,
                QString(), true);
        // The connection's own parameters, password included, stay inside libpq: nothing is
        // read back or kept by this layer.
        PQreset(m_pg);
        if (PQstatus(m_pg) != CONNECTION_OK)
            throw pg::errorOf(m_pg, nullptr);
        m_serverEnded = false;
        ++m_generation;
        m_sessionPending = true;
    }
    if (m_sessionPending)
        prepareSession();
}

void ConnectionHandle::noticeReceived(void *handle, const PGresult *notice)
{
    // A FATAL between statements is the server ending the session; the socket may still be
    // open for a moment, but the next statement would only meet the farewell.
    auto *self = static_cast<ConnectionHandle *>(handle);
    const char *severity = PQresultErrorField(notice, PG_DIAG_SEVERITY_NONLOCALIZED);
    if (severity && (qstrcmp(severity, "FATAL") == 0 || qstrcmp(severity, "PANIC") == 0))
        self->m_serverEnded = true;
    if (self->m_previousReceiver)
        self->m_previousReceiver(nullptr, notice);
}

void ConnectionHandle::prepareSession()
{
    m_preparing = true;
    try {
        // what the Qt driver set when the connection was first opened
        pg::exec(m_pg, u"SET client_encoding TO 'UTF8'; SET DateStyle TO 'ISO'"_s);
        const auto attached = m_attached;
        for (Database *db : attached)
            db->sessionReestablished();
    } catch (...) {
        m_preparing = false;
        throw; // still pending: the next statement tries again
    }
    m_preparing = false;
    m_sessionPending = false;
}

Session &Session::instance()
{
    static Session session;
    return session;
}

ConnectionHandle *Session::open(const ConnectionParams &params)
{
    QString options = u"connect_timeout=%1"_s.arg(params.connectTimeoutSeconds);
    // the server's logs and the decision trail name the program, unless the caller's
    // environment names it already; only characters a connection string takes unquoted
    QString program = QCoreApplication::applicationName();
    program.removeIf([](QChar c) {
        return !(c.isLetterOrNumber() && c.unicode() < 128) && c != u'-' && c != u'_' && c != u'.';
    });
    if (!program.isEmpty())
        options += u";fallback_application_name="_s + program.left(60);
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
    // libpq's own receiver only prints, and ignores its argument
    handle->m_previousReceiver =
        PQsetNoticeReceiver(pg, &ConnectionHandle::noticeReceived, handle.get());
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
