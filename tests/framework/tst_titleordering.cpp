// Ordering a grid's query by a clicked title, read again from the server (the statement
// rewriting itself is in tst_statementrewriting).
#include "data/DataModule_Library.h"
#include "data/Helpers.h"
#include "dbaccess/DbError.h"
#include "dbaccess/Query.h"
#include "framework/grid/Grids.h"
#include "framework/grid/TitleOrdering.h"
#include "framework/windows/BaseForms.h"
#include "tests/support/ModuleFixture.h"

#include <QGuiApplication>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace talix;
using talix::test::ModuleFixture;

namespace {

// Replays clicks on grid titles against a real server and checks both the rewritten SQL and the
// order in which the rows come back. Before each test a new fixture gets a small table; the test
// opens a query on it, attaches a grid and passes a column index, counted from zero, to
// OrdenaPorTitulo or to a window's CliqueTitulo. This helper collects one field of an open query
// as text, in row order, and leaves the query at its end.
QStringList column(db::Query &q, const QString &field)
{
    QStringList out;
    for (q.first(); !q.eof(); q.next())
        out << q.fieldByName(field).asString();
    return out;
}

} // namespace

class TestTitleOrdering : public QObject
{
    Q_OBJECT

    std::unique_ptr<ModuleFixture> m_module;

private slots:
    void init()
    {
        m_module = std::make_unique<ModuleFixture>();
        // By nome the ids come as 2, 3, 1, 4 and by the third column as 4, 2, 3, 1, so the two
        // orderings cannot be mistaken for each other or for the order by id.
        m_module->server().exec(uR"(
            CREATE TABLE public.item (id numeric PRIMARY KEY, nome varchar(20), "Marca""Dupla" varchar(20));
            INSERT INTO public.item VALUES (1, 'c', 'z'), (2, 'a', 'x'), (3, 'b', 'y'), (4, 'd', 'w');
            GRANT SELECT ON public.item TO talix_user;)"_s);
    }
    void cleanup() { m_module.reset(); }

    void clickedTitlesOrderTheQuery()
    {
        db::Query q(&dataBase());
        q.setSql({u"/*PRG# 1475*/"_s,
                  u"SELECT id, nome, \"Marca\"\"Dupla\" FROM public.item WHERE id >= :minimo"_s});
        // The parameter sits in the inner query and must keep its value through the rewriting, so
        // that the re-read still returns ids 2 to 4.
        q.param(u"minimo"_s).setAsFloat(2);
        q.open();
        DBGrid grid;
        grid.setQuery(&q);

        OrdenaPorTitulo(&grid, 1); // "nome", lower case
        QVERIFY(q.isActive());
        QCOMPARE(column(q, u"nome"_s), (QStringList{u"a"_s, u"b"_s, u"d"_s}));
        QCOMPARE(q.sql().last(), u"ORDER BY \"nome\""_s);

        OrdenaPorTitulo(&grid, 2); // a name holding a double quotation mark
        QCOMPARE(q.sql().last(), u"ORDER BY \"Marca\"\"Dupla\""_s);
        QCOMPARE(column(q, u"Marca\"Dupla"_s), (QStringList{u"w"_s, u"x"_s, u"y"_s}));
        // After two clicks there is still one wrapper and one marker: the second ordering replaced
        // the first.
        QCOMPARE(q.sqlText().count(u"SELECT * FROM ("_s), 1);
        QCOMPARE(q.sqlText().count(statement::kOrderByMarker), 1);

        // a later re-read with new parameter values keeps the ordering
        q.close();
        // Lowering the bound lets id 1 back in, and its z lands last.
        q.param(u"minimo"_s).setAsFloat(1);
        q.open();
        QCOMPARE(column(q, u"Marca\"Dupla"_s), (QStringList{u"w"_s, u"x"_s, u"y"_s, u"z"_s}));
    }

    void markedTitleOrderingInAConsultWindow()
    {
        db::Query q(&dataBase());
        q.setSql({u"SELECT id, nome FROM public.item"_s, statement::kWhereMarker,
                  u"WHERE id <> :fora"_s, statement::kOrderByMarker, u"ORDER BY id"_s});
        q.param(u"fora"_s).setAsFloat(4);
        q.open();
        TF_Consult_Form5 window;
        // The window's client area owns the grid. The window is declared after the query and so
        // destroyed before it, which keeps the grid from outliving the query it shows.
        auto *grid = new DBGrid(window.clientArea());
        grid->setQuery(&q);
        window.CliqueTitulo(grid, 1);
        QCOMPARE(q.sql().mid(0, 4),
                 (QStringList{u"SELECT id, nome FROM public.item"_s, statement::kWhereMarker,
                              u"WHERE id <> :fora"_s, statement::kOrderByMarker}));
        // Four lines are kept and one is new, so ORDER BY id was replaced.
        QCOMPARE(q.sql().size(), 5);
        QCOMPARE(column(q, u"nome"_s), (QStringList{u"a"_s, u"b"_s, u"c"_s}));
    }

    void hourglassWhileReadingAndRestoredOnFailure()
    {
        db::Query q(&dataBase());
        q.setSqlText(u"SELECT id AS a, nome AS a, id AS b FROM public.item"_s);
        q.open();
        DBGrid grid;
        grid.setQuery(&q);
        // titles named as the windows name them, not as the server reports them
        grid.setColumns({{u"A"_s, u"Código"_s}, {u"A"_s, u"Nome"_s}, {u"B"_s, u"Outro"_s}});
        // Starts with a shape the check rejects, so a hook that is not called cannot pass.
        Qt::CursorShape whileOpening = Qt::ArrowCursor;
        q.beforeOpen.add([&](db::Query &) {
            if (const QCursor *c = QGuiApplication::overrideCursor())
                whileOpening = c->shape();
        });

        OrdenaPorTitulo(&grid, 2);
        QCOMPARE(whileOpening, Qt::WaitCursor);
        QVERIFY(!QGuiApplication::overrideCursor());

        // two columns of one name: the server cannot tell which to order by
        try {
            OrdenaPorTitulo(&grid, 0);
            QFAIL("an ordering the server refused was reported as done");
        } catch (const db::DbError &e) {
            QCOMPARE(e.sqlState(), u"42702"_s);
        }
        QVERIFY(!QGuiApplication::overrideCursor());
        QVERIFY(!q.isActive());
        // The refused ordering stays in the statement, under the field's name a and not the
        // title's A; in quotes, PostgreSQL treats those as different names.
        QCOMPARE(q.sql().last(), u"ORDER BY \"a\""_s);

        // the next click on another title, with the query closed, reads it again
        OrdenaPorTitulo(&grid, 2);
        QVERIFY(q.isActive());
        QCOMPARE(q.sql().last(), u"ORDER BY \"b\""_s);
        QCOMPARE(q.recordCount(), 4);
    }
};

QTEST_MAIN(TestTitleOrdering)
#include "tst_titleordering.moc"
