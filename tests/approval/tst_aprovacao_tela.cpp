// What the pending approvals screen tells the approver: the selection and its value, the
// action named before the password, what a decision did, why each request is listed; and the
// small traps of the list (company chosen by keyboard, order of ties, the Material column).
#include "approval/PendingListTexts.h"
#include "approval/StockFiguresPanel.h"
#include "approval/TF_Aprovacao_Solicitacao_Novo.h"
#include "approval/TF_Login_Confirmacao.h"
#include "data/SettingsFile.h"
#include "dbaccess/DbError.h"
#include "dbaccess/FormatFloat.h"
#include "dbaccess/Query.h"
#include "framework/controls/DataAwareControls.h"
#include "framework/core/ModuleApplication.h"
#include "framework/core/Prompts.h"
#include "framework/grid/Grids.h"
#include "framework/lookup/PesquisaGlobal.h"
#include "requests/StockFigures.h"
#include "tests/approval/ApprovalFixture.h"
#include "tests/support/QueryRows.h"

#include <QFile>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

using namespace Qt::StringLiterals;
using namespace talix;
using namespace talix::test;

namespace {

// A screen as big as an approver's: the offscreen default of 800×600 would cut every window
// that shows the whole list. Set before the application object reads the platform.
const bool kWideScreen = [] {
    // Static, so the directory outlives this lambda: the platform reads the file when the
    // application object is created in main, and a plain local would have deleted it by then.
    static QTemporaryDir dir;
    QFile config(dir.filePath(u"screen.json"_s));
    // A failure here only leaves kWideScreen false. The test that depends on the screen's size
    // checks it before anything else.
    if (!config.open(QIODevice::WriteOnly))
        return false;
    config.write(R"({"screens": [{"name": "wide", "x": 0, "y": 0, "width": 1600, "height": 1000,
                     "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    // Closed before the path is handed over, so the buffered text is on disk when the platform
    // plugin opens the file.
    config.close();
    // Replaces whatever platform the environment asked for, so the tests run on the same screen on
    // a desktop and on a build machine.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toLocal8Bit());
    return true;
}();

// Costs for the list's values: material 101 costs 2.95 on average in company 1 and 7.25 in
// company 2, material 102 40.1234 in company 1. Requests 100 to 159 (company 1, material 101,
// SOLICITANTE's) make the list longer than one rowset; 11 was redirected on 12/12/2026.
const QString kCosts = uR"(
INSERT INTO talix_mat.almoxarifado (codigo_almoxarifado, nome, codigo_empresa) VALUES
  (1, 'Central', 1), (2, 'Filial', 2);
INSERT INTO talix_mat.movimento_estoque (codigo_empresa, codigo_almoxarifado, codigo_material, data, tipo,
                                         quantidade, valor_unitario) VALUES
  (1, 1, 101, '2024-01-10', 'E', 10, 2.50), (1, 1, 101, '2024-02-10', 'E', 30, 3.10),
  (2, 2, 101, '2024-01-10', 'E', 4, 7.25), (1, 1, 102, '2024-01-10', 'E', 5, 40.1234);
UPDATE talix_mat.solicitacao_compra SET data_redirecionamento = '2026-12-12' WHERE numero_solicitacao = 11;
)"_s;

// Sixty requests, which with 1 and 11 make the 62 that several tests count. Dividing by 7.0 gives
// uneven quantities (100 / 7.0 is about 14.29), so totals depend on which rows were really added
// up.
const QString kLongList = uR"(
INSERT INTO talix_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, codigo_material,
                                          quantidade, codigo_funcionario, codigo_usuario)
  SELECT 2025, n, 1, 101, n / 7.0, 12, 'SOLICITANTE' FROM generate_series(100, 159) n;
)"_s;

// Material 101 in warehouse 1 (its default): 40 in, 5 out this month, minimum 10, maximum 80.
const QString kStock = uR"(
UPDATE talix_mat.material SET codigo_almoxarifado = 1 WHERE codigo_material IN (101, 102);
INSERT INTO talix_mat.estoque (codigo_material, codigo_almoxarifado, estoque_minimo, estoque_maximo) VALUES
  (101, 1, 10, 80);
INSERT INTO talix_mat.movimento_estoque (codigo_empresa, codigo_almoxarifado, codigo_material, data, tipo, quantidade)
  VALUES (1, 1, 101, date_trunc('second', localtimestamp), 'S', 5);
)"_s;

// Filters by company and state but not by approver. It equals the total of a full selection just
// as long as the approver's list holds all pending requests of company 1, which is so for
// APROVADOR with kLongList.
const QString kSelectAllSum = uR"(
SELECT sum(talix_mat.custo_medio(codigo_material, localtimestamp(0), codigo_empresa) * quantidade)
  FROM talix_mat.solicitacao_compra WHERE codigo_empresa = 1 AND aprovado = 'P')"_s;

// The numbers come in the order of the list, so comparing the result with a literal list checks
// the sorting as well as the contents.
QList<int> listed(const TF_Aprovacao_Solicitacao_Novo &w)
{
    return intColumn(*w.Q_Aguardando, u"NUMERO_SOLICITACAO"_s);
}

int numeroAt(const TF_Aprovacao_Solicitacao_Novo &w, int row)
{
    db::Query &q = *w.Q_Aguardando;
    return q.valueAt(row, q.fieldIndex(u"NUMERO_SOLICITACAO"_s)).toInt();
}

// Gives -1 for a request that is not listed. Look the row up again after a re-read, since rows
// move when decided requests leave the list.
int rowOf(const TF_Aprovacao_Solicitacao_Novo &w, int numero)
{
    return int(listed(w).indexOf(numero));
}

// Moves the cursor and leaves the selection alone: NoUpdate keeps the selected rows as they are.
// This tells apart what follows the cursor (the figures panel) from what follows the selection
// (the total line).
void makeCurrentRow(TF_Aprovacao_Solicitacao_Novo &w, int row)
{
    w.DBGrid1->selectionModel()->setCurrentIndex(w.DBGrid1->model()->index(row, 1),
                                                 QItemSelectionModel::NoUpdate);
}

void clickRow(TF_Aprovacao_Solicitacao_Novo &w, int row, Qt::KeyboardModifiers modifiers = {})
{
    QueryGrid *grid = w.DBGrid1;
    // Without scrolling first, the rectangle of a row out of view lies outside the viewport and
    // the click would land on no cell.
    grid->scrollTo(grid->model()->index(row, 1));
    const QPoint cell = grid->visualRect(grid->model()->index(row, 1)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers, cell);
}

// The first click is a plain one and drops any former selection, the others add to it with Ctrl.
// For {1, 11} that is a click on 1, then Ctrl+click on 11. The numbers must be in the list, and an
// empty list of numbers changes nothing.
void selectRequests(TF_Aprovacao_Solicitacao_Novo &w, const QList<int> &numeros)
{
    for (int i = 0; i < numeros.size(); ++i)
        clickRow(w, rowOf(w, numeros.at(i)), i == 0 ? Qt::NoModifier : Qt::ControlModifier);
}

void chooseCompanyFromList(TF_Aprovacao_Solicitacao_Novo &w, int row)
{
    w.combo_empresas->showPopup();
    w.combo_empresas->view()->setCurrentIndex(w.combo_empresas->model()->index(row, 0));
    QTest::keyClick(w.combo_empresas->view(), Qt::Key_Return);
}

// The pattern keeps at least one digit before the decimal separator and two after it, so amounts
// can be compared as the text shown and no tolerance is needed.
QString money(double value)
{
    return db::formatFloat(u"###,##0.00"_s, value);
}

// Builds a step to run while the password window is open, since that window blocks the code that
// opened it. The cast makes the step fail if another window appears. A failed QVERIFY leaves this
// lambda, not the test that queued it.
Modals::Step typePassword()
{
    return [](QWidget *modal) {
        auto *login = qobject_cast<TF_Login_Confirmacao *>(modal);
        QVERIFY(login);
        QTest::keyClicks(login->Senha, u"senha"_s);
        QTest::keyClick(login->Senha, Qt::Key_Return);
    };
}

// The tooltip the grid shows over a cell.
QString toolTipAt(QueryGrid *grid, int row, int column)
{
    QToolTip::hideText();
    const QRect cell = grid->visualRect(grid->model()->index(row, column));
    // The event goes straight to the viewport, so no mouse movement or hover delay is involved and
    // the tooltip can be read right after sendEvent. The cell must already be in view, as nothing
    // scrolls here.
    QHelpEvent help(QEvent::ToolTip, cell.center(), grid->viewport()->mapToGlobal(cell.center()));
    QApplication::sendEvent(grid->viewport(), &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

} // namespace

// Each test begins with startAs(), which prepares a database and connects the application as one
// user, and then opens windows with openWindow(). init() and cleanup() surround it with a new
// error log, empty settings and the check that no unexpected error was told. Window contents are
// compared with values asked of the server, so a test does not repeat the screen's own arithmetic.
class TestAprovacaoTela : public QObject
{
    Q_OBJECT

    std::unique_ptr<ModuleFixture> m_module;
    // Collects the errors told to the user during one test; cleanup() compares their number with
    // m_expectedErrors.
    std::unique_ptr<ErrorLog> m_log;
    // Created by the redirect test alone. The global F_PesquisaGlobal2 then points at this object,
    // so the pointer must be cleared before the object goes.
    std::unique_ptr<TF_PesquisaGlobal2> m_search;
    // A test that provokes an error raises this after checking that the error came. Left at 0, any
    // error fails the test in cleanup(), even if its own checks passed.
    int m_expectedErrors = 0;

    // Valid after startAs(), which creates the module fixture; before that m_module is null.
    TestDatabase &server() { return m_module->server(); }

    // The order matters: kCosts updates request 11, which the fixture must have inserted, and
    // extraSql runs after both so that it can change or delete what they wrote. The user decides
    // which requests the window lists.
    void startAs(const QString &user, const QString &extraSql = {})
    {
        m_module = std::make_unique<ModuleFixture>(TestDatabase::Template::Schema, user);
        server().exec(kApprovalFixture);
        server().exec(kCosts);
        if (!extraSql.isEmpty())
            server().exec(extraSql);
        // Connects the application last, when all the data is in place, so that the first window
        // already reads the finished set.
        useHostConnection(*DataModule_Library->Database1, server(), m_module->host(), user);
    }

    // The caller owns the window, and letting it go out of scope ends it; tests about remembered
    // state use blocks for that. It waits for activation because key presses and focus need an
    // active window, but a timeout is just a warning and the test goes on.
    std::unique_ptr<TF_Aprovacao_Solicitacao_Novo> openWindow()
    {
        auto w = std::make_unique<TF_Aprovacao_Solicitacao_Novo>();
        w->show();
        QApplication::setActiveWindow(w.get());
        if (!QTest::qWaitForWindowActive(w.get()))
            qWarning("the approvals window did not become active");
        return w;
    }

    // Asks the server for the value of some requests, at the average cost of each one's own
    // company. For material 101 in company 1 that cost is (10 × 2.50 + 30 × 3.10) / 40 = 118 / 40
    // = 2.95. The list must not be empty, since IN () is not valid SQL, and the numbers are taken
    // from year 2025.
    double serverSum(const QList<int> &numeros)
    {
        QStringList in;
        for (int n : numeros)
            in << QString::number(n);
        return server()
            .scalar(
                u"SELECT sum(talix_mat.custo_medio(codigo_material, localtimestamp(0), "
                "codigo_empresa) * quantidade) FROM talix_mat.solicitacao_compra"
                " WHERE ano_solicitacao = 2025 AND numero_solicitacao IN (%1)"_s.arg(in.join(u',')))
            .toDouble();
    }

    // One directory for the whole run. The settings file in it is emptied before each test, so
    // nothing remembered leaks from one to the next.
    QTemporaryDir m_config;

    // The server ends the session and takes no new one for this database; a superuser is
    // still let in, so the test can look and let the window in again.
    void refuseConnections(bool on)
    {
        // A limit of 0 turns away new sessions and -1 removes the limit. It is set before the
        // sessions are ended, otherwise the window could reconnect in between. Sessions already
        // open are not touched by the limit, hence the second statement.
        server().exec(
            u"ALTER DATABASE \"%1\" CONNECTION LIMIT %2"_s.arg(server().name()).arg(on ? 0 : -1));
        // Ends the other client sessions on this database and spares the one running the
        // statement, so the test can still query the server and lift the limit later.
        if (on)
            server().exec(u"SELECT pg_terminate_backend(pid) FROM pg_stat_activity"
                          u" WHERE datname = current_database() AND pid <> pg_backend_pid()"
                          u"   AND backend_type = 'client backend'"_s);
    }

private slots:
    void initTestCase()
    {
        // The expected texts are written in Brazilian form, such as 35,00 and 4.002, so the locale
        // is fixed here and not taken from the machine.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        // the panel's shown/hidden state lands in a settings file of the test's own
        QVERIFY(m_config.isValid());
        // Set before any window exists. init() and the window size test build the same path to
        // reach the file the window uses.
        qputenv("TALIX_CONFIG", m_config.filePath(u"confirma_compra.conf"_s).toLocal8Bit());
    }

    void init()
    {
        m_log = std::make_unique<ErrorLog>();
        m_expectedErrors = 0;
        // Removes the remembered panel state and window size, so a test does not depend on which
        // ones ran before it. The temporary object writes the change out when it is destroyed at
        // the end of the statement.
        QSettings(m_config.filePath(u"confirma_compra.conf"_s), QSettings::IniFormat).clear();
    }
    void cleanup()
    {
        // Has to come before the log is released. It compares exactly, so an expected error that
        // failed to appear is caught as well as a surplus one.
        QVERIFY2(m_log->errors().size() == m_expectedErrors, qPrintable(m_log->text()));
        // Cleared before the object behind it is destroyed, so the global does not point at freed
        // memory.
        F_PesquisaGlobal2 = nullptr;
        m_search.reset();
        m_log.reset();
        // Released last, after the objects that were used on top of it.
        m_module.reset();
    }

    // ------------------------------------------------------------ the selection line

    void selectionLineCountsAndTotalsWhatTheServerValues()
    {
        startAs(u"APROVADOR"_s, kLongList);
        auto w = openWindow();
        db::Query &q = *w->Q_Aguardando;
        // the whole list is counted before its rows are fetched
        QVERIFY(!q.allFetched());
        // The line says 62 while the query still has rows to fetch, so the count cannot come from
        // the rows loaded so far.
        QCOMPARE(w->lblSelecao->text(), u"62 solicitações aguardando aprovação"_s);

        clickRow(*w, 0);
        QCOMPARE(w->lblSelecao->text(),
                 u"1 solicitação selecionada, total "_s + money(serverSum({numeroAt(*w, 0)})));

        // a row added with Ctrl+click after scrolling away from the first
        w->DBGrid1->verticalScrollBar()->setValue(w->DBGrid1->verticalScrollBar()->maximum());
        // The last row fetched so far, not the last of the 62: the model grows as the grid
        // fetches.
        const int last = w->DBGrid1->model()->rowCount() - 1;
        // Far enough down for row 0 to leave the view; with fewer rows the case of a selected row
        // out of sight would not be tested.
        QVERIFY(last >= 20);
        clickRow(*w, last, Qt::ControlModifier);
        // Confirms that the first row really is scrolled away, so the total below has to include a
        // selected row that is not on screen.
        QVERIFY(w->DBGrid1->rowAt(0) > 0);
        QCOMPARE(w->lblSelecao->text(),
                 u"2 solicitações selecionadas, total "_s +
                     money(serverSum({numeroAt(*w, 0), numeroAt(*w, last)})));

        // Ctrl+A reaches the rows not fetched yet
        QTest::keyClick(w->DBGrid1, Qt::Key_A, Qt::ControlModifier);
        // Selecting all must fetch the rest first, or the selection would stop at the rows loaded
        // so far.
        QVERIFY(q.allFetched());
        QCOMPARE(w->DBGrid1->selectedRows().size(), 62);
        // The long list alone gives about 1110 units (7770 / 7) at 2.95, some 3,274, which is well
        // above the thousand the next check needs.
        const double all = server().scalar(kSelectAllSum).toDouble();
        QVERIFY(all > 1000); // thousands separator shown
        QCOMPARE(w->lblSelecao->text(), u"62 solicitações selecionadas, total "_s + money(all));

        // With nothing selected the line returns to the waiting count and does not speak of zero
        // selected requests.
        w->DBGrid1->clearSelection();
        QCOMPARE(w->lblSelecao->text(), u"62 solicitações aguardando aprovação"_s);
    }

    void emptyListSaysSoInTheGridAndTheLine()
    {
        startAs(u"CHEFE"_s);
        auto w = openWindow();
        // An open query with no rows is a different case from a closed one, which is what a lost
        // connection leaves behind with another text in the grid.
        QCOMPARE(w->Q_Aguardando->isActive(), true);
        QCOMPARE(w->DBGrid1->model()->rowCount(), 0);
        QCOMPARE(w->lblSelecao->text(), u"Nenhuma solicitação aguardando aprovação"_s);
        // the text is painted in the rows area
        const QImage withText = w->DBGrid1->viewport()->grab().toImage();
        // Painting the same empty grid again without the text gives the picture to compare with.
        // If the text had not been drawn, the two images would be equal.
        w->DBGrid1->setEmptyText(QString());
        const QImage blank = w->DBGrid1->viewport()->grab().toImage();
        QVERIFY(withText != blank);
    }

    void aMaterialWithoutAverageCostIsNamedInsteadOfCountingNothing()
    {
        // Removing the stock movements of material 102 leaves nothing to average for it, while
        // material 101 keeps its cost.
        startAs(u"APROVADOR"_s,
                u"DELETE FROM talix_mat.movimento_estoque WHERE codigo_material = 102"_s);
        auto w = openWindow();
        QCOMPARE(listed(*w), (QList<int>{1, 11})); // 11 is of material 102
        selectRequests(*w, {11});
        QCOMPARE(w->lblSelecao->text(), u"1 solicitação selecionada, sem custo médio"_s);
        // The first click of this call replaces the selection made above, so the two cases do not
        // mix.
        selectRequests(*w, {1, 11});
        // The total covers request 1 alone, and the request without a cost is counted beside it.
        // Presenting that sum as the total of both would make the purchase look cheaper than it
        // is.
        const QString partial =
            u"total parcial "_s + money(serverSum({1})) + u": 1 sem custo médio"_s;
        QCOMPARE(w->lblSelecao->text(), u"2 solicitações selecionadas, "_s + partial);
        // the password window says the same before anything is written
        QString shown;
        Modals modals;
        // The text is copied while the password window is open, and then the window is cancelled
        // so that the decision is not carried out.
        modals.then([&](QWidget *modal) {
            auto *login = qobject_cast<TF_Login_Confirmacao *>(modal);
            QVERIFY(login);
            shown = login->lblAcao->text();
            login->B_Cancela->click();
        });
        modals.run([&] { w->B_Aprova->click(); });
        QVERIFY(modals.clean());
        QCOMPARE(shown, u"Aprovar 2 solicitações ("_s + partial + u')');
    }

    // ------------------------------------------------------------ the password window

    void passwordWindowNamesTheAction_data()
    {
        QTest::addColumn<QString>("button");
        // These numbers are both what is selected in the list and what the server is asked to add
        // up.
        QTest::addColumn<QList<int>>("numeros");
        QTest::addColumn<QString>("expected"); // %1: the server's total
        // Approving commits money, so its text carries the total. The rejecting and redirecting
        // rows have no %1 because their texts name just the action and the count.
        QTest::newRow("approve two")
            << u"B_Aprova"_s << QList<int>{1, 11} << u"Aprovar 2 solicitações (total %1)"_s;
        QTest::newRow("approve one")
            << u"B_Aprova"_s << QList<int>{11} << u"Aprovar 1 solicitação (total %1)"_s;
        QTest::newRow("reject one")
            << u"B_NaoAprova"_s << QList<int>{1} << u"Não aprovar 1 solicitação"_s;
        QTest::newRow("redirect two")
            << u"b_redirecionar"_s << QList<int>{1, 11} << u"Redirecionar 2 solicitações"_s;
    }
    void passwordWindowNamesTheAction()
    {
        QFETCH(QString, button);
        QFETCH(QList<int>, numeros);
        QFETCH(QString, expected);
        startAs(u"APROVADOR"_s);
        auto w = openWindow();
        selectRequests(*w, numeros);
        QString shown;
        bool fieldsInside = false;
        Modals modals;
        modals.then([&](QWidget *modal) {
            auto *login = qobject_cast<TF_Login_Confirmacao *>(modal);
            QVERIFY(login);
            // An invisible label gives an empty string, so a right text that nobody could see
            // fails the comparison too.
            shown = login->lblAcao->isVisible() ? login->lblAcao->text() : QString();
            // Mapped to the window's coordinates, because the geometry of a child is relative to
            // its own parent, which need not be the window itself.
            const QRect senha(login->Senha->mapTo(login, QPoint(0, 0)), login->Senha->size());
            // The password field must lie wholly inside the window, and the action text must end
            // above Label1: a longer text must neither push the field out nor cover what follows.
            fieldsInside = login->rect().contains(senha) &&
                           login->lblAcao->geometry().bottom() < login->Label1->geometry().top();
            login->B_Cancela->click();
        });
        // Finds the button by object name, so the strings in the data rows must be the names set
        // on the buttons; a wrong one gives a null pointer.
        modals.run([&] { w->findChild<QAbstractButton *>(button)->click(); });
        QVERIFY(modals.clean());
        // arg() is applied just to texts with a place for the total, since Qt warns when there is
        // no place marker to fill.
        QCOMPARE(shown,
                 expected.contains(u"%1"_s) ? expected.arg(money(serverSum(numeros))) : expected);
        QVERIFY(fieldsInside);
        // cancelled: nothing written, nothing to report
        QCOMPARE(w->lblResultado->text(), QString());
    }

    // ------------------------------------------------------------ what a decision did

    void statusLineSaysWhatWasDoneAndTheListStaysWhereItWas()
    {
        startAs(u"APROVADOR"_s, kLongList);
        auto w = openWindow();
        QueryGrid *grid = w->DBGrid1;
        QCOMPARE(listed(*w).size(), 62);
        // two rows above the view, two in it; another approver decides one of the latter
        const int top = 40;
        // Taken as request numbers while the rows are known: 2 and 3 lie above the view, 41 and 42
        // within it.
        const QList<int> chosen{numeroAt(*w, 2), numeroAt(*w, 3), numeroAt(*w, top + 1),
                                numeroAt(*w, top + 2)};
        selectRequests(*w, chosen);
        // Done after selecting, because clickRow() scrolls to each row it clicks and would undo
        // the position.
        grid->scrollTo(grid->model()->index(top, 0), QAbstractItemView::PositionAtTop);
        QCOMPARE(grid->rowAt(0), top);
        // Remembered by number, since the row of this request changes once rows above it leave the
        // list.
        const int numeroAtTop = numeroAt(*w, top);
        // Written straight to the server after the window has read its list, so the window still
        // shows this request as pending and learns otherwise when it tries to approve it.
        server().exec(
            u"UPDATE talix_mat.solicitacao_compra SET aprovado = 'N', autorizante = "
            "'APROVADOR2', data_aprovacao = current_date WHERE numero_solicitacao = %1"_s.arg(
                chosen.at(3)));

        prompts::Script script;
        Modals modals;
        modals.then(typePassword());
        modals.run([&] { w->B_Aprova->click(); });
        QVERIFY(modals.clean());
        QCOMPARE(script.shown().size(), 1); // the message the status line points to
        // Four were chosen: three approved and one already decided by the other approver. That one
        // is reported on its own and not counted as approved.
        QCOMPARE(w->lblResultado->text(), u"3 aprovadas; 1 não alterada: veja a mensagem"_s);
        // 62 less the four chosen gives 58: the request decided by the other approver leaves the
        // list as well.
        QCOMPARE(w->lblSelecao->text(), u"58 solicitações aguardando aprovação"_s);
        // the view kept its place: the same request at the top, two rows higher up
        QCOMPARE(grid->rowAt(0), top - 2);
        QCOMPARE(numeroAt(*w, grid->rowAt(0)), numeroAtTop);

        // a company change starts afresh
        chooseCompanyFromList(*w, w->combo_empresas->currentIndex());
        QTRY_COMPARE(w->lblResultado->text(), QString());
    }

    void statusLineOfARedirectAndOfARunStoppedByTheServer()
    {
        // The trigger refuses request 11 just when it is being approved (aprovado becoming 'S'),
        // so the same request can still be redirected later in this test.
        startAs(u"APROVADOR"_s, uR"(
            CREATE FUNCTION public.recusa_11() RETURNS trigger LANGUAGE plpgsql AS $$
            BEGIN
              IF NEW.numero_solicitacao = 11 AND NEW.aprovado = 'S' THEN
                RAISE EXCEPTION 'Material bloqueado para compra';
              END IF;
              RETURN NEW;
            END $$;
            CREATE TRIGGER recusa BEFORE UPDATE ON talix_mat.solicitacao_compra
              FOR EACH ROW EXECUTE FUNCTION public.recusa_11();)"_s);
        // The redirect step looks for the recipient in this window, reached through the global
        // pointer, so both must be set before the button is clicked.
        m_search = std::make_unique<TF_PesquisaGlobal2>();
        F_PesquisaGlobal2 = m_search.get();
        auto w = openWindow();
        QCOMPARE(listed(*w), (QList<int>{1, 11}));

        // Request 1 comes first in the list and is approved before 11 fails. The run stops there,
        // and what was done before the error stays done.
        selectRequests(*w, {1, 11});
        {
            prompts::Script script;
            Modals modals;
            modals.then(typePassword());
            modals.run([&] { w->B_Aprova->click(); });
            QVERIFY(modals.clean());
            QCOMPARE(m_log->errors().size(), 1);
            // Raised only now, when the error has been seen, so that cleanup() accepts this one
            // and still fails on a second.
            m_expectedErrors = 1;
            // after the error, which requests were decided: the line agrees with it
            QCOMPARE(script.shown().size(), 1);
            // The user must learn how far the run got, since part of the selection was already
            // written when the server refused.
            QVERIFY2(script.shown().first().text.contains(u"1 de 2 solicitações"_s),
                     qPrintable(script.shown().first().text));
        }
        QCOMPARE(w->lblResultado->text(), u"1 aprovada; parou em um erro: veja a mensagem"_s);

        // the list was read again: 1 is gone, the refused 11 is there to pass on
        QCOMPARE(listed(*w), QList<int>{11});
        selectRequests(*w, {11});
        Modals modals;
        // Two windows follow each other, and the steps run in the order they are queued: first the
        // password, then the search for the recipient.
        modals.then(typePassword()).then([&](QWidget *) {
            QTest::keyClicks(m_search->Word_Search, u"chefe"_s);
            QTest::keyClick(m_search->Word_Search, Qt::Key_Return);
            m_search->B_OK->click();
        });
        modals.run([&] { w->b_redirecionar->click(); });
        QVERIFY(modals.clean());
        QCOMPARE(w->lblResultado->text(), u"1 redirecionada para CHEFE"_s);
        // A redirected request now waits for someone else, so it leaves this approver's list as a
        // decided one does.
        QCOMPARE(listed(*w), QList<int>{});
    }

    // ------------------------------------------------------------ why a request is here

    void eachRowSaysWhyItIsListed()
    {
        startAs(u"APROVADOR"_s);
        auto w = openWindow();
        // Both companies are needed to have one request for each reason: request 2 belongs to
        // company 2.
        chooseCompanyFromList(*w, 2); // <Todos>
        QTRY_COMPARE(listed(*w), (QList<int>{1, 11, 2}));
        QueryGrid *grid = w->DBGrid1;
        QCOMPARE(grid->model()->headerData(6, Qt::Horizontal).toString(), u"Motivo"_s);

        // One request with the short text of its reason and the full sentence of the tooltip.
        struct Case
        {
            int numero;
            QString shortText, toolTip;
        };
        const QList<Case> cases{
            {1, u"grupo 01/01 – solicitante subordinado"_s,
             u"Você confirma as compras do grupo 01/01 (Fixação) e o solicitante, Sara "
             "Solicitante, é seu subordinado."_s},
            {2, u"grupo 01/01 – sua solicitação"_s,
             u"Você confirma as compras do grupo 01/01 (Fixação) e a solicitação é sua."_s},
            {11, u"redirecionada a você em 12/12/2026"_s,
             u"Outro aprovador redirecionou esta solicitação a você em 12/12/2026."_s},
        };
        for (const Case &c : cases) {
            const int row = rowOf(*w, c.numero);
            // The short text is taken from the query's row through PendingListTexts, while the
            // tooltip below goes through the grid, so the wording and its display are both
            // checked.
            QCOMPARE(
                PendingListTexts::reasonShort(PendingListTexts::reasonOf(*w->Q_Aguardando, row)),
                c.shortText);
            QCOMPARE(toolTipAt(grid, row, 6), c.toolTip);
        }
        // the Material column shows its whole text on demand, also past what the column holds
        QCOMPARE(toolTipAt(grid, rowOf(*w, 11), 2), u"00000102 - Disjuntor bipolar"_s);
        // 16 × 24 characters plus 3 make 387, and the code in front adds 11, so the full text is
        // 398 characters long.
        const QString longName = u"Parafuso sextavado inox "_s.repeated(16) + u"fim"_s;
        server().exec(
            u"UPDATE talix_mat.material SET nome = '%1' WHERE codigo_material = 101"_s.arg(
                longName));
        chooseCompanyFromList(*w, 2); // read again once the list closes
        // Repeated until it matches, because the tooltip keeps the old name until the list has
        // been read again.
        QTRY_COMPARE(toolTipAt(grid, rowOf(*w, 1), 2), u"00000101 - "_s + longName);
        // The cell itself holds a cut text of fewer than 270 characters, so the 398 seen in the
        // tooltip cannot have come from the cell.
        QVERIFY(grid->model()->index(rowOf(*w, 1), 2).data().toString().size() < 270);
    }

    // ------------------------------------------------------------ small traps

    void companyChangedByKeyboardReadsTheListOnce()
    {
        startAs(u"APROVADOR"_s);
        auto w = openWindow();
        int reads = 0;
        // Added once the window is open, so the first reading is not counted and the counter
        // starts at zero.
        w->Q_Aguardando->afterOpen.add([&](db::Query &) { ++reads; });
        QCOMPARE(w->combo_empresas->currentText(), u"( 01) Alfa Comércio Ltda"_s);
        QCOMPARE(listed(*w), (QList<int>{1, 11}));

        w->combo_empresas->setFocus();
        QTest::keyClick(w->combo_empresas, Qt::Key_Down);
        QCOMPARE(w->combo_empresas->currentText(), u"( 02) Beta Indústria S.A."_s);
        QTRY_COMPARE(listed(*w), QList<int>{2});
        // QTRY_COMPARE stops at the first match. The extra wait gives a second, unwanted reading
        // time to happen and be counted.
        QTest::qWait(50);
        QCOMPARE(reads, 1);

        // a choice in the open list, and a close without a change, read once each
        chooseCompanyFromList(*w, 0);
        QTRY_COMPARE(listed(*w), (QList<int>{1, 11}));
        QTest::qWait(50);
        QCOMPARE(reads, 2);
        // Opening and closing without a choice still reads the list, and the count must go up by
        // one, not two.
        w->combo_empresas->showPopup();
        w->combo_empresas->hidePopup();
        QTRY_COMPARE(reads, 3);
        QTest::qWait(50);
        QCOMPARE(reads, 3);
    }

    void tiesKeepRequestOrderAndTheArrowShowsTheOrdering()
    {
        // same company and material, entered in reverse order
        startAs(
            u"APROVADOR"_s,
            uR"(INSERT INTO talix_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa,
                       codigo_material, quantidade, codigo_funcionario, codigo_usuario)
                    SELECT 2025, n, 1, 101, 1, 12, 'SOLICITANTE' FROM generate_series(40, 21, -1) n;
                    INSERT INTO talix_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa,
                       codigo_material, quantidade, codigo_funcionario, codigo_usuario)
                    VALUES (2024, 99, 1, 101, 1, 12, 'SOLICITANTE');)"_s);
        auto w = openWindow();
        // 99 leads because its year is earlier, then come 1 and 21 to 40 of material 101. Request
        // 11 is last because its material, 102, comes after 101.
        QList<int> expected{99, 1};
        for (int n = 21; n <= 40; ++n)
            expected << n;
        expected << 11;
        QCOMPARE(listed(*w), expected);
        QHeaderView *header = w->DBGrid1->horizontalHeader();
        QVERIFY(header->isSortIndicatorShown());
        QCOMPARE(header->sortIndicatorSection(), 0);

        // by a title: twice on the same one is still ascending, ties in request order
        for (int click = 0; click < 2; ++click)
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(0) + 5, header->height() / 2));
        QCOMPARE(header->sortIndicatorSection(), 0);
        QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
        // Year and number close the ordering, so rows equal in the clicked column still have one
        // fixed order from one reading to the next.
        QVERIFY(w->Q_Aguardando->sqlText().endsWith(
            u"ORDER BY \"codigo_empresa\", ANO_SOLICITACAO, NUMERO_SOLICITACAO"_s));
        // Ordered by company alone, all rows are ties and the material no longer counts, so 11
        // moves from the end to between 1 and 21. Request 99 is put in front by hand and left out
        // of the sort, since by number alone it would come last.
        QList<int> byRequest = expected;
        byRequest.removeAll(99);
        byRequest.prepend(99);
        std::sort(byRequest.begin() + 1, byRequest.end());
        QCOMPARE(listed(*w), byRequest);
    }

    void materialColumnTakesTheFreeWidth()
    {
        startAs(u"APROVADOR"_s);
        auto w = openWindow();
        QueryGrid *grid = w->DBGrid1;
        // Adds up the columns other than Material (2); what they leave of the viewport is the
        // width that column should take.
        const auto othersWidth = [grid] {
            int sum = 0;
            for (int c = 0; c < grid->model()->columnCount(); ++c)
                if (c != 2)
                    sum += grid->columnWidth(c);
            return sum;
        };
        w->resize(1400, w->height());
        QTRY_COMPARE(grid->columnWidth(2), grid->viewport()->width() - othersWidth());
        // 247 is the least width the column keeps. Being above it shows that the column grew into
        // the free space.
        QVERIFY(grid->columnWidth(2) > 247);
        // a re-read keeps it
        chooseCompanyFromList(*w, 0);
        QTRY_COMPARE(grid->columnWidth(2), grid->viewport()->width() - othersWidth());
        // Too narrow for all columns: Material stops at 247 and does not shrink further to fit.
        w->resize(500, w->height());
        QTRY_COMPARE(grid->columnWidth(2), 247);
    }

    void theWindowOpensShowingEveryColumnAndKeepsItsSize()
    {
        // If the screen description could not be written, the widths below would be judged against
        // some other screen, so the test stops here.
        QVERIFY(kWideScreen);
        startAs(u"APROVADOR"_s);
        const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
        // Shows that the platform really took the 1600-wide screen from the file.
        QCOMPARE(free.width(), 1600);
        const QString conf = m_config.filePath(u"confirma_compra.conf"_s);
        {
            // Each block destroys its window at the end, so the next one has to take its size and
            // panel state from the settings file.
            auto w = openWindow();
            QueryGrid *grid = w->DBGrid1;
            // the last column ends inside the rows area, nothing to scroll sideways
            QTRY_VERIFY(grid->columnViewportPosition(6) + grid->columnWidth(6) <=
                        grid->viewport()->width());
            QCOMPARE(grid->horizontalScrollBar()->maximum(), 0);
            // and no wider than that (room kept for a scroll bar aside)
            QVERIFY2(grid->columnWidth(2) < 247 + 30,
                     qPrintable(QString::number(grid->columnWidth(2))));
            QVERIFY(w->frameGeometry().width() <= free.width());
            // the user sizes it, with the figures beside the list
            w->resize(1300, 600);
            w->b_estoque->click();
            w->close();
        }
        {
            auto w = openWindow();
            // The panel was open at closing, so its width is added to the 1300 the user chose for
            // the list and the list itself loses nothing.
            QCOMPARE(w->size(), QSize(1300 + w->Panel_Estoque->width(), 600));
            w->b_estoque->click();
            w->close();
        }
        {
            auto w = openWindow();
            // Hiding the panel gave its width back before closing, so the size remembered is 1300
            // again and does not grow with each opening.
            QCOMPARE(w->size(), QSize(1300, 600));
            w->close();
        }
        // a size the screen cannot hold comes back within it
        writeIniValue(conf, u"Pendentes"_s, u"largura"_s, u"5000"_s);
        // Only the width was altered in the file, so the remembered height of 600 must come
        // through while the width is brought down to the screen.
        auto w = openWindow();
        QVERIFY(w->frameGeometry().width() <= free.width());
        QCOMPARE(w->height(), 600);
        // a narrow screen takes the window's width, not more
        QCOMPARE(w->sizeShowingEveryColumn(QRect(0, 0, 700, 500)).width(), 700);
    }

    // ------------------------------------------------------------ the figures beside the list

    void figuresPanelIsShownOnDemandAndRemembered()
    {
        startAs(u"APROVADOR"_s, kStock);
        {
            auto w = openWindow();
            QVERIFY(!w->Panel_Estoque->isVisible());
            QVERIFY(!w->b_estoque->isChecked());
            // a window at the screen's right edge: the panel must not push it off the screen
            const QRect free = w->screen()->availableGeometry();
            // Half the screen leaves room for the panel once the window is moved to the left.
            w->resize(free.width() / 2, w->height());
            // right() of a QRect is the last pixel inside it, hence the + 1. With a screen from 0
            // to 1599 and a frame 800 wide, x becomes 1599 - 800 + 1 = 800 and the frame covers
            // 800 to 1599.
            w->move(free.right() - w->frameGeometry().width() + 1, w->y());
            QCOMPARE(w->frameGeometry().right(), free.right());
            const int width = w->width();
            // Attached before the click, so the reading that showing the panel sets off is not
            // missed.
            QSignalSpy read(w.get(), &TF_Aprovacao_Solicitacao_Novo::figurasLidas);
            w->b_estoque->click();
            QVERIFY(w->Panel_Estoque->isVisible());
            QVERIFY(w->b_estoque->isChecked());
            // the list keeps its width, and the window stays on the screen
            QCOMPARE(w->width(), width + w->Panel_Estoque->width());
            // The right edge is checked just when the frame fits the screen at all. Otherwise the
            // left edge, checked next, is the one that must stay visible.
            if (w->frameGeometry().width() <= free.width())
                QVERIFY(w->frameGeometry().right() <= free.right());
            QVERIFY(w->frameGeometry().left() >= free.left());
            QTRY_COMPARE(read.size(), 1);
            QCOMPARE(w->Panel_Estoque->title(),
                     u"Solicitação 2025/ 000000001\n00000101 - Parafuso sextavado"_s);
            // the request view's figures for the same request
            StockFiguresKey key;
            // The same material, company, day and request as the row under the cursor, so the
            // panel can be compared with figures read directly.
            key.material = 101;
            key.empresa = 1;
            key.data = QDate::currentDate();
            key.ano = 2025;
            key.numero = 1;
            const QStringList texts = w->Panel_Estoque->figureTexts();
            QCOMPARE(texts, readStockFigures(key).formatted());
            // 40 received less 5 issued leave 35, followed by the minimum 10, the maximum 80 and
            // the 5 issued.
            QCOMPARE(texts.mid(0, 4), (QStringList{u"35,00"_s, u"10,00"_s, u"80,00"_s, u"5,00"_s}));
            QCOMPARE(w->Panel_Estoque->message(), QString());

            // 11's material has no stock row: zeros, and the panel says why
            makeCurrentRow(*w, rowOf(*w, 11));
            QTRY_COMPARE(read.size(), 2);
            QCOMPARE(w->Panel_Estoque->figureTexts().first(), u"0,00"_s);
            QVERIFY(!w->Panel_Estoque->message().isEmpty());
        }
        {
            auto w = openWindow();
            QVERIFY(w->Panel_Estoque->isVisible());
            QVERIFY(w->b_estoque->isChecked());
            w->b_estoque->click();
            QVERIFY(!w->Panel_Estoque->isVisible());
        }
        auto w = openWindow();
        QVERIFY(!w->Panel_Estoque->isVisible());
    }

    void figuresAreReadOnlyWhereTheCursorRests()
    {
        startAs(u"APROVADOR"_s, kStock + kLongList);
        auto w = openWindow();
        w->b_estoque->click();
        QSignalSpy read(w.get(), &TF_Aprovacao_Solicitacao_Novo::figurasLidas);
        // The reading made on opening the panel is waited for and then dropped, so it is not taken
        // for one caused by the arrow keys.
        QTRY_COMPARE(read.size(), 1);
        read.clear();

        // arrows faster than the pause: one read, for the row the cursor stops on
        w->DBGrid1->setFocus();
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(w->DBGrid1, Qt::Key_Down);
        QTRY_COMPARE(read.size(), 1);
        // Several pauses long, so a reading for one of the rows passed over would have arrived by
        // now and be counted.
        QTest::qWait(3 * TF_Aprovacao_Solicitacao_Novo::kFiguresPauseMs);
        QCOMPARE(read.size(), 1);
        // The second argument of the signal is the request number. Four presses down from row 0
        // end on row 4.
        QCOMPARE(read.first().at(1).toInt(), numeroAt(*w, 4));
        QCOMPARE(w->Q_Aguardando->currentRow(), 4);

        // hidden, nothing is read
        w->b_estoque->click();
        read.clear();
        // The cursor still moves while the panel is hidden, but moving it must cost the server
        // nothing.
        QTest::keyClick(w->DBGrid1, Qt::Key_Down);
        QTest::qWait(3 * TF_Aprovacao_Solicitacao_Novo::kFiguresPauseMs);
        QCOMPARE(read.size(), 0);
    }

    void aFailingFiguresReadIsToldInThePanel()
    {
        // Replaces one function the figures depend on with one that raises an error, so the
        // reading fails while the list itself works.
        startAs(u"APROVADOR"_s, kStock + uR"(
            CREATE OR REPLACE FUNCTION pkg_ordem_compra.quantidade_pendente(p_material numeric, p_empresa numeric)
            RETURNS numeric LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'Ordens indisponíveis'; END $$;)"_s);
        auto w = openWindow();
        QSignalSpy read(w.get(), &TF_Aprovacao_Solicitacao_Novo::figurasLidas);
        w->b_estoque->click();
        QTRY_COMPARE(read.size(), 1);
        QVERIFY2(w->Panel_Estoque->message().contains(u"Ordens indisponíveis"_s),
                 qPrintable(w->Panel_Estoque->message()));
        // All nine figures are blank after a failure: a zero or an old value could be taken for
        // the real stock.
        QCOMPARE(w->Panel_Estoque->figureTexts(), QStringList(9, QString()));
        // no error window for a figure the user did not ask for by a command
        QCOMPARE(m_log->errors().size(), 0);
    }

    // ------------------------------------------------------------ a lost connection

    void aLostConnectionIsToldClosesTheListAndComesBackWithTheServer()
    {
        startAs(u"APROVADOR"_s, kStock);
        auto w = openWindow();
        QSignalSpy read(w.get(), &TF_Aprovacao_Solicitacao_Novo::figurasLidas);
        w->b_estoque->click();
        QTRY_COMPARE(read.size(), 1);
        QCOMPARE(listed(*w), (QList<int>{1, 11}));
        const auto refuse = [this](bool on) { refuseConnections(on); };
        // The state the window must show while offline, whichever way the loss was noticed. The
        // query is closed, and each action that would need the server is disabled.
        const auto isOfflineAndSaysSo = [&] {
            QVERIFY(w->isOffline());
            QVERIFY(!w->Q_Aguardando->isActive());
            for (QWidget *action :
                 {static_cast<QWidget *>(w->B_Aprova), static_cast<QWidget *>(w->B_NaoAprova),
                  static_cast<QWidget *>(w->b_redirecionar), static_cast<QWidget *>(w->b_detalhe),
                  static_cast<QWidget *>(w->b_solicitacao)})
                QVERIFY2(!action->isEnabled(), qPrintable(action->objectName()));
            QVERIFY(!w->Detalhes1->isEnabled());
            const QString lost = u"Sem conexão com o servidor de banco de dados."_s;
            QCOMPARE(w->lblResultado->text(), lost);
            QCOMPARE(w->lblSelecao->text(), QString());
            // Compared by its beginning, as the grid may add more after the sentence the other
            // places show.
            QVERIFY2(w->DBGrid1->closedText().startsWith(lost),
                     qPrintable(w->DBGrid1->closedText()));
            QCOMPARE(w->Panel_Estoque->message(), lost);
            QCOMPARE(w->Panel_Estoque->figureTexts(), QStringList(9, QString()));
        };
        const auto isBack = [&] {
            // The window reconnects by itself, at intervals of kReconnectMs. Four intervals leave
            // room for an attempt that came just before the server returned.
            QTRY_VERIFY_WITH_TIMEOUT(!w->isOffline(),
                                     4 * TF_Aprovacao_Solicitacao_Novo::kReconnectMs);
            QCOMPARE(listed(*w), (QList<int>{1, 11}));
            QVERIFY(w->B_Aprova->isEnabled() && w->B_NaoAprova->isEnabled() &&
                    w->b_redirecionar->isEnabled() && w->b_detalhe->isEnabled() &&
                    w->b_solicitacao->isEnabled() && w->Detalhes1->isEnabled());
            QCOMPARE(w->lblResultado->text(), QString());
            QVERIFY(w->DBGrid1->closedText().isEmpty());
            QVERIFY(!w->lblSelecao->text().isEmpty());
        };

        // a command meets the loss: told once, as every failure, and nothing is written
        selectRequests(*w, {1});
        refuse(true);
        {
            prompts::Script script;
            Modals modals;
            modals.run([&] { w->B_Aprova->click(); });
            QVERIFY(modals.clean()); // no password is asked for without a server
        }
        QCOMPARE(m_log->errors().size(), 1);
        m_expectedErrors = 1;
        isOfflineAndSaysSo();
        // while the server stays away the window keeps waiting, without a word
        QTest::qWait(2 * TF_Aprovacao_Solicitacao_Novo::kReconnectMs);
        isOfflineAndSaysSo();
        refuse(false);
        isBack();
        // Asked of the server itself: the interrupted approval must have left the request pending.
        QCOMPARE(server()
                     .scalar(u"SELECT aprovado FROM talix_mat.solicitacao_compra WHERE "
                             u"numero_solicitacao = 1"_s)
                     .toString(),
                 u"P"_s);
        // the figures come back too
        QTRY_VERIFY(w->Panel_Estoque->title().startsWith(u"Solicitação 2025/"_s));

        // the figures of a row met the loss: no error window, the panel says it in words
        refuse(true);
        // Moving the cursor starts a figures reading, and here that reading is what discovers the
        // loss.
        makeCurrentRow(*w, rowOf(*w, 11));
        QTRY_VERIFY(w->isOffline());
        isOfflineAndSaysSo();
        QCOMPARE(m_log->errors().size(), 1);
        refuse(false);
        isBack();
        // back on the row the cursor was on
        QCOMPARE(numeroAt(*w, w->Q_Aguardando->currentRow()), 11);
    }

    void aLossWhileTheGridFetchesRowsIsToldInWordsAndWaitsToo()
    {
        // more rows than the connection's buffers hold, so the server still has some to send
        startAs(u"APROVADOR"_s, uR"(
            UPDATE talix_mat.material SET nome = repeat('Parafuso ', 40) WHERE codigo_material = 101;
            INSERT INTO talix_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa,
                   codigo_material, quantidade, codigo_funcionario, codigo_usuario)
              SELECT 2025, n, 1, 101, 1, 12, 'SOLICITANTE' FROM generate_series(100, 4099) n;)"_s);
        auto w = openWindow();
        QVERIFY(!w->Q_Aguardando->allFetched());
        QList<bool> lost; // per failure told: known as a lost connection (told in words)
        // Takes the place of the usual handler for this test, so failures land in this list and
        // can be told apart by kind. A plain database error would add false.
        ModuleApplication::instance().setExceptionHandler([&](const std::exception &e) {
            const auto *error = dynamic_cast<const db::DbError *>(&e);
            lost << (error && error->connectionLost());
        });
        refuseConnections(true);
        QScrollBar *bar = w->DBGrid1->verticalScrollBar();
        // Each jump to the end asks for more rows until one fetch meets the dead connection. The
        // loop also ends when all rows have arrived or after 500 rounds of 10 ms, so it cannot run
        // forever.
        for (int i = 0; i < 500 && !w->isOffline() && !w->Q_Aguardando->allFetched(); ++i) {
            bar->setValue(bar->maximum());
            QTest::qWait(10);
        }
        QTRY_VERIFY(w->isOffline());
        // Exactly one entry: the loss is told once, although several fetches may have been tried,
        // and it is recognised as a lost connection.
        QCOMPARE(lost, QList<bool>{true});
        QVERIFY(!w->B_Aprova->isEnabled());
        refuseConnections(false);
        QTRY_VERIFY_WITH_TIMEOUT(!w->isOffline(), 4 * TF_Aprovacao_Solicitacao_Novo::kReconnectMs);
        // 4,000 inserted requests plus 1 and 11, counted again after the reconnection.
        QCOMPARE(w->lblSelecao->text(), u"4.002 solicitações aguardando aprovação"_s);
    }
};

// Creates the application object inside main, after kWideScreen has set the platform during static
// initialisation.
QTEST_MAIN(TestAprovacaoTela)
#include "tst_aprovacao_tela.moc"
