// talix-launcher: the stand-in for the ERP's main program. It logs in, leaves its connection
// parameters in the session table, loads the approval module, hands it the connection and
// opens the confirmation screen (or, with --solicitacoes, the request list), then releases and
// unloads the module.
#include "launcher/Host.h"
#include "launcher/LoginDialog.h"
#include "launcher/RequestListTour.h"
#include "launcher/ScreenshotTour.h"

#include "dbaccess/DbError.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>

#include <cerrno>
#include <cstdio>

#include <unistd.h>

using namespace Qt::StringLiterals;
using talix::launcher::Host;
using talix::launcher::Options;

namespace {

// An empty variable counts as unset: with TALIX_DB_NAME="" the database is still "talix".
QString env(const char *name, const QString &fallback = {})
{
    const QString v = qEnvironmentVariable(name);
    return v.isEmpty() ? fallback : v;
}

// The first line readable from descriptor `fd`, which is closed afterwards. A password given
// this way is seen by no other process, unlike one in the environment or the command line.
bool readPasswordFrom(int fd, QString *password)
{
    QByteArray bytes;
    char buffer[256];
    for (;;) {
        // One read may bring more than the first line; whatever follows the newline is dropped,
        // since the descriptor is closed and not read again.
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        // A failed read leaves *password untouched. End of input with no bytes is not a failure:
        // it returns true with an empty password, which main() reports with a message of its own.
        if (n < 0) {
            ::close(fd);
            return false;
        }
        if (n == 0)
            break;
        bytes.append(buffer, n);
        // Without a newline the loop still ends: once more than 4096 bytes are held, so after at
        // most 4096 + 256 = 4352.
        if (bytes.contains('\n') || bytes.size() > 4096)
            break;
    }
    ::close(fd);
    const qsizetype end = bytes.indexOf('\n');
    if (end >= 0)
        bytes.truncate(end);
    // The newline is cut first, so a line ending in CR LF loses both: "abc\r\nxyz" becomes
    // "abc\r", then "abc".
    if (bytes.endsWith('\r'))
        bytes.chop(1);
    *password = QString::fromUtf8(bytes);
    bytes.fill('\0');
    return true;
}

// Standard error gets the message in either mode. The box is skipped when headless, where nobody
// could close it and the run would hang.
void complain(bool gui, const QString &message)
{
    std::fprintf(stderr, "talix-launcher: %s\n", qPrintable(message));
    if (gui)
        QMessageBox::critical(nullptr, u"TALIX"_s, message);
}

} // namespace

// Exit status: 0 after a normal run or a cancelled login, 1 when the connection, the session or
// the module fails, 2 when no usable password was supplied for a login without the dialog. The
// order matters: the session rows are written before DBSync(), which reads them, and LibExit()
// comes before the unload.
int main(int argc, char *argv[])
{
    // The headless tour needs no display.
    for (int i = 1; i < argc; ++i)
        if (qstrcmp(argv[i], "--screenshots") == 0 &&
            qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");

    // Qt picks its platform plugin while this object is built, so QT_QPA_PLATFORM has to be set
    // before it. The module also needs the object: its start-up, run at load, fails without a
    // QApplication.
    QApplication app(argc, argv);
    QApplication::setApplicationName(u"TALIX"_s);
    // The login dialog and message boxes close long before the work is done, and the tours go from
    // one screen to the next, so a closed window must not end the program. Only the modeless
    // branch turns this back on.
    QApplication::setQuitOnLastWindowClosed(false);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        u"Abre a tela de Confirmação de Solicitações de Compra como o programa principal do ERP."_s);
    parser.addHelpOption();
    const QCommandLineOption serverOpt(
        u"server"_s, u"Servidor: pasta do socket ou nome do host (TALIX_DB_SERVER)."_s,
        u"server"_s);
    const QCommandLineOption portOpt(u"port"_s, u"Porta do servidor (TALIX_DB_PORT)."_s, u"port"_s);
    const QCommandLineOption dbOpt(u"database"_s,
                                   u"Banco de dados (TALIX_DB_NAME, padrão talix)."_s, u"name"_s);
    const QCommandLineOption userOpt(u"user"_s, u"Usuário do ERP (TALIX_LOGIN_USER)."_s, u"user"_s);
    const QCommandLineOption languageOpt(
        u"language"_s, u"Idioma: 1 português, 2 espanhol, 3 inglês."_s, u"n"_s, u"1"_s);
    const QCommandLineOption modelessOpt(u"modeless"_s, u"Abre a tela sem modo modal."_s);
    const QCommandLineOption companyOpt(u"company"_s,
                                        u"Empresa da sessão (padrão: a do usuário)."_s, u"code"_s);
    const QCommandLineOption moduleOpt(u"module"_s, u"Caminho de libconfirma_compra.so."_s,
                                       u"path"_s);
    const QCommandLineOption passwordFdOpt(
        u"password-fd"_s,
        u"Lê a senha da primeira linha deste descritor de arquivo (login sem diálogo)."_s, u"fd"_s);
    const QCommandLineOption shotsOpt(
        u"screenshots"_s, u"Sem tela: grava as janelas como PNG nesta pasta e sai."_s, u"dir"_s);
    const QCommandLineOption requestsOpt(
        u"solicitacoes"_s,
        u"Abre a lista de Solicitações de Compra, como o menu do ERP, em vez da confirmação."_s);
    parser.addOptions({serverOpt, portOpt, dbOpt, userOpt, languageOpt, modelessOpt, companyOpt,
                       moduleOpt, passwordFdOpt, shotsOpt, requestsOpt});
    // Ends the process itself for --help or an unknown option; nothing has been connected or
    // loaded by then.
    parser.process(app);

    Options options;
    // An option given on the command line wins over its environment variable, even when its value
    // is empty.
    options.server = parser.isSet(serverOpt) ? parser.value(serverOpt) : env("TALIX_DB_SERVER");
    // toInt() gives 0 for a missing port as well as for text that is not a number.
    options.port = (parser.isSet(portOpt) ? parser.value(portOpt) : env("TALIX_DB_PORT")).toInt();
    options.database = parser.isSet(dbOpt) ? parser.value(dbOpt) : env("TALIX_DB_NAME", u"talix"_s);
    options.user =
        (parser.isSet(userOpt) ? parser.value(userOpt) : env("TALIX_LOGIN_USER")).toUpper();
    options.language = parser.value(languageOpt).toInt();
    options.modeless = parser.isSet(modelessOpt);
    options.company = parser.value(companyOpt).toInt();
    options.module = parser.isSet(moduleOpt) ? parser.value(moduleOpt) : env("TALIX_MODULE");
    options.screenshots = parser.value(shotsOpt);
    options.requestList = parser.isSet(requestsOpt);
    const bool headless = !options.screenshots.isEmpty();
    const bool gui = !headless;

    // Declared after the application object, so it is destroyed before it on every return below.
    Host host(options);

    // Log in: a scripted password from a descriptor (never the command line), else the
    // dialog. TALIX_LOGIN_PASSWORD is still read for older scripts, though it stays visible in
    // the process's environment block for the whole run.
    QString password;
    if (parser.isSet(passwordFdOpt)) {
        // Text that is not a number, such as "abc", leaves ok false and is refused like a negative
        // descriptor.
        bool ok = false;
        const int fd = parser.value(passwordFdOpt).toInt(&ok);
        if (!ok || fd < 0 || !readPasswordFrom(fd, &password)) {
            complain(gui, u"Não foi possível ler a senha do descritor %1."_s.arg(
                              parser.value(passwordFdOpt)));
            return 2;
        }
        if (password.isEmpty()) {
            complain(gui, u"O descritor %1 não trouxe nenhuma senha."_s.arg(fd));
            return 2;
        }
    } else {
        password = env("TALIX_LOGIN_PASSWORD");
    }
    // The tour needs the password after the login, but the working copy is cleared right after
    // connecting, so a copy is kept, for headless runs only.
    const QString tourPassword = headless ? password : QString();
    // Child processes started from here on do not inherit the variable.
    qunsetenv("TALIX_LOGIN_PASSWORD");
    // Both parts are needed. A password without a user is not tried: a headless run ends with 2,
    // any other asks through the dialog.
    if (!password.isEmpty() && !options.user.isEmpty()) {
        const QString error = host.connect(options.user, password);
        password.clear();
        if (!error.isEmpty()) {
            complain(gui, u"Não foi possível entrar como %1: %2"_s.arg(options.user, error));
            return 1;
        }
    } else if (headless) {
        complain(false, u"o modo --screenshots precisa de TALIX_LOGIN_USER e de --password-fd"_s);
        return 2;
    } else {
        talix::launcher::LoginDialog login(options.user, options.server);
        // Repeats until a connection succeeds or the user cancels. A failed attempt leaves its
        // error in the dialog for the next round; cancelling returns at once, as there is no
        // module to release yet.
        for (;;) {
            if (login.exec() != QDialog::Accepted)
                return 0;
            options.user = login.user();
            const QString error = host.connect(options.user, login.takePassword());
            if (error.isEmpty())
                break;
            login.showError(error);
        }
    }

    try {
        host.prepareSession();
        // The module compares its TELA session parameter with this same text to choose the request
        // list over the confirmation screen, so both sides must agree on the spelling.
        host.writeSessionRows(options.requestList ? u"SOLICITACAO_COMPRA"_s : QString());
    } catch (const talix::db::DbError &e) {
        complain(gui, e.message());
        return 1;
    }

    QString error;
    if (!host.loadModule(&error)) {
        complain(gui, u"Não foi possível carregar o módulo: "_s + error);
        return 1;
    }
    int status = 0;
    // DBSync() returns nothing; whether it worked is read from moduleError().
    host.DBSync();
    if (!host.moduleError().isEmpty()) {
        // the module will open no screen (older server objects, a failed hand-over): the user
        // is told why the program ends
        complain(gui, host.moduleError());
        // No early return here: the module is loaded, so control must still reach LibExit() and
        // unloadModule() below.
        status = 1;
    } else if (headless) {
        // the confirmation screen, then the request list (only the list with --solicitacoes)
        talix::launcher::ScreenshotTour tour(options.screenshots, tourPassword);
        // Runs when the list tour asks for its screen. With --solicitacoes the session rows
        // already ask for the list, so the plain entry opens it; otherwise the session asked for
        // the confirmation screen and executaSolicitacoes() is used. A DbError is caught here
        // because it must not travel through Qt's event loop.
        talix::launcher::RequestListTour listTour(options.screenshots, [&host, &options] {
            try {
                if (options.requestList)
                    host.executa(false);
                else
                    host.executaSolicitacoes(false);
            } catch (const talix::db::DbError &e) {
                complain(false, e.message());
                return false;
            }
            return host.moduleError().isEmpty();
        });
        // queued: what closing the confirmation screen posted runs before the new hand-over
        // closes its queries
        QObject::connect(&tour, &talix::launcher::ScreenshotTour::finished, &listTour,
                         &talix::launcher::RequestListTour::start, Qt::QueuedConnection);
        QObject::connect(&listTour, &talix::launcher::RequestListTour::finished, &app,
                         &QApplication::quit);
        if (options.requestList) {
            listTour.start();
        } else {
            // Opened modeless because a modal call would return only after the screen closed,
            // leaving the tour nothing to work on.
            host.executa(false);
            tour.start();
        }
        app.exec();
        // The conditional applies to the whole chain of ||: a failure of either tour or of the
        // module gives 1.
        status = tour.failed() || listTour.failed() || !host.moduleError().isEmpty() ? 1 : 0;
    } else if (options.modeless) {
        host.executa(false);
        // Now the screen is the program's main window, and closing the last window is what makes
        // exec() below return.
        QApplication::setQuitOnLastWindowClosed(true);
        app.exec();
    } else {
        // A modal call runs its own event loop and returns when the screen closes, so no
        // app.exec() is needed.
        host.executa(true);
    }
    // Catches failures published while opening or running the screen, and must come before
    // LibExit(), which clears the module's published failure when it starts.
    if (!host.moduleError().isEmpty())
        status = 1;
    host.LibExit();
    host.unloadModule();
    return status;
}
