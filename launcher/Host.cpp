/*
 * Logs in to the database, prepares the session and drives the module library through its three
 * entry points. Order matters: connect opens m_db, prepareSession and writeSessionRows then run
 * SQL on that one connection, and DBSync passes its handle to the module. loadModule must have
 * returned true before DBSync, executa or LibExit is called, since these call straight through the
 * stored function pointers. unloadModule ends that period by clearing the pointers and releasing
 * the library.
 */
#include "launcher/Host.h"

#include "dbaccess/Database.h"
#include "dbaccess/DbError.h"
#include "dbaccess/Query.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace talix::launcher {

Host::Host(const Options &options)
    : m_options(options), m_db(std::make_unique<db::Database>(u"Data_Base"_s))
{
}

Host::~Host() = default;

QString Host::connect(const QString &user, QString password)
{
    // Each attempt starts from a closed connection, so neither a retry nor the early return for an
    // empty password leaves an earlier login open.
    m_db->close();
    // Only the typed password logs in: never none, which libpq would make up from a password
    // file, PGPASSWORD or a service file, and never one of those in place of the typed one.
    if (password.isEmpty())
        return QCoreApplication::translate("Host", "Digite a senha: sem ela a entrada não é "
                                                   "tentada.");
    m_db->setTypedPasswordOnly(true);
    QStringList params{u"SERVER NAME="_s + m_options.server,
                       u"DATABASE NAME="_s + m_options.database, u"USER NAME="_s + user};
    if (m_options.port > 0)
        params << u"PORT="_s + QString::number(m_options.port);
    params << u"PASSWORD="_s + password;
    m_db->setParams(params);
    password.fill(u'\0');
    password.clear();
    QString error;
    try {
        m_db->open();
    } catch (const db::DbError &e) {
        error = e.message();
    }
    // Whatever happened, the password leaves the parameter list at once.
    m_db->removeParam(u"PASSWORD"_s);
    return error;
}

void Host::prepareSession()
{
    db::Query q(m_db.get());
    // SET ROLE lasts for the session, so the calls below and later statements on this connection
    // run with the rights of talix_user.
    q.setSqlText(u"SET ROLE talix_user"_s);
    q.execSql();
    q.setSqlText(u"SELECT talix.set_nls_parameters()"_s);
    q.execSql();
    if (m_options.company > 0) {
        q.setSqlText(u"SELECT pkg_talix.set_empresa(:empresa)"_s);
        q.param(u"empresa"_s).setAsFloat(m_options.company);
        q.execSql();
    }
}

void Host::writeSessionRows(const QString &tela)
{
    // connect has already taken PASSWORD out of these parameters, so it does not reach the table.
    QStringList rows = m_db->params();
    rows << u"LANGUAGE="_s + QString::number(m_options.language);
    if (!tela.isEmpty())
        rows << u"TELA="_s + tela;
    db::Query q(m_db.get());
    q.setSqlText(
        u"INSERT INTO talix.talix_session(name, c_value, n_value) VALUES (:name, :valor, :ordem)"_s);
    q.prepare();
    int order = 0;
    for (const QString &line : std::as_const(rows)) {
        // Only the first '=' splits the line: "SERVER NAME=db1" gives the name "*BDE*SERVER NAME"
        // and the value "db1", and a later '=' stays in the value. The rows are numbered from 1 in
        // list order.
        const qsizetype eq = line.indexOf(u'=');
        q.param(u"name"_s).setAsString(u"*BDE*"_s + line.left(eq));
        q.param(u"valor"_s).setAsString(line.mid(eq + 1));
        q.param(u"ordem"_s).setAsFloat(++order);
        q.execSql();
    }
}

bool Host::loadModule(QString *error)
{
    QString path = m_options.module;
    if (path.isEmpty()) {
        // beside the program in a build folder (and where the ERP keeps it), else installed
        const QDir here(QCoreApplication::applicationDirPath());
        path = here.filePath(u"libconfirma_compra.so"_s);
        const QString installed = here.filePath(QLatin1StringView(TALIX_LIBRARY_FROM_PROGRAM) +
                                                u"/libconfirma_compra.so"_s);
        if (!QFileInfo::exists(path) && QFileInfo::exists(installed))
            path = QDir::cleanPath(installed);
    }
    // An absolute name makes the loader open this very file instead of searching the system's
    // library folders.
    m_library.setFileName(QFileInfo(path).absoluteFilePath());
    if (!m_library.load()) {
        *error = m_library.errorString();
        return false;
    }
    const entry::Functions found = entry::resolve(m_library);
    m_dbSync = found.dbSync;
    m_executa = found.executa;
    m_libExit = found.libExit;
    if (!found.complete()) {
        *error = u"o módulo não exporta DBSync, executa_confirma_compra e LibExit"_s;
        m_library.unload();
        return false;
    }
    return true;
}

void Host::DBSync()
{
    m_dbSync(0, m_db->handle(), 0);
}

void Host::executa(bool modal)
{
    m_executa(0, modal ? 1 : 0, 0);
}

void Host::executaSolicitacoes(bool modal)
{
    writeSessionRows(u"SOLICITACAO_COMPRA"_s);
    DBSync();
    executa(modal);
}

void Host::LibExit()
{
    m_libExit(0, 0, 0);
}

void Host::unloadModule()
{
    // The pointers lead into the library's code, so they are cleared before it may be unmapped.
    m_dbSync = nullptr;
    m_executa = nullptr;
    m_libExit = nullptr;
    if (m_library.isLoaded())
        m_library.unload();
}

QString Host::moduleError() const
{
    // The error travels as a dynamic property on the application object; while it is not set, the
    // result is an empty string.
    return QCoreApplication::instance()->property("talixModuleError").toString();
}

} // namespace talix::launcher
