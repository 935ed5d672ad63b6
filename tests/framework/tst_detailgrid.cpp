// The record framework through a small list and detail window over a test table: the new,
// change, view, delete and save cycle, the close question, the view mode, and the list base's
// permission flags, title ordering and row refresh.
#include "data/DataModule_Library.h"
#include "data/Helpers.h"
#include "dbaccess/DataSource.h"
#include "dbaccess/DbError.h"
#include "dbaccess/Query.h"
#include "framework/controls/DataAwareControls.h"
#include "framework/core/Abort.h"
#include "framework/core/Prompts.h"
#include "framework/grid/Grids.h"
#include "framework/grid/TitleOrdering.h"
#include "framework/windows/TF_DetailGrid2.h"
#include "framework/windows/TF_EntryGrid2.h"
#include "tests/support/Modals.h"
#include "tests/support/ModuleFixture.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QScopeGuard>
#include <QTest>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace talix;
using namespace talix::test;

namespace {

// Item 3 is in use elsewhere, so deleting it fails; every update of an item is counted.
const QString kTestTable = uR"(
CREATE SCHEMA registro;
CREATE TABLE registro.item (codigo numeric PRIMARY KEY, nome varchar(30) NOT NULL,
                            valor numeric CHECK (valor >= 0));
CREATE TABLE registro.uso (codigo numeric REFERENCES registro.item);
CREATE TABLE registro.alteracoes (n integer);
INSERT INTO registro.alteracoes VALUES (0);
CREATE FUNCTION registro.conta() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN UPDATE registro.alteracoes SET n = n + 1; RETURN NEW; END $$;
CREATE TRIGGER conta AFTER UPDATE ON registro.item FOR EACH ROW EXECUTE FUNCTION registro.conta();
INSERT INTO registro.item VALUES (1, 'Um', 10), (2, 'Dois', 20), (3, 'Em uso', 30);
INSERT INTO registro.uso VALUES (3);
GRANT USAGE ON SCHEMA registro TO talix_user;
GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA registro TO talix_user;
)"_s;

// A detail window built by hand, with counters for what the base class calls, so a test can check
// how often the window was prepared, a search was run or a commit was reached, and not just the
// final data.
class ItemDetail : public TF_DetailGrid2
{
public:
    DBEdit *codigo;
    DBEdit *nome;
    DBEdit *valor;
    // Shows the same query as the edits, so there is a grid whose edit triggers and model the view
    // mode must lock and later release.
    DBGrid *linhas;
    SpeedButton *extra;
    int shows = 0;
    int searches = 0;
    // One entry for each call of OnCommit, holding its argument: false for a save, true for a
    // delete. An empty list means that the commit step was not reached.
    QList<bool> commits;
    // Makes OnCommit throw after it has recorded the call, so a refused commit still counts in
    // commits.
    bool refuseCommit = false;

    ItemDetail(QWidget *parent, db::DataSource *source) : TF_DetailGrid2(parent)
    {
        codigo = new DBEdit(clientArea());
        // The object names appear in the failure messages of the loops that check several controls
        // at once.
        codigo->setObjectName(u"codigoEdit"_s);
        nome = new DBEdit(clientArea());
        nome->setObjectName(u"nomeEdit"_s);
        valor = new DBEdit(clientArea());
        valor->setObjectName(u"valorEdit"_s);
        linhas = new DBGrid(clientArea());
        linhas->setQuery(source->dataset());
        // Set explicitly to something other than NoEditTriggers, so a test can see whether the
        // view mode gives this very value back.
        linhas->setEditTriggers(QAbstractItemView::DoubleClicked);
        extra = addToolButton(u"B_Extra"_s, u"Extra"_s, 70, 26);
        auto *layout = new QVBoxLayout(clientArea());
        for (QWidget *w : {static_cast<QWidget *>(codigo), static_cast<QWidget *>(nome),
                           static_cast<QWidget *>(valor), static_cast<QWidget *>(linhas)})
            layout->addWidget(w);
        codigo->bind(source, u"codigo"_s);
        nome->bind(source, u"nome"_s);
        valor->bind(source, u"valor"_s);
        connect(extra, &QToolButton::clicked, this, [this] { ++searches; });
        // Ties the button to the valor edit: F3 pressed there clicks it, and searches goes up by
        // one.
        setSearchButton(valor, extra);
        // Runs when the nome edit is left and also when a save is asked for with the focus still
        // in it. The user is told first, then Abort stops the action under way without a second
        // report: the error log stays empty.
        nome->setOnExit([](DBEdit &e) {
            if (e.text() == u"x"_s) {
                prompts::message(u"Nome inválido"_s);
                throw Abort();
            }
        });
        // Called once the statements have been accepted and before the transaction is made final,
        // so an exception from here has to undo them on the server.
        OnCommit = [this](bool deleting) {
            commits << deleting;
            if (refuseCommit)
                throw db::DbError(u"gravação recusada"_s);
        };
    }

protected:
    // The first field is named before the base prepares the window, so that it is known by then.
    // The counter goes up after the base call and so counts the preparations that got through.
    void FormShow() override
    {
        FirstTabField = codigo;
        TF_DetailGrid2::FormShow();
        ++shows;
    }
};

// A list window and its detail window over one query: the detail edits the list's current row in
// place, and a saved or cancelled change shows in the list without reading it again.
class ItemList : public TF_EntryGrid2
{
public:
    db::Query *Q;
    db::UpdateSql updates;
    db::DataSource *DS;
    ItemDetail *detail;
    DBGrid *grid;

    ItemList()
    {
        Q = new db::Query(&dataBase(), this);
        // There is no open() in this constructor; openList() checks that the query is active once
        // the window is shown.
        Q->setSql({u"SELECT codigo, nome, valor FROM registro.item"_s, u"ORDER BY codigo"_s});
        Q->setCachedUpdates(true);
        // The statement names no columns, so the values rely on the column order of registro.item:
        // codigo, nome, valor.
        updates.insertSql = {u"INSERT INTO registro.item VALUES (:codigo, :nome, :valor)"_s};
        // The row is found by the key as it was read, which allows codigo itself to be changed. If
        // the key has changed on the server meanwhile, the statement succeeds but touches no row,
        // which two of the tests below depend on.
        updates.modifySql = {u"UPDATE registro.item SET codigo = :codigo, nome = :nome,"
                             " valor = :valor WHERE codigo = :OLD_codigo"_s};
        updates.deleteSql = {u"DELETE FROM registro.item WHERE codigo = :OLD_codigo"_s};
        Q->setUpdateObject(&updates);
        DS = new db::DataSource(Q, this);
        MainTable = Q;
        grid = new DBGrid(clientArea());
        grid->setQuery(Q);
        auto *layout = new QVBoxLayout(clientArea());
        layout->addWidget(grid);
        // Created as a child of the list, so it is deleted with it, and bound to the list's own
        // data source rather than to a second query.
        detail = new ItemDetail(this, DS);
    }
    void B_NovoClick() override { detail->NovoRegistro(Q); }
    void B_AlteraClick() override { detail->AlteraRegistro(Q); }
    void B_ExcluiClick() override { detail->ExcluiRegistro(Q); }
};

// Focusing the edit first makes the previous one lose the focus, which runs its exit check and
// hands on its text. Selecting all makes the typing replace the old text. The new text stays in
// the edit until it is left or saved.
void typeInto(DBEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    typeText(edit, text);
}

// Sends mouse events as a user would, whereas the click() of the button itself, used on the list,
// calls it directly.
void click(QAbstractButton *b)
{
    QTest::mouseClick(b, Qt::LeftButton);
}

} // namespace

// Unlike a test that only reads, these insert, change and delete items, so init() builds the
// database, the error log and the table again for each test and each data row.
class TestDetailGrid : public QObject
{
    Q_OBJECT

    std::unique_ptr<ModuleFixture> m_module;
    // Collects the errors reported to the user, so a test can count them and compare their text.
    std::unique_ptr<ErrorLog> m_log;
    std::unique_ptr<ItemList> m_list;

    TestDatabase &server() { return m_module->server(); }
    db::Query &q() { return *m_list->Q; }
    ItemDetail &detail() { return *m_list->detail; }

    // Asks the server rather than the query, so cached changes that were not applied do not show.
    // The result is name/value, such as "Quatro/40"; a NULL value gives "Seis/", as the inner
    // coalesce keeps it from making the whole text NULL, and a missing row gives "-".
    QString stored(int codigo)
    {
        return server()
            .scalar(
                u"SELECT coalesce((SELECT nome || '/' || coalesce(valor::text, '') FROM registro.item WHERE codigo = %1), '-')"_s
                    .arg(codigo))
            .toString();
    }
    // Counts the rows on the server, to be compared with recordCount(), which counts those in the
    // list.
    int items() { return server().scalar(u"SELECT count(*) FROM registro.item"_s).toInt(); }

    // Opens the list, its query positioned on `codigo`.
    void openList(int codigo = 1)
    {
        m_list = std::make_unique<ItemList>();
        m_list->show();
        // The tests check the focused widget and send keys to it, which needs an active window, so
        // the helper waits for that before going on.
        QApplication::setActiveWindow(m_list.get());
        QVERIFY(QTest::qWaitForWindowActive(m_list.get()));
        QVERIFY(q().isActive());
        QVERIFY(q().locate(u"codigo"_s, double(codigo)));
    }

private slots:
    void init()
    {
        m_module = std::make_unique<ModuleFixture>(TestDatabase::Template::Schema);
        server().exec(kTestTable);
        m_log = std::make_unique<ErrorLog>();
    }
    void cleanup()
    {
        // The list goes first because its query works on the fixture's database, and the fixture
        // goes last.
        m_list.reset();
        m_log.reset();
        m_module.reset();
    }

    void newAndSave()
    {
        openList();
        Modals modals;
        // The step is queued before the button is clicked, because the window is modal: the step
        // runs while it is open, inside run(), and the checks after run() see the state once it
        // has closed.
        modals.then([&](QWidget *w) {
            QCOMPARE(w, &detail());
            QCOMPARE(q().state(), db::DataSetState::Insert);
            QCOMPARE(QApplication::focusWidget(), detail().codigo); // the first field
            typeInto(detail().codigo, u"4"_s);
            typeInto(detail().nome, u"Quatro"_s);
            typeInto(detail().valor, u"40"_s); // still in the edit when saving
            click(detail().B_Grava);
        });
        modals.run([&] { m_list->B_Novo->click(); });
        QVERIFY(modals.clean());
        QVERIFY2(m_log->errors().isEmpty(), qPrintable(m_log->text()));
        QCOMPARE(stored(4), u"Quatro/40"_s);
        // After the save the query is browsing, has nothing left in its cache and still stands on
        // the new row.
        QCOMPARE(q().state(), db::DataSetState::Browse);
        QVERIFY(!q().updatesPending());
        QCOMPARE(q().fieldByName(u"nome"_s).asString(), u"Quatro"_s);
        QCOMPARE(detail().commits, QList<bool>{false});
    }

    void changeAndSave()
    {
        openList(2);
        Modals modals;
        modals.then([&](QWidget *) {
            QCOMPARE(q().state(), db::DataSetState::Edit);
            QCOMPARE(detail().nome->text(), u"Dois"_s);
            typeInto(detail().nome, u"Dois alterado"_s);
            // Ctrl+S is sent while the new name is still only in the edit, so the shortcut must
            // collect it before saving, just as the button does.
            QTest::keyClick(detail().nome, Qt::Key_S, Qt::ControlModifier);
        });
        modals.run([&] { m_list->B_Altera->click(); });
        QVERIFY(modals.clean());
        QCOMPARE(stored(2), u"Dois alterado/20"_s);
        QVERIFY(!q().updatesPending());
    }

    void refusedSaveKeepsWhatWasTyped()
    {
        openList();
        Modals modals;
        modals.then([&](QWidget *) {
            typeInto(detail().codigo, u"5"_s);
            typeInto(detail().nome, u"Cinco"_s);
            // Breaks the table's check that valor is not negative, a rule the window does not
            // know, so the refusal comes from the server after the record was sent.
            typeInto(detail().valor, u"-1"_s);
            click(detail().B_Grava);
            // the server's check refused it: still open, in edit, with the user's values
            QCOMPARE(m_log->errors().size(), 1);
            QVERIFY(detail().isVisible());
            // The state is Edit although the record is new, since the row is already in the query
            // when the server refuses it. The second save must nevertheless send an INSERT; an
            // UPDATE would find no row 5.
            QCOMPARE(q().state(), db::DataSetState::Edit);
            QCOMPARE(q().fieldByName(u"nome"_s).asString(), u"Cinco"_s);
            QCOMPARE(q().fieldByName(u"valor"_s).asString(), u"-1"_s);
            typeInto(detail().valor, u"50"_s);
            click(detail().B_Grava);
        });
        modals.run([&] { m_list->B_Novo->click(); });
        QVERIFY(modals.clean());
        QCOMPARE(m_log->errors().size(), 1);
        QCOMPARE(stored(5), u"Cinco/50"_s);
        QVERIFY(!q().updatesPending());
    }

    void refusedCommitRollsBack()
    {
        openList(2);
        // The statement itself succeeds and the step after it fails, so this is about undoing a
        // change the server had already accepted.
        detail().refuseCommit = true;
        Modals modals;
        modals.then([&](QWidget *) {
            typeInto(detail().nome, u"Nunca"_s);
            click(detail().B_Grava);
            QCOMPARE(m_log->text(), u"gravação recusada"_s);
            QVERIFY(detail().isVisible());
            detail().refuseCommit = false;
            // The change must still count as unsaved after the rollback, otherwise this second
            // save would send nothing and the stored name would stay "Dois".
            click(detail().B_Grava);
        });
        modals.run([&] { m_list->B_Altera->click(); });
        QVERIFY(modals.clean());
        QCOMPARE(detail().commits, (QList<bool>{false, false}));
        QCOMPARE(stored(2), u"Nunca/20"_s);
    }

    void leavingValidationStopsTheSave()
    {
        openList();
        Modals modals;
        prompts::Script script;
        modals.then([&](QWidget *) {
            typeInto(detail().codigo, u"6"_s);
            typeInto(detail().nome, u"x"_s);
            // The invalid name is still in the focused edit, so the click on save is what triggers
            // its exit check; Abort then keeps the window open with the focus on the wrong field.
            click(detail().B_Grava);
            QCOMPARE(script.texts(), QStringList{u"Nome inválido"_s});
            QVERIFY(detail().isVisible());
            QCOMPARE(QApplication::focusWidget(), detail().nome);
            typeInto(detail().nome, u"Seis"_s);
            click(detail().B_Grava);
        });
        modals.run([&] { m_list->B_Novo->click(); });
        QVERIFY(modals.clean());
        // The message was shown through the prompts, so Abort must not show up as an error as
        // well.
        QVERIFY2(m_log->errors().isEmpty(), qPrintable(m_log->text()));
        // Nothing was typed into valor, so it is stored as NULL and the text ends after the slash.
        QCOMPARE(stored(6), u"Seis/"_s);
    }

    void newAfterAFailedSaveStartsNothing()
    {
        openList();
        Modals modals;
        prompts::Script script;
        // A spare answer in case the close question does come up; the check that the script showed
        // nothing proves that it was not used.
        script.answer(prompts::Button::No);
        modals.then([&](QWidget *) {
            typeInto(detail().codigo, u"7"_s);
            typeInto(detail().nome, u"Sete"_s);
            typeInto(detail().valor, u"-7"_s);
            // The detail's own new button saves the current record before it starts another. With
            // -7 the save is refused, so no further row may be added and the window is not
            // prepared again: shows stays at 1.
            click(detail().B_Novo);
            QCOMPARE(m_log->errors().size(), 1);
            QCOMPARE(q().recordCount(), 4); // the three items and the one being entered
            QCOMPARE(detail().shows, 1);
            typeInto(detail().valor, u"7"_s);
            click(detail().B_Novo); // saved, and the next one started
            QCOMPARE(q().state(), db::DataSetState::Insert);
            // Three items, the saved 7 and the blank one just started. Closing drops the blank
            // row, which leaves the 4 checked at the end.
            QCOMPARE(q().recordCount(), 5);
            QCOMPARE(detail().shows, 2);
            detail().close(); // nothing typed into the next one: no question
        });
        modals.run([&] { m_list->B_Novo->click(); });
        QVERIFY(modals.clean());
        QCOMPARE(stored(7), u"Sete/7"_s);
        QVERIFY(script.shown().isEmpty());
        QCOMPARE(q().recordCount(), 4);
    }

    void closeQuestion_data()
    {
        QTest::addColumn<QList<prompts::Button>>("answers");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("rows");
        // rows counts the list after closing: the three original items, plus number 8 if it was
        // saved. The stored text "-" means that the server has no such row.
        QTest::newRow("yes saves") << QList{prompts::Button::Yes} << u"Oito/8"_s << 4;
        QTest::newRow("no discards") << QList{prompts::Button::No} << u"-"_s << 3;
        QTest::newRow("cancel stays, then no")
            << QList{prompts::Button::Cancel, prompts::Button::No} << u"-"_s << 3;
    }

    void closeQuestion()
    {
        QFETCH(QList<prompts::Button>, answers);
        QFETCH(QString, stored);
        QFETCH(int, rows);
        openList();
        prompts::Script script;
        for (prompts::Button b : answers)
            script.answer(b);
        Modals modals;
        modals.then([&](QWidget *) {
            typeInto(detail().codigo, u"8"_s);
            typeInto(detail().nome, u"Oito"_s);
            typeInto(detail().valor, u"8"_s);
            // Each close asks one question. Cancel leaves the window open, so the loop can close
            // it again; Yes and No both hide it.
            for (prompts::Button answer : answers) {
                detail().close(); // the window's close box
                QCOMPARE(detail().isVisible(), answer == prompts::Button::Cancel);
            }
        });
        modals.run([&] { m_list->B_Novo->click(); });
        QVERIFY(modals.clean());
        QCOMPARE(script.texts(),
                 QStringList(answers.size(), u"Dados alterados. Deseja gravar o registro?"_s));
        QCOMPARE(script.shown().first().buttons,
                 prompts::Button::Yes | prompts::Button::No | prompts::Button::Cancel);
        // The fetched column hides the method of the same name, hence the this->.
        QCOMPARE(this->stored(8), stored);
        QCOMPARE(q().recordCount(), rows);
        QCOMPARE(q().state(), db::DataSetState::Browse);
    }

    // A typed value that is none never keeps the user in the window: leaving asks whether to
    // save; saving says what is wrong with the cursor on it, not saving drops it.
    void aValueThatIsNoneNeverTrapsTheUser()
    {
        openList(2);
        const QString refused = u"'vinte' não é um número válido: digite os decimais depois de "
                                "'.', sem separar os milhares."_s;
        prompts::Script script;
        // Two questions are expected: Yes answers the Escape key, No answers the later close().
        script.answer(prompts::Button::Yes).answer(prompts::Button::No);
        Modals modals;
        modals.then([&](QWidget *) {
            typeInto(detail().valor, u"vinte"_s);
            // Moving the focus makes the valor edit hand on its text, which is refused and logged.
            // The focus is allowed to leave all the same, so the user is not held in the field.
            detail().nome->setFocus(); // said on leaving
            QCOMPARE(m_log->errors(), QStringList{refused});
            QTest::keyClick(detail().nome, Qt::Key_Escape); // save
            QVERIFY(detail().isVisible());
            // Saving reads the same text again, so the refusal is logged a second time, and the
            // focus is brought back from nome to the edit that caused it.
            QCOMPARE(m_log->errors(), QStringList(2, refused));
            QCOMPARE(QApplication::focusWidget(), detail().valor);
            QCOMPARE(detail().valor->text(), u"vinte"_s);
            detail().close(); // do not save
        });
        modals.run([&] { m_list->B_Altera->click(); }, 5000);
        QVERIFY(modals.clean());
        QVERIFY(!detail().isVisible());
        QCOMPARE(script.texts(), QStringList(2, u"Dados alterados. Deseja gravar o registro?"_s));
        QCOMPARE(stored(2), u"Dois/20"_s);
        QCOMPARE(q().state(), db::DataSetState::Browse);
        // Once the change is dropped, the edit shows the field's value again instead of the
        // refused text.
        QCOMPARE(detail().valor->text(), u"20"_s);
    }

    void closingUnchangedAsksNothing()
    {
        openList(2);
        prompts::Script script;
        Modals modals;
        // The query is in edit state here, but nothing was changed; the question must depend on
        // changes, not on the state.
        modals.then([&](QWidget *) { QTest::keyClick(detail().nome, Qt::Key_Escape); });
        modals.run([&] { m_list->B_Altera->click(); });
        QVERIFY(modals.clean());
        QVERIFY(script.shown().isEmpty());
        QCOMPARE(q().state(), db::DataSetState::Browse);
    }

    void deleteRecord_data()
    {
        // left is the number of items expected both on the server and in the list: 2 after a
        // delete that went through, 3 when it was declined or failed.
        QTest::addColumn<int>("codigo");
        QTest::addColumn<prompts::Button>("answer");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<int>("left");
        QTest::newRow("confirmed") << 2 << prompts::Button::Yes << false << 2;
        QTest::newRow("refused") << 2 << prompts::Button::No << false << 3;
        // Item 3 is referenced by registro.uso, so the foreign key makes the server refuse the
        // delete after the user has confirmed it.
        QTest::newRow("failing: in use") << 3 << prompts::Button::Yes << true << 3;
    }

    void deleteRecord()
    {
        QFETCH(int, codigo);
        QFETCH(prompts::Button, answer);
        QFETCH(bool, fails);
        QFETCH(int, left);
        // The delete is called directly on the detail instead of through the list's button, so the
        // exception reaches the test.
        openList(codigo);
        prompts::Script script;
        script.answer(answer);
        if (fails)
            QVERIFY_THROWS_EXCEPTION(db::DbError, detail().ExcluiRegistro(&q()));
        else
            detail().ExcluiRegistro(&q());
        QCOMPARE(script.texts(), QStringList{u"Deseja excluir registro?"_s});
        QCOMPARE(items(), left);
        QCOMPARE(q().recordCount(), left);
        QVERIFY(!q().updatesPending());
        QVERIFY(!dataBase().inTransaction());
        // Both the declined and the failed delete end here: the row must be found again in the
        // list, not just on the server.
        if (left == 3) // the row is back where it was
            QVERIFY(q().locate(u"codigo"_s, double(codigo)));
        // a delete the server refuses never reaches the commit step
        QCOMPARE(detail().commits.size(), answer == prompts::Button::Yes && !fails ? 1 : 0);
    }

    void viewModeWithoutUpdatePermission()
    {
        // The permission row is stored before the list opens, so that it is there when the windows
        // look for it.
        server().exec(
            u"INSERT INTO talix.usuario_permissao (usuario, no_update) VALUES ('APROVADOR', 1)"_s);
        openList();
        prompts::Script script;
        // Kept for the comparison at the end, after two view modes and one new record.
        const auto triggers = detail().linhas->editTriggers();
        // a control the window itself keeps read-only stays so afterwards
        detail().codigo->setReadOnly(true);
        // twice in a row: the second view mode must not take the first one's states as the
        // ones to give back
        for (int round = 1; round <= 2; ++round) {
            Modals modals;
            modals.then([&](QWidget *) {
                ItemDetail &d = detail();
                QVERIFY(d.NO_Update);
                QCOMPARE(d.shows, round);
                for (QAbstractButton *b : {d.B_Novo, d.B_Grava, d.extra})
                    QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
                QVERIFY(d.B_Sair->isEnabled());
                for (QAction *a : {d.Novo1, d.Grava1, d.Adiciona1, d.Modifica1, d.Exclui1})
                    QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
                QVERIFY(d.Sair1->isEnabled());
                for (DBEdit *e : {d.codigo, d.nome, d.valor})
                    QVERIFY2(e->isReadOnly() && e->isEnabled(), qPrintable(e->objectName()));
                QCOMPARE(d.linhas->editTriggers(), QAbstractItemView::NoEditTriggers);
                // The grid is locked twice: the view starts no editor, and the model refuses the
                // change even when setData() is called directly, past the view.
                QVERIFY(!(d.linhas->model()->index(0, 1).flags() & Qt::ItemIsEditable));
                QVERIFY(!d.linhas->model()->setData(d.linhas->model()->index(0, 1), u"X"_s));
                QVERIFY(!d.showHandlerAttached());
                // nothing typed lands, F3 runs no search
                typeInto(d.nome, u"Tentativa"_s);
                QCOMPARE(d.nome->text(), u"Um"_s);
                d.valor->setFocus();
                // The search button is disabled, so the key that stands for it must do nothing
                // either.
                QTest::keyClick(d.valor, Qt::Key_F3);
                QCOMPARE(d.searches, 0);
                // Ctrl+S must neither save nor close, and Escape then closes without a question,
                // as the empty script shows after the loop.
                QTest::keyClick(d.nome, Qt::Key_S, Qt::ControlModifier);
                QTest::keyClick(d.nome, Qt::Key_Escape);
            });
            modals.run([&] { m_list->B_Altera->click(); });
            QVERIFY(modals.clean());
        }
        QVERIFY(script.shown().isEmpty());
        QCOMPARE(q().state(), db::DataSetState::Browse);
        QCOMPARE(q().fieldByName(u"nome"_s).asString(), u"Um"_s);
        QCOMPARE(stored(1), u"Um/10"_s);
        QCOMPARE(m_list->B_Altera->text(), u"&Visualiza"_s);

        // a later new record undoes the view mode
        Modals again;
        again.then([&](QWidget *) {
            ItemDetail &d = detail();
            // Two view rounds and this new record make three.
            QCOMPARE(d.shows, 3);
            QVERIFY(d.showHandlerAttached());
            for (QAbstractButton *b : {d.B_Novo, d.B_Grava, d.extra})
                QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
            for (QAction *a : {d.Novo1, d.Grava1, d.Adiciona1, d.Modifica1, d.Exclui1})
                QVERIFY2(a->isEnabled(), qPrintable(a->objectName()));
            QVERIFY(!d.nome->isReadOnly() && !d.valor->isReadOnly());
            // The window made this edit read-only itself before the view mode, so releasing the
            // view mode must not make it writable.
            QVERIFY(d.codigo->isReadOnly());
            QCOMPARE(d.linhas->editTriggers(), triggers);
            // The cell is editable again, unless its column does not allow editing in the first
            // place.
            QVERIFY(d.linhas->model()->index(0, 1).flags() & Qt::ItemIsEditable ||
                    !(d.linhas->queryModel()->columns().value(1).editable));
            QVERIFY(!d.linhas->queryModel()->isReadOnly());
            // The states kept for the view mode have all been given back, so a later view mode
            // starts from nothing.
            QCOMPARE(d.SavedObjectsCount, 0);
            d.valor->setFocus();
            QTest::keyClick(d.valor, Qt::Key_F3);
            QCOMPARE(d.searches, 1);
            d.close();
        });
        again.run([&] { detail().NovoRegistro(&q()); });
        QVERIFY(again.clean());
        QCOMPARE(q().recordCount(), 3);
    }

    // Someone else changed or deleted the row after the list read it: the statement lands on
    // no row, which is a failure, not a save.
    void aChangeThatLandsNowhereIsNotSaved()
    {
        openList(2);
        prompts::Script script;
        Modals modals;
        modals.then([&](QWidget *) {
            typeInto(detail().nome, u"Meu nome"_s);
            // The key changes behind the list's back while the window is open. The save then looks
            // for codigo 2, finds no row, and gets no error from the server, so the number of rows
            // touched is the only sign.
            server().exec(u"UPDATE registro.item SET codigo = 22 WHERE codigo = 2"_s);
            click(detail().B_Grava);
            QCOMPARE(script.texts(),
                     QStringList{u"O registro não foi gravado: outro usuário o alterou ou "
                                 "excluiu depois que ele foi lido. O que você digitou continua "
                                 "na janela."_s});
            QVERIFY(detail().isVisible());
            QCOMPARE(q().state(), db::DataSetState::Edit);
            QCOMPARE(detail().nome->text(), u"Meu nome"_s);
            QVERIFY(!dataBase().inTransaction());
            // The failure is noticed before the commit step, and the transaction is already closed
            // while the user still sees the window.
            QVERIFY(detail().commits.isEmpty());
            detail().B_Sair->click(); // "Dados alterados": no
        });
        // Ok answers the message about the lost save, No answers the question on leaving. They are
        // given before run(), because the window opens in there.
        script.answer(prompts::Button::Ok).answer(prompts::Button::No);
        modals.run([&] { m_list->B_Altera->click(); });
        QVERIFY(modals.clean());
        QVERIFY2(m_log->errors().isEmpty(), qPrintable(m_log->text()));
        QCOMPARE(stored(22), u"Dois/20"_s);
        // The trigger counts each updated row: the one is the server's own change of the key, so
        // the window's save has changed nothing.
        QCOMPARE(server().scalar(u"SELECT n FROM registro.alteracoes"_s).toInt(), 1);
    }

    void aDeleteThatLandsNowhereIsNotDone()
    {
        openList(2);
        server().exec(u"UPDATE registro.item SET codigo = 22 WHERE codigo = 2"_s);
        prompts::Script script;
        script.answer(prompts::Button::Yes);
        // Abort rather than a database error, because the user has already been told by the second
        // prompt; nothing more is to be reported.
        QVERIFY_THROWS_EXCEPTION(Abort, detail().ExcluiRegistro(&q()));
        QCOMPARE(script.texts(),
                 (QStringList{u"Deseja excluir registro?"_s,
                              u"O registro não foi excluído: outro usuário o alterou ou excluiu "
                              "depois que ele foi lido. Nada foi gravado."_s}));
        QVERIFY(!dataBase().inTransaction());
        QVERIFY(!q().updatesPending());
        // The list still shows the row under its old key 2, although the server now has it as 22.
        QVERIFY(q().locate(u"codigo"_s, 2.0)); // back in the list as it was read
        QCOMPARE(items(), 3);
        QVERIFY(detail().commits.isEmpty());
    }

    void consultIsAViewMode()
    {
        openList(2);
        Modals modals;
        modals.then([&](QWidget *) {
            ItemDetail &d = detail();
            QVERIFY(!d.B_Novo->isEnabled());
            QVERIFY(!d.B_Grava->isEnabled());
            QVERIFY(!d.Novo1->isEnabled());
            QVERIFY(!d.Grava1->isEnabled());
            QCOMPARE(d.nome->text(), u"Dois"_s);
            QVERIFY(d.nome->isReadOnly());
            QCOMPARE(d.linhas->editTriggers(), QAbstractItemView::NoEditTriggers);
            d.close();
        });
        // Consulting locks the window even for a user with all permissions, and the checks after
        // run() require the controls to be released as soon as it has closed.
        modals.run([&] { detail().ConsultaRegistro(&q()); });
        QVERIFY(modals.clean());
        QVERIFY(detail().B_Novo->isEnabled());
        QVERIFY(detail().Grava1->isEnabled());
        QVERIFY(!detail().nome->isReadOnly());
        QCOMPARE(detail().linhas->editTriggers(), QAbstractItemView::DoubleClicked);
    }

    void menuTextsByLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>(
            "texts"); // Novo1, Sair1, Adiciona1, Exclui1, Grava1, Modifica1
        QTest::newRow("Portuguese") << 1 << QStringList{u"&Novo"_s,   u"&Sair"_s,  u"&Adiciona"_s,
                                                        u"&Exclui"_s, u"&Grava"_s, u"&Modifica"_s};
        QTest::newRow("Spanish") << 2 << QStringList{u"&Nuevo"_s, u"&Salir"_s, u"&Añade"_s,
                                                     u"&Borra"_s, u"&Grava"_s, u"&Modifica"_s};
        QTest::newRow("English") << 3 << QStringList{u"&New"_s,    u"E&xit"_s,  u"&Adds"_s,
                                                     u"&Delete"_s, u"&Grava"_s, u"&Modifica"_s};
    }

    void menuTextsByLanguage()
    {
        QFETCH(int, language);
        QFETCH(QStringList, texts);
        openList(2);
        LanguageDispatcher &dispatcher = *DataModule_Library->siLangDispatcher_Main;
        dispatcher.setActiveLanguage(language);
        // Language 1 is restored even when a comparison fails, as the dispatcher is shared.
        const auto back = qScopeGuard([&] { dispatcher.setActiveLanguage(1); });
        const ItemDetail &d = detail();
        // The comparison is repeated until it holds or times out, which leaves the event loop time
        // to deliver the change of language to the menus.
        QTRY_COMPARE((QStringList{d.Novo1->text(), d.Sair1->text(), d.Adiciona1->text(),
                                  d.Exclui1->text(), d.Grava1->text(), d.Modifica1->text()}),
                     texts);
        // the questions are always in Portuguese
        prompts::Script script;
        script.answer(prompts::Button::No);
        detail().ExcluiRegistro(&q());
        QCOMPARE(script.texts(), QStringList{u"Deseja excluir registro?"_s});
    }

    void listPermissionFlags_data()
    {
        QTest::addColumn<QString>("flags");
        QTest::addColumn<bool>("insert");
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("remove");
        // The text goes into the INSERT as it stands, in the order no_insert, no_update,
        // no_delete. NULL and 0 both allow the action, and 1 forbids it.
        QTest::newRow("everything allowed")
            << u"NULL, NULL, NULL"_s << true << u"&Altera"_s << true;
        QTest::newRow("no insert") << u"1, 0, NULL"_s << false << u"&Altera"_s << true;
        QTest::newRow("no update") << u"0, 1, 0"_s << true << u"&Visualiza"_s << true;
        QTest::newRow("no delete") << u"NULL, NULL, 1"_s << true << u"&Altera"_s << false;
    }

    void listPermissionFlags()
    {
        QFETCH(QString, flags);
        QFETCH(bool, insert);
        QFETCH(QString, change);
        QFETCH(bool, remove);
        server().exec(
            u"INSERT INTO talix.usuario_permissao (usuario, no_insert, no_update, no_delete)"
            " VALUES ('APROVADOR', %1)"_s.arg(flags));
        openList();
        QCOMPARE(m_list->B_Novo->isEnabled(), insert);
        QCOMPARE(m_list->Novo1->isEnabled(), insert);
        QCOMPARE(m_list->B_Altera->text(), change);
        // The button stays enabled without the update permission, because it then opens the record
        // for viewing; only its text changes.
        QVERIFY(m_list->B_Altera->isEnabled());
        QCOMPARE(m_list->B_Exclui->isEnabled(), remove);
        QCOMPARE(m_list->Exclui1->isEnabled(), remove);
        // The list keeps the statement as it was at opening, together with the query it belongs
        // to, as the starting point for filtering.
        QCOMPARE(m_list->SQL_INICIAL_Filtro, q().sqlText());
        QCOMPARE(m_list->MainTableFiltro.data(), &q());
        // Ins and Ctrl+Del do nothing when not allowed
        prompts::Script script;
        script.answer(prompts::Button::No);
        Modals modals;
        // A window is expected only when inserting is allowed; without the permission the key must
        // open none, which the count of shown windows confirms.
        if (insert)
            modals.then([&](QWidget *) { detail().close(); });
        modals.run([&] { QTest::keyClick(m_list->grid, Qt::Key_Insert); });
        QVERIFY(modals.clean());
        QCOMPARE(modals.shown(), insert ? 1 : 0);
        // The detail window took the activation, so the list has to get it back before the next
        // key is sent.
        QApplication::setActiveWindow(m_list.get());
        QVERIFY(QTest::qWaitForWindowActive(m_list.get()));
        QTest::keyClick(m_list->grid, Qt::Key_Delete, Qt::ControlModifier);
        // The question itself shows that the key worked. The scripted No keeps the item, so the
        // test needs no further check of the data.
        QCOMPARE(script.shown().size(), remove ? 1 : 0);
    }

    // Filtering is the base's own; printing only where a subclass enables it, and Ctrl+P
    // follows the button.
    void filterOnPrintOnlyWhenEnabled()
    {
        openList();
        QVERIFY(m_list->B_Filtro->isEnabled());
        QVERIFY(m_list->Filtro1->isEnabled());
        // ItemList does nothing to enable printing, so this is the base's default.
        QVERIFY(!m_list->B_Print->isEnabled());
        QVERIFY(!m_list->Imprime1->isEnabled());
    }

    void titleOrderingToggles()
    {
        openList();
        // The column's position in the SELECT: codigo is 0, nome 1 and valor 2.
        const int nome = 1;
        m_list->OnCliqueTitulo(m_list->grid, nome);
        QVERIFY(q().sqlText().startsWith(u"SELECT * FROM (SELECT codigo"_s));
        QVERIFY(q().sqlText().endsWith(u"ORDER BY \"nome\" ASC /* ORDER ASC */"_s));
        // The reopened query stands on its first row, which shows the order: "Dois" comes before
        // "Em uso" and "Um", so ascending starts with "Dois" and descending with "Um".
        QCOMPARE(q().fieldByName(u"nome"_s).asString(), u"Dois"_s);
        // Only the quoted column is recorded, without the direction.
        QCOMPARE(m_list->ULTIMO_ORDER_BY_Filtro, u"\"nome\""_s);
        m_list->OnCliqueTitulo(m_list->grid, nome);
        QVERIFY(q().sqlText().endsWith(u"ORDER BY \"nome\" DESC /* ORDER DESC */"_s));
        QCOMPARE(q().fieldByName(u"nome"_s).asString(), u"Um"_s);
        m_list->OnCliqueTitulo(m_list->grid, nome);
        QVERIFY(q().sqlText().endsWith(u"ORDER BY \"nome\" ASC /* ORDER ASC */"_s));
        // A further click replaces the ordering at the end of the statement instead of wrapping it
        // in another SELECT, so the text does not grow with each click.
        QCOMPARE(q().sqlText().count(u"SELECT * FROM ("_s), 1); // wrapped once
        // the ascending ordering of any grid records it too
        OrdenaPorTitulo(m_list->grid, 2, {}, m_list->filterOrderingRecorder());
        QCOMPARE(m_list->ULTIMO_ORDER_BY_Filtro, u"\"valor\""_s);
    }

    void refreshTheCurrentRow()
    {
        openList(2);
        // The trigger counts this update as well, so the second statement sets the counter back to
        // 0. The later check for 0 then proves that the refresh sent no UPDATE of its own.
        server().exec(
            u"UPDATE registro.item SET nome = 'Dois do servidor', valor = 22 WHERE codigo = 2;"
            "UPDATE registro.alteracoes SET n = 0"_s);
        // The key is given in capitals although the column is codigo, so the field must be found
        // without regard to case.
        m_list->AtualizaValueFields(u"CODIGO"_s);
        QCOMPARE(q().fieldByName(u"nome"_s).asString(), u"Dois do servidor"_s);
        QCOMPARE(q().fieldByName(u"valor"_s).asFloat(), 22.0);
        QCOMPARE(q().state(), db::DataSetState::Browse);
        // The fresh values must not look like the user's changes, or a later save would send them
        // back.
        QVERIFY(!q().updatesPending());
        QCOMPARE(server().scalar(u"SELECT n FROM registro.alteracoes"_s).toInt(), 0);

        // a key that no longer exists leaves the row as it was
        server().exec(u"DELETE FROM registro.item WHERE codigo = 2"_s);
        m_list->AtualizaValueFields(u"codigo"_s);
        QCOMPARE(q().fieldByName(u"nome"_s).asString(), u"Dois do servidor"_s);

        // a pending change is not thrown away
        QVERIFY(q().locate(u"codigo"_s, 1.0));
        q().edit();
        q().fieldByName(u"nome"_s).setValue(u"Um pendente"_s);
        // Posting moves the change into the query's cache but not to the server, so it is pending.
        // Refreshing would overwrite it, hence the exception instead.
        q().post();
        QVERIFY_THROWS_EXCEPTION(db::DbError, m_list->AtualizaValueFields(u"codigo"_s));
        QCOMPARE(q().fieldByName(u"nome"_s).asString(), u"Um pendente"_s);
        QVERIFY(q().updatesPending());
    }
};

QTEST_MAIN(TestDetailGrid)
#include "tst_detailgrid.moc"
