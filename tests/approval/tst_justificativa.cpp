// The certification revocation justification: at least 15 characters, a line break two.
#include "approval/TF_HomologacaoFornecedoresBRCJustificativa.h"
#include "framework/controls/Editors.h"
#include "framework/core/Prompts.h"
#include "tests/approval/ApprovalFixture.h"

#include <QPlainTextEdit>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace talix;
using namespace talix::test;

// Drives the justification dialog with simulated typing and checks which texts "&Ok" accepts. A
// new window is made for each test row and published through the global pointer. The helper
// confirm() runs one modal round and reports both whether "&Ok" closed the dialog and whether the
// round went as expected. The last test runs the same window twice to see what survives from one
// use to the next.
class TestJustificativa : public QObject
{
    Q_OBJECT

    std::unique_ptr<TF_HomologacaoFornecedoresBRCJustificativa> m_window;

    // Shows the dialog, types `text` into a fresh justification and presses "&Ok"; a dialog
    // that stays open is then cancelled. Whether "&Ok" closed it; false when the dialog did
    // not run as expected.
    bool confirm(const QString &text, bool &ran)
    {
        bool closedByOk = false;
        Modals modals;
        modals.then([&](QWidget *) {
            m_window->edtJustificativa->clear();
            m_window->edtJustificativa->setFocus();
            // a line break is typed with Enter, which the memo keeps
            const QStringList lines = text.split(u'\n');
            // Return goes between the pieces, not after the last one: "Atraso\nvarios" is typed as
            // Atraso, Return, varios.
            for (qsizetype i = 0; i < lines.size(); ++i) {
                if (i > 0)
                    QTest::keyClick(m_window->edtJustificativa, Qt::Key_Return);
                QTest::keyClicks(m_window->edtJustificativa, lines.at(i));
            }
            m_window->btnConfirma->click();
            // Read before B_Sair is clicked, since cancelling hides the dialog as well. Without
            // that click a refused dialog would stay open and exec() would not return.
            closedByOk = !m_window->isVisible();
            if (!closedByOk)
                m_window->B_Sair->click();
        });
        modals.run([&] { m_window->exec(); });
        ran = modals.clean() && modals.shown() == 1;
        return closedByOk;
    }

private slots:
    void init()
    {
        m_window = std::make_unique<TF_HomologacaoFornecedoresBRCJustificativa>();
        F_HomologacaoFornecedoresBRCJustificativa = m_window.get();
    }
    void cleanup()
    {
        // The global is cleared before the window is destroyed, so it does not point at a dead
        // object between rows.
        F_HomologacaoFornecedoresBRCJustificativa = nullptr;
        m_window.reset();
    }

    void needsFifteenCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        // The full text has exactly 15 characters (10 + 1 + 4), so cutting it to 14 tests the
        // value just below the limit.
        QTest::newRow("14") << u"Fornecedor ruim"_s.left(14) << false;
        QTest::newRow("15") << u"Fornecedor ruim"_s << true;
        // Blanks count like other characters: the text is not trimmed before it is measured.
        QTest::newRow("fifteen blanks") << QString(15, u' ') << true;
        QTest::newRow("fourteen blanks") << QString(14, u' ') << false;
        // typed with Enter; as one character each they would be 13 and 14
        QTest::newRow("line break counts two, 14") << u"Atraso\nvarios"_s << false;
        // 6 + 2 + 7 = 15, while the row above gives 6 + 2 + 6 = 14.
        QTest::newRow("line break counts two, 15") << u"Atraso\nvarias!"_s << true;
    }
    void needsFifteenCharacters()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        prompts::Script script;
        bool ran = false;
        const bool closed = confirm(text, ran);
        QVERIFY(ran);
        // The break counts as two for the limit but reads back as a single newline, so the text
        // equals the row's.
        QCOMPARE(m_window->edtJustificativa->toPlainText(), text);
        QCOMPARE(closed, accepted);
        QCOMPARE(m_window->vConfirmado, accepted);
        if (accepted) {
            QVERIFY(script.shown().isEmpty());
        } else {
            QCOMPARE(
                script.texts(),
                QStringList{
                    u"Atenção! É necessário informar uma Justificativa com pelo menos 15 caracteres! "_s});
            QCOMPARE(script.shown().first().icon, prompts::Icon::Information);
        }
    }

    void textStaysAndConfirmationResetsBetweenUses()
    {
        prompts::Script script;
        bool ran = false;
        QVERIFY(confirm(u"Documento vencido"_s, ran));
        QVERIFY(ran);
        QVERIFY(m_window->vConfirmado);
        QString shownText;
        bool confirmedOnShow = true;
        Modals modals;
        // Runs the dialog directly because confirm() would clear the text this test expects to
        // find. The flag is read while the dialog is showing: it was true after the first round
        // and must be false again before any button is pressed.
        modals.then([&](QWidget *) {
            shownText = m_window->edtJustificativa->toPlainText();
            confirmedOnShow = m_window->vConfirmado;
            QTest::keyClick(m_window->edtJustificativa, Qt::Key_Escape);
        });
        modals.run([&] { m_window->exec(); });
        QVERIFY(modals.clean());
        QCOMPARE(shownText, u"Documento vencido"_s);
        QVERIFY(!confirmedOnShow);
        QVERIFY(!m_window->vConfirmado);
        QVERIFY(script.shown().isEmpty());
    }
};

QTEST_MAIN(TestJustificativa)
#include "tst_justificativa.moc"
