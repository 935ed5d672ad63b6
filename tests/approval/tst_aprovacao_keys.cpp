// The pending approvals window's own keys on a real X display: Ctrl+D, the company chosen by
// arrows, Ctrl+A; its other keys are pressed through the loaded module in
// tests/module/tst_module_keys.
#include "approval/TF_Aprovacao_Solicitacao_Novo.h"
#include "framework/Widgets.h"
#include "tests/approval/ApprovalFixture.h"
#include "tests/support/QueryRows.h"
#include "tests/support/RealDisplay.h"

#include <QLabel>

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

    // Arrows on the closed company box change the company without a close-up; Ctrl+A in
    // the grid selects the whole list.
    void companyByArrowsAndSelectAll()
    {
        ModuleFixture module;
        module.server().exec(kApprovalFixture);
        useHostConnection(*DataModule_Library->Database1, module.server(), module.host(),
                          u"APROVADOR"_s);
        ErrorLog errors;
        TF_Aprovacao_Solicitacao_Novo screen;
        QVERIFY2(m_x.activate(&screen), m_x.why());
        QCOMPARE(intColumn(*screen.Q_Aguardando, u"NUMERO_SOLICITACAO"_s), (QList<int>{1, 11}));
        QVERIFY2(m_x.keys({u"alt+e"_s, u"Down"_s}), m_x.why());
        QCOMPARE(screen.combo_empresas->currentText(), u"( 02) Beta Indústria S.A."_s);
        QTRY_COMPARE(intColumn(*screen.Q_Aguardando, u"NUMERO_SOLICITACAO"_s), QList<int>{2});
        QVERIFY2(m_x.keys({u"Down"_s}), m_x.why()); // <Todos>
        QTRY_COMPARE(intColumn(*screen.Q_Aguardando, u"NUMERO_SOLICITACAO"_s),
                     (QList<int>{1, 11, 2}));

        screen.DBGrid1->setFocus();
        QVERIFY2(m_x.keys({u"ctrl+a"_s}), m_x.why());
        QCOMPARE(screen.DBGrid1->selectedRows().size(), 3);
        QVERIFY2(screen.lblSelecao->text().startsWith(u"3 solicitações selecionadas"_s),
                 qPrintable(screen.lblSelecao->text()));
        QVERIFY2(errors.errors().isEmpty(), qPrintable(errors.text()));
    }
};

QTEST_MAIN(TestAprovacaoKeys)
#include "tst_aprovacao_keys.moc"
