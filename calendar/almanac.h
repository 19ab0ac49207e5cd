#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <array>

// One day of the old lunisolar calendar as Japanese almanacs print it.
struct TAlmanacDay
{
    int LunarMonth = 0; // 1 … 12; 0 when the date is outside the almanac's range
    int LunarDay = 0;   // 1 … 30
    bool LeapMonth = false;
    int Rokuyo = 0;     // 0 大安, 1 赤口, 2 先勝, 3 友引, 4 先負, 5 仏滅
    int SolarTerm = -1; // the sun's longitude / 15 (0 春分, 18 冬至, 21 立春 …) on the term's day, else -1

    bool IsValid() const { return LunarMonth != 0; }
};

// The old calendar (旧暦), 六曜 and the 24 solar terms. Months begin on the
// day, in Japan, of the new moon; the month holding the winter solstice is
// the 11th, and in a stretch of thirteen months from one such month to the
// next the first month without a major term (中気) is the leap month, taking
// the number before it. Counting from solstice month to solstice month, as
// the almanacs settled for 2033 (閏11月), also keeps 春分 in the 2nd month,
// 夏至 in the 5th and 秋分 in the 8th wherever that is possible.
//
// Each Gregorian year is worked out once, on first use, and kept; the kept
// years make it an object for one thread.
class TAlmanac
{
public:
    static constexpr int FirstYear = 1900;
    static constexpr int LastYear = 2100;

    static bool InRange(const QDate &date);

    // An invalid day (IsValid() false) outside FirstYear … LastYear.
    TAlmanacDay Day(const QDate &date) const;
    // The date of solar term `term` (longitude / 15) in `year`.
    QDate SolarTermDate(int year, int term) const;

private:
    struct TLunarMonth
    {
        qint64 FirstDay; // Julian day number
        int Number;
        bool Leap;
    };
    struct TYear
    {
        QList<TLunarMonth> Months; // from the month holding 1 January on; the last only ends the one before
        std::array<qint64, 24> Terms{};
    };

    const TYear &year(int year) const;
    const std::array<qint64, 24> &termDays(int year) const;
    qint64 newMoonDay(int lunation) const;

    mutable QHash<int, TYear> m_years;
    mutable QHash<int, std::array<qint64, 24>> m_termDays;
    mutable QHash<int, qint64> m_newMoonDays;
};

// The almanac the program's windows share, so a year is computed once.
const TAlmanac &SharedAlmanac();

QString RokuyoName(int rokuyo);
QString SolarTermName(int term);
// Which of the old calendar's words a view shows.
struct TAlmanacShow
{
    bool Rokuyo = false;
    bool Kyureki = false;
    bool SolarTerms = false;

    bool Any() const { return Rokuyo || Kyureki || SolarTerms; }
    bool operator==(const TAlmanacShow &) const = default;
};

// A calendar cell's words, each empty when switched off or missing.
struct TAlmanacCellText
{
    QString Term;
    QString Lunar;
    QString Rokuyo;
};
TAlmanacCellText AlmanacCellText(const TAlmanacDay &day, TAlmanacShow show);
// The title band's and the day pop-up's words: "旧暦11月5日 先負", with the
// term's name after them on its day; empty when nothing is switched on.
QString AlmanacDayText(const TAlmanacDay &day, TAlmanacShow show);

// "11/5", "閏2/1".
QString LunarDateText(const TAlmanacDay &day);
// What a calendar cell shows: "旧11月" ("旧閏2月") on a month's first day, "11/5" ("閏2/5") on the others.
QString LunarCellText(const TAlmanacDay &day);
// "旧暦11月5日", "旧暦閏2月1日".
QString LunarDateLongText(const TAlmanacDay &day);
