#include "search/itemnavigator.h"

#include "schedule/alarm.h"

namespace {

QDate clampedDate(int year, int month, int day)
{
    const QDate first(year, month, 1);
    if (!first.isValid())
        return {};
    return QDate(year, month, std::clamp(day, 1, first.daysInMonth()));
}

} // namespace

QDate ScheduleDateToShow(const TAlarm2 &schedule, const QDate &today)
{
    const TAlarmDateTime &when = schedule.AlarmDateTime;
    switch (schedule.AlarmType) {
    case atWeekly:
    case atWeeklyNoTime: {
        const int todayNumber = ScheduleWeekdayNumber(today.dayOfWeek());
        // Bit 0: days never stored by the editor; count from today.
        const QDate from = (when.DaysOfWeek & 1) ? today : today.addDays(1 - todayNumber);
        for (int n = 1; n <= 7; ++n)
            if (when.HasWeekday(n))
                return from.addDays(n - 1);
        return today;
    }
    case atMonthly:
    case atMonthlyNoTime:
        return clampedDate(today.year(), today.month(), when.Day);
    case atDate:
    case atDateNoTime: {
        const QDate date = clampedDate(when.Year, when.Month, when.Day);
        return date.isValid() ? date : today;
    }
    case atYearly:
    case atYearlyNoTime: {
        const QDate date = clampedDate(today.year(), when.Month, when.Day);
        return date.isValid() ? date : today;
    }
    default:
        return today;
    }
}

int FindFromSecondRow(int count, const std::function<bool(int row)> &matches)
{
    for (int i = 0; i < count; ++i) {
        const int row = (i + 1) % count;
        if (matches(row))
            return row;
    }
    return -1;
}

int FindScheduleRow(const TAlarm2 &schedule, const QStringList &times, const QStringList &contents)
{
    QString time = schedule.TimeText();
    if (schedule.ExecuteType == etShellExecute)
        time += QLatin1Char('*');
    QString first;
    if (!schedule.Lines.isEmpty()) {
        first = schedule.Lines.first();
        const qsizetype zero = first.indexOf(QChar(0));
        if (zero >= 0)
            first.truncate(zero);
    }
    const int count = int(std::min(times.size(), contents.size()));
    return FindFromSecondRow(count, [&](int row) { return times[row].startsWith(time) && contents[row] == first; });
}

TNotePathParts SplitNotePath(const QString &path)
{
    TNotePathParts parts;
    QString folder = path;
    if (!folder.endsWith(QLatin1Char('/'))) {
        const qsizetype slash = folder.lastIndexOf(QLatin1Char('/'));
        QString file = folder.mid(slash + 1);
        const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
        parts.Page = dot < 0 ? file : file.left(dot);
        folder.truncate(slash + 1);
    }
    folder.chop(1);
    parts.Note = folder.mid(folder.lastIndexOf(QLatin1Char('/')) + 1);
    return parts;
}
