#include "widgets/statusclock.h"

#include "core/clock.h"

#include <QtTest>

class TestStatusClock : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void turnsOverWithTheMinute_data()
    {
        QTest::addColumn<QTime>("now");
        QTest::addColumn<int>("wait");
        QTest::newRow("just after the minute") << QTime(23, 55, 0, 10) << 60010;
        QTest::newRow("mid-minute") << QTime(23, 55, 40) << 20020;
        QTest::newRow("last moment") << QTime(23, 59, 59, 999) << 21;
    }
    void turnsOverWithTheMinute()
    {
        QFETCH(QTime, now);
        QFETCH(int, wait);
        QCOMPARE(TStatusClock::MsecsToNextMinute(QDateTime(QDate(2026, 12, 13), now)), wait);
    }

    void showsTheNewMinuteWhenItBegins()
    {
        TFixedClock clock(QDateTime(QDate(2026, 12, 13), QTime(23, 59, 59, 950)));
        TStatusClock label(clock);
        label.Refresh();
        QCOMPARE(label.text(), QStringLiteral(" 2026年12月13日 23:59"));
        clock.set(QDateTime(QDate(2026, 12, 14), QTime(0, 0, 0, 30)));
        QTRY_COMPARE_WITH_TIMEOUT(label.text(), QStringLiteral(" 2026年12月14日 0:00"), 2000);
    }
};

QTEST_MAIN(TestStatusClock)
#include "test_statusclock.moc"
