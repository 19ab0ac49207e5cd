#pragma once

#include "schedule/alarm.h"

#include <QStringList>

// A schedule of `kind` at the given date and time with its text, every other
// field as a new record has it.
inline TAlarm2 MakeSchedule(quint8 kind, int y, int mo, int d, int h, int mi, const QStringList &lines)
{
    TAlarm2 a;
    a.AlarmType = kind;
    a.AlarmDateTime = {quint16(y), quint16(mo), quint16(d), quint16(h), quint16(mi), 0x01};
    a.Lines = lines;
    return a;
}
