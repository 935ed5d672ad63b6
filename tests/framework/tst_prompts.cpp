// The message box with a list to unfold: the text stays short, the list shows on demand, and
// the keys answer it as any message box.
#include "framework/Prompts.h"
#include "tests/support/Modals.h"

#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace talix;

class TestPrompts : public QObject
{
    Q_OBJECT

private slots:
    void aMessageWithDetailsUnfoldsItsList_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("answer");
        const int ok = int(prompts::Button::Ok);
        const int yesNo = int(prompts::Button::Yes | prompts::Button::No);
        QTest::newRow("Enter on OK") << int(Qt::Key_Return) << ok << ok;
        QTest::newRow("Esc on OK") << int(Qt::Key_Escape) << ok << ok;
        QTest::newRow("Enter on Yes/No")
            << int(Qt::Key_Return) << yesNo << int(prompts::Button::Yes);
        QTest::newRow("Esc on Yes/No") << int(Qt::Key_Escape) << yesNo << int(prompts::Button::No);
    }
    void aMessageWithDetailsUnfoldsItsList()
    {
        QFETCH(int, key);
        QFETCH(int, buttons);
        QFETCH(int, answer);
        QStringList list;
        for (int i = 1; i <= 300; ++i)
            list << u"2025/ %1: já aprovada"_s.arg(i, 9, 10, QChar(u'0'));
        QString text, title, shownList;
        bool hiddenFirst = false;
        talix::test::Modals modals;
        modals.then([&](QWidget *modal) {
            text = modal->findChild<QLabel *>(u"textLabel"_s)->text();
            title = modal->windowTitle();
            auto *details = modal->findChild<QPlainTextEdit *>(u"detailsEdit"_s);
            hiddenFirst = details->isHidden();
            modal->findChild<QPushButton *>(u"detailsButton"_s)->click();
            if (details->isVisible())
                shownList = details->toPlainText();
            QTest::keyClick(modal, Qt::Key(key));
        });
        prompts::Button pressed = prompts::Button::Cancel;
        modals.run([&] {
            pressed =
                prompts::message(u"300 solicitações não foram alteradas."_s, prompts::Icon::Warning,
                                 prompts::Buttons(buttons), {}, list.join(u'\n'));
        });
        QVERIFY(modals.clean());
        QCOMPARE(text, u"300 solicitações não foram alteradas."_s);
        QCOMPARE(title, u"Aviso"_s);
        QVERIFY(hiddenFirst);
        QCOMPARE(shownList, list.join(u'\n'));
        QCOMPARE(int(pressed), answer);
    }
};

QTEST_MAIN(TestPrompts)
#include "tst_prompts.moc"
