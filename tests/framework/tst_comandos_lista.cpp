// A list window's filter and print commands: the filter builder over the list, what is
// remembered between uses, what re-reads the list and what does not, the programmatic
// filter, and the listing report of each kind of grid.
#include "data/Helpers.h"
#include "dbaccess/DbError.h"
#include "dbaccess/Query.h"
#include "framework/controls/Editors.h"
#include "framework/core/Abort.h"
#include "framework/core/Prompts.h"
#include "framework/grid/Grids.h"
#include "framework/grid/TitleOrdering.h"
#include "framework/windows/TF_EntryGrid2.h"
#include "framework/windows/TF_FiltroGlobal.h"
#include "tests/support/Modals.h"
#include "tests/support/ModuleFixture.h"
#include "tests/support/PdfReader.h"
#include "tests/support/QueryRows.h"

#include <QAction>
#include <QGuiApplication>
#include <QHeaderView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace talix;
using namespace talix::test;

namespace {

const QString kTable = uR"(
CREATE TABLE public.item (codigo numeric PRIMARY KEY, nome varchar(30), valor numeric);
INSERT INTO public.item VALUES (1, 'Caneta', 10), (2, 'Borracha', 20), (3, 'Apontador', 30),
                               (4, 'Lápis', 5);
GRANT SELECT ON public.item TO talix_user;
)"_s;

// A list over the test table, read from a minimum value; its record commands count their
// uses (no detail window is needed here).
class ItemList : public TF_EntryGrid2
{
public:
    db::Query *Q;
    DBGrid *grid;
    int recordCommands = 0;

    ItemList()
    {
        setWindowTitle(u"Itens"_s);
        Q = new db::Query(&dataBase(), this);
        Q->setSql({u"SELECT codigo, nome, valor FROM public.item"_s,
                   u"WHERE valor >= :minimo ORDER BY codigo"_s});
        Q->param(u"minimo"_s).setAsFloat(0);
        MainTable = Q;
        grid = new DBGrid(clientArea());
        grid->setQuery(Q);
        auto *layout = new QVBoxLayout(clientArea());
        layout->addWidget(grid);
    }
    void B_NovoClick() override { ++recordCommands; }
    void B_AlteraClick() override { ++recordCommands; }
    void B_ExcluiClick() override { ++recordCommands; }
};

} // namespace

class TestComandosLista : public QObject
{
    Q_OBJECT

    std::unique_ptr<ModuleFixture> m_module;
    std::unique_ptr<ItemList> m_list;
    int m_opens = 0;
    QTemporaryDir m_dir;

    db::Query &q() { return *m_list->Q; }
    QList<int> codigos() { return intColumn(q(), u"codigo"_s); }

    // "&Filtro" with the builder answered by `step`.
    void filtro(const std::function<void(TF_FiltroGlobal &)> &step)
    {
        Modals modals;
        modals.then([&](QWidget *w) {
            auto *f = qobject_cast<TF_FiltroGlobal *>(w);
            QVERIFY(f);
            step(*f);
        });
        modals.run([&] { m_list->B_Filtro->click(); });
        QVERIFY(modals.clean());
    }
    void filtroOk(const QString &criterio)
    {
        filtro([&](TF_FiltroGlobal &f) {
            f.MemoWhere->setPlainText(criterio);
            f.B_OK->click();
        });
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void init()
    {
        m_module = std::make_unique<ModuleFixture>();
        m_module->server().exec(kTable);
        m_list = std::make_unique<ItemList>();
        m_opens = 0;
        q().afterOpen.add([this](db::Query &) { ++m_opens; });
        m_list->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_list.get()));
        QVERIFY(q().isActive());
        m_opens = 0;
    }
    void cleanup()
    {
        m_list.reset();
        m_module.reset();
    }

    // Each filter starts from the statement the list was shown with, keeps its parameters
    // and remembers the criterion.
    void filterStartsFromTheInitialStatement()
    {
        ErrorLog errors;
        q().param(u"minimo"_s).setAsFloat(6);
        filtroOk(u"valor > 10"_s);
        QCOMPARE(codigos(), (QList<int>{2, 3}));
        QCOMPARE(m_list->ULTIMO_CRITERIO_Filtro, u"valor > 10"_s);
        filtroOk(u"valor < 25"_s);
        QCOMPARE(codigos(), (QList<int>{1, 2})); // 4 stays out: minimo 6 still bound
        QCOMPARE(q().sqlText(), u"SELECT * FROM ( "_s + m_list->SQL_INICIAL_Filtro +
                                    u"\n) X where (\nvalor < 25\n)"_s);
        QCOMPARE(m_opens, 2);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        QCOMPARE(errors.text(), QString());
    }

    // Cancel, or OK with the criterion unchanged: nothing re-read, nothing remembered.
    void cancelAndUnchangedRerunNothing()
    {
        filtroOk(u"valor > 10"_s);
        QCOMPARE(m_opens, 1);
        filtro([](TF_FiltroGlobal &f) {
            f.MemoWhere->setPlainText(u"valor > 99"_s);
            f.B_Cancela->click();
        });
        QCOMPARE(m_opens, 1);
        QCOMPARE(m_list->ULTIMO_CRITERIO_Filtro, u"valor > 10"_s);
        QCOMPARE(codigos(), (QList<int>{2, 3}));
        filtro([](TF_FiltroGlobal &f) {
            QCOMPARE(f.MemoWhere->toPlainText(), u"valor > 10"_s); // the last criterion
            f.B_OK->click();
        });
        QCOMPARE(m_opens, 1);
    }

    // A criterion the server refuses keeps the builder open; the list is untouched.
    void refusedCriterionLeavesTheList()
    {
        const QString before = q().sqlText();
        prompts::Script script;
        filtro([](TF_FiltroGlobal &f) {
            f.MemoWhere->setPlainText(u"valor >"_s);
            f.B_OK->click();
            QVERIFY(f.isVisible());
            f.B_Cancela->click();
        });
        QCOMPARE(script.shown().size(), 1);
        QCOMPARE(q().sqlText(), before);
        QVERIFY(q().isActive());
        QCOMPARE(m_opens, 0);
        QCOMPARE(m_list->ULTIMO_CRITERIO_Filtro, QString());
    }

    // A list still receiving rows (a thousand, read ten at a time as the grid needs them):
    // the check stops them instead of reading the rest first; the same criterion again checks
    // and re-runs nothing; a refused criterion, left with Cancel or from code, reads the list
    // again from the start, back on its row if that row is still there.
    void listStillReceivingRows()
    {
        m_module->server().exec(u"INSERT INTO public.item SELECT g, 'Item ' || g, 1 "
                                u"FROM generate_series(5, 1000) g"_s);
        q().setRowsetSize(10);
        q().close();
        q().open();
        m_opens = 0;
        int rowsAdded = 0;
        connect(&q(), &db::Query::rowsInserted, this,
                [&](int first, int last) { rowsAdded += last - first + 1; });
        // OK pressed while rows are still arriving; counts what is read from then on
        auto okWhileReceiving = [&](TF_FiltroGlobal &f, const QString &criterio) {
            f.MemoWhere->setPlainText(criterio);
            QVERIFY(q().isStreaming());
            rowsAdded = 0;
            f.B_OK->click();
        };

        filtro([&](TF_FiltroGlobal &f) { okWhileReceiving(f, u"valor > 0"_s); });
        QCOMPARE(rowsAdded, 0); // nothing read on to free the connection
        QCOMPARE(m_opens, 1);
        QCOMPARE(q().recordCount(), 1000);

        q().close();
        q().open();
        m_opens = 0;
        filtro([&](TF_FiltroGlobal &f) { okWhileReceiving(f, u"valor > 0"_s); });
        QCOMPARE(m_opens, 0);
        QVERIFY(q().isStreaming());

        const QString before = q().sqlText();
        QVERIFY(q().moveTo(3));
        prompts::Script script;
        filtro([&](TF_FiltroGlobal &f) {
            okWhileReceiving(f, u"valor >"_s);
            QVERIFY(f.isVisible());
            QVERIFY(!q().isStreaming());
            f.B_Cancela->click();
        });
        QCOMPARE(rowsAdded, 0);
        QCOMPARE(script.shown().size(), 1);
        QCOMPARE(m_opens, 1);
        QCOMPARE(q().sqlText(), before);
        QCOMPARE(q().currentRow(), 3);
        QCOMPARE(q().fieldByName(u"codigo"_s).value().toInt(), 4);
        // a row gone from where the list was read again is not replaced by the next one
        filtro([&](TF_FiltroGlobal &f) {
            okWhileReceiving(f, u"valor >"_s);
            m_module->server().exec(u"DELETE FROM public.item WHERE codigo = 4"_s);
            f.B_Cancela->click();
        });
        QCOMPARE(q().currentRow(), 0);
        QCOMPARE(q().recordCount(), 999);

        q().close();
        q().open();
        m_opens = 0;
        QVERIFY(q().isStreaming());
        QVERIFY_THROWS_EXCEPTION(Abort, m_list->AplicaFiltro(u"valor >>> 1"_s));
        QCOMPARE(script.shown().size(), 3);
        QCOMPARE(m_opens, 1);
        QCOMPARE(q().sqlText(), before);
        QCOMPARE(q().recordCount(), 999);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    // After ordering by a title the builder opens with that column chosen.
    void titleOrderingThenFiltro()
    {
        OrdenaPorTitulo(m_list->grid, 1, {}, m_list->filterOrderingRecorder());
        QCOMPARE(m_list->ULTIMO_ORDER_BY_Filtro, u"\"nome\""_s);
        QStringList chosen, available;
        filtro([&](TF_FiltroGlobal &f) {
            for (int i = 0; i < f.ListFieldOrderSelect->count(); ++i)
                chosen << f.ListFieldOrderSelect->item(i)->text();
            for (int i = 0; i < f.ListFieldOrder->count(); ++i)
                available << f.ListFieldOrder->item(i)->text();
            f.MemoWhere->setPlainText(u"valor >= 10"_s);
            f.B_OK->click();
        });
        QCOMPARE(chosen, QStringList{u"nome"_s});
        QCOMPARE(available, (QStringList{u"codigo"_s, u"valor"_s}));
        QCOMPARE(codigos(), (QList<int>{3, 2, 1}));
        QVERIFY(q().sqlText().endsWith(u"/* Clausula ORDER BY */ order by \"nome\""_s));
        QCOMPARE(m_list->ULTIMO_ORDER_BY_Filtro, u"nome"_s);
    }

    // A condition set by code joins every later criterion of the user.
    void programmaticFilterThenFiltro()
    {
        m_list->AplicaFiltro(u"valor >= 10"_s);
        QCOMPARE(codigos(), (QList<int>{1, 2, 3}));
        QCOMPARE(m_list->ULTIMA_CONDICAO_EXTRA, u"valor >= 10"_s);
        filtroOk(u"codigo <> 2"_s);
        QCOMPARE(codigos(), (QList<int>{1, 3}));
        QVERIFY(q().sqlText().endsWith(u" where (\ncodigo <> 2\n) AND (\nvalor >= 10\n)"_s));
        QCOMPARE(m_list->ULTIMA_CONDICAO_EXTRA, u"valor >= 10"_s);
    }

    // A programmatic condition the server refuses: its message, and nothing changes.
    void programmaticFilterRefused()
    {
        filtroOk(u"valor > 10"_s);
        const QString before = q().sqlText();
        prompts::Script script;
        QVERIFY_THROWS_EXCEPTION(Abort, m_list->AplicaFiltro(u"valor >>> 1"_s));
        QCOMPARE(script.shown().size(), 1);
        QVERIFY(script.shown().first().text.startsWith(u"Erro no filtro!"_s));
        QCOMPARE(q().sqlText(), before);
        QVERIFY(q().isActive());
        QCOMPARE(m_list->ULTIMA_CONDICAO_EXTRA, QString());
        QCOMPARE(m_list->ULTIMO_CRITERIO_Filtro, u"valor > 10"_s);
    }

    // The check cannot see every failure: one that only reading rows finds reaches the error
    // window, the cursor comes back and the list stays closed with the new statement.
    void failureWhileReadingReachesTheErrorWindow()
    {
        ErrorLog errors;
        filtroOk(u"100 / (valor - 20) > 0"_s);
        QVERIFY2(errors.text().contains(u"division by zero"_s), qPrintable(errors.text()));
        QVERIFY(!q().isActive());
        QVERIFY(q().sqlText().contains(u"100 / (valor - 20) > 0"_s));
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        // the next filter offers the columns of the last statement that opened, and its dates
        // and numbers still take their own form
        QStringList where, order;
        filtro([&](TF_FiltroGlobal &f) {
            for (int i = 0; i < f.ListFieldWhere->count(); ++i)
                where << f.ListFieldWhere->item(i)->text();
            for (int i = 0; i < f.ListFieldOrder->count(); ++i)
                order << f.ListFieldOrder->item(i)->text();
            f.SpeedButton1->click();
            f.ListFieldWhere->setCurrentItem(f.ListFieldWhere->findItems(u"valor"_s, {}).first());
            prompts::Script script;
            script.input(u"2"_s);
            f.SpeedButton7->click();
            f.B_OK->click();
        });
        QCOMPARE(where, (QStringList{u"codigo"_s, u"nome"_s, u"valor"_s}));
        QCOMPARE(order, where);
        QCOMPARE(m_list->ULTIMO_CRITERIO_Filtro, u" CAST(\"valor\" AS VARCHAR) like '2%'"_s);
        QCOMPARE(codigos(), QList<int>{2});
        filtroOk(u"valor = 30"_s);
        QCOMPARE(codigos(), QList<int>{3});
    }

    // A filter that leaves no row says so in the grid; without a criterion the grid says
    // what it said before.
    void aFilterWithoutRowsSaysSo()
    {
        m_list->grid->setEmptyText(u"Nada"_s);
        filtroOk(u"valor > 1000"_s);
        QVERIFY(q().isActive());
        QVERIFY(q().isEmpty());
        QCOMPARE(m_list->grid->emptyText(), u"Nenhum registro encontrado para o filtro"_s);
        filtroOk(QString());
        QCOMPARE(m_list->grid->emptyText(), u"Nada"_s);
        // a condition set by code is a filter too
        m_list->AplicaFiltro(u"valor < 0"_s);
        QCOMPARE(m_list->grid->emptyText(), u"Nenhum registro encontrado para o filtro"_s);
    }

    // The title arrow follows the list's ordering: a title clicked twice, and a filter's
    // ordering of one column; an ordering of two columns shows none.
    void titleArrowFollowsTheOrdering()
    {
        QHeaderView *header = m_list->grid->horizontalHeader();
        m_list->OnCliqueTitulo(m_list->grid, 2);
        QCOMPARE(header->sortIndicatorSection(), 2);
        QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
        m_list->OnCliqueTitulo(m_list->grid, 2);
        QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
        QCOMPARE(codigos(), (QList<int>{3, 2, 1, 4}));
        filtro([](TF_FiltroGlobal &f) {
            f.setOrderingText(u"\"nome desc\""_s);
            f.B_OK->click();
        });
        QCOMPARE(header->sortIndicatorSection(), 1);
        QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
        filtro([](TF_FiltroGlobal &f) {
            f.setOrderingText(u"nome,valor"_s);
            f.B_OK->click();
        });
        QCOMPARE(header->sortIndicatorSection(), -1);
    }

    void printWithoutAGridDoesNothing()
    {
        Modals modals;
        modals.run([&] { m_list->B_PrintClick(); });
        QCOMPARE(modals.shown(), 0);
        QVERIFY(modals.clean());
    }

    // Grid first, then the table view, then the banded view: a report built from it, titled
    // after the window, previewed and gone afterwards.
    void printPreviewsTheGrid_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("caption");
        QTest::newRow("data grid") << u"grid"_s << u"Listagem Itens"_s;
        QTest::newRow("table view") << u"table"_s << u"Visualização"_s;
        QTest::newRow("banded view") << u"banded"_s << u"Visualização"_s;
    }
    void printPreviewsTheGrid()
    {
        QFETCH(QString, source);
        CxGrid table;
        table.setQuery(&q());
        CxBandedGrid banded;
        banded.setQuery(&q());
        if (source == u"grid"_s)
            m_list->Grid = m_list->grid;
        m_list->cxGridTV = source != u"banded"_s ? &table : nullptr;
        m_list->cxGridBandTV = &banded;
        m_list->B_Print->setEnabled(true);

        const QString file = m_dir.filePath(source + u".pdf"_s);
        prompts::Script script;
        script.fileName(file);
        QString title;
        Modals modals;
        modals.then([&](QWidget *w) {
            auto *preview = qobject_cast<QPrintPreviewDialog *>(w);
            QVERIFY(preview);
            title = preview->windowTitle();
            preview->findChild<QAction *>(u"salvarPdfAction"_s)->trigger();
            preview->reject();
        });
        modals.run([&] { m_list->B_Print->click(); });
        QVERIFY(modals.clean());
        QTEST(title, "caption");
        const PdfDocument pdf = readPdf(file);
        QCOMPARE(pdf.pages.size(), 1);
        QVERIFY(!pdf.all(u"Itens"_s).isEmpty()); // "Listagem Itens"
        QVERIFY(!pdf.all(u"Borracha"_s).isEmpty());
    }
};

QTEST_MAIN(TestComandosLista)
#include "tst_comandos_lista.moc"
