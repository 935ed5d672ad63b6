// "Detalhes" by its keys on a real X display, and the keys of the request view it opens: Esc
// leaves, Insert, Ctrl+S and F3 change nothing and say nothing.
#include "approval/TF_Aprovacao_Solicitacao_Novo.h"
#include "dbaccess/Query.h"
#include "framework/controls/DataAwareControls.h"
#include "framework/core/Prompts.h"
#include "framework/grid/Grids.h"
#include "requests/TF_Detalhe_Solicitacao_Compra2_Novo.h"
#include "requests/TF_Solicitacao_Compra2_Novo.h"
#include "tests/approval/ApprovalFixture.h"
#include "tests/support/RealDisplay.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace talix;
using namespace talix::test;

// Opens the request view from the approval screen with key presses and checks that its keys leave
// the data alone. Each data row names a shortcut and says whether the grid takes the focus first.
// The fixture is loaded and the connection made as APROVADOR before the screen is built. The
// handler given to Modals runs while the view is open and copies what it sees into locals, which
// are compared once the view has closed.
class TestDetalhesKeys : public QObject
{
    Q_OBJECT

    RealDisplay m_x;

private slots:
    void initTestCase() { QVERIFY2(m_x.ready(), m_x.why()); }

    void detailsByKeyAndTheViewsKeys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("fromGrid");
        // No control is focused by the test here, so the shortcut has to work from wherever
        // activation leaves the focus.
        QTest::newRow("Ctrl+D") << u"ctrl+d"_s << false;
        QTest::newRow("Ctrl+D in the grid") << u"ctrl+d"_s << true;
        QTest::newRow("Alt+D, the button's letter") << u"alt+d"_s << true;
    }

    void detailsByKeyAndTheViewsKeys()
    {
        QFETCH(QString, key);
        QFETCH(bool, fromGrid);
        ModuleFixture module;
        module.server().exec(kApprovalFixture);
        useHostConnection(*DataModule_Library->Database1, module.server(), module.host(),
                          u"APROVADOR"_s);
        ErrorLog errors;
        prompts::Script script;
        TF_Aprovacao_Solicitacao_Novo screen;
        QVERIFY2(m_x.activate(&screen), m_x.why());
        if (fromGrid)
            screen.DBGrid1->setFocus();
        const int current = screen.Q_Aguardando->currentRow();

        QString shown;
        bool stillOpen = false;
        // Starts as Inactive, which differs from the expected Browse, so a handler that stops
        // early cannot pass the comparison below.
        db::DataSetState state = db::DataSetState::Inactive;
        Modals modals;
        // A failed check in here returns from the lambda alone; the test itself goes on to
        // modals.clean() and the comparisons.
        modals.then([&](QWidget *modal) {
            auto *view = qobject_cast<TF_Detalhe_Solicitacao_Compra2_Novo *>(modal);
            QVERIFY(view);
            QVERIFY2(m_x.activate(view), m_x.why());
            shown = view->DBEdit8->text() + u'/' + view->DBEdit7->text();
            // Tab presses between the keys keep them from all going to the first focused control.
            // Visibility and state must be read before Escape closes the view.
            QVERIFY2(m_x.keys({u"Insert"_s, u"ctrl+s"_s, u"F3"_s, u"Tab"_s, u"Tab"_s, u"F3"_s,
                               u"Tab"_s, u"Insert"_s}),
                     m_x.why());
            stillOpen = view->isVisible();
            state = view->MainTable->state();
            QVERIFY2(m_x.keys({u"Escape"_s}), m_x.why());
        });
        modals.run([&] { QVERIFY2(m_x.keys({key}), m_x.why()); });
        QVERIFY(modals.clean());
        QCOMPARE(modals.shown(), 1);
        QCOMPARE(shown, u"2025/1"_s);
        QVERIFY(stillOpen);
        QCOMPARE(state, db::DataSetState::Browse);
        QVERIFY(script.shown().isEmpty());
        QVERIFY2(errors.errors().isEmpty(), qPrintable(errors.text()));
        QVERIFY(screen.findChildren<TF_Solicitacao_Compra2_Novo *>().isEmpty());
        QCOMPARE(screen.Q_Aguardando->currentRow(), current);
        QVERIFY(screen.isVisible());
    }
};

QTEST_MAIN(TestDetalhesKeys)
#include "tst_detalhes_keys.moc"
