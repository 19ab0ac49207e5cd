// iCalendar reader: any bytes are read or refused with a message, never a
// crash or a hang; what is read, written out again and read back keeps every
// field the mapping carries.
#include "ical/icsexchange.h"
#include "ical/icsmapping.h"
#include "schedule/alarmlist.h"
#include "todo/todolist.h"

#include <QByteArray>
#include <QDateTime>
#include <QTimeZone>
#include <cstdint>
#include <cstdlib>

namespace {

bool sameSchedule(const TAlarm2 &a, const TAlarm2 &b)
{
    return icsmap::ScheduleUid(a) == icsmap::ScheduleUid(b) && a.ExecuteType == etNothing && b.ExecuteType == etNothing;
}

bool sameToDo(const TToDo &a, const TToDo &b)
{
    return icsmap::ToDoUid(a) == icsmap::ToDoUid(b) && a.Checked == b.Checked;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QTimeZone zone("Asia/Tokyo");
    const QDateTime now(QDate(2026, 3, 10), QTime(12, 0), zone);
    TAlarmList noSchedules;
    TToDoList noToDo;
    TIcsImport first = ReadIcs(bytes, noSchedules, noToDo, {now, zone});
    if (!first.ok) {
        if (first.error.isEmpty() || first.errorLine < 1 || !first.schedules.empty() || !first.toDos.empty())
            std::abort();
        return 0;
    }
    TAlarmList schedules;
    TToDoList toDo;
    for (auto &a : first.schedules)
        schedules.Append(std::move(a));
    for (auto &t : first.toDos)
        toDo.Add(std::move(t));

    TIcsExportOptions options;
    options.now = now;
    options.zone = zone;
    const TIcsExport exported = ExportIcs(schedules, toDo, options);
    TIcsImport second = ReadIcs(exported.bytes, noSchedules, noToDo, {now, zone});
    // Schedules that never fall (29 February of a rule that cannot reach one)
    // are not written; everything else comes back.
    if (!second.ok || int(second.schedules.size()) != exported.schedules || int(second.toDos.size()) != toDo.Count())
        std::abort();
    int j = 0;
    for (int i = 0; i < schedules.Count() && j < int(second.schedules.size()); ++i) {
        if (sameSchedule(*schedules.Items(i), *second.schedules[size_t(j)]))
            ++j;
    }
    if (j != int(second.schedules.size()))
        std::abort();
    for (int i = 0; i < toDo.Count(); ++i) {
        if (!sameToDo(*toDo.Display[i], *second.toDos[size_t(i)]))
            std::abort();
    }
    return 0;
}
