#pragma once

#include "core/datafolderpaths.h"
#include "schedule/alarm.h"
#include "search/findline.h"
#include "search/searchperiod.h"

#include <QList>
#include <QString>

#include <atomic>
#include <functional>
#include <optional>

// The kinds of result rows; the value is the row's picture in the list.
enum TSearchKind {
    skDailyMemo = 0,
    skSchedule = 1,
    skToDo = 2,
    skNote = 3, // a note's name or one of its pages
    skNotebook = 4,
    skMonthlyMemo = 5,
};

// The targets in the order they are searched and listed.
enum TSearchTarget { stSchedule, stMemo, stMonthlyMemo, stNotebook, stToDo, stNote, stTargetCount };

struct TSearchRow
{
    TSearchKind Kind = skDailyMemo;
    QString Caption; // column 項目
    QString Content; // column 内容; empty for a hit on a note's name
    // The date text (yyyy/mm/dd, yyyy/mm/01 for a monthly memo), a note's
    // folder path ending in '/', or a page's full path; empty for the others.
    QString Reference;
    // The schedule of a schedule row, until it is deleted.
    const TAlarm2 *Schedule = nullptr;
};

// A schedule as the search needs it, copied on the thread that owns the list
// so that the search may run on another.
struct TScheduleSnapshot
{
    const TAlarm2 *Schedule = nullptr;
    TAlarm Fields; // kind, date and lines
};
QList<TScheduleSnapshot> SnapshotSchedules(const class TAlarmList &alarms);

struct TSearchRequest
{
    QString Word;
    TFindOptions Options;
    bool Targets[stTargetCount] = {true, true, true, true, true, true};
    std::optional<TSearchPeriod> Period; // 期間 checked
    // Where the files are: the data folder's schedule.dat, Memo/, todo.dat and Note/.
    QString ScheduleFile;
    QString MemoFolder; // ends in '/'
    QString ToDoFile;
    QString NoteFolder; // ends in '/'
};
// A search through the files of `folder`.
TSearchRequest SearchRequestForFolder(const TDataFolderPaths &folder, const QString &word, TFindOptions options);

bool AnyTarget(const TSearchRequest &request);

// Searches the targets in order. Each target's rows, sorted by caption with
// the shared comparison (equal captions keep their order), are handed to
// `rows` as soon as that target is done. `stop` is looked at before every
// item; once it is set the search returns without handing on the target it
// was in. Reads files only; safe on any thread when `schedules` is a snapshot.
void RunSearch(const TSearchRequest &request, const QList<TScheduleSnapshot> &schedules,
               const std::function<void(TSearchTarget target, QList<TSearchRow> rows)> &rows,
               const std::atomic<bool> *stop = nullptr);

// The texts of the search.
inline constexpr const char *kNoTargetMessage = "検索対象が選択されていません。";
inline constexpr const char *kNotFoundMessage = "見つかりませんでした。";
