// The module's life in the host's process at its ends: entry points called after LibExit,
// and a host that unloads the library without calling LibExit first.
#include "dbaccess/Database.h"
#include "dbaccess/Query.h"
#include "tests/module/ModuleHost.h"
#include "tests/support/TestDatabase.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace talix;
using talix::test::ModuleHost;
using talix::test::TestDatabase;

namespace {

// The module's windows on the screen, and all it still has.
int moduleWindows(bool visibleOnly)
{
    int n = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (QByteArray(w->metaObject()->className()).startsWith("talix::") &&
            (!visibleOnly || w->isVisible()))
            ++n;
    return n;
}

// The host's session parameters, with TELA asking the entry point for the request list.
void askForTheRequestList(db::Database &host)
{
    db::Query q(&host);
    q.setSqlText(u"INSERT INTO talix.talix_session(name, c_value, n_value) VALUES (:n, :v, :o)"_s);
    const QStringList lines = QStringList{u"TELA=SOLICITACAO_COMPRA"_s} + host.params();
    for (int i = 0; i < lines.size(); ++i) {
        q.param(u"n"_s).setAsString(u"*BDE*"_s + lines.at(i).section(u'=', 0, 0));
        q.param(u"v"_s).setAsString(lines.at(i).section(u'=', 1));
        q.param(u"o"_s).setAsFloat(i + 1);
        q.execSql();
    }
}

QString moduleError()
{
    return qApp->property("talixModuleError").toString();
}

} // namespace

class TestModuleLifecycle : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_server;
    std::unique_ptr<db::Database> m_host;
    ModuleHost m_module;

private slots:
    void init()
    {
        qApp->setProperty("talixModuleError", QVariant());
        m_server = std::make_unique<TestDatabase>(TestDatabase::Template::Demo);
        m_host = std::make_unique<db::Database>(u"Host"_s);
        m_host->setParams(m_server->paramList(u"ASOUZA"_s, u"talix"_s));
        m_host->open();
        QVERIFY2(m_module.load(), qPrintable(m_module.errorString()));
    }
    void cleanup()
    {
        m_module.unload();
        m_host.reset();
        m_server.reset();
    }

    void callsAfterLibExitAreRefused()
    {
        m_module.DBSync(m_host->handle());
        QVERIFY2(moduleError().isEmpty(), qPrintable(moduleError()));
        m_module.LibExit();

        // each call says what happened, opens nothing and leaves the host's connection alone
        m_module.executa(false);
        QVERIFY2(moduleError().contains(u"executa_confirma_compra"_s) &&
                     moduleError().contains(u"LibExit"_s),
                 qPrintable(moduleError()));
        QCOMPARE(moduleWindows(true), 0);
        qApp->setProperty("talixModuleError", QVariant());
        m_module.DBSync(m_host->handle());
        QVERIFY2(moduleError().contains(u"DBSync"_s) && moduleError().contains(u"LibExit"_s),
                 qPrintable(moduleError()));
        // a second LibExit is no failure
        qApp->setProperty("talixModuleError", QVariant());
        m_module.LibExit();
        QVERIFY2(moduleError().isEmpty(), qPrintable(moduleError()));

        QVERIFY(m_module.unload());
        QVERIFY(!ModuleHost::mapped());
        db::Query q(m_host.get());
        q.setSqlText(u"SELECT 1"_s);
        q.open();
        QCOMPARE(q.field(0).value().toInt(), 1);
    }

    // A screen the host left open, or closed just before, is gone with LibExit together with
    // its grids: nothing of it can reach the connection the module no longer has.
    void libExitTakesTheScreensLeftOpen_data()
    {
        QTest::addColumn<bool>("requestList");
        QTest::addColumn<bool>("closedFirst");
        QTest::newRow("pending, open") << false << false;
        QTest::newRow("request list, open") << true << false;
        QTest::newRow("request list, closed just before") << true << true;
    }
    void libExitTakesTheScreensLeftOpen()
    {
        QFETCH(bool, requestList);
        QFETCH(bool, closedFirst);
        QTest::failOnWarning(QRegularExpression(u"still alive"_s));
        if (requestList)
            askForTheRequestList(*m_host);
        m_module.DBSync(m_host->handle());
        m_module.executa(false);
        QCOMPARE(moduleWindows(true), 1);
        if (closedFirst)
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->isVisible() && w->inherits("talix::TF_Solicitacao_Compra2_Novo"))
                    w->close();
        m_module.LibExit();
        QVERIFY2(moduleError().isEmpty(), qPrintable(moduleError()));
        QCOMPARE(moduleWindows(true), 0);
        QVERIFY(m_module.unload());
        QCOMPARE(moduleWindows(false), 0);
    }

    void unloadingWithoutLibExit()
    {
        m_module.DBSync(m_host->handle());
        m_module.executa(false); // modeless: the screen stays open
        QCOMPARE(moduleWindows(true), 1);
        QVERIFY2(moduleError().isEmpty(), qPrintable(moduleError()));

        // the library releases itself: no window of its code is left behind
        QVERIFY(m_module.unload());
        QVERIFY2(!ModuleHost::mapped(), "the module stayed mapped after unloading");
        QCOMPARE(moduleWindows(false), 0);
        QTest::qWait(20); // the host's event loop goes on without the module's code
        // the connection the host handed over is still the host's, and open
        db::Query q(m_host.get());
        q.setSqlText(u"SELECT session_user::text"_s);
        q.open();
        QCOMPARE(q.field(0).value().toString(), u"ASOUZA"_s);

        // and the library loads and works again
        QVERIFY2(m_module.load(), qPrintable(m_module.errorString()));
        m_module.DBSync(m_host->handle());
        m_module.executa(false);
        QCOMPARE(moduleWindows(true), 1);
        m_module.LibExit();
        QVERIFY(m_module.unload());
        QCOMPARE(moduleWindows(false), 0);
    }
};

QTEST_MAIN(TestModuleLifecycle)
#include "tst_module_lifecycle.moc"
