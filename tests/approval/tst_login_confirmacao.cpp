// The password confirmation: the server itself accepts or refuses a second login.
#include "approval/TF_Login_Confirmacao.h"
#include "dbaccess/Database.h"
#include "dbaccess/Session.h"
#include "framework/controls/Editors.h"
#include "framework/core/Prompts.h"
#include "tests/approval/ApprovalFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace talix;
using namespace talix::test;

// Runs the password dialog against a test server and checks when it reports a successful login.
// Each test row gets a new module fixture with the approval data and a host connection as
// APROVADOR. Some tests go through LoginConfirmation, which fills in the session's user, while
// others use the window directly and supply the name themselves. Input happens in a Modals handler
// while the dialog runs, and results are mostly captured there and compared after it returns.
class TestLoginConfirmacao : public QObject
{
    Q_OBJECT

    std::unique_ptr<ModuleFixture> m_module;
    std::unique_ptr<ErrorLog> m_log;

    static void typePassword(TF_Login_Confirmacao *w, const QString &text)
    {
        w->Senha->clear();
        w->Senha->setFocus();
        QTest::keyClicks(w->Senha, text);
    }

private slots:
    void init()
    {
        m_module = std::make_unique<ModuleFixture>();
        m_module->server().exec(kApprovalFixture);
        useHostConnection(*DataModule_Library->Database1, m_module->server(), m_module->host(),
                          u"APROVADOR"_s);
        m_log = std::make_unique<ErrorLog>();
    }
    // Released in the reverse order of init(), so the error log goes before the module it was
    // created after.
    void cleanup()
    {
        m_log.reset();
        m_module.reset();
    }

    void wrongTwiceThenRightConnectsAsTheSessionUser()
    {
        prompts::Script script;
        LoginConfirmation login(nullptr);
        TF_Login_Confirmacao *w = login.window();
        QCOMPARE(F_Login_Confirmacao, w);
        // Taken before the dialog runs, so the comparison at the end shows whether the login
        // attempts left a connection behind.
        const int before = db::Session::instance().connectionCount();
        QStringList typed;
        QList<int> messagesAfter;
        QList<bool> openAfter, focusInSenha;
        QString userShown;
        Modals modals;
        modals.then([&](QWidget *) {
            userShown = w->Usuario->text();
            // The three attempts share one run of the dialog. Text, message count, visibility and
            // focus are recorded after each, because a later attempt would overwrite them.
            for (const QString &attempt : {u"errada"_s, u"SENHA"_s, u"senha"_s}) {
                typePassword(w, attempt);
                typed << w->Senha->text();
                QTest::keyClick(w->Senha, Qt::Key_Return);
                messagesAfter << int(script.shown().size());
                openAfter << w->isVisible();
                focusInSenha << (QApplication::focusWidget() == w->Senha);
            }
        });
        bool result = false;
        modals.run([&] { result = login.confirmed(); });

        QVERIFY(modals.clean());
        QVERIFY2(m_log->errors().isEmpty(), qPrintable(m_log->text()));
        QCOMPARE(userShown, u"APROVADOR"_s);
        QVERIFY(!w->Usuario->isEnabled());
        // the name is given: only the password is asked for
        QCOMPARE(w->Label1->text(), u"Digite a senha"_s);
        // the password goes as typed: in capitals it is not the password
        QCOMPARE(typed, (QStringList{u"errada"_s, u"SENHA"_s, u"senha"_s}));
        // The counts are running totals: each of the two refusals adds one message and the
        // accepted password adds none.
        QCOMPARE(messagesAfter, (QList<int>{1, 2, 2}));
        QCOMPARE(openAfter, (QList<bool>{true, true, false}));
        // The third entry is left out because the window has closed by then and its focus no
        // longer matters.
        QCOMPARE(focusInSenha.mid(0, 2), (QList<bool>{true, true}));
        for (const auto &shown : script.shown()) {
            QCOMPARE(shown.text, u"Senha e usuário não combinam !"_s);
            QCOMPARE(shown.icon, prompts::Icon::Error);
        }
        QVERIFY(result);
        QVERIFY(w->conectou);
        QCOMPARE(w->current_user, u"APROVADOR"_s);
        // the test session ended with the window, and nothing kept the password
        QVERIFY(!w->Database_Login->isConnected());
        QCOMPARE(db::Session::instance().connectionCount(), before);
        QVERIFY(!w->Database_Login->hasParam(u"PASSWORD"_s));
        QVERIFY(w->Senha->text().isEmpty());
        QCOMPARE(w->Database_Login->param(u"USER NAME"_s), u"APROVADOR"_s);
        QCOMPARE(w->Database_Login->param(u"DATABASE NAME"_s), m_module->server().name());
    }

    void theServerChecksUserAndPassword_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("accepted");
        // Typed in small letters and expected as SOLICITANTE, so this row also covers the
        // upper-casing of the name. The role differs from the session's user, which shows that the
        // login is made with the name in the window.
        QTest::newRow("another real role") << u"solicitante"_s << u"senha"_s << true;
        QTest::newRow("right password, unknown role") << u"NINGUEM"_s << u"senha"_s << false;
        // The name is valid here, so the refusal comes from the password alone.
        QTest::newRow("empty password") << u"APROVADOR"_s << u""_s << false;
    }
    void theServerChecksUserAndPassword()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(bool, accepted);
        prompts::Script script;
        TF_Login_Confirmacao w;
        QString shownUser;
        Modals modals;
        modals.then([&](QWidget *) {
            w.Usuario->clear();
            w.Usuario->setFocus();
            QTest::keyClicks(w.Usuario, user);
            shownUser = w.Usuario->text();
            typePassword(&w, password);
            w.B_OK->click();
            // A refused login leaves the dialog open, and cancelling it lets exec() return. An
            // accepted one has already closed it.
            if (w.isVisible())
                w.B_Cancela->click();
        });
        modals.run([&] { w.exec(); });
        QVERIFY(modals.clean());
        QCOMPARE(shownUser, user.toUpper());
        QCOMPARE(w.conectou, accepted);
        QCOMPARE(script.shown().size(), accepted ? 0 : 1);
        // The user is recorded on success alone; after a refusal followed by cancel, current_user
        // is still empty.
        QCOMPARE(w.current_user, accepted ? user.toUpper() : QString());
    }

    void cancellingGivesFalseWithoutAMessage_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("cancel button") << u"cancel"_s;
        QTest::newRow("Esc in the password") << u"esc password"_s;
        QTest::newRow("Esc in the user name") << u"esc user"_s;
        QTest::newRow("title-bar close") << u"close"_s;
    }
    void cancellingGivesFalseWithoutAMessage()
    {
        QFETCH(QString, how);
        prompts::Script script;
        TF_Login_Confirmacao w;
        Modals modals;
        modals.then([&](QWidget *) {
            // The right password is typed before each way out, so a false result comes from
            // cancelling and not from a refused login.
            typePassword(&w, u"senha"_s);
            if (how == u"cancel"_s) {
                w.B_Cancela->click();
            } else if (how == u"esc password"_s) {
                QTest::keyClick(w.Senha, Qt::Key_Escape);
            } else if (how == u"esc user"_s) {
                // The focus has to move first, because typePassword() leaves it in the password
                // field and Esc is to be tested from the name field.
                w.Usuario->setFocus();
                QTest::keyClick(w.Usuario, Qt::Key_Escape);
            } else {
                w.close();
            }
        });
        modals.run([&] { w.exec(); });
        QVERIFY(modals.clean());
        QVERIFY(!w.conectou);
        QVERIFY(w.current_user.isEmpty());
        QVERIFY(script.shown().isEmpty());
        QVERIFY(!w.Database_Login->isConnected());
    }

    void enterInTheUserNameDoesNothing()
    {
        prompts::Script script;
        TF_Login_Confirmacao w;
        bool stillOpen = false, focusStayed = false;
        QString afterLeaving;
        Modals modals;
        modals.then([&](QWidget *) {
            w.Usuario->setFocus();
            // The dialog must stay open with the focus still in the name field, and no message may
            // appear.
            QTest::keyClick(w.Usuario, Qt::Key_Return);
            stillOpen = w.isVisible();
            focusStayed = QApplication::focusWidget() == w.Usuario;
            // text put in by other means is upper-cased when the field is left
            w.Usuario->setText(u"chefe"_s);
            // Moving the focus is what triggers the upper-casing, so the text is read after this
            // line: chefe becomes CHEFE.
            w.Senha->setFocus();
            afterLeaving = w.Usuario->text();
            w.B_Cancela->click();
        });
        modals.run([&] { w.exec(); });
        QVERIFY(modals.clean());
        QVERIFY(stillOpen);
        QVERIFY(focusStayed);
        QCOMPARE(afterLeaving, u"CHEFE"_s);
        // No session user was filled in, so the prompt asks for both name and password; with
        // LoginConfirmation it asks for the password alone.
        QCOMPARE(w.Label1->text(), u"Digite o nome do usuário e a senha"_s);
        QVERIFY(script.shown().isEmpty());
    }

    void permiteClienteDevRomaneioReadsTheShownUser_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("flag 1") << u"APROVADOR"_s << true;
        QTest::newRow("flag 0") << u"CHEFE"_s << false;
        // A name without an employee row gives false, the same answer as a flag of 0.
        QTest::newRow("no such employee") << u"NINGUEM"_s << false;
    }
    void permiteClienteDevRomaneioReadsTheShownUser()
    {
        QFETCH(QString, user);
        QFETCH(bool, allowed);
        // Must come before LoginConfirmation is created: without a window there is no user to look
        // up, and the answer is false.
        QVERIFY(!permiteClienteDevRomaneio()); // no window
        LoginConfirmation login(nullptr);
        // Replaces the name of the session user, so the answer follows the text in the window. The
        // dialog is not run and no password is needed.
        login.window()->Usuario->setText(user);
        QCOMPARE(permiteClienteDevRomaneio(), allowed);
    }
};

QTEST_MAIN(TestLoginConfirmacao)
#include "tst_login_confirmacao.moc"
