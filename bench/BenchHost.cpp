/*
 * Plays the host program for the bench: logs in from environment variables, writes the session
 * rows, loads the module and hands it the open connection. Host::start does this in a fixed order
 * and sets executa and libExit once both loading and resolving have succeeded; Host::stop ends the
 * module again. The free functions serve the bench runs with output lines and window lookup.
 */
#include "bench/BenchHost.h"

#include "dbaccess/Query.h"

#include <QApplication>
#include <QWidget>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace talix::bench {

void figure(const char *name, double value, const char *unit)
{
    std::printf("%s %.3f %s\n", name, value, unit);
    std::fflush(stdout);
}

QStringList connectionParams()
{
    return {u"SERVER NAME="_s + qEnvironmentVariable("TALIX_DB_SERVER"),
            u"DATABASE NAME="_s + qEnvironmentVariable("TALIX_DB_NAME"),
            u"USER NAME="_s + qEnvironmentVariable("TALIX_LOGIN_USER"),
            u"PASSWORD="_s + qEnvironmentVariable("TALIX_LOGIN_PASSWORD")};
}

QWidget *visibleWindow(const char *className)
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        // The class name includes the namespace. The "::" in the second test keeps out a longer
        // class name that merely ends the same.
        const QByteArray name = w->metaObject()->className();
        if (w->isVisible() &&
            (name == className || name.endsWith(QByteArray(QByteArray("::") + className))))
            return w;
    }
    return nullptr;
}

void prepareHostSession(db::Database &host, const QStringList &extraRows)
{
    db::Query q(&host);
    q.setSqlText(u"SET ROLE talix_user"_s);
    q.execSql();
    q.setSqlText(u"SELECT pkg_talix.set_empresa(:empresa)"_s);
    q.param(u"empresa"_s).setAsFloat(qEnvironmentVariableIntValue("TALIX_BENCH_COMPANY"));
    q.execSql();
    q.setSqlText(u"INSERT INTO talix.talix_session(name, c_value, n_value) VALUES (:n, :v, :o)"_s);
    int order = 0;
    // The name ends at the first equals sign and the value keeps the rest: "A=b=c" is stored as
    // *BDE*A with the value b=c. Numbering starts at 1.
    for (const QString &line : host.params() + extraRows) {
        q.param(u"n"_s).setAsString(u"*BDE*"_s + line.section(u'=', 0, 0));
        q.param(u"v"_s).setAsString(line.section(u'=', 1));
        q.param(u"o"_s).setAsFloat(++order);
        q.execSql();
    }
}

bool Host::start()
{
    database.setParams(connectionParams());
    database.open();
    // Comes after open, which needs the password, and before the session rows are copied from
    // params(), so that no row carries it.
    database.removeParam(u"PASSWORD"_s);
    prepareHostSession(database);
    if (!module.load()) {
        std::fprintf(stderr, "talix-bench: %s\n", qPrintable(module.errorString()));
        return false;
    }
    const entry::Functions found = entry::resolve(module);
    if (!found.complete()) {
        std::fprintf(stderr, "talix-bench: the module lacks an entry point\n");
        module.unload();
        return false;
    }
    executa = found.executa;
    libExit = found.libExit;
    found.dbSync(0, database.handle(), 0);
    return true;
}

void Host::stop()
{
    // Must precede unload, because the pointer leads into the library. It is null until start has
    // succeeded.
    libExit(0, 0, 0);
    module.unload();
}

} // namespace talix::bench
