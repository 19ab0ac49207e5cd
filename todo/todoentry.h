#pragma once

#include "todo/todoitem.h"

#include <QDate>
#include <QString>

#include <optional>

// What the ToDo dialog shows and the user chose, and its rules: the
// defaults, which controls are enabled, what switching a box does to the
// others, the check on OK and how the choice becomes an item.
struct TToDoEntry
{
    enum TNotice
    {
        enNone,
        enByDays,
        enByMinutes
    };

    QString Text;
    bool Urgent = false;
    bool Important = false;
    bool UseDate = false;
    QDate Date;
    bool UseTime = false;
    int Hour = 0;   // 0-23
    int Minute = 0; // 0-59
    TNotice Notice = enNone;
    int Days = 1;    // 1-99
    int Minutes = 1; // 1-59

    friend bool operator==(const TToDoEntry &, const TToDoEntry &) = default;
};

inline constexpr int kToDoMaxAlertDays = 99;
inline constexpr int kToDoMaxAlertMinutes = 59;

// A new item: empty, no marks, no limit, hour and minute 0, no notice, the
// date field on today.
TToDoEntry NewToDoEntry(const QDate &today);
// The dialog filled from an item; without a limit date the date field
// shows today.
TToDoEntry ToDoEntryOf(const TToDo &item, const QDate &today);

// Which controls can be used in a state of the dialog.
struct TToDoEnables
{
    bool Date = false;         // the date field
    bool UseTime = false;      // the time box
    bool Time = false;         // hour and minute
    bool ByDays = false;       // the radio
    bool ByMinutes = false;    // the radio
    bool DaysField = false;    // the amount of days
    bool MinutesField = false; // the amount of minutes

    friend bool operator==(const TToDoEnables &, const TToDoEnables &) = default;
};
TToDoEnables ToDoEnables(const TToDoEntry &entry);

// The limit-date box: off also clears the time box and the notice (a notice
// without a limit would never come).
void SwitchToDoUseDate(TToDoEntry &entry, bool on);
// The time box: off while the notice is by minutes makes it by days.
void SwitchToDoUseTime(TToDoEntry &entry, bool on);

// Why OK cannot close the dialog: the message, and where the text field
// should select (the first character the file cannot hold).
struct TToDoEntryProblem
{
    bool information = true; // an information box, else an error box
    QString message;
    qsizetype selectFrom = 0;
    qsizetype selectLength = 0;
};
std::optional<TToDoEntryProblem> CheckToDoEntry(const TToDoEntry &entry);
inline constexpr const char *kToDoTextMissingMessage = "備忘録に登録する文章を入力してください";

// The choice into the item (a new one, or the one edited). Ticked state and
// stamp are not touched; the alarm and notice memories are cleared, so an
// edited item alarms and notifies again. A by-minutes notice is only taken
// over while a limit time is set when `editing`; otherwise the notice the
// item had stays.
void ApplyToDoEntry(const TToDoEntry &entry, TToDo &item, bool editing);
