#include "search/itemnavigator.h"

#include "schedule/alarm.h"

#include <QtTest>

// The rules navigation follows to find a schedule's day and row and a page's
// note again.
class TestItemNavigationRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dateToShow_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QList<int>>("when"); // year, month, day, days of week
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("shown");
        const QDate friday(2026, 12, 11);
        // Bit n is weekday n, 1 Sunday: 0x10 is Wednesday.
        QTest::newRow("weekly: this week's Wednesday") << int(atWeekly) << QList<int>{0, 0, 0, 0x10} << friday << QDate(2026, 12, 9);
        QTest::newRow("weekly: first chosen day") << int(atWeeklyNoTime) << QList<int>{0, 0, 0, 0x50} << friday << QDate(2026, 12, 9);
        QTest::newRow("weekly: days never stored count from today") << int(atWeekly) << QList<int>{0, 0, 0, 0x11} << friday
                                                                    << QDate(2026, 12, 14);
        QTest::newRow("monthly") << int(atMonthly) << QList<int>{0, 0, 20, 1} << friday << QDate(2026, 12, 20);
        QTest::newRow("monthly: 31 in April") << int(atMonthlyNoTime) << QList<int>{0, 0, 31, 1} << QDate(2026, 4, 2) << QDate(2026, 4, 30);
        QTest::newRow("one date in another year") << int(atDate) << QList<int>{1999, 7, 4, 1} << friday << QDate(1999, 7, 4);
        QTest::newRow("yearly") << int(atYearly) << QList<int>{0, 3, 3, 1} << friday << QDate(2026, 3, 3);
        QTest::newRow("yearly: 29 Feb, common year") << int(atYearlyNoTime) << QList<int>{0, 2, 29, 1} << friday << QDate(2026, 2, 28);
        QTest::newRow("every day") << int(atEveryDay) << QList<int>{0, 0, 0, 1} << friday << friday;
        QTest::newRow("start-up") << int(atStartUp) << QList<int>{0, 0, 0, 1} << friday << friday;
    }

    void dateToShow()
    {
        QFETCH(int, kind);
        QFETCH(QList<int>, when);
        QFETCH(QDate, today);
        QFETCH(QDate, shown);
        TAlarm2 a;
        a.AlarmType = quint8(kind);
        a.AlarmDateTime.Year = quint16(when[0]);
        a.AlarmDateTime.Month = quint16(when[1]);
        a.AlarmDateTime.Day = quint16(when[2]);
        a.AlarmDateTime.DaysOfWeek = quint8(when[3]);
        QCOMPARE(ScheduleDateToShow(a, today), shown);
    }

    void scheduleRowFromSecondRow()
    {
        TAlarm2 a;
        a.AlarmType = atEveryDay;
        a.AlarmDateTime.Hour = 9;
        a.Lines = {QStringLiteral("会議") + QChar(0) + QStringLiteral("x"), QStringLiteral("二行目")};
        const QStringList times{"09:00", "08:00", "09:00", "09:00"};
        const QStringList contents{"会議", "会議", "別", "会議"};
        QCOMPARE(FindScheduleRow(a, times, contents), 3);
        QCOMPARE(FindScheduleRow(a, times.mid(0, 3), contents.mid(0, 3)), 0);
        a.ExecuteType = etShellExecute; // the list shows "09:00*"
        QCOMPARE(FindScheduleRow(a, times, contents), -1);
        QCOMPARE(FindScheduleRow(a, {"09:00*", "09:00*"}, {"会議", "会議"}), 1);
        QCOMPARE(FindScheduleRow(a, {}, {}), -1);
    }

    void notePathParts_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("page");
        QTest::newRow("note") << "/d/Note/仕事/" << "仕事" << "";
        QTest::newRow("page") << "/d/Note/仕事/会議.メモ.txt" << "仕事" << "会議.メモ";
    }

    void notePathParts()
    {
        QFETCH(QString, path);
        QFETCH(QString, note);
        QFETCH(QString, page);
        const TNotePathParts parts = SplitNotePath(path);
        QCOMPARE(parts.Note, note);
        QCOMPARE(parts.Page, page);
    }
};

QTEST_APPLESS_MAIN(TestItemNavigationRules)
#include "test_itemnavigationrules.moc"
