// The decision trail from the approval windows: the comment typed with the password reaches
// the server's trail for that decision only, and a company may require a reason to reject.
#include "approval/PendingListTexts.h"
#include "approval/RequestView.h"
#include "approval/TF_Aprovacao_Solicitacao_Novo.h"
#include "approval/TF_Aprovacao_Solicitacao_Novo_Detalhe.h"
#include "approval/TF_Login_Confirmacao.h"
#include "data/Helpers.h"
#include "dbaccess/Query.h"
#include "framework/controls/DataAwareControls.h"
#include "framework/core/Prompts.h"
#include "framework/grid/Grids.h"
#include "framework/lookup/PesquisaGlobal.h"
#include "requests/TF_Detalhe_Solicitacao_Compra2_Novo.h"
#include "tests/approval/ApprovalFixture.h"
#include "tests/support/QueryRows.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolTip>

using namespace Qt::StringLiterals;
using namespace talix;
using namespace talix::test;

namespace {

// Makes w the active window and waits for the window system to confirm it. A failure only warns,
// and the test goes on to its own checks.
void activate(QWidget *w)
{
    QApplication::setActiveWindow(w);
    if (!QTest::qWaitForWindowActive(w))
        qWarning("the window did not become active");
}

// Selects requests by number: the position of the number in the query's column is used as the row
// of the grid's model, so the two must be in the same order. The first click has no modifier and
// replaces the earlier selection, later ones hold Ctrl and add to it: {1, 2} is a click on 1 and a
// Ctrl+click on 2.
void selectRequests(QueryGrid *grid, const QList<int> &numeros)
{
    for (int i = 0; i < numeros.size(); ++i) {
        const int row =
            int(intColumn(*grid->query(), u"NUMERO_SOLICITACAO"_s).indexOf(numeros.at(i)));
        QVERIFY2(row >= 0, qPrintable(QString::number(numeros.at(i))));
        const QPoint cell = grid->visualRect(grid->model()->index(row, 1)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton,
                          i == 0 ? Qt::KeyboardModifiers() : Qt::ControlModifier, cell);
    }
}

// The password step, with a comment typed first when given.
Modals::Step confirm(const QString &comment = {})
{
    // The comment is captured by value because the step runs later, inside the modal window's
    // loop, when the argument of confirm() is gone.
    return [comment](QWidget *modal) {
        auto *login = qobject_cast<TF_Login_Confirmacao *>(modal);
        QVERIFY(login);
        QCOMPARE(login->Comentario->maxLength(), 500);
        // typed as a paste would: the test's key events are ASCII only
        if (!comment.isEmpty())
            login->Comentario->insert(comment);
        QTest::keyClicks(login->Senha, u"senha"_s);
        QTest::keyClick(login->Senha, Qt::Key_Return);
    };
}

} // namespace

// The tests start with startAs(), which sets up a database and the pending window, and answer the
// modal windows with queued steps. A step runs while its window is open, so what it finds there is
// kept in variables of the test and compared after run() returns. Results are read from the
// server's trail or from what the windows show.
class TestTrilha : public QObject
{
    Q_OBJECT

    std::unique_ptr<ModuleFixture> m_module;
    std::unique_ptr<ErrorLog> m_log;
    std::unique_ptr<TF_Aprovacao_Solicitacao_Novo> m_pending;

    TestDatabase &server() { return m_module->server(); }

    // Builds the state a test starts from. extraSql runs after the fixtures and the configuration
    // row, so that it can change them, and before the window exists, so that the window opens on
    // the final data. On return all companies are chosen and request 2 is listed.
    void startAs(const QString &user, const QString &extraSql = {})
    {
        m_module = std::make_unique<ModuleFixture>(TestDatabase::Template::Schema, user);
        server().exec(kApprovalFixture);
        server().exec(kDecidedFixture);
        // Tests set exige_motivo_recusa with an UPDATE in extraSql, which would change nothing
        // without this row.
        server().exec(u"INSERT INTO talix.config_talix (chave) VALUES (1)"_s);
        if (!extraSql.isEmpty())
            server().exec(extraSql);
        useHostConnection(*DataModule_Library->Database1, server(), m_module->host(), user);
        m_pending = std::make_unique<TF_Aprovacao_Solicitacao_Novo>();
        m_pending->show();
        activate(m_pending.get());
        // every company: code 0
        db::Query &q = *m_pending->Q_Empresa;
        const int key = q.fieldIndex(u"CODIGO_EMPRESA"_s);
        // Stays -1 when no company has code 0, which the check below turns into a failure.
        int all = -1;
        for (int i = 0; i < q.recordCount(); ++i)
            if (q.valueAt(i, key).toInt() == 0)
                all = i;
        QVERIFY(all >= 0);
        m_pending->combo_empresas->showPopup();
        m_pending->combo_empresas->view()->setCurrentIndex(
            m_pending->combo_empresas->model()->index(all, 0));
        QTest::keyClick(m_pending->combo_empresas->view(), Qt::Key_Return);
        // Polls until request 2 is listed, so that the tests select from a filled list.
        QTRY_VERIFY(intColumn(*m_pending->Q_Aguardando, u"NUMERO_SOLICITACAO"_s).contains(2));
    }

    // "acao usuario comentario" of each trail row of request 2025/n, oldest first.
    QString trail(int numero)
    {
        // A null comment becomes '-', because concat_ws would otherwise drop it without a trace,
        // and a request with no rows gives an empty string in place of null. Two rows are joined
        // by " | ", the older one first.
        return server()
            .scalar(u"SELECT coalesce(string_agg(concat_ws(' ', acao, usuario, "
                    u"coalesce(comentario, '-')),"
                    " ' | ' ORDER BY id_decisao), '')"
                    "  FROM talix_mat.solicitacao_compra_decisao"
                    " WHERE ano_solicitacao = 2025 AND numero_solicitacao = %1"_s.arg(numero))
            .toString();
    }

    // Takes one decision from the pending window. The step has to be queued before run(), since
    // the click made there opens the modal window that the step answers. The button is found by
    // its object name.
    void decide(const char *button, const QList<int> &numeros, const Modals::Step &step)
    {
        selectRequests(m_pending->DBGrid1, numeros);
        Modals modals;
        modals.then(step);
        modals.run(
            [&] { m_pending->findChild<QAbstractButton *>(QLatin1String(button))->click(); });
        QVERIFY(modals.clean());
    }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
    // A new log for each test keeps one test's errors out of the next one's checks. It exists
    // before startAs() is called, so opening the window is covered too.
    void init() { m_log = std::make_unique<ErrorLog>(); }
    void cleanup()
    {
        // The window goes before the module, because its queries use a connection into the
        // module's database.
        m_pending.reset();
        m_log.reset();
        m_module.reset();
    }

    void theCommentGoesWithItsOwnDecisionOnly()
    {
        startAs(u"APROVADOR"_s);
        prompts::Script script;
        // a NUL pasted with it would cut the comment at the server
        decide("B_Aprova", {1, 2},
               confirm(u"  Dentro do orçamento"_s + QChar(u'\0') + u" do mês  "_s));
        // the next decision, without a comment, carries none
        decide("B_NaoAprova", {11}, confirm());
        QVERIFY2(m_log->errors().isEmpty(), qPrintable(m_log->text()));
        QVERIFY(script.shown().isEmpty());
        QCOMPARE(trail(1), u"aprovada APROVADOR Dentro do orçamento do mês"_s);
        QCOMPARE(trail(2), u"aprovada APROVADOR Dentro do orçamento do mês"_s);
        // The '-' is trail()'s mark for null: a decision confirmed with an empty field stores null
        // and not an empty text.
        QCOMPARE(trail(11), u"não aprovada APROVADOR -"_s);
        QCOMPARE(server()
                     .scalar(u"SELECT string_agg(DISTINCT aplicacao, ',')"
                             "  FROM talix_mat.solicitacao_compra_decisao"_s)
                     .toString(),
                 u"tst_trilha"_s); // the program that decided
    }

    // Redirecting opens two modal windows in a row, the password first and then the search for the
    // new approver, so two steps are queued in that order.
    void aRedirectionIsLoggedWithItsComment()
    {
        startAs(u"APROVADOR"_s);
        TF_PesquisaGlobal2 search;
        // The search window is reached through this global pointer. It points at a local object
        // here, so it is set back to null before the checks that may leave the test early.
        F_PesquisaGlobal2 = &search;
        prompts::Script script;
        selectRequests(m_pending->DBGrid1, {1});
        Modals modals;
        modals.then(confirm(u"Você conhece este fornecedor"_s)).then([](QWidget *modal) {
            auto *s = qobject_cast<TF_PesquisaGlobal2 *>(modal);
            QVERIFY(s);
            QTest::keyClicks(s->Word_Search, u"bruno"_s);
            QTest::keyClick(s->Word_Search, Qt::Key_Return);
            s->B_OK->click();
        });
        modals.run([&] { m_pending->b_redirecionar->click(); });
        F_PesquisaGlobal2 = nullptr;
        QVERIFY(modals.clean());
        QVERIFY2(m_log->errors().isEmpty(), qPrintable(m_log->text()));
        QCOMPARE(trail(1), u"redirecionada APROVADOR Você conhece este fornecedor"_s);
        // Both conditions come back as one boolean. If redirecionamento_depois were null the
        // expression would be null, which toBool() reads as false, so the check fails then as
        // well.
        QCOMPARE(
            server()
                .scalar(
                    u"SELECT redirecionamento_antes IS NULL AND redirecionamento_depois = "
                    u"'APROVADOR2'"
                    "  FROM talix_mat.solicitacao_compra_decisao WHERE numero_solicitacao = 1"_s)
                .toBool(),
            true);
    }

    void aRefusalMidwayUndoesOnlyItsOwnDecisionAndComment()
    {
        // The trigger raises an exception for request 2 alone, so the server refuses that one
        // update within the batch. Returning NEW lets the updates of the other requests through
        // unchanged.
        startAs(u"APROVADOR"_s, uR"(
            CREATE FUNCTION public.recusa_2() RETURNS trigger LANGUAGE plpgsql AS $$
            BEGIN
              IF NEW.numero_solicitacao = 2 THEN RAISE EXCEPTION 'Material bloqueado para compra'; END IF;
              RETURN NEW;
            END $$;
            CREATE TRIGGER recusa BEFORE UPDATE ON talix_mat.solicitacao_compra
              FOR EACH ROW EXECUTE FUNCTION public.recusa_2();)"_s);
        prompts::Script script;
        m_pending->DBGrid1->selectAll();
        Modals modals;
        modals.then(confirm(u"Lote do mês"_s));
        modals.run([&] { m_pending->B_Aprova->click(); });
        QVERIFY(modals.clean());
        QCOMPARE(m_log->errors().size(), 1);
        QCOMPARE(trail(1), u"aprovada APROVADOR Lote do mês"_s);
        QCOMPARE(trail(11), u"aprovada APROVADOR Lote do mês"_s);
        // Empty means that no row exists. A decision logged without a comment would read "aprovada
        // APROVADOR -".
        QCOMPARE(trail(2), QString());
        // no transaction is left open on the connection, nor the comment in the session
        server().exec(u"SELECT 1"_s);
        // The setting belongs to a session, so it is read over the application's own connection
        // and not through server(). With true as second argument current_setting gives null for an
        // unknown setting instead of an error, and coalesce makes that an empty text.
        db::Query q(&dataBase());
        q.setSqlText(u"SELECT coalesce(current_setting('talix.comentario_decisao', true), '')"_s);
        q.open();
        QCOMPARE(q.field(0).asString(), QString());
        QVERIFY(!dataBase().inTransaction());
    }

    void aReasonToRejectWhenTheCompanyRequiresOne_data()
    {
        // The setting is put into the UPDATE as SQL text, hence NULL as a string. With null and 0
        // no reason is needed; with 1 it is needed to reject but not to approve.
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("required");
        QTest::newRow("null, reject") << u"NULL"_s << u"B_NaoAprova"_s << false;
        QTest::newRow("0, reject") << u"0"_s << u"B_NaoAprova"_s << false;
        QTest::newRow("1, reject") << u"1"_s << u"B_NaoAprova"_s << true;
        QTest::newRow("1, approve") << u"1"_s << u"B_Aprova"_s << false;
    }
    void aReasonToRejectWhenTheCompanyRequiresOne()
    {
        QFETCH(QString, setting);
        QFETCH(QString, button);
        QFETCH(bool, required);
        startAs(u"APROVADOR"_s,
                u"UPDATE talix.config_talix SET exige_motivo_recusa = %1"_s.arg(setting));
        prompts::Script script;
        QStringList typedAfterRefusal;
        selectRequests(m_pending->DBGrid1, {1});
        Modals modals;
        modals.then([&](QWidget *modal) {
            auto *login = qobject_cast<TF_Login_Confirmacao *>(modal);
            QVERIFY(login);
            // Typed, this is 10 characters, 2 + 5 + 3 with the spaces, but only 5 once trimmed.
            // Its refusal under a minimum of 10 shows that the spaces at the ends do not count.
            QTest::keyClicks(login->Comentario, u"  curto   "_s);
            QTest::keyClicks(login->Senha, u"senha"_s);
            QTest::keyClick(login->Senha, Qt::Key_Return);
            if (!required)
                return;
            // refused before the password is tried; the window keeps what was typed
            QVERIFY(login->isVisible());
            typedAfterRefusal << login->Senha->text() << login->Comentario->text();
            QVERIFY(login->Comentario->hasFocus());
            // Added after the trailing spaces, which now lie inside the text and are kept: "curto
            // demais para o mês" is stored, with only the two leading spaces cut.
            login->Comentario->insert(u"demais para o mês"_s);
            // The password is still in its field, so Return in the comment field is enough to
            // confirm.
            QTest::keyClick(login->Comentario, Qt::Key_Return);
        });
        modals.run([&] { m_pending->findChild<QAbstractButton *>(button)->click(); });
        QVERIFY(modals.clean());
        QVERIFY2(m_log->errors().isEmpty(), qPrintable(m_log->text()));
        const QString action = button == u"B_Aprova"_s ? u"aprovada"_s : u"não aprovada"_s;
        if (required) {
            QCOMPARE(script.texts().size(), 1);
            QVERIFY2(script.texts().constFirst().contains(u"pelo menos 10 caracteres"_s),
                     qPrintable(script.texts().constFirst()));
            QCOMPARE(typedAfterRefusal, (QStringList{u"senha"_s, u"  curto   "_s}));
            QCOMPARE(trail(1), action + u" APROVADOR curto   demais para o mês"_s);
        } else {
            QVERIFY(script.shown().isEmpty());
            QCOMPARE(trail(1), action + u" APROVADOR curto"_s);
        }
    }

    // A request decided before the trail existed is rejected from the history window, and that
    // rejection is then cancelled. Both steps leave a trail row, and the grid switches from the
    // request's own columns to the trail's data.
    void theHistoryWindowLogsChangesAndCancellings()
    {
        startAs(u"APROVADOR"_s, u"UPDATE talix.config_talix SET exige_motivo_recusa = 1"_s);
        TF_Aprovacao_Solicitacao_Novo_Detalhe h(m_pending.get(), m_pending->chosenCompany());
        h.show();
        activate(&h);
        QTRY_VERIFY(intColumn(*h.Q_Aprovada, u"NUMERO_SOLICITACAO"_s).contains(21));
        // who decided 21, when and why, as the grid shows it
        const auto shown = [&h] {
            db::Query &q = *h.Q_Aprovada;
            // Looked up anew on each call, because a decision may reload the list and move the
            // row.
            const int row = int(intColumn(q, u"NUMERO_SOLICITACAO"_s).indexOf(21));
            QStringList cells;
            for (const QString &f : {u"DECIDIDA_POR"_s, u"DECIDIDA_EM"_s, u"COMENTARIO_DECISAO"_s})
                cells << q.valueAt(row, q.fieldIndex(f)).toString();
            return cells;
        };
        // decided before the trail: the request's own columns
        QCOMPARE(shown(), (QStringList{u"Bruno Aprovador"_s,
                                       QDate::currentDate().addDays(-1).toString(u"dd/MM/yyyy"_s),
                                       QString()}));
        QCOMPARE(h.DBGrid1->model()->headerData(6, Qt::Horizontal).toString(), u"Comentário"_s);
        prompts::Script script;
        // Todas: only "Não Aprovar"; the reason rule holds here too
        selectRequests(h.DBGrid1, {21});
        Modals modals;
        // The first Return comes with an empty comment and is refused: the window stays open with
        // the focus in the comment field, where the reason is typed and confirmed.
        modals.then([](QWidget *modal) {
            auto *login = qobject_cast<TF_Login_Confirmacao *>(modal);
            QVERIFY(login);
            QTest::keyClicks(login->Senha, u"senha"_s);
            QTest::keyClick(login->Senha, Qt::Key_Return);
            QVERIFY(login->isVisible());
            QVERIFY(login->Comentario->hasFocus());
            QTest::keyClicks(login->Comentario, u"Fornecedor sem contrato"_s);
            QTest::keyClick(login->Comentario, Qt::Key_Return);
        });
        QVERIFY(h.B_NaoAprova->isEnabled());
        modals.run([&] { h.B_NaoAprova->click(); });
        QVERIFY(modals.clean());
        QCOMPARE(script.texts().size(), 1);
        QCOMPARE(shown().value(0), u"Ana Aprovadora"_s);
        // The request's own column gave a bare date, while the trail adds the time. A text like
        // 04/03/2025 does not match a pattern with HH:mm, so this check tells the two apart.
        QVERIFY2(QDateTime::fromString(shown().value(1), u"dd/MM/yyyy HH:mm"_s).isValid(),
                 qPrintable(shown().value(1)));
        QCOMPARE(shown().value(2), u"Fornecedor sem contrato"_s);
        // the whole comment in the tooltip of its cell
        {
            const int row = int(intColumn(*h.Q_Aprovada, u"NUMERO_SOLICITACAO"_s).indexOf(21));
            const QRect cell = h.DBGrid1->visualRect(h.DBGrid1->model()->index(row, 6));
            // The event a hovering mouse would cause, with the position in viewport and in screen
            // coordinates. sendEvent returns after it is handled, so the tooltip's text can be
            // read at once.
            QHelpEvent help(QEvent::ToolTip, cell.center(),
                            h.DBGrid1->viewport()->mapToGlobal(cell.center()));
            QToolTip::hideText();
            QApplication::sendEvent(h.DBGrid1->viewport(), &help);
            QCOMPARE(QToolTip::text(), u"Fornecedor sem contrato"_s);
        }
        selectRequests(h.DBGrid1, {21});
        Modals cancel;
        // "Engano" has 6 letters, fewer than the 10 asked for, and goes through although the
        // setting is 1: the minimum holds for rejecting and not for cancelling.
        cancel.then(confirm(u"Engano"_s));
        cancel.run([&] { h.B_Cancela->click(); });
        QVERIFY(cancel.clean());
        QVERIFY2(m_log->errors().isEmpty(), qPrintable(m_log->text()));
        // Request 21 was decided already, so the rejection is logged as alterada. The older
        // decision has no row of its own.
        QCOMPARE(trail(21),
                 u"alterada APROVADOR Fornecedor sem contrato | cancelada APROVADOR Engano"_s);
    }

    void theMotivoTooltipSaysWhoRedirectedWhenAndWhy()
    {
        // The redirection runs as CHEFE, so that the trail names that user. set_config with true
        // as last argument holds until the transaction ends, so the comment is set between the
        // same BEGIN and COMMIT as the update. The last UPDATE fixes momento so that the expected
        // text can spell out the date and time.
        startAs(u"APROVADOR"_s, uR"(
            SET SESSION AUTHORIZATION "CHEFE";
            BEGIN;
            SELECT set_config('talix.comentario_decisao', 'Parafusos são do seu grupo', true);
            UPDATE talix_mat.solicitacao_compra
               SET usuario_redirecionamento = 'APROVADOR', data_redirecionamento = current_date
             WHERE numero_solicitacao = 1;
            COMMIT;
            RESET SESSION AUTHORIZATION;
            UPDATE talix_mat.solicitacao_compra_decisao SET momento = timestamptz '2025-03-04 10:05:00';)"_s);
        const auto tipOf = [&](int numero) {
            QueryGrid *grid = m_pending->DBGrid1;
            const int row = int(intColumn(*grid->query(), u"NUMERO_SOLICITACAO"_s).indexOf(numero));
            const QRect cell = grid->visualRect(grid->model()->index(row, 6));
            QHelpEvent help(QEvent::ToolTip, cell.center(),
                            grid->viewport()->mapToGlobal(cell.center()));
            // The tooltip is shared by the whole application, so the text of an earlier one is
            // cleared before the next request is asked about.
            QToolTip::hideText();
            QApplication::sendEvent(grid->viewport(), &help);
            return QToolTip::text();
        };
        QTRY_VERIFY(intColumn(*m_pending->Q_Aguardando, u"NUMERO_SOLICITACAO"_s).contains(1));
        QCOMPARE(tipOf(1), u"Carlos Chefe (CHEFE) redirecionou esta solicitação a você em "
                           "04/03/2025 10:05.\nComentário: Parafusos são do seu grupo"_s);
        // redirected before the trail: the general sentence
        QCOMPARE(tipOf(11), u"Outro aprovador redirecionou esta solicitação a você."_s);
        QVERIFY2(m_log->errors().isEmpty(), qPrintable(m_log->text()));
    }

    void theRequestViewShowsTheTrailNewestFirst()
    {
        startAs(u"APROVADOR"_s);
        // Redirect, approve with a comment, take the approval back: three updates, three trail
        // rows. The comment ends with its transaction, so the last update is logged without one.
        // The final UPDATE sets the times a minute apart by id: id 7 stands at 10:07, and the
        // order by time is the order by id.
        server().exec(uR"(
            SET SESSION AUTHORIZATION "APROVADOR";
            UPDATE talix_mat.solicitacao_compra SET usuario_redirecionamento = 'APROVADOR2'
             WHERE numero_solicitacao = 1;
            BEGIN;
            SELECT set_config('talix.comentario_decisao', 'Estoque zerado; compra urgente, fornecedor já cotado e aprovado pela diretoria em reunião', true);
            UPDATE talix_mat.solicitacao_compra SET aprovado = 'S', autorizante = 'APROVADOR2' WHERE numero_solicitacao = 1;
            COMMIT;
            UPDATE talix_mat.solicitacao_compra SET aprovado = NULL, autorizante = NULL WHERE numero_solicitacao = 1;
            RESET SESSION AUTHORIZATION;
            UPDATE talix_mat.solicitacao_compra_decisao
               SET momento = timestamptz '2025-03-04 10:00:00' + id_decisao * interval '1 minute';)"_s);
        prompts::Script script;
        QStringList rows;
        QString emptyBefore, tooltipOfComment;
        Modals modals;
        modals.then([&](QWidget *modal) {
            auto &d = *static_cast<TF_Detalhe_Solicitacao_Compra2_Novo *>(modal);
            // read only when looked at
            QVERIFY(!d.Q_Historico->isActive());
            // Showing the tab is what opens the query, hence the check before it and the wait
            // after.
            d.PageControl1->setCurrentWidget(d.TabSheet3);
            QTRY_VERIFY(d.Q_Historico->isActive());
            QCOMPARE(d.PageControl1->tabText(2), u"&Histórico"_s);
            // read-only as it is, the view leaves it usable: scrolled, its comments shown whole
            QVERIFY(d.cxGridHistorico->isEnabled());
            QAbstractItemModel *m = d.cxGridHistorico->model();
            for (int r = 0; r < m->rowCount(); ++r) {
                QStringList cells;
                for (int c = 0; c < m->columnCount(); ++c) {
                    // the words the grid paints, not the codes behind them
                    cells << d.cxGridHistorico->shownText(r, c);
                }
                // An empty last cell still brings its separator, which is why two of the expected
                // rows end in " ; ".
                rows << cells.join(u" ; "_s);
            }
            d.close();
        });
        modals.run([&] { showRequestReadOnly(m_pending.get(), {0, 2025, 1}); });
        QVERIFY(modals.clean());
        QVERIFY2(m_log->errors().isEmpty(), qPrintable(m_log->text()));
        // The newest row has the highest id, so the expected minutes are max(id_decisao), then 1
        // less, then 2 less, padded to two digits: 9 gives 10:09:00. Reading the ids from the
        // server keeps the check independent of rows logged earlier.
        QCOMPARE(
            rows,
            (QStringList{
                u"04/03/2025 10:%1:00 ; Ana Aprovadora (APROVADOR) ; cancelada ; aprovada → sem decisão ; "_s
                    .arg(
                        server()
                            .scalar(
                                u"SELECT max(id_decisao) FROM talix_mat.solicitacao_compra_decisao"_s)
                            .toInt(),
                        2, 10, QChar(u'0')),
                u"04/03/2025 10:%1:00 ; Ana Aprovadora (APROVADOR) ; aprovada ; aguardando "
                u"APROVADOR2 → aprovada ; "
                "Estoque zerado; compra urgente, fornecedor já cotado e aprovado pela diretoria em reunião"_s
                    .arg(
                        server()
                            .scalar(
                                u"SELECT max(id_decisao) - 1 FROM talix_mat.solicitacao_compra_decisao"_s)
                            .toInt(),
                        2, 10, QChar(u'0')),
                u"04/03/2025 10:%1:00 ; Ana Aprovadora (APROVADOR) ; redirecionada ; aguardando → APROVADOR2 ; "_s
                    .arg(
                        server()
                            .scalar(
                                u"SELECT max(id_decisao) - 2 FROM talix_mat.solicitacao_compra_decisao"_s)
                            .toInt(),
                        2, 10, QChar(u'0')),
            }));
    }
};

QTEST_MAIN(TestTrilha)
#include "tst_trilha.moc"
