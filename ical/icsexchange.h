#pragma once

#include "core/safefile.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QTimeZone>

#include <memory>
#include <vector>

class TAlarm2;
class TAlarmList;
class TToDo;
class TToDoList;

// iCalendar files: a data folder's schedules, ToDo items and daily memos
// written as one .ics file, and an .ics file read into new schedules and
// ToDo items. The record mapping itself is icsmapping.h.

struct TIcsExportOptions
{
    QDate from; // both invalid: everything
    QDate to;
    QDateTime now;      // DTSTAMP, and where recurring schedules start without a range
    QTimeZone zone;     // the zone the schedules' clock times are in
    QString memoFolder; // daily memos come from here; empty: none
};

struct TIcsExport
{
    QByteArray bytes;
    int schedules = 0;
    int toDos = 0;
    int memos = 0;
    int startUpSkipped = 0; // start-up schedules have no calendar form
    int noDaySkipped = 0;   // schedules that never fall
    int toDoSkipped = 0;    // ToDo items whose deadline no file can carry
    QString Summary() const;
};

// Within a range, a schedule is written when it falls on a day of it, a ToDo
// item when its deadline lies in it, a memo when its day does.
TIcsExport ExportIcs(const TAlarmList &schedules, const TToDoList &toDo, const TIcsExportOptions &options);
// Crash-safe, as every data file.
TSaveResult WriteIcsFile(const QString &path, const QByteArray &bytes);

// A file beyond either is refused before anything is built from it.
inline constexpr qint64 kMaxIcsFileBytes = 32LL * 1024 * 1024;
inline constexpr int kMaxIcsComponents = 100000;
// Recurrences taken as their dates could make far more schedules than
// components; a file that would is refused as well.
inline constexpr int kMaxIcsSchedules = 100000;

struct TIcsImportOptions
{
    QDateTime now;  // occurrences are taken up to a year from this day
    QTimeZone zone; // times are converted to this zone
};

struct TIcsImport
{
    bool ok = true;
    QString error; // a damaged file: what and on which line
    int errorLine = 0;
    std::vector<std::unique_ptr<TAlarm2>> schedules; // to add, in file order
    std::vector<std::unique_ptr<TToDo>> toDos;
    int schedulesSkipped = 0; // already in the folder or twice in the file
    int toDosSkipped = 0;
    int expandedEvents = 0;    // recurrences no kind holds, taken as dated schedules
    int expandedSchedules = 0; // the dated schedules they gave
    int truncatedEvents = 0;   // events that gave more than an event may
    QStringList refused;       // items that cannot be stored, each named

    TIcsImport();
    ~TIcsImport();
    TIcsImport(TIcsImport &&) noexcept;
    TIcsImport &operator=(TIcsImport &&) noexcept;

    // The summary line(s) for the user; `dryRun`: nothing was written.
    QString Summary(bool dryRun) const;
};

// Reads a whole file image. Nothing is returned to add unless the whole image
// was read without error; items the folder already holds (by UID, or the
// same schedule or item) are left out.
TIcsImport ReadIcs(const QByteArray &bytes, const TAlarmList &existing, const TToDoList &existingToDo,
                   const TIcsImportOptions &options);
// The same from a file, refusing one beyond kMaxIcsFileBytes unread.
TIcsImport ReadIcsFile(const QString &path, const TAlarmList &existing, const TToDoList &existingToDo,
                       const TIcsImportOptions &options);

// The UIDs an export gives the folder's records, in list order: the same
// record twice gets "-2" on its second UID.
QStringList ScheduleUids(const TAlarmList &schedules);
QStringList ToDoUids(const TToDoList &toDo);
