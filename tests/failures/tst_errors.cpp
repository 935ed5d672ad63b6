// The error window and the accounting inconsistency window, on the module's connection to a
// test database: what Translate shows and copies, the online accounting branch, the fallback
// when the server cannot word a message, and the inconsistency list and its report.
#include "data/DataModule_Library.h"
#include "data/Helpers.h"
#include "data/ModuleError.h"
#include "dbaccess/Database.h"
#include "dbaccess/DbError.h"
#include "dbaccess/Query.h"
#include "dbaccess/QueryModel.h"
#include "failures/TF_Erro.h"
#include "failures/TF_ProcessarContabilizacaoInconsistencia.h"
#include "framework/controls/Editors.h"
#include "framework/core/Abort.h"
#include "framework/core/ModuleApplication.h"
#include "framework/core/Prompts.h"
#include "framework/grid/Grids.h"
#include "tests/support/Modals.h"
#include "tests/support/ModuleFixture.h"
#include "tests/support/PdfReader.h"

#include <QAction>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;
using namespace talix;
using talix::test::Modals;
using talix::test::ModuleFixture;
using talix::test::PdfDocument;
using talix::test::PdfWord;
using talix::test::TestDatabase;

namespace {

// Feeds exceptions to F_Erro->Translate, some built by hand and some raised by real statements,
// and compares the window's text, the clipboard and the rows left in the database. A test that
// needs the database calls start() first, prepares data through server() or onSession(), then runs
// the modal call under Modals, whose handler reads the window and closes it. The last group builds
// the inconsistency window directly and checks its grid, heading, PDF report and preview. F_Erro
// is shared by the whole process, so init makes a new one and cleanup deletes it before the
// fixture goes.
const QString kCrLf = u"\r\n"_s;
const QString kHeader1 = u"****** Mensagem Exibida ******"_s;
const QString kHeader2 = u"****** Mensagem Técnica ******"_s;

// Raw server text with the SQLSTATE in parentheses on its last line. The tests pass it in
// directly, so no table teste_u has to exist for them.
const QString kDuplicateKey =
    u"ERROR:  duplicate key value violates unique constraint \"teste_u_pkey\"\n"
    u"DETAIL:  Key (id)=(1) already exists.\n(23505)"_s;
// Carries the upper-case CTB_ONLINE marker of a failed accounting run. The count of 2 in it is
// just text: whether any inconsistencies are really recorded is up to the test.
const QString kCtbOnline =
    u"ERROR:  CTB_ONLINE: a contabilização do dia 03/06/2024 da empresa 1 não foi "
    u"realizada: 2 inconsistência(s).\nCONTEXT:  PL/pgSQL function talix_fis.contabiliza_online"
    u"\n(P0001)"_s;

// Runs a statement on the module's own connection (the session that owns the inconsistencies).
void onSession(const QString &sql)
{
    db::Query q(&dataBase());
    q.setSqlText(sql);
    // A refused statement leaves here as db::DbError, which tests catch when they want a genuine
    // server failure.
    q.execSql();
}

// Finds the windows among the application's top-level widgets, hidden ones included, so an empty
// list means they are destroyed and not merely closed.
QList<TF_ProcessarContabilizacaoInconsistencia *> inconsistencyWindows()
{
    // A window released with deleteLater lives on until this event is delivered, and no event loop
    // runs between the modal call and the check. Without this line it would still be counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QList<TF_ProcessarContabilizacaoInconsistencia *> out;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *win = qobject_cast<TF_ProcessarContabilizacaoInconsistencia *>(w))
            out.append(win);
    return out;
}

} // namespace

// Holds the fixture of the current test and the helpers around it. The fixture lasts from start()
// to cleanup(), the directory as long as the test object.
class TestErrors : public QObject
{
    Q_OBJECT

    std::unique_ptr<ModuleFixture> m_fx;
    // Receives the exported report; removed with its content when the test object is destroyed.
    QTemporaryDir m_dir;

    // Dereferences the fixture, so start() must have run in the same test.
    TestDatabase &server() { return m_fx->server(); }
    // The empty schema is the default; the test that runs the accounting procedure asks for the
    // demo data. Calling this twice in one test would build the second fixture before the first is
    // destroyed.
    void start(TestDatabase::Template from = TestDatabase::Template::Schema)
    {
        m_fx = std::make_unique<ModuleFixture>(from);
    }
    // Counts through server() and not the module's session, so it sees what that session has
    // committed and still works when rights are revoked from talix_user. The table name goes into
    // the statement as it is.
    int count(const QString &table)
    {
        return server().scalar(u"SELECT count(*) FROM "_s + table).toInt();
    }
    // The work table that the inconsistency window lists.
    int workRows() { return count(u"talix_fis.inconsistencia_contabilizacao"_s); }
    // The package's own copy, filled by registra_inconsistencia. Discarding a run has to empty
    // this table as well as the work table.
    int bufferedRows() { return count(u"talix_fis.inconsistencia_contabil_sessao"_s); }
    // The date by the server's clock, in the format the window's heading uses, so the comparison
    // does not depend on the clock of the machine running the tests.
    QString serverToday()
    {
        return server().scalar(u"SELECT to_char(LOCALTIMESTAMP(0), 'DD/MM/YYYY')"_s).toString();
    }

    // What the modal handler saw, copied out while the window was open. If no window shows, both
    // flags stay false and the texts empty.
    struct Shown
    {
        // True when exactly one window showed and Modals reported no trouble. It does not say
        // which window, so tests check erro along with it.
        bool seen = false;
        bool erro = false; // the window shown was F_Erro
        QString memo;
        QString clipboard;
    };
    // Translate with F_Erro answered: its memo read, the technical information copied, OK pressed.
    Shown translate(const std::exception &e)
    {
        // Nothing is caught here: a test that expects Translate itself to throw has to call it
        // directly.
        Shown s;
        Modals modals;
        modals.then([&](QWidget *w) {
            s.erro = w == F_Erro;
            s.memo = F_Erro->Memo1->toPlainText();
            // Triggers the action without opening the menu. It acts on F_Erro even if another
            // window showed, so the clipboard text means something only when erro is true.
            F_Erro->Copiarinformaestcnicas1->trigger();
            s.clipboard = QGuiApplication::clipboard()->text();
            // Both branches close the window that showed, because Translate does not return while
            // its modal loop runs.
            if (s.erro)
                F_Erro->SpeedButton1->click();
            else
                w->close();
        });
        modals.run([&] { F_Erro->Translate(e); });
        s.seen = modals.shown() == 1 && modals.clean();
        return s;
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // A new window for each test, so no memo or technical text is carried over from the one
    // before.
    void init() { F_Erro = new TF_Erro; }

    void cleanup()
    {
        // The handler goes first: one installed by a test can hold references to that test's
        // locals, such as the call counter in silentAbortNeverReachesTheWindow, which no longer
        // exist here.
        ModuleApplication::instance().setExceptionHandler(nullptr);
        delete F_Erro;
        // Nobody assigned null: the reference has to clear itself when its window is deleted.
        QVERIFY(F_Erro.isNull());
        // The fixture goes last, so the window is destroyed while the module and its database are
        // still there.
        m_fx.reset();
    }

    // ------------------------------------------------------------ the error window

    // A window that goes by any road (its owner deleted, a deferred delete) is never reached
    // through its process-wide reference again.
    void windowReferenceForgetsTheWindowThatWent()
    {
        // Drops the window made by init, which would otherwise leak when the reference is pointed
        // at another one.
        delete F_Erro;
        auto *owner = new QWidget;
        F_Erro = new TF_Erro(owner);
        // Deletes the window as a child of its owner, without going through F_Erro.
        delete owner;
        QVERIFY(F_Erro.isNull());

        F_Erro = new TF_Erro;
        F_Erro->deleteLater();
        // deleteLater only posts an event, and no event loop is running to deliver it, so it is
        // delivered by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(F_Erro.isNull());
        // Leaves a live window behind, the state init had set up.
        F_Erro = new TF_Erro;
    }

    // Raises a real duplicate key error on the module's session and asks the server for its
    // wording separately, so the expected text is not written out here in full.
    void serverErrorShowsTheServersWordingAndCopiesBothTexts()
    {
        start();
        // The table is created through server(), so the module's session needs the grant to insert
        // into it.
        server().exec(
            u"CREATE TABLE public.teste_u(id int PRIMARY KEY); GRANT ALL ON public.teste_u TO talix_user;"_s);
        onSession(u"INSERT INTO public.teste_u VALUES (1)"_s);
        // Keeps a copy of the error, since the caught object is gone once the catch block ends.
        std::optional<db::DbError> error;
        try {
            onSession(u"INSERT INTO public.teste_u VALUES (1)"_s);
        } catch (const db::DbError &e) {
            error = e;
        }
        QVERIFY(error);
        const QString raw = error->message();
        // The $raw$ quoting lets the message contain quotes and line breaks without escaping.
        const QString readable =
            server().scalar(u"SELECT pkg_erro.mensagem_erro($raw$%1$raw$)"_s.arg(raw)).toString();
        // Makes sure the server really rewords this message. If readable equalled raw, the
        // comparisons below could not tell the two texts apart.
        QVERIFY2(readable.startsWith(u"Registro duplicado"_s) && readable != raw,
                 qPrintable(readable));

        const Shown s = translate(*error);
        QVERIFY(s.seen && s.erro);
        // OK hides the window but does not destroy it, so its technical text can still be read
        // below.
        QVERIFY(!F_Erro->isVisible());
        QCOMPARE(s.memo, readable);
        QCOMPARE(F_Erro->sMensagemTecnica, raw);
        // The first text is followed by its line end and two empty lines, then the second heading.
        // The raw text is expected with the line ends it came with.
        QCOMPARE(s.clipboard, kHeader1 + kCrLf + readable + kCrLf + kCrLf + kCrLf + kHeader2 +
                                  kCrLf + raw + kCrLf);
    }

    void copiedInformationHasTheFiveItemLayout_data()
    {
        QTest::addColumn<QString>("wording");
        QTest::addColumn<QString>("memo");
        QTest::addColumn<QString>("copied");
        // Line breaks in the message become CR LF in the copy, and the last line gets one too; two
        // empty lines follow before the second heading.
        QTest::newRow("three lines")
            << u"'Linha 1' || E'\\n' || 'Linha 2' || E'\\n' || 'Linha 3'"_s
            << u"Linha 1\nLinha 2\nLinha 3"_s
            << kHeader1 + kCrLf + u"Linha 1\r\nLinha 2\r\nLinha 3\r\n"_s + kCrLf + kCrLf +
                   kHeader2 + kCrLf + u"falha técnica"_s + kCrLf;
        // An empty message adds no line of its own, not even a line end, so just the two empty
        // lines separate the headings. The raw text does not take its place in the memo either.
        QTest::newRow("null") << u"NULL"_s << QString()
                              << kHeader1 + kCrLf + kCrLf + kCrLf + kHeader2 + kCrLf +
                                     u"falha técnica"_s + kCrLf;
    }

    void copiedInformationHasTheFiveItemLayout()
    {
        QFETCH(QString, wording);
        QFETCH(QString, memo);
        QFETCH(QString, copied);
        start();
        // Replaces the wording function in the test's database with one that ignores its argument.
        // The wording column is an SQL expression, not a string, which is how a real NULL can be
        // returned.
        server().exec(
            u"CREATE OR REPLACE FUNCTION pkg_erro.mensagem_erro(p_texto text) RETURNS text "
            u"LANGUAGE sql AS $$ SELECT %1::text $$"_s.arg(wording));
        // A plain std::runtime_error is sent to the server for wording too, not just a DbError.
        const Shown s = translate(std::runtime_error("falha técnica"));
        QVERIFY(s.seen && s.erro);
        QCOMPARE(s.memo, memo);
        QCOMPARE(s.clipboard, copied);
    }

    // A failure the module worded itself is shown as it is, while the server rewords its own;
    // a marker in its text is no accounting run either.
    void moduleErrorsAreShownAsWorded_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("input") << u"input"_s << u"'31/02/2026' não é uma data válida"_s;
        QTest::newRow("file") << u"file"_s
                              << u"Não foi possível ler o arquivo /tmp/x: Permission denied"_s;
        QTest::newRow("window") << u"window"_s << u"A janela de pesquisa não está disponível."_s;
        // Has the server's prefix, the accounting marker and an SQLSTATE, but travels as an
        // InputError. The type of the exception must decide, not its text.
        QTest::newRow("looks like the server's")
            << u"input"_s << u"ERROR:  CTB_ONLINE: nada\n(P0001)"_s;
    }

    void moduleErrorsAreShownAsWorded()
    {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        start();
        // Bait for the accounting branch: if it were taken by mistake, this row would be listed
        // and then discarded, and the row count at the end would be 0.
        onSession(
            u"INSERT INTO talix_fis.inconsistencia_contabilizacao (codigo_empresa, chave) VALUES (1, 9)"_s);
        server().exec(u"CREATE OR REPLACE FUNCTION pkg_erro.mensagem_erro(p_texto text) RETURNS "
                      u"text LANGUAGE sql AS $$ SELECT 'reescrita'::text $$"_s);
        // A control: a DbError does come back reworded, so an unchanged text below means that the
        // server's wording was not used.
        QCOMPARE(translate(db::DbError(u"falha do servidor"_s)).memo, u"reescrita"_s);

        Shown s;
        // The table carries a name for the exception type, and the matching type is constructed
        // here.
        if (kind == u"input"_s)
            s = translate(InputError(text));
        else if (kind == u"file"_s)
            s = translate(FileError(text));
        else
            s = translate(WindowUnavailableError(text));
        QVERIFY(s.seen && s.erro);
        QCOMPARE(s.memo, text);
        QCOMPARE(F_Erro->sMensagemTecnica, text);
        QVERIFY(inconsistencyWindows().isEmpty());
        QCOMPARE(workRows(), 1);
    }

    // The main and keypad keys have different key codes, so handling one does not cover the other.
    void enterInTheMessageClosesTheWindow_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    }

    void enterInTheMessageClosesTheWindow()
    {
        QFETCH(int, key);
        start();
        bool closedByKey = false;
        QString memoAfter;
        Modals modals;
        modals.then([&](QWidget *) {
            F_Erro->activateWindow();
            F_Erro->Memo1->setFocus();
            // The key press goes to the memo, where it could also insert a line break. The handler
            // has no other way of closing the window, so the key alone has to end the modal call.
            QTest::keyClick(F_Erro->Memo1, Qt::Key(key));
            closedByKey = !F_Erro->isVisible();
            // The text must be unchanged: the key closes the window and is not typed into the
            // message.
            memoAfter = F_Erro->Memo1->toPlainText();
        });
        modals.run([&] { F_Erro->Translate(std::runtime_error("Mensagem qualquer")); });
        QVERIFY(modals.clean());
        QVERIFY(closedByKey);
        QCOMPARE(memoAfter, u"Mensagem qualquer"_s);
    }

    void serverThatCannotWordTheMessageShowsTheRawText_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("statement refused") << u"revoke"_s;
        QTest::newRow("module detached") << u"detach"_s;
    }

    void serverThatCannotWordTheMessageShowsTheRawText()
    {
        QFETCH(QString, how);
        start();
        if (how == u"revoke"_s) {
            // PUBLIC is named as well because PostgreSQL lets everyone execute a new function by
            // default; revoking from talix_user alone could leave that right in place.
            server().exec(
                u"REVOKE EXECUTE ON FUNCTION pkg_erro.mensagem_erro(text) FROM PUBLIC, talix_user"_s);
        } else {
            // The other way to fail: the module has no open connection through which to ask for
            // the wording.
            DataModule_Library->Database1->close();
        }
        // Built by hand, so the expected text is known exactly and no statement has to fail on the
        // session first.
        const Shown s = translate(db::DbError(kDuplicateKey, u"23505"_s));
        QVERIFY(s.seen && s.erro);
        QCOMPARE(s.memo, kDuplicateKey);
        QCOMPARE(F_Erro->sMensagemTecnica, kDuplicateKey);
    }

    void lostConnectionIsToldInTheUsersLanguage_data()
    {
        // The number handed to setActiveLanguage; 1 is also what the test restores at its end.
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Portuguese")
            << 1
            << u"A conexão com o servidor de banco de dados foi perdida. Quando o servidor estiver "
               u"disponível, repita a ação: a conexão é refeita automaticamente."_s;
        QTest::newRow("English")
            << 3
            << u"The connection to the database server was lost. When the server is available, "
               u"repeat the action: the connection is made again automatically."_s;
    }

    void lostConnectionIsToldInTheUsersLanguage()
    {
        QFETCH(int, language);
        QFETCH(QString, shown);
        start();
        // A destructor restores the language because a failing QVERIFY or QCOMPARE returns at
        // once, and later tests expect Portuguese texts.
        struct Restore
        {
            ~Restore() { DataModule_Library->siLangDispatcher_Main->setActiveLanguage(1); }
        } restore;
        DataModule_Library->siLangDispatcher_Main->setActiveLanguage(language);
        // the session ends under a statement: the server's farewell, then nothing
        std::optional<db::DbError> lost;
        try {
            // The sleep keeps the statement running while the termination takes effect, so the
            // loss is met inside a statement and reaches the caller as an error.
            onSession(u"SELECT pg_terminate_backend(pg_backend_pid()), pg_sleep(5)"_s);
        } catch (const db::DbError &e) {
            lost = e;
        }
        QVERIFY(lost);
        // The error must be recognised as a lost connection. On failure the message is printed, to
        // show what arrived instead.
        QVERIFY2(lost->connectionLost(), qPrintable(lost->message()));
        const Shown s = translate(*lost);
        QVERIFY(s.seen && s.erro);
        // The memo has the module's own text in the chosen language, while the server's last
        // message is kept as the technical text.
        QCOMPARE(s.memo, shown);
        QCOMPARE(F_Erro->sMensagemTecnica, lost->message());
    }

    void aSessionSetUpAgainWordsTheNextMessage()
    {
        start();
        // Ends the module's session from outside, through server(), without the module taking
        // part. The role and database conditions leave server()'s own session alive for the next
        // query.
        server().exec(u"SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                      u"WHERE datname = current_database() AND usename = 'APROVADOR'"_s);
        // pg_terminate_backend only sends a signal, so wait until the session has really gone from
        // the list.
        QTRY_COMPARE(server()
                         .scalar(u"SELECT count(*) FROM pg_stat_activity WHERE datname = "
                                 u"current_database() AND usename = 'APROVADOR'"_s)
                         .toInt(),
                     0);
        // The error passed in is an ordinary one; the dead session is met when its wording is
        // requested. A reworded memo shows that the session was set up again, since the fallback
        // would have shown the raw text.
        const Shown s = translate(db::DbError(kDuplicateKey, u"23505"_s));
        QVERIFY(s.seen && s.erro);
        QVERIFY2(s.memo.startsWith(u"Registro duplicado"_s), qPrintable(s.memo));
        QCOMPARE(F_Erro->sMensagemTecnica, kDuplicateKey);
    }

    void silentAbortNeverReachesTheWindow()
    {
        start();
        int calls = 0;
        // Counts its calls, so the test can tell an Abort that never reached the handler from one
        // the window ignored.
        ModuleApplication::instance().setExceptionHandler([&](const std::exception &e) {
            ++calls;
            F_Erro->Translate(e);
        });
        prompts::Script script;
        Modals none;
        // guarded has to swallow the Abort: no window, no handler call and no prompt recorded by
        // script.
        none.run([] { guarded([] { throw Abort(); }); });
        QCOMPARE(none.unexpected(), 0);
        QCOMPARE(calls, 0);
        QVERIFY(script.shown().isEmpty());

        // the same guard hands a real failure to the window
        QString memo;
        Modals modals;
        modals.then([&](QWidget *w) {
            memo = F_Erro->Memo1->toPlainText();
            qobject_cast<QDialog *>(w)->reject();
        });
        modals.run([] { guarded([] { throw std::runtime_error("Falha de teste"); }); });
        QVERIFY(modals.clean());
        // The counter covers both halves of the test, so 1 means the real failure was handed over
        // once and the Abort not at all.
        QCOMPARE(calls, 1);
        QCOMPARE(memo, u"Falha de teste"_s);
    }

    // ------------------------------------------------------------ the accounting branch

    void failedAccountingRunListsItsInconsistenciesAndDiscardsThem()
    {
        // Needs the demo data, on which the accounting procedure fails by itself and records its
        // inconsistencies.
        start(TestDatabase::Template::Demo);
        std::optional<db::DbError> error;
        try {
            // Run on the module's session, because the inconsistencies belong to the session that
            // made the run.
            onSession(u"CALL talix_fis.contabiliza_online(1, LOCALTIMESTAMP(0))"_s);
        } catch (const db::DbError &e) {
            error = e;
        }
        QVERIFY(error);
        QVERIFY2(error->message().contains(u"CTB_ONLINE"_s), qPrintable(error->message()));

        // The starting values of rows and erroShown would fail the checks below if the handler
        // never ran.
        int rows = -1;
        QString footer, title;
        QStringList documents;
        bool global = false, erroShown = true;
        Modals modals;
        modals.then([&](QWidget *w) {
            auto *win = qobject_cast<TF_ProcessarContabilizacaoInconsistencia *>(w);
            // Closes the unexpected window before failing: QFAIL only returns from this lambda,
            // and the modal call would go on waiting.
            if (!win) {
                w->close();
                QFAIL("another window showed first");
            }
            // The process-wide pointer must refer to this window while it is open; after the call
            // it has to be null again.
            global = F_ProcessarContabilizacaoInconsistencia == win;
            erroShown = F_Erro->isVisible();
            rows = win->Q_Inconsistencia->recordCount();
            for (win->Q_Inconsistencia->first(); !win->Q_Inconsistencia->eof();
                 win->Q_Inconsistencia->next())
                documents << win->Q_Inconsistencia->fieldByName(u"DOCUMENTO"_s).asString();
            footer = win->cxGrid1->footerText();
            title = win->windowTitle();
            win->B_Sair->click();
        });
        modals.run([&] { F_Erro->Translate(*error); });
        QVERIFY(modals.clean());
        QVERIFY(global);
        QVERIFY(!erroShown);
        QCOMPARE(title, u"Inconsistências Contábeis"_s);
        // The grid's query and the footer count the same three rows, so the two must agree.
        QCOMPARE(rows, 3);
        QCOMPARE(footer, u"Total:3"_s);
        QVERIFY2(documents.contains(u"NF 91561"_s) && documents.contains(u"REQ 88120"_s),
                 qPrintable(documents.join(u',')));
        // released and discarded, the package's copy too
        QVERIFY(inconsistencyWindows().isEmpty());
        QCOMPARE(F_ProcessarContabilizacaoInconsistencia, nullptr);
        QCOMPARE(workRows(), 0);
        QCOMPARE(bufferedRows(), 0);
    }

    // The marker alone is not enough: with no inconsistencies recorded, Translate shows the
    // message in the error window instead of an empty list.
    void accountingFailureWithoutInconsistenciesShowsTheMessage()
    {
        start();
        const Shown s = translate(db::DbError(kCtbOnline, u"P0001"_s));
        QVERIFY(s.seen && s.erro);
        // The server's wording keeps the message line from the marker on and drops the prefix, the
        // CONTEXT lines and the code.
        QCOMPARE(s.memo, u"CTB_ONLINE: a contabilização do dia 03/06/2024 da empresa 1 não foi "
                         u"realizada: 2 inconsistência(s)."_s);
        QCOMPARE(F_Erro->sMensagemTecnica, kCtbOnline);
        QVERIFY(inconsistencyWindows().isEmpty());
        QCOMPARE(workRows(), 0);
    }

    void failureWhileListingStillDiscardsTheInconsistencies()
    {
        start();
        // arg fills both places marked %1 with the same number, so chave 1 goes with document REQ
        // 1. The rows start in the package's copy, not in the work table.
        for (int chave : {1, 2})
            onSession(u"SELECT pkg_inconsistencia_contabil.registra_inconsistencia(1, "
                      u"LOCALTIMESTAMP(0), %1, "
                      u"'SAÍDA', 'REQ %1', 'Sem conta')"_s.arg(chave));
        QCOMPARE(bufferedRows(), 2);
        // the list cannot be read, the work table can still be written and emptied
        server().exec(
            u"REVOKE SELECT ON talix_fis.inconsistencia_contabilizacao FROM talix_user"_s);

        std::optional<db::DbError> failure;
        Modals none;
        // Translate is expected to throw here, so it is called directly and the error caught
        // inside the lambda, before it can pass through Modals.
        none.run([&] {
            try {
                F_Erro->Translate(db::DbError(kCtbOnline, u"P0001"_s));
            } catch (const db::DbError &e) {
                failure = e;
            }
        });
        QCOMPARE(none.unexpected(), 0);
        QVERIFY(failure);
        // 42501 is PostgreSQL's code for insufficient privilege, so the failure is the refused
        // read and not some other error on the way.
        QCOMPARE(failure->sqlState(), u"42501"_s);
        QVERIFY(inconsistencyWindows().isEmpty());
        // Both tables must be empty although the listing failed, or the next run would show these
        // rows again.
        QCOMPARE(workRows(), 0);
        QCOMPARE(bufferedRows(), 0);
    }

    void lowerCaseMarkerIsAnOrdinaryMessage()
    {
        start();
        // Would be discarded if the lower-case marker were taken for an accounting failure.
        onSession(
            u"INSERT INTO talix_fis.inconsistencia_contabilizacao (codigo_empresa, chave) VALUES (1, 9)"_s);
        const QString raw = u"Erro ctb_online: contabilização não realizada"_s;
        const Shown s = translate(std::runtime_error(raw.toStdString()));
        QVERIFY(s.seen && s.erro);
        QCOMPARE(s.memo, raw);
        QVERIFY(inconsistencyWindows().isEmpty());
        QCOMPARE(workRows(), 1); // not the accounting branch: nothing discarded
    }

    // ------------------------------------------------------------ the inconsistency window

    void windowListsTheWorkTable()
    {
        start();
        // 1500 rows over five dates, 03/06 to 07/06, with alternating kinds. Row 7 has a
        // description of 600 characters, six repeated 100 times, to test the cut at 250.
        onSession(uR"(
            INSERT INTO talix_fis.inconsistencia_contabilizacao
            SELECT 1, DATE '2024-06-03' + (g % 5), g, CASE WHEN g % 2 = 0 THEN 'SAÍDA' ELSE 'ENTRADA' END,
                   'DOC ' || g, CASE WHEN g = 7 THEN repeat('longa ', 100) ELSE 'curta' END
              FROM generate_series(1, 1500) g)"_s);
        TF_ProcessarContabilizacaoInconsistencia win;
        win.show();
        // Sizes, column widths and the footer's place are reliable only after the window has been
        // laid out and shown.
        QVERIFY(QTest::qWaitForWindowExposed(&win));
        QCOMPARE(win.windowTitle(), u"Inconsistências Contábeis"_s);
        QCOMPARE(win.clientArea()->size(), QSize(885, 560));

        // A default-constructed QLocale takes the default locale in force now, which makes it the
        // copy to restore.
        const QLocale saved;
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        // The footer is refreshed after each change of locale, so that its text is formatted with
        // the new separators.
        win.cxGrid1->refreshFooter();
        const QString portuguese = win.cxGrid1->footerText();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        win.cxGrid1->refreshFooter();
        const QString english = win.cxGrid1->footerText();
        // Restored before the comparisons, because a failing QCOMPARE would leave the test with
        // the English locale still set.
        QLocale::setDefault(saved);
        QCOMPARE(portuguese, u"Total:1.500"_s);
        QCOMPARE(english, u"Total:1,500"_s);
        // the footer under the rows, inside the grid
        const QWidget *footer = win.cxGrid1->findChild<QLabel *>(u"footerLabel"_s);
        QVERIFY(footer && footer->isVisible());
        QVERIFY(win.cxGrid1->rect().contains(footer->geometry()));

        const QStringList titles{u"Empresa"_s, u"Data"_s,      u"Chave"_s,
                                 u"Espécie"_s, u"Documento"_s, u"Descrição"_s};
        // Five widths for six columns: the last one stretches over the remaining room, so it is
        // checked by its stretch setting instead.
        const QList<int> widths{76, 74, 69, 126, 146};
        QAbstractItemModel *model = win.cxGrid1->model();
        QCOMPARE(model->columnCount(), 6);
        for (int c = 0; c < 6; ++c) {
            QCOMPARE(model->headerData(c, Qt::Horizontal).toString(), titles[c]);
            // The mask drops the vertical bits, which may be set together with the horizontal
            // alignment.
            QCOMPARE(
                Qt::Alignment(model->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).toInt()) &
                    Qt::AlignHorizontal_Mask,
                Qt::AlignHCenter);
            if (c < 5)
                QCOMPARE(win.cxGrid1->columnWidth(c), widths[c]);
        }
        QVERIFY(win.cxGrid1->horizontalHeader()->stretchLastSection());

        // ordered by date, then kind; the grid's description cut at 250, the whole one kept
        db::Query &q = *win.Q_Inconsistencia;
        QString previous;
        for (q.first(); !q.eof(); q.next()) {
            // An ISO date sorts as text in date order, so with the kind appended one string
            // comparison checks both levels of the ordering. Equal keys are normal, as many rows
            // share a date and kind.
            const QString key = q.fieldByName(u"DATA"_s).asDate().toString(Qt::ISODate) +
                                q.fieldByName(u"ESPECIE"_s).asString();
            QVERIFY(key >= previous);
            previous = key;
        }
        // Row 7 is the one with the long description: 250 characters in the field the grid shows,
        // all 600 in DESCRICAO_ERRO.
        QVERIFY(q.locate(u"CHAVE"_s, 7.0));
        QCOMPARE(q.fieldByName(u"DESCRICAO"_s).asString().size(), 250);
        QCOMPARE(q.fieldByName(u"DESCRICAO_ERRO"_s).asString().size(), 600);
    }

    void headingNamesTheCompanyAndTheServerDate_data()
    {
        QTest::addColumn<int>("empresa");
        QTest::addColumn<QString>("nome");
        // With 0 set, the heading must say all companies even though a company exists in the
        // table.
        QTest::newRow("all companies") << 0 << u"<Todas>"_s;
        // The stored name is expected in capitals except for the accented letter, which stays as
        // stored.
        QTest::newRow("one company") << 1 << u"INDúSTRIA TESTE LTDA"_s;
    }

    void headingNamesTheCompanyAndTheServerDate()
    {
        QFETCH(int, empresa);
        QFETCH(QString, nome);
        start();
        server().exec(
            u"INSERT INTO talix_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Indústria Teste Ltda')"_s);
        // Set on the module's session before the window is constructed: the heading is checked on
        // a window that is never shown.
        onSession(u"SELECT pkg_talix.set_empresa(%1)"_s.arg(empresa));
        TF_ProcessarContabilizacaoInconsistencia win;
        QCOMPARE(win.sEmpresaContabil, nome);
        const QString today = serverToday();
        // The period runs from today to today by the server's date.
        QCOMPARE(win.sPeriodoContabil, today + u" a "_s + today);
    }

    void reportPrintsTheLayoutAndEveryDescriptionWhole()
    {
        start();
        server().exec(
            u"INSERT INTO talix_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Indústria Teste Ltda')"_s);
        onSession(u"SELECT pkg_talix.set_empresa(1)"_s);
        // 79 short inconsistencies and a long one with an empty line: two pages
        onSession(uR"(
            INSERT INTO talix_fis.inconsistencia_contabilizacao
            SELECT 1, DATE '2024-06-03', g, 'ENTRADA DE ESTOQUE', 'NF ' || g, 'Sem valor unitário ' || g
              FROM generate_series(1, 79) g;
            INSERT INTO talix_fis.inconsistencia_contabilizacao
            SELECT 12, DATE '2024-06-02', 80, 'SAÍDA DE ESTOQUE', 'REQ 80',
                   (SELECT string_agg('d' || to_char(g, 'FM000'), ' ') FROM generate_series(1, 75) g) || E'\n\n' ||
                   (SELECT string_agg('d' || to_char(g, 'FM000'), ' ') FROM generate_series(76, 150) g))"_s);
        TF_ProcessarContabilizacaoInconsistencia win;
        const QString file = m_dir.filePath(u"inconsistencias.pdf"_s);
        // The export returns its page count, which is compared with the file as read back below.
        QCOMPARE(win.exportReportPdf(file), 2);
        // Keeps a copy for looking at by eye when the variable names a path. QFile::copy does not
        // overwrite, so an earlier copy there stays.
        if (qEnvironmentVariableIsSet("TALIX_REPORT_COPY"))
            QFile::copy(file, qEnvironmentVariable("TALIX_REPORT_COPY"));
        const PdfDocument pdf = talix::test::readPdf(file);
        QCOMPARE(pdf.pages.size(), 2);

        const QString today = serverToday();
        // The title, heading and footer texts must be repeated on both pages, not just printed on
        // the first.
        for (int page = 1; page <= 2; ++page) {
            const QString text = pdf.pageText(page);
            for (const QString &expected :
                 {u"Relação Inconsistências Contabilização"_s, u"Empresa:"_s,
                  u"INDúSTRIA TESTE LTDA"_s, u"Período:"_s, QString(today + u" a "_s + today),
                  u"Talix - Sistemas Corporativos - RB"_s})
                QVERIFY2(text.contains(expected), qPrintable(expected));
            QVERIFY(text.contains(
                QRegularExpression(u"Empresa +Data +Chave +Espécie +Documento +Descrição"_s)));
            // The issue date is compared with this machine's clock, while the period above comes
            // from the server's.
            QVERIFY(text.contains(QRegularExpression(
                u"Emissão: +"_s +
                QRegularExpression::escape(QDate::currentDate().toString(u"dd/MM/yyyy"_s)))));
            // The line break after the number makes sure that it is the whole number.
            QVERIFY2(text.contains(QRegularExpression(u"Pag\\.: +%1\\n"_s.arg(page))),
                     qPrintable(text.right(300)));
        }
        // the long description whole, wrapped within its column, in order
        const double left = 6.35 + 107.95, right = left + 85.461;
        // Collects the distinct heights at which words stand, that is, the printed lines of the
        // description.
        QList<double> tops;
        // An empty box at the top of page 1, so the first word passes the order check.
        PdfWord previous{QString(), QRectF(), 1};
        for (int i = 1; i <= 150; ++i) {
            // Padded to three digits like the server's FM000: d001 to d150.
            const QList<PdfWord> found = pdf.all(u"d%1"_s.arg(i, 3, 10, QChar(u'0')));
            // Exactly one hit means that no word was lost or printed twice where lines or pages
            // break.
            QCOMPARE(found.size(), 1);
            const PdfWord &w = found.first();
            QVERIFY(w.box.left() > left - 0.1 && w.box.right() < right + 0.1);
            // Reading order: a word is on a later page than the one before it, or no higher on the
            // same page.
            QVERIFY(w.page > previous.page || w.box.top() >= previous.box.top() - 0.01);
            if (!tops.contains(w.box.top()))
                tops << w.box.top();
            previous = w;
        }
        QVERIFY2(tops.size() >= 6, qPrintable(QString::number(tops.size())));
        // the detail row follows its date: the record of 02/06 comes first
        QVERIFY(pdf.first(u"02/06/2024"_s).box.top() < pdf.first(u"03/06/2024"_s).box.top());

        // positions of the design, from the page's corner (margins 6.35)
        const PdfWord titleEnd = pdf.first(u"Contabilização"_s);
        // The title is checked by its right edge, 6.35 + 196.85 = 203.2, and the labels below by
        // their left edge.
        QVERIFY(qAbs(titleEnd.box.right() - (6.35 + 196.85)) < 0.8);
        QVERIFY(qAbs(pdf.first(u"Empresa:"_s).box.left() - (6.35 + 0.794)) < 0.8);
        QVERIFY(qAbs(pdf.first(u"INDúSTRIA"_s).box.left() - (6.35 + 15.61)) < 0.8);
        QVERIFY(qAbs(pdf.first(u"Pag.:"_s).box.left() - (6.35 + 178.859)) < 0.8);
        // Page 0 stands for nothing found yet. The company column prints the digit 1 as well, so
        // the lowest one on the page is taken, which is the page number in the footer.
        PdfWord pageNumber{QString(), QRectF(), 0}; // the lowest "1" of page 1
        for (const PdfWord &w : pdf.all(u"1"_s))
            if (w.page == 1 && (pageNumber.page == 0 || w.box.top() > pageNumber.box.top()))
                pageNumber = w;
        QCOMPARE(pageNumber.page, 1);
        QVERIFY(qAbs(pageNumber.box.right() - (6.35 + 194.998)) < 0.8);
        // The number must end above the bottom margin: 296.863 - 19.05 + 0.5 = 278.313.
        QVERIFY(pageNumber.box.bottom() < 296.863 - 19.05 + 0.5);

        // and the preview shows the same two pages
        int previewPages = 0;
        Modals modals;
        modals.then([&](QWidget *w) {
            // If the dialog has no preview widget, the count stays 0 and the comparison after the
            // call fails.
            if (auto *view = w->findChild<QPrintPreviewWidget *>()) {
                // Lays the preview out now, so that the page count read next is current.
                view->updatePreview();
                previewPages = view->pageCount();
            }
            qobject_cast<QDialog *>(w)->reject();
        });
        modals.run([&] { win.previewReport(); });
        QVERIFY(modals.clean());
        QCOMPARE(previewPages, 2);
    }

    void printingWithoutAPrinterTellsTheUser()
    {
        // Clicking the button with a default printer present would send a real job to it, so the
        // test is skipped there.
        if (!QPrinterInfo::defaultPrinter().isNull())
            QSKIP("this machine has a default printer: B_Imprime would really print");
        start();
        onSession(
            u"INSERT INTO talix_fis.inconsistencia_contabilizacao (codigo_empresa, chave) VALUES (1, 9)"_s);
        // A failure in the button's click reaches the user through this handler, so the test
        // installs one that passes it to the error window. cleanup removes it.
        ModuleApplication::instance().setExceptionHandler(
            [](const std::exception &e) { F_Erro->Translate(e); });
        TF_ProcessarContabilizacaoInconsistencia win;
        QString memo;
        Modals modals;
        modals.then([&](QWidget *w) {
            memo = F_Erro->Memo1->toPlainText();
            qobject_cast<QDialog *>(w)->reject();
        });
        modals.run([&] { win.B_Imprime->click(); });
        QVERIFY(modals.clean());
        // Looks for the one word that names the cause and leaves the rest of the wording free.
        QVERIFY2(memo.contains(u"impressora"_s), qPrintable(memo));
    }
};

// The windows, the clipboard and the modal loops need a QApplication, which this macro creates.
QTEST_MAIN(TestErrors)
#include "tst_errors.moc"
