// The module as the host runs it: the real shared library loaded into this process, its three
// entry points called with the host's connection.
#include "dbaccess/Database.h"
#include "dbaccess/DbError.h"
#include "dbaccess/Query.h"
#include "dbaccess/Session.h"
#include "tests/module/ModuleHost.h"
#include "tests/support/Modals.h"
#include "tests/support/TestDatabase.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <functional>

using namespace Qt::StringLiterals;
using namespace talix;
using talix::test::Modals;
using talix::test::ModuleHost;
using talix::test::TestDatabase;

namespace {

// Drives the shared library inside the test process as a host would: load it, hand over a
// connection with DBSync, open a screen with executa, end with LibExit and unload. Parameters
// travel as rows of talix.talix_session whose names start with *BDE*; they are written before
// DBSync, which consumes them. Failures are read from the application property talixModuleError.
// Windows are found by class name among the top-level widgets, and Watch or Modals answers them
// while the call that opened them is still running. A SessionRow is one such row; its value may be
// null, and order is stored as n_value.
struct SessionRow
{
    QString name;
    QString value;
    int order;
};
using SessionRows = QList<SessionRow>;

} // namespace

// The macro has to stand outside any namespace, so the unnamed one is closed before it and opened
// again after it. It lets the rows travel as a test column.
Q_DECLARE_METATYPE(SessionRows)

namespace {

// Returns the first column of the first row. It also serves statements run for their effect, such
// as set_config, because opening the query executes it.
QVariant scalarOn(db::Database &db, const QString &sql)
{
    db::Query q(&db);
    q.setSqlText(sql);
    q.open();
    return q.field(0).value();
}

// One query object is run once per row, so each parameter is set or cleared in every pass. Without
// the clear, a null value would insert the text left by the row before.
void writeSessionRows(db::Database &host, const SessionRows &rows)
{
    db::Query q(&host);
    q.setSqlText(u"INSERT INTO talix.talix_session(name, c_value, n_value) VALUES (:n, :v, :o)"_s);
    for (const auto &[name, value, order] : rows) {
        q.param(u"n"_s).setAsString(name);
        if (value.isNull())
            q.param(u"v"_s).clear();
        else
            q.param(u"v"_s).setAsString(value);
        q.param(u"o"_s).setAsFloat(order);
        q.execSql();
    }
}

// Accepts the bare class name or any name ending in "::" plus it, so TF_Erro does not match a
// longer class name that merely ends the same way. Returns the first visible match, or null.
QWidget *visibleWindow(const char *className)
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        const QByteArray name = w->metaObject()->className();
        if (w->isVisible() &&
            (name == className || name.endsWith(QByteArray(QByteArray("::") + className))))
            return w;
    }
    return nullptr;
}

// Compares the widget's own class, not its bases, and needs a namespace in front: "talix::TF_Erro"
// matches TF_Erro, a bare "TF_Erro" does not.
bool isA(const QWidget *w, const char *className)
{
    QByteArray suffix("::");
    suffix += className;
    return QByteArray(w->metaObject()->className()).endsWith(suffix);
}

// The top-level windows of one class, shown or not (deleted ones are gone first).
int windowsOf(const char *className)
{
    // deleteLater only posts an event. Delivering those events now keeps a window that is already
    // given up from being counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    int n = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (QByteArray(w->metaObject()->className()).endsWith(QByteArray("::").append(className)))
            ++n;
    return n;
}

// What the windows an export opens showed, each answered as it comes up.
struct Watch
{
    // The results add up and are not reset by run, so the tests take a new Watch for each action
    // they observe.
    bool screen = false;
    bool login = false;
    QStringList messages; // message boxes
    QStringList errors;   // the error window's message
    // Null and empty differ here: a null string cancels the window, while an empty one would be
    // entered and confirmed.
    QString password;     // typed into the password window when set, else it is cancelled
    // When false, the screen is noted but left open, for a modeless call whose window the test
    // looks at afterwards.
    bool closeScreen = true;

    // The action may block in a window's own event loop. The timer fires inside that loop, so
    // windows are answered although action() has not returned yet.
    void run(const std::function<void()> &action)
    {
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, &poll, [this] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                // Closing hides a window at once, but the object may live on for a while. Without
                // this check the next tick, 5 ms later, would record the same message again.
                if (!w->isVisible())
                    continue;
                const QByteArray name = w->metaObject()->className();
                // A message box is a Qt class and is found by a cast; the module's own windows are
                // recognised by the end of their class name.
                if (auto *box = qobject_cast<QMessageBox *>(w)) {
                    messages << box->text();
                    box->close();
                } else if (name.endsWith("TF_Erro")) {
                    errors << w->findChild<QPlainTextEdit *>(u"Memo1"_s)->toPlainText();
                    w->close();
                } else if (name.endsWith("TF_Login_Confirmacao")) {
                    login = true;
                    if (password.isNull()) {
                        w->findChild<QAbstractButton *>(u"B_Cancela"_s)->click();
                    } else {
                        w->findChild<QLineEdit *>(u"Senha"_s)->setText(password);
                        w->findChild<QAbstractButton *>(u"B_OK"_s)->click();
                    }
                } else if (name.endsWith("TF_Aprovacao_Solicitacao_Novo") && !screen) {
                    // Set before closing, so the screen is handled once even if it is still
                    // visible on the next tick.
                    screen = true;
                    if (closeScreen)
                        w->close();
                }
            }
        });
        poll.start();
        action();
        QTest::qWait(50); // a window shown just before the action returned
        poll.stop();
    }
};

// The request of a grid row of the pending screen, as "ano_solicitacao = … AND numero…".
QString requestOfRow(QAbstractItemView *grid, int row)
{
    // The cell shows year and number with a slash between them. toInt drops leading zeros, so
    // 2026/0012 gives ano_solicitacao = 2026 AND numero_solicitacao = 12. If there is no such row,
    // both come out as 0.
    const QStringList key = grid->model()->index(row, 1).data().toString().split(u'/');
    return u"ano_solicitacao = %1 AND numero_solicitacao = %2"_s.arg(key.value(0).trimmed().toInt())
        .arg(key.value(1).trimmed().toInt());
}

int moduleWindows()
{
    // Hidden windows count too: an object whose class lives in the library must not remain once
    // the library is unloaded.
    int n = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (QByteArray(w->metaObject()->className()).startsWith("talix::"))
            ++n;
    return n;
}

} // namespace

class TestModule : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_server;
    std::unique_ptr<db::Database> m_host;
    std::unique_ptr<ModuleHost> m_module;

    // Creates the test's database from the chosen template and logs the host in. Tests that need
    // requests in the list ask for Demo. The password is dropped from the parameters right after
    // opening, so writeHostParameters, which copies that list, cannot pass it on.
    void connectHost(const QString &user, const QString &password,
                     TestDatabase::Template from = TestDatabase::Template::Schema)
    {
        m_server = std::make_unique<TestDatabase>(from);
        m_host = std::make_unique<db::Database>(u"Host"_s);
        m_host->setParams(m_server->paramList(user, password));
        m_host->open();
        m_host->removeParam(u"PASSWORD"_s);
    }

    // Finds the module's database component by name in the session object shared by the whole
    // process. It is null once LibExit has run, which cleanup relies on.
    db::Database *moduleDatabase() { return db::Session::instance().findDatabase(u"Data_Base"_s); }

    // What the ERP leaves for the module: its connection parameters, never the password.
    void writeHostParameters()
    {
        SessionRows rows;
        int order = 0;
        // A line USER NAME=APROVADOR becomes the name *BDE*USER NAME and the value APROVADOR.
        // section with start 1 takes all that follows the first equals sign, so a value may
        // contain one. The rising number, from 1, preserves the order of the list.
        for (const QString &line : m_host->params())
            rows.append({u"*BDE*"_s + line.section(u'=', 0, 0), line.section(u'=', 1), ++order});
        writeSessionRows(*m_host, rows);
    }

private slots:
    void init()
    {
        // The property belongs to the application object, which outlasts the module, so a failure
        // left by one test would otherwise show up in the next.
        QApplication::instance()->setProperty("talixModuleError", QVariant());
        m_module = std::make_unique<ModuleHost>();
        QVERIFY2(m_module->load(), qPrintable(m_module->errorString()));
    }

    void cleanup()
    {
        // LibExit comes first because the module has to destroy its own objects while its code is
        // still in memory. Only after that may the library be unloaded.
        m_module->LibExit();
        QVERIFY(!moduleDatabase());
        QVERIFY(m_module->unload());
        // A successful unload() is not proof enough: another reference could keep the library in
        // memory, so the dynamic loader itself is asked.
        QVERIFY2(!ModuleHost::mapped(), "the module stayed mapped after unloading");
        QCOMPARE(moduleWindows(), 0);
        QTest::qWait(20); // the host's event loop goes on without the module's code
        // Released from the dependent to what it depends on: the module borrows the host's
        // connection, and the host is connected to the test database.
        m_module.reset();
        m_host.reset();
        m_server.reset();
    }

    void sessionRowsBecomeTheParameterList_data()
    {
        using Rows = SessionRows;
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<QStringList>("params");
        QTest::addColumn<QString>("language");

        QTest::newRow("no rows") << Rows{} << QStringList{} << QString();
        // Sorted by n_value, 1 gives A=1, 2 gives USER NAME=APROVADOR, 3 gives A=2 and 4 gives
        // LANGUAGE=3. OUTRO lacks the *BDE* prefix and is left out, although its 0 would put it
        // first.
        QTest::newRow("n_value order, duplicates kept")
            << Rows{{u"*BDE*USER NAME"_s, u"APROVADOR"_s, 2},
                    {u"*BDE*A"_s, u"2"_s, 3},
                    {u"*BDE*A"_s, u"1"_s, 1},
                    {u"OUTRO"_s, u"x"_s, 0},
                    {u"*BDE*LANGUAGE"_s, u"3"_s, 4}}
            << QStringList{u"A=1"_s, u"USER NAME=APROVADOR"_s, u"A=2"_s, u"LANGUAGE=3"_s} << u"3"_s;
        // The marker is removed wherever it occurs in the name, not just at the start:
        // *BDE*A*BDE*B becomes AB. A null value leaves nothing after the equals sign.
        QTest::newRow("marker twice in one name, null value")
            << Rows{{u"*BDE*A*BDE*B"_s, QString(), 1}} << QStringList{u"AB="_s} << QString();
        // The value reaches the list unchanged even though it is not a usable language number.
        QTest::newRow("language not a number")
            << Rows{{u"*BDE*LANGUAGE"_s, u"x"_s, 1}} << QStringList{u"LANGUAGE=x"_s} << u"x"_s;
    }
    void sessionRowsBecomeTheParameterList()
    {
        QFETCH(SessionRows, rows);
        QFETCH(QStringList, params);
        QFETCH(QString, language);
        connectHost(u"APROVADOR"_s, u"senha"_s);
        writeSessionRows(*m_host, rows);

        m_module->DBSync(m_host->handle());
        QVERIFY2(qApp->property("talixModuleError").toString().isEmpty(),
                 qPrintable(qApp->property("talixModuleError").toString()));
        db::Database *module = moduleDatabase();
        QVERIFY(module);
        QCOMPARE(module->params(), params);
        QCOMPARE(module->param(u"LANGUAGE"_s), language.isNull() ? QString() : language);
        // The module works on the host's connection without owning it, so both components report
        // the same handle and closing it remains the host's business.
        QVERIFY(module->isConnected() && !module->ownsConnection());
        QCOMPARE(module->handle(), m_host->handle());
        // A lookup by name ignores case and returns the first of several entries: a gives 1,
        // although A=2 comes later in the list.
        if (params.contains(u"A=1"_s))
            QCOMPARE(module->param(u"a"_s), u"1"_s);
        // the rows are gone: only the other names stay
        QCOMPARE(scalarOn(*m_host,
                          u"SELECT count(*) FROM talix.talix_session WHERE name LIKE '*BDE*%'"_s)
                     .toInt(),
                 0);

        // a second DBSync with the same handle finds no rows
        m_module->DBSync(m_host->handle());
        // The list is replaced, not extended. The first call consumed the rows, so the second
        // leaves it empty.
        QCOMPARE(moduleDatabase()->params(), QStringList());
    }

    void languageFollowsTheLanguageRow_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        const QString pt = u"Data/hora do servidor é muito diferente do computador local."_s;
        // The null string means that no row is written at all, while x below is a row whose value
        // is not a number. Both end in Portuguese, the language of the source text.
        QTest::newRow("missing") << QString() << pt;
        QTest::newRow("not a number") << u"x"_s << pt;
        QTest::newRow("Spanish")
            << u"2"_s << u"Fecha/hora del servidor es muy diferente de la computadora local."_s;
        QTest::newRow("English")
            << u"3"_s << u"Server date/time is very different from the local computer."_s;
    }
    void languageFollowsTheLanguageRow()
    {
        QFETCH(QString, value);
        QFETCH(QString, expected);
        connectHost(u"APROVADOR"_s, u"senha"_s);
        if (!value.isNull())
            writeSessionRows(*m_host, {{u"*BDE*LANGUAGE"_s, value, 1}});
        m_module->DBSync(m_host->handle());
        // Asks the application and not the module, so the answer depends on a translation that
        // DBSync made available to the whole process. The context and the source text must match
        // exactly, or the source text comes back.
        QCOMPARE(QCoreApplication::translate(
                     "Library", "Data/hora do servidor é muito diferente do computador local."),
                 expected);
    }

    void adoptionRunsNoSessionPreparation()
    {
        connectHost(u"APROVADOR"_s, u"senha"_s);
        m_module->DBSync(m_host->handle());
        // no SET ROLE, no company of its own: the session stays as the host left it
        QCOMPARE(scalarOn(*moduleDatabase(), u"SELECT current_user"_s).toString(), u"APROVADOR"_s);
    }

    void ownConnectRunsTheSessionPreparation()
    {
        // no DBSync: the module connects by itself from its settings, then prepares the session
        m_server = std::make_unique<TestDatabase>();
        QTemporaryDir dir;
        const QString passfile = dir.filePath(u"pgpass"_s);
        QFile f(passfile);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The stars stand for any host, port and database; the entry applies to the user
        // APROVADOR.
        f.write("*:*:*:APROVADOR:senha\n");
        f.close();
        // libpq ignores a password file that group or others may read, so access is narrowed
        // before connecting.
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        qputenv("PGPASSFILE", passfile.toLocal8Bit());
        // Names a configuration file that was not created in the temporary directory, so the
        // settings come from the variables set here and not from a file on the workstation.
        qputenv("TALIX_CONFIG", dir.filePath(u"none.conf"_s).toLocal8Bit());
        qputenv("TALIX_DB_SERVER", TestDatabase::socketDir().toLocal8Bit());
        qputenv("TALIX_DB_NAME", m_server->name().toLocal8Bit());
        qputenv("TALIX_DB_USER", "APROVADOR");
        qputenv("TALIX_DEFAULT_COMPANY", "2");
        // the stored list is read when the data module is created: load again with the settings
        m_module->LibExit();
        QVERIFY(m_module->unload());
        QVERIFY(m_module->load());
        // These were read while the module was loading and can go at once, which keeps them out of
        // later tests. PGPASSFILE stays until after the connection, since libpq reads it when
        // connecting.
        for (const char *v : {"TALIX_CONFIG", "TALIX_DB_SERVER", "TALIX_DB_NAME", "TALIX_DB_USER",
                              "TALIX_DEFAULT_COMPANY"})
            qunsetenv(v);

        db::Database *module = moduleDatabase();
        // Loading creates the component with its parameters but opens no connection;
        // ensureConnected does that below.
        QVERIFY(module && !module->isConnected());
        QVERIFY(!module->hasParam(u"PASSWORD"_s));
        // the password comes from libpq's password file, never from the module's settings
        module->ensureConnected();
        qunsetenv("PGPASSFILE");
        QVERIFY(module->ownsConnection());
        // SET ROLE changes current_user and leaves session_user at the login name. The two differ
        // here, so the preparation ran; the company 2 below comes from TALIX_DEFAULT_COMPANY.
        QCOMPARE(scalarOn(*module, u"SELECT current_user"_s).toString(), u"talix_user"_s);
        QCOMPARE(scalarOn(*module, u"SELECT session_user"_s).toString(), u"APROVADOR"_s);
        QCOMPARE(scalarOn(*module, u"SELECT pkg_talix.get_empresa()"_s).toInt(), 2);
    }

    void aHandleFromElsewhereIsRefused()
    {
        // DBSync takes a plain void pointer, so the compiler accepts any address. This one points
        // to an int and has to be refused without being used as a connection.
        int notAHandle = 0;
        // the user is shown the failure in the error window
        QString shown;
        Modals modals;
        // The answer is registered before the call because DBSync does not return while the error
        // window is open.
        modals.then([&](QWidget *error) {
            QVERIFY(isA(error, "TF_Erro"));
            if (auto *memo = error->findChild<QPlainTextEdit *>(u"Memo1"_s))
                shown = memo->toPlainText();
            error->close();
        });
        modals.run([&] { m_module->DBSync(&notAHandle); });
        QVERIFY(modals.clean());
        QVERIFY2(shown.contains(u"não pertence à sessão"_s), qPrintable(shown));
        // The same failure is reported twice: to the user in the window and to the host in the
        // property.
        const QString error = qApp->property("talixModuleError").toString();
        QVERIFY2(error.contains(u"não pertence à sessão"_s), qPrintable(error));
        // The component still exists after the refusal, but without a connection.
        QVERIFY(!moduleDatabase()->isConnected());
    }

    void aSucceedingCallClearsTheLastFailure()
    {
        connectHost(u"APROVADOR"_s, u"senha"_s);
        int notAHandle = 0;
        Watch watch;
        // Watch closes the error window; with nobody to do so, the call would wait forever.
        watch.run([&] { m_module->DBSync(&notAHandle); });
        QCOMPARE(watch.errors.size(), 1);
        QVERIFY(!qApp->property("talixModuleError").toString().isEmpty());
        m_module->DBSync(m_host->handle());
        QVERIFY2(qApp->property("talixModuleError").toString().isEmpty(),
                 qPrintable(qApp->property("talixModuleError").toString()));
    }

    void clockCheckAllowsThreeHoursToTheSecond_data()
    {
        QTest::addColumn<int>("hoursAhead");
        QTest::addColumn<bool>("modal");
        QTest::addColumn<bool>("screenShown");
        QTest::addColumn<bool>("warned");
        // The rows cover a difference at the limit, one beyond it, and the same large difference
        // in a modeless run, which opens the screen without a warning.
        QTest::newRow("3 h ahead, modal") << 3 << true << true << false;
        QTest::newRow("4 h ahead, modal") << 4 << true << false << true;
        QTest::newRow("4 h ahead, modeless") << 4 << false << true << false;
    }
    void clockCheckAllowsThreeHoursToTheSecond()
    {
        // The hours are turned into a time zone offset. On a machine at UTC-3, 4 gives -10800 +
        // 14400 = 3600 seconds, so the server's session is put one hour east of UTC.
        QFETCH(int, hoursAhead);
        QFETCH(bool, modal);
        QFETCH(bool, screenShown);
        QFETCH(bool, warned);
        connectHost(u"ASOUZA"_s, u"talix"_s, TestDatabase::Template::Demo);
        m_module->DBSync(m_host->handle());
        // the server's clock is this one; its session's time zone puts it hours ahead
        const int offset = QDateTime::currentDateTime().offsetFromUtc() + hoursAhead * 3600;
        // a plain number is hours east of UTC
        scalarOn(*m_host, u"SELECT set_config('TimeZone', '%1', false)"_s.arg(offset / 3600.0));
        // late in the second, where rounding to the second would pass the three hours
        while (QTime::currentTime().msec() < 600 || QTime::currentTime().msec() > 750)
            QThread::msleep(2);
        Watch watch;
        // A modal run returns only when its screen closes, so Watch has to close it. A modeless
        // screen stays open for the check at the end.
        watch.closeScreen = modal;
        watch.run([&] { m_module->executa(modal); });
        QVERIFY2(qApp->property("talixModuleError").toString().isEmpty(),
                 qPrintable(qApp->property("talixModuleError").toString()));
        QCOMPARE(watch.screen, screenShown);
        QCOMPARE(
            watch.messages,
            warned ? QStringList{u"Data/hora do servidor é muito diferente do computador local."_s}
                   : QStringList{});
        // After a modal run not even a hidden screen object may remain, which visibleWindow would
        // miss and windowsOf counts.
        if (modal)
            QCOMPARE(windowsOf("TF_Aprovacao_Solicitacao_Novo"), 0);
        else
            QVERIFY(visibleWindow("TF_Aprovacao_Solicitacao_Novo"));
    }

    void serverStoppedAndStartedBetweenTwoActions()
    {
        // The test stops and starts a server, so it works with a cluster of its own. The process
        // id in the path keeps parallel runs apart.
        const QString dir = u"/tmp/talix-own.%1"_s.arg(QCoreApplication::applicationPid());
        // Runs the helper script with one command and reports success only for a normal end with
        // exit code 0 within 300000 ms, that is, five minutes.
        auto cluster = [&](const QString &command) {
            QProcess p;
            p.setProcessChannelMode(QProcess::ForwardedChannels);
            p.start(u"bash"_s,
                    {qEnvironmentVariable("TALIX_SOURCE_DIR") + u"/tests/support/own_cluster.sh"_s,
                     command, dir});
            return p.waitForFinished(300000) && p.exitStatus() == QProcess::NormalExit &&
                   p.exitCode() == 0;
        };
        // Removes the cluster on every return from the function, including the early one a failed
        // QVERIFY makes. A local struct cannot use the function's variables, so it holds its own
        // copy of the lambda.
        struct Remove
        {
            std::function<bool(const QString &)> cluster;
            ~Remove() { cluster(u"remove"_s); }
        } remove{cluster};
        QVERIFY(cluster(u"create"_s));

        // the ERP's login and session preparation
        m_host = std::make_unique<db::Database>(u"Host"_s);
        // Connects by hand because connectHost would create a TestDatabase and connect to that
        // instead.
        m_host->setParams({u"SERVER NAME="_s + dir + u"/socket"_s, u"DATABASE NAME=talix"_s,
                           u"USER NAME=ASOUZA"_s, u"PASSWORD=talix"_s});
        m_host->open();
        m_host->removeParam(u"PASSWORD"_s);
        // These statements change the state of one session and are lost with its connection, so a
        // reconnection has to bring the same state about again.
        for (const QString &sql : {u"SET ROLE talix_user"_s, u"SELECT talix.set_nls_parameters()"_s,
                                   u"SELECT pkg_talix.set_empresa(2)"_s}) {
            db::Query q(m_host.get());
            q.setSqlText(sql);
            q.execSql();
        }
        // Role, company and date style in a single string, so the whole preparation is compared at
        // once, here and again after the restart.
        const QString session = u"SELECT current_user || '|' || pkg_talix.get_empresa() || '|' || "
                                u"current_setting('DateStyle')"_s;
        QCOMPARE(scalarOn(*m_host, session).toString(), u"talix_user|2|ISO, DMY"_s);
        writeHostParameters();
        m_module->DBSync(m_host->handle());
        m_module->executa(false);
        QWidget *screen = visibleWindow("TF_Aprovacao_Solicitacao_Novo");
        QVERIFY(screen);
        auto *grid = screen->findChild<QAbstractItemView *>(u"DBGrid1"_s);
        auto *approve = screen->findChild<QAbstractButton *>(u"B_Aprova"_s);
        auto *companies = screen->findChild<QComboBox *>(u"combo_empresas"_s);
        // Reads the outcome through the host's connection and joins the flag to the approver: S
        // and ASOUZA give SASOUZA.
        auto decided = [&](const QString &where) {
            return scalarOn(*m_host, u"SELECT aprovado || autorizante FROM "
                                     u"talix_mat.solicitacao_compra WHERE "_s +
                                         where)
                .toString();
        };
        // Selects row 0 anew for each action, because the list changes between them.
        // ClearAndSelect drops an earlier selection, so one request is approved per click.
        auto approveFirstRow = [&](Watch &watch) {
            grid->selectionModel()->select(grid->model()->index(0, 0),
                                           QItemSelectionModel::ClearAndSelect |
                                               QItemSelectionModel::Rows);
            watch.run([&] { approve->click(); });
        };

        // first action
        const QString first = requestOfRow(grid, 0);
        Watch one;
        one.password = u"talix"_s;
        approveFirstRow(one);
        QVERIFY(one.login && one.errors.isEmpty());
        QCOMPARE(decided(first), u"SASOUZA"_s);

        // the server goes away: told as a lost connection, never as a wrong password
        QVERIFY(cluster(u"stop"_s));
        // Noted before the click, while the list still has rows; the failed action empties it. The
        // first approval took its request away, so row 0 is now another one.
        const QString second = requestOfRow(grid, 0);
        Watch down;
        down.password = u"talix"_s;
        approveFirstRow(down);
        // The lost connection has to be noticed before the password window opens.
        QVERIFY(!down.login);
        QCOMPARE(down.errors,
                 QStringList{u"A conexão com o servidor de banco de dados foi perdida. "
                             u"Quando o servidor estiver disponível, repita a ação: a "
                             u"conexão é refeita automaticamente."_s});
        QVERIFY(down.messages.isEmpty());
        // the screen waits for the server: nothing offered that cannot be done
        QVERIFY(!approve->isEnabled());
        QCOMPARE(grid->model()->rowCount(), 0);

        // back again: the screen reads its list by itself, and the same action works, on a
        // session prepared as the host prepared it
        QVERIFY(cluster(u"start"_s));
        // The test neither clicks nor calls the module here. The macro keeps the event loop
        // running for up to 20 seconds, in which the screen must find the server again by itself.
        QTRY_VERIFY_WITH_TIMEOUT(approve->isEnabled(), 20000);
        // The failed attempt left the request undecided, so it is back at the top of the list.
        QCOMPARE(requestOfRow(grid, 0), second);
        Watch back;
        back.password = u"talix"_s;
        approveFirstRow(back);
        QVERIFY2(back.login && back.errors.isEmpty(), qPrintable(back.errors.join(u'\n')));
        QVERIFY(back.messages.isEmpty());
        QCOMPARE(decided(second), u"SASOUZA"_s);
        // The old session ended with the server. Equal text here means that role, company and date
        // style were set again on the new one, without the test repeating its three statements.
        QCOMPARE(scalarOn(*m_host, session).toString(), u"talix_user|2|ISO, DMY"_s);
        QVERIFY(companies->count() > 1);
        QVERIFY(grid->model()->rowCount() > 0);

        // and so does a new screen
        screen->close();
        Watch again;
        again.run([&] { m_module->executa(true); });
        QVERIFY(again.screen);
        QVERIFY2(qApp->property("talixModuleError").toString().isEmpty(),
                 qPrintable(qApp->property("talixModuleError").toString()));
        // Module and host let go of the server before the destructor of remove takes the cluster
        // away at the end of the function. cleanup calls LibExit once more, so that entry point
        // has to bear a second call.
        m_module->LibExit();
        m_host.reset();
    }

    void modalRunReturnsWhenTheScreenCloses()
    {
        connectHost(u"ASOUZA"_s, u"talix"_s, TestDatabase::Template::Demo);
        m_module->DBSync(m_host->handle());
        // Set inside the modal loop and checked after it, which shows that the screen came up
        // before executa returned.
        bool wasShown = false;
        Modals modals;
        modals.then([&](QWidget *screen) {
            wasShown = isA(screen, "TF_Aprovacao_Solicitacao_Novo");
            screen->close();
        });
        modals.run([&] { m_module->executa(true); });
        QVERIFY(modals.clean());
        QVERIFY(wasShown);
        QVERIFY(!visibleWindow("TF_Aprovacao_Solicitacao_Novo"));
    }

    void approvingThroughTheModuleRereadsTheList()
    {
        connectHost(u"ASOUZA"_s, u"talix"_s, TestDatabase::Template::Demo);
        writeHostParameters();
        m_module->DBSync(m_host->handle());
        m_module->executa(false); // modeless: returns at once
        QWidget *screen = visibleWindow("TF_Aprovacao_Solicitacao_Novo");
        QVERIFY(screen);
        auto *grid = screen->findChild<QAbstractItemView *>(u"DBGrid1"_s);
        QVERIFY(grid);
        // The model may load its rows in portions, so rowCount is the full number only after
        // fetching to the end. Without this, the counts before and after could not be compared.
        while (grid->model()->canFetchMore({}))
            grid->model()->fetchMore({});
        const int before = grid->model()->rowCount();
        QVERIFY(before > 0);
        // the request of the first row, by its "ano/numero" text
        const int solicitacaoColumn = 1;
        // Kept as displayed, so that the loop at the end can show that this very request is gone
        // and not just that the list is one row shorter.
        const QString request = grid->model()->index(0, solicitacaoColumn).data().toString();
        grid->selectionModel()->select(grid->model()->index(0, 0),
                                       QItemSelectionModel::ClearAndSelect |
                                           QItemSelectionModel::Rows);
        Modals modals;
        modals.then([](QWidget *login) {
            QVERIFY(isA(login, "TF_Login_Confirmacao"));
            login->findChild<QLineEdit *>(u"Senha"_s)->setText(u"talix"_s);
            login->findChild<QAbstractButton *>(u"B_OK"_s)->click();
        });
        // The click does not return until the password window is answered, which is why the answer
        // is prepared above.
        modals.run([&] { screen->findChild<QAbstractButton *>(u"B_Aprova"_s)->click(); });
        QVERIFY(modals.clean());

        const QStringList key = request.split(u'/');
        const QString where = u"ano_solicitacao = %1 AND numero_solicitacao = %2"_s
                                  .arg(key.value(0).trimmed().toInt())
                                  .arg(key.value(1).trimmed().toInt());
        // Asked through m_server and not through the module's component. The flag S, the approver
        // ASOUZA and the text true for today's date join to SASOUZAtrue.
        QCOMPARE(
            m_server
                ->scalar(u"SELECT aprovado || autorizante || (data_aprovacao = CURRENT_DATE) FROM "
                         u"talix_mat.solicitacao_compra WHERE "_s +
                         where)
                .toString(),
            u"SASOUZAtrue"_s);
        while (grid->model()->canFetchMore({}))
            grid->model()->fetchMore({});
        QCOMPARE(grid->model()->rowCount(), before - 1);
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            QVERIFY(grid->model()->index(row, solicitacaoColumn).data().toString() != request);
    }
    // The session parameter TELA turns the confirmation entry into the request list, as the
    // ERP's menu opens it: for an approver only viewing; modeless it stays open, modal it
    // returns on closing. The confirmation screen is not created.
    void sessionParameterOpensTheRequestList()
    {
        connectHost(u"ASOUZA"_s, u"talix"_s, TestDatabase::Template::Demo);
        // The value is in lower case with a blank at its end, while serverObjectsVersionIsChecked
        // writes it in capitals; both must open the list. The connection parameters follow,
        // numbered from 2.
        SessionRows rows{{u"*BDE*TELA"_s, u"solicitacao_compra "_s, 1}};
        int order = 1;
        for (const QString &line : m_host->params())
            rows.append({u"*BDE*"_s + line.section(u'=', 0, 0), line.section(u'=', 1), ++order});
        writeSessionRows(*m_host, rows);
        m_module->DBSync(m_host->handle());

        m_module->executa(false);
        QWidget *lista = visibleWindow("TF_Solicitacao_Compra2_Novo");
        QVERIFY(lista);
        QVERIFY(!visibleWindow("TF_Aprovacao_Solicitacao_Novo"));
        auto *grid = lista->findChild<QAbstractItemView *>(u"DBGrid1"_s);
        QVERIFY(grid && grid->model()->rowCount() > 0);
        auto button = [lista](const char *name) {
            return lista->findChild<QAbstractButton *>(QString::fromLatin1(name));
        };
        QCOMPARE(button("B_Altera")->text(), u"&Visualiza"_s);
        QVERIFY(!button("B_Novo")->isEnabled());
        QVERIFY(!button("B_Exclui")->isEnabled());
        QVERIFY(button("B_Filtro")->isEnabled());
        QVERIFY(button("B_Print")->isEnabled());
        lista->close();
        // Waits with the event loop running, since the window need not be gone the moment close()
        // returns.
        QTRY_VERIFY(!visibleWindow("TF_Solicitacao_Compra2_Novo"));

        bool wasShown = false;
        // the list reads its rows while it is being shown: close it once its modal run is on
        std::function<void()> closeWhenModal = [&] {
            QWidget *screen = QApplication::activeModalWidget();
            if (!screen || !screen->inherits("talix::TF_Solicitacao_Compra2_Novo")) {
                // The lambda schedules itself again by name, which is why it is held in a
                // std::function. Its references stay valid because the modal executa below returns
                // only after the list has closed.
                QTimer::singleShot(5, closeWhenModal);
                return;
            }
            wasShown = true;
            screen->close();
        };
        // Armed before the modal call, because nothing after that call runs until the list is
        // closed.
        QTimer::singleShot(5, closeWhenModal);
        m_module->executa(true);
        QVERIFY(wasShown);
        QVERIFY(QApplication::instance()->property("talixModuleError").toString().isEmpty());
    }
    // Older server objects keep both screens closed, with a message in the session's language
    // naming the versions found and needed; newer ones serve this build.
    void serverObjectsVersionIsChecked_data()
    {
        QTest::addColumn<QString>("change"); // run as the administrator before DBSync
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("message"); // empty: the screens open
        const int needed = TALIX_OBJECTS_VERSION;
        // Pads a version to three digits, as the messages show it: 7 becomes 007.
        const auto v = [](int n) { return u"%1"_s.arg(n, 3, 10, QChar(u'0')); };
        const QString unrecorded =
            u"O banco de dados não registra a versão dos objetos do módulo no servidor; este "
            "módulo precisa da versão %1. Peça ao administrador do banco de dados que execute "
            "talix-dbsetup."_s.arg(v(needed));
        QTest::newRow("no record of versions")
            << u"DROP TABLE talix.versao_objetos"_s << u"1"_s << unrecorded;
        // An empty table and a missing one are different situations on the server, but the user
        // gets the same message.
        QTest::newRow("no version recorded")
            << u"DELETE FROM talix.versao_objetos"_s << u"1"_s << unrecorded;
        QTest::newRow("no record, in English")
            << u"DROP TABLE talix.versao_objetos"_s << u"3"_s
            << u"The database does not record the version of the module's server objects; this "
               "module needs version %1. Ask the database administrator to run talix-dbsetup."_s
                   .arg(v(needed));
        // Deleting from the needed version upwards leaves the one before it as the highest. With
        // needed at 1 nothing would remain, and that is the case of no recorded version.
        if (needed > 1)
            QTest::newRow("one version behind")
                << u"DELETE FROM talix.versao_objetos WHERE versao >= %1"_s.arg(needed) << u"2"_s
                << u"La base de datos tiene los objetos del módulo en la versión %1; este módulo "
                   "necesita la versión %2. Pida al administrador de la base de datos que "
                   "ejecute talix-dbsetup."_s.arg(v(needed - 1), v(needed));
        QTest::newRow("newer") << u"INSERT INTO talix.versao_objetos (versao, nome) VALUES (%1, "
                                  "'futura')"_s.arg(needed + 1)
                               << u"1"_s << QString();
        QTest::newRow("current") << QString() << u"1"_s << QString();
    }
    void serverObjectsVersionIsChecked()
    {
        QFETCH(QString, change);
        QFETCH(QString, language);
        QFETCH(QString, message);
        connectHost(u"ASOUZA"_s, u"talix"_s, TestDatabase::Template::Demo);
        if (!change.isEmpty())
            m_server->exec(change);
        writeSessionRows(*m_host, {{u"*BDE*LANGUAGE"_s, language, 1}});
        m_module->DBSync(m_host->handle());
        // The message is already set after DBSync, before a screen has been asked for.
        QCOMPARE(qApp->property("talixModuleError").toString(), message);

        Watch watch;
        watch.run([&] { m_module->executa(true); });
        QCOMPARE(watch.screen, message.isEmpty());
        QCOMPARE(watch.messages, message.isEmpty() ? QStringList() : QStringList{message});
        // Refusing the screen must not clear the reason, so the property still holds the same
        // message.
        QCOMPARE(qApp->property("talixModuleError").toString(), message);

        // the request list the ERP's menu opens is kept closed the same way
        SessionRows rows{{u"*BDE*TELA"_s, u"SOLICITACAO_COMPRA"_s, 1},
                         {u"*BDE*LANGUAGE"_s, language, 2}};
        // The first DBSync consumed the language row, so it is written again next to TELA; without
        // it the message would fall back to Portuguese. The host's parameters continue from 3.
        int order = 2;
        for (const QString &line : m_host->params())
            rows.append({u"*BDE*"_s + line.section(u'=', 0, 0), line.section(u'=', 1), ++order});
        writeSessionRows(*m_host, rows);
        m_module->DBSync(m_host->handle());
        Watch list;
        // The modeless call leaves the list open, and Watch does not look for its class, so the
        // window is still there for the checks below and is closed by hand.
        list.run([&] { m_module->executa(false); });
        QCOMPARE(visibleWindow("TF_Solicitacao_Compra2_Novo") != nullptr, message.isEmpty());
        QCOMPARE(list.messages, message.isEmpty() ? QStringList() : QStringList{message});
        if (QWidget *lista = visibleWindow("TF_Solicitacao_Compra2_Novo"))
            lista->close();
    }
};

QTEST_MAIN(TestModule)
#include "tst_module.moc"
