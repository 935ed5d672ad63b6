// The real-display driver itself: what it sends is what the tests mean by it.
#include "tests/support/RealDisplay.h"

#include <QMouseEvent>
#include <QTest>
#include <QWidget>

using talix::test::RealDisplay;

namespace {

class Presses : public QWidget
{
public:
    int presses = 0;
    int doubleClicks = 0;

protected:
    void mousePressEvent(QMouseEvent *) override { ++presses; }
    void mouseDoubleClickEvent(QMouseEvent *) override { ++doubleClicks; }
};

} // namespace

class TestRealDisplay : public QObject
{
    Q_OBJECT

    RealDisplay m_x;

private slots:
    void initTestCase() { QVERIFY2(m_x.ready(), m_x.why()); }

    // Clicks one after the other at one spot are single clicks, also where a new window
    // stands at the spot of the last click: a test that clicks twice means two clicks.
    void clicksAtOneSpotStaySingle_data()
    {
        QTest::addColumn<int>("button");
        QTest::newRow("left") << 1;
        QTest::newRow("right") << 3;
    }
    void clicksAtOneSpotStaySingle()
    {
        QFETCH(int, button);
        const QPoint spot(40, 30);
        {
            Presses before;
            before.setGeometry(100, 100, 200, 120);
            QVERIFY2(m_x.activate(&before), m_x.why());
            QVERIFY2(m_x.click(&before, spot, button), m_x.why());
            QCOMPARE(before.presses, 1);
        }
        Presses window;
        window.setGeometry(100, 100, 200, 120);
        QVERIFY2(m_x.activate(&window), m_x.why());
        for (int i = 0; i < 2; ++i)
            QVERIFY2(m_x.click(&window, spot, button), m_x.why());
        QCOMPARE(window.presses, 2);
        QCOMPARE(window.doubleClicks, 0);
    }
};

QTEST_MAIN(TestRealDisplay)
#include "tst_realdisplay.moc"
