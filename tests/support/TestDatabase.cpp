/*
 * Gives a test its own PostgreSQL database by cloning a template, and drops it afterwards. The
 * cluster is found through an environment variable naming a state file, whose content is the
 * cluster directory; socket path and administrator password are derived from that. The constructor
 * clones over a short-lived connection to the postgres database, then registers a lasting
 * administrator connection to the clone, which exec and scalar look up by name. Failures there
 * surface as exceptions, while the destructor swallows them.
 */
#include "tests/support/TestDatabase.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <stdexcept>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace talix::test {

namespace {

[[noreturn]] void fail(const QString &message)
{
    throw std::runtime_error(message.toStdString());
}

QString readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        fail(u"cannot read "_s + path);
    return QString::fromUtf8(f.readAll()).trimmed();
}

// Qt keeps the connection registered under its name after the returned handle is gone, so the
// caller has to remove it by that name.
QSqlDatabase adminConnection(const QString &connection, const QString &database)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(u"QPSQL"_s, connection);
    db.setHostName(TestDatabase::socketDir());
    db.setDatabaseName(database);
    db.setUserName(u"postgres"_s);
    db.setPassword(readFile(TestDatabase::clusterDir() + u"/admin.pass"_s));
    if (!db.open())
        fail(u"admin connection failed: "_s + db.lastError().text());
    return db;
}

void run(QSqlDatabase db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        fail(u"SQL failed: "_s + q.lastError().text() + u"\n"_s + sql);
}

int g_serial = 0;

} // namespace

QString TestDatabase::clusterDir()
{
    const QString state = qEnvironmentVariable("TALIX_TEST_STATE");
    if (state.isEmpty())
        throw std::runtime_error("TALIX_TEST_STATE is not set: run the tests through ctest");
    return readFile(state);
}

QString TestDatabase::socketDir()
{
    return clusterDir() + u"/socket"_s;
}

TestDatabase::TestDatabase(Template from)
{
    // Process id plus serial keeps parallel test processes apart: the second database of process
    // 4711 is t_4711_2.
    m_name = u"t_%1_%2"_s.arg(::getpid()).arg(++g_serial);
    const QString tpl = from == Template::Demo ? u"talix_demo_tpl"_s : u"talix_tpl"_s;
    // The inner block destroys the handle and query before removeDatabase, which needs the
    // connection to be out of use.
    const QString conn = u"test_admin_postgres_%1"_s.arg(m_name);
    {
        QSqlDatabase db = adminConnection(conn, u"postgres"_s);
        // Another test may be cloning the same template right now: retry a little.
        for (int attempt = 0;; ++attempt) {
            QSqlQuery q(db);
            if (q.exec(u"CREATE DATABASE \"%1\" TEMPLATE \"%2\""_s.arg(m_name, tpl)))
                break;
            // Attempts 0 to 50 each sleep 100 ms and attempt 51 throws, so a lasting error shows
            // after about five seconds.
            if (attempt > 50)
                fail(u"cannot create test database: "_s + q.lastError().text());
            QThread::msleep(100);
        }
    }
    QSqlDatabase::removeDatabase(conn);
    m_adminConnection = u"test_admin_%1"_s.arg(m_name);
    adminConnection(m_adminConnection, m_name);
}

TestDatabase::~TestDatabase()
{
    // Passing false keeps Qt from reopening the connection just to close it.
    QSqlDatabase::database(m_adminConnection, false).close();
    QSqlDatabase::removeDatabase(m_adminConnection);
    const QString conn = u"test_admin_drop_%1"_s.arg(m_name);
    try {
        // PostgreSQL refuses to drop the database a session is connected to, hence the connection
        // to postgres; FORCE ends sessions still open on the clone.
        QSqlDatabase db = adminConnection(conn, u"postgres"_s);
        QSqlQuery q(db);
        q.exec(u"DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)"_s.arg(m_name));
    } catch (const std::exception &) {
        // the cluster is thrown away at the end of the run anyway
    }
    QSqlDatabase::removeDatabase(conn);
}

QStringList TestDatabase::paramList(const QString &user, const QString &password) const
{
    return {u"SERVER NAME="_s + socketDir(), u"DATABASE NAME="_s + m_name, u"USER NAME="_s + user,
            u"PASSWORD="_s + password};
}

db::ConnectionParams TestDatabase::params(const QString &user, const QString &password) const
{
    db::ConnectionParams p;
    p.server = socketDir();
    p.database = m_name;
    p.user = user;
    p.password = password;
    return p;
}

std::unique_ptr<db::Database> TestDatabase::connect(const QString &user,
                                                    const QString &password) const
{
    auto db = std::make_unique<db::Database>(u"Data_Base"_s);
    db->setParams(paramList(user, password));
    db->open();
    return db;
}

void TestDatabase::exec(const QString &sql) const
{
    run(QSqlDatabase::database(m_adminConnection), sql);
}

// Returns the first column of the first row; a statement that yields no row throws just like one
// that fails.
QVariant TestDatabase::scalar(const QString &sql) const
{
    QSqlQuery q(QSqlDatabase::database(m_adminConnection));
    if (!q.exec(sql) || !q.next())
        fail(u"SQL failed: "_s + q.lastError().text() + u"\n"_s + sql);
    return q.value(0);
}

} // namespace talix::test
