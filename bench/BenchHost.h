#pragma once

#include "dbaccess/Database.h"
#include "module/EntryPoints.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QString>
#include <QStringList>

#include <cstdint>

class QWidget;

namespace talix::bench {

// One figure line: "name value unit".
void figure(const char *name, double value, const char *unit);

// The bench approver's login, from TALIX_DB_SERVER, TALIX_DB_NAME, TALIX_LOGIN_USER and
// TALIX_LOGIN_PASSWORD.
QStringList connectionParams();

// The visible top-level window of that class (with or without its namespace), if any.
QWidget *visibleWindow(const char *className);

// The host's side before the module runs: role, company (TALIX_BENCH_COMPANY), and the
// session rows the module reads its connection from, `extraRows` ("NAME=value") after them.
void prepareHostSession(db::Database &host, const QStringList &extraRows = {});

// The host: its connection, the session rows it leaves for the module, and the module loaded
// and handed that connection.
struct Host
{
    db::Database database{QStringLiteral("Data_Base")};
    QLibrary module{QCoreApplication::applicationDirPath() +
                    QStringLiteral("/libconfirma_compra.so")};
    entry::ExecutaFn executa = nullptr;
    entry::LibExitFn libExit = nullptr;

    bool start();
    void stop();
};

} // namespace talix::bench
