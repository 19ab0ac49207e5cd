#pragma once

#include "core/alarmparts.h"
#include "core/datetime.h"

#include <QDateTime>

// A ToDo item's last notice: its kind (AlertByDays …), its amount and the
// moment it was last given (0 for never).
inline TPreviouseAlert PreviousAlert(quint8 kind, qint32 amount, double lastAlerted)
{
    TPreviouseAlert n;
    n.Kind = kind;
    n.Amount = amount;
    n.LastAlerted = lastAlerted;
    return n;
}

// A moment in the form todo.dat and the ToDo timer keep it.
inline double StoredMoment(int y, int m, int d, int h = 0, int n = 0, int s = 0)
{
    return qmdt::fromDateTime(QDateTime(QDate(y, m, d), QTime(h, n, s)));
}
