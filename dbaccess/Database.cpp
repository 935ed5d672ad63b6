/*
 * Ties a NAME=value parameter list to a server connection held in a ConnectionHandle. The handle
 * comes from open, which has the Session make one, or from adopt, which borrows one; attach and
 * detachFrom keep m_handle and the handle's list of components in step. Ownership decides how it
 * ends: close gives an own handle back to the Session and merely lets go of an adopted one. The
 * transaction flag lives in the handle, so components sharing a handle share one transaction.
 */
#include "dbaccess/Database.h"

#include "dbaccess/DbError.h"
#include "dbaccess/Pg.h"
#include "dbaccess/Query.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace talix::db {

namespace {
QString nameOf(const QString &line)
{
    const qsizetype eq = line.indexOf(u'=');
    return (eq < 0 ? line : line.left(eq)).trimmed();
}
} // namespace

Database::Database(const QString &alias, QObject *parent) : QObject(parent), m_alias(alias)
{
    Session::instance().m_databases.push_back(this);
}

Database::~Database()
{
    try {
        close();
    } catch (...) {
        // a destructor cannot report; the connection is gone either way
    }
    // A Query can outlive this component, so its back pointer is cleared rather than left
    // dangling.
    for (Query *q : std::as_const(m_datasets))
        q->m_db = nullptr;
    auto &all = Session::instance().m_databases;
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void Database::setParams(const QStringList &params)
{
    if (m_handle)
        throw DbError(
            u"A lista de parâmetros de '%1' só pode ser trocada com a conexão fechada"_s.arg(
                m_alias));
    m_params = params;
}

QString Database::param(const QString &name) const
{
    for (const QString &line : m_params) {
        if (nameOf(line).compare(name, Qt::CaseInsensitive) == 0) {
            // The split is at the first '=', so the value may contain others: "X=a=b" gives "a=b".
            const qsizetype eq = line.indexOf(u'=');
            return eq < 0 ? QString(u""_s) : line.mid(eq + 1);
        }
    }
    return {};
}

bool Database::hasParam(const QString &name) const
{
    return std::any_of(m_params.begin(), m_params.end(), [&](const QString &line) {
        return nameOf(line).compare(name, Qt::CaseInsensitive) == 0;
    });
}

void Database::setParam(const QString &name, const QString &value)
{
    for (QString &line : m_params) {
        if (nameOf(line).compare(name, Qt::CaseInsensitive) == 0) {
            line = name + u'=' + value;
            return;
        }
    }
    m_params.append(name + u'=' + value);
}

void Database::removeParam(const QString &name)
{
    m_params.removeIf(
        [&](const QString &line) { return nameOf(line).compare(name, Qt::CaseInsensitive) == 0; });
}

ConnectionParams Database::connectionParams() const
{
    ConnectionParams p;
    p.server = param(u"SERVER NAME"_s);
    // A missing or non-numeric port becomes 0.
    p.port = param(u"PORT"_s).toInt();
    p.database = param(u"DATABASE NAME"_s);
    p.user = param(u"USER NAME"_s);
    p.password = param(u"PASSWORD"_s);
    return p;
}

void Database::attach(ConnectionHandle *handle, bool own)
{
    m_handle = handle;
    m_own = own;
    handle->m_attached.push_back(this);
}

void Database::adopt(ConnectionHandle *handle)
{
    if (!Session::instance().owns(handle))
        throw DbError(
            u"O handle de conexão entregue a '%1' não pertence à sessão de acesso a dados"_s.arg(
                m_alias));
    // Adopting the handle already held changes nothing, m_own included, so a connection opened
    // here stays its own.
    if (m_handle == handle)
        return;
    if (m_handle)
        throw DbError(
            u"'%1' já está conectado; feche-o antes de adotar outra conexão"_s.arg(m_alias));
    attach(handle, false);
}

void Database::open()
{
    if (m_handle)
        return;
    ConnectionHandle *handle = Session::instance().open(connectionParams());
    // Attached before the hook runs, so the hook can use the connection; ensureConnected then
    // finds a handle and does not enter open again.
    attach(handle, true);
    if (m_afterConnect) {
        try {
            m_afterConnect(*this);
        } catch (...) {
            close();
            throw;
        }
    }
}

void Database::sessionReestablished()
{
    if (m_afterReconnect)
        m_afterReconnect(*this);
    else if (m_own && m_afterConnect)
        m_afterConnect(*this);
}

void Database::ensureConnected()
{
    if (!m_handle)
        open();
}

void Database::closeDatasets()
{
    // The loop runs over a copy, so a dataset that unregisters while closing cannot upset the
    // iteration.
    const auto datasets = m_datasets;
    for (Query *q : datasets)
        q->closeForDatabase();
}

void Database::detachFrom(ConnectionHandle *handle)
{
    // A component that holds another handle, or none, is left alone.
    if (m_handle != handle)
        return;
    closeDatasets();
    auto &list = handle->m_attached;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    m_handle = nullptr;
    m_own = false;
}

void Database::close()
{
    closeDatasets();
    if (!m_handle)
        return;
    ConnectionHandle *handle = m_handle;
    // Read before detachFrom, which resets m_own; otherwise an own connection would never be
    // released.
    const bool own = m_own;
    detachFrom(handle);
    if (own)
        Session::instance().release(handle);
}

ConnectionHandle &Database::connection() const
{
    if (!m_handle)
        throw DbError(u"'%1' não está conectado"_s.arg(m_alias));
    return *m_handle;
}

void Database::startTransaction()
{
    ensureConnected();
    // The flag belongs to the handle, so this also refuses when another component on the same
    // connection began the transaction.
    if (m_handle->m_inTransaction)
        throw DbError(u"Já existe uma transação em andamento em '%1'"_s.arg(m_alias));
    m_handle->ensureAlive();
    m_handle->reclaim();
    pg::exec(m_handle->native(), u"BEGIN"_s);
    // Set after BEGIN has succeeded, so a failed BEGIN leaves no transaction marked as running.
    m_handle->m_inTransaction = true;
}

void Database::commit()
{
    ConnectionHandle &h = connection();
    if (!h.m_inTransaction)
        throw DbError(u"Não há transação em andamento em '%1'"_s.arg(m_alias));
    h.reclaim();
    h.m_inTransaction = false; // a failed COMMIT ends the transaction as well
    pg::exec(h.native(), u"COMMIT"_s);
}

void Database::rollback()
{
    ConnectionHandle &h = connection();
    if (!h.m_inTransaction)
        throw DbError(u"Não há transação em andamento em '%1'"_s.arg(m_alias));
    // Cleared first, so the flag is down even when the connection is already gone or ROLLBACK
    // throws.
    h.m_inTransaction = false;
    if (!h.isOpen())
        return; // the server dropped the transaction with the connection
    h.reclaim();
    pg::exec(h.native(), u"ROLLBACK"_s);
}

void Database::registerDataset(Query *query)
{
    // Registering twice keeps a single entry.
    if (!m_datasets.contains(query))
        m_datasets.append(query);
}

void Database::unregisterDataset(Query *query)
{
    m_datasets.removeAll(query);
}

} // namespace talix::db
