#pragma once

#include "notes/memostore.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

class TAlarm2;

// The schedule manager's rules: what its three lists hold, their captions
// and texts, the order of a column, and the messages of its commands. The
// page shows them; everything here works without a window.
enum TManagerMode
{
    mmSchedules = 1,
    mmDailyMemos = 2,
    mmMonthlyMemos = 3
};

// The memo kind a memo mode lists.
inline TMemoKind MemoKindOf(TManagerMode mode)
{
    return mode == mmMonthlyMemos ? mkMonthlyMemo : mkDailyMemo;
}

// One row: a schedule (not owned) or a memo file, with its three column
// texts as they were read.
struct TManagerRow
{
    TAlarm2 *Schedule = nullptr;
    QString FileName; // full path of a memo row
    std::array<QString, 3> Texts;
    bool UseColor = false;
    qint32 Color = 0; // 0x00BBGGRR when UseColor
};

// "日付", "時間", "内容" for schedules; "日付", "内容", "ファイル名" for memos.
QStringList ManagerColumnCaptions(TManagerMode mode);
// "予定：3 件", "メモ：3 件", "今月のメモ：3 件".
QString ManagerStatusText(TManagerMode mode, int count);
// "選択された3個の予定をすべて削除しますか?" and its memo twins.
QString ManagerDeleteQuestion(TManagerMode mode, int count);
// The error after a memo file could not be retired (memo modes).
QString ManagerDeleteFailedMessage(TManagerMode mode);
inline constexpr const char *kManagerNothingSelected = "削除する項目が選択されていません。";
inline constexpr const char *kManagerNoScheduleText = "予定内容が書かれていません";

// A schedule's row: its date text, its time text with "*" when it starts a
// file, its first line (empty when it has none).
TManagerRow ScheduleManagerRow(TAlarm2 &schedule);
// A memo file's row: its date from the name, its first line, its full path.
TManagerRow MemoManagerRow(TManagerMode mode, const QString &path);
// The memo files a memo mode lists, as full paths in the folder's order.
QStringList ManagerMemoFiles(TManagerMode mode, const QString &memoFolder);

// The first line of a text file in either stored form (CP932, or UTF-8 after
// a byte-order mark); only the bytes up to the first line end are read, at
// most kFirstLineLimit of them. Empty for a missing or empty file.
inline constexpr qint64 kFirstLineLimit = 64 * 1024;
QString ReadFirstLine(const QString &path);

// The rows' new order (indexes into `captions`) for `column` and `direction`
// (+1 ascending, -1 descending); equal captions keep their order. Column 0
// sorts the weekday captions of weekly schedules ("月水金曜日") after every
// other date text and among themselves by their weekdays (日 first, 土
// last); everything else sorts by the shared order of list texts (the CP932
// byte forms).
std::vector<int> ManagerSortOrder(const QStringList &captions, int column, int direction);
