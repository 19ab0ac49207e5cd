#include "schedule/scheduledrop.h"

#include "schedule/alarm.h"
#include "schedule/alarmlist.h"

quint8 DroppedAlarmType(quint8 alarmType)
{
    return alarmType >= atEveryDayNoTime ? quint8(atDateNoTime) : quint8(atDate);
}

QString DropQuestion(const TAlarm &dragged, const QDate &day, bool copy)
{
    const QString title = dragged.Lines.isEmpty() ? QString() : dragged.Lines.first().trimmed();
    return QStringLiteral("[") + dragged.DateText() + QLatin1Char(' ') + dragged.TimeText() + QLatin1Char(' ') + title
           + QStringLiteral("] を\r\n") + day.toString(QStringLiteral("yyyy/MM/dd"))
           + (copy ? QStringLiteral("にコピーします。\r\n") : QStringLiteral("に移動します。\r\n"))
           + QStringLiteral("よろしいですか？");
}

TAlarm2 *ApplyDrop(TAlarmList &list, TAlarm2 *dragged, const QDate &day, bool copy)
{
    TAlarm2 moved;
    moved.Assign(*dragged);
    moved.AlarmType = DroppedAlarmType(dragged->AlarmType);
    moved.AlarmDateTime.Year = quint16(day.year());
    moved.AlarmDateTime.Month = quint16(day.month());
    moved.AlarmDateTime.Day = quint16(day.day());
    TAlarm2 *added = list.Add(moved);
    if (!copy)
        list.Remove(dragged);
    return added;
}
