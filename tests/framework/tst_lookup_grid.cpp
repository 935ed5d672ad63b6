// The lookup windows' result grid: columns as wide as their contents, the last one taking the
// rest, and a cut text whole in a tooltip.
#include "dbaccess/Query.h"
#include "framework/controls/Editors.h"
#include "framework/grid/Grids.h"
#include "framework/lookup/PesquisaGlobal.h"
#include "tests/support/Modals.h"
#include "tests/support/ModuleFixture.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

using namespace Qt::StringLiterals;
using namespace talix;
using talix::test::Modals;
using talix::test::ModuleFixture;

namespace {

const QString kLong = u"FERNANDO ROCHA DE ALBUQUERQUE E SILVA"_s;
const QString kVeryLong = u"MARIA "_s + u"DAS DORES "_s.repeated(20) + u"FIM"_s;

// The tooltip a hover over the cell shows; empty when none.
QString tooltipOf(QTableView *grid, int row, int column)
{
    QToolTip::hideText();
    const QRect cell = grid->visualRect(grid->model()->index(row, column));
    QHelpEvent help(QEvent::ToolTip, cell.center(), grid->viewport()->mapToGlobal(cell.center()));
    QCoreApplication::sendEvent(grid->viewport(), &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

int textWidth(QTableView *grid, const QString &text)
{
    return grid->fontMetrics().horizontalAdvance(text);
}

} // namespace

class TestLookupGrid : public QObject
{
    Q_OBJECT

private slots:
    void columnsFitTheirContents()
    {
        ModuleFixture module;
        module.server().exec(uR"(
            CREATE TABLE pessoa(nome varchar(300), username varchar(20), user_id numeric(8));
            INSERT INTO pessoa VALUES (:longo, 'FROCHA', 16868), ('ANA', 'ASOUZA', 16867),
                                      (:muito, 'MDORES', 16870);
            GRANT SELECT ON pessoa TO talix_user;)"_s.replace(u":longo"_s, u"'"_s + kLong + u"'"_s)
                                 .replace(u":muito"_s, u"'"_s + kVeryLong + u"'"_s));
        TF_PesquisaGlobal2 window;
        window.resize(900, 400);
        int nome = 0, username = 0, last = 0, viewport = 0, total = 0;
        QString longTip, shortTip, veryLongTip;
        Modals modals;
        modals.then([&](QWidget *) {
            QTableView *grid = window.DBGrid1;
            QHeaderView *header = grid->horizontalHeader();
            nome = grid->columnWidth(0);
            username = grid->columnWidth(1);
            last = grid->columnWidth(2);
            viewport = grid->viewport()->width();
            total = header->length();
            shortTip = tooltipOf(grid, 0, 0);
            longTip = tooltipOf(grid, 1, 0);
            veryLongTip = tooltipOf(grid, 2, 0);
            window.B_Cancela->click();
        });
        modals.run([&] {
            window.Open(u"SELECT nome, username, user_id FROM pessoa ORDER BY username"_s, 2, 1, 1,
                        pgStyle::pgWordSearch);
        });
        QVERIFY(modals.clean());
        // the names fit, but no column takes the whole grid
        QVERIFY2(nome > textWidth(window.DBGrid1, kLong), qPrintable(QString::number(nome)));
        QVERIFY(nome <= 400);
        QVERIFY(username >= textWidth(window.DBGrid1, u"USERNAME"_s));
        QVERIFY(username < 150);
        // the last column takes the rest
        QVERIFY(last > textWidth(window.DBGrid1, u"USER_ID"_s));
        QCOMPARE(total, viewport);
        // a cut text in a tooltip, a whole one not
        QCOMPARE(veryLongTip, kVeryLong);
        QCOMPARE(longTip, QString());
        QCOMPARE(shortTip, QString());
    }
};

QTEST_MAIN(TestLookupGrid)
#include "tst_lookup_grid.moc"
