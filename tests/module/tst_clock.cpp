// The server clock check of the modal screen: only a difference beyond 0.125 day refuses.
#include "module/Library.h"

#include <QTest>

using talix::module::Library;

// Calls Library::clockTooFar with a fixed local time and a server time shifted by a signed number
// of milliseconds. The limit itself is still accepted on both sides: 10800000 ms passes and
// 10801000 ms is refused.
class TestClock : public QObject
{
    Q_OBJECT

private slots:
    void clockTooFar_data()
    {
        QTest::addColumn<qint64>("serverAheadMs");
        QTest::addColumn<bool>("refused");
        const qint64 limit = 3LL * 3600 * 1000; // 0.125 day
        QTest::newRow("same") << 0LL << false;
        QTest::newRow("exactly ahead") << limit << false;
        QTest::newRow("exactly behind") << -limit << false;
        QTest::newRow("a second beyond, ahead") << limit + 1000 << true;
        QTest::newRow("a second beyond, behind") << -limit - 1000 << true;
        QTest::newRow("a day") << 86400000LL << true;
    }
    void clockTooFar()
    {
        QFETCH(qint64, serverAheadMs);
        QFETCH(bool, refused);
        // The fixed date and time keep the result independent of when the test runs.
        const QDateTime local(QDate(2026, 3, 5), QTime(10, 0));
        QCOMPARE(Library::clockTooFar(local.addMSecs(serverAheadMs), local), refused);
    }
};

QTEST_APPLESS_MAIN(TestClock)
#include "tst_clock.moc"
