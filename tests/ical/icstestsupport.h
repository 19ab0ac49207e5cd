#pragma once

#include "ical/icsexchange.h"
#include "schedule/alarmlist.h"
#include "todo/todolist.h"

#include <libical/ical.h>

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTimeZone>

#include <memory>

// The zone and moment every iCalendar test runs at, so no result depends on
// the machine's clock or zone.
inline QTimeZone TestZone()
{
    return QTimeZone("Asia/Tokyo");
}
inline QDateTime TestNow()
{
    return QDateTime(QDate(2026, 3, 10), QTime(12, 0), TestZone());
}

inline TIcsImportOptions TestImportOptions()
{
    return {TestNow(), TestZone()};
}

// A parsed calendar, freed with the holder.
struct TParsedCalendar
{
    std::unique_ptr<icalcomponent, void (*)(icalcomponent *)> root{nullptr, icalcomponent_free};
    explicit TParsedCalendar(const QByteArray &bytes)
        : root(icalparser_parse_string(bytes.constData()), icalcomponent_free)
    {
    }
    // The n-th component of `kind` (0-based), or nullptr.
    icalcomponent *nth(icalcomponent_kind kind, int n) const
    {
        if (!root)
            return nullptr;
        icalcomponent *c = icalcomponent_get_first_component(root.get(), kind);
        for (int i = 0; c && i < n; ++i)
            c = icalcomponent_get_next_component(root.get(), kind);
        return c;
    }
    int count(icalcomponent_kind kind) const { return root ? icalcomponent_count_components(root.get(), kind) : 0; }
};

inline QString PropertyText(icalcomponent *c, icalproperty_kind kind)
{
    icalproperty *p = c ? icalcomponent_get_first_property(c, kind) : nullptr;
    return p ? QString::fromUtf8(icalproperty_get_value_as_string(p)) : QString();
}

inline QString ParameterText(icalcomponent *c, icalproperty_kind kind, icalparameter_kind parameter)
{
    icalproperty *p = c ? icalcomponent_get_first_property(c, kind) : nullptr;
    icalparameter *q = p ? icalproperty_get_first_parameter(p, parameter) : nullptr;
    return q ? QString::fromUtf8(icalparameter_as_ical_string(q)) : QString();
}

// Hand-written files are easier to read with LF; files on the wire use CR LF.
inline QByteArray Crlf(const char *text)
{
    QByteArray b(text);
    b.replace("\n", "\r\n");
    return b;
}

inline TIcsImport ImportIntoEmpty(const QByteArray &bytes)
{
    TAlarmList schedules;
    TToDoList toDo;
    return ReadIcs(bytes, schedules, toDo, TestImportOptions());
}
