#include "search/searchperiod.h"

namespace {

QDate firstOfMonth(int year, int month)
{
    return QDate(year, month, 1);
}

bool reversed(const TSearchPeriod &p)
{
    return firstOfMonth(p.StartYear, p.StartMonth) > firstOfMonth(p.EndYear, p.EndMonth);
}

} // namespace

QDate TSearchPeriod::FirstDay() const
{
    return reversed(*this) ? firstOfMonth(EndYear, EndMonth) : firstOfMonth(StartYear, StartMonth);
}

QDate TSearchPeriod::LastDay() const
{
    const QDate first = reversed(*this) ? firstOfMonth(StartYear, StartMonth) : firstOfMonth(EndYear, EndMonth);
    return first.addDays(first.daysInMonth() - 1);
}

bool InPeriod(const TSearchPeriod &period, const QDate &date)
{
    return date.isValid() && date >= period.FirstDay() && date <= period.LastDay();
}

bool InPeriod(const TSearchPeriod &period, int month, int day)
{
    const QDate first = period.FirstDay();
    const QDate last = period.LastDay();
    const int year = (first.year() == last.year() || month < first.month()) ? last.year() : first.year();
    if (month < 1 || month > 12 || day < 1)
        return false;
    // A yearly day on 29 February stands for the end of February in a
    // common year: such a schedule is about February, and a period that
    // covers that February should list it.
    if (month == 2 && day == 29 && !QDate::isLeapYear(year))
        day = 28;
    return InPeriod(period, QDate(year, month, day));
}
