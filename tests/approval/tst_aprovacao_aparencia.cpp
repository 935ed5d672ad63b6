// What the pending approvals window looks like: a decision button that cannot be used must
// look so, whatever colour its text has when it can.
#include "approval/TF_Aprovacao_Solicitacao_Novo.h"
#include "framework/controls/Editors.h"
#include "tests/approval/ApprovalFixture.h"

#include <QImage>

using namespace Qt::StringLiterals;
using namespace talix;
using namespace talix::test;

namespace {

// Pixels within `tolerance` of `color` on every channel.
int pixelsNear(const QImage &image, const QColor &color, int tolerance = 40)
{
    // Each channel is tested by itself, so the accepted colours form a box round `color`: for (0,
    // 128, 0) and a tolerance of 40, red and blue up to 40 and green from 88 to 168. Smoothed
    // letter edges fall partly outside it, so callers ask for more than 10 pixels, not an exact
    // number.
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (qAbs(c.red() - color.red()) <= tolerance &&
                qAbs(c.green() - color.green()) <= tolerance &&
                qAbs(c.blue() - color.blue()) <= tolerance)
                ++n;
        }
    return n;
}

} // namespace

class TestAprovacaoAparencia : public QObject
{
    Q_OBJECT

private slots:
    void disabledButtonsLookDisabled_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QColor>("color");
        QTest::newRow("Aprovar") << u"B_Aprova"_s << QColor(0, 128, 0);
        QTest::newRow("Não Aprovar") << u"B_NaoAprova"_s << QColor(185, 0, 0);
        QTest::newRow("Redirecionar") << u"b_redirecionar"_s << QColor(Qt::black);
    }
    void disabledButtonsLookDisabled()
    {
        QFETCH(QString, button);
        QFETCH(QColor, color);
        // CHEFE has nothing waiting: the list is empty and the buttons disabled
        ModuleFixture module(TestDatabase::Template::Schema, u"CHEFE"_s);
        module.server().exec(kApprovalFixture);
        useHostConnection(*DataModule_Library->Database1, module.server(), module.host(),
                          u"CHEFE"_s);
        TF_Aprovacao_Solicitacao_Novo screen;
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        auto *b = screen.findChild<SpeedButton *>(button);
        QVERIFY(b);
        QVERIFY(!b->isEnabled());
        // Grabbed in the state the window itself gave the button; the same button is then enabled
        // by hand, so that the two images differ only by that state.
        const QImage disabled = b->grab().toImage();
        b->setEnabled(true);
        const QImage enabled = b->grab().toImage();

        const QColor grey = b->palette().color(QPalette::Disabled, QPalette::ButtonText);
        QVERIFY2(pixelsNear(enabled, color) > 10, "the enabled button shows its colour");
        // For Redirecionar the colour is black, so zero here means that everything drawn in the
        // disabled button has some channel above 40.
        QCOMPARE(pixelsNear(disabled, color), 0);
        QVERIFY2(pixelsNear(disabled, grey, 12) > 10, "the disabled button is greyed");
        // The grey was read from the button's own palette, which a wrongly set disabled colour
        // would satisfy too; the application's palette for the class is the independent measure.
        QCOMPARE(grey, QApplication::palette(b).color(QPalette::Disabled, QPalette::ButtonText));
    }
};

QTEST_MAIN(TestAprovacaoAparencia)
#include "tst_aprovacao_aparencia.moc"
