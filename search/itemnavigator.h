#pragma once

#include "search/findline.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

class TAlarm2;

// Going to an item another place refers to: a search result, a row of the
// schedule manager, an entry of the related-items menu. The main window
// implements it; every one of those places calls the same operations, which
// switch the view, select the date, note or row and select the word.
class TItemNavigator
{
public:
    virtual ~TItemNavigator() = default;

    // Writes the unsaved memo, monthly memo and notebook texts, so that what
    // is searched is what the user sees.
    virtual void SaveUnsavedTexts() = 0;

    // `schedule` is null once the schedule was deleted: the message, nothing else.
    virtual void ShowSchedule(const TAlarm2 *schedule, const QString &word, TFindOptions options) = 0;
    virtual void ShowDay(const QDate &date, const QString &word, TFindOptions options) = 0;
    virtual void ShowMonthlyMemo(const QDate &date, const QString &word, TFindOptions options) = 0;
    virtual void ShowNotebook(const QString &word, TFindOptions options) = 0;
    virtual void ShowToDo(const QString &text) = 0;
    // A note's folder path ending in '/', or a page file's full path.
    virtual void ShowNotePage(const QString &path, const QString &word, TFindOptions options) = 0;
};

inline constexpr const char *kDeletedItemMessage = "このデータはすでに削除されています。";
inline constexpr const char *kNoteNotFoundMessage = "指定のノートが見つかりませんでした";

// The day a schedule's row is looked for on, seen on `today`: this week's
// first chosen weekday for the weekly kinds (counted from today instead of
// from Sunday when the schedule's days were never stored), the day of this month for the monthly
// kinds, the date for the one-date kinds, the day in this year for the yearly
// kinds, else today. A day this month or year does not have (31 April,
// 29 February of a common year) becomes the month's last day, the closest
// day the calendar can show.
QDate ScheduleDateToShow(const TAlarm2 &schedule, const QDate &today);

// The first index from the second row onwards, wrapping to the first, whose
// row `matches`; -1 when none does. Lists are looked through this way when an
// item is found again by its caption.
int FindFromSecondRow(int count, const std::function<bool(int row)> &matches);

// The day list row of `schedule`: a row whose time column begins with the
// schedule's own and whose content is its first line.
int FindScheduleRow(const TAlarm2 &schedule, const QStringList &times, const QStringList &contents);

// The note of a navigation path: the last folder of a note path, the folder
// holding the page of a page path. `page` is the page's title, or empty.
struct TNotePathParts
{
    QString Note;
    QString Page;
};
TNotePathParts SplitNotePath(const QString &path);
