#include "ical/icalcommands.h"

#include "core/appglobal.h"
#include "core/clock.h"
#include "folder/opendatafolder.h"
#include "ical/icsexchange.h"
#include "schedule/alarmtimer.h"
#include "todo/todotimer.h"

#include <QDir>
#include <QFileInfo>

TIcsCommands::TOutcome TIcsCommands::Export(const QString &path) const
{
    TIcsExportOptions options;
    options.now = m_clock.now();
    options.zone = QTimeZone::systemTimeZone();
    const QString memos = Global().MemoFolder();
    options.memoFolder = QFileInfo(memos).isDir() ? memos : QString();
    const TIcsExport exported = ExportIcs(m_folder.Schedules().AlarmList(), m_folder.ToDo().Items(), options);
    const TSaveResult saved = WriteIcsFile(path, exported.bytes);
    if (!saved.ok)
        return {false, QStringLiteral("%1 に書き込めませんでした。\n%2").arg(QDir::toNativeSeparators(path), saved.error)};
    return {true, exported.Summary()};
}

TIcsCommands::TOutcome TIcsCommands::Import(const QString &path)
{
    TIcsImportOptions options;
    options.now = m_clock.now();
    options.zone = QTimeZone::systemTimeZone();
    TIcsImport read = ReadIcsFile(path, m_folder.Schedules().AlarmList(), m_folder.ToDo().Items(), options);
    if (!read.ok)
        return {false, read.error};
    if (!read.schedules.empty()) {
        TAlarmTimer &schedules = m_folder.Schedules();
        for (std::unique_ptr<TAlarm2> &a : read.schedules)
            schedules.AlarmList().Append(std::move(a));
        schedules.NotifyChanged();
        m_folder.SaveSchedules();
    }
    if (!read.toDos.empty()) {
        TToDoTimer &toDo = m_folder.ToDo();
        for (std::unique_ptr<TToDo> &t : read.toDos)
            toDo.Items().Add(std::move(t));
        toDo.NotifyChanged();
        m_folder.SaveToDo();
    }
    return {true, read.Summary(false)};
}

QString TIcsCommands::DefaultFileName()
{
    return QDir::home().filePath(QStringLiteral("quillmere.ics"));
}
