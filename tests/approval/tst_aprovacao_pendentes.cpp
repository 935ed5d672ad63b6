// The pending approvals window, driven as an approver drives it, against the real server.
#include "approval/TF_Aprovacao_Solicitacao_Novo.h"
#include "approval/TF_Login_Confirmacao.h"
#include "data/Helpers.h"
#include "dbaccess/Query.h"
#include "framework/controls/DataAwareControls.h"
#include "framework/core/ModuleApplication.h"
#include "framework/core/Prompts.h"
#include "framework/grid/Grids.h"
#include "framework/lookup/PesquisaGlobal.h"
#include "tests/approval/ApprovalFixture.h"
#include "tests/support/QueryRows.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace talix;
using namespace talix::test;

namespace {

// Request numbers of the list, in list order.
QList<int> listed(const TF_Aprovacao_Solicitacao_Novo &w)
{
    // Reads the rows the query holds at this moment, so after a re-read the answer can change.
    // Tests with hundreds of rows call fetchAll on the query first, so that the count covers the
    // whole result.
    return intColumn(*w.Q_Aguardando, u"NUMERO_SOLICITACAO"_s);
}

// The same, in number order, where the list order has ties.
QList<int> listedSorted(const TF_Aprovacao_Solicitacao_Novo &w)
{
    // Sorts a copy, so the window's own order is left alone. Use it when a test cares about which
    // requests are listed and not about their order.
    QList<int> out = listed(w);
    std::sort(out.begin(), out.end());
    return out;
}

// Position in the present list order, or -1 when the request is not listed: with {1, 11, 2},
// request 11 gives 1 and request 5 gives -1. Look it up again after each re-read or new ordering,
// since the number goes stale.
int rowOf(const TF_Aprovacao_Solicitacao_Novo &w, int numero)
{
    return int(listed(w).indexOf(numero));
}

// Click on the first request, Ctrl+click on the others.
void selectRequests(TF_Aprovacao_Solicitacao_Novo &w, const QList<int> &numeros)
{
    QueryGrid *grid = w.DBGrid1;
    // A plain click replaces the selection and Ctrl+click adds to it, so the result is exactly the
    // given requests whatever was selected before. The QVERIFY2 leaves only this helper on
    // failure; the calling test runs on, already marked as failed.
    for (int i = 0; i < numeros.size(); ++i) {
        const int row = rowOf(w, numeros.at(i));
        QVERIFY2(row >= 0, qPrintable(QString::number(numeros.at(i))));
        // visualRect answers in viewport coordinates, which is why the click goes to the viewport
        // and not to the grid itself.
        const QPoint cell = grid->visualRect(grid->model()->index(row, 1)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton,
                          i == 0 ? Qt::KeyboardModifiers() : Qt::ControlModifier, cell);
    }
}

// Makes a request the current row without selecting it.
void makeCurrent(TF_Aprovacao_Solicitacao_Novo &w, int numero)
{
    // NoUpdate moves the current row and leaves the selection as it is; a click would change both.
    // The request has to be in the list, as rowOf gives -1 otherwise and nothing checks it here.
    const QModelIndex index = w.DBGrid1->model()->index(rowOf(w, numero), 1);
    w.DBGrid1->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
}

void chooseCompany(TF_Aprovacao_Solicitacao_Novo &w, int codigo)
{
    db::Query &q = *w.Q_Empresa;
    const int key = q.fieldIndex(u"CODIGO_EMPRESA"_s);
    int row = -1;
    // The row found in the query is used below as the row in the combo box, so both must keep the
    // same order. If a code occurred twice, the last row would win.
    for (int i = 0; i < q.recordCount(); ++i)
        if (q.valueAt(i, key).toInt() == codigo)
            row = i;
    QVERIFY(row >= 0);
    // The popup has to be open before its view gets the current row and the Return key; Return
    // then confirms the entry and closes the popup, which is what makes the window act.
    w.combo_empresas->showPopup();
    w.combo_empresas->view()->setCurrentIndex(w.combo_empresas->model()->index(row, 0));
    QTest::keyClick(w.combo_empresas->view(), Qt::Key_Return);
}

// The password step of a decision: typed and confirmed with Enter.
Modals::Step typePassword(const QString &password = u"senha"_s)
{
    // The password is captured by value because the step runs later, when the modal window opens,
    // long after this function has returned.
    return [password](QWidget *modal) {
        auto *login = qobject_cast<TF_Login_Confirmacao *>(modal);
        // Fails the step when some other window opens at this point. The macro returns from the
        // lambda only, so the test itself continues.
        QVERIFY(login);
        QTest::keyClicks(login->Senha, password);
        QTest::keyClick(login->Senha, Qt::Key_Return);
    };
}

// One request as the database has it, read apart from the window, so a test can tell what was
// really written from what the list shows. Comparing all the fields at once also catches a column
// that should have stayed untouched.
struct Request
{
    // A dash stands for NULL in these three, so an empty column and a column with text cannot be
    // confused.
    QString aprovado, autorizante, redirecionamento;
    // True only when the date equals the server's current_date; NULL and any other day both give
    // false. That keeps the expected values free of fixed dates.
    bool decidedToday, redirectedToday;
    bool operator==(const Request &) const = default;
};

QDebug operator<<(QDebug d, const Request &r)
{
    return d << r.aprovado << r.autorizante << r.redirecionamento << r.decidedToday
             << r.redirectedToday;
}

// Packs the five values into one string because scalar returns a single value. concat_ws skips
// NULL arguments, so without the coalesce a NULL column would shift the later ones to the left. A
// waiting request gives P|-|-|-|- and one approved today by APROVADOR gives S|APROVADOR|-|hoje|-.
Request request(TestDatabase &server, int numero)
{
    const QString row =
        server
            .scalar(
                u"SELECT concat_ws('|', coalesce(aprovado, '-'), coalesce(autorizante, '-'),"
                " coalesce(usuario_redirecionamento, '-'),"
                " CASE WHEN data_aprovacao = current_date THEN 'hoje' ELSE '-' END,"
                " CASE WHEN data_redirecionamento = current_date THEN 'hoje' ELSE '-' END)"
                "  FROM talix_mat.solicitacao_compra WHERE ano_solicitacao = 2025 AND numero_solicitacao = %1"_s
                    .arg(numero))
            .toString();
    const QStringList f = row.split(u'|');
    // value() gives an empty string for a missing part instead of failing, so a short answer turns
    // into a Request that does not equal any expected one.
    return {f.value(0), f.value(1), f.value(2), f.value(3) == u"hoje"_s, f.value(4) == u"hoje"_s};
}

// A request that is neither decided nor redirected, such as 1 and 2 in the fixture. Request 11
// does not match it even while it waits, because the fixture already redirects it to APROVADOR;
// tests check its status alone or spell out the whole value.
const Request kWaiting{u"P"_s, u"-"_s, u"-"_s, false, false};

} // namespace

// Drives the window by clicks and keys and then checks three things: the list, the rows on the
// server and the messages shown. Every test starts with startAs, which makes a new database and
// module, and cleanup takes them down again, so tests and their data rows do not see each other's
// changes.
class TestAprovacaoPendentes : public QObject
{
    Q_OBJECT

    std::unique_ptr<ModuleFixture> m_module;
    // Made anew before each test and read at its end: a test that expects no failure checks that
    // errors() is empty, and the text goes into the failure message.
    std::unique_ptr<ErrorLog> m_log;
    std::unique_ptr<TF_PesquisaGlobal2> m_search;

    // Valid only after startAs, since there is no module before that.
    TestDatabase &server() { return m_module->server(); }

    // Sets up the database and logs the user in. extraSql runs after the fixture, so it can change
    // the fixture's rows, and before a window exists, so the first list already shows the change.
    // Tests that need a change behind the window's back use server().exec later on.
    void startAs(const QString &user, const QString &extraSql = {})
    {
        m_module = std::make_unique<ModuleFixture>(TestDatabase::Template::Schema, user);
        server().exec(kApprovalFixture);
        if (!extraSql.isEmpty())
            server().exec(extraSql);
        // Done last, when the fixture and the extra rows are in place. The test with two
        // workstations repeats this call for a second module and another user.
        useHostConnection(*DataModule_Library->Database1, server(), m_module->host(), user);
    }

    // The caller owns the window. As a local variable of the test it is destroyed when the test
    // function returns, before cleanup takes the module away from under it.
    std::unique_ptr<TF_Aprovacao_Solicitacao_Novo> openWindow()
    {
        auto w = std::make_unique<TF_Aprovacao_Solicitacao_Novo>();
        w->show();
        QApplication::setActiveWindow(w.get());
        // Only warns, because this helper returns a value and the QVERIFY macros cannot be used in
        // such a function.
        if (!QTest::qWaitForWindowActive(w.get()))
            qWarning("the approvals window did not become active");
        return w;
    }

private slots:
    // Set once before any window exists, as the tests compare formatted text such as 1.234,50,
    // with the point for thousands and the comma for decimals.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    void init() { m_log = std::make_unique<ErrorLog>(); }
    void cleanup()
    {
        // The global pointer does not own the search window, so it is cleared first and cannot be
        // left pointing at a destroyed object. The module goes last because the search window was
        // created on top of it.
        F_PesquisaGlobal2 = nullptr;
        m_search.reset();
        m_log.reset();
        m_module.reset();
    }

    // ------------------------------------------------------------ the list

    void listsTheRequestsWaitingForTheUser_data()
    {
        // change is SQL for startAs, run on top of the fixture; expected is the list with all
        // companies shown. Each row but the first and last alters one column of one request, so a
        // failing row points to a single condition of the query. A and B are the two ways into the
        // list: A covers requests of the user and of subordinates, B those redirected to the user.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QList<int>>("expected");
        // Request 1 gets in by way A and request 11 by way B, so the same kind of change on each
        // shows whether a condition holds for both ways.
        const QString r1 = u" WHERE numero_solicitacao = 1"_s;
        const QString r11 = u" WHERE numero_solicitacao = 11"_s;
        const QString upd = u"UPDATE talix_mat.solicitacao_compra SET "_s;
        // An empty change makes startAs skip the extra SQL and leaves the fixture as it is.
        QTest::newRow("fixture: A by a subordinate, A own, B redirected")
            << QString() << QList<int>{1, 11, 2};
        // There is no such row for B, where the group does not matter:
        // aLaterFailureShowsTheErrorThenWhatWasNotChanged redirects a request with material 102 to
        // the user and finds it in the list.
        QTest::newRow("A: group not assigned")
            << upd + u"codigo_material = 102"_s + r1 << QList<int>{11, 2};
        QTest::newRow("A: identification needs no confirmation")
            << upd + u"codigo_material = 103"_s + r1 << QList<int>{11, 2};
        QTest::newRow("A: not a subordinate")
            << upd + u"codigo_funcionario = 21"_s + r1 << QList<int>{11, 2};
        QTest::newRow("A: not waiting") << upd + u"aprovado = 'S'"_s + r1 << QList<int>{11, 2};
        QTest::newRow("A: company not permitted")
            << upd + u"codigo_empresa = 3"_s + r1 << QList<int>{11, 2};
        QTest::newRow("A: redirected elsewhere")
            << upd + u"usuario_redirecionamento = 'CHEFE'"_s + r1 << QList<int>{11, 2};
        // The request stops qualifying by way A and starts qualifying by way B. It must still
        // appear, and only once.
        QTest::newRow("A: redirected to the user moves to B")
            << upd + u"usuario_redirecionamento = 'APROVADOR'"_s + r1 << QList<int>{1, 11, 2};
        QTest::newRow("B: identification needs no confirmation")
            << upd + u"codigo_material = 103"_s + r11 << QList<int>{1, 2};
        QTest::newRow("B: entered by no employee")
            << upd + u"codigo_usuario = 'NINGUEM'"_s + r11 << QList<int>{1, 2};
        QTest::newRow("B: not waiting") << upd + u"aprovado = 'N'"_s + r11 << QList<int>{1, 2};
        QTest::newRow("B: company not permitted")
            << upd + u"codigo_empresa = 3"_s + r11 << QList<int>{1, 2};
        QTest::newRow("B: redirected elsewhere")
            << upd + u"usuario_redirecionamento = 'CHEFE'"_s + r11 << QList<int>{1, 2};
        // This switch empties the whole list, redirected requests included, so being named in a
        // redirection is not enough to see a request.
        QTest::newRow("A and B: the user confirms no group")
            << u"UPDATE talix_mat.grupo_usuario SET confirma_compra = 0 WHERE usuario = 'APROVADOR'"_s
            << QList<int>{};
    }
    void listsTheRequestsWaitingForTheUser()
    {
        QFETCH(QString, change);
        QFETCH(QList<int>, expected);
        startAs(u"APROVADOR"_s, change);
        auto w = openWindow();
        // All companies are shown on purpose. With the window's first choice, company 1, request 2
        // would be missing, and a request moved to company 3 would vanish through the filter
        // instead of the permission being tested.
        chooseCompany(*w, 0);
        QTRY_COMPARE(listed(*w), expected);
        QVERIFY2(m_log->errors().isEmpty(), qPrintable(m_log->text()));
    }

    void companyChoiceFiltersAndShowsTheList()
    {
        startAs(u"APROVADOR"_s);
        auto w = openWindow();
        // The window opens on the user's default company, here 1, so the first list leaves out
        // request 2 without any choice being made.
        QCOMPARE(w->combo_empresas->currentText(), u"( 01) Alfa Comércio Ltda"_s);
        QCOMPARE(listed(*w), (QList<int>{1, 11}));
        QVERIFY(w->B_Aprova->isEnabled() && w->B_NaoAprova->isEnabled());
        QVERIFY(w->b_detalhe->isEnabled() && w->b_redirecionar->isEnabled() &&
                w->b_solicitacao->isEnabled());
        // The cells show formatted text and not the raw values: the amount with two decimals, the
        // number padded to nine digits after the year, the material code padded to eight.
        QCOMPARE(w->DBGrid1->model()->index(0, 4).data().toString(), u"1.234,50"_s);
        QCOMPARE(w->DBGrid1->model()->index(0, 1).data().toString(), u"2025/ 000000001"_s);
        QCOMPARE(w->DBGrid1->model()->index(0, 2).data().toString(),
                 u" 00000101 - Parafuso sextavado"_s);
        // Section 5 is also the one titleOrderingSurvivesCompanyChangeAndDecisions clicks to sort,
        // so moving this column means changing that test too.
        QCOMPARE(w->DBGrid1->model()->headerData(5, Qt::Horizontal).toString(), u"Solicitante"_s);

        chooseCompany(*w, 2);
        QTRY_COMPARE(listed(*w), QList<int>{2});
        chooseCompany(*w, 0);
        QTRY_COMPARE(listed(*w), (QList<int>{1, 11, 2}));

        // closing the drop-down without a change reads the list again
        server().exec(u"INSERT INTO talix_mat.solicitacao_compra (ano_solicitacao, "
                      u"numero_solicitacao, codigo_empresa,"
                      " codigo_material, quantidade, codigo_funcionario, codigo_usuario)"
                      " VALUES (2025, 5, 2, 101, 1, 12, 'SOLICITANTE')"_s);
        // The entry stays the same, so only the closing of the popup can bring request 5 in. It
        // comes last because the list is ordered by company before number: 1 and 11 belong to
        // company 1, 2 and 5 to company 2.
        w->combo_empresas->showPopup();
        w->combo_empresas->hidePopup();
        QTRY_COMPARE(listed(*w), (QList<int>{1, 11, 2, 5}));
        QVERIFY2(m_log->errors().isEmpty(), qPrintable(m_log->text()));
    }

    // Company 3 is the user's default here but not a permitted one. The box then has nothing to
    // show, yet the list must not be empty or show a forbidden company.
    void currentCompanyNotPermittedUsesTheFirstListRow()
    {
        startAs(
            u"APROVADOR"_s,
            u"UPDATE talix.usuario_configuracao SET codigo_empresa_padrao = 3 WHERE usuario = 'APROVADOR'"_s);
        auto w = openWindow();
        QStringList items;
        for (int i = 0; i < w->combo_empresas->count(); ++i)
            items << w->combo_empresas->itemText(i);
        QCOMPARE(items, (QStringList{u"( 01) Alfa Comércio Ltda"_s, u"( 02) Beta Indústria S.A."_s,
                                     u"<Todos>"_s}));
        // No entry is selected and the text is blank, while the list below is that of the first
        // entry, company 1, so it holds 1 and 11.
        QCOMPARE(w->combo_empresas->currentIndex(), -1);
        QCOMPARE(w->combo_empresas->currentText(), QString());
        QCOMPARE(listed(*w), (QList<int>{1, 11}));
    }

    void anEmptyListDisablesTheActionsButDetailsStillAnswer()
    {
        // Counts calls instead of opening the request view, which makes visible whether a key or
        // click reached the action at all.
        struct Counting : TF_Aprovacao_Solicitacao_Novo
        {
            int details = 0;
            void b_detalheClick() override { ++details; }
        };
        // No request in the fixture waits for CHEFE, so the window opens with an empty list.
        startAs(u"CHEFE"_s);
        // openWindow builds the plain window class, so this test shows and activates its own
        // subclass by hand.
        Counting w;
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(listed(w), QList<int>{});
        QVERIFY(!w.B_Aprova->isEnabled() && !w.B_NaoAprova->isEnabled());
        QVERIFY(!w.b_detalhe->isEnabled() && !w.b_redirecionar->isEnabled());
        QVERIFY(w.b_solicitacao->isEnabled());
        // click() does nothing on a disabled button, so the count stays 0. Ctrl+D and the
        // double-click below go past the button's state and each raise the count by one, even with
        // no row to show.
        w.b_detalhe->click();
        QCOMPARE(w.details, 0);
        QTest::keyClick(&w, Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(w.details, 1);
        QTest::mouseDClick(w.DBGrid1->viewport(), Qt::LeftButton, {}, QPoint(30, 30));
        QCOMPARE(w.details, 2);
    }

    // The order chosen by a title click belongs to the window and not to one reading of the list,
    // so it must still apply after each company change and after a decision.
    void titleOrderingSurvivesCompanyChangeAndDecisions()
    {
        startAs(u"APROVADOR"_s);
        auto w = openWindow();
        chooseCompany(*w, 0);
        QTRY_COMPARE(listed(*w), (QList<int>{1, 11, 2}));
        QHeaderView *header = w->DBGrid1->horizontalHeader();
        // Five pixels to the right of the section's left edge, at half height, so the click lands
        // inside the title. Section positions are viewport coordinates, hence the click on the
        // header's viewport.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(5) + 5, header->height() / 2));
        // Ana Aprovadora, Otto Outro, Sara Solicitante
        QCOMPARE(listed(*w), (QList<int>{2, 11, 1}));
        // The order is still by name: Otto's request 11 comes before Sara's request 1, where the
        // default order would give 1 before 11.
        chooseCompany(*w, 1);
        QTRY_COMPARE(listed(*w), (QList<int>{11, 1}));

        prompts::Script script;
        selectRequests(*w, {11});
        Modals modals;
        modals.then(typePassword());
        // The step is queued before run because the click does not return until the password
        // window has closed; the step has to act while the click is still in progress.
        modals.run([&] { w->B_NaoAprova->click(); });
        QVERIFY(modals.clean());
        server().exec(u"INSERT INTO talix_mat.solicitacao_compra (ano_solicitacao, "
                      u"numero_solicitacao, codigo_empresa,"
                      " codigo_material, quantidade, codigo_funcionario, codigo_usuario)"
                      " VALUES (2025, 6, 1, 101, 1, 10, 'APROVADOR')"_s);
        // Company 1 is already chosen; choosing it again serves only to read the list with the new
        // request 6.
        chooseCompany(*w, 1);
        // 6 is APROVADOR's own: Ana before Sara
        QTRY_COMPARE(listed(*w), (QList<int>{6, 1}));
        // Year and number follow the chosen column, so requests with the same name keep a fixed
        // order between readings.
        QVERIFY(w->Q_Aguardando->sqlText().endsWith(
            u"/* Clausula ORDER BY */\nORDER BY \"solicitante\", ANO_SOLICITACAO, NUMERO_SOLICITACAO"_s));
        QVERIFY2(m_log->errors().isEmpty(), qPrintable(m_log->text()));
    }

    // ------------------------------------------------------------ decisions

    void decisionWritesTheSelectedRowsOnly_data()
    {
        // button is an object name looked up with findChild, so the names set on the window's
        // buttons must match; status is the letter expected in aprovado.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("status");
        QTest::newRow("approve") << u"B_Aprova"_s << u"S"_s;
        QTest::newRow("reject") << u"B_NaoAprova"_s << u"N"_s;
    }
    void decisionWritesTheSelectedRowsOnly()
    {
        QFETCH(QString, button);
        QFETCH(QString, status);
        startAs(u"APROVADOR"_s);
        auto w = openWindow();
        chooseCompany(*w, 0);
        QTRY_COMPARE(listed(*w), (QList<int>{1, 11, 2}));
        // two companies selected; the current row is another one
        selectRequests(*w, {1, 2});
        // Puts the current row outside the selection. If a decision went by the current row,
        // request 11 would be written and the checks below would fail.
        makeCurrent(*w, 11);
        // Confirms that moving the current row left both selected requests in place; otherwise the
        // test would prove nothing.
        QCOMPARE(w->DBGrid1->selectedRows().size(), 2);
        prompts::Script script;
        Modals modals;
        modals.then(typePassword());
        modals.run([&] { w->findChild<QAbstractButton *>(button)->click(); });

        QVERIFY(modals.clean());
        QVERIFY2(m_log->errors().isEmpty(), qPrintable(m_log->text()));
        QVERIFY(script.shown().isEmpty());
        // A decision sets the status, the approver and today's date, and leaves the two
        // redirection columns alone.
        const Request decided{status, u"APROVADOR"_s, u"-"_s, true, false};
        QCOMPARE(request(server(), 1), decided);
        QCOMPARE(request(server(), 2), decided);
        // The fixture's values in full, its redirection to APROVADOR included, to show that the
        // unselected row was not written at all.
        QCOMPARE(request(server(), 11), (Request{u"P"_s, u"-"_s, u"APROVADOR"_s, false, false}));
        // Compared without waiting: the list has been read again by the time the click returns.
        // One request is left, so the decision buttons stay enabled, and the focus is back in the
        // grid for work by keyboard.
        QCOMPARE(listed(*w), QList<int>{11});
        QVERIFY(w->B_Aprova->isEnabled() && w->B_NaoAprova->isEnabled());
        QCOMPARE(w->focusWidget(), static_cast<QWidget *>(w->DBGrid1));
    }

    void decidingEveryRowDisablesOnlyTheDecisionButtons()
    {
        startAs(u"APROVADOR"_s);
        auto w = openWindow();
        QCOMPARE(listed(*w), (QList<int>{1, 11}));
        // Selects only what is listed, the two requests of company 1; request 2 is out of reach
        // here.
        w->DBGrid1->selectAll();
        prompts::Script script;
        Modals modals;
        modals.then(typePassword());
        modals.run([&] { w->B_Aprova->click(); });
        QVERIFY(modals.clean());
        QCOMPARE(request(server(), 11).aprovado, u"S"_s);
        QCOMPARE(listed(*w), QList<int>{});
        // A list emptied by decisions differs from one that was empty from the start: here only
        // the two decision buttons go off, while in
        // anEmptyListDisablesTheActionsButDetailsStillAnswer details and redirect are off as well.
        QVERIFY(!w->B_Aprova->isEnabled());
        QVERIFY(!w->B_NaoAprova->isEnabled());
        QVERIFY(w->b_detalhe->isEnabled());
        QVERIFY(w->b_redirecionar->isEnabled());
    }

    // The trigger refuses request 2, which is last in the list order 1, 11, 2, so two rows have
    // been written when the error comes.
    void aServerRefusalMidwayKeepsTheRowsAlreadyWritten()
    {
        startAs(u"APROVADOR"_s, uR"(
            CREATE FUNCTION public.recusa_2() RETURNS trigger LANGUAGE plpgsql AS $$
            BEGIN
              IF NEW.numero_solicitacao = 2 THEN RAISE EXCEPTION 'Material bloqueado para compra'; END IF;
              RETURN NEW;
            END $$;
            CREATE TRIGGER recusa BEFORE UPDATE ON talix_mat.solicitacao_compra
              FOR EACH ROW EXECUTE FUNCTION public.recusa_2();)"_s);
        auto w = openWindow();
        chooseCompany(*w, 0);
        QTRY_COMPARE(listed(*w), (QList<int>{1, 11, 2}));
        w->DBGrid1->selectAll();
        // Makes the row that will be refused the current one, so the check further down can tell
        // that it stays current after the list is read again.
        makeCurrent(*w, 2);
        prompts::Script script;
        Modals modals;
        modals.then(typePassword());
        modals.run([&] { w->B_Aprova->click(); });
        QVERIFY(modals.clean());
        // Exactly one error, as the run stops at the first refusal and does not try further rows.
        QCOMPARE(m_log->errors().size(), 1);
        QVERIFY2(m_log->text().contains(u"Material bloqueado para compra"_s),
                 qPrintable(m_log->text()));
        // each row was its own statement: those before the refusal stay written
        QCOMPARE(request(server(), 1).aprovado, u"S"_s);
        QCOMPARE(request(server(), 11).aprovado, u"S"_s);
        QCOMPARE(request(server(), 2), kWaiting);
        // the list is read again: the decided rows go, the refused one stays current and
        // nothing stays selected that could be decided twice
        QCOMPARE(listed(*w), QList<int>{2});
        // Row 0 because the refused request is now the only one in the list; it was row 2 before.
        QCOMPARE(w->Q_Aguardando->currentRow(), 0);
        QVERIFY(w->DBGrid1->selectedRows().isEmpty());
        QCOMPARE(w->lblResultado->text(), u"2 aprovadas; parou em um erro: veja a mensagem"_s);
        QVERIFY(w->B_Aprova->isEnabled());
        // the password window is gone
        QVERIFY(F_Login_Confirmacao == nullptr);
        QVERIFY(w->findChildren<TF_Login_Confirmacao *>().isEmpty());
    }

    void refusedOrCancelledPasswordWritesNothing_data()
    {
        // The two ways out of the password window. Both must count as a refusal to go on, so both
        // run through the same checks.
        QTest::addColumn<QString>("how");
        QTest::newRow("cancel") << u"cancel"_s;
        QTest::newRow("title-bar close") << u"close"_s;
    }
    void refusedOrCancelledPasswordWritesNothing()
    {
        QFETCH(QString, how);
        startAs(u"APROVADOR"_s);
        auto w = openWindow();
        selectRequests(*w, {1, 11});
        prompts::Script script;
        Modals modals;
        // The wrong password comes first and must leave the window open, as the same step then
        // goes on to close it by the button or the title bar. One message in the script shows that
        // leaving adds no second one.
        modals.then([&](QWidget *modal) {
            auto *login = qobject_cast<TF_Login_Confirmacao *>(modal);
            QVERIFY(login);
            QTest::keyClicks(login->Senha, u"errada"_s);
            QTest::keyClick(login->Senha, Qt::Key_Return);
            if (how == u"cancel"_s)
                login->B_Cancela->click();
            else
                login->close();
        });
        modals.run([&] { w->B_Aprova->click(); });
        QVERIFY(modals.clean());
        QCOMPARE(script.texts(), QStringList{u"Senha e usuário não combinam !"_s});
        QCOMPARE(request(server(), 1), kWaiting);
        // Only the status is checked, because request 11 carries its redirection from the fixture
        // and so does not equal kWaiting.
        QCOMPARE(request(server(), 11).aprovado, u"P"_s);
        // The selection survives a cancelled decision, here rows 0 and 1, so the user can press
        // the button again without selecting anew.
        QCOMPARE(w->DBGrid1->selectedRows(), (QList<int>{rowOf(*w, 1), rowOf(*w, 11)}));
        QVERIFY(F_Login_Confirmacao == nullptr);
    }

    void actingWithoutASelectionOnlyTellsTheUser_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("approve") << u"B_Aprova"_s;
        QTest::newRow("reject") << u"B_NaoAprova"_s;
        QTest::newRow("redirect") << u"b_redirecionar"_s;
    }
    void actingWithoutASelectionOnlyTellsTheUser()
    {
        QFETCH(QString, button);
        startAs(u"APROVADOR"_s);
        auto w = openWindow();
        prompts::Script script;
        Modals modals;
        // No step is queued, so a password window opening here would count as unexpected. The
        // missing selection has to be noticed before the password is asked for.
        modals.run([&] { w->findChild<QAbstractButton *>(button)->click(); });
        QCOMPARE(modals.unexpected(), 0); // no password window
        QCOMPARE(script.texts(),
                 QStringList{u"ATENÇÃO: É necessário selecionar a(s) solicitação(s) !"_s});
        QCOMPARE(script.shown().first().icon, prompts::Icon::Information);
        QCOMPARE(request(server(), 1), kWaiting);
        QVERIFY2(m_log->errors().isEmpty(), qPrintable(m_log->text()));
    }

    // ------------------------------------------------------------ redirect

    void redirectWritesOnlyTheRedirection_data()
    {
        // In both rows the password is right; they differ only in what happens in the search
        // window that follows it.
        QTest::addColumn<bool>("choose");
        QTest::newRow("approver chosen") << true;
        QTest::newRow("search cancelled") << false;
    }
    void redirectWritesOnlyTheRedirection()
    {
        QFETCH(bool, choose);
        startAs(u"APROVADOR"_s);
        // Created after startAs, when the module and its connection exist, and published through
        // the global pointer by which the redirect reaches the search window.
        m_search = std::make_unique<TF_PesquisaGlobal2>();
        F_PesquisaGlobal2 = m_search.get();
        auto w = openWindow();
        selectRequests(*w, {1});
        prompts::Script script;
        QStringList candidates, titles, searchable;
        Modals modals;
        // Steps run in the order they are queued: the password window comes first, and only after
        // a correct password does the search for an approver open.
        modals.then(typePassword()).then([&](QWidget *modal) {
            QCOMPARE(modal, static_cast<QWidget *>(m_search.get()));
            db::Query &q = *m_search->Query;
            // Read before anything is typed into the search, so this is the full offer and not a
            // filtered one.
            for (int row = 0; row < q.recordCount(); ++row)
                candidates << q.valueAt(row, 1).toString();
            const QAbstractItemModel *grid = m_search->DBGrid1->model();
            for (int c = 0; c < grid->columnCount(); ++c)
                titles << grid->headerData(c, Qt::Horizontal).toString();
            for (int i = 0; i < m_search->ComboBox1->count(); ++i)
                searchable << m_search->ComboBox1->itemText(i);
            // Cancelling here, after the password was accepted, must still write nothing.
            if (!choose) {
                m_search->B_Cancela->click();
                return;
            }
            QTest::keyClicks(m_search->Word_Search, u"chefe"_s);
            QTest::keyClick(m_search->Word_Search, Qt::Key_Return);
            m_search->B_OK->click();
        });
        modals.run([&] { w->b_redirecionar->click(); });

        QVERIFY(modals.clean());
        QVERIFY2(m_log->errors().isEmpty(), qPrintable(m_log->text()));
        // the user is left out through the bound parameter; OUTRO confirms nothing
        QCOMPARE(candidates, (QStringList{u"APROVADOR2"_s, u"CHEFE"_s}));
        // readable titles, in the grid and in the list of columns to search in (by name)
        const QStringList readable{u"Nome"_s, u"Usuário"_s, u"Código do usuário"_s};
        QCOMPARE(titles, readable);
        QCOMPARE(searchable, readable);
        if (choose) {
            // A redirection writes its user and date and nothing else: the request still waits,
            // with no approver and no decision date.
            QCOMPARE(request(server(), 1), (Request{u"P"_s, u"-"_s, u"CHEFE"_s, false, true}));
            // Request 1 now belongs to CHEFE and leaves this user's list, the same rule as the
            // redirected elsewhere rows of the list test.
            QCOMPARE(listed(*w), QList<int>{11});
        } else {
            QCOMPARE(request(server(), 1), kWaiting);
            QCOMPARE(listed(*w), (QList<int>{1, 11}));
        }
        QVERIFY(w->b_redirecionar->isEnabled());
        QVERIFY(script.shown().isEmpty());
    }

    // The window shows request 1 as waiting while the server already has it decided. The redirect
    // must leave such a request alone, carry on with the others and tell the user.
    void redirectLeavesARequestSomeoneElseChangedMeanwhile()
    {
        startAs(u"APROVADOR"_s);
        m_search = std::make_unique<TF_PesquisaGlobal2>();
        F_PesquisaGlobal2 = m_search.get();
        auto w = openWindow();
        selectRequests(*w, {1, 11});
        prompts::Script script;
        Modals modals;
        modals
            .then([&](QWidget *modal) {
                // while the password is typed, another approver decides request 1
                server().exec(
                    u"UPDATE talix_mat.solicitacao_compra SET aprovado = 'S', autorizante "
                    u"= 'APROVADOR2', data_aprovacao = current_date WHERE "
                    u"numero_solicitacao = 1"_s);
                typePassword()(modal);
            })
            .then([&](QWidget *) {
                QTest::keyClicks(m_search->Word_Search, u"chefe"_s);
                QTest::keyClick(m_search->Word_Search, Qt::Key_Return);
                m_search->B_OK->click();
            });
        modals.run([&] { w->b_redirecionar->click(); });
        QVERIFY(modals.clean());
        QVERIFY2(m_log->errors().isEmpty(), qPrintable(m_log->text()));

        // The other approver's decision stands with no trace of a redirection, while request 11 of
        // the same run is redirected as asked.
        QCOMPARE(request(server(), 1), (Request{u"S"_s, u"APROVADOR2"_s, u"-"_s, true, false}));
        QCOMPARE(request(server(), 11), (Request{u"P"_s, u"-"_s, u"CHEFE"_s, false, true}));
        const QString today = QDate::currentDate().toString(u"dd/MM/yyyy"_s);
        QCOMPARE(script.texts(),
                 QStringList{u"As solicitações abaixo não foram alteradas, pois outro usuário as "
                             u"tratou depois que a lista foi lida:\n\n"
                             u"2025/ 000000001: já aprovada por APROVADOR2 em "_s +
                             today + u"\n\nA lista será atualizada."_s});
        // The window is still on company 1, where request 1 is decided and request 11 has gone to
        // CHEFE, so nothing is left.
        QVERIFY(listed(*w).isEmpty());
    }

    // The user presses approve in both rows. An earlier decision is not written again, and an
    // earlier rejection is not turned into an approval; the message says which it was.
    void aRetriedRunNamesTheUsersOwnEarlierDecisions_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("line");
        QTest::newRow("approved") << u"S"_s << u"já aprovada por você em"_s;
        QTest::newRow("rejected") << u"N"_s << u"já não aprovada por você em"_s;
    }
    void aRetriedRunNamesTheUsersOwnEarlierDecisions()
    {
        QFETCH(QString, status);
        QFETCH(QString, line);
        startAs(u"APROVADOR"_s);
        auto w = openWindow();
        chooseCompany(*w, 0);
        QTRY_COMPARE(listed(*w), (QList<int>{1, 11, 2}));
        // an earlier run by this user wrote 1 before it was cut off; another approver took 11
        server().exec(
            u"UPDATE talix_mat.solicitacao_compra SET aprovado = '%1', autorizante = "
            u"'APROVADOR', data_aprovacao = current_date WHERE numero_solicitacao = 1"_s.arg(
                status));
        // One request settled by the user and one by somebody else in the same run, so the message
        // needs a wording for each and a heading that does not blame another user for all of them.
        server().exec(
            u"UPDATE talix_mat.solicitacao_compra SET aprovado = 'S', autorizante = "
            u"'APROVADOR2', data_aprovacao = current_date WHERE numero_solicitacao = 11"_s);
        w->DBGrid1->selectAll();
        prompts::Script script;
        Modals modals;
        modals.then(typePassword());
        modals.run([&] { w->B_Aprova->click(); });
        QVERIFY(modals.clean());
        QVERIFY2(m_log->errors().isEmpty(), qPrintable(m_log->text()));
        const QString today = QDate::currentDate().toString(u"dd/MM/yyyy"_s);
        QCOMPARE(script.texts(),
                 QStringList{u"As solicitações abaixo não foram alteradas, pois já tinham sido "
                             u"tratadas depois que a lista foi lida:\n\n"
                             u"2025/ 000000001: "_s +
                             line + u' ' + today +
                             u"\n2025/ 000000011: já aprovada por APROVADOR2 em "_s + today +
                             u"\n\nA lista será atualizada."_s});
        // The two settled requests do not stop the run: request 2, last in the list, is still
        // approved.
        QCOMPARE(request(server(), 2).aprovado, u"S"_s);
    }

    // ------------------------------------------------------------ concurrent approvers

    void theFirstDecisionStandsAndTheSecondUserIsTold()
    {
        startAs(
            u"APROVADOR"_s,
            u"INSERT INTO talix_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, "
            u"codigo_empresa,"
            " codigo_material, quantidade, codigo_funcionario, codigo_usuario)"
            " VALUES (2025, 3, 1, 101, 2, 12, 'SOLICITANTE'), (2025, 4, 2, 101, 4, 12, 'SOLICITANTE')"_s);
        // Kept because the global is about to be switched between two modules in one process, each
        // standing for one workstation.
        TDataModule_Library *first = DataModule_Library;
        // a second workstation: its own host connection and module, logged in as APROVADOR2
        auto secondHost = server().connect(u"APROVADOR2"_s);
        auto second = std::make_unique<TDataModule_Library>();
        useHostConnection(*second->Database1, server(), *secondHost, u"APROVADOR2"_s);
        // Puts the global back even when a failed check leaves the test early. Locals are
        // destroyed in reverse order, so the windows go first, then this, then the second module
        // and last its connection: the global does not point at a destroyed module.
        struct Restore
        {
            TDataModule_Library *dm;
            ~Restore() { DataModule_Library = dm; }
        } restore{first};

        auto w1 = openWindow();
        chooseCompany(*w1, 0);
        QTRY_COMPARE(listedSorted(*w1), (QList<int>{1, 2, 3, 4, 11}));
        // The global must name the module of the workstation being driven, both when its window
        // opens and when it acts, so it is switched here and back again before w1 decides.
        DataModule_Library = second.get();
        auto w2 = openWindow();
        chooseCompany(*w2, 0);
        // APROVADOR2 shares only part of the first user's list. Requests 1, 3 and 4 are seen by
        // both, 2 and 11 by the first user alone.
        QTRY_COMPARE(listedSorted(*w2), (QList<int>{1, 3, 4}));

        prompts::Script script;
        selectRequests(*w2, {1, 3});
        Modals secondDecides;
        secondDecides.then(typePassword());
        secondDecides.run([&] { w2->B_Aprova->click(); });
        QVERIFY(secondDecides.clean());
        QVERIFY(script.shown().isEmpty());
        // meanwhile someone passes 11 on to CHEFE
        server().exec(u"UPDATE talix_mat.solicitacao_compra SET usuario_redirecionamento = 'CHEFE'"
                      " WHERE numero_solicitacao = 11"_s);

        DataModule_Library = first;
        QApplication::setActiveWindow(w1.get());
        QVERIFY(QTest::qWaitForWindowActive(w1.get()));
        // w1 still shows the list from before the second user acted. Of the four selected
        // requests, 1 and 3 are already approved, 11 is redirected, and only 4 can still be
        // rejected.
        selectRequests(*w1, {1, 3, 11, 4});
        Modals firstDecides;
        firstDecides.then(typePassword());
        firstDecides.run([&] { w1->B_NaoAprova->click(); });
        QVERIFY(firstDecides.clean());
        QVERIFY2(m_log->errors().isEmpty(), qPrintable(m_log->text()));

        const Request approvedBySecond{u"S"_s, u"APROVADOR2"_s, u"-"_s, true, false};
        QCOMPARE(request(server(), 1), approvedBySecond);
        QCOMPARE(request(server(), 3), approvedBySecond);
        // Waiting and passed on, but with no redirection date of today, because the update above
        // set only the user.
        QCOMPARE(request(server(), 11), (Request{u"P"_s, u"-"_s, u"CHEFE"_s, false, false}));
        QCOMPARE(request(server(), 4), (Request{u"N"_s, u"APROVADOR"_s, u"-"_s, true, false}));
        QCOMPARE(request(server(), 2), kWaiting);

        QCOMPARE(script.shown().size(), 1);
        QCOMPARE(script.shown().first().icon, prompts::Icon::Warning);
        const QString told = script.shown().first().text;
        const QString today = QDate::currentDate().toString(u"dd/MM/yyyy"_s);
        // named as the list shows them
        QVERIFY2(told.contains(u"2025/ 000000001: já aprovada por APROVADOR2 em "_s + today),
                 qPrintable(told));
        QVERIFY2(told.contains(u"2025/ 000000003: já aprovada por APROVADOR2 em "_s + today),
                 qPrintable(told));
        QVERIFY2(told.contains(u"2025/ 000000011: redirecionada para CHEFE por outro usuário"_s),
                 qPrintable(told));
        // The message names just the requests left unchanged; 4 was written as asked and must not
        // appear.
        QVERIFY2(!told.contains(u"000000004"_s), qPrintable(told));
        // Three lines still fit in the message itself; the details are for long lists, as in the
        // next test.
        QVERIFY(script.shown().first().details.isEmpty());
        QCOMPARE(listed(*w1), QList<int>{2});

        // The windows go before the module they work on. The global already points at the first
        // module again, so dropping the second one is possible here.
        w2.reset();
        w1.reset();
        second.reset();
    }

    void hundredsOfUntouchedRequestsMakeOneLineWithTheListInDetails()
    {
        // Numbers 101 to 400, which with requests 1 and 11 makes 302 in company 1.
        startAs(
            u"APROVADOR"_s,
            u"INSERT INTO talix_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, "
            u"codigo_empresa, codigo_material, quantidade, codigo_funcionario, codigo_usuario)"
            u" SELECT 2025, 100 + g, 1, 101, g, 12, 'SOLICITANTE' FROM generate_series(1, 300) g"_s);
        auto w = openWindow();
        // The comma operator fetches the remaining rows before each count, so every try compares
        // the complete list. selectAll then covers all of them.
        QTRY_COMPARE((w->Q_Aguardando->fetchAll(), listed(*w).size()), 302);
        w->DBGrid1->selectAll();
        // Numbers above 100 are just the 300 generated ones, so the run meets 300 settled requests
        // and 2 that can still be approved.
        server().exec(
            u"UPDATE talix_mat.solicitacao_compra SET aprovado = 'S', autorizante = "
            u"'APROVADOR2', data_aprovacao = current_date WHERE numero_solicitacao > 100"_s);
        prompts::Script script;
        Modals modals;
        modals.then(typePassword());
        modals.run([&] { w->B_Aprova->click(); });
        QVERIFY(modals.clean());
        QVERIFY2(m_log->errors().isEmpty(), qPrintable(m_log->text()));
        QCOMPARE(request(server(), 1).aprovado, u"S"_s);
        QCOMPARE(request(server(), 11).aprovado, u"S"_s);

        QCOMPARE(script.shown().size(), 1);
        const auto &told = script.shown().first();
        QVERIFY2(!told.text.contains(u'\n') && told.text.startsWith(u"300 solicitações"_s),
                 qPrintable(told.text));
        const QStringList lines = told.details.split(u'\n');
        QCOMPARE(lines.size(), 300);
        const QString today = QDate::currentDate().toString(u"dd/MM/yyyy"_s);
        // With exactly 300 lines and each of the 300 numbers found among them, none is missing and
        // none is repeated. The number is padded to nine digits, so 101 reads 000000101.
        for (int n = 101; n <= 400; ++n)
            QVERIFY2(lines.contains(
                         u"2025/ %1: já aprovada por APROVADOR2 em %2"_s.arg(n, 9, 10, QChar(u'0'))
                             .arg(today)),
                     qPrintable(QString::number(n)));
        QVERIFY(listed(*w).isEmpty());
    }

    void aLaterFailureShowsTheErrorThenWhatWasNotChanged()
    {
        // Request 5 comes after 2 in the list, so the run meets four cases in order: 1 already
        // settled by another approver, 11 written, 2 refused by the trigger, 5 not reached. It is
        // redirected to the user because material 102 would not get it into the list otherwise.
        startAs(u"APROVADOR"_s, uR"(
            INSERT INTO talix_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa,
                   codigo_material, quantidade, aprovado, codigo_funcionario, codigo_usuario, usuario_redirecionamento)
            VALUES (2025, 5, 2, 102, 1, 'P', 21, 'OUTRO', 'APROVADOR');
            CREATE FUNCTION public.recusa_2() RETURNS trigger LANGUAGE plpgsql AS $$
            BEGIN
              IF NEW.numero_solicitacao = 2 THEN RAISE EXCEPTION 'Material bloqueado para compra'; END IF;
              RETURN NEW;
            END $$;
            CREATE TRIGGER recusa BEFORE UPDATE ON talix_mat.solicitacao_compra
              FOR EACH ROW EXECUTE FUNCTION public.recusa_2();)"_s);
        auto w = openWindow();
        chooseCompany(*w, 0);
        QTRY_COMPARE(listed(*w), (QList<int>{1, 11, 2, 5}));
        w->DBGrid1->selectAll();
        server().exec(
            u"UPDATE talix_mat.solicitacao_compra SET aprovado = 'N', autorizante = "
            u"'APROVADOR2', data_aprovacao = current_date WHERE numero_solicitacao = 1"_s);
        prompts::Script script;
        // the list must not come before the error it follows
        int toldBeforeTheError = -1;
        // Notes how many messages had been shown when the error arrived. Expecting 0 proves two
        // things: the error came first, and the handler ran at all, as the value would otherwise
        // still be -1.
        ModuleApplication::instance().setExceptionHandler([&](const std::exception &e) {
            toldBeforeTheError = int(script.shown().size());
            QVERIFY2(QString::fromUtf8(e.what()).contains(u"Material bloqueado"_s), e.what());
        });
        Modals modals;
        modals.then(typePassword());
        modals.run([&] { w->B_Aprova->click(); });
        QVERIFY(modals.clean());
        QCOMPARE(toldBeforeTheError, 0);

        QCOMPARE(request(server(), 11).aprovado, u"S"_s);
        QCOMPARE(request(server(), 2), kWaiting);
        QCOMPARE(request(server(), 5).aprovado, u"P"_s);
        const QString today = QDate::currentDate().toString(u"dd/MM/yyyy"_s);
        // Only request 11 counts as decided, hence 1 of 4. Request 1 is left out of the count
        // although it is settled, because this run did not write it.
        QCOMPARE(script.texts(),
                 QStringList{u"A gravação parou no erro mostrado: 1 de 4 solicitações foram "
                             u"decididas.\n\n"
                             u"Decididas:\n"
                             u"2025/ 000000011\n\n"
                             u"Não alteradas:\n"
                             u"2025/ 000000001: já não aprovada por APROVADOR2 em "_s +
                             today +
                             u"\n2025/ 000000002: recusada pelo servidor (veja a mensagem "
                             u"anterior)\n"
                             u"2025/ 000000005: não chegou a ser gravada"_s});
        // what was decided, by the user or the other approver, leaves the list
        QCOMPARE(listed(*w), (QList<int>{2, 5}));
    }

    void backendTerminatedMidBatchIsToldAndTheNextActionReconnects()
    {
        // A sequence is not rolled back with the failed statement, so the first attempt at request
        // 120 gets 1 and ends the session, and a later attempt gets 2 and passes. The sleep keeps
        // the statement from finishing before the termination takes effect. With requests 1 and
        // 11, the 40 generated rows make 42 in company 1.
        startAs(u"APROVADOR"_s, uR"(
            INSERT INTO talix_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa,
                   codigo_material, quantidade, codigo_funcionario, codigo_usuario)
            SELECT 2025, 100 + g, 1, 101, g, 12, 'SOLICITANTE' FROM generate_series(1, 40) g;
            -- the server ends the session while writing request 120, once
            CREATE SEQUENCE public.uma_vez;
            CREATE FUNCTION public.encerra_sessao() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER AS $$
            BEGIN
              IF NEW.numero_solicitacao = 120 AND nextval('public.uma_vez') = 1 THEN
                PERFORM pg_terminate_backend(pg_backend_pid());
                PERFORM pg_sleep(5);
              END IF;
              RETURN NEW;
            END $$;
            CREATE TRIGGER encerra BEFORE UPDATE ON talix_mat.solicitacao_compra
              FOR EACH ROW EXECUTE FUNCTION public.encerra_sessao();)"_s);
        // the host's session, as DBSync notes it
        for (const QString &sql :
             {u"SET ROLE talix_user"_s, u"SELECT pkg_talix.set_empresa(2)"_s}) {
            db::Query q(&dataBase());
            q.setSqlText(sql);
            q.execSql();
        }
        // Comes after the role and company are set, because those are what a new connection has to
        // restore; the check for talix_user|2 further down depends on it.
        DataModule_Library->LembraSessao();
        auto w = openWindow();
        chooseCompany(*w, 1);
        QTRY_COMPARE((w->Q_Aguardando->fetchAll(), listed(*w).size()), 42);
        // Kept now, as the window's list changes after the run and the expected results depend on
        // the order in which the rows were sent.
        const QList<int> order = listed(*w);
        w->DBGrid1->selectAll();
        prompts::Script script;
        QList<bool> lost; // per failure shown: recognised as a lost connection
        ModuleApplication::instance().setExceptionHandler([&](const std::exception &e) {
            // The pointer form of dynamic_cast gives null for any other kind of exception, which
            // is then noted as false and not as a lost connection.
            const auto *error = dynamic_cast<const db::DbError *>(&e);
            lost << (error && error->connectionLost());
        });
        Modals modals;
        modals.then(typePassword());
        modals.run([&] { w->B_Aprova->click(); });
        QVERIFY(modals.clean());
        // One entry and it is true: the loss is reported once, and the remaining rows do not each
        // add an error of their own.
        QCOMPARE(lost, QList<bool>{true});

        // the rows before the loss are written, the rest untouched, and the user told which
        const int at = int(order.indexOf(120));
        QStringList decided, notSent;
        auto name = [](int n) { return u"2025/ %1"_s.arg(n, 9, 10, QChar(u'0')); };
        for (int i = 0; i < order.size(); ++i) {
            // Request 120 is expected to be waiting still, since its session ended inside the
            // trigger. It goes into neither list, because the window cannot know its fate and
            // names it apart as unconfirmed.
            QCOMPARE(request(server(), order.at(i)).aprovado, i < at ? u"S"_s : u"P"_s);
            if (i < at)
                decided << name(order.at(i));
            else if (i > at)
                notSent << name(order.at(i)) + u": não chegou a ser gravada"_s;
        }
        QCOMPARE(script.shown().size(), 1);
        const auto &told = script.shown().first();
        QCOMPARE(told.text, u"A conexão caiu no meio da gravação: %1 de 42 solicitações foram "
                            u"decididas. A relação está em Detalhes."_s.arg(at));
        // The empty strings become blank lines between the three groups once everything is joined.
        QCOMPARE(told.details, (QStringList{u"Decididas:"_s} + decided + QStringList{QString()} +
                                QStringList{u"Não alteradas:"_s} + notSent +
                                QStringList{QString(),
                                            u"Sem confirmação do servidor (confira quando a "
                                            u"lista for lida de novo):"_s,
                                            name(120)})
                                   .join(u'\n'));

        // the next action sets the connection up again, with the session as the host had it
        chooseCompany(*w, 1);
        // The decided rows are gone, while 120 and those after it are back to be decided, so 42 -
        // at includes the unconfirmed one.
        QTRY_COMPARE((w->Q_Aguardando->fetchAll(), listed(*w).size()), 42 - at);
        // Asks the new connection itself for its role and company, which shows that both were set
        // again and not just that queries work.
        db::Query state(&dataBase());
        state.setSqlText(u"SELECT current_user || '|' || pkg_talix.get_empresa()"_s);
        state.open();
        QCOMPARE(state.field(0).asString(), u"talix_user|2"_s);
        w->Q_Aguardando->fetchAll();
        w->DBGrid1->selectAll();
        // Drops the message of the first run, so the check below speaks for the second run only.
        script.clear();
        Modals again;
        again.then(typePassword());
        again.run([&] { w->B_Aprova->click(); });
        QVERIFY(again.clean());
        // Still the one failure of the first run, so the second run met no error, request 120
        // included.
        QCOMPARE(lost.size(), 1);
        QVERIFY(script.shown().isEmpty());
        QVERIFY(listed(*w).isEmpty());
        // The two runs together decided each of the 42 requests of company 1; request 2 of company
        // 2 was not on the list and does not count.
        QCOMPARE(server()
                     .scalar(u"SELECT count(*) FROM talix_mat.solicitacao_compra WHERE aprovado = "
                             u"'S' AND autorizante = 'APROVADOR'"_s)
                     .toInt(),
                 42);
    }
};

// Supplies main with a QApplication, which the widgets need, and runs the private slots of the
// class. The moc output is included below because the Q_OBJECT class is declared in a source file
// and not in a header.
QTEST_MAIN(TestAprovacaoPendentes)
#include "tst_aprovacao_pendentes.moc"
