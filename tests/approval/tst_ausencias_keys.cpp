// The absences dialog on a real X display: Alt+U opens it from the pending screen, its
// letters reach the fields and buttons, Esc closes it.
#include "approval/TF_Aprovacao_Solicitacao_Novo.h"
#include "approval/TF_Ausencias.h"
#include "framework/core/Prompts.h"
#include "tests/approval/ApprovalFixture.h"
#include "tests/support/RealDisplay.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

using namespace Qt::StringLiterals;
using namespace talix;
using namespace talix::test;

// Drives one full round of the absences dialog with key presses sent through m_x: open, reach the
// fields, add a row, delete it, close. What the handler sees is kept in locals and compared once
// modals.run has returned, so the checks on focus and table contents stand together at the end.
class TestAusenciasKeys : public QObject
{
    Q_OBJECT

    RealDisplay m_x;

private slots:
    void initTestCase() { QVERIFY2(m_x.ready(), m_x.why()); }

    void theDialogAnswersItsKeys()
    {
        ModuleFixture module;
        module.server().exec(kApprovalFixture);
        useHostConnection(*DataModule_Library->Database1, module.server(), module.host(),
                          u"APROVADOR"_s);
        ErrorLog errors;
        prompts::Script script;
        TF_Aprovacao_Solicitacao_Novo screen;
        QVERIFY2(m_x.activate(&screen), m_x.why());
        // Folds the table into one string: the columns are joined by spaces and the rows by ' | '.
        // With no rows string_agg gives null, which coalesce turns into '-', so an empty table
        // still has a definite value to compare.
        auto absences = [&] {
            return module.server()
                .scalar(u"SELECT coalesce(string_agg(concat_ws(' ', usuario, substituto,"
                        " observacao), ' | '), '-') FROM talix_mat.substituto_aprovador"_s)
                .toString();
        };
        QStringList focused;
        QString afterAdd, afterDelete;
        bool closed = false;
        Modals modals;
        // Queued before Alt+U is sent, because the handler has to be in place when the dialog
        // appears.
        modals.then([&](QWidget *modal) {
            auto *dialog = qobject_cast<TF_Ausencias *>(modal);
            QVERIFY(dialog);
            QVERIFY2(m_x.activate(dialog), m_x.why());
            auto focus = [&] {
                // With no focused widget an empty name is recorded, so a letter that reaches
                // nothing shows up as a blank in the comparison.
                focused << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                        : QString());
            };
            QVERIFY2(m_x.keys({u"alt+t"_s}), m_x.why());
            focus();
            QVERIFY2(m_x.keys({u"alt+d"_s}), m_x.why());
            focus();
            dialog->Substituto->setText(u"CHEFE"_s); // the search window has keys of its own
            QVERIFY2(m_x.keys({u"alt+o"_s}), m_x.why());
            focus();
            QVERIFY2(m_x.type(u"ferias"_s), m_x.why());
            QVERIFY2(m_x.keys({u"alt+i"_s}), m_x.why());
            QTRY_COMPARE(dialog->Lista->topLevelItemCount(), 1);
            afterAdd = absences();
            // The Yes is supplied before Alt+X, so that it is waiting when the deletion is
            // confirmed.
            script.answer(prompts::Button::Yes);
            QVERIFY2(m_x.keys({u"alt+x"_s}), m_x.why());
            QTRY_COMPARE(dialog->Lista->topLevelItemCount(), 0);
            afterDelete = absences();
            QVERIFY2(m_x.keys({u"Escape"_s}), m_x.why());
            QTRY_VERIFY(!dialog->isVisible());
            // A failing QVERIFY inside the handler returns only from the handler. This flag is set
            // last, so the final check proves that every step ran.
            closed = true;
        });
        modals.run([&] { QVERIFY2(m_x.keys({u"alt+u"_s}), m_x.why()); });
        QVERIFY(modals.clean());
        QVERIFY2(errors.errors().isEmpty(), qPrintable(errors.text()));
        QCOMPARE(focused, (QStringList{u"Ate"_s, u"De"_s, u"Observacao"_s}));
        QCOMPARE(afterAdd, u"APROVADOR CHEFE ferias"_s);
        QCOMPARE(afterDelete, u"-"_s);
        QVERIFY(closed);
    }
};

QTEST_MAIN(TestAusenciasKeys)
#include "tst_ausencias_keys.moc"
