/*
 * Runs the module's life inside the host: start-up builds the shared windows and the data module,
 * DBSync() adopts the host's connection and session parameters, a screen call opens one of two
 * screens, and LibExit() and unload() take it all down. Start-up must succeed first; a failure
 * there is kept and refuses DBSync() and the screen calls from then on. Later failures are
 * published for the host and cleared at the next call. DBSync() and the screens share a cached
 * verdict on the server objects' version, and once released the module does not start again.
 */
#include "module/Library.h"

#include "approval/TF_Aprovacao_Solicitacao_Novo.h"
#include "approval/TF_HomologacaoFornecedoresBRCJustificativa.h"
#include "data/DataModule_Library.h"
#include "data/Helpers.h"
#include "dbaccess/Database.h"
#include "dbaccess/DbError.h"
#include "dbaccess/Query.h"
#include "failures/TF_Erro.h"
#include "framework/core/ModuleApplication.h"
#include "framework/core/Prompts.h"
#include "framework/grid/GridLayer.h"
#include "framework/lookup/PesquisaGlobal.h"
#include "framework/lookup/PesquisaGlobal5Report.h"
#include "module/ModuleSql.h"
#include "requests/TF_Solicitacao_Compra2_Novo.h"

#include <QApplication>

#include <cstdio>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace talix::module {

namespace {

// Tells the host about a failure it cannot get from a return value: the message goes to
// standard error and into a property of the host's application object.
void publishFailure(const QString &message)
{
    std::fprintf(stderr, "confirma_compra: %s\n", qPrintable(message));
    if (QCoreApplication *app = QCoreApplication::instance())
        app->setProperty("talixModuleError", message);
}

// Each call starts with a clean slate, so the host never reads an old failure as a new one.
void clearPublishedFailure()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->setProperty("talixModuleError", QVariant());
}

// A plain QCoreApplication is not enough, as the module creates widgets. With no application
// object the cast gets null and the answer is false.
bool hasWidgetApplication()
{
    return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
}

// The reference is cleared before the delete, so code that runs during the destructor and looks at
// it finds null instead of a half-destroyed object.
template <class T> void destroy(T *&reference)
{
    T *object = reference;
    reference = nullptr;
    delete object;
}

// A window that is already gone gives null here, and deleting null does nothing, so the call can
// be repeated.
template <class T> void destroy(QPointer<T> &window)
{
    delete window.data(); // the reference clears itself
}

} // namespace

// Built on the first call, so it already works from the library's load-time constructor, when
// other global objects may not be initialised yet.
Library &Library::instance()
{
    static Library library;
    return library;
}

// Permanent, unlike publishFailure() alone: m_failure is not cleared again, so usable() refuses
// every later DBSync() and screen call with this text.
void Library::fail(const QString &message)
{
    m_failure = message;
    publishFailure(message);
}

void Library::startUp()
{
    if (m_started)
        return;
    // Set before the work, so a start that fails halfway is not tried again on top of what it
    // already built.
    m_started = true;
    if (!hasWidgetApplication()) {
        fail(u"o programa principal precisa criar uma QApplication antes de carregar o módulo"_s);
        return;
    }
    try {
        GridLayer::initialize();
        ModuleApplication &app = ModuleApplication::instance();
        F_PesquisaGlobal = new TF_PesquisaGlobal;
        app.own(F_PesquisaGlobal);
        F_PesquisaGlobal2 = new TF_PesquisaGlobal2;
        app.own(F_PesquisaGlobal2);
        F_PesquisaGlobal5 = new TF_PesquisaGlobal5;
        app.own(F_PesquisaGlobal5);
        F_PesquisaGlobal5Report = new TF_PesquisaGlobal5Report;
        app.own(F_PesquisaGlobal5Report);
        F_Erro = new TF_Erro;
        app.own(F_Erro);
        // Unlike the windows above, this is not handed to the application object; LibExit()
        // deletes it, after the windows that read through it.
        DataModule_Library = new TDataModule_Library;
        // the site's grid texts, when it has them, for every grid of the module
        GridLayer::setNoDataText(DataModule_Library->cxLocalizer.text(u"GridNoData"_s, QString()));
    } catch (const std::exception &e) {
        fail(u"falha ao iniciar o módulo: "_s + QString::fromUtf8(e.what()));
    } catch (...) {
        fail(u"falha desconhecida ao iniciar o módulo"_s);
    }
}

// The gate for DBSync() and the screen calls. It publishes the reason itself, so a caller only has
// to return. LibExit() does not pass through it, so a module that failed to start can still be
// released.
bool Library::usable(const char *entry)
{
    if (m_released) {
        publishFailure(u"%1 chamado depois de LibExit: o módulo já foi liberado"_s.arg(
            QLatin1StringView(entry)));
        return false;
    }
    if (!m_failure.isEmpty()) {
        publishFailure(u"%1 não pode ser executado: %2"_s.arg(QLatin1StringView(entry), m_failure));
        return false;
    }
    return true;
}

// Call it only from inside a catch block: the bare throw below picks up the exception being
// handled, and with none active the program terminates.
void Library::reportCurrentException(const char *entry) noexcept
{
    try {
        throw;
    } catch (const std::exception &e) {
        // A DbError carries its text as a QString, which is taken directly; other exceptions only
        // offer what(), read as UTF-8.
        const auto *db = dynamic_cast<const db::DbError *>(&e);
        const QString text = db ? db->message() : QString::fromUtf8(e.what());
        publishFailure(u"%1 falhou: %2"_s.arg(QLatin1StringView(entry), text));
        // the user sees it the way every other failure of the module is shown
        try {
            // Still inside the handler, so the exception is current for this call too. A failure
            // while showing it is swallowed, as this function must not throw.
            ModuleApplication::instance().handleCurrentException();
        } catch (...) {
        }
    } catch (...) {
        publishFailure(u"%1 falhou com um erro desconhecido"_s.arg(QLatin1StringView(entry)));
    }
}

// Needs a connected database, so DBSync() adopts the handle before calling it. The rows are
// deleted only after all of them have been read.
QStringList Library::LeParametrosSessao()
{
    db::Query q(&dataBase());
    q.setSql(modulesql::ParametrosSessao);
    q.open();
    QStringList lines;
    for (q.first(); !q.eof(); q.next())
        lines << q.field(0).asString().remove(u"*BDE*"_s) + u'=' + q.field(1).asString();
    q.close();
    q.setSqlText(modulesql::ApagaParametrosSessao);
    q.execSql();
    return lines;
}

int Library::objectsVersionNeeded()
{
    return TALIX_OBJECTS_VERSION;
}

QString Library::serverObjectsProblem()
{
    db::Query q(&dataBase());
    q.setSqlText(modulesql::VersaoRegistrada);
    q.open();
    const bool recorded = q.field(0).asInteger() == 1;
    q.close();
    int found = 0;
    // The version is only queried when its table exists, since selecting from a missing table
    // would be an SQL error. A missing table and an empty one both leave found at 0.
    if (recorded) {
        q.setSqlText(modulesql::VersaoObjetos);
        q.open();
        found = q.field(0).asInteger();
        q.close();
    }
    const int needed = objectsVersionNeeded();
    // A newer server passes: with version 12 needed, 12 and 13 are accepted and 11 is refused.
    if (found >= needed)
        return {};
    // Pads to three digits: 7 is shown as "007".
    const auto version = [](int v) { return u"%1"_s.arg(v, 3, 10, QChar(u'0')); };
    if (found == 0)
        return QCoreApplication::translate(
                   "Library",
                   "O banco de dados não registra a versão dos objetos do módulo no servidor; "
                   "este módulo precisa da versão %1. Peça ao administrador do banco de dados "
                   "que execute talix-dbsetup.")
            .arg(version(needed));
    return QCoreApplication::translate(
               "Library",
               "O banco de dados tem os objetos do módulo na versão %1; este módulo precisa da "
               "versão %2. Peça ao administrador do banco de dados que execute talix-dbsetup.")
        .arg(version(found), version(needed));
}

// A screen opened against older server objects would fail at its first statement that needs
// a newer one, perhaps halfway through a decision: it is not opened at all.
bool Library::serverObjectsUsable()
{
    // The query runs once per hand-over and its answer is reused by later screens. If it throws,
    // the flag stays false and the next screen asks again.
    if (!m_objectsChecked) {
        m_objectsProblem = serverObjectsProblem();
        m_objectsChecked = true;
    }
    if (m_objectsProblem.isEmpty())
        return true;
    publishFailure(m_objectsProblem);
    prompts::message(m_objectsProblem, prompts::Icon::Error);
    return false;
}

void Library::DBSync(db::ConnectionHandle *handle)
{
    clearPublishedFailure();
    if (!usable("DBSync"))
        return;
    // Drops the verdict on the previous server first, so if the steps below fail it cannot be
    // taken for the new one.
    m_objectsChecked = false;
    try {
        ModuleApplication &app = ModuleApplication::instance();
        app.createHiddenWindow();
        // Errors caught by the application object go to the module's own error window. Once
        // LibExit() has destroyed that window the handler throws instead.
        app.setExceptionHandler([](const std::exception &e) {
            if (!F_Erro)
                throw std::logic_error(
                    "error window released"); // the application object falls back
            F_Erro->Translate(e);
        });
        db::Database &db = *DataModule_Library->Database1;
        // Datasets still open on the previous connection are closed before it is replaced.
        db.closeDatasets();
        db.close();
        // Adopted twice on purpose: the first time only to read the session rows, then the
        // database is closed, given those rows as parameters, and adopted again with them in
        // place.
        db.adopt(handle);
        const QStringList params = LeParametrosSessao();
        db.close();
        db.setParams(params);
        db.adopt(handle);
        bool ok = false;
        const int language = db.param(u"LANGUAGE"_s).trimmed().toInt(&ok);
        // A missing or non-numeric LANGUAGE falls back to 1; "3" selects 3.
        DataModule_Library->siLangDispatcher_Main->setActiveLanguage(ok ? language : 1);
        DataModule_Library->LembraSessao();
        m_objectsProblem = serverObjectsProblem();
        m_objectsChecked = true;
        // Only published here, with no message box; the user is told when a screen is asked for
        // and serverObjectsUsable() refuses it.
        if (!m_objectsProblem.isEmpty())
            publishFailure(m_objectsProblem);
    } catch (...) {
        reportCurrentException("DBSync");
    }
}

bool Library::clockTooFar(const QDateTime &server, const QDateTime &local)
{
    // 86400000 is the number of milliseconds in a day. Three hours are 10800000 / 86400000 =
    // 0.125, still accepted; three hours and one minute give about 0.1257 and are too far, in
    // either direction.
    const double days = double(local.msecsTo(server)) / 86400000.0;
    return days > 0.125 || days < -0.125;
}

void Library::executa_confirma_compra(bool modal)
{
    clearPublishedFailure();
    if (!usable("executa_confirma_compra"))
        return;
    // The host has no other entry to ask for the list: it says so in the session parameters.
    if (DataModule_Library && DataModule_Library->Database1->param(u"TELA"_s).trimmed().compare(
                                  u"SOLICITACAO_COMPRA"_s, Qt::CaseInsensitive) == 0) {
        // The list opens through its own path, without the clock comparison or the justification
        // window below.
        abreSolicitacoes(modal);
        return;
    }
    try {
        // the host may have changed its session since DBSync
        if (dataBase().isConnected() && !dataBase().ownsConnection())
            DataModule_Library->LembraSessao();
        if (!serverObjectsUsable())
            return;
        ModuleApplication &app = ModuleApplication::instance();
        F_Aprovacao_Solicitacao_Novo = new TF_Aprovacao_Solicitacao_Novo;
        app.own(F_Aprovacao_Solicitacao_Novo);
        // one for the module's life: a window per call would pile up hidden until LibExit
        if (!F_HomologacaoFornecedoresBRCJustificativa) {
            F_HomologacaoFornecedoresBRCJustificativa =
                new TF_HomologacaoFornecedoresBRCJustificativa;
            app.own(F_HomologacaoFornecedoresBRCJustificativa);
        }
        const QDateTime server = DataServidor();
        const QDateTime local = QDateTime::currentDateTime();
        if (modal) {
            // Destroys the window when this block ends, whether exec() returns, throws, or is
            // skipped because of the clock.
            const std::unique_ptr<TF_Aprovacao_Solicitacao_Novo> window(
                F_Aprovacao_Solicitacao_Novo);
            if (clockTooFar(server, local))
                prompts::message(
                    QCoreApplication::translate(
                        "Library", "Data/hora do servidor é muito diferente do computador local."),
                    prompts::Icon::Warning);
            else
                window->exec();
        } else {
            // Returns at once; the window stays with the application object, and LibExit()
            // destroys it if it is still open.
            F_Aprovacao_Solicitacao_Novo->show();
        }
    } catch (...) {
        reportCurrentException("executa_confirma_compra");
    }
}

void Library::abreSolicitacoes(bool modal)
{
    try {
        if (!serverObjectsUsable())
            return;
        auto *lista = new TF_Solicitacao_Compra2_Novo;
        ModuleApplication::instance().own(lista);
        F_Solicitacao_Compra2_Novo = lista;
        // every stage of a request, in the session's company
        for (const QString &situacao :
             {u"AGUARDANDO"_s, u"APROVADA"_s, u"NAO_APROVADA"_s, u"EM_COMPRA"_s, u"COMPRADA"_s})
            lista->Q_Solicitacao_Compra->param(situacao).setAsString(u"S"_s);
        lista->listOwnFirst();
        if (modal) {
            const std::unique_ptr<TF_Solicitacao_Compra2_Novo> window(lista);
            window->exec();
        } else {
            lista->show();
        }
    } catch (...) {
        // Reported under the name of the export, since that is the call the host made.
        reportCurrentException("executa_confirma_compra");
    }
}

void Library::LibExit()
{
    clearPublishedFailure();
    if (m_released)
        return;
    // Set first, so a second call does nothing even if this one fails, and usable() refuses the
    // other entries from now on.
    m_released = true;
    try {
        destroy(F_PesquisaGlobal);
        destroy(F_PesquisaGlobal2);
        destroy(F_PesquisaGlobal5);
        destroy(F_PesquisaGlobal5Report);
        destroy(F_Erro);
        destroy(F_HomologacaoFornecedoresBRCJustificativa);
        // screens the host left open or just closed read through the data module: they go first
        if (ModuleApplication::exists())
            ModuleApplication::instance().destroyWindowsOutsideModalRuns();
        // Windows closed with a deferred delete still exist until the event loop runs. They are
        // deleted now, while the data module they read from is alive.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        destroy(DataModule_Library);
        // The handler is code of this library and must not stay installed once the library is
        // unloaded.
        if (ModuleApplication::exists())
            ModuleApplication::instance().setExceptionHandler({});
        GridLayer::finalize();
        // A second pass, for deletions posted while the data module and the grid layer were taken
        // down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } catch (...) {
        reportCurrentException("LibExit");
    }
}

void Library::unload()
{
    // Nothing of the module may outlive its code: windows still owned (a modeless screen,
    // justification windows) and deferred deletions go now.
    if (!hasWidgetApplication())
        return;
    try {
        // Covers a host that unloads without calling LibExit(). When it was called, skipping it
        // here keeps the failure it may have published.
        if (!m_released)
            LibExit();
        ModuleApplication::shutdown();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } catch (...) {
    }
}

} // namespace talix::module
