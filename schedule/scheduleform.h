#pragma once

#include "core/alarmparts.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <array>

class TAlarm2;
class TPrompter;

// The schedule editor's state as plain values, so that its defaults, its
// fill from a schedule and its OK rules are tested without a window.

// The date kind radios, in the dialog's order.
enum TDateKind { dkYearMonthDay, dkMonthDay, dkDay, dkDayOfWeek, dkEveryday, dkOnLaunch };
// The notice radios; the values are TPreviouseAlert::Kind.
enum TNoticeChoice { ncNone = 0, ncDays = 1, ncHours = 2, ncMinutes = 3 };

struct TScheduleForm
{
    QString Text;
    bool HasFile = false; // a file to start is set
    bool Hide = false;
    TDateKind DateKind = dkYearMonthDay;
    bool NoTime = false;
    int Year = 2000;
    int Month = 1;
    int Day = 1;
    int Hour = 0;
    int Minute = 0;
    std::array<bool, 7> Weekdays{}; // Sunday first
    TNoticeChoice Notice = ncNone;
    int AlertDays = 1;
    int AlertHours = 1;
    int AlertMinutes = 1;

    bool operator==(const TScheduleForm &) const = default;
};

// The ranges of the number fields.
constexpr int kFormYearMin = 1900, kFormYearMax = 2100;

// The recurrence kind the radio and the no-time box stand for.
quint8 AlarmTypeFor(TDateKind kind, bool noTime);
// The radio of a stored kind and whether its no-time box is on; the start-up
// kind (and an unknown one) leaves the box as it is.
TDateKind DateKindOf(quint8 alarmType, bool &noTime);

// What the dialog shows for a kind: the year, month and day fields (and which
// of them are enabled), the weekday boxes, the time fields.
struct TFormEnabling
{
    bool DateFields = false;
    bool YearEnabled = false;
    bool MonthEnabled = false;
    bool WeekdayBoxes = false;
    bool TimeEnabled = false;
    bool NoTimeEnabled = false;
};
TFormEnabling FormEnabling(TDateKind kind, bool noTime);

// The settings a new schedule starts from.
struct TNewScheduleDefaults
{
    int DateSetting = 1;
    int TimeSetting = 1;
    QTime Specific;
    QTime Previous;
    int AlertDays = 3;
    int AlertMinutes = 10;
    static TNewScheduleDefaults FromSettings();
};
// A new schedule on `day` at the moment `now` (the time setting 1).
TScheduleForm NewScheduleForm(const QDate &day, const QTime &now, const TNewScheduleDefaults &defaults);
// The editor filled from `schedule`: number fields wrap into their ranges
// (below the least shows the greatest and above the greatest the least), the
// notice's amount is brought into 1-999, and without a notice the days and
// minutes fields take the defaults.
TScheduleForm EditScheduleForm(const TAlarm2 &schedule, const TScheduleForm &before, int defaultAlertDays,
                               int defaultAlertMinutes);

// Where the dialog puts the focus after a refused OK.
enum TFormFocus { ffNone, ffText, ffDay, ffMinutesNotice };

// The OK checks in their order; each refusal shows its message through
// `prompter` and leaves the record partly written (it is the editor's own
// copy). `today` gives the year a yearly date is checked in.
[[nodiscard]] bool ApplyScheduleForm(const TScheduleForm &form, TAlarm2 &record, const QDate &today,
                                     TPrompter &prompter, TFormFocus &focus);

// A number field's rule for a stored value it cannot show.
int WrapIntoRange(int value, int least, int greatest);
