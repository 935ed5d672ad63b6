#pragma once

#include "module/EntryPoints.h"

#include <QLibrary>
#include <QString>
#include <QStringList>

#include <memory>

namespace talix::db {
class Database;
}

namespace talix::launcher {

struct Options
{
    QString server; // socket folder or host name
    int port = 0;
    QString database = QStringLiteral("talix");
    QString user;
    int language = 1;
    bool modeless = false;
    int company = 0;          // 0: the user's default company
    QString module;           // path of libconfirma_compra.so
    QString screenshots;      // folder: headless tour that saves PNG files
    bool requestList = false; // the purchase request list instead of the confirmation screen
};

// The ERP main program's side of the contract with the module: its own connection and
// session, the "*BDE*" session rows, loading the library and calling its three entry points.
class Host
{
public:
    explicit Host(const Options &options);
    ~Host();

    // Logs in; the password is used for this attempt only. Returns an error text or "".
    QString connect(const QString &user, QString password);
    db::Database &database() { return *m_db; }
    // The session preparation the ERP does after its login.
    void prepareSession();
    // The host's connection parameters as "*BDE*" rows (never the password), plus LANGUAGE.
    // `tela`, when given, goes as the session parameter TELA: the screen the module opens.
    void writeSessionRows(const QString &tela = QString());

    bool loadModule(QString *error);
    void DBSync();
    void executa(bool modal);
    // The request list, as the ERP's menu opens it: the session parameter TELA names it, a
    // new hand-over passes it, then the confirmation entry opens the list.
    void executaSolicitacoes(bool modal);
    void LibExit();
    void unloadModule();
    // What the module reported as failed, if anything.
    QString moduleError() const;

private:
    Options m_options;
    std::unique_ptr<db::Database> m_db;
    QLibrary m_library;
    entry::DBSyncFn m_dbSync = nullptr;
    entry::ExecutaFn m_executa = nullptr;
    entry::LibExitFn m_libExit = nullptr;
};

} // namespace talix::launcher
