#pragma once

#include <QDate>
#include <QList>
#include <QString>

class TAlarm2;
class TDataFolderPaths;
class TAlarmList;

// The items that hold a text the user selected: the four lists of the
// related-items menu (関連項目). The text is found case-sensitively, as it
// stands, the way the search finds it with 大・小文字の区別.
enum TRelatedList
{
    rlMemo,
    rlSchedule,
    rlToDo,
    rlNote,
    rlListCount
};

struct TRelatedItem
{
    enum TTarget
    {
        tgNotebook,
        tgDailyMemo,
        tgMonthlyMemo,
        tgSchedule,
        tgToDo,
        tgNotePage
    };
    TTarget Target = tgNotebook;
    // "<2024/07/09>line", "<雑記帳>line", "<2024/07/01 10:00>line", the
    // ToDo item's text, "<note>" or "<note>page".
    QString Caption;
    // What is selected once the item is open: the memo line for memos, the
    // found text for notes and pages; the ToDo item's text for ToDo items.
    QString Word;
    QDate Date;                        // a daily memo's day, a monthly memo's first day
    const TAlarm2 *Schedule = nullptr; // the schedule of a schedule item
    QString Path;                      // a note's folder (ending in '/') or a page file
};

struct TRelatedItems
{
    QList<TRelatedItem> Lists[rlListCount];
    // The list stopped at the limit it was given: there are more.
    bool More[rlListCount] = {false, false, false, false};
    // Set when a file could not be read: the lists after the one being
    // filled stay empty.
    QString Error;
};

// Where the stores are: the data folder's Memo/ and Note/ (ending in '/') and todo.dat.
struct TRelatedSources
{
    QString MemoFolder;
    QString ToDoFile;
    QString NoteFolder;
};
TRelatedSources RelatedSourcesOf(const TDataFolderPaths &folder);

// Memos: every line holding the text of every daily memo, monthly memo and
// the notebook, by file name (days and months in order, the notebook last).
// Schedules: every line of every schedule's text that holds it, in list
// order. ToDo: one item for every line of todo.dat that holds it anywhere.
// Notes, in name order: the note when its name holds the text, then each
// page whose title or text holds it. An empty text (after trimming) finds
// nothing. With a `limit`, each list stops after that many items and says
// whether more were there: a menu of thousands of lines helps nobody, and
// the search window lists every one.
TRelatedItems FindRelatedItems(const QString &selected, const TRelatedSources &sources, const TAlarmList &schedules,
                               int limit = 0);
