#include "calendar/holidayform.h"

#include "calendar/dayitem.h"
#include "core/cp932.h"
#include "core/global.h"
#include "core/prompter.h"

#include <algorithm>

namespace {

THolidayYearChoice yearChoiceOf(const TZoDayItem &rule)
{
    switch (rule.YearType) {
    case ytAfterThisYear:
        return rule.LastYear != 0 ? hyRange : hyAfterThisYear;
    case ytBeforeThisYear:
        return hyBeforeThisYear;
    case ytThisYear:
        break;
    }
    return hyThisYear;
}

int yearInRange(int year)
{
    return std::clamp(year, kHolidayYearMin, kHolidayYearMax);
}

void loadYear(THolidayForm &f, const TZoDayItem &rule)
{
    f.YearChoice = yearChoiceOf(rule);
    f.Year = yearInRange(rule.Year);
    f.LastYear = f.YearChoice == hyRange ? yearInRange(rule.LastYear) : f.Year;
}

void loadNth(THolidayForm &f, const TZoDayItem &rule)
{
    f.UseNumOfDayOfWeek = true;
    f.Month = std::clamp(int(rule.Month), 1, 12);
    f.NumOfDayOfWeek = std::clamp(int(rule.NumOfDayOfWeek), kHolidayNumMin, kHolidayNumMax);
    f.DayOfWeek = FirstWeekdayOfSet(rule.DaysOfWeek);
}

void loadMonthDay(THolidayForm &f, const TZoDayItem &rule)
{
    f.Month = std::clamp(int(rule.Month), 1, 12);
    f.Day = std::clamp(int(rule.Day), kHolidayDayMin, kHolidayDayMax);
}

TZoDaysOfWeek oneWeekday(int weekday)
{
    return TZoDaysOfWeek{TZoDayOfWeek(std::clamp(weekday, 0, 6))};
}

} // namespace

QStringList HolidayYearChoiceTexts()
{
    return {QStringLiteral("この年のみ"), QStringLiteral("この年以後"), QStringLiteral("この年以前"),
            QStringLiteral("この年から")};
}

QStringList HolidayWeekdayNames()
{
    return {QStringLiteral("日曜日"), QStringLiteral("月曜日"), QStringLiteral("火曜日"), QStringLiteral("水曜日"),
            QStringLiteral("木曜日"), QStringLiteral("金曜日"), QStringLiteral("土曜日")};
}

QString LastYearBeforeFirstMessage()
{
    return QStringLiteral("終わりの年には、始まりの年と同じか\r\nそれより後の年を指定してください");
}

THolidayForm HolidayFormOf(const TZoDayItem &rule, const QDate &today)
{
    THolidayForm f;
    f.Year = yearInRange(today.year());
    f.LastYear = f.Year;
    f.Month = today.month();
    f.Day = today.day();
    f.Text = rule.DayText;
    switch (rule.DayType) {
    case dtDayOfWeek:
        f.Kind = hkDayOfWeek;
        for (int w = 0; w < 7; ++w)
            f.DaysOfWeek[size_t(w)] = rule.DaysOfWeek.contains(w);
        break;
    case dtMonthDay:
        f.Kind = hkMonthDay;
        loadMonthDay(f, rule);
        break;
    case dtMonthDayOfWeekNum:
        f.Kind = hkMonthDay;
        loadNth(f, rule);
        break;
    case dtYearMonthDay:
        f.Kind = hkYearMonthDay;
        loadYear(f, rule);
        loadMonthDay(f, rule);
        break;
    case dtYearMonthDayOfWeekNum:
        f.Kind = hkYearMonthDay;
        loadYear(f, rule);
        loadNth(f, rule);
        break;
    }
    return f;
}

THolidayFormEnabling HolidayFormEnabling(const THolidayForm &form)
{
    THolidayFormEnabling e;
    if (form.Kind == hkDayOfWeek) {
        e.WeekdayPage = true;
        return e;
    }
    e.YearFields = form.Kind == hkYearMonthDay;
    e.LastYear = e.YearFields && form.YearChoice == hyRange;
    e.UseNumCheck = true;
    e.NumFields = form.UseNumOfDayOfWeek;
    e.DayField = !form.UseNumOfDayOfWeek;
    return e;
}

bool ApplyHolidayForm(const THolidayForm &form, TZoDayItem &rule, const QDate &today, TPrompter &prompter,
                      THolidayFormRefusal &refusal)
{
    refusal = {};
    // The day files hold CP932 only: a character they cannot hold would be
    // lost when the list is saved.
    if (const std::optional<TUnencodable> bad = FirstCp932Unencodable(form.Text)) {
        prompter.Error(UnencodableMessage(*bad));
        refusal = {THolidayFormRefusal::hfText, bad->position, bad->length};
        return false;
    }
    if (form.Kind == hkYearMonthDay && form.YearChoice == hyRange && form.LastYear < form.Year) {
        prompter.Error(LastYearBeforeFirstMessage());
        refusal.Field = THolidayFormRefusal::hfLastYear;
        return false;
    }
    rule.DayText = form.Text;
    if (form.Kind == hkDayOfWeek) {
        rule.DayType = dtDayOfWeek;
        TZoDaysOfWeek set;
        for (int w = 0; w < 7; ++w)
            if (form.DaysOfWeek[size_t(w)])
                set.insert(TZoDayOfWeek(w));
        rule.DaysOfWeek = set;
        return true;
    }
    const bool everyYear = form.Kind == hkMonthDay;
    rule.Month = quint16(form.Month);
    if (!everyYear) {
        rule.Year = quint16(form.Year);
        switch (form.YearChoice) {
        case hyThisYear: rule.YearType = ytThisYear; break;
        case hyBeforeThisYear: rule.YearType = ytBeforeThisYear; break;
        case hyAfterThisYear:
            rule.YearType = ytAfterThisYear;
            rule.LastYear = 0;
            break;
        case hyRange:
            rule.YearType = ytAfterThisYear;
            rule.LastYear = quint16(form.LastYear);
            break;
        }
    }
    if (form.UseNumOfDayOfWeek) {
        rule.DayType = everyYear ? dtMonthDayOfWeekNum : dtYearMonthDayOfWeekNum;
        rule.NumOfDayOfWeek = quint8(form.NumOfDayOfWeek);
        rule.DaysOfWeek = oneWeekday(form.DayOfWeek);
        return true;
    }
    rule.DayType = everyYear ? dtMonthDay : dtYearMonthDay;
    rule.Day = quint16(form.Day);
    if (form.Day != 0 && !CheckDate(prompter, today, everyYear ? 0 : form.Year, form.Month, form.Day)) {
        refusal.Field = THolidayFormRefusal::hfDay;
        return false;
    }
    return true;
}
