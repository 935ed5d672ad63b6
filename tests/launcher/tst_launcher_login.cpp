// The host's own login, on a workstation that keeps the user's password (a password file,
// PGPASSWORD, a service file): only the password typed, or handed by a script, logs in, and an
// empty one is refused before anything is tried.
#include "dbaccess/Database.h"
#include "launcher/Host.h"
#include "launcher/LoginDialog.h"
#include "tests/support/TestDatabase.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace talix;
using talix::launcher::Host;
using talix::launcher::LoginDialog;
using talix::launcher::Options;
using talix::test::TestDatabase;

namespace {

// Every place libpq looks for a password when none is given holds `password`.
class StoredPasswords
{
public:
    explicit StoredPasswords(const QString &password)
    {
        const QString passfile = m_dir.filePath(u"pgpass"_s);
        write(passfile, "*:*:*:*:" + password.toUtf8() + '\n');
        QFile::setPermissions(passfile, QFile::ReadOwner | QFile::WriteOwner);
        const QString services = m_dir.filePath(u"pg_service.conf"_s);
        write(services, "[talix]\npassword=" + password.toUtf8() + '\n');
        qputenv("PGPASSFILE", passfile.toLocal8Bit());
        qputenv("PGPASSWORD", password.toUtf8());
        qputenv("PGSERVICEFILE", services.toLocal8Bit());
        qputenv("PGSERVICE", "talix");
    }
    ~StoredPasswords()
    {
        for (const char *v : {"PGPASSFILE", "PGPASSWORD", "PGSERVICEFILE", "PGSERVICE"})
            qunsetenv(v);
    }
    StoredPasswords(const StoredPasswords &) = delete;
    StoredPasswords &operator=(const StoredPasswords &) = delete;

private:
    static void write(const QString &name, const QByteArray &text)
    {
        QFile f(name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QTemporaryDir m_dir;
};

} // namespace

class TestLauncherLogin : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_server;

    Options options() const
    {
        Options o;
        o.server = TestDatabase::socketDir();
        o.database = m_server->name();
        return o;
    }

private slots:
    void init() { m_server = std::make_unique<TestDatabase>(); }
    void cleanup() { m_server.reset(); }

    void onlyTheGivenPasswordLogsIn_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("wrong") << u"errada"_s << false;
        QTest::newRow("right") << u"senha"_s << true;
    }
    void onlyTheGivenPasswordLogsIn()
    {
        QFETCH(QString, given);
        QFETCH(bool, accepted);
        const StoredPasswords stored(u"senha"_s);
        Host host(options());
        const QString error = host.connect(u"APROVADOR"_s, given);
        QCOMPARE(host.database().isConnected(), accepted);
        QCOMPARE(error.isEmpty(), accepted);
        if (given.isEmpty())
            QVERIFY2(error.contains(u"senha"_s), qPrintable(error));
        // the component keeps no password, whatever happened
        QVERIFY(!host.database().hasParam(u"PASSWORD"_s));
    }

    // An empty password is not even tried: a server that does not exist gives no other error.
    void anEmptyPasswordIsNotTried()
    {
        Options o = options();
        o.server = u"/nao/existe"_s;
        Host host(o);
        const QString error = host.connect(u"APROVADOR"_s, QString());
        QVERIFY(!host.database().isConnected());
        QVERIFY2(!error.contains(u"/nao/existe"_s), qPrintable(error));
    }

    // The dialog says so and stays open, so that the password can be typed.
    void theDialogAsksForThePassword()
    {
        LoginDialog dialog(u"APROVADOR"_s, TestDatabase::socketDir());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *ok = dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
        ok->click();
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        auto *error = dialog.findChild<QLabel *>(u"errorLabel"_s);
        QVERIFY(error->isVisible());
        QCOMPARE(error->text(), u"Digite a senha."_s);
        auto *password = dialog.findChild<QLineEdit *>(u"passwordEdit"_s);
        QVERIFY(password->hasFocus());
        QTest::keyClicks(password, u"senha"_s);
        QTest::keyClick(password, Qt::Key_Return);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.takePassword(), u"senha"_s);
    }
};

QTEST_MAIN(TestLauncherLogin)
#include "tst_launcher_login.moc"
