// The requester's side of the request list: a new request, changes and withdrawals only while
// the request waits and is as it was read (two sessions at once), attachments in the same save,
// and the requester's own requests first with their state.
#include "approval/ApprovalSql.h"
#include "data/DataModule_Library.h"
#include "data/Helpers.h"
#include "dbaccess/Database.h"
#include "dbaccess/Query.h"
#include "framework/controls/DataAwareControls.h"
#include "framework/core/Prompts.h"
#include "framework/grid/Grids.h"
#include "requests/TF_Detalhe_Solicitacao_Compra2_Novo.h"
#include "requests/TF_Solicitacao_Compra2_Novo.h"
#include "tests/requests/RequestsFixture.h"
#include "tests/support/Modals.h"
#include "tests/support/QueryRows.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

using namespace Qt::StringLiterals;
using namespace talix;
using namespace talix::test;

namespace {

// APROVADOR is also a requester (employee 13) whose chief CHEFE confirms the group of
// material 100.
const QString kRequester = uR"(
INSERT INTO talix_rh.funcionario (codigo_funcionario, nome, username, codigo_empresa) VALUES
  (14, 'Carlos Chefe', 'CHEFE', 1);
INSERT INTO talix_rh.funcionario (codigo_funcionario, nome, username, codigo_empresa, codigo_superior) VALUES
  (13, 'Ana Requisitante', 'APROVADOR', 1, 14);
SELECT talix_rh.atualiza_subordinados();
INSERT INTO talix_mat.grupo_usuario (codigo_familia, codigo_grupo, usuario, confirma_compra) VALUES (1, 1, 'CHEFE', 1);
INSERT INTO talix.usuario_empresa (usuario, codigo_empresa) VALUES ('CHEFE', 1);
)"_s;

// Replaces the content of a line edit, since the selected text gives way to the first key: typing
// 4 over 0 leaves 4, not 04. In other widgets, such as the memo, nothing is selected and the text
// goes in at the cursor. Focus is set first, which also makes the field left behind run its exit
// handling.
void typeInto(QWidget *edit, const QString &text)
{
    edit->setFocus();
    if (auto *line = qobject_cast<QLineEdit *>(edit))
        line->selectAll();
    QTest::keyClicks(edit, text);
}

} // namespace

// Drives the request list and its window by widget calls against a database filled anew for each
// test, with APROVADOR as the requester and CHEFE as the approver. A test opens the list, gives
// Modals a step to run inside the request window and clicks the button that opens it.
// prompts::Script supplies the answers in order and records the texts shown, while ErrorLog
// collects errors. Changes by others are made through server() or CHEFE's own connection between
// the typing and the save, and the outcome is read back from the tables.
class TestSolicitante : public QObject
{
    Q_OBJECT

    std::unique_ptr<ModuleFixture> m_module;
    std::unique_ptr<TF_Solicitacao_Compra2_Novo> m_lista;
    // Made anew in init(), so the errors compared in a test are its own.
    std::unique_ptr<ErrorLog> m_log;
    // Shared by all the tests of the run, so files made in it need different names.
    QTemporaryDir m_dir;

    TestDatabase &server() { return m_module->server(); }
    db::Query &q() { return *m_lista->Q_Solicitacao_Compra; }

    // The flags go in before listOwnFirst() and show(), so that requests in all five states are
    // asked for from the start. Tests that need special rows in the list must store them before
    // this call; rows changed afterwards stay in the list as they were read.
    void openList()
    {
        m_lista = std::make_unique<TF_Solicitacao_Compra2_Novo>();
        F_Solicitacao_Compra2_Novo = m_lista.get();
        for (const QString &flag :
             {u"AGUARDANDO"_s, u"APROVADA"_s, u"NAO_APROVADA"_s, u"EM_COMPRA"_s, u"COMPRADA"_s})
            q().param(flag).setAsString(u"S"_s);
        m_lista->listOwnFirst();
        m_lista->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_lista.get()));
        QVERIFY(q().isActive());
    }

    // Joins the given columns of a 2025 request with slashes. concat_ws leaves NULLs out,
    // separator included: aprovado S, no autorizante and quantity 5 give S/5, not S//5. Wrap a
    // column in coalesce where a NULL has to be seen.
    QString stored(int numero, const QString &columns)
    {
        return server()
            .scalar(u"SELECT concat_ws('/', %1) FROM talix_mat.solicitacao_compra"
                    " WHERE ano_solicitacao = 2025 AND numero_solicitacao = %2"_s.arg(columns)
                        .arg(numero))
            .toString();
    }

    // The waiting requests CHEFE's pending list shows, from CHEFE's own session.
    QList<int> chefeAguardando(std::unique_ptr<db::Database> &chefe, QList<double> *quantities)
    {
        // Runs on the connection passed in, not on the application's, so it sees only what has
        // been committed. Quantities are appended to the caller's list, which must be emptied
        // between calls; a null pointer skips them.
        db::Query a(chefe.get());
        a.setSql(approvalsql::Q_Aguardando);
        a.param(u"us"_s).setAsString(u"CHEFE"_s);
        a.param(u"usuario"_s).setAsString(u"CHEFE"_s);
        a.param(u"codigo_empresa"_s).setAsFloat(1);
        a.open();
        QList<int> out;
        for (; !a.eof(); a.next()) {
            out << a.fieldByName(u"NUMERO_SOLICITACAO"_s).asInteger();
            if (quantities)
                *quantities << a.fieldByName(u"QUANTIDADE"_s).asFloat();
        }
        return out;
    }

    // The list keeps its request window after closing it, so tests can still read its fields once
    // run() has returned. Valid only after openList().
    TF_Detalhe_Solicitacao_Compra2_Novo &detalhe() { return *m_lista->Detalhe; }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    void init()
    {
        m_module = std::make_unique<ModuleFixture>(TestDatabase::Template::Schema);
        server().exec(kRequestsFixture);
        // Adds employees 13 and 14 and CHEFE's rights to the common rows. The chief comes before
        // the requester, whose row names him as superior.
        server().exec(kRequester);
        m_log = std::make_unique<ErrorLog>();
    }
    void cleanup()
    {
        // The window goes first, while the database its queries use is still there; the global
        // pointer is cleared before another test can meet it.
        m_lista.reset();
        F_Solicitacao_Compra2_Novo = nullptr;
        m_log.reset();
        m_module.reset();
    }

    // A new request from the window: key, state, requester, company and date from the server;
    // the approver sees it, the requester changes it while it waits, and once decided it is
    // the approver's.
    void newRequestReachesTheApprover()
    {
        openList();
        // Opened before the request exists and kept for the whole test, so each later look shows
        // what the requester's saves have made visible to another session.
        auto chefe = server().connect(u"CHEFE"_s);
        const QString pdf = m_dir.filePath(u"cotacao.pdf"_s);
        {
            QFile f(pdf);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("%PDF orçamento");
        }
        prompts::Script script;
        // Queues the file that B_AdicionaAnexo will be given in place of a file dialog.
        script.fileName(pdf);
        QString numeroMostrado;
        Modals modals;
        modals.then([&](QWidget *) {
            auto &d = detalhe();
            QCOMPARE(q().state(), db::DataSetState::Insert);
            QVERIFY(d.DBEdit7->text().isEmpty());  // the key comes with the save
            QCOMPARE(d.DBEdit11->text(), u"13"_s); // the user's own employee record
            QVERIFY(!d.DBEdit11->isEnabled() && !d.b_usuario->isEnabled());
            QCOMPARE(d.DBEdit1->text(), u"1"_s);
            // nothing chosen: the material is asked for, with the cursor on it
            d.B_Grava->click();
            QCOMPARE(script.texts().value(0), u"Informe o material da solicitação."_s);
            QCOMPARE(QApplication::focusWidget(), d.DBEdit2);
            typeInto(d.DBEdit2, u"100"_s);
            d.DBEdit3->setFocus(); // leaving the material fills its name and unit
            QCOMPARE(d.DBEdit4->text(), u"Parafuso sextavado"_s);
            QCOMPARE(q().fieldByName(u"CODIGO_UNIDADE_MEDIDA"_s).asString(), u"UN"_s);
            typeInto(d.DBEdit3, u"0"_s);
            d.B_Grava->click();
            QCOMPARE(script.texts().last(), u"Informe a quantidade, maior que zero."_s);
            QCOMPARE(QApplication::focusWidget(), d.DBEdit3);
            // The two refused saves above left the window open and the record in insert, so the
            // same request is completed here instead of being started again.
            typeInto(d.DBEdit3, u"4"_s);
            // a file, kept until the request is saved
            d.PageControl1->setCurrentWidget(d.TabSheet2);
            d.B_AdicionaAnexo->click();
            // The attachment counts in the window's dataset at once, while the table must still
            // have none: it has no request number to belong to before the save.
            QCOMPARE(d.Q_Anexos->recordCount(), 1);
            QCOMPARE(server()
                         .scalar(u"SELECT count(*) FROM talix_mat.solicitacao_compra_anexos"
                                 " WHERE nome_arquivo = 'cotacao.pdf'"_s)
                         .toInt(),
                     0);
            d.B_Grava->click();
            // Taken inside the step, as the last text shown by the save, and compared later with
            // the key found in the table.
            numeroMostrado = script.texts().last();
        });
        modals.run([&] { m_lista->B_Novo->click(); });
        QVERIFY(modals.clean());
        QVERIFY2(m_log->errors().isEmpty(), qPrintable(m_log->text()));

        // The year is asked of the server, where the request's own date comes from, so that the
        // test does not depend on the local clock.
        const int ano = server().scalar(u"SELECT extract(year FROM current_date)"_s).toInt();
        // The two columns expected to be NULL are turned into a dash, because concat_ws would drop
        // them and shift the rest. A NULL in another column makes fewer than 15 parts and fails
        // the size check. The last two columns are comparisons and print as t when they hold.
        const QString row =
            server()
                .scalar(
                    u"SELECT concat_ws('/', ano_solicitacao, numero_solicitacao, aprovado,"
                    " coalesce(autorizante, '-'), coalesce(data_aprovacao::text, '-'),"
                    " codigo_empresa, codigo_funcionario, codigo_usuario, quantidade::float,"
                    " codigo_unidade_medida, prioridade, tipo, forma, data::date = current_date,"
                    " id_solicitacao_compra = numero_solicitacao)"
                    " FROM talix_mat.solicitacao_compra WHERE codigo_funcionario = 13"_s)
                .toString();
        const QStringList parts = row.split(u'/');
        QCOMPARE(parts.size(), 15);
        QCOMPARE(parts.at(0).toInt(), ano);
        const int numero = parts.at(1).toInt();
        QVERIFY(numero > 9);
        // Year and number are left out because they vary. The rest reads: waiting, no approver, no
        // decision date, company 1, employee 13, user APROVADOR, 4 UN, then 0, 1 and 1 for
        // prioridade, tipo and forma; the date is today and the id equals the number.
        QCOMPARE(parts.mid(2).join(u'/'), u"P/-/-/1/13/APROVADOR/4/UN/0/1/1/t/t"_s);
        QCOMPARE(numeroMostrado,
                 u"Solicitação %1/%2 gravada: aguarda aprovação."_s.arg(ano).arg(numero));
        // Checks the attachment's key, its bytes read as UTF-8 and its user. The %PDF in the
        // expected text survives arg(), which replaces only markers with a digit.
        QCOMPARE(server()
                     .scalar(u"SELECT ano_solicitacao || '/' || numero_solicitacao || '/' ||"
                             " convert_from(anexo, 'UTF8') || '/' || usuario"
                             " FROM talix_mat.solicitacao_compra_anexos"
                             " WHERE nome_arquivo = 'cotacao.pdf'"_s)
                     .toString(),
                 u"%1/%2/%PDF orçamento/APROVADOR"_s.arg(ano).arg(numero));

        // the approver's pending list has it
        QList<double> quantities;
        QCOMPARE(chefeAguardando(chefe, &quantities), QList<int>{numero});
        QCOMPARE(quantities, QList<double>{4});

        // changed while it waits: the approver sees the new quantity
        QVERIFY(q().locate(u"NUMERO_SOLICITACAO"_s, double(numero)));
        Modals change;
        change.then([&](QWidget *) {
            QCOMPARE(q().state(), db::DataSetState::Edit);
            typeInto(detalhe().DBEdit3, u"6"_s);
            detalhe().B_Grava->click();
        });
        change.run([&] { m_lista->B_Altera->click(); });
        QVERIFY(change.clean());
        // The helper appends, so without this the list would hold 4 and 6.
        quantities.clear();
        QCOMPARE(chefeAguardando(chefe, &quantities), QList<int>{numero});
        QCOMPARE(quantities, QList<double>{6});

        // decided by the approver: the requester's next change is refused, the decision stays
        Modals refused;
        // The order matters: the requester types first, CHEFE approves through his own connection,
        // and the save comes last, so the window still holds the request as it was read while it
        // waited.
        refused.then([&](QWidget *) {
            typeInto(detalhe().DBEdit3, u"60"_s);
            db::Query aprova(chefe.get());
            aprova.setSql(approvalsql::Aprova);
            aprova.param(u"usuario"_s).setAsString(u"CHEFE"_s);
            aprova.param(u"numero"_s).setAsFloat(numero);
            aprova.param(u"ano"_s).setAsFloat(ano);
            aprova.param(u"redirecionamento_lido"_s).setAsString(QString());
            aprova.param(u"redirecionamento_lido"_s).clear();
            // One row must be affected; without a real approval the refusal that follows would
            // prove nothing.
            QCOMPARE(aprova.execSql(), 1);
            script.clear();
            // Ok closes the refusal and No answers the question asked on leaving with unsaved
            // changes. Clearing first makes the refusal text number 0.
            script.answer(prompts::Button::Ok).answer(prompts::Button::No);
            detalhe().B_Grava->click();
            QCOMPARE(script.texts().value(0),
                     u"A solicitação %1/%2 mudou depois que você a abriu: Aprovada por CHEFE em "
                     "%3. Nada foi gravado; o que você digitou continua na janela."_s.arg(ano)
                         .arg(numero)
                         .arg(QDate::currentDate().toString(u"dd/MM/yyyy"_s)));
            QVERIFY(detalhe().isVisible());
            QCOMPARE(detalhe().DBEdit3->text(), u"60"_s);
            detalhe().B_Sair->click();
        });
        refused.run([&] { m_lista->B_Altera->click(); });
        QVERIFY(refused.clean());
        // 6 is the quantity of the last accepted save; 60 would mean that the refused one got
        // through.
        QCOMPARE(
            server()
                .scalar(u"SELECT aprovado || '/' || autorizante || '/' || quantidade::float"
                        " FROM talix_mat.solicitacao_compra WHERE numero_solicitacao = %1"_s.arg(
                            numero))
                .toString(),
            u"S/CHEFE/6"_s);
        QVERIFY(chefeAguardando(chefe, nullptr).isEmpty());
        QVERIFY2(m_log->errors().isEmpty(), qPrintable(m_log->text()));
    }

    // Another session got there between opening and saving: nothing is written, the user's
    // values stay, the message names what changed.
    void changeAfterAnotherSessionIsRefused_data()
    {
        // meanwhile is the SET list the other session applies, or empty to delete the request;
        // said is what follows the request's number in the message; after is the expected stored()
        // text. Quantity 5 in it is the stored one, since the 9 typed in the window must not
        // arrive. The purchase row expects S/5 because its approver is NULL and drops out.
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<QString>("said");
        QTest::addColumn<QString>("after");
        const QString today = QDate::currentDate().toString(u"dd/MM/yyyy"_s);
        QTest::newRow("approved")
            << u"aprovado = 'S', autorizante = 'CHEFE', data_aprovacao = current_date"_s
            << u"mudou depois que você a abriu: Aprovada por CHEFE em %1."_s.arg(today)
            << u"S/CHEFE/5"_s;
        QTest::newRow("rejected")
            << u"aprovado = 'N', autorizante = 'CHEFE', data_aprovacao = current_date"_s
            << u"mudou depois que você a abriu: Não aprovada por CHEFE em %1."_s.arg(today)
            << u"N/CHEFE/5"_s;
        QTest::newRow("in a purchase process")
            << u"aprovado = 'S', data_aprovacao = current_date, ano_processo = 2025, "
               "numero_processo = 41"_s
            << u"mudou depois que você a abriu: Em compra."_s << u"S/5"_s;
        QTest::newRow("redirected")
            << u"usuario_redirecionamento = 'OUTRO', data_redirecionamento = current_date"_s
            << u"mudou depois que você a abriu: Aguardando (redirecionada para OUTRO)."_s
            << u"P/5"_s;
        QTest::newRow("deleted") << QString() << u"foi excluída por outro usuário"_s << QString();
    }

    void changeAfterAnotherSessionIsRefused()
    {
        QFETCH(QString, meanwhile);
        QFETCH(QString, said);
        QFETCH(QString, after);
        openList();
        QVERIFY(q().locate(u"NUMERO_SOLICITACAO"_s, 2.0));
        prompts::Script script;
        // Ok is for the refusal, No for the question that B_Sair brings because the typed values
        // are still pending.
        script.answer(prompts::Button::Ok).answer(prompts::Button::No);
        Modals modals;
        modals.then([&](QWidget *) {
            typeInto(detalhe().DBEdit3, u"9"_s);
            typeInto(detalhe().DBMemo1, u"urgente"_s);
            // Runs after the typing and before the save, so the window's copy is already out of
            // date when B_Grava compares it.
            server().exec(
                meanwhile.isEmpty()
                    ? u"DELETE FROM talix_mat.solicitacao_compra"
                      " WHERE ano_solicitacao = 2025 AND numero_solicitacao = 2"_s
                    : u"UPDATE talix_mat.solicitacao_compra SET %1"
                      " WHERE ano_solicitacao = 2025 AND numero_solicitacao = 2"_s.arg(meanwhile));
            detalhe().B_Grava->click();
            // Only the refusal has been shown so far; the question about saving comes with B_Sair
            // below.
            QCOMPARE(script.texts().size(), 1);
            QVERIFY2(script.texts().first().startsWith(u"A solicitação 2025/2 "_s + said),
                     qPrintable(script.texts().first()));
            QVERIFY(detalhe().isVisible());
            // Still in edit with the typed values in place: the refusal does not reload the
            // record, so the user can copy or retry what was typed.
            QCOMPARE(q().state(), db::DataSetState::Edit);
            QCOMPARE(detalhe().DBEdit3->text(), u"9"_s);
            QCOMPARE(detalhe().DBMemo1->toPlainText(), u"urgente"_s);
            // The refused save has to end its transaction, or the session would keep it open while
            // the user reads the window.
            QVERIFY(!dataBase().inTransaction());
            detalhe().B_Sair->click();
        });
        modals.run([&] { m_lista->B_Altera->click(); });
        QVERIFY(modals.clean());
        QVERIFY2(m_log->errors().isEmpty(), qPrintable(m_log->text()));
        // A deleted request must stay deleted: the save may not bring it back with the typed
        // values.
        if (after.isEmpty()) {
            QCOMPARE(server()
                         .scalar(u"SELECT count(*) FROM talix_mat.solicitacao_compra"
                                 " WHERE ano_solicitacao = 2025 AND numero_solicitacao = 2"_s)
                         .toInt(),
                     0);
            return;
        }
        QCOMPARE(stored(2, u"aprovado, autorizante, quantidade::float"_s), after);
        // The dash stands for NULL, so the memo's text was not written even in part.
        QCOMPARE(stored(2, u"coalesce(observacao, '-')"_s), u"-"_s);
    }

    // A date that is none is said on leaving it, as any typed value that is none is, and never
    // keeps the user in the window: leaving asks whether to save, saving says it again with the
    // cursor on the date, not saving leaves the request as it was. The figures of a date are
    // read again when another date reaches the request, and come back with the date.
    void aDateThatIsNoneNeverTrapsTheUser()
    {
        openList();
        QVERIFY(q().locate(u"NUMERO_SOLICITACAO"_s, 2.0));
        const QString today = QDate::currentDate().toString(u"dd/MM/yyyy"_s);
        const QString refused = u"'3 /  /    ' não é uma data válida."_s;
        prompts::Script script;
        // Yes answers the first Escape and leads to a save that fails on the date; No answers the
        // second and leaves.
        script.answer(prompts::Button::Yes).answer(prompts::Button::No);
        Modals modals;
        modals.then([&](QWidget *) {
            auto &d = detalhe();
            DBDateEdit *date = d.AdrockDBDateTimeEdit1;
            // Kept as the reference for today's date. The slice from position 5 compared below has
            // four entries, of which number 7 does not depend on the date and is expected
            // unchanged.
            const QStringList figures = d.figureTexts();
            QCOMPARE(date->text(), today);

            typeInto(date, u"01012020"_s); // before every stock entry and request
            QTest::keyClick(date, Qt::Key_Tab);
            QCOMPARE(d.figureTexts().mid(5),
                     (QStringList{u"0.00"_s, u"0.00"_s, figures.at(7), u"0.00"_s}));
            // Only digits are typed, as the edit's mask supplies the slashes: 14/12/2026 is
            // entered as 14122026.
            typeInto(date, QString(today).remove(u'/'));
            QTest::keyClick(date, Qt::Key_Tab);
            QCOMPARE(d.figureTexts(), figures);

            typeInto(date, u"3"_s);
            QTest::keyClick(date, Qt::Key_Tab);
            QCOMPARE(m_log->errors(), QStringList{refused});
            // The error is reported but the focus still moves on, which is what keeps a bad date
            // from holding the user.
            QVERIFY(QApplication::focusWidget() != date);
            // Sent to whichever widget now has the focus. The answer Yes starts a save, the save
            // checks the date again, and the log then holds the same error twice.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); // save: said again
            QVERIFY(d.isVisible());
            QCOMPARE(m_log->errors(), QStringList(2, refused));
            QCOMPARE(QApplication::focusWidget(), date);
            // The bad date never reached the request, so the figures still belong to the last
            // valid one.
            QCOMPARE(d.figureTexts(), figures);
            QTest::keyClick(date, Qt::Key_Escape); // do not save
        });
        modals.run([&] { m_lista->B_Altera->click(); }, 5000);
        QVERIFY(modals.clean());
        QVERIFY(!detalhe().isVisible());
        QCOMPARE(script.texts(), QStringList(2, u"Dados alterados. Deseja gravar o registro?"_s));
        // Leaving without saving cancels the edit: the dataset is back in browse and the date
        // field shows the stored day again.
        QCOMPARE(q().state(), db::DataSetState::Browse);
        QCOMPARE(detalhe().AdrockDBDateTimeEdit1->text(), today);
        QCOMPARE(stored(2, u"data::date = current_date"_s), u"t"_s);
    }

    void withdrawAfterADecisionIsRefused()
    {
        openList();
        QVERIFY(q().locate(u"NUMERO_SOLICITACAO"_s, 3.0));
        // Comes after the list was read, so the row on screen still says waiting and the deletion
        // is tried against a request already decided.
        server().exec(u"UPDATE talix_mat.solicitacao_compra SET aprovado = 'N', autorizante ="
                      " 'CHEFE', data_aprovacao = current_date WHERE numero_solicitacao = 3"_s);
        prompts::Script script;
        script.answer(prompts::Button::Yes);
        m_lista->B_Exclui->click();
        // The first text is the question whether to delete, answered Yes; the second is the
        // refusal, found only when the deletion reaches the table.
        QCOMPARE(script.texts().size(), 2);
        QVERIFY2(
            script.texts().at(1).startsWith(
                u"A solicitação 2025/3 mudou depois que você a abriu: Não aprovada por CHEFE"_s),
            qPrintable(script.texts().at(1)));
        QVERIFY(script.texts().at(1).endsWith(u"Nada foi excluído."_s));
        QCOMPARE(stored(3, u"aprovado, autorizante"_s), u"N/CHEFE"_s);
        QVERIFY(q().locate(u"NUMERO_SOLICITACAO"_s, 3.0)); // still listed as it was read
        QVERIFY2(m_log->errors().isEmpty(), qPrintable(m_log->text()));
    }

    void withdrawWhileWaiting()
    {
        openList();
        QVERIFY(q().locate(u"NUMERO_SOLICITACAO"_s, 1.0)); // with three attachments
        prompts::Script script;
        script.answer(prompts::Button::Yes);
        m_lista->B_Exclui->click();
        QCOMPARE(script.texts(), QStringList{u"Deseja excluir registro?"_s});
        QCOMPARE(server()
                     .scalar(u"SELECT count(*) FROM talix_mat.solicitacao_compra"
                             " WHERE ano_solicitacao = 2025 AND numero_solicitacao = 1"_s)
                     .toInt(),
                 0);
        // The attachments must go with their request, with no row left that names a missing one.
        QCOMPARE(server()
                     .scalar(u"SELECT count(*) FROM talix_mat.solicitacao_compra_anexos"
                             " WHERE numero_solicitacao = 1"_s)
                     .toInt(),
                 0);
    }

    // Decided, in a purchase or bought: the request opens read-only saying why, and cannot
    // be withdrawn.
    void decidedRequestsOnlyShow_data()
    {
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("why");
        QTest::newRow("approved") << 4 << u"Aprovada"_s;
        QTest::newRow("bought") << 5 << u"Comprada"_s;
    }

    void decidedRequestsOnlyShow()
    {
        QFETCH(int, numero);
        QFETCH(QString, why);
        openList();
        QVERIFY(q().locate(u"NUMERO_SOLICITACAO"_s, double(numero)));
        // Compared again at the end, so neither the viewing nor the refused deletion may touch
        // these columns.
        const QString before = stored(numero, u"aprovado, quantidade::float, ordem_compra"_s);
        // One sentence serves twice: as the label in the window and as the ending of the message
        // that refuses the deletion.
        const QString motivo =
            why + u": só uma solicitação que aguarda aprovação pode ser alterada ou excluída."_s;
        prompts::Script script;
        Modals modals;
        modals.then([&](QWidget *) {
            auto &d = detalhe();
            QVERIFY(d.lblSomenteLeitura->isVisible());
            QCOMPARE(d.lblSomenteLeitura->text(), motivo);
            QVERIFY(!d.B_Grava->isEnabled() && !d.Grava1->isEnabled());
            QVERIFY(d.DBEdit3->isReadOnly() && d.DBMemo1->isReadOnly());
            QVERIFY(!d.B_AdicionaAnexo->isEnabled());
            QCOMPARE(q().state(), db::DataSetState::Browse);
            // Closes without a question, since the dataset stayed in browse; the empty script
            // after run() confirms it.
            d.close();
        });
        modals.run([&] { m_lista->B_Altera->click(); });
        QVERIFY(modals.clean());
        QVERIFY(!detalhe().lblSomenteLeitura->isVisible());
        QVERIFY(script.shown().isEmpty());
        m_lista->B_Exclui->click();
        // Exactly one text: the deletion is refused before the user is asked to confirm it, unlike
        // for a waiting request.
        QCOMPARE(script.texts(),
                 QStringList{
                     u"A solicitação 2025/%1 não pode ser excluída. %2"_s.arg(numero).arg(motivo)});
        QCOMPARE(stored(numero, u"aprovado, quantidade::float, ordem_compra"_s), before);
    }

    // Attachments: added, described, marked and removed with the request, in its save; a
    // file above the size limit is refused; a discarded window writes nothing.
    void attachmentsGoWithTheSave()
    {
        openList();
        QVERIFY(q().locate(u"NUMERO_SOLICITACAO"_s, 1.0));
        const QString grande = m_dir.filePath(u"grande.bin"_s);
        {
            QFile f(grande);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // resize() gives the file its length without writing content: 12 * 1024 * 1024 is
            // 12582912 bytes, against a limit of 10485760.
            QVERIFY(f.resize(qint64(12) * 1024 * 1024)); // above the 10 MB default
        }
        // The name starts with the right-to-left override character, which would make it display
        // as exe.png. The attachment is expected to be kept as gnp.exe, without that character.
        const QString texto = m_dir.filePath(u"\u202Egnp.exe"_s);
        {
            QFile f(texto);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("MZ");
        }
        const QString anexos =
            u"SELECT string_agg(nome_arquivo || ':' || coalesce(observacao, '') || ':' ||"
            " enviar_fornecedor, ', ' ORDER BY id_solicitacao_compra_anexos)"
            " FROM talix_mat.solicitacao_compra_anexos WHERE numero_solicitacao = 1"_s;
        const QString before = server().scalar(anexos).toString();

        // The discarding round goes first, because it must leave the table as it was; the saving
        // round then starts from the same three attachments.
        for (const bool save : {false, true}) {
            prompts::Script script;
            // The files are handed out in this order, one for each click on B_AdicionaAnexo, and
            // the answers follow the order of the messages below.
            script.fileName(grande).fileName(texto);
            script.answer(prompts::Button::Ok);  // the size message
            script.answer(prompts::Button::Yes); // remove the first
            if (!save)
                script.answer(prompts::Button::No); // "Dados alterados": discard
            Modals modals;
            modals.then([&](QWidget *) {
                auto &d = detalhe();
                d.PageControl1->setCurrentWidget(d.TabSheet2);
                d.B_AdicionaAnexo->click();
                QVERIFY2(script.texts().value(1).startsWith(u"O arquivo grande.bin tem 12"_s),
                         qPrintable(script.texts().value(1)));
                QVERIFY(script.texts().value(1).endsWith(u"o limite de um anexo é 10,0 MB."_s) ||
                        script.texts().value(1).endsWith(u"o limite de um anexo é 10.0 MB."_s));
                // The file over the limit was not added, so the fixture's three remain; the second
                // file makes four.
                QCOMPARE(d.Q_Anexos->recordCount(), 3);
                d.B_AdicionaAnexo->click();
                QCOMPARE(d.Q_Anexos->recordCount(), 4);
                QCOMPARE(d.Q_Anexos->fieldByName(u"nome_arquivo"_s).asString(), u"gnp.exe"_s);
                // describe the second, mark it for the supplier
                auto *model = d.cxGrid5->model();
                QVERIFY(model->setData(model->index(1, 0), u"Foto do lote"_s));
                QVERIFY(model->setData(model->index(1, 2), 1.0));
                // B_ExcluiAnexo works on the current row, so the first attachment is made current
                // before the click.
                d.cxGrid5->setCurrentIndex(model->index(0, 1));
                d.B_ExcluiAnexo->click();
                QCOMPARE(d.Q_Anexos->recordCount(), 3);
                if (save)
                    d.B_Grava->click();
                else
                    d.B_Sair->click();
            });
            modals.run([&] { m_lista->B_Altera->click(); });
            QVERIFY(modals.clean());
            QVERIFY2(m_log->errors().isEmpty(), qPrintable(m_log->text()));
            if (!save)
                QCOMPARE(server().scalar(anexos).toString(), before);
        }
        // The first attachment is gone, the second has its new description and its mark, the third
        // is untouched, and the new one takes its description from the file name without the
        // extension: gnp.exe gives gnp.
        QCOMPARE(server().scalar(anexos).toString(),
                 u"../../foto.png:Foto do lote:1, C:\\Docs\\especificacao.txt:Especificação:0, "
                 "gnp.exe:gnp:0"_s);
    }

    // The requester's own requests first, each with where it stands.
    void ownRequestsFirstWithTheirState()
    {
        // Gives requests 4 and 6 to employee 13 before the list is read, so the list holds own
        // requests both decided and waiting.
        server().exec(u"UPDATE talix_mat.solicitacao_compra SET codigo_funcionario = 13"
                      " WHERE numero_solicitacao IN (4, 6);"
                      "UPDATE talix_mat.solicitacao_compra SET autorizante = 'CHEFE',"
                      " data_aprovacao = DATE '2026-12-14' WHERE numero_solicitacao = 4"_s);
        openList();
        const QList<int> order = intColumn(q(), u"NUMERO_SOLICITACAO"_s);
        QCOMPARE(order.mid(0, 2), (QList<int>{6, 4})); // the newest first
        QCOMPARE(order.size(), 8);
        QStringList states;
        // The position of a number in the order is its row in the list. The first two are the
        // user's own and the other three belong to others, so the state is checked for both
        // groups.
        for (int numero : {6, 4, 1, 5, 3})
            states << m_lista->situacaoDaLinha(int(order.indexOf(numero)));
        QCOMPARE(states, (QStringList{u"Aguardando"_s, u"Aprovada por CHEFE em 14/12/2026"_s,
                                      u"Aguardando"_s, u"Comprada"_s, u"Aguardando"_s}));
        // a state its column cuts shows whole in a tooltip
        auto *grid = m_lista->DBGrid1;
        grid->setColumnWidth(7, 40);
        const QRect cell = grid->visualRect(grid->model()->index(int(order.indexOf(4)), 7));
        // A hand-made tooltip event, with the position in viewport and in screen coordinates; it
        // goes to the viewport because item views handle tooltips there.
        QHelpEvent help(QEvent::ToolTip, cell.center(),
                        grid->viewport()->mapToGlobal(cell.center()));
        QApplication::sendEvent(grid->viewport(), &help);
        QTRY_COMPARE(QToolTip::text(), u"Aprovada por CHEFE em 14/12/2026"_s);
        // a click on a title orders by it instead
        m_lista->DBGrid1TitleClick(1);
        QCOMPARE(intColumn(q(), u"NUMERO_SOLICITACAO"_s).first(), 1);
    }

    // A request not approved tells the requester why, when its approver gave a reason.
    void rejectedRequestTellsWhy()
    {
        // The third argument of set_config limits the reason to its transaction, so it must share
        // BEGIN and COMMIT with the update of request 6. Request 4 is rejected after the COMMIT,
        // when the setting is gone, and so has no reason.
        server().exec(u"UPDATE talix_mat.solicitacao_compra SET codigo_funcionario = 13"
                      " WHERE numero_solicitacao IN (4, 6);"
                      "BEGIN;"
                      "SELECT set_config('talix.comentario_decisao', 'Fora do orçamento', true);"
                      "UPDATE talix_mat.solicitacao_compra SET aprovado = 'N',"
                      " autorizante = 'CHEFE', data_aprovacao = DATE '2026-12-14'"
                      " WHERE numero_solicitacao = 6;"
                      "COMMIT;"
                      "UPDATE talix_mat.solicitacao_compra SET aprovado = 'N',"
                      " autorizante = 'CHEFE', data_aprovacao = DATE '2026-12-14'"
                      " WHERE numero_solicitacao = 4"_s);
        openList();
        const QList<int> order = intColumn(q(), u"NUMERO_SOLICITACAO"_s);
        auto *grid = m_lista->DBGrid1;
        grid->setColumnWidth(7, 600); // nothing cut: the reason alone calls for the tooltip
        // Gives the tooltip of a request's state cell, or an empty string when none appears. The
        // tooltip is global, so the previous one is hidden and waited for first; if it stays, the
        // returned sentence matches no expected text and explains the failure.
        auto tipOf = [&](int numero) -> QString {
            QToolTip::hideText();
            if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }))
                return u"(the previous tooltip stayed)"_s;
            const QRect cell =
                grid->visualRect(grid->model()->index(int(order.indexOf(numero)), 7));
            QHelpEvent help(QEvent::ToolTip, cell.center(),
                            grid->viewport()->mapToGlobal(cell.center()));
            QApplication::sendEvent(grid->viewport(), &help);
            return QToolTip::isVisible() ? QToolTip::text() : QString();
        };
        QCOMPARE(m_lista->dicaDaSituacao(int(order.indexOf(6))),
                 u"Não aprovada por CHEFE em 14/12/2026\nMotivo: Fora do orçamento"_s);
        // Each retry calls tipOf() again, so the old tooltip is hidden and a new event sent until
        // the text matches.
        QTRY_COMPARE(tipOf(6),
                     u"Não aprovada por CHEFE em 14/12/2026\nMotivo: Fora do orçamento"_s);
        // rejected without a reason: the state shows whole, no tooltip repeats it
        QCOMPARE(m_lista->dicaDaSituacao(int(order.indexOf(4))),
                 u"Não aprovada por CHEFE em 14/12/2026"_s);
        QCOMPARE(tipOf(4), QString());
    }
};

// Creates the QApplication the windows need and runs the private slots. The moc file is included
// below because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TestSolicitante)
#include "tst_solicitante.moc"
