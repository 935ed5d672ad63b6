// Where an empty grid's text comes from: its own text, else the one the module set for every
// grid from the site's grid texts, else the built-in one; unloading forgets the module's.
#include "framework/grid/GridLayer.h"
#include "framework/grid/Grids.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace talix;

class TestNoDataText : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { GridLayer::finalize(); } // every grid of a test is gone by then

    void precedence()
    {
        const QString builtIn = u"<Nenhum dado para exibir>"_s;
        CxGrid before;
        QCOMPARE(before.noDataText(), builtIn);

        GridLayer::initialize();
        GridLayer::setNoDataText(u"<Sin datos>"_s);
        CxGrid after;
        QCOMPARE(before.noDataText(), u"<Sin datos>"_s); // grids made before the module's start
        QCOMPARE(after.noDataText(), u"<Sin datos>"_s);

        after.setNoDataText(u"nada aqui"_s);
        QCOMPARE(after.noDataText(), u"nada aqui"_s);
        QCOMPARE(before.noDataText(), u"<Sin datos>"_s);
    }

    void forgottenAtUnload()
    {
        GridLayer::initialize();
        GridLayer::setNoDataText(u"<Sin datos>"_s);
        GridLayer::finalize();
        const CxGrid grid;
        QCOMPARE(grid.noDataText(), u"<Nenhum dado para exibir>"_s);
    }
};

QTEST_MAIN(TestNoDataText)
#include "tst_nodatatext.moc"
