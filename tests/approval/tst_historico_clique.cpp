// The history of decisions under real clicks on a real X display: a click that leaves a date
// acts on the list the user saw, or on nothing; never on a request that took the clicked
// row's place.
#include "approval/TF_Aprovacao_Solicitacao_Novo.h"
#include "approval/TF_Aprovacao_Solicitacao_Novo_Detalhe.h"
#include "approval/TF_Login_Confirmacao.h"
#include "dbaccess/Query.h"
#include "framework/controls/Editors.h"
#include "framework/core/Prompts.h"
#include "framework/grid/Grids.h"
#include "tests/approval/ApprovalFixture.h"
#include "tests/support/QueryRows.h"
#include "tests/support/RealDisplay.h"

#include <QLabel>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace talix;
using namespace talix::test;

class TestHistoricoClique : public QObject
{
    Q_OBJECT

    RealDisplay m_x;

private slots:
    void initTestCase() { QVERIFY2(m_x.ready(), m_x.why()); }

    void aClickThatLeavesADateNeverDecidesAnotherRequest()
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
        auto listed = [&] { return intColumn(*history.Q_Aprovada, u"NUMERO_SOLICITACAO"_s); };
        auto selected = [&] {
            QList<int> out;
            for (const int row : history.DBGrid1->selectedRows())
                out << listed().at(row);
            return out;
        };
        auto clickRow = [&](int row) {
            const QRect cell = history.DBGrid1->visualRect(history.DBGrid1->model()->index(row, 2));
            return m_x.click(history.DBGrid1->viewport(), cell.center());
        };
        auto intoFirstDate = [&] {
            return m_x.click(history.DateEdit1, QPoint(12, history.DateEdit1->height() / 2));
        };
        auto decision = [&](int numero) {
            return module.server()
                .scalar(
                    u"SELECT concat_ws('|', coalesce(aprovado, '-'), coalesce(autorizante, '-'))"
                    "  FROM talix_mat.solicitacao_compra"
                    " WHERE ano_solicitacao = 2025 AND numero_solicitacao = %1"_s.arg(numero))
                .toString();
        };
        // company 1, chosen in the pending window
        QCOMPARE(listed(), (QList<int>{21, 25}));

        // The period stays; meanwhile another user takes back the decision of 21. Leaving the
        // date by clicking 21 selects 21, as the list shows it.
        QVERIFY2(intoFirstDate(), m_x.why());
        QTRY_VERIFY(history.DateEdit1->hasFocus());
        module.server().exec(u"UPDATE talix_mat.solicitacao_compra"
                             " SET aprovado = NULL, autorizante = NULL, data_aprovacao = NULL"
                             " WHERE numero_solicitacao = 21"_s);
        QVERIFY2(clickRow(0), m_x.why());
        QTRY_VERIFY(history.DBGrid1->hasFocus());
        QCOMPARE(listed(), (QList<int>{21, 25}));
        QCOMPARE(selected(), QList<int>{21});

        // "Não Aprovar" names 21, leaves it as the other user left it, and says so
        prompts::Script script;
        QString asked;
        Modals reject;
        reject.then([&](QWidget *modal) {
            auto *login = qobject_cast<TF_Login_Confirmacao *>(modal);
            QVERIFY(login);
            asked = login->lblAcao->text().replace(QChar::Nbsp, u' ');
            QVERIFY2(m_x.activate(login), m_x.why());
            QVERIFY2(m_x.type(u"senha"_s), m_x.why());
            QVERIFY2(m_x.keys({u"Return"_s}), m_x.why());
        });
        reject.run([&] { QVERIFY2(m_x.keys({u"alt+n"_s}), m_x.why()); });
        QVERIFY(reject.clean());
        QCOMPARE(asked, u"Não aprovar 1 solicitação: 2025/ 000000021"_s);
        QCOMPARE(decision(21), u"-|-"_s);
        QCOMPARE(decision(25), u"N|APROVADOR"_s);
        QCOMPARE(script.shown().size(), 1);
        QVERIFY2(script.shown().first().text.contains(
                     u"2025/ 000000021: a decisão foi cancelada por outro usuário"_s),
                 qPrintable(script.shown().first().text));
        if (m_x.withWindowManager())
            QTRY_VERIFY(history.isActiveWindow());
        else
            QVERIFY2(m_x.activate(&history), m_x.why());
        QCOMPARE(listed(), QList<int>{25});

        // Another period, left by a click on 25: the list is read again, 23 now stands where
        // 25 stood, and the click selects nothing
        QVERIFY2(intoFirstDate(), m_x.why());
        QTRY_VERIFY(history.DateEdit1->hasFocus());
        const QString tenDaysAgo = QDate::currentDate().addDays(-10).toString(u"dd/MM/yyyy"_s);
        QVERIFY2(m_x.keys({u"ctrl+a"_s, u"BackSpace"_s}), m_x.why());
        QVERIFY2(m_x.type(QString(tenDaysAgo).remove(u'/')), m_x.why());
        QCOMPARE(history.DateEdit1->text(), tenDaysAgo);
        QVERIFY2(clickRow(0), m_x.why());
        QTRY_COMPARE(listed(), (QList<int>{23, 25}));
        QTRY_VERIFY(history.DBGrid1->hasFocus());
        QCOMPARE(selected(), QList<int>{});

        // the next click is the user's again
        QVERIFY2(clickRow(1), m_x.why());
        QTRY_COMPARE(selected(), QList<int>{25});
        QVERIFY2(errors.errors().isEmpty(), qPrintable(errors.text()));
    }
};

QTEST_MAIN(TestHistoricoClique)
#include "tst_historico_clique.moc"
