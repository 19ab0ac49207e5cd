#include "core/dateforms.h"

#include <QtTest>

// The date and time texts the editors insert, and the era table behind them.
class TestDateForms : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyForm_data();
    void everyForm();
    void eraBoundaries_data();
    void eraBoundaries();
    void patternCharactersStandForThemselves();
};

namespace {

// One moment's fifteen texts: the six dates, the three times, the six dates
// with times, in menu order.
QStringList AllTexts(const QDateTime &moment)
{
    return DateOnlyTexts(moment) + TimeOnlyTexts(moment) + DateAndTimeTexts(moment);
}

} // namespace

void TestDateForms::everyForm_data()
{
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("the worked example, 2001-03-07 14:05")
        << QDateTime(QDate(2001, 3, 7), QTime(14, 5))
        << QStringList{"2001/3/7", "2001年3月7日", "平成13年3月7日", "2001/3/7 (水)", "2001年3月7日 (水曜日)",
                       "平成13年3月7日 (水曜日)", "02:05 PM", "午後 14:05", "14:05", "2001/3/7 (水) 02:05 PM",
                       "2001年3月7日 (水曜日) 午後 14時05分", "平成13年3月7日 (水曜日) 午後 14時05分",
                       "2001/3/7 (水) 14:05", "2001年3月7日 (水曜日) 14時05分", "平成13年3月7日 (水曜日) 14時05分"};
    QTest::newRow("令和 at 00:30: midnight is 12 on the 12-hour clock, 00 on the 24-hour one")
        << QDateTime(QDate(2024, 7, 9), QTime(0, 30))
        << QStringList{"2024/7/9", "2024年7月9日", "令和6年7月9日", "2024/7/9 (火)", "2024年7月9日 (火曜日)",
                       "令和06年7月9日 (火曜日)", "12:30 AM", "午前 00:30", "00:30", "2024/7/9 (火) 12:30 AM",
                       "2024年7月9日 (火曜日) 午前 00時30分", "令和6年7月9日 (火曜日) 午前 00時30分",
                       "2024/7/9 (火) 00:30", "2024年7月9日 (火曜日) 00時30分", "令和6年7月9日 (火曜日) 00時30分"};
    QTest::newRow("令和 at 14:05")
        << QDateTime(QDate(2024, 7, 9), QTime(14, 5))
        << QStringList{"2024/7/9", "2024年7月9日", "令和6年7月9日", "2024/7/9 (火)", "2024年7月9日 (火曜日)",
                       "令和06年7月9日 (火曜日)", "02:05 PM", "午後 14:05", "14:05", "2024/7/9 (火) 02:05 PM",
                       "2024年7月9日 (火曜日) 午後 14時05分", "令和6年7月9日 (火曜日) 午後 14時05分",
                       "2024/7/9 (火) 14:05", "2024年7月9日 (火曜日) 14時05分", "令和6年7月9日 (火曜日) 14時05分"};
    QTest::newRow("the last day of 平成 at 00:30")
        << QDateTime(QDate(2019, 4, 30), QTime(0, 30))
        << QStringList{"2019/4/30", "2019年4月30日", "平成31年4月30日", "2019/4/30 (火)", "2019年4月30日 (火曜日)",
                       "平成31年4月30日 (火曜日)", "12:30 AM", "午前 00:30", "00:30", "2019/4/30 (火) 12:30 AM",
                       "2019年4月30日 (火曜日) 午前 00時30分", "平成31年4月30日 (火曜日) 午前 00時30分",
                       "2019/4/30 (火) 00:30", "2019年4月30日 (火曜日) 00時30分", "平成31年4月30日 (火曜日) 00時30分"};
    QTest::newRow("the last day of 平成 at 14:05")
        << QDateTime(QDate(2019, 4, 30), QTime(14, 5))
        << QStringList{"2019/4/30", "2019年4月30日", "平成31年4月30日", "2019/4/30 (火)", "2019年4月30日 (火曜日)",
                       "平成31年4月30日 (火曜日)", "02:05 PM", "午後 14:05", "14:05", "2019/4/30 (火) 02:05 PM",
                       "2019年4月30日 (火曜日) 午後 14時05分", "平成31年4月30日 (火曜日) 午後 14時05分",
                       "2019/4/30 (火) 14:05", "2019年4月30日 (火曜日) 14時05分", "平成31年4月30日 (火曜日) 14時05分"};
    // The first year is 元年; the two-digit form keeps its two digits.
    QTest::newRow("the first day of 令和 at 00:30")
        << QDateTime(QDate(2019, 5, 1), QTime(0, 30))
        << QStringList{"2019/5/1", "2019年5月1日", "令和元年5月1日", "2019/5/1 (水)", "2019年5月1日 (水曜日)",
                       "令和01年5月1日 (水曜日)", "12:30 AM", "午前 00:30", "00:30", "2019/5/1 (水) 12:30 AM",
                       "2019年5月1日 (水曜日) 午前 00時30分", "令和元年5月1日 (水曜日) 午前 00時30分",
                       "2019/5/1 (水) 00:30", "2019年5月1日 (水曜日) 00時30分", "令和元年5月1日 (水曜日) 00時30分"};
    QTest::newRow("the first day of 令和 at 14:05")
        << QDateTime(QDate(2019, 5, 1), QTime(14, 5))
        << QStringList{"2019/5/1", "2019年5月1日", "令和元年5月1日", "2019/5/1 (水)", "2019年5月1日 (水曜日)",
                       "令和01年5月1日 (水曜日)", "02:05 PM", "午後 14:05", "14:05", "2019/5/1 (水) 02:05 PM",
                       "2019年5月1日 (水曜日) 午後 14時05分", "令和元年5月1日 (水曜日) 午後 14時05分",
                       "2019/5/1 (水) 14:05", "2019年5月1日 (水曜日) 14時05分", "令和元年5月1日 (水曜日) 14時05分"};
    QTest::newRow("noon is PM and 午後, 12 on both clocks")
        << QDateTime(QDate(2020, 1, 1), QTime(12, 0))
        << QStringList{"2020/1/1", "2020年1月1日", "令和2年1月1日", "2020/1/1 (水)", "2020年1月1日 (水曜日)",
                       "令和02年1月1日 (水曜日)", "12:00 PM", "午後 12:00", "12:00", "2020/1/1 (水) 12:00 PM",
                       "2020年1月1日 (水曜日) 午後 12時00分", "令和2年1月1日 (水曜日) 午後 12時00分",
                       "2020/1/1 (水) 12:00", "2020年1月1日 (水曜日) 12時00分", "令和2年1月1日 (水曜日) 12時00分"};
}

void TestDateForms::everyForm()
{
    QFETCH(QDateTime, moment);
    QFETCH(QStringList, texts);
    QCOMPARE(AllTexts(moment), texts);
}

void TestDateForms::eraBoundaries_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("era"); // name and year within it, as the short era form writes them
    QTest::newRow("before the table: the Western year") << QDate(1868, 10, 22) << "西暦1868年";
    QTest::newRow("明治 begins") << QDate(1868, 10, 23) << "明治元年";
    QTest::newRow("明治 2") << QDate(1869, 1, 1) << "明治2年";
    QTest::newRow("明治 ends") << QDate(1912, 7, 29) << "明治45年";
    QTest::newRow("大正 begins") << QDate(1912, 7, 30) << "大正元年";
    QTest::newRow("大正 ends") << QDate(1926, 12, 24) << "大正15年";
    QTest::newRow("昭和 begins") << QDate(1926, 12, 25) << "昭和元年";
    QTest::newRow("昭和 ends") << QDate(1989, 1, 7) << "昭和64年";
    QTest::newRow("平成 begins") << QDate(1989, 1, 8) << "平成元年";
    QTest::newRow("平成 ends") << QDate(2019, 4, 30) << "平成31年";
    QTest::newRow("令和 begins") << QDate(2019, 5, 1) << "令和元年";
    QTest::newRow("令和 goes on") << QDate(2118, 12, 31) << "令和100年";
}

void TestDateForms::eraBoundaries()
{
    QFETCH(QDate, date);
    QFETCH(QString, era);
    QCOMPARE(FormatDateForm(QStringLiteral("{E}{e}年"), QDateTime(date, QTime(9, 0))), era);
}

void TestDateForms::patternCharactersStandForThemselves()
{
    const QDateTime moment(QDate(2024, 7, 9), QTime(9, 7));
    // Braces around an unknown name, and an unclosed brace, are plain text.
    QCOMPARE(FormatDateForm(QStringLiteral("[{X}] {h}時{n}分 {"), moment), QStringLiteral("[{X}] 09時07分 {"));
    // The 12-hour clock only where AM/PM follows the hour, not where it precedes it.
    QCOMPARE(FormatDateForm(QStringLiteral("{P} {h}"), QDateTime(QDate(2024, 7, 9), QTime(21, 0))),
             QStringLiteral("PM 21"));
}

QTEST_APPLESS_MAIN(TestDateForms)
#include "test_dateforms.moc"
