#include "schedule/scheduleform.h"

#include "core/cp932.h"
#include "core/global.h"
#include "core/prompter.h"
#include "core/settingskeys.h"
#include "core/textfile.h"
#include "schedule/alarm.h"

#include <algorithm>

namespace {

struct TKindRow
{
    TDateKind kind;
    quint8 timed;
    quint8 untimed;
};
constexpr TKindRow kKinds[] = {
    {dkYearMonthDay, atDate, atDateNoTime}, {dkMonthDay, atYearly, atYearlyNoTime},
    {dkDay, atMonthly, atMonthlyNoTime},    {dkDayOfWeek, atWeekly, atWeeklyNoTime},
    {dkEveryday, atEveryDay, atEveryDayNoTime}, {dkOnLaunch, atStartUp, atStartUp},
};

} // namespace

quint8 AlarmTypeFor(TDateKind kind, bool noTime)
{
    for (const TKindRow &row : kKinds)
        if (row.kind == kind)
            return noTime ? row.untimed : row.timed;
    return atDate;
}

TDateKind DateKindOf(quint8 alarmType, bool &noTime)
{
    for (const TKindRow &row : kKinds) {
        if (row.kind == dkOnLaunch)
            continue;
        if (alarmType == row.timed || alarmType == row.untimed) {
            noTime = alarmType == row.untimed;
            return row.kind;
        }
    }
    return alarmType == atStartUp ? dkOnLaunch : dkYearMonthDay;
}

TFormEnabling FormEnabling(TDateKind kind, bool noTime)
{
    TFormEnabling e;
    e.DateFields = kind == dkYearMonthDay || kind == dkMonthDay || kind == dkDay;
    e.YearEnabled = kind == dkYearMonthDay;
    e.MonthEnabled = kind == dkYearMonthDay || kind == dkMonthDay;
    e.WeekdayBoxes = kind == dkDayOfWeek;
    e.TimeEnabled = !noTime && kind != dkOnLaunch;
    e.NoTimeEnabled = kind != dkOnLaunch;
    return e;
}

TNewScheduleDefaults TNewScheduleDefaults::FromSettings()
{
    TNewScheduleDefaults d;
    d.DateSetting = setting::DefaultScheduleDateSetting();
    d.TimeSetting = setting::DefaultScheduleTimeSetting();
    d.Specific = QTime(std::clamp(setting::DefaultScheduleSpecificHour(), 0, 23),
                       std::clamp(setting::DefaultScheduleSpecificMinute(), 0, 59));
    d.Previous = QTime(std::clamp(setting::DefaultSchedulePrevHour(), 0, 23),
                       std::clamp(setting::DefaultSchedulePrevMinute(), 0, 59));
    d.AlertDays = setting::DefaultAlertDays();
    d.AlertMinutes = setting::DefaultAlertMinutes();
    return d;
}

int WrapIntoRange(int value, int least, int greatest)
{
    if (value < least)
        return greatest;
    if (value > greatest)
        return least;
    return value;
}

TScheduleForm NewScheduleForm(const QDate &day, const QTime &now, const TNewScheduleDefaults &defaults)
{
    TScheduleForm f;
    f.Year = day.year();
    f.Month = day.month();
    f.Day = day.day();
    f.Weekdays[static_cast<size_t>(ScheduleWeekdayNumber(day.dayOfWeek()) - 1)] = true;
    switch (defaults.DateSetting) {
    case 2: f.DateKind = dkMonthDay; break;
    case 3: f.DateKind = dkDay; break;
    case 4: f.DateKind = dkDayOfWeek; break;
    case 5: f.DateKind = dkEveryday; break;
    case 6: f.DateKind = dkOnLaunch; break;
    default: f.DateKind = dkYearMonthDay; break;
    }
    QTime time = now;
    switch (defaults.TimeSetting) {
    case 2: time = defaults.Specific; break;
    case 3: time = defaults.Previous; break;
    case 4: f.NoTime = true; break;
    default: break;
    }
    f.Hour = time.hour();
    f.Minute = time.minute();
    // The amount fields hold a value even while no notice is chosen, so that
    // choosing one later starts from the user's last figures.
    f.AlertDays = std::clamp(defaults.AlertDays, kAlertAmountMin, kAlertAmountMax);
    f.AlertMinutes = std::clamp(defaults.AlertMinutes, kAlertAmountMin, kAlertAmountMax);
    return f;
}

TScheduleForm EditScheduleForm(const TAlarm2 &s, const TScheduleForm &before, int defaultAlertDays,
                               int defaultAlertMinutes)
{
    TScheduleForm f = before;
    f.Hide = s.HideFromShowSchedule != 0;
    const TAlarmDateTime &when = s.AlarmDateTime;
    f.Year = WrapIntoRange(when.Year, kFormYearMin, kFormYearMax);
    f.Month = WrapIntoRange(when.Month, 1, 12);
    f.Day = WrapIntoRange(when.Day, 1, 31);
    f.Hour = WrapIntoRange(when.Hour, 0, 23);
    f.Minute = WrapIntoRange(when.Minute, 0, 59);
    f.Text = s.Lines.join(QLatin1Char('\n'));
    f.HasFile = s.ExecuteType == etShellExecute;
    for (int n = 1; n <= 7; ++n)
        f.Weekdays[static_cast<size_t>(n - 1)] = when.HasWeekday(n);
    f.DateKind = DateKindOf(s.AlarmType, f.NoTime);
    const TPreviouseAlert &alert = s.PreviouseAlert;
    const int amount = std::clamp(alert.Amount, kAlertAmountMin, kAlertAmountMax);
    f.AlertDays = f.AlertHours = f.AlertMinutes = 1;
    switch (alert.Kind) {
    case AlertByDays: f.Notice = ncDays; f.AlertDays = amount; break;
    case AlertByHours: f.Notice = ncHours; f.AlertHours = amount; break;
    case AlertByMinutes: f.Notice = ncMinutes; f.AlertMinutes = amount; break;
    default:
        f.Notice = ncNone;
        f.AlertDays = std::clamp(defaultAlertDays, kAlertAmountMin, kAlertAmountMax);
        f.AlertMinutes = std::clamp(defaultAlertMinutes, kAlertAmountMin, kAlertAmountMax);
        break;
    }
    return f;
}

bool ApplyScheduleForm(const TScheduleForm &form, TAlarm2 &record, const QDate &today, TPrompter &prompter,
                       TFormFocus &focus)
{
    focus = ffNone;
    if (form.Text.trimmed().isEmpty() && !form.HasFile) {
        prompter.Error(QStringLiteral("予定内容が書かれていません"));
        focus = ffText;
        return false;
    }
    if (form.DateKind == dkDayOfWeek && std::none_of(form.Weekdays.begin(), form.Weekdays.end(), [](bool b) { return b; })) {
        prompter.Error(QStringLiteral("曜日が指定されていません"));
        return false;
    }
    // The schedule file holds CP932 only; a character it cannot hold would be
    // lost on the next save.
    if (const std::optional<TUnencodable> bad = FirstCp932Unencodable(form.Text)) {
        prompter.Error(UnencodableMessage(*bad));
        focus = ffText;
        return false;
    }
    record.HideFromShowSchedule = form.Hide ? 1 : 0;
    record.Lines = TextLines(form.Text);
    const quint8 type = AlarmTypeFor(form.DateKind, form.NoTime);
    record.AlarmType = type;
    TAlarmDateTime &when = record.AlarmDateTime;
    const auto storeDate = [&] {
        when.Year = static_cast<quint16>(form.Year);
        when.Month = static_cast<quint16>(form.Month);
        when.Day = static_cast<quint16>(form.Day);
    };
    const auto storeTime = [&] {
        when.Hour = static_cast<quint16>(form.Hour);
        when.Minute = static_cast<quint16>(form.Minute);
    };
    switch (form.DateKind) {
    case dkYearMonthDay:
        if (!CheckDate(prompter, today, form.Year, form.Month, form.Day)) {
            focus = ffDay;
            return false;
        }
        storeDate();
        if (type == atDate)
            storeTime();
        break;
    case dkMonthDay:
        if (!CheckDate(prompter, today, 0, form.Month, form.Day)) {
            focus = ffDay;
            return false;
        }
        storeDate();
        storeTime();
        break;
    case dkDay:
        storeDate();
        if (type == atMonthly)
            storeTime();
        break;
    case dkDayOfWeek:
        for (int n = 1; n <= 7; ++n) {
            const quint8 bit = static_cast<quint8>(1u << n);
            if (form.Weekdays[static_cast<size_t>(n - 1)])
                when.DaysOfWeek = static_cast<quint8>((when.DaysOfWeek | bit) & ~1u);
            else
                when.DaysOfWeek = static_cast<quint8>(when.DaysOfWeek & ~bit);
        }
        if (type == atWeekly)
            storeTime();
        break;
    case dkEveryday:
        if (type == atEveryDay)
            storeTime();
        break;
    case dkOnLaunch:
        break;
    }
    TPreviouseAlert &alert = record.PreviouseAlert;
    switch (form.Notice) {
    case ncNone: alert.Kind = NoAlert; break;
    case ncDays:
        alert.Kind = AlertByDays;
        alert.Amount = form.AlertDays;
        break;
    case ncHours:
        alert.Kind = AlertByHours;
        alert.Amount = form.AlertHours;
        break;
    case ncMinutes:
        if (type >= atEveryDayNoTime) {
            prompter.Error(QStringLiteral("予定の時間が指定されていないので、\r\n"
                                          "事前通知は分単位では通知できません。\r\n\r\n"));
            focus = ffMinutesNotice;
            return false;
        }
        alert.Kind = AlertByMinutes;
        alert.Amount = form.AlertMinutes;
        break;
    }
    return true;
}
