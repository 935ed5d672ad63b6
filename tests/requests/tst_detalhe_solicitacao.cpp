// The request detail window's show and close steps over one request of the request list,
// with the configuration switches, the name look-ups, the figures and the attachments.
#include "dbaccess/Query.h"
#include "framework/controls/DataAwareControls.h"
#include "framework/core/ModuleApplication.h"
#include "requests/TF_Detalhe_Solicitacao_Compra2_Novo.h"
#include "requests/TF_Solicitacao_Compra2_Novo.h"
#include "tests/requests/RequestsFixture.h"
#include "tests/support/Modals.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace talix;
using namespace talix::test;

// Each test fills a new database, opens the request list over a single request and shows the
// detail window on that row; then it reads the window's controls. Errors raised while the window
// is shown do not reach the test as exceptions but are collected in m_log, so tests look there to
// tell a clean show from one that stopped halfway.
class TestDetalheSolicitacao : public QObject
{
    Q_OBJECT

    std::unique_ptr<ModuleFixture> m_module;
    std::unique_ptr<ErrorLog> m_log;
    std::unique_ptr<TF_Solicitacao_Compra2_Novo> m_lista;

    // Valid from init to cleanup; detalhe() below needs more, since the list exists only after
    // showRequest.
    TestDatabase &server() { return m_module->server(); }
    TF_Detalhe_Solicitacao_Compra2_Novo &detalhe() { return *m_lista->Detalhe; }

    // The list over one request, its row handed to the detail window, which is shown.
    TF_Detalhe_Solicitacao_Compra2_Novo &showRequest(int numero)
    {
        m_lista = std::make_unique<TF_Solicitacao_Compra2_Novo>();
        // The global must name the list that is alive: it is set right after the list is made, and
        // cleanup clears it once the list is gone.
        F_Solicitacao_Compra2_Novo = m_lista.get();
        db::Query &q = *m_lista->Q_Solicitacao_Compra;
        // The two added conditions bring in the parameters CHAVE and CHAVE2, so the text has to be
        // complete before they are given values, and the values set before open.
        q.addLine(u"AND S.ANO_SOLICITACAO = :CHAVE"_s);
        q.addLine(u"AND S.NUMERO_SOLICITACAO = :CHAVE2"_s);
        for (const QString &flag :
             {u"AGUARDANDO"_s, u"APROVADA"_s, u"NAO_APROVADA"_s, u"EM_COMPRA"_s, u"COMPRADA"_s})
            q.param(flag).setAsString(u"S"_s);
        // With company 0 the query still finds the requests of company 1, so the year and number
        // alone pick the row.
        q.param(u"CODIGO_EMPRESA"_s).setAsFloat(0);
        // Request 0 asks for year 0 and number 0, which no row has: the query opens empty, as
        // emptyRecord needs.
        q.param(u"CHAVE"_s).setAsFloat(numero == 0 ? 0 : 2025);
        q.param(u"CHAVE2"_s).setAsFloat(numero);
        q.open();
        // The window reads its request from MainTable while it is being shown, so the open query
        // has to be in place before show.
        detalhe().MainTable = &q;
        detalhe().show();
        return detalhe();
    }

private slots:
    void init()
    {
        m_module = std::make_unique<ModuleFixture>(TestDatabase::Template::Schema);
        // The rows go in before a window is created; tests that change the configuration do so
        // after this and before showRequest.
        server().exec(kRequestsFixture);
        m_log = std::make_unique<ErrorLog>();
    }
    void cleanup()
    {
        // The list and its detail window hold queries on the module's database, so they go first
        // and the module last.
        m_lista.reset();
        F_Solicitacao_Compra2_Novo = nullptr;
        m_log.reset();
        m_module.reset();
    }

    void showsTheRequest()
    {
        auto &w = showRequest(1);
        QVERIFY2(m_log->errors().isEmpty(), qPrintable(m_log->text()));
        QCOMPARE(w.DBEdit8->text(), u"2025"_s);
        QCOMPARE(w.DBEdit7->text(), u"1"_s);
        QCOMPARE(w.DBEdit2->text(), u"100"_s);
        QCOMPARE(w.DBEdit4->text(), u"Parafuso sextavado"_s);
        QCOMPARE(w.DBMemo1->toPlainText(), u"Reposição do estoque mínimo."_s);
        QCOMPARE(w.Label8->text(), u"Alfa Comércio Ltda"_s);
        QCOMPARE(w.Label17->text(), u"Manutenção predial"_s);
        QCOMPARE(w.Label18->text(), u"Empenho de manutenção"_s);
        QCOMPARE(w.Label21->text(), u"Sara Solicitante"_s);
        QCOMPARE(w.txtOrdemServico->text(), u"Troca do rolamento do forno"_s);
        QCOMPARE(w.lblAlmoxarifado->text(), u"Central"_s);
        // In order: stock, minimum and maximum of warehouse 10 (5 and 50 from its stock row, not
        // the 1 and 99 of the material), issues of this month and the last, the quarterly average
        // (7 + 4 + 0) / 3 = 3.67, pending requests 3 + 5 + 4 = 12, still to come 30 - 10 = 20, and
        // the last price. The price of 99.00 belongs to company 2 and must not appear.
        QCOMPARE(w.figureTexts(),
                 (QStringList{u"31.00"_s, u"5.00"_s, u"50.00"_s, u"9.00"_s, u"7.00"_s, u"3.67"_s,
                              u"12.00"_s, u"20.00"_s, u"3.00"_s}));
        QVERIFY(w.B_SolicitacoesPendentes->isVisible());
        QVERIFY(w.DBCheckBox1->isChecked());
        // The index counts from zero: request 1 has tipo 2, the second choice.
        QCOMPARE(w.AdrockDBRadioGroup1->itemIndex(), 1);
        QVERIFY(!w.AdrockDBRadioGroup1->isEnabled()); // not a new request
        QVERIFY(!w.edtOrdemServico->isEnabled());
        QVERIFY(!w.btnOrdemServico->isEnabled());
        QCOMPARE(w.PageControl1->currentWidget(), w.TabSheet1);
        QCOMPARE(w.Q_Anexos->recordCount(), 3);
        QCOMPARE(w.windowTitle(), u"Detalhe Solicitação de Compra"_s);
    }

    // Request 2 has NULL for cost object, commitment, service order and warehouse. The look-ups
    // must leave the labels empty without logging an error.
    void codesOfZeroLeaveNamesEmpty()
    {
        auto &w = showRequest(2);
        QVERIFY2(m_log->errors().isEmpty(), qPrintable(m_log->text()));
        QCOMPARE(w.Label17->text(), QString());
        QCOMPARE(w.Label18->text(), QString());
        QCOMPARE(w.txtOrdemServico->text(), QString());
        QCOMPARE(w.lblAlmoxarifado->text(), QString());
        QCOMPARE(w.Q_Anexos->recordCount(), 0);
        QVERIFY(!w.DBCheckBox1->isChecked());
    }

    // Request 6 has neither material nor employee: the nine figures fall back to 0.00 instead of
    // staying blank, and the button for pending requests is hidden.
    void noMaterialNoFigures()
    {
        auto &w = showRequest(6);
        QCOMPARE(w.figureTexts(), QStringList(9, u"0.00"_s));
        QVERIFY(!w.B_SolicitacoesPendentes->isVisible());
        QCOMPARE(w.Label21->text(), QString());
    }

    void emptyRecord()
    {
        auto &w = showRequest(0);
        QVERIFY2(m_log->errors().isEmpty(), qPrintable(m_log->text()));
        QCOMPARE(w.DBEdit7->text(), QString());
        for (QLabel *l :
             {w.Label8, w.Label17, w.Label18, w.Label21, w.txtOrdemServico, w.lblAlmoxarifado})
            QCOMPARE(l->text(), QString());
        QCOMPARE(w.figureTexts(), QStringList(9, u"0.00"_s));
        QVERIFY(!w.B_SolicitacoesPendentes->isVisible());
        // Open with no rows, not closed: the show went on to its attachments step even without a
        // request.
        QVERIFY(w.Q_Anexos->isActive());
        QCOMPARE(w.Q_Anexos->recordCount(), 0);
    }

    void configurationSwitches_data()
    {
        // Goes into the UPDATE as text, so that NULL can be given as well as 0 and 1.
        QTest::addColumn<QString>("config"); // data_solicitacao_compra, replicacao, plano
        QTest::addColumn<int>("numero");
        QTest::addColumn<bool>("dateReadOnly");
        QTest::addColumn<bool>("companyEnabled");
        QTest::addColumn<QString>("label15");
        QTest::addColumn<bool>("classification");
        QTest::addColumn<int>("height");
        QTest::newRow("date fixed")
            << u"0, 0, 0"_s << 1 << true << true << u"Empenho"_s << true << 660;
        QTest::newRow("date free")
            << u"1, 0, 0"_s << 1 << false << true << u"Empenho"_s << true << 660;
        // NULL does not act like 0 for the date: only 0 makes it read-only. For the other two
        // switches NULL gives the same result as 0.
        QTest::newRow("nothing set")
            << u"NULL, NULL, NULL"_s << 1 << false << true << u"Empenho"_s << true << 660;
        QTest::newRow("replicated companies")
            << u"1, 1, 0"_s << 1 << false << false << u"Empenho"_s << true << 660;
        QTest::newRow("unified chart, direct use")
            << u"1, 0, 1"_s << 1 << false << true << u"Conta Contábil"_s << true << 660;
        // The classification box disappears only when a unified chart meets a request of tipo 1,
        // such as request 2. The window is then 72 pixels lower: 660 - 72 = 588.
        QTest::newRow("unified chart, stock")
            << u"1, 0, 1"_s << 2 << false << true << u"Conta Contábil"_s << false << 588;
        QTest::newRow("own chart, stock")
            << u"1, 0, 0"_s << 2 << false << true << u"Empenho"_s << true << 660;
    }

    void configurationSwitches()
    {
        QFETCH(QString, config);
        QFETCH(int, numero);
        QFETCH(bool, dateReadOnly);
        QFETCH(bool, companyEnabled);
        QFETCH(QString, label15);
        QFETCH(bool, classification);
        QFETCH(int, height);
        // For "1, 0, 1" this ends in = (1, 0, 1). There is no WHERE because the fixture has a
        // single configuration row. It has to run before showRequest, since the switches are read
        // when the window is shown.
        server().exec(
            u"UPDATE talix.config_talix SET (data_solicitacao_compra, utiliza_replicacao_dados,"
            " plano_contas_unificado) = (%1)"_s.arg(config));
        auto &w = showRequest(numero);
        QVERIFY2(m_log->errors().isEmpty(), qPrintable(m_log->text()));
        QCOMPARE(w.AdrockDBDateTimeEdit1->isReadOnly(), dateReadOnly);
        // Compared with the flag, so both directions are checked: grey when read-only, and not
        // grey when the date can be edited.
        QCOMPARE(w.AdrockDBDateTimeEdit1->palette().color(QPalette::Base) == QColor(192, 192, 192),
                 dateReadOnly);
        QCOMPARE(w.DBEdit1->isEnabled(), companyEnabled);
        QCOMPARE(w.DBEdit1->palette().color(QPalette::Base) ==
                     QApplication::palette(w.DBEdit1).color(QPalette::Base),
                 companyEnabled);
        QVERIFY(!w.b_Empresa->isEnabled());
        QCOMPARE(w.Label15->text(), label15);
        QCOMPARE(w.GroupBox1->isVisible(), classification);
        QCOMPARE(w.height(), height);
    }

    // The same window is closed and shown again, with the list and its query untouched. Only the
    // switch changes, from 0 to 1, so the lower height can come only from a fresh reading.
    void eachShowReadsTheSwitchesAgain()
    {
        auto &w = showRequest(2);
        QCOMPARE(w.height(), 660);
        w.close();
        server().exec(u"UPDATE talix.config_talix SET plano_contas_unificado = 1"_s);
        w.show();
        QCOMPARE(w.height(), 588);
        QCOMPARE(w.plano_contas_unificado, 1);
    }

    void failingFiguresStopTheShow()
    {
        // Renaming the function makes the figures query fail. The change needs no undoing, since
        // init builds a new ModuleFixture for the next test.
        server().exec(
            u"ALTER FUNCTION pkg_ordem_compra.quantidade_pendente(numeric, numeric) RENAME TO outra"_s);
        auto &w = showRequest(1);
        // One error and no more: the first failure ends the remaining steps, and showRequest still
        // returns normally.
        QCOMPARE(m_log->errors().size(), 1);
        QVERIFY2(m_log->text().contains(u"quantidade_pendente"_s), qPrintable(m_log->text()));
        QVERIFY(!w.Q_Anexos->isActive()); // the attachments step did not run
    }

    void closeCleansUp()
    {
        auto &w = showRequest(1);
        // Checked before closing, so that the enabled state found afterwards is known to come from
        // the close step.
        QVERIFY(!w.AdrockDBRadioGroup1->isEnabled());
        w.close();
        QVERIFY(!w.isVisible());
        // Label17 and Label21 were filled for request 1, as showsTheRequest proves, so finding
        // them empty means they were cleared.
        for (QLabel *l : {w.Label16, w.Label17, w.Label18, w.Label21})
            QCOMPARE(l->text(), QString());
        QVERIFY(w.AdrockDBRadioGroup1->isEnabled());
        QVERIFY(w.SpeedButton6->isEnabled());
        QVERIFY(w.DBEdit3->isEnabled());
        QVERIFY(w.B_Novo->isEnabled());
    }
};

// These are real widgets, so a full QApplication is needed, unlike in the attachment file test.
QTEST_MAIN(TestDetalheSolicitacao)
#include "tst_detalhe_solicitacao.moc"
