// Usage: bench_ical FOLDER   (a folder written by quillmere-gendata)
// iCalendar export (the folder's schedules, ToDo items and daily memos to a
// file) and import (that file read into an empty folder's records) of the
// large folder, each against the yardstick of reading and writing the same
// folder's schedule.dat, measured in the same run.
// Target: export and import each under 2 s.
#include "bench/benchreport.h"
#include "core/appglobal.h"
#include "core/datafolderpaths.h"
#include "core/datetime.h"
#include "ical/icsexchange.h"
#include "schedule/alarmtimer.h"
#include "todo/todofile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString folder = BenchDataFolder(argc, argv, "bench_ical");
    if (folder.isEmpty())
        return 2;
    const TDataFolderPaths paths(folder);
    QTemporaryDir scratch;
    const QString schedulePath = paths.ScheduleFile();
    const QDateTime now = QDateTime::currentDateTime();

    TAlarmTimer timer;
    TToDoList toDo;
    if (!timer.LoadFromFile(schedulePath, false).ok() ||
        !ReadToDoList(paths.ToDoFile(), toDo, qmdt::fromDateTime(now)).ok) {
        std::fprintf(stderr, "cannot read the folder %s\n", qPrintable(folder));
        return 1;
    }
    std::printf("schedules %d, ToDo items %d\n", timer.AlarmList().Count(), toDo.Count());

    const double yardstick = BenchReport("yardstick: schedule.dat read + written", 5, [&] {
        TAlarmTimer t;
        if (!t.LoadFromFile(schedulePath, false).ok() ||
            !t.SaveToFile(scratch.filePath(QStringLiteral("schedule.dat"))).ok)
            std::fprintf(stderr, "schedule.dat failed\n");
    });

    TIcsExportOptions options;
    options.now = now;
    options.zone = QTimeZone::systemTimeZone();
    options.memoFolder = QFileInfo(paths.MemoFolder()).isDir() ? paths.MemoFolder() : QString();
    const QString icsPath = scratch.filePath(QStringLiteral("folder.ics"));
    TIcsExport last;
    const double exportMs = BenchReport("export-ics (all, to a file)", 5, [&] {
        last = ExportIcs(timer.AlarmList(), toDo, options);
        if (!WriteIcsFile(icsPath, last.bytes).ok)
            std::fprintf(stderr, "writing %s failed\n", qPrintable(icsPath));
    });
    std::printf("  %s (%lld bytes)\n", qPrintable(last.Summary().replace(QLatin1Char('\n'), QLatin1Char(' '))),
                static_cast<long long>(last.bytes.size()));

    TAlarmList emptySchedules;
    TToDoList emptyToDo;
    size_t added = 0;
    const double importMs = BenchReport("import-ics (that file, into an empty folder)", 5, [&] {
        const TIcsImport read = ReadIcsFile(icsPath, emptySchedules, emptyToDo, {now, options.zone});
        if (!read.ok)
            std::fprintf(stderr, "%s\n", qPrintable(read.error));
        added = read.schedules.size() + read.toDos.size();
    });
    std::printf("  records read back: %zu\n", added);
    std::printf("export: median %.1f ms, ratio to the yardstick %.1f (target: under 2000 ms)\n", exportMs,
                exportMs / yardstick);
    std::printf("import: median %.1f ms, ratio to the yardstick %.1f (target: under 2000 ms)\n", importMs,
                importMs / yardstick);
    return 0;
}
