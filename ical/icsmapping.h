#pragma once

#include <libical/ical.h>

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>

#include <memory>
#include <vector>

class TAlarm2;
class TToDo;

// The one place where our records meet iCalendar components, both ways:
// schedules and VEVENT, ToDo items and VTODO, daily memos and VJOURNAL.
// Everything that reads or writes .ics files, and a later calendar-server
// synchronisation, goes through these functions.
namespace icsmap {

// The zone schedules' clock times belong to, as Qt and libical know it. A
// zone libical has no description of is written as UTC times.
struct TZoneContext
{
    QTimeZone local;
    icaltimezone *zone = nullptr; // libical's built-in copy; not owned
    QByteArray tzid;              // its TZID, empty when times are UTC
};
TZoneContext ZoneContext(const QTimeZone &local);

// Stable identifiers: the same record gives the same UID in every export, so
// a calendar that receives a second export updates instead of doubling. They
// come from what the user sees of the record (not the alarm stamps).
QString ScheduleUid(const TAlarm2 &alarm);
QString ToDoUid(const TToDo &item);
QString MemoUid(const QDate &date);

// ---- our records to components ----------------------------------------------

// Why a schedule has no component.
enum TNoForm
{
    nfNone,
    nfStartUp,
    nfNoOccurrence
};

// A VEVENT, or nullptr with `why`: start-up schedules have no calendar form,
// and neither has one that can never fall (a weekly one without days, a date
// that does not exist). A recurring schedule starts on the day it was made
// for (its stored date) when `keepStoredDay` and that is one of its days,
// else on its first day on or after `anchor`. The caller owns the result.
icalcomponent *ScheduleToEvent(const TAlarm2 &alarm, const QString &uid, const QDate &anchor, bool keepStoredDay,
                               const TZoneContext &zone, const icaltimetype &stamp, TNoForm *why = nullptr);
// A VTODO, or nullptr for an item whose deadline lies after the year 3000,
// which no iCalendar file written here can carry (only a hand-edited list
// holds one). The caller owns the result.
icalcomponent *ToDoToTodo(const TToDo &item, const QString &uid, const TZoneContext &zone, const icaltimetype &stamp);
icalcomponent *MemoToJournal(const QDate &date, const QString &text, const QString &uid, const icaltimetype &stamp);

// The VTIMEZONE a file needs for `zone`, or nullptr for UTC times.
icalcomponent *TimeZoneComponent(const TZoneContext &zone);
// `moment` as an iCalendar UTC time (DTSTAMP, COMPLETED).
icaltimetype UtcTime(const QDateTime &moment);

// ---- components to our records ------------------------------------------------

// What one VEVENT becomes: one schedule of the nearest kind, or, when no kind
// holds its recurrence, its occurrences within a year from `now` as dated
// schedules. Never a schedule that starts a file or shows a message box,
// whatever the component holds.
struct TEventSchedules
{
    std::vector<std::unique_ptr<TAlarm2>> schedules;
    bool expanded = false;  // occurrences instead of a recurrence kind
    bool truncated = false; // more occurrences than one event may give
    QString error;          // what is wrong with it (the caller adds the line)
};
// `stepBudget` is how many steps of recurrence rules may still be walked; the
// caller shares it among all events of a file, so no file can keep the
// reader busy for long. An event that runs out is `truncated`. `replaced`
// are the occurrences other components of the file stand in for (their
// RECURRENCE-ID): no kind can leave out one day, so such a series comes in
// as its other occurrences, as one with excluded dates does.
TEventSchedules EventToSchedules(icalcomponent *event, const TZoneContext &zone, const QDateTime &now,
                                 long long &stepBudget, const std::vector<icaltimetype> &replaced = {});

struct TToDoReading
{
    std::unique_ptr<TToDo> item;
    QString error;
};
// `now` is the limit an item without a due date holds, as a new item's does.
TToDoReading TodoToToDo(icalcomponent *todo, const TZoneContext &zone, const QDateTime &now);

// At most this many dated schedules come from one recurring event, and this
// many rule steps are walked for one whole file.
inline constexpr int kMaxOccurrencesPerEvent = 1000;
inline constexpr long long kMaxRecurrenceSteps = 2000000;

// Plain text as the stores keep it: CR LF and CR become '\n', every other
// control character is dropped (a tab, an escape sequence, a bidi override
// has no business in a schedule's text).
QString PlainText(const QString &text);

} // namespace icsmap
