#include "search/searchperiod.h"

#include <QtTest>

// The period of the search: either order of its ends, and days that come
// every year.
class TestSearchPeriod : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void withYear_data()
    {
        QTest::addColumn<QList<int>>("period"); // start year, month, end year, month
        QTest::addColumn<QDate>("date");
        QTest::addColumn<bool>("inside");
        const QList<int> reversed{2000, 12, 2000, 3};
        QTest::newRow("reversed: first day") << reversed << QDate(2000, 3, 1) << true;
        QTest::newRow("reversed: last day") << reversed << QDate(2000, 12, 31) << true;
        QTest::newRow("reversed: day before") << reversed << QDate(2000, 2, 29) << false;
        QTest::newRow("reversed: day after") << reversed << QDate(2001, 1, 1) << false;
        QTest::newRow("one month, its end") << QList<int>{2001, 2, 2001, 2} << QDate(2001, 2, 28) << true;
        QTest::newRow("invalid date") << QList<int>{2001, 2, 2001, 2} << QDate() << false;
    }

    void withYear()
    {
        QFETCH(QList<int>, period);
        QFETCH(QDate, date);
        QFETCH(bool, inside);
        QCOMPARE(InPeriod(TSearchPeriod{period[0], period[1], period[2], period[3]}, date), inside);
    }

    void withoutYear_data()
    {
        QTest::addColumn<QList<int>>("period");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<bool>("inside");
        const QList<int> yearEnd{1999, 11, 2000, 2};
        QTest::newRow("across the year end: January") << yearEnd << 1 << 15 << true;
        QTest::newRow("across the year end: December") << yearEnd << 12 << 5 << true;
        QTest::newRow("across the year end: March") << yearEnd << 3 << 3 << false;
        // 1 March 1999 lies in the period, but the rule looks at 2000.
        QTest::newRow("long period picks one year") << QList<int>{1998, 5, 2000, 2} << 3 << 1 << false;
        QTest::newRow("reversed ends") << QList<int>{2000, 2, 1999, 11} << 12 << 5 << true;
        // 29 February of a common year stands for the end of that February.
        QTest::newRow("29 Feb, common year, February") << QList<int>{2001, 2, 2001, 2} << 2 << 29 << true;
        QTest::newRow("29 Feb, common year, March on") << QList<int>{2001, 3, 2001, 12} << 2 << 29 << false;
        QTest::newRow("29 Feb, leap year") << QList<int>{2000, 2, 2000, 2} << 2 << 29 << true;
        QTest::newRow("29 Feb, January only") << QList<int>{2001, 1, 2001, 1} << 2 << 29 << false;
        QTest::newRow("no such month") << yearEnd << 13 << 1 << false;
    }

    void withoutYear()
    {
        QFETCH(QList<int>, period);
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(bool, inside);
        QCOMPARE(InPeriod(TSearchPeriod{period[0], period[1], period[2], period[3]}, month, day), inside);
    }
};

QTEST_APPLESS_MAIN(TestSearchPeriod)
#include "test_searchperiod.moc"
