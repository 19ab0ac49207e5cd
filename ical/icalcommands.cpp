#include "ical/icalcommands.h"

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
    const QString memos = m_folder.Paths().MemoFolder();
    options.memoFolder = QFileInfo(memos).isDir() ? memos : QString();
    const TIcsExport exported = ExportIcs(m_folder.Schedules().AlarmList(), m_folder.ToDo().Items(), options);
    const TSaveResult saved = WriteIcsFile(path, exported.bytes);
    if (!saved.ok)
        return {false,
                QStringLiteral("%1 に書き込めませんでした。\n%2").arg(QDir::toNativeSeparators(path), saved.error)};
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
    // The stores say once that they changed, however many items came in.
    const QString summary = read.Summary(false);
    bool saved = true;
    if (!read.schedules.empty()) {
        m_folder.Schedules().AddAll(std::move(read.schedules));
        saved = m_folder.SaveSchedules();
    }
    if (!read.toDos.empty()) {
        m_folder.ToDo().Rewrite([&read](TToDoList &items) {
            for (std::unique_ptr<TToDo> &t : read.toDos)
                items.Add(std::move(t));
        });
        saved = m_folder.SaveToDo() && saved;
    }
    // A failed save has said so already; the items stay in the program.
    return {saved, summary};
}

QString TIcsCommands::DefaultFileName()
{
    return QDir::home().filePath(QStringLiteral("quillmere.ics"));
}
