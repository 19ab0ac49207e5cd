#include "calendar/dateex.h"
#include "calendar/holidaytable.h"

#include <QHash>
#include <QtTest>

// Every date from 1955 to 2026 against the national holidays as they were
// published, date by date: no rule of the engine is restated here, so a
// mistake in its table cannot be copied into the expectation.
namespace {

// The national holidays as the Cabinet Office publishes them, one line a
// year: month, day and the holiday's letter in kNames. The equinox days,
// the days of special acts and the substitute and citizens' holidays have
// their own lists below.
constexpr const char16_t *kNames[] = {
    u"元日",     u"成人の日", u"建国記念の日", u"天皇誕生日", u"みどりの日",   u"昭和の日", u"憲法記念日",  u"こどもの日",
    u"海の日",   u"山の日",   u"敬老の日",     u"体育の日",   u"スポーツの日", u"文化の日", u"勤労感謝の日",
};

const char *const kPublished[] = {
    "1955: 0101a 0115b 0429d 0503g 0505h 1103n 1123o",
    "1956: 0101a 0115b 0429d 0503g 0505h 1103n 1123o",
    "1957: 0101a 0115b 0429d 0503g 0505h 1103n 1123o",
    "1958: 0101a 0115b 0429d 0503g 0505h 1103n 1123o",
    "1959: 0101a 0115b 0429d 0503g 0505h 1103n 1123o",
    "1960: 0101a 0115b 0429d 0503g 0505h 1103n 1123o",
    "1961: 0101a 0115b 0429d 0503g 0505h 1103n 1123o",
    "1962: 0101a 0115b 0429d 0503g 0505h 1103n 1123o",
    "1963: 0101a 0115b 0429d 0503g 0505h 1103n 1123o",
    "1964: 0101a 0115b 0429d 0503g 0505h 1103n 1123o",
    "1965: 0101a 0115b 0429d 0503g 0505h 1103n 1123o",
    "1966: 0101a 0115b 0429d 0503g 0505h 0915k 1010l 1103n 1123o",
    "1967: 0101a 0115b 0211c 0429d 0503g 0505h 0915k 1010l 1103n 1123o",
    "1968: 0101a 0115b 0211c 0429d 0503g 0505h 0915k 1010l 1103n 1123o",
    "1969: 0101a 0115b 0211c 0429d 0503g 0505h 0915k 1010l 1103n 1123o",
    "1970: 0101a 0115b 0211c 0429d 0503g 0505h 0915k 1010l 1103n 1123o",
    "1971: 0101a 0115b 0211c 0429d 0503g 0505h 0915k 1010l 1103n 1123o",
    "1972: 0101a 0115b 0211c 0429d 0503g 0505h 0915k 1010l 1103n 1123o",
    "1973: 0101a 0115b 0211c 0429d 0503g 0505h 0915k 1010l 1103n 1123o",
    "1974: 0101a 0115b 0211c 0429d 0503g 0505h 0915k 1010l 1103n 1123o",
    "1975: 0101a 0115b 0211c 0429d 0503g 0505h 0915k 1010l 1103n 1123o",
    "1976: 0101a 0115b 0211c 0429d 0503g 0505h 0915k 1010l 1103n 1123o",
    "1977: 0101a 0115b 0211c 0429d 0503g 0505h 0915k 1010l 1103n 1123o",
    "1978: 0101a 0115b 0211c 0429d 0503g 0505h 0915k 1010l 1103n 1123o",
    "1979: 0101a 0115b 0211c 0429d 0503g 0505h 0915k 1010l 1103n 1123o",
    "1980: 0101a 0115b 0211c 0429d 0503g 0505h 0915k 1010l 1103n 1123o",
    "1981: 0101a 0115b 0211c 0429d 0503g 0505h 0915k 1010l 1103n 1123o",
    "1982: 0101a 0115b 0211c 0429d 0503g 0505h 0915k 1010l 1103n 1123o",
    "1983: 0101a 0115b 0211c 0429d 0503g 0505h 0915k 1010l 1103n 1123o",
    "1984: 0101a 0115b 0211c 0429d 0503g 0505h 0915k 1010l 1103n 1123o",
    "1985: 0101a 0115b 0211c 0429d 0503g 0505h 0915k 1010l 1103n 1123o",
    "1986: 0101a 0115b 0211c 0429d 0503g 0505h 0915k 1010l 1103n 1123o",
    "1987: 0101a 0115b 0211c 0429d 0503g 0505h 0915k 1010l 1103n 1123o",
    "1988: 0101a 0115b 0211c 0429d 0503g 0505h 0915k 1010l 1103n 1123o",
    "1989: 0101a 0115b 0211c 0429e 0503g 0505h 0915k 1010l 1103n 1123o 1223d",
    "1990: 0101a 0115b 0211c 0429e 0503g 0505h 0915k 1010l 1103n 1123o 1223d",
    "1991: 0101a 0115b 0211c 0429e 0503g 0505h 0915k 1010l 1103n 1123o 1223d",
    "1992: 0101a 0115b 0211c 0429e 0503g 0505h 0915k 1010l 1103n 1123o 1223d",
    "1993: 0101a 0115b 0211c 0429e 0503g 0505h 0915k 1010l 1103n 1123o 1223d",
    "1994: 0101a 0115b 0211c 0429e 0503g 0505h 0915k 1010l 1103n 1123o 1223d",
    "1995: 0101a 0115b 0211c 0429e 0503g 0505h 0915k 1010l 1103n 1123o 1223d",
    "1996: 0101a 0115b 0211c 0429e 0503g 0505h 0720i 0915k 1010l 1103n 1123o 1223d",
    "1997: 0101a 0115b 0211c 0429e 0503g 0505h 0720i 0915k 1010l 1103n 1123o 1223d",
    "1998: 0101a 0115b 0211c 0429e 0503g 0505h 0720i 0915k 1010l 1103n 1123o 1223d",
    "1999: 0101a 0115b 0211c 0429e 0503g 0505h 0720i 0915k 1010l 1103n 1123o 1223d",
    "2000: 0101a 0110b 0211c 0429e 0503g 0505h 0720i 0915k 1009l 1103n 1123o 1223d",
    "2001: 0101a 0108b 0211c 0429e 0503g 0505h 0720i 0915k 1008l 1103n 1123o 1223d",
    "2002: 0101a 0114b 0211c 0429e 0503g 0505h 0720i 0915k 1014l 1103n 1123o 1223d",
    "2003: 0101a 0113b 0211c 0429e 0503g 0505h 0721i 0915k 1013l 1103n 1123o 1223d",
    "2004: 0101a 0112b 0211c 0429e 0503g 0505h 0719i 0920k 1011l 1103n 1123o 1223d",
    "2005: 0101a 0110b 0211c 0429e 0503g 0505h 0718i 0919k 1010l 1103n 1123o 1223d",
    "2006: 0101a 0109b 0211c 0429e 0503g 0505h 0717i 0918k 1009l 1103n 1123o 1223d",
    "2007: 0101a 0108b 0211c 0429f 0503g 0504e 0505h 0716i 0917k 1008l 1103n 1123o 1223d",
    "2008: 0101a 0114b 0211c 0429f 0503g 0504e 0505h 0721i 0915k 1013l 1103n 1123o 1223d",
    "2009: 0101a 0112b 0211c 0429f 0503g 0504e 0505h 0720i 0921k 1012l 1103n 1123o 1223d",
    "2010: 0101a 0111b 0211c 0429f 0503g 0504e 0505h 0719i 0920k 1011l 1103n 1123o 1223d",
    "2011: 0101a 0110b 0211c 0429f 0503g 0504e 0505h 0718i 0919k 1010l 1103n 1123o 1223d",
    "2012: 0101a 0109b 0211c 0429f 0503g 0504e 0505h 0716i 0917k 1008l 1103n 1123o 1223d",
    "2013: 0101a 0114b 0211c 0429f 0503g 0504e 0505h 0715i 0916k 1014l 1103n 1123o 1223d",
    "2014: 0101a 0113b 0211c 0429f 0503g 0504e 0505h 0721i 0915k 1013l 1103n 1123o 1223d",
    "2015: 0101a 0112b 0211c 0429f 0503g 0504e 0505h 0720i 0921k 1012l 1103n 1123o 1223d",
    "2016: 0101a 0111b 0211c 0429f 0503g 0504e 0505h 0718i 0811j 0919k 1010l 1103n 1123o 1223d",
    "2017: 0101a 0109b 0211c 0429f 0503g 0504e 0505h 0717i 0811j 0918k 1009l 1103n 1123o 1223d",
    "2018: 0101a 0108b 0211c 0429f 0503g 0504e 0505h 0716i 0811j 0917k 1008l 1103n 1123o 1223d",
    "2019: 0101a 0114b 0211c 0429f 0503g 0504e 0505h 0715i 0811j 0916k 1014l 1103n 1123o",
    "2020: 0101a 0113b 0211c 0223d 0429f 0503g 0504e 0505h 0921k 1103n 1123o",
    "2021: 0101a 0111b 0211c 0223d 0429f 0503g 0504e 0505h 0920k 1103n 1123o",
    "2022: 0101a 0110b 0211c 0223d 0429f 0503g 0504e 0505h 0718i 0811j 0919k 1010m 1103n 1123o",
    "2023: 0101a 0109b 0211c 0223d 0429f 0503g 0504e 0505h 0717i 0811j 0918k 1009m 1103n 1123o",
    "2024: 0101a 0108b 0211c 0223d 0429f 0503g 0504e 0505h 0715i 0811j 0916k 1014m 1103n 1123o",
    "2025: 0101a 0113b 0211c 0223d 0429f 0503g 0504e 0505h 0721i 0811j 0915k 1013m 1103n 1123o",
    "2026: 0101a 0112b 0211c 0223d 0429f 0503g 0504e 0505h 0720i 0811j 0921k 1012m 1103n 1123o",
};

// Days fixed by special acts: the Olympic moves of 2020 and 2021 and the
// imperial ceremonies.
struct TOneOff
{
    const char16_t *name;
    int year, month, day;
};

constexpr TOneOff kOneOffs[] = {
    {u"結婚の儀", 1959, 4, 10}, {u"大喪の礼", 1989, 2, 24},     {u"即位礼正殿の儀", 1990, 11, 12},
    {u"結婚の儀", 1993, 6, 9},  {u"即位の日", 2019, 5, 1},      {u"即位礼正殿の儀", 2019, 10, 22},
    {u"海の日", 2020, 7, 23},   {u"スポーツの日", 2020, 7, 24}, {u"山の日", 2020, 8, 10},
    {u"海の日", 2021, 7, 22},   {u"スポーツの日", 2021, 7, 23}, {u"山の日", 2021, 8, 8},
};

// The equinox days as announced, one digit per year from 1955: the March
// day minus 19 and the September day minus 21.
constexpr char kVernal[] = "222221222122212221222122212221222122211221122112211221122112211221122111";
constexpr char kAutumnal[] = "322232223222322232223222322222222222222222222222222222222122212221222122";

// Every substitute holiday (振替休日) since the clause took effect.
const char *const kFurikae[] = {
    "1973: 0430 0924",
    "1974: 0506 0916 1104",
    "1975: 1124",
    "1976: 1011",
    "1978: 0102 0116",
    "1979: 0212 0430",
    "1980: 1124",
    "1981: 0504",
    "1982: 0322 1011",
    "1984: 0102 0116 0430 0924",
    "1985: 0506 0916 1104",
    "1986: 1124",
    "1987: 0504",
    "1988: 0321",
    "1989: 0102 0116",
    "1990: 0212 0430 0924 1224",
    "1991: 0506 0916 1104",
    "1992: 0504",
    "1993: 1011",
    "1995: 0102 0116",
    "1996: 0212 0506 0916 1104",
    "1997: 0721 1124",
    "1998: 0504",
    "1999: 0322 1011",
    "2001: 0212 0430 0924 1224",
    "2002: 0506 0916 1104",
    "2003: 1124",
    "2005: 0321",
    "2006: 0102",
    "2007: 0212 0430 0924 1224",
    "2008: 0506 1124",
    "2009: 0506",
    "2010: 0322",
    "2012: 0102 0430 1224",
    "2013: 0506 1104",
    "2014: 0506 1124",
    "2015: 0506",
    "2016: 0321",
    "2017: 0102",
    "2018: 0212 0430 0924 1224",
    "2019: 0506 0812 1104",
    "2020: 0224 0506",
    "2021: 0809",
    "2023: 0102",
    "2024: 0212 0506 0812 0923 1104",
    "2025: 0224 0506 1124",
    "2026: 0506",
};

// Every citizens' holiday (国民の休日).
const char *const kKokumin[] = {
    "1988: 0504", "1989: 0504", "1990: 0504", "1991: 0504",      "1993: 0504", "1994: 0504", "1995: 0504",
    "1996: 0504", "1999: 0504", "2000: 0504", "2001: 0504",      "2002: 0504", "2004: 0504", "2005: 0504",
    "2006: 0504", "2009: 0922", "2015: 0922", "2019: 0430 0502", "2026: 0922",
};

QList<QDate> parseDays(const char *const *lines, size_t count)
{
    QList<QDate> out;
    for (size_t i = 0; i < count; ++i) {
        const QString line = QString::fromLatin1(lines[i]);
        const int year = line.left(4).toInt();
        for (const QString &md : line.mid(6).split(QLatin1Char(' ')))
            out << QDate(year, md.left(2).toInt(), md.mid(2, 2).toInt());
    }
    return out;
}

struct TExpected
{
    QString name;
    bool furikae = false;
};

QHash<QDate, TExpected> expectedDays(int firstYear, int lastYear, int &doubleNamed)
{
    QHash<QDate, TExpected> days;
    auto name = [&](const QDate &d, const char16_t *text) {
        TExpected &e = days[d];
        if (!e.name.isEmpty()) // the law never gives a day two names
            ++doubleNamed;
        e.name = QString::fromUtf16(text);
    };
    for (const char *line : kPublished) {
        const QString text = QString::fromLatin1(line);
        const int year = text.left(4).toInt();
        if (year < firstYear || year > lastYear)
            continue;
        for (const QString &day : text.mid(6).split(QLatin1Char(' ')))
            name(QDate(year, day.left(2).toInt(), day.mid(2, 2).toInt()), kNames[day.at(4).unicode() - u'a']);
    }
    for (int y = firstYear; y <= lastYear; ++y) {
        name(QDate(y, 3, 19 + (kVernal[y - 1955] - '0')), u"春分の日");
        name(QDate(y, 9, 21 + (kAutumnal[y - 1955] - '0')), u"秋分の日");
    }
    for (const TOneOff &o : kOneOffs)
        name(QDate(o.year, o.month, o.day), o.name);
    for (const QDate &d : parseDays(kFurikae, std::size(kFurikae))) {
        if (days.contains(d))
            ++doubleNamed;
        days[d].name = QStringLiteral("振替休日");
        days[d].furikae = true;
    }
    for (const QDate &d : parseDays(kKokumin, std::size(kKokumin)))
        name(d, u"国民の休日");
    return days;
}

} // namespace

class TestHolidayLaw : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void tablesAreComplete();
    void everyDateFrom1955To2026();
};

void TestHolidayLaw::tablesAreComplete()
{
    QCOMPARE(int(std::strlen(kVernal)), 2026 - 1955 + 1);
    QCOMPARE(int(std::strlen(kAutumnal)), 2026 - 1955 + 1);
    QCOMPARE(int(std::size(kPublished)), 2026 - 1955 + 1);
    QCOMPARE(parseDays(kPublished, std::size(kPublished)).size(), 779);
    QCOMPARE(parseDays(kFurikae, std::size(kFurikae)).size(), 95);
    QCOMPARE(parseDays(kKokumin, std::size(kKokumin)).size(), 20);
}

void TestHolidayLaw::everyDateFrom1955To2026()
{
    TZoDateEx engine;
    engine.SetAutoEquinox(true);
    engine.SetAutoFurikae(true);
    engine.SetAutoKokumin(true);
    FillBuiltInHolidays(*engine.HolidayList());

    int doubleNamed = 0;
    const QHash<QDate, TExpected> law = expectedDays(1955, 2026, doubleNamed);
    QCOMPARE(doubleNamed, 0);
    int holidays = 0, mismatches = 0;
    for (QDate d(1955, 1, 1); d <= QDate(2026, 12, 31); d = d.addDays(1)) {
        const TExpected e = law.value(d);
        TZoDayKinds expected;
        if (d.dayOfWeek() == Qt::Sunday)
            expected |= dkSunday;
        if (d.dayOfWeek() == Qt::Saturday)
            expected |= dkSaturday;
        if (!e.name.isEmpty())
            expected |= e.furikae ? dkFurikae : dkHoliday;
        holidays += e.name.isEmpty() ? 0 : 1;

        bool special = true, dayOff = true, holiday = false;
        const QString text = engine.GetDayText(d, &special, &dayOff, &holiday);
        const TZoDayKinds kinds = engine.GetDayKinds(d);
        if (kinds != expected || text != e.name || holiday == e.name.isEmpty() || special || dayOff) {
            // Report every wrong day, not only the first.
            qWarning("%s: kinds %d expected %d, text \"%s\" expected \"%s\"", qPrintable(d.toString(Qt::ISODate)),
                     int(kinds), int(expected), qPrintable(text), qPrintable(e.name));
            ++mismatches;
        }
    }
    QCOMPARE(mismatches, 0);
    QCOMPARE(holidays, law.size());
}

QTEST_GUILESS_MAIN(TestHolidayLaw)
#include "test_holidaylaw.moc"
