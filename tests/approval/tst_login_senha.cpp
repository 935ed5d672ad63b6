// The password confirmation on a workstation that keeps the user's password (a password
// file, PGPASSWORD, a service file), and with passwords that have capital letters.
#include "approval/TF_Login_Confirmacao.h"
#include "dbaccess/Database.h"
#include "dbaccess/DbError.h"
#include "dbaccess/Session.h"
#include "framework/controls/Editors.h"
#include "framework/core/Prompts.h"
#include "tests/approval/ApprovalFixture.h"

#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace talix;
using namespace talix::test;

namespace {

// Every place libpq looks for a password when none is given holds `password`, for as long as
// the object lives.
class StoredPasswords
{
public:
    // The variables belong to the whole process, so a connection the dialog opens while the object
    // lives sees them too.
    explicit StoredPasswords(const QString &password)
    {
        const QString passfile = m_dir.filePath(u"pgpass"_s);
        // The four asterisks match any host, port, database and user. The password is written
        // unescaped, so pass none with a colon or backslash.
        write(passfile, "*:*:*:*:" + password.toUtf8() + '\n');
        // On Unix libpq ignores a password file that group or others can read, and the test would
        // then prove nothing about it.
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
        // Removes the variables rather than restoring them, so values set before the object was
        // built are gone too.
        for (const char *v : {"PGPASSFILE", "PGPASSWORD", "PGSERVICEFILE", "PGSERVICE"})
            qunsetenv(v);
    }
    // A copy's destructor would clear the variables while the other object still relied on them.
    StoredPasswords(const StoredPasswords &) = delete;
    StoredPasswords &operator=(const StoredPasswords &) = delete;

private:
    static void write(const QString &name, const QByteArray &text)
    {
        QFile f(name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // Destroyed after the destructor's body, so the variables are unset before the files they
    // point to are deleted.
    QTemporaryDir m_dir;
};

} // namespace

class TestLoginSenha : public QObject
{
    Q_OBJECT

    std::unique_ptr<ModuleFixture> m_module;

    // Builds the fixture first because the server and host connection that Database1 is then
    // pointed at come from it.
    void logInAs(const QString &user, const QString &password)
    {
        m_module = std::make_unique<ModuleFixture>(TestDatabase::Template::Schema, user, password);
        useHostConnection(*DataModule_Library->Database1, m_module->server(), m_module->host(),
                          user);
    }

private slots:
    void cleanup() { m_module.reset(); }

    void storedPasswordsNeverConfirm_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        // The empty row is the one libpq would fill in from the stored sources: it looks there
        // only when no password is given.
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("wrong") << u"errada"_s << false;
        QTest::newRow("right") << u"senha"_s << true;
    }
    void storedPasswordsNeverConfirm()
    {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        logInAs(u"APROVADOR"_s, u"senha"_s);
        // Stored only after logInAs(), so the fixture is set up without it. The stored password is
        // APROVADOR's right one, so any fallback to it would turn the expected refusal into an
        // acceptance.
        const StoredPasswords stored(u"senha"_s);
        prompts::Script script;
        LoginConfirmation login(nullptr);
        TF_Login_Confirmacao *w = login.window();
        Modals modals;
        modals.then([&](QWidget *) {
            w->Senha->setFocus();
            QTest::keyClicks(w->Senha, typed);
            QTest::keyClick(w->Senha, Qt::Key_Return);
            // A refusal leaves the dialog open, and confirmed() returns only once it closes; after
            // an acceptance the window is already hidden and Cancel is not pressed.
            if (w->isVisible())
                w->B_Cancela->click();
        });
        bool confirmed = false;
        modals.run([&] { confirmed = login.confirmed(); });
        QVERIFY(modals.clean());
        QCOMPARE(confirmed, accepted);
        QCOMPARE(script.shown().size(), accepted ? 0 : 1);
        if (!accepted)
            QCOMPARE(script.shown().first().text, u"Senha e usuário não combinam !"_s);
    }

    // The password goes as typed, and after a refusal typing replaces the wrong one.
    void capitalLettersAndRetyping()
    {
        logInAs(u"CAPITAL"_s, u"Senha.Forte"_s);
        prompts::Script script;
        LoginConfirmation login(nullptr);
        TF_Login_Confirmacao *w = login.window();
        QString keptAfterRefusal, selectedAfterRefusal;
        Modals modals;
        modals.then([&](QWidget *) {
            w->Senha->setFocus();
            // Differs from the real password only in case, so accepting it would mean the case was
            // folded on the way.
            QTest::keyClicks(w->Senha, u"senha.forte"_s);
            QTest::keyClick(w->Senha, Qt::Key_Return);
            keptAfterRefusal = w->Senha->text();
            selectedAfterRefusal = w->Senha->selectedText();
            // Typed with no clearing in between: without the selection the field would hold
            // senha.forteSenha.Forte and be refused a second time.
            QTest::keyClicks(w->Senha, u"Senha.Forte"_s);
            QTest::keyClick(w->Senha, Qt::Key_Return);
        });
        bool confirmed = false;
        modals.run([&] { confirmed = login.confirmed(); });
        QVERIFY(modals.clean());
        QCOMPARE(keptAfterRefusal, u"senha.forte"_s);
        QCOMPARE(selectedAfterRefusal, u"senha.forte"_s);
        QCOMPARE(script.shown().size(), 1);
        QVERIFY(confirmed);
        QCOMPARE(w->current_user, u"CAPITAL"_s);
    }

    // An empty password never reaches libpq: not even a server that does not exist is tried.
    void anEmptyPasswordIsNotTried()
    {
        db::Database login(u"Data_Base"_s);
        login.setParams({u"SERVER NAME=/nonexistent/talix"_s, u"USER NAME=APROVADOR"_s});
        login.setTypedPasswordOnly(true);
        const auto openError = [&login] {
            try {
                login.open();
            } catch (const db::DbError &e) {
                return e.message();
            }
            return QString();
        };
        const int before = db::Session::instance().connectionCount();
        const QString refused = openError();
        QVERIFY2(refused.contains(u"não foi tentada"_s), qPrintable(refused));
        QCOMPARE(db::Session::instance().connectionCount(), before);
        // with a password it is tried, and fails on the missing server
        login.setParam(u"PASSWORD"_s, u"senha"_s);
        // The same server and flag now give a different error, which shows that the first refusal
        // came from the missing password alone.
        const QString failed = openError();
        QVERIFY(!failed.isEmpty());
        QVERIFY2(!failed.contains(u"não foi tentada"_s), qPrintable(failed));
    }
};

QTEST_MAIN(TestLoginSenha)
#include "tst_login_senha.moc"
