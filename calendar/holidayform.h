#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>

class TPrompter;
class TZoDayItem;

// The rule editor's state as plain values, so that what it shows for a rule,
// which of its fields are enabled and what its OK writes are tested without
// a window.

// The kind radios, in the editor's order.
enum THolidayRuleKind { hkYearMonthDay, hkMonthDay, hkDayOfWeek };

// The year list's choices, in its order. The last one is a rule that holds
// from its year up to a last year.
enum THolidayYearChoice { hyThisYear, hyAfterThisYear, hyBeforeThisYear, hyRange };

struct THolidayForm
{
    THolidayRuleKind Kind = hkYearMonthDay;
    bool UseNumOfDayOfWeek = false; // 曜日指定
    int Year = 2000;
    THolidayYearChoice YearChoice = hyThisYear;
    int LastYear = 2000;
    int Month = 1;
    int Day = 1; // 0 = the month's last day
    int NumOfDayOfWeek = 1; // 5 = the last
    int DayOfWeek = 0;      // 0 = Sunday
    std::array<bool, 7> DaysOfWeek{}; // the weekly rule's boxes, Sunday first
    QString Text;

    bool operator==(const THolidayForm &) const = default;
};

// The ranges of the number fields.
constexpr int kHolidayYearMin = 1900, kHolidayYearMax = 2100;
constexpr int kHolidayDayMin = 0, kHolidayDayMax = 31;
constexpr int kHolidayNumMin = 1, kHolidayNumMax = 5;

// "この年のみ", "この年以後", "この年以前", "この年から" in THolidayYearChoice order.
QStringList HolidayYearChoiceTexts();
// "日曜日" ... "土曜日".
QStringList HolidayWeekdayNames();

// The editor showing `rule`: today's date and the first choices wherever the
// rule's kind leaves a field unused, number fields brought into their ranges.
THolidayForm HolidayFormOf(const TZoDayItem &rule, const QDate &today);

// What the editor shows for the form: the weekday page or the date fields,
// and which fields are enabled.
struct THolidayFormEnabling
{
    bool WeekdayPage = false;
    bool YearFields = false; // the year and its list
    bool LastYear = false;
    bool UseNumCheck = false;
    bool NumFields = false; // "第" and the weekday list
    bool DayField = false;
    bool operator==(const THolidayFormEnabling &) const = default;
};
THolidayFormEnabling HolidayFormEnabling(const THolidayForm &form);

// Where the editor puts the focus after a refused OK; for the text, the
// character it could not store is selected.
struct THolidayFormRefusal
{
    enum TField { hfNone, hfText, hfDay, hfLastYear } Field = hfNone;
    qsizetype SelectFrom = 0;
    qsizetype SelectLength = 0;
};

// The OK: writes the form into `rule` and checks it, showing a refusal's
// message through `prompter`. Text CP932 cannot store is refused before
// anything is written; the date checks come after the fields are written,
// and a field the chosen kind does not use keeps its value in the rule.
[[nodiscard]] bool ApplyHolidayForm(const THolidayForm &form, TZoDayItem &rule, const QDate &today,
                                    TPrompter &prompter, THolidayFormRefusal &refusal);

QString LastYearBeforeFirstMessage();
