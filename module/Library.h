#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace talix::db {
class ConnectionHandle;
}

namespace talix::module {

// The module's shell inside the host: start-up at load, the work of the three exports, and
// release before unload. The exports only translate their arguments and catch everything.
class Library
{
public:
    static Library &instance();

    // Process attach: the process-wide windows (hidden) and the data module. A failure leaves
    // the library in a failed state that every export reports.
    void startUp();
    // Process detach: whatever windows the application object still owns.
    void unload();

    void DBSync(db::ConnectionHandle *handle);
    // The confirmation screen; with the session parameter TELA=SOLICITACAO_COMPRA the
    // purchase request list instead, as the ERP's menu opens it.
    void executa_confirma_compra(bool modal);
    void LibExit();

    // Reads the host's "*BDE*" rows of the session table as NAME=value lines, then deletes them.
    static QStringList LeParametrosSessao();
    // Whether the server clock is too far from the local one to open the screen modally:
    // strictly more than 0.125 day (3 hours) either way.
    static bool clockTooFar(const QDateTime &server, const QDateTime &local);
    // The version of the server objects this build needs: its last migration.
    static int objectsVersionNeeded();
    // Why the server's objects cannot serve this build (translated), or empty when they can.
    static QString serverObjectsProblem();

    const QString &failure() const { return m_failure; }
    bool released() const { return m_released; }

private:
    void fail(const QString &message);
    bool usable(const char *entry);
    void reportCurrentException(const char *entry) noexcept;
    void abreSolicitacoes(bool modal);
    bool serverObjectsUsable();

    QString m_failure;
    // Set by DBSync, cleared when the screens open: a later DBSync may bring another server.
    QString m_objectsProblem;
    bool m_objectsChecked = false;
    bool m_started = false;
    bool m_released = false;
};

} // namespace talix::module
