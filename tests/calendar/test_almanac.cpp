#include "calendar/almanac.h"
#include "calendar/astro.h"
#include "calendar/dateex.h"

#include <QtTest>

#include <map>

Q_DECLARE_METATYPE(TAlmanacShow)

// The old calendar checked against what almanacs publish, not against the
// code's own arithmetic.
class TestAlmanac : public QObject
{
    Q_OBJECT

private slots:
    void everyDayAgreesWithAnIndependentEphemeris();
    void leapMonths();
    void lunarNewYear_data();
    void lunarNewYear();
    void solarTerms_data();
    void solarTerms();
    void equinoxesAgreeWithTheHolidayEngine();
    void theYear2033_data();
    void theYear2033();
    void rokuyoOfKnownDays_data();
    void rokuyoOfKnownDays();
    void publishedMonths_data();
    void publishedMonths();
    void texts_data();
    void texts();
    void wordsFollowTheSwitches_data();
    void wordsFollowTheSwitches();
    void range_data();
    void range();
    void publishedMoments_data();
    void publishedMoments();
};

namespace {

QDate date(const char *iso)
{
    return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate);
}

} // namespace

// Every day of the range against data/almanac-reference.tsv, which
// data/almanac_reference.py wrote once from PyEphem: another ephemeris
// (VSOP87 and ELP, with its own delta T) and another implementation of the
// month rule. The fixture lists the first day of each lunar month and each
// solar term's day; any other day must be neither.
//
// Near midnight: the winter solstice of 2095 falls at 23:59:58 JST on the
// 21st by PyEphem and just after midnight by ours; seventy years ahead, delta
// T alone is uncertain by minutes, so either day is right.
void TestAlmanac::everyDayAgreesWithAnIndependentEphemeris()
{
    const QSet<QDate> eitherDay = {date("2095-12-21"), date("2095-12-22")};
    QFile file(QFINDTESTDATA("data/almanac-reference.tsv"));
    QVERIFY2(file.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(file.fileName()));
    QHash<QDate, std::pair<QString, QString>> listed; // date -> (M/1 or 閏M/1, term)
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).chopped(1);
        if (line.startsWith(u'#'))
            continue;
        const QStringList fields = line.split(u'\t');
        QCOMPARE(fields.size(), 3);
        listed.insert(QDate::fromString(fields[0], Qt::ISODate), {fields[1], fields[2]});
    }
    QVERIFY(listed.size() > 7000);

    const TAlmanac almanac;
    QStringList differences;
    for (QDate d(TAlmanac::FirstYear, 1, 1); d.year() <= TAlmanac::LastYear; d = d.addDays(1)) {
        const TAlmanacDay day = almanac.Day(d);
        const QString lunar = day.LunarDay == 1
                                  ? QStringLiteral("%1%2/1").arg(day.LeapMonth ? QStringLiteral("閏") : QString()).arg(day.LunarMonth)
                                  : QString();
        const QString term = day.SolarTerm < 0 ? QString() : SolarTermName(day.SolarTerm);
        const auto want = listed.value(d);
        if ((lunar != want.first || term != want.second) && !eitherDay.contains(d))
            differences << QStringLiteral("%1: %2 %3, reference %4 %5")
                               .arg(d.toString(Qt::ISODate), lunar, term, want.first, want.second);
    }
    QVERIFY2(differences.isEmpty(), qPrintable(differences.mid(0, 20).join(u'\n')));
}

// Leap months of the Japanese 旧暦, 1955-2099, as the independent ephemeris
// above gives them; where published Japanese almanacs name them they agree
// (2012 閏3月, 2014 閏9月, 2017 閏5月, 2020 閏4月, 2023 閏2月, 2033 閏11月).
// The Chinese 農暦 list differs where the hour between Beijing and Tokyo
// moves a new moon across midnight: 2012 閏4月 and 2017 閏6月 there. Each
// entry is the month whose first day falls in that Gregorian year.
//
// Near midnight: 2099's 閏3月 rests on the new moon of 2099-04-21 at 00:29 JST
// (23:29 in China, hence China's 閏2月). New moons within three minutes of a
// JST midnight, which any ephemeris may put on either day, do not move a leap
// month in this range: 2005-12-02 00:01, 2012-06-20 00:02, 2017-02-26 23:58,
// 2035-01-10 00:03, 2044-11-19 23:58, 2051-11-03 23:59, 2074-08-22 23:59,
// 2092-02-08 00:03, 2097-01-13 23:59 (JST).
void TestAlmanac::leapMonths()
{
    const std::map<int, int> published = {
        {1955, 3}, {1957, 8}, {1960, 6},  {1963, 4}, {1966, 3}, {1968, 7}, {1971, 5}, {1974, 4}, {1976, 8},
        {1979, 6}, {1982, 4}, {1984, 10}, {1987, 6}, {1990, 5}, {1993, 3}, {1995, 8}, {1998, 5}, {2001, 4},
        {2004, 2}, {2006, 7}, {2009, 5},  {2012, 3}, {2014, 9}, {2017, 5}, {2020, 4}, {2023, 2}, {2025, 6},
        {2028, 5}, {2031, 3}, {2033, 11}, {2036, 6}, {2039, 5}, {2042, 2}, {2044, 7}, {2047, 5}, {2050, 3},
        {2052, 8}, {2055, 6}, {2058, 4},  {2061, 3}, {2063, 7}, {2066, 5}, {2069, 4}, {2071, 8}, {2074, 6},
        {2077, 4}, {2080, 3}, {2082, 7},  {2085, 5}, {2088, 4}, {2090, 8}, {2093, 6}, {2096, 4}, {2099, 3},
    };
    const TAlmanac almanac;
    for (int year = 1955; year <= 2099; ++year) {
        QList<int> found;
        for (QDate d(year, 1, 1); d.year() == year; d = d.addDays(1)) {
            const TAlmanacDay day = almanac.Day(d);
            if (day.LeapMonth && day.LunarDay == 1)
                found.append(day.LunarMonth);
        }
        const auto expected = published.find(year);
        const QList<int> want = expected == published.end() ? QList<int>() : QList<int>{expected->second};
        if (found != want)
            QFAIL(qPrintable(QStringLiteral("%1: leap months %2, published %3")
                                 .arg(year)
                                 .arg(QVariant::fromValue(found).toStringList().join(u','))
                                 .arg(QVariant::fromValue(want).toStringList().join(u','))));
    }
}

void TestAlmanac::lunarNewYear_data()
{
    QTest::addColumn<QDate>("day");
    // 2027: the new moon is at 00:56 JST on 7 February (23:56 of the 6th in
    // China, whose 春節 is the 6th).
    for (const char *iso :
         {"1955-01-24", "1990-01-27", "2000-02-05", "2012-01-23", "2017-01-28", "2020-01-25", "2023-01-22",
          "2024-02-10", "2025-01-29", "2026-02-17", "2027-02-07", "2034-02-19", "2050-01-23"})
        QTest::newRow(iso) << date(iso);
}

void TestAlmanac::lunarNewYear()
{
    QFETCH(QDate, day);
    const TAlmanac almanac;
    const TAlmanacDay first = almanac.Day(day);
    QCOMPARE(first.LunarMonth, 1);
    QCOMPARE(first.LunarDay, 1);
    QVERIFY(!first.LeapMonth);
    const TAlmanacDay eve = almanac.Day(day.addDays(-1));
    QCOMPARE(eve.LunarMonth, 12);
    QVERIFY(eve.LunarDay == 29 || eve.LunarDay == 30);
}

void TestAlmanac::solarTerms_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("dates"); // 小寒 … 冬至, month/day
    // The National Astronomical Observatory of Japan's 暦要項. Within minutes
    // of midnight, JST: 2023 小寒 00:05 and 夏至 23:58, 2024 処暑 23:55,
    // 2025 冬至 00:03 (all agree here).
    QTest::newRow("2023") << 2023
                          << "1/6 1/20 2/4 2/19 3/6 3/21 4/5 4/20 5/6 5/21 6/6 6/21 "
                             "7/7 7/23 8/8 8/23 9/8 9/23 10/8 10/24 11/8 11/22 12/7 12/22";
    QTest::newRow("2024") << 2024
                          << "1/6 1/20 2/4 2/19 3/5 3/20 4/4 4/19 5/5 5/20 6/5 6/21 "
                             "7/6 7/22 8/7 8/22 9/7 9/22 10/8 10/23 11/7 11/22 12/7 12/21";
    QTest::newRow("2025") << 2025
                          << "1/5 1/20 2/3 2/18 3/5 3/20 4/4 4/20 5/5 5/21 6/5 6/21 "
                             "7/7 7/22 8/7 8/23 9/7 9/23 10/8 10/23 11/7 11/22 12/7 12/22";
}

void TestAlmanac::solarTerms()
{
    QFETCH(int, year);
    QFETCH(QString, dates);
    const TAlmanac almanac;
    QStringList got;
    QStringList names;
    for (int i = 0; i < 24; ++i) {
        const int term = (19 + i) % 24; // 小寒 first
        const QDate d = almanac.SolarTermDate(year, term);
        got.append(QStringLiteral("%1/%2").arg(d.month()).arg(d.day()));
        QCOMPARE(almanac.Day(d).SolarTerm, term);
        QCOMPARE(almanac.Day(d.addDays(1)).SolarTerm, -1);
        names.append(SolarTermName(term));
    }
    QCOMPARE(got.join(u' '), dates);
    QCOMPARE(names.first(), QStringLiteral("小寒"));
    QCOMPARE(names.last(), QStringLiteral("冬至"));
}

void TestAlmanac::equinoxesAgreeWithTheHolidayEngine()
{
    const TAlmanac almanac;
    for (int year = 1955; year <= 2099; ++year) {
        QCOMPARE(almanac.SolarTermDate(year, 0), QDate(year, 3, VernalEquinoxDayOfMarch(year)));
        QCOMPARE(almanac.SolarTermDate(year, 12), QDate(year, 9, AutumnalEquinoxDayOfSeptember(year)));
    }
}

void TestAlmanac::theYear2033_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("lunar");
    // The months as the calendar makers settled them in 2015: a leap 11th
    // month, the month without a major term in August a plain 8th.
    QTest::newRow("8th month") << date("2033-08-25") << "8/1";
    QTest::newRow("秋分 in the 9th") << date("2033-09-23") << "9/1";
    QTest::newRow("冬至 month") << date("2033-11-22") << "11/1";
    QTest::newRow("its last day") << date("2033-12-21") << "11/30";
    QTest::newRow("leap 11th") << date("2033-12-22") << "閏11/1";
    QTest::newRow("12th") << date("2034-01-20") << "12/1";
    QTest::newRow("new year") << date("2034-02-19") << "1/1";
    QTest::newRow("春分 in the 2nd") << date("2034-03-20") << "2/1";
}

void TestAlmanac::theYear2033()
{
    QFETCH(QDate, day);
    QFETCH(QString, lunar);
    QCOMPARE(LunarDateText(TAlmanac().Day(day)), lunar);
}

void TestAlmanac::rokuyoOfKnownDays_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("rokuyo");
    // As printed on wall calendars.
    QTest::newRow("2022 元日") << date("2022-01-01") << "先負";
    QTest::newRow("2023 元日") << date("2023-01-01") << "先負";
    QTest::newRow("2024 元日") << date("2024-01-01") << "赤口";
    QTest::newRow("2025 元日") << date("2025-01-01") << "先勝";
    QTest::newRow("2026 元日") << date("2026-01-01") << "大安";
    QTest::newRow("閏2月1日 2023") << date("2023-03-22") << "友引";
    QTest::newRow("旧正月 2024") << date("2024-02-10") << "先勝";
}

void TestAlmanac::rokuyoOfKnownDays()
{
    QFETCH(QDate, day);
    QFETCH(QString, rokuyo);
    QCOMPARE(RokuyoName(TAlmanac().Day(day).Rokuyo), rokuyo);
}

void TestAlmanac::publishedMonths_data()
{
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QString>("lunarFirst"); // the first day's 旧暦, M/D, where the table gives it
    QTest::addColumn<QString>("rokuyo");     // day by day from `first`
    // Month tables of Japanese calendar sites: January 2026 with its 旧暦,
    // and the 六曜 of January to March 2017, whose breaks in the cycle fall on
    // the 1st of each lunar month (1/28, 2/26, 3/28).
    QTest::newRow("2026-01") << date("2026-01-01") << "11/13"
                             << "大安赤口先勝友引先負仏滅大安赤口先勝友引先負仏滅大安赤口先勝友引先負仏滅";
    QTest::newRow("2017-01") << date("2017-01-01") << ""
                             << "先負仏滅大安赤口先勝友引先負仏滅大安赤口先勝友引先負仏滅大安赤口先勝友引先負仏滅"
                                "大安赤口先勝友引先負仏滅大安先勝友引先負仏滅";
    QTest::newRow("2017-02") << date("2017-02-01") << ""
                             << "大安赤口先勝友引先負仏滅大安赤口先勝友引先負仏滅大安赤口先勝友引先負仏滅大安赤口"
                                "先勝友引先負仏滅大安友引先負仏滅";
    QTest::newRow("2017-03") << date("2017-03-01") << ""
                             << "大安赤口先勝友引先負仏滅大安赤口先勝友引先負仏滅大安赤口先勝友引先負仏滅大安赤口"
                                "先勝友引先負仏滅大安赤口先勝先負仏滅大安赤口";
}

void TestAlmanac::publishedMonths()
{
    QFETCH(QDate, first);
    QFETCH(QString, lunarFirst);
    QFETCH(QString, rokuyo);
    const TAlmanac almanac;
    if (!lunarFirst.isEmpty()) {
        const TAlmanacDay start = almanac.Day(first);
        QCOMPARE(QStringLiteral("%1/%2").arg(start.LunarMonth).arg(start.LunarDay), lunarFirst);
    }
    QString found;
    for (int i = 0; i < rokuyo.size() / 2; ++i)
        found += RokuyoName(almanac.Day(first.addDays(i)).Rokuyo);
    QCOMPARE(found, rokuyo);
}

void TestAlmanac::texts_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("title");
    QTest::newRow("first of a month") << date("2026-12-09") << "旧11月"
                                      << "11/1"
                                      << "旧暦11月1日";
    QTest::newRow("other day") << date("2026-12-13") << "11/5"
                               << "11/5"
                               << "旧暦11月5日";
    QTest::newRow("first of a leap month") << date("2023-03-22") << "旧閏2月"
                                           << "閏2/1"
                                           << "旧暦閏2月1日";
    QTest::newRow("in a leap month") << date("2023-04-19") << "閏2/29"
                                     << "閏2/29"
                                     << "旧暦閏2月29日";
}

void TestAlmanac::texts()
{
    QFETCH(QDate, day);
    QFETCH(QString, cell);
    QFETCH(QString, plain);
    QFETCH(QString, title);
    const TAlmanacDay d = TAlmanac().Day(day);
    QCOMPARE(LunarCellText(d), cell);
    QCOMPARE(LunarDateText(d), plain);
    QCOMPARE(LunarDateLongText(d), title);
}

void TestAlmanac::wordsFollowTheSwitches_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<TAlmanacShow>("show");
    QTest::addColumn<QString>("cell"); // term|lunar|rokuyo
    QTest::addColumn<QString>("title");
    const TAlmanacShow all{true, true, true};
    const TAlmanacShow termsOnly{false, false, true};
    QTest::newRow("all, plain day") << date("2026-12-13") << all << "|11/5|先負"
                                    << "旧暦11月5日 先負";
    QTest::newRow("all, 冬至") << date("2026-12-22") << all << "冬至|11/14|赤口"
                               << "旧暦11月14日 赤口 冬至";
    QTest::newRow("terms only, 冬至") << date("2026-12-22") << termsOnly << "冬至||"
                                      << "冬至";
    QTest::newRow("terms only, plain day") << date("2026-12-13") << termsOnly << "||"
                                           << "";
    QTest::newRow("nothing") << date("2026-12-22") << TAlmanacShow{} << "||"
                             << "";
    QTest::newRow("六曜 only") << date("2026-12-09") << TAlmanacShow{true, false, false} << "||大安"
                               << "大安";
    QTest::newRow("旧暦 only, first day") << date("2026-12-09") << TAlmanacShow{false, true, false} << "|旧11月|"
                                          << "旧暦11月1日";
    QTest::newRow("out of range") << date("2101-03-21") << all << "||"
                                  << "";
}

void TestAlmanac::wordsFollowTheSwitches()
{
    QFETCH(QDate, day);
    QFETCH(TAlmanacShow, show);
    QFETCH(QString, cell);
    QFETCH(QString, title);
    const TAlmanacDay d = TAlmanac().Day(day);
    const TAlmanacCellText words = AlmanacCellText(d, show);
    QCOMPARE(QStringList({words.Term, words.Lunar, words.Rokuyo}).join(u'|'), cell);
    QCOMPARE(AlmanacDayText(d, show), title);
}

void TestAlmanac::range_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<bool>("valid");
    QTest::newRow("before") << date("1899-12-31") << false;
    QTest::newRow("first") << date("1900-01-01") << true;
    QTest::newRow("last") << date("2100-12-31") << true;
    QTest::newRow("after") << date("2101-01-01") << false;
    QTest::newRow("no date") << QDate() << false;
}

void TestAlmanac::range()
{
    QFETCH(QDate, day);
    QFETCH(bool, valid);
    const TAlmanacDay d = TAlmanac().Day(day);
    QCOMPARE(d.IsValid(), valid);
    QCOMPARE(LunarCellText(d).isEmpty(), !valid);
    if (valid) {
        QVERIFY(d.LunarDay >= 1 && d.LunarDay <= 30);
        QVERIFY(d.LunarMonth >= 1 && d.LunarMonth <= 12);
    }
}

void TestAlmanac::publishedMoments_data()
{
    QTest::addColumn<QDateTime>("published"); // UTC
    QTest::addColumn<bool>("newMoon");
    QTest::addColumn<double>("longitude");
    // Meeus, Astronomical Algorithms, and the observatory's 暦要項.
    const auto at = [](const char *iso) { return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate); };
    QTest::newRow("new moon 2000-01-06") << at("2000-01-06T18:14:00Z") << true << 0.0;
    QTest::newRow("new moon 2023-03-22 JST") << at("2023-03-21T17:23:00Z") << true << 0.0;
    QTest::newRow("equinox 2000") << at("2000-03-20T07:35:00Z") << false << 0.0;
    QTest::newRow("春分 2024") << at("2024-03-20T03:06:00Z") << false << 0.0;
    QTest::newRow("夏至 2024") << at("2024-06-20T20:51:00Z") << false << 90.0;
    QTest::newRow("冬至 2025") << at("2025-12-21T15:03:00Z") << false << 270.0;
}

void TestAlmanac::publishedMoments()
{
    QFETCH(QDateTime, published);
    QFETCH(bool, newMoon);
    QFETCH(double, longitude);
    const double jd = 2440587.5 + published.toMSecsSinceEpoch() / 86400000.0;
    const double computed =
        newMoon ? astro::NewMoon(astro::LunationNear(jd)) : astro::SolarLongitudeMoment(longitude, jd + 2.0);
    const double minutesOff = (computed - jd) * 1440.0;
    if (std::abs(minutesOff) > 1.0)
        QFAIL(qPrintable(QStringLiteral("%1 minutes off").arg(minutesOff)));
}

QTEST_GUILESS_MAIN(TestAlmanac)
#include "test_almanac.moc"
