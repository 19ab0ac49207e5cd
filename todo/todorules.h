#pragma once

#include "todo/todoitem.h"

#include <QDateTime>
#include <QList>
#include <QString>

// The rules of the ToDo list that do not need a window: how its columns
// order the items, what a click on a header section does to the order, what
// ticking stamps, and the texts and states a row is drawn with.

// The header's sections, left to right.
enum TToDoSection
{
    tsCheck = 0,
    tsMarks = 1,
    tsLimit = 2,
    tsCompleted = 3,
    tsText = 4
};
inline constexpr int kToDoSectionCount = 5;
// No section: the order is the user's own (after an add, edit or tick).
inline constexpr int kNoToDoSort = -1;

// The section's comparison: negative when `a` comes first. The texts are
// compared as their CP932 bytes, as every list of the program orders them.
int CompareToDo(int section, const TToDo &a, const TToDo &b);

// A click on `section`: the items are taken in reverse order and, unless the
// list is already sorted by that section, sorted by it (a stable sort, so
// equal items keep the reversed order). So a first click sorts ascending and
// a second click on the same section, with no change in between, shows the
// reverse. `sortIndex` is the section the list was last sorted by.
void SortToDoDisplay(QList<TToDo *> &display, int section, int &sortIndex);

// The user ticks (`checked`) or unticks an item at `now`: a tick of an item
// that was not done stamps its completion; an untick keeps the old stamp
// (the file forgets it while unticked).
void TickToDo(TToDo &item, bool checked, double now);

// The texts of the limit and completed columns: "yyyy/mm/dd" and " hh:nn"
// with a limit time; "yyyy/mm/dd hh:nn" for a ticked item with its stamp.
// Empty when the column shows nothing.
QString ToDoLimitColumnText(const TToDo &item);
QString ToDoCompletedColumnText(const TToDo &item);

// Not done and its limit has passed at `now`: a limit with a time once its
// minute is over, a limit date once that day is over.
bool IsToDoOverdue(const TToDo &item, const QDateTime &now);

// The first position, in list order, whose text contains `text`; -1 when none.
int FindToDoByText(const QList<TToDo *> &display, const QString &text);

// How many items are ticked.
int CountCheckedToDo(const QList<TToDo *> &display);
