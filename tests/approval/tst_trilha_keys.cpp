// The decision trail's keys on a real X display: the comment field of the password window
// (Alt+M, Tab from the password, Enter confirms, Esc cancels) and the request view's
// "Histórico" tab reached with its letter, Alt+H.
#include "approval/TF_Aprovacao_Solicitacao_Novo.h"
#include "approval/TF_Login_Confirmacao.h"
#include "dbaccess/Query.h"
#include "framework/core/Prompts.h"
#include "framework/grid/Grids.h"
#include "requests/TF_Detalhe_Solicitacao_Compra2_Novo.h"
#include "tests/approval/ApprovalFixture.h"
#include "tests/support/QueryRows.h"
#include "tests/support/RealDisplay.h"

#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace talix;
using namespace talix::test;

// Keys and clicks go through m_x to the display instead of being sent straight to a widget, so
// they land where the focus is. Windows are therefore activated through m_x before keys are sent.
// When a call fails, why() supplies the message.
class TestTrilhaKeys : public QObject
{
    Q_OBJECT

    RealDisplay m_x;

private slots:
    // If this check fails Qt Test runs none of the test functions, so they can rely on the display
    // being there.
    void initTestCase() { QVERIFY2(m_x.ready(), m_x.why()); }

    void theCommentFieldsKeys_data()
    {
        // toComment holds the keys that lead from the password to the comment field, leave is the
        // key that ends the window, and decided says whether a trail row is expected.
        QTest::addColumn<QStringList>("toComment");
        QTest::addColumn<QString>("leave");
        QTest::addColumn<bool>("decided");
        QTest::newRow("Tab from the password, Enter confirms")
            << QStringList{u"Tab"_s} << u"Return"_s << true;
        QTest::newRow("Alt+M, Enter confirms") << QStringList{u"alt+m"_s} << u"Return"_s << true;
        QTest::newRow("Alt+M, Esc cancels") << QStringList{u"alt+m"_s} << u"Escape"_s << false;
    }
    void theCommentFieldsKeys()
    {
        QFETCH(QStringList, toComment);
        QFETCH(QString, leave);
        QFETCH(bool, decided);
        // Declared first and so destroyed last, after the screen that works on its database.
        ModuleFixture module;
        module.server().exec(kApprovalFixture);
        useHostConnection(*DataModule_Library->Database1, module.server(), module.host(),
                          u"APROVADOR"_s);
        ErrorLog errors;
        prompts::Script script;
        TF_Aprovacao_Solicitacao_Novo screen;
        QVERIFY2(m_x.activate(&screen), m_x.why());
        const QRect first = screen.DBGrid1->visualRect(screen.DBGrid1->model()->index(0, 2));
        QVERIFY2(m_x.click(screen.DBGrid1->viewport(), first.center()), m_x.why());
        // The click has to select one row before Alt+A is pressed, as that key decides the
        // selected request.
        QCOMPARE(screen.DBGrid1->selectedRows().size(), 1);
        QString focusAfterKeys;
        Modals modals;
        modals.then([&](QWidget *modal) {
            auto *login = qobject_cast<TF_Login_Confirmacao *>(modal);
            QVERIFY(login);
            QVERIFY2(m_x.activate(login), m_x.why());
            // The step sets no focus itself: the window has to open with the password field
            // focused for this text and the keys after it to fit.
            QVERIFY2(m_x.type(u"senha"_s), m_x.why());
            QVERIFY2(m_x.keys(toComment), m_x.why());
            // Kept while the window is still open, because the focus moves on once it closes.
            focusAfterKeys =
                QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
            QVERIFY2(m_x.type(u"ok pela chave"_s), m_x.why());
            QVERIFY2(m_x.keys({leave}), m_x.why());
        });
        modals.run([&] { QVERIFY2(m_x.keys({u"alt+a"_s}), m_x.why()); });
        QVERIFY(modals.clean());
        QVERIFY2(errors.errors().isEmpty(), qPrintable(errors.text()));
        QVERIFY(script.shown().isEmpty());
        QCOMPARE(focusAfterKeys, u"Comentario"_s);
        // With no rows string_agg gives null, which becomes '-'. That is the result expected after
        // Escape.
        QCOMPARE(module.server()
                     .scalar(u"SELECT coalesce(string_agg(acao || ' ' || comentario, ','), '-')"
                             "  FROM talix_mat.solicitacao_compra_decisao"_s)
                     .toString(),
                 decided ? u"aprovada ok pela chave"_s : u"-"_s);
    }

    void altHShowsTheHistoryTab()
    {
        ModuleFixture module;
        module.server().exec(kApprovalFixture);
        // One redirection made as APROVADOR2 puts one row in the trail, the one counted at the
        // end.
        module.server().exec(uR"(
            SET SESSION AUTHORIZATION "APROVADOR2";
            UPDATE talix_mat.solicitacao_compra SET usuario_redirecionamento = 'APROVADOR'
             WHERE numero_solicitacao = 1;
            RESET SESSION AUTHORIZATION;)"_s);
        useHostConnection(*DataModule_Library->Database1, module.server(), module.host(),
                          u"APROVADOR"_s);
        ErrorLog errors;
        prompts::Script script;
        TF_Aprovacao_Solicitacao_Novo screen;
        QVERIFY2(m_x.activate(&screen), m_x.why());
        const int row = int(intColumn(*screen.Q_Aguardando, u"NUMERO_SOLICITACAO"_s).indexOf(1));
        QVERIFY(row >= 0);
        // Making the row current is enough here: Ctrl+D opens the view for it without a click.
        screen.DBGrid1->setCurrentIndex(screen.DBGrid1->model()->index(row, 1));
        QString tab;
        // Starts at a value no count can have, so a step that stopped early would not match the
        // expected 1.
        int rows = -1;
        Modals modals;
        modals.then([&](QWidget *modal) {
            auto *view = qobject_cast<TF_Detalhe_Solicitacao_Compra2_Novo *>(modal);
            QVERIFY(view);
            QVERIFY2(m_x.activate(view), m_x.why());
            QVERIFY2(m_x.keys({u"alt+h"_s}), m_x.why());
            QTRY_VERIFY(view->Q_Historico->isActive());
            // tabText returns the label with its &, the mark that makes H the tab's Alt key.
            tab = view->PageControl1->tabText(view->PageControl1->currentIndex());
            rows = view->Q_Historico->recordCount();
            QVERIFY2(m_x.keys({u"Escape"_s}), m_x.why());
        });
        modals.run([&] { QVERIFY2(m_x.keys({u"ctrl+d"_s}), m_x.why()); });
        QVERIFY(modals.clean());
        QVERIFY2(errors.errors().isEmpty(), qPrintable(errors.text()));
        QCOMPARE(tab, u"&Histórico"_s);
        QCOMPARE(rows, 1);
    }
};

QTEST_MAIN(TestTrilhaKeys)
#include "tst_trilha_keys.moc"
