// The request window on a real X display: what "Visualiza" refuses to real clicks and keys,
// the attachments reached and opened by the mouse, a new request made with the keys (Insert,
// F3 for the material's search, Ctrl+S) and the keyboard back on the list afterwards.
#include "data/DataModule_Library.h"
#include "dbaccess/Query.h"
#include "framework/controls/DataAwareControls.h"
#include "framework/core/Prompts.h"
#include "framework/grid/Grids.h"
#include "framework/lookup/PesquisaGlobal.h"
#include "requests/AttachmentFiles.h"
#include "requests/TF_Detalhe_Solicitacao_Compra2_Novo.h"
#include "requests/TF_Solicitacao_Compra2_Novo.h"
#include "tests/requests/RequestsFixture.h"
#include "tests/support/Modals.h"
#include "tests/support/RealDisplay.h"

#include <QApplication>
#include <QMessageBox>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;
using namespace talix;
using namespace talix::test;

// Drives the list and its request window through RealDisplay, so clicks and keys travel through
// the window system before the widgets see them. Each test calls openList() with the permissions
// it needs, then gives Modals a step and runs the key or click that opens the modal window; the
// step acts inside that window and the checks after run() look at what it left. Results are copied
// into locals because a failed QVERIFY in a lambda leaves just the lambda. Database, list and
// opened file names start afresh for each test, while the attachment opener is installed once.
class TestSolicitacaoKeys : public QObject
{
    Q_OBJECT

    RealDisplay m_x;
    // A member, so the directory that XDG_RUNTIME_DIR points to lasts for the whole run and is
    // removed with the test object.
    QTemporaryDir m_runtime;
    QStringList m_opened;
    std::unique_ptr<ModuleFixture> m_module;
    // Its queries run on the database that m_module owns, so the list has to go first: cleanup()
    // resets it before the module, and the order of declaration gives the same order on
    // destruction.
    std::unique_ptr<TF_Solicitacao_Compra2_Novo> m_lista;

    TestDatabase &server() { return m_module->server(); }
    db::Query &q() { return *m_lista->Q_Solicitacao_Compra; }

    // The argument fills no_insert, no_update and no_delete in that order: "0, 1, 0" forbids
    // changes alone, so B_Altera opens the request just to be viewed, and "0, 0, 0" forbids
    // nothing. The row is stored before the list window is built, and the five state flags are set
    // to S before the window is activated.
    void openList(const QString &permissions)
    {
        server().exec(u"INSERT INTO talix.usuario_permissao (usuario, no_insert, no_update, "
                      u"no_delete) VALUES ('APROVADOR', %1)"_s.arg(permissions));
        m_lista = std::make_unique<TF_Solicitacao_Compra2_Novo>();
        F_Solicitacao_Compra2_Novo = m_lista.get();
        for (const QString &flag :
             {u"AGUARDANDO"_s, u"APROVADA"_s, u"NAO_APROVADA"_s, u"EM_COMPRA"_s, u"COMPRADA"_s})
            q().param(flag).setAsString(u"S"_s);
        QVERIFY2(m_x.activate(m_lista.get()), m_x.why());
        QVERIFY(q().isActive());
    }

    // Hashes whole rows as text, in key order, so a change to any column of a request or an
    // attachment gives another string. Both tables need at least one row: string_agg over none is
    // NULL, and NULL would swallow the other half of the concatenation.
    QString snapshot()
    {
        return server()
            .scalar(u"SELECT md5(string_agg(s::text, '|' ORDER BY numero_solicitacao)) || "
                    "(SELECT md5(string_agg(a::text, '|' ORDER BY id_solicitacao_compra_anexos))"
                    "   FROM talix_mat.solicitacao_compra_anexos a)"
                    "  FROM talix_mat.solicitacao_compra s"_s)
            .toString();
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(m_x.ready(), m_x.why());
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
        // Stands in for the program that would show the file. It keeps the bare file name, without
        // the folder the file was written to, and returns true as an opener that succeeded.
        setAttachmentOpener([this](const QString &path, QWidget *) {
            m_opened << QFileInfo(path).fileName();
            return true;
        });
    }
    void cleanupTestCase() { setAttachmentOpener({}); }
    void init()
    {
        m_opened.clear();
        m_module = std::make_unique<ModuleFixture>(TestDatabase::Template::Schema);
        server().exec(kRequestsFixture);
    }
    void cleanup()
    {
        m_lista.reset();
        F_Solicitacao_Compra2_Novo = nullptr;
        m_module.reset();
    }

    // Twice, since the second view mode is where the controls used to come back editable.
    void viewModeRefusesRealClicksAndKeys()
    {
        openList(u"0, 1, 0"_s);
        QVERIFY(q().locate(u"NUMERO_SOLICITACAO"_s, 1));
        const QString before = snapshot();
        prompts::Script script;
        // The script and m_opened live outside the loop and gather both rounds, while the locals
        // below are reset in each. Their starting values differ from the expected ones, so a round
        // whose step stopped early cannot pass: row, for one, starts at -1 and must end at 2.
        for (int round = 1; round <= 2; ++round) {
            QString memo, numero;
            bool prioridade = false;
            int row = -1;
            Modals modals;
            modals.then([&](QWidget *w) {
                auto &d = *qobject_cast<TF_Detalhe_Solicitacao_Compra2_Novo *>(w);
                QVERIFY2(m_x.activate(&d), m_x.why());
                QVERIFY2(m_x.click(d.DBMemo1, QPoint(10, 8)), m_x.why());
                QVERIFY2(m_x.type(u"xyz"_s), m_x.why());
                memo = d.DBMemo1->toPlainText();
                QVERIFY2(m_x.click(d.DBCheckBox1, QPoint(8, d.DBCheckBox1->height() / 2)),
                         m_x.why());
                prioridade = d.DBCheckBox1->isChecked();
                QVERIFY2(m_x.click(d.DBEdit7, QPoint(10, 8)), m_x.why());
                QVERIFY2(m_x.type(u"77"_s), m_x.why());
                numero = d.DBEdit7->text();
                // the attachments: the third one by a real double click
                d.PageControl1->setCurrentWidget(d.TabSheet2);
                QTest::qWait(50);
                const QRect third = d.cxGrid5->visualRect(d.cxGrid5->model()->index(2, 3));
                QVERIFY2(m_x.doubleClick(d.cxGrid5->viewport(), third.center()), m_x.why());
                // Read before the next click, which lands on another row. Rows count from zero, so
                // the third attachment is 2.
                row = d.Q_Anexos->currentRow();
                // the supplier box of the first does not tick
                const QRect box = d.cxGrid5->visualRect(d.cxGrid5->model()->index(1, 2));
                QVERIFY2(m_x.click(d.cxGrid5->viewport(), box.center()), m_x.why());
                // F2, a letter and Return would edit and confirm a cell if the grid allowed it.
                // Escape then leaves the window; had anything been changed, leaving would ask
                // whether to save, and script.shown() would not be empty.
                QVERIFY2(m_x.keys({u"F2"_s, u"a"_s, u"Return"_s}), m_x.why());
                QVERIFY2(m_x.keys({u"Escape"_s}), m_x.why());
            });
            modals.run([&] { m_lista->B_Altera->click(); });
            QVERIFY(modals.clean());
            QCOMPARE(memo, u"Reposição do estoque mínimo."_s);
            QVERIFY(prioridade); // as stored
            QCOMPARE(numero, u"1"_s);
            QCOMPARE(row, 2);
        }
        // One entry for each round: the double click opens the file once, and viewing does not
        // stop the requester from reading attachments.
        QCOMPARE(m_opened, (QStringList{u"especificacao.txt"_s, u"especificacao.txt"_s}));
        QVERIFY(script.shown().isEmpty());
        QCOMPARE(snapshot(), before);
    }

    // A new request's number is told in a message just before its window closes: the keys
    // then go back to the list, not to no window at all.
    void keysReturnToTheListAfterSaving()
    {
        // The user of the session gets an employee record, which a new request takes as its
        // requester.
        server().exec(u"INSERT INTO talix_rh.funcionario (codigo_funcionario, nome, username,"
                      " codigo_empresa) VALUES (13, 'Ana Requisitante', 'APROVADOR', 1)"_s);
        openList(u"0, 0, 0"_s);
        m_lista->DBGrid1->setFocus();
        QString told;
        // the message opens inside the save's key press: answered by a timer of its own
        QTimer answerBox;
        answerBox.setInterval(20);
        connect(&answerBox, &QTimer::timeout, this, [&] {
            // Until the message is up, the active modal widget is the request window or none; the
            // cast then gives null and the next tick looks again.
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            // Stopped before the keys are sent, so that a tick arriving meanwhile cannot answer a
            // second time.
            answerBox.stop();
            told = box->text();
            QVERIFY2(m_x.activate(box), m_x.why());
            QVERIFY2(m_x.keys({u"Return"_s}), m_x.why());
        });
        Modals modals;
        modals.then([&](QWidget *w) { // the request window, from Insert on the list
            auto &d = *qobject_cast<TF_Detalhe_Solicitacao_Compra2_Novo *>(w);
            QVERIFY2(m_x.activate(&d), m_x.why());
            QVERIFY2(m_x.click(d.DBEdit2, QPoint(8, 8)), m_x.why());
            QVERIFY2(m_x.type(u"100"_s), m_x.why());
            QVERIFY2(m_x.click(d.DBEdit3, QPoint(8, 8)), m_x.why());
            QVERIFY2(m_x.type(u"2"_s), m_x.why());
            // Started before Ctrl+S because the save does not finish until the message is closed,
            // so nothing after the key press could answer it.
            answerBox.start();
            QVERIFY2(m_x.keys({u"ctrl+s"_s}), m_x.why());
        });
        modals.run([&] { QVERIFY2(m_x.keys({u"Insert"_s}), m_x.why()); });
        QVERIFY(modals.clean());
        QVERIFY2(told.contains(u"gravada: aguarda aprovação."_s), qPrintable(told));
        // Activation comes from the window system some time after the request window closes, hence
        // the retry.
        QTRY_VERIFY(m_lista->isActiveWindow());
        const int row = m_lista->DBGrid1->currentIndex().row();
        QVERIFY(q().recordCount() > 1);
        // Moves towards a row that exists: from row 3 Up leads to 2, from row 0 Down leads to 1.
        // The second case is why more than one record is required above. The key goes to whatever
        // holds the keyboard, so the move proves that it is the grid.
        QVERIFY2(m_x.keys({row > 0 ? u"Up"_s : u"Down"_s}), m_x.why());
        QTRY_COMPARE(m_lista->DBGrid1->currentIndex().row(), row > 0 ? row - 1 : 1);
    }

    void newRequestByKeys()
    {
        server().exec(u"INSERT INTO talix_rh.funcionario (codigo_funcionario, nome, username,"
                      " codigo_empresa) VALUES (13, 'Ana Requisitante', 'APROVADOR', 1)"_s);
        openList(u"0, 0, 0"_s);
        auto search = std::make_unique<TF_PesquisaGlobal2>();
        F_PesquisaGlobal2 = search.get();
        // Declared after the search window, so it runs before that window is destroyed and the
        // global pointer never outlives it.
        const auto forget = qScopeGuard([] { F_PesquisaGlobal2 = nullptr; });
        m_lista->DBGrid1->setFocus();
        prompts::Script script;
        QString material;
        Modals modals;
        // the search opens inside the request window's step: answered by a timer of its own
        bool searched = false;
        QStringList titles;
        QTimer answerSearch;
        answerSearch.setInterval(20);
        connect(&answerSearch, &QTimer::timeout, this, [&] {
            // Visible alone is not enough: the search must also be the active modal window, so
            // that the words are typed once its own event loop is running.
            if (!search->isVisible() || QApplication::activeModalWidget() != search.get())
                return;
            answerSearch.stop();
            searched = true;
            const QAbstractItemModel *grid = search->DBGrid1->model();
            for (int c = 0; c < grid->columnCount(); ++c)
                titles << grid->headerData(c, Qt::Horizontal).toString();
            QTest::keyClicks(search->Word_Search, u"parafuso"_s);
            QTest::keyClick(search->Word_Search, Qt::Key_Return);
            search->B_OK->click();
        });
        modals.then([&](QWidget *w) { // the request window, from Insert on the list
            auto &d = *qobject_cast<TF_Detalhe_Solicitacao_Compra2_Novo *>(w);
            QVERIFY2(m_x.activate(&d), m_x.why());
            QVERIFY2(m_x.click(d.DBEdit2, QPoint(8, 8)), m_x.why());
            answerSearch.start();
            QVERIFY2(m_x.keys({u"F3"_s}), m_x.why()); // the material's search
            QTRY_VERIFY(searched && !search->isVisible());
            // The search took the activation, so the request window is activated again before more
            // real clicks and keys.
            QVERIFY2(m_x.activate(&d), m_x.why());
            QTRY_COMPARE(d.DBEdit4->text(), u"Parafuso sextavado"_s);
            material = d.DBEdit4->text();
            QVERIFY2(m_x.click(d.DBEdit3, QPoint(8, 8)), m_x.why());
            QVERIFY2(m_x.type(u"2"_s), m_x.why());
            QVERIFY2(m_x.keys({u"ctrl+s"_s}), m_x.why());
        });
        modals.run([&] { QVERIFY2(m_x.keys({u"Insert"_s}), m_x.why()); });
        QVERIFY(modals.clean());
        QCOMPARE(material, u"Parafuso sextavado"_s);
        QCOMPARE(titles, (QStringList{u"Código"_s, u"Nome"_s, u"Unidade"_s}));
        QCOMPARE(script.texts().size(), 1);
        QVERIFY2(script.texts().first().endsWith(u"gravada: aguarda aprovação."_s),
                 qPrintable(script.texts().first()));
        // 100 is the material picked in the search, 2 the typed quantity and P the waiting state.
        // The cast to float drops the trailing zeros a numeric column may print.
        QCOMPARE(server()
                     .scalar(u"SELECT codigo_material || '/' || quantidade::float || '/' ||"
                             " aprovado FROM talix_mat.solicitacao_compra"
                             " WHERE codigo_funcionario = 13"_s)
                     .toString(),
                 u"100/2/P"_s);
    }
};

QTEST_MAIN(TestSolicitacaoKeys)
#include "tst_solicitacao_keys.moc"
