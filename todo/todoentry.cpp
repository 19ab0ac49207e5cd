#include "todo/todoentry.h"

#include "core/cp932.h"
#include "core/datetime.h"

#include <algorithm>

TToDoEntry NewToDoEntry(const QDate &today)
{
    TToDoEntry e;
    e.Date = today;
    return e;
}

TToDoEntry ToDoEntryOf(const TToDo &item, const QDate &today)
{
    TToDoEntry e = NewToDoEntry(today);
    e.Text = item.Text;
    e.Urgent = item.Urgent;
    e.Important = item.Important;
    const QDateTime limit = todofmt::Moment(item.LimitDateTime);
    if (item.UseDate) {
        e.UseDate = true;
        e.Date = limit.date();
    }
    if (item.UseDate && item.UseTime) {
        e.UseTime = true;
        e.Hour = limit.time().hour();
        e.Minute = limit.time().minute();
    }
    if (item.PrevAlert.Kind == AlertByDays) {
        e.Notice = TToDoEntry::enByDays;
        e.Days = std::clamp(int(item.PrevAlert.Amount), 1, kToDoMaxAlertDays);
    } else if (item.PrevAlert.Kind == AlertByMinutes) {
        e.Notice = TToDoEntry::enByMinutes;
        e.Minutes = std::clamp(int(item.PrevAlert.Amount), 1, kToDoMaxAlertMinutes);
    }
    return e;
}

TToDoEnables ToDoEnables(const TToDoEntry &entry)
{
    TToDoEnables on;
    on.Date = entry.UseDate;
    on.UseTime = entry.UseDate;
    on.Time = entry.UseDate && entry.UseTime;
    on.ByDays = entry.UseDate;
    on.ByMinutes = on.Time;
    on.DaysField = on.ByDays && entry.Notice == TToDoEntry::enByDays;
    on.MinutesField = on.ByMinutes && entry.Notice == TToDoEntry::enByMinutes;
    return on;
}

void SwitchToDoUseDate(TToDoEntry &entry, bool on)
{
    entry.UseDate = on;
    if (!on) {
        SwitchToDoUseTime(entry, false);
        entry.Notice = TToDoEntry::enNone;
    }
}

void SwitchToDoUseTime(TToDoEntry &entry, bool on)
{
    entry.UseTime = on;
    if (!on && entry.Notice == TToDoEntry::enByMinutes)
        entry.Notice = TToDoEntry::enByDays;
}

std::optional<TToDoEntryProblem> CheckToDoEntry(const TToDoEntry &entry)
{
    if (todofmt::TrimControls(entry.Text).isEmpty())
        return TToDoEntryProblem{true, QString::fromUtf8(kToDoTextMissingMessage), 0, 0};
    if (const std::optional<TUnencodable> bad = FirstCp932Unencodable(entry.Text))
        return TToDoEntryProblem{false, UnencodableMessage(*bad), bad->position, bad->length};
    return std::nullopt;
}

void ApplyToDoEntry(const TToDoEntry &entry, TToDo &item, bool editing)
{
    item.Text = entry.Text;
    item.Urgent = entry.Urgent;
    item.Important = entry.Important;
    item.UseDate = entry.UseDate;
    if (entry.UseDate)
        item.LimitDateTime = qmdt::fromDate(entry.Date);
    item.UseTime = entry.UseDate && entry.UseTime;
    if (item.UseTime)
        item.LimitDateTime = qmdt::fromDateTime(QDateTime(entry.Date, QTime(entry.Hour, entry.Minute)));
    switch (entry.Notice) {
    case TToDoEntry::enNone:
        item.PrevAlert.Kind = NoAlert;
        break;
    case TToDoEntry::enByDays:
        item.PrevAlert.Kind = AlertByDays;
        item.PrevAlert.Amount = entry.Days;
        break;
    case TToDoEntry::enByMinutes:
        if (!editing || item.UseTime) {
            item.PrevAlert.Kind = AlertByMinutes;
            item.PrevAlert.Amount = entry.Minutes;
        }
        break;
    }
    item.AlarmedDateTime = 0;
    item.PrevAlert.LastAlerted = 0;
}
