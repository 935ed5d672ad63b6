// The multi-selection lookup window: the active-flag strip, ticking rows, the selection
// buttons and what Open hands back, driven through the real window.
#include "dbaccess/DbError.h"
#include "dbaccess/Query.h"
#include "framework/controls/Editors.h"
#include "framework/core/ModuleApplication.h"
#include "framework/core/Prompts.h"
#include "framework/grid/Grids.h"
#include "framework/lookup/PesquisaGlobal5Report.h"
#include "tests/support/Modals.h"
#include "tests/support/ModuleFixture.h"
#include "tests/support/QueryRows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace talix;
using talix::test::ErrorLog;
using talix::test::Modals;
using talix::test::ModuleFixture;
using talix::test::typeText;

namespace {

// Codigo 2 alone has ativo 0. The active rows are therefore 1, 3 and 4, and the inactive flag by
// itself leaves a single row, the case that confirms without a click. PARAFUSO, PREGO and PORCA
// contain a P and ARRUELA does not, which the double-click test counts on. A new row changes the
// lists expected below.
const QString kFixture = uR"(
    CREATE TABLE produto(codigo numeric(6) PRIMARY KEY, descricao varchar(40), ativo numeric(1));
    INSERT INTO produto VALUES (1, 'PARAFUSO', 1), (2, 'PREGO', 0), (3, 'PORCA', 1), (4, 'ARRUELA', 1);
    GRANT SELECT ON produto TO talix_user;)"_s;

// The constant 0 gives each row an unticked sel and pushes codigo to column 1 and descricao to
// column 2, the positions tick() and the double click rely on. The ORDER BY fixes the result order
// that the answers are compared with.
const QString kMulti = u"SELECT 0 AS sel, codigo, descricao FROM produto ORDER BY codigo"_s;

// Reads the query and not the grid, so a sort by a column title has no say in the order returned.
QList<int> codigos(db::Query *query)
{
    return talix::test::intColumn(*query, u"codigo"_s);
}

// The rows ticked, by codigo, in result order.
QList<int> ticked(db::Query *query)
{
    QList<int> out;
    // Looked up by name, so the helper does not depend on where the statement puts the two
    // columns.
    const int sel = query->fieldIndex(u"sel"_s);
    const int codigo = query->fieldIndex(u"codigo"_s);
    for (int row = 0; row < query->recordCount(); ++row)
        if (query->valueAt(row, sel).toDouble() == 1)
            out << query->valueAt(row, codigo).toInt();
    return out;
}

// Clicks the check box of the grid row (display order) showing `codigo`.
void tick(TF_PesquisaGlobal5Report *w, int codigo)
{
    // The grid's model follows the order on screen, so its row numbers differ from the query's
    // once a title has been clicked. That is why the row is searched for by its code.
    QAbstractItemModel *model = w->cxGrid1->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        // Column 1 holds codigo when the statement starts with sel and then codigo, as kMulti
        // does.
        const int shown = model->index(row, 1).data(Qt::EditRole).toInt();
        if (shown == codigo) {
            // visualRect answers in viewport coordinates, so the click has to go to the viewport
            // and not to the grid itself.
            const QRect cell = w->cxGrid1->visualRect(
                model->index(row, TF_PesquisaGlobal5Report::grdColunSelecionado));
            QTest::mouseClick(w->cxGrid1->viewport(), Qt::LeftButton, {}, cell.center());
            return;
        }
    }
    // QFAIL records the failure and returns from this function only. The steps that called tick()
    // carry on, up to their click on B_OK, so the window still closes.
    QFAIL("no row shows that code");
}

// One flag per grid column, true where hidden. The expected lists spell out 11 flags and list
// comparison includes the length, so a change of kGridColumns means changing them too.
QList<bool> hiddenColumns(QTableView *grid)
{
    QList<bool> out;
    for (int i = 0; i < TF_PesquisaGlobal5Report::kGridColumns; ++i)
        out << grid->isColumnHidden(i);
    return out;
}

} // namespace

// A test fills parametrosPesquisa, opens the window and acts on it from steps that run while it is
// modal. The steps mostly store what they see in locals, and the checks follow once Open has
// returned: a QCOMPARE that fails inside a step would leave just the lambda, perhaps with the
// window still open.
class TestPesquisaGlobal5Report : public QObject
{
    Q_OBJECT

    std::unique_ptr<ModuleFixture> m_module;
    // Declared after the module, so the window is destroyed first even when cleanup() has not run.
    std::unique_ptr<TF_PesquisaGlobal5Report> m_window;
    std::unique_ptr<ErrorLog> m_log;

    // Runs the steps against the open window and returns what Open gave. The steps must end in
    // something that closes the window, since Open comes back only then. No value means cancelled
    // or failed; an empty list means confirmed with nothing ticked.
    std::optional<QStringList> open(Modals &modals, const std::function<void()> &steps)
    {
        std::optional<QStringList> chosen;
        modals.then([steps](QWidget *) { steps(); }).run([&] { chosen = m_window->Open(); });
        return chosen;
    }

private slots:
    // The table has to be in place before a test calls Open. A new window per test also means that
    // parameters set by one test do not reach the next.
    void init()
    {
        m_module = std::make_unique<ModuleFixture>();
        m_module->server().exec(kFixture);
        m_window = std::make_unique<TF_PesquisaGlobal5Report>();
        m_log = std::make_unique<ErrorLog>();
    }
    // Undone in the reverse order of init(), so the window goes while its module is still there.
    void cleanup()
    {
        m_log.reset();
        m_window.reset();
        m_module.reset();
    }

    void activeFlagStripFiltersAndConfirmsASingleRow()
    {
        // Has to exist before the steps run, because it records the message raised by the first
        // click on chkAtivos.
        prompts::Script script;
        m_window->parametrosPesquisa.Sql =
            u"SELECT codigo, descricao, ativo FROM produto ORDER BY codigo"_s;
        QList<int> onShow, afterNeither, both;
        QString lastLine, column;
        QList<bool> hidden;
        bool stripShown = false, inactivePaintedRed = false;
        Modals modals;
        const auto chosen = open(modals, [&] {
            stripShown = m_window->pnlAtivo->isVisible();
            column = m_window->ComboBox1->currentText();
            onShow = codigos(m_window->Query);
            // The filter is the last line of the SQL that was run, although the statement handed
            // in ends with an ORDER BY.
            lastLine = m_window->Query->sql().constLast();
            hidden = hiddenColumns(m_window->cxGrid1);
            m_window->chkAtivos->click(); // neither box: told, nothing changes
            afterNeither = codigos(m_window->Query);
            // Puts the tick back. The refused click left the box unticked and just the rows as
            // they were; had the box been restored, this click would clear it again and a second
            // message would be recorded.
            m_window->chkAtivos->click();
            m_window->chkInativos->click();
            both = codigos(m_window->Query);
            // With both boxes ticked the result is 1, 2, 3, 4, so row 1 is PREGO and row 0
            // PARAFUSO. The check asks rowIsActive and does not read a colour.
            inactivePaintedRed = !m_window->rowIsActive(1) && m_window->rowIsActive(0);
            m_window->chkAtivos->click(); // only the inactive row is left: chosen at once
        });
        QVERIFY(modals.clean());
        QVERIFY2(m_log->errors().isEmpty(), qPrintable(m_log->text()));
        QVERIFY(stripShown);
        QCOMPARE(column, u"descricao"_s); // the active column is not offered
        QCOMPARE(onShow, (QList<int>{1, 3, 4}));
        QCOMPARE(lastLine, u" AND \"ativo\" = 1 "_s);
        // single mode: no check box, codigo and descricao shown, the flag column not
        const QList<bool> expected{true, false, false, true, true, true,
                                   true, true,  true,  true, true};
        QCOMPARE(hidden, expected);
        QCOMPARE(script.texts(),
                 QStringList{u"Informe uma das situações, \"Ativo\" ou \"Inativo\" !"_s});
        QCOMPARE(script.shown().first().icon, prompts::Icon::Information);
        QCOMPARE(afterNeither, (QList<int>{1, 3, 4}));
        QCOMPARE(both, (QList<int>{1, 2, 3, 4}));
        QVERIFY(inactivePaintedRed);
        QVERIFY(chosen.has_value());
        // ResultField was left alone, so the answer is the codigo, as text.
        QCOMPARE(*chosen, QStringList{u"2"_s});
    }

    // The flag column changes place from row to row while the expected titles stay the same. None
    // of the statements has an ORDER BY, so the test counts inactive rows instead of naming one.
    void theFlagColumnIsHiddenWhereverItStands_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("multi");
        QTest::addColumn<QStringList>("shown");
        const QStringList data{u"codigo"_s, u"descricao"_s};
        QTest::newRow("last") << u"SELECT codigo, descricao, ativo FROM produto"_s << false << data;
        QTest::newRow("between") << u"SELECT codigo, ativo, descricao FROM produto"_s << false
                                 << data;
        QTest::newRow("first") << u"SELECT ativo, codigo, descricao FROM produto"_s << false
                               << data;
        // The check box column is visible but has no title, hence the empty string in front.
        QTest::newRow("between, multiple selection")
            << u"SELECT 0 AS sel, codigo, ativo, descricao FROM produto"_s << true
            << QStringList{QString()} + data;
    }
    void theFlagColumnIsHiddenWhereverItStands()
    {
        QFETCH(QString, sql);
        QFETCH(bool, multi);
        QFETCH(QStringList, shown);
        m_window->parametrosPesquisa.Sql = sql;
        m_window->parametrosPesquisa.utilizaMultiplasSelecao = multi;
        QStringList titles, offered;
        QList<bool> inactiveRed;
        Modals modals;
        open(modals, [&] {
            QTableView *grid = m_window->cxGrid1;
            // Collecting the titles of the visible columns catches a wrongly hidden column as well
            // as a title that slid onto its neighbour.
            for (int c = 0; c < TF_PesquisaGlobal5Report::kGridColumns; ++c)
                if (!grid->isColumnHidden(c))
                    titles << grid->model()->headerData(c, Qt::Horizontal).toString();
            // The same two names are expected for all four statements: neither sel nor ativo may
            // be offered for searching.
            for (int i = 0; i < m_window->ComboBox1->count(); ++i)
                offered << m_window->ComboBox1->itemText(i);
            m_window->chkInativos->click(); // both: PREGO (inactive) shows too
            for (int row = 0; row < m_window->Query->recordCount(); ++row)
                inactiveRed << !m_window->rowIsActive(row);
            m_window->B_Cancela->click();
        });
        QVERIFY(modals.clean());
        QVERIFY2(m_log->errors().isEmpty(), qPrintable(m_log->text()));
        QCOMPARE(titles, shown);
        QCOMPARE(offered, (QStringList{u"codigo"_s, u"descricao"_s}));
        // the flag still marks the inactive row
        QCOMPARE(inactiveRed.count(true), 1);
    }

    // The word stands only inside the literal 'INATIVO', so it is the statement's text that turns
    // the strip on, not its columns.
    void aWordAtivoAnywhereSwitchesTheStripOn()
    {
        m_window->parametrosPesquisa.Sql =
            u"SELECT codigo, descricao FROM produto WHERE descricao <> 'INATIVO'"_s;
        bool stripShown = false;
        Modals modals;
        const auto chosen = open(modals, [&] {
            stripShown = m_window->pnlAtivo->isVisible();
            m_window->B_Cancela->click();
        });
        QVERIFY(modals.clean());
        // The window did open even though its first search failed, unlike the statement with an
        // unknown column further down, which gives no window at all.
        QVERIFY(stripShown);
        // the first search asks for a column of that name, which this statement lacks
        QCOMPARE(m_log->errors().size(), 1);
        QVERIFY2(m_log->errors().first().contains(u"ATIVO"_s), qPrintable(m_log->errors().first()));
        QVERIFY(!chosen.has_value());
    }

    void multiSelectionReturnsTheTickedRowsInResultOrder()
    {
        m_window->parametrosPesquisa.Sql = kMulti;
        m_window->parametrosPesquisa.utilizaMultiplasSelecao = true;
        // The count starts at 0 with sel, so 1 is codigo and 2 is descricao.
        m_window->parametrosPesquisa.ResultField = 2; // descricao, counted after SEL
        QList<int> afterAll, afterInvert;
        QList<bool> hidden;
        QStringList listed;
        Modals modals;
        const auto chosen = open(modals, [&] {
            for (int i = 0; i < m_window->ComboBox1->count(); ++i)
                listed << m_window->ComboBox1->itemText(i);
            hidden = hiddenColumns(m_window->cxGrid1);
            m_window->b_SelecionarTodos->click();
            afterAll = ticked(m_window->Query);
            m_window->b_InverterSelecao->click();
            afterInvert = ticked(m_window->Query);
            // the grid shows codigo descending; the answer keeps the result's order
            QHeaderView *header = m_window->cxGrid1->horizontalHeader();
            const QPoint codigoTitle(header->sectionViewportPosition(1) + 4, header->height() / 2);
            // The first click on the title sorts by it and the second turns the order round, so
            // the grid now shows 4, 3, 2, 1.
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, codigoTitle);
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, codigoTitle);
            tick(m_window.get(), 4);
            tick(m_window.get(), 2);
            tick(m_window.get(), 3);
            tick(m_window.get(), 3); // ticked again: off
            m_window->B_OK->click();
        });
        QVERIFY(modals.clean());
        QVERIFY2(m_log->errors().isEmpty(), qPrintable(m_log->text()));
        QCOMPARE(listed, (QStringList{u"codigo"_s, u"descricao"_s}));
        const QList<bool> expected{false, false, false, true, true, true,
                                   true,  true,  true,  true, true};
        QCOMPARE(hidden, expected);
        QCOMPARE(afterAll, (QList<int>{1, 2, 3, 4}));
        QCOMPARE(afterInvert, QList<int>{});
        QVERIFY(chosen.has_value());
        // The ticks went 4, 2, 3 and 3 again, which leaves 2 and 4. The answer is PREGO before
        // ARRUELA, though 4 was ticked first and stands higher in the grid.
        QCOMPARE(*chosen, (QStringList{u"PREGO"_s, u"ARRUELA"_s}));
        // nothing of the ticking reached the server
        QCOMPARE(m_module->server().scalar(u"SELECT count(*) FROM produto"_s).toInt(), 4);
    }

    void multiSelectionWithNoneTickedGivesAnEmptyList()
    {
        m_window->parametrosPesquisa.Sql = kMulti;
        m_window->parametrosPesquisa.utilizaMultiplasSelecao = true;
        Modals modals;
        // Return in the grid confirms as B_OK does. With four rows found and none ticked, the row
        // under the cursor is not taken in their place.
        const auto chosen =
            open(modals, [&] { QTest::keyClick(m_window->cxGrid1, Qt::Key_Return); });
        QVERIFY(modals.clean());
        QVERIFY(chosen.has_value());
        QVERIFY(chosen->isEmpty());
    }

    void multiSelectionWithOneRowReturnsItUnticked()
    {
        // the search on show finds the one row and confirms before anyone ticks it
        m_window->parametrosPesquisa.Sql =
            u"SELECT 0 AS sel, codigo, descricao FROM produto WHERE codigo = 3"_s;
        m_window->parametrosPesquisa.utilizaMultiplasSelecao = true;
        Modals modals; // no step: a window left open would be an unexpected one
        std::optional<QStringList> chosen;
        // Calls Open directly, because open() would queue a step for a window that closes before
        // anyone can act on it.
        modals.run([&] { chosen = m_window->Open(); });
        QVERIFY(modals.clean());
        QVERIFY(chosen.has_value());
        QCOMPARE(*chosen, QStringList{u"3"_s});
    }

    void doubleClickTicksAndConfirms()
    {
        m_window->parametrosPesquisa.Sql = kMulti;
        m_window->parametrosPesquisa.utilizaMultiplasSelecao = true;
        Modals modals;
        const auto chosen = open(modals, [&] {
            // The lower-case p finds upper-case descriptions, so the search ignores case.
            typeText(m_window->Word_Search, u"p"_s); // "Contendo": PARAFUSO, PREGO, PORCA
            QTest::keyClick(m_window->Word_Search, Qt::Key_Return);
            // After the search the rows are 1, 2, 3, so row 1 is PREGO. The cell is in the
            // descricao column, away from the check box, so the tick comes from the double click
            // itself.
            const QRect cell =
                m_window->cxGrid1->visualRect(m_window->cxGrid1->model()->index(1, 2));
            QTest::mouseDClick(m_window->cxGrid1->viewport(), Qt::LeftButton, {}, cell.center());
        });
        QVERIFY(modals.clean());
        QVERIFY(chosen.has_value());
        QCOMPARE(*chosen, QStringList{u"2"_s});
    }

    void cancelReturnsNothingAndResetsTheParameters()
    {
        // A reference to the window's own parameters, so the checks after Open see what it left in
        // them. Each value set here differs from the one expected afterwards, otherwise a missing
        // reset would go unnoticed.
        TParametrosPesquisa &p = m_window->parametrosPesquisa;
        p.Sql = u"SELECT 0 AS sel, codigo, descricao, ativo FROM produto"_s;
        p.utilizaMultiplasSelecao = true;
        p.ResultField = 2;
        p.DefaultField = 1;
        p.DefaultOperator = 1;
        p.nomeCampoAtivo = u"ATIVO"_s;
        Modals modals;
        const auto chosen =
            open(modals, [&] { QTest::keyClick(m_window->ComboBox2, Qt::Key_Escape); });
        QVERIFY(modals.clean());
        QVERIFY(!chosen.has_value());
        // The parameters last for one call: whoever opens the window again has to fill them in
        // again.
        QCOMPARE(p.Sql, QString());
        QCOMPARE(p.ResultField, 1);
        QCOMPARE(p.DefaultField, 2);
        QCOMPARE(p.DefaultOperator, 3);
        QCOMPARE(p.nomeCampoAtivo, QString());
        QVERIFY(!p.utilizaMultiplasSelecao);
        QVERIFY(!m_window->Query->isActive());
    }

    void aFailingOpenIsReportedAndGivesNothing()
    {
        m_window->parametrosPesquisa.Sql = u"SELECT nao_existe FROM produto"_s;
        m_window->parametrosPesquisa.ResultField = 3;
        // Called without Modals, since no window is expected. The database error ends up in the
        // log and Open returns normally.
        const auto chosen = m_window->Open();
        QVERIFY(!chosen.has_value());
        QVERIFY(!m_window->isVisible());
        QCOMPARE(m_log->errors().size(), 1);
        QVERIFY2(m_log->errors().first().contains(u"nao_existe"_s),
                 qPrintable(m_log->errors().first()));
        // The reset happens on the failing path too, so the 3 does not leak into the next lookup.
        QCOMPARE(m_window->parametrosPesquisa.ResultField, 1);
    }
};

QTEST_MAIN(TestPesquisaGlobal5Report)
#include "tst_pesquisaglobal5report.moc"
