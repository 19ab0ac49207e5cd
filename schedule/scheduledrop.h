#pragma once

#include <QDate>
#include <QString>

class TAlarm;
class TAlarm2;
class TAlarmList;

// A schedule dropped on a calendar day becomes a one-date schedule there:
// timed kinds keep their time, untimed ones and the start-up kind have none.
quint8 DroppedAlarmType(quint8 alarmType);

// The question a drop asks, e.g.
// "[月曜日 10:00 会議] を\r\n2000/03/15に移動します。\r\nよろしいですか？".
QString DropQuestion(const TAlarm &dragged, const QDate &day, bool copy);

// Carries out a confirmed drop: a copy of `dragged` (every field kept, the
// stamps and the notice included) on `day` is appended, and for a move the
// dragged schedule is removed. Returns the new record.
TAlarm2 *ApplyDrop(TAlarmList &list, TAlarm2 *dragged, const QDate &day, bool copy);
