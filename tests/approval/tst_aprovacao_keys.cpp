// The pending approvals window's own keys on a real X display (Ctrl+D, the company chosen by
// arrows, Ctrl+A, Alt+T) and the history window's keys; the pending window's other keys are
// pressed through the loaded module in
// tests/module/tst_module_keys.
#include "approval/StockFiguresPanel.h"
#include "approval/TF_Aprovacao_Solicitacao_Novo.h"
#include "approval/TF_Aprovacao_Solicitacao_Novo_Detalhe.h"
#include "approval/TF_Login_Confirmacao.h"
#include "framework/controls/DataAwareControls.h"
#include "framework/grid/Grids.h"
#include "requests/TF_Detalhe_Solicitacao_Compra2_Novo.h"
#include "tests/approval/ApprovalFixture.h"
#include "tests/support/QueryRows.h"
#include "tests/support/RealDisplay.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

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
    QTemporaryDir m_config;

private slots:
    void initTestCase()
    {
        QVERIFY2(m_x.ready(), m_x.why());
        // the figures panel remembers its state in a settings file of the test's own
        QVERIFY(m_config.isValid());
        qputenv("TALIX_CONFIG", m_config.filePath(u"confirma_compra.conf"_s).toLocal8Bit());
    }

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
    // the grid selects the whole list; Alt+T shows the figures.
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

        // Alt+T shows and hides the figures beside the list
        QVERIFY(!screen.Panel_Estoque->isVisible());
        QVERIFY2(m_x.keys({u"alt+t"_s}), m_x.why());
        QTRY_VERIFY(screen.Panel_Estoque->isVisible());
        QVERIFY2(m_x.keys({u"alt+t"_s}), m_x.why());
        QTRY_VERIFY(!screen.Panel_Estoque->isVisible());
        QVERIFY2(errors.errors().isEmpty(), qPrintable(errors.text()));
    }

    // Enter from the first date to the second, Alt+D, Alt+N, Alt+A and Alt+C with the password
    // typed and confirmed by Enter, Esc to leave.
    void theHistoryWindowsKeys()
    {
        ModuleFixture module;
        module.server().exec(kApprovalFixture);
        module.server().exec(kDecidedFixture);
        useHostConnection(*DataModule_Library->Database1, module.server(), module.host(),
                          u"APROVADOR"_s);
        ErrorLog errors;
        TF_Aprovacao_Solicitacao_Novo pending;
        pending.show();
        TF_Aprovacao_Solicitacao_Novo_Detalhe history(&pending, pending.chosenCompany());
        QVERIFY2(m_x.activate(&history), m_x.why());
        auto listed = [&] {
            QList<int> l = intColumn(*history.Q_Aprovada, u"NUMERO_SOLICITACAO"_s);
            std::sort(l.begin(), l.end());
            return l;
        };
        auto status = [&](int numero) {
            return module.server()
                .scalar(u"SELECT coalesce(aprovado, '-') FROM talix_mat.solicitacao_compra"
                        " WHERE ano_solicitacao = 2025 AND numero_solicitacao = %1"_s.arg(numero))
                .toString();
        };
        auto select = [&](int numero) {
            const int row =
                int(intColumn(*history.Q_Aprovada, u"NUMERO_SOLICITACAO"_s).indexOf(numero));
            const QRect cell = history.DBGrid1->visualRect(history.DBGrid1->model()->index(row, 2));
            return row >= 0 && m_x.click(history.DBGrid1->viewport(), cell.center());
        };
        auto password = [&](QWidget *login) {
            QVERIFY(qobject_cast<TF_Login_Confirmacao *>(login));
            QVERIFY2(m_x.activate(login), m_x.why());
            QVERIFY2(m_x.type(u"senha"_s), m_x.why());
            QVERIFY2(m_x.keys({u"Return"_s}), m_x.why());
        };
        auto backToHistory = [&] {
            if (m_x.withWindowManager())
                return QTest::qWaitFor([&] { return history.isActiveWindow(); }, 5000);
            return m_x.activate(&history);
        };
        // company 1, chosen in the pending window
        QCOMPARE(listed(), (QList<int>{21, 25}));

        // Enter leaves the first date for the second, and leaving it with another period
        // reads the list
        history.DateEdit1->setFocus();
        history.DateEdit1->setText(QDate::currentDate().addDays(-10).toString(u"dd/MM/yyyy"_s));
        QVERIFY2(m_x.keys({u"Return"_s}), m_x.why());
        QTRY_COMPARE(history.focusWidget(), static_cast<QWidget *>(history.DateEdit2));
        QCOMPARE(listed(), (QList<int>{21, 23, 25}));

        // Alt+D shows the current request; Esc closes the view
        QVERIFY(select(21));
        Modals details;
        details.then([&](QWidget *view) {
            QVERIFY(qobject_cast<TF_Detalhe_Solicitacao_Compra2_Novo *>(view));
            QVERIFY2(m_x.activate(view), m_x.why());
            QVERIFY2(m_x.keys({u"Escape"_s}), m_x.why());
        });
        details.run([&] { QVERIFY2(m_x.keys({u"alt+d"_s}), m_x.why()); });
        QVERIFY(details.clean());
        QVERIFY(backToHistory());

        // with "Todas" Alt+A is off: no password window
        Modals none;
        none.run([&] { QVERIFY2(m_x.keys({u"alt+a"_s}), m_x.why()); });
        QVERIFY(none.clean());
        QCOMPARE(status(21), u"S"_s);

        Modals reject;
        reject.then(password);
        reject.run([&] { QVERIFY2(m_x.keys({u"alt+n"_s}), m_x.why()); });
        QVERIFY(reject.clean());
        QCOMPARE(status(21), u"N"_s);
        QVERIFY(backToHistory());

        QVERIFY2(m_x.click(history.RadioGroup1->button(
                               TF_Aprovacao_Solicitacao_Novo_Detalhe::NaoConfirmadas),
                           QPoint(5, 5)),
                 m_x.why());
        QTRY_COMPARE(listed(), (QList<int>{21, 25}));
        QVERIFY(select(21));
        Modals approve;
        approve.then(password);
        approve.run([&] { QVERIFY2(m_x.keys({u"alt+a"_s}), m_x.why()); });
        QVERIFY(approve.clean());
        QCOMPARE(status(21), u"S"_s);
        QVERIFY(backToHistory());

        QVERIFY(select(25));
        Modals cancel;
        cancel.then(password);
        cancel.run([&] { QVERIFY2(m_x.keys({u"alt+c"_s}), m_x.why()); });
        QVERIFY(cancel.clean());
        QCOMPARE(status(25), u"-"_s);
        QCOMPARE(listed(), QList<int>{});
        QVERIFY(backToHistory());

        QVERIFY2(m_x.keys({u"Escape"_s}), m_x.why());
        QTRY_VERIFY(!history.isVisible());
        QVERIFY2(errors.errors().isEmpty(), qPrintable(errors.text()));
    }
};

QTEST_MAIN(TestAprovacaoKeys)
#include "tst_aprovacao_keys.moc"
