#include "ui/mainwindowhelp.h"

#include "core/helptopics.h"

QHash<QString, int> MainWindowHelpContexts()
{
    return {
        {QStringLiteral("pnlScheduleButtons"), htSchedule},
        {QStringLiteral("lvAlarmSchedules"), htSchedule},
        {QStringLiteral("memMemo"), htDailyMemo},
        {QStringLiteral("pnlCalendarStyle"), htCalendar},
        {QStringLiteral("LargeCalendar"), htCalendar},
        {QStringLiteral("cmbYear"), htCalendar},
        {QStringLiteral("cmbMonth"), htCalendar},
        {QStringLiteral("pgToDo"), htToDo},
        {QStringLiteral("pnlNoteButtons"), htNote},
        {QStringLiteral("pgScheduleManager"), htScheduleManager},
    };
}
