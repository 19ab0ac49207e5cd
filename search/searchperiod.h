#pragma once

#include <QDate>

// The search window's 期間: from a start year and month to an end year and
// month, whichever way round they were chosen.
struct TSearchPeriod
{
    int StartYear = 0;
    int StartMonth = 0;
    int EndYear = 0;
    int EndMonth = 0;

    // The first day of the earlier month and the last day of the later one.
    QDate FirstDay() const;
    QDate LastDay() const;
};

// Whether `date` lies within the period.
bool InPeriod(const TSearchPeriod &period, const QDate &date);
// Whether a day that comes every year, `month`/`day`, falls inside the period
// in the one year the rule picks: the year of the period's last day, unless
// the period spans two or more years and the month comes on or after the
// month of its first day, which picks the first day's year.
bool InPeriod(const TSearchPeriod &period, int month, int day);
