#include "almanac.h"

#include "astro.h"

#include <algorithm>

namespace {

constexpr int kWinterSolstice = 18;
constexpr double kTropicalYear = 365.2422;

// A moment (UT, as a Julian date) at noon JST of a Julian day number.
double jstNoon(qint64 dayNumber)
{
    return static_cast<double>(dayNumber) - 9.0 / 24.0;
}

bool hasMajorTerm(qint64 first, qint64 next, const QList<qint64> &majorTerms)
{
    const auto it = std::lower_bound(majorTerms.cbegin(), majorTerms.cend(), first);
    return it != majorTerms.cend() && *it < next;
}

} // namespace

bool TAlmanac::InRange(const QDate &date)
{
    return date.isValid() && date.year() >= FirstYear && date.year() <= LastYear;
}

const std::array<qint64, 24> &TAlmanac::termDays(int y) const
{
    const auto found = m_termDays.constFind(y);
    if (found != m_termDays.cend())
        return *found;
    std::array<qint64, 24> days{};
    const double vernal = jstNoon(QDate(y, 3, 20).toJulianDay());
    for (int term = 0; term < 24; ++term) {
        // Terms from 小寒 (285°) to 啓蟄 (345°) come before the vernal equinox in the year.
        const double degreesFromVernal = term * 15.0 - (term > kWinterSolstice ? 360.0 : 0.0);
        const double guess = vernal + degreesFromVernal / 360.0 * kTropicalYear;
        days[term] = astro::SolarLongitudeJstDay(term * 15.0, guess);
    }
    return *m_termDays.insert(y, days);
}

qint64 TAlmanac::newMoonDay(int lunation) const
{
    const auto found = m_newMoonDays.constFind(lunation);
    if (found != m_newMoonDays.cend())
        return *found;
    return *m_newMoonDays.insert(lunation, astro::NewMoonJstDay(lunation));
}

const TAlmanac::TYear &TAlmanac::year(int y) const
{
    const auto found = m_years.constFind(y);
    if (found != m_years.cend())
        return *found;

    // Two stretches from solstice month to solstice month cover the year: the
    // one holding 1 January and the one that starts in December.
    const qint64 solstices[3] = {termDays(y - 1)[kWinterSolstice], termDays(y)[kWinterSolstice],
                                 termDays(y + 1)[kWinterSolstice]};
    QList<qint64> majorTerms;
    for (int k = y - 1; k <= y + 1; ++k)
        for (int term = 0; term < 24; term += 2)
            majorTerms.append(termDays(k)[term]);
    std::sort(majorTerms.begin(), majorTerms.end());

    QList<qint64> newMoons;
    const int firstLunation = astro::LunationNear(jstNoon(solstices[0])) - 2;
    const int lastLunation = astro::LunationNear(jstNoon(solstices[2])) + 2;
    for (int lunation = firstLunation; lunation <= lastLunation; ++lunation)
        newMoons.append(newMoonDay(lunation));
    const auto monthHolding = [&newMoons](qint64 day) {
        return static_cast<int>(std::upper_bound(newMoons.cbegin(), newMoons.cend(), day) - newMoons.cbegin()) - 1;
    };

    TYear result;
    result.Terms = termDays(y);
    for (int stretch = 0; stretch < 2; ++stretch) {
        const int from = monthHolding(solstices[stretch]);
        const int to = monthHolding(solstices[stretch + 1]);
        bool leapToPlace = to - from == 13;
        int number = 11;
        for (int i = from; i < to; ++i) {
            bool leap = false;
            if (i != from) {
                if (leapToPlace && !hasMajorTerm(newMoons[i], newMoons[i + 1], majorTerms)) {
                    leap = true;
                    leapToPlace = false;
                } else {
                    number = number % 12 + 1;
                }
            }
            result.Months.append({newMoons[i], number, leap});
        }
    }
    result.Months.append({newMoons[monthHolding(solstices[2])], 11, false});
    return *m_years.insert(y, result);
}

TAlmanacDay TAlmanac::Day(const QDate &date) const
{
    TAlmanacDay day;
    if (!InRange(date))
        return day;
    const TYear &data = year(date.year());
    const qint64 dayNumber = date.toJulianDay();
    const auto next = std::upper_bound(data.Months.cbegin(), data.Months.cend(), dayNumber,
                                       [](qint64 d, const TLunarMonth &m) { return d < m.FirstDay; });
    if (next == data.Months.cbegin() || next == data.Months.cend())
        return day; // cannot happen: the months run from before 1 January to after 31 December
    const TLunarMonth &month = *(next - 1);
    day.LunarMonth = month.Number;
    day.LeapMonth = month.Leap;
    day.LunarDay = static_cast<int>(dayNumber - month.FirstDay) + 1;
    day.Rokuyo = (day.LunarMonth + day.LunarDay) % 6;
    const auto term = std::find(data.Terms.cbegin(), data.Terms.cend(), dayNumber);
    if (term != data.Terms.cend())
        day.SolarTerm = static_cast<int>(term - data.Terms.cbegin());
    return day;
}

QDate TAlmanac::SolarTermDate(int y, int term) const
{
    if (y < FirstYear || y > LastYear || term < 0 || term >= 24)
        return {};
    return QDate::fromJulianDay(year(y).Terms[term]);
}

const TAlmanac &SharedAlmanac()
{
    static const TAlmanac almanac;
    return almanac;
}

QString RokuyoName(int rokuyo)
{
    static const char16_t *const names[] = {u"大安", u"赤口", u"先勝", u"友引", u"先負", u"仏滅"};
    return rokuyo >= 0 && rokuyo < 6 ? QString::fromUtf16(names[rokuyo]) : QString();
}

QString SolarTermName(int term)
{
    static const char16_t *const names[] = {u"春分", u"清明", u"穀雨", u"立夏", u"小満", u"芒種", u"夏至", u"小暑",
                                            u"大暑", u"立秋", u"処暑", u"白露", u"秋分", u"寒露", u"霜降", u"立冬",
                                            u"小雪", u"大雪", u"冬至", u"小寒", u"大寒", u"立春", u"雨水", u"啓蟄"};
    return term >= 0 && term < 24 ? QString::fromUtf16(names[term]) : QString();
}

namespace {
QString monthText(const TAlmanacDay &day)
{
    return (day.LeapMonth ? QStringLiteral("閏") : QString()) + QString::number(day.LunarMonth);
}
} // namespace

QString LunarDateText(const TAlmanacDay &day)
{
    if (!day.IsValid())
        return {};
    return monthText(day) + u'/' + QString::number(day.LunarDay);
}

QString LunarCellText(const TAlmanacDay &day)
{
    if (!day.IsValid())
        return {};
    return day.LunarDay == 1 ? QStringLiteral("旧") + monthText(day) + QStringLiteral("月") : LunarDateText(day);
}

QString LunarDateLongText(const TAlmanacDay &day)
{
    if (!day.IsValid())
        return {};
    return QStringLiteral("旧暦") + monthText(day) + QStringLiteral("月") + QString::number(day.LunarDay) +
           QStringLiteral("日");
}

TAlmanacCellText AlmanacCellText(const TAlmanacDay &day, TAlmanacShow show)
{
    TAlmanacCellText text;
    if (!day.IsValid())
        return text;
    if (show.SolarTerms)
        text.Term = SolarTermName(day.SolarTerm);
    if (show.Kyureki)
        text.Lunar = LunarCellText(day);
    if (show.Rokuyo)
        text.Rokuyo = RokuyoName(day.Rokuyo);
    return text;
}

QString AlmanacDayText(const TAlmanacDay &day, TAlmanacShow show)
{
    if (!day.IsValid())
        return {};
    QStringList words;
    if (show.Kyureki)
        words.append(LunarDateLongText(day));
    if (show.Rokuyo)
        words.append(RokuyoName(day.Rokuyo));
    if (show.SolarTerms && day.SolarTerm >= 0)
        words.append(SolarTermName(day.SolarTerm));
    return words.join(u' ');
}
