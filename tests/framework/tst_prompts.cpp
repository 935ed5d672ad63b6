// The message box with a list to unfold: the text stays short, the list shows on demand, and
// the keys answer it as any message box.
#include "framework/core/ModuleApplication.h"
#include "framework/core/Prompts.h"
#include "tests/support/Modals.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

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

    // While no window is active (a modal window has just closed and the focus has not come
    // back yet) a box still opens over the module's window: over the modal one the user works
    // in, else over the module's window on screen, never alone in the middle of the screen.
    void aBoxOpensOverItsWindow_data()
    {
        QTest::addColumn<bool>("modal");
        QTest::newRow("the module's window") << false;
        QTest::newRow("a modal window") << true;
    }
    void aBoxOpensOverItsWindow()
    {
        QFETCH(bool, modal);
        QWidget window;
        window.setWindowTitle(u"Tela"_s);
        window.setGeometry(30, 40, 420, 320);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        ModuleApplication::instance().own(&window);
        QDialog dialog(&window);
        dialog.setGeometry(500, 300, 300, 200);

        QWidget *over = nullptr;
        QPoint boxCentre;
        // the box, once it shows: where it opened and over what; Enter closes it
        QTimer answer;
        answer.setInterval(10);
        connect(&answer, &QTimer::timeout, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            answer.stop();
            over = box->parentWidget();
            boxCentre = box->geometry().center();
            box->buttons().first()->click();
        });
        auto showBox = [&] {
            QApplication::setActiveWindow(nullptr);
            answer.start();
            prompts::message(u"Nada selecionado"_s, prompts::Icon::Warning);
        };
        if (modal) {
            QTimer::singleShot(0, &dialog, [&] {
                showBox();
                dialog.reject();
            });
            dialog.exec();
        } else {
            showBox();
        }
        QWidget *expected = modal ? static_cast<QWidget *>(&dialog) : &window;
        QCOMPARE(over, expected);
        QVERIFY2(expected->geometry().contains(boxCentre),
                 qPrintable(u"box centred at %1,%2"_s.arg(boxCentre.x()).arg(boxCentre.y())));
    }
};

QTEST_MAIN(TestPrompts)
#include "tst_prompts.moc"
