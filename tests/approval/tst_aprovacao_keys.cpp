// The pending approvals window's Ctrl+D on a real X display; its other keys are pressed
// through the loaded module in tests/module/tst_module_keys.
#include "approval/TF_Aprovacao_Solicitacao_Novo.h"
#include "framework/Widgets.h"
#include "tests/approval/ApprovalFixture.h"
#include "tests/support/RealDisplay.h"

using namespace Qt::StringLiterals;
using namespace talix;
using namespace talix::test;

namespace {

// Counts the details action instead of opening the request view.
class Screen : public TF_Aprovacao_Solicitacao_Novo
{
public:
    int details = 0;
    void b_detalheClick() override { ++details; }
};

} // namespace

class TestAprovacaoKeys : public QObject
{
    Q_OBJECT

    RealDisplay m_x;

private slots:
    void initTestCase() { QVERIFY2(m_x.ready(), m_x.why()); }

    void ctrlDOpensTheDetails()
    {
        ModuleFixture module;
        module.server().exec(kApprovalFixture);
        useHostConnection(*DataModule_Library->Database1, module.server(), module.host(),
                          u"APROVADOR"_s);
        ErrorLog errors;
        Screen screen;
        QVERIFY2(m_x.activate(&screen), m_x.why());
        QVERIFY2(m_x.keys({u"ctrl+d"_s}), m_x.why());
        QCOMPARE(screen.details, 1);
        // from the grid too, where the focus usually is
        screen.DBGrid1->setFocus();
        QVERIFY2(m_x.keys({u"ctrl+d"_s}), m_x.why());
        QCOMPARE(screen.details, 2);
        QVERIFY2(errors.errors().isEmpty(), qPrintable(errors.text()));
    }
};

QTEST_MAIN(TestAprovacaoKeys)
#include "tst_aprovacao_keys.moc"
