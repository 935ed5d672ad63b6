#pragma once

#include "dbaccess/Export.h"
#include "dbaccess/Session.h"

#include <QObject>
#include <QStringList>

#include <functional>

namespace talix::db {

class Query;

// The connection component: an alias, an ordered NAME=value parameter list, and either a
// handle adopted from another component (whose connection it never closes) or a connection
// it opened itself from its parameter list.
class TALIX_DBACCESS_EXPORT Database : public QObject
{
    Q_OBJECT

public:
    explicit Database(const QString &alias = {}, QObject *parent = nullptr);
    ~Database() override;

    const QString &alias() const { return m_alias; }

    // The parameter list, NAME=value lines in order. Replacing it needs a detached component.
    const QStringList &params() const { return m_params; }
    void setParams(const QStringList &params);
    // The value of the first line named `name` (compared without regard to case); a null
    // string when there is none.
    QString param(const QString &name) const;
    bool hasParam(const QString &name) const;
    void setParam(const QString &name, const QString &value);
    // Drops every line of that name (also while connected: nothing reads it then).
    void removeParam(const QString &name);
    ConnectionParams connectionParams() const;

    bool isConnected() const { return m_handle != nullptr; }
    bool ownsConnection() const { return m_handle && m_own; }
    ConnectionHandle *handle() const { return m_handle; }

    // Works on another component's connection: no login, no new server session, no
    // after-connect hook. Refuses a handle the session does not know.
    void adopt(ConnectionHandle *handle);
    // Connects by itself from the parameter list, then runs the after-connect hook; when the
    // hook fails the connection is closed again and the error goes on.
    void open();
    void ensureConnected();
    // Closes every dataset, then detaches an adopted handle or ends an own connection.
    void close();
    void closeDatasets();

    void setAfterConnect(std::function<void(Database &)> hook) { m_afterConnect = std::move(hook); }
    // Prepares the new server session after the connection was set up again (a lost
    // connection); without it a component that connected by itself runs its after-connect
    // hook again, and one that adopted a connection leaves the session to its owner.
    void setAfterReconnect(std::function<void(Database &)> hook)
    {
        m_afterReconnect = std::move(hook);
    }

    void startTransaction();
    void commit();
    void rollback();
    bool inTransaction() const { return m_handle && m_handle->inTransaction(); }

    // The connection, checked: throws DbError when the component is not connected.
    ConnectionHandle &connection() const;

private:
    friend class Query;
    friend class Session;
    friend class ConnectionHandle;
    void registerDataset(Query *query);
    void unregisterDataset(Query *query);
    void detachFrom(ConnectionHandle *handle);
    void attach(ConnectionHandle *handle, bool own);
    void sessionReestablished();

    QString m_alias;
    QStringList m_params;
    ConnectionHandle *m_handle = nullptr;
    bool m_own = false;
    std::function<void(Database &)> m_afterConnect;
    std::function<void(Database &)> m_afterReconnect;
    QList<Query *> m_datasets;
};

} // namespace talix::db
