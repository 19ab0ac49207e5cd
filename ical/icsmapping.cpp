#include "ical/icsmapping.h"

#include "core/datetime.h"
#include "schedule/alarm.h"
#include "todo/todoitem.h"

#include <QCryptographicHash>
#include <QSet>

#include <algorithm>
#include <climits>
#include <optional>

namespace icsmap {

namespace {

icaltimezone *builtinZone(const QByteArray &ianaId)
{
    if (ianaId.isEmpty())
        return nullptr;
    return icaltimezone_get_builtin_timezone(ianaId.constData());
}

QString fromUtf8(const char *text)
{
    return text ? QString::fromUtf8(text) : QString();
}

QByteArray utf8(const QString &text)
{
    return text.toUtf8();
}

// libical writes no year after this one (it writes zeros instead).
constexpr int kLastWritableYear = 3000;

bool writableYear(const QDateTime &moment)
{
    return moment.isValid() && moment.date().year() >= 1 && moment.date().year() <= kLastWritableYear;
}

icaltimetype dateValue(const QDate &date)
{
    icaltimetype t = icaltime_null_date();
    t.year = date.year();
    t.month = date.month();
    t.day = date.day();
    return t;
}

icaltimetype wallTime(const QDate &date, const QTime &time)
{
    icaltimetype t = icaltime_null_time();
    t.year = date.year();
    t.month = date.month();
    t.day = date.day();
    t.hour = time.hour();
    t.minute = time.minute();
    t.second = time.second();
    return t;
}

// A local clock time as a property value: with the zone's TZID, or in UTC
// when libical does not know the zone.
template <typename Make>
icalproperty *localTimeProperty(Make make, const QDate &date, const QTime &time, const TZoneContext &zone)
{
    if (zone.zone) {
        icalproperty *p = make(wallTime(date, time));
        icalproperty_add_parameter(p, icalparameter_new_tzid(zone.tzid.constData()));
        return p;
    }
    return make(UtcTime(QDateTime(date, time, zone.local)));
}

// The sixteen colours the day list's colour menu gives (0x00BBGGRR) are the
// basic colour names every calendar program knows.
struct TNamedColor
{
    const char *name;
    qint32 bgr;
};
constexpr TNamedColor kColorNames[] = {
    {"black", 0x000000},  {"maroon", 0x000080},  {"green", 0x008000}, {"olive", 0x008080},
    {"navy", 0x800000},   {"purple", 0x800080},  {"teal", 0x808000},  {"gray", 0x808080},
    {"silver", 0xC0C0C0}, {"red", 0x0000FF},     {"lime", 0x00FF00},  {"yellow", 0x00FFFF},
    {"blue", 0xFF0000},   {"fuchsia", 0xFF00FF}, {"aqua", 0xFFFF00},  {"white", 0xFFFFFF},
};

int channel(qint32 bgr, int shift)
{
    return (bgr >> shift) & 0xFF;
}

const char *nearestColorName(qint32 bgr)
{
    const TNamedColor *best = &kColorNames[0];
    int bestDistance = INT_MAX;
    for (const TNamedColor &c : kColorNames) {
        int d = 0;
        for (int shift : {0, 8, 16}) {
            const int diff = channel(bgr, shift) - channel(c.bgr, shift);
            d += diff * diff;
        }
        if (d < bestDistance) {
            bestDistance = d;
            best = &c;
        }
    }
    return best->name;
}

// A colour name of the basic sixteen (and "grey"), or #RRGGBB as some
// programs write it.
std::optional<qint32> colorFromText(QString text)
{
    text = text.trimmed().toLower();
    if (text == QLatin1String("grey"))
        text = QStringLiteral("gray");
    for (const TNamedColor &c : kColorNames) {
        if (text == QLatin1String(c.name))
            return c.bgr;
    }
    if (text.size() == 7 && text.startsWith(QLatin1Char('#'))) {
        bool ok = false;
        const uint rgb = text.mid(1).toUInt(&ok, 16);
        if (ok)
            return qint32(((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF));
    }
    return std::nullopt;
}

// An empty text is left out: libical reads a property without a value as an
// error.
void addText(icalcomponent *c, icalproperty *(*make)(const char *), const QString &text)
{
    if (!text.isEmpty())
        icalcomponent_add_property(c, make(utf8(text).constData()));
}

icalcomponent *noticeAlarm(quint8 kind, qint32 amount, const QString &description, bool relatedToEnd)
{
    icaldurationtype d = icaldurationtype_null_duration();
    d.is_neg = 1;
    if (kind == AlertByDays)
        d.days = unsigned(amount);
    else if (kind == AlertByHours)
        d.hours = unsigned(amount);
    else
        d.minutes = unsigned(amount);
    icaltriggertype trigger;
    trigger.time = icaltime_null_time();
    trigger.duration = d;
    icalcomponent *alarm = icalcomponent_new_valarm();
    icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
    icalproperty *t = icalproperty_new_trigger(trigger);
    if (relatedToEnd)
        icalproperty_add_parameter(t, icalparameter_new_related(ICAL_RELATED_END));
    icalcomponent_add_property(alarm, t);
    addText(alarm, icalproperty_new_description, description.isEmpty() ? QStringLiteral("通知") : description);
    return alarm;
}

// The first day on or after `anchor` a recurring kind falls on; the search
// spans eight years, the longest gap between two 29 Februaries.
QDate firstDay(const TAlarm2 &alarm, const QDate &anchor)
{
    QDate d = anchor;
    for (int i = 0; i < 366 * 8 + 2; ++i, d = d.addDays(1)) {
        if (alarm.IsAlarmDay(d))
            return d;
    }
    return {};
}

QString weekdayCodes(const TAlarmDateTime &when)
{
    static const char *const codes[] = {"SU", "MO", "TU", "WE", "TH", "FR", "SA"};
    QStringList days;
    for (int n = 1; n <= 7; ++n) {
        if (when.HasWeekday(n))
            days << QLatin1String(codes[n - 1]);
    }
    return days.join(QLatin1Char(','));
}

QString ruleText(const TAlarm2 &alarm)
{
    const TAlarmDateTime &w = alarm.AlarmDateTime;
    switch (alarm.IsTimed() ? alarm.AlarmType : alarm.AlarmType - 5) {
    case atEveryDay:
        return QStringLiteral("FREQ=DAILY");
    case atWeekly:
        return QStringLiteral("FREQ=WEEKLY;BYDAY=") + weekdayCodes(w);
    case atMonthly:
        return QStringLiteral("FREQ=MONTHLY;BYMONTHDAY=%1").arg(w.Day);
    case atYearly:
        return QStringLiteral("FREQ=YEARLY;BYMONTH=%1;BYMONTHDAY=%2").arg(w.Month).arg(w.Day);
    default:
        return {};
    }
}

// ---- reading ------------------------------------------------------------------

QString propertyText(icalcomponent *c, icalproperty_kind kind)
{
    icalproperty *p = icalcomponent_get_first_property(c, kind);
    return p ? fromUtf8(icalproperty_get_value_as_string(p)) : QString();
}

constexpr char kExactColor[] = "X-QUILLMERE-COLOR";

QString exactColorText(icalcomponent *c)
{
    for (icalproperty *p = icalcomponent_get_first_property(c, ICAL_X_PROPERTY); p;
         p = icalcomponent_get_next_property(c, ICAL_X_PROPERTY)) {
        const char *name = icalproperty_get_x_name(p);
        if (name && qstricmp(name, kExactColor) == 0)
            return QString::fromUtf8(icalproperty_get_x(p));
    }
    return {};
}

// Value texts come back with their escapes undone only through the typed
// getters; the generic one would leave "\n" and "\," in place.
QString summaryOf(icalcomponent *c)
{
    icalproperty *p = icalcomponent_get_first_property(c, ICAL_SUMMARY_PROPERTY);
    return p ? PlainText(fromUtf8(icalproperty_get_summary(p))) : QString();
}

QString descriptionOf(icalcomponent *c)
{
    icalproperty *p = icalcomponent_get_first_property(c, ICAL_DESCRIPTION_PROPERTY);
    return p ? PlainText(fromUtf8(icalproperty_get_description(p))) : QString();
}

// A date or moment of a property, in local terms.
struct TLocalTime
{
    QDate date;
    QTime time;
    bool allDay = false;
    QDate ownDate; // the date in the property's own zone
    bool valid() const { return date.isValid() && (allDay || time.isValid()); }
};

TLocalTime toLocal(icaltimetype t, const TZoneContext &zone)
{
    TLocalTime r;
    r.ownDate = QDate(t.year, t.month, t.day);
    // libical reads fields beyond their range (a 67th month, a 25th hour)
    // and carries them over into later dates; such a time is no time.
    if (!r.ownDate.isValid() || (!t.is_date && !QTime(t.hour, t.minute).isValid()))
        return r;
    if (t.is_date) {
        r.allDay = true;
        r.date = r.ownDate;
    } else if (t.zone) {
        const QDateTime local = QDateTime::fromSecsSinceEpoch(icaltime_as_timet_with_zone(t, t.zone), zone.local);
        r.date = local.date();
        r.time = local.time();
    } else {
        // A floating time is the reader's own clock time.
        r.date = r.ownDate;
        r.time = QTime(t.hour, t.minute, t.second);
    }
    // A date libical cannot write back would leave an export unreadable.
    if (r.date.isValid() && r.date.year() > kLastWritableYear)
        r.date = QDate();
    return r;
}

std::optional<TLocalTime> propertyTime(icalcomponent *c, icalproperty_kind kind, const TZoneContext &zone)
{
    icalproperty *p = icalcomponent_get_first_property(c, kind);
    if (!p)
        return std::nullopt;
    const icaltimetype t = icalproperty_get_datetime_with_component(p, c);
    if (icaltime_is_null_time(t) || !icaltime_is_valid_time(t))
        return TLocalTime{};
    return toLocal(t, zone);
}

struct TNotice
{
    quint8 kind = NoAlert;
    qint32 amount = 0;
};

// The first reminder that rings a whole number of minutes before the start
// (or the due time): that is what an advance notice is.
TNotice noticeOf(icalcomponent *c)
{
    for (icalcomponent *a = icalcomponent_get_first_component(c, ICAL_VALARM_COMPONENT); a;
         a = icalcomponent_get_next_component(c, ICAL_VALARM_COMPONENT)) {
        icalproperty *p = icalcomponent_get_first_property(a, ICAL_TRIGGER_PROPERTY);
        if (!p)
            continue;
        const icaltriggertype trigger = icalproperty_get_trigger(p);
        if (!icaltime_is_null_time(trigger.time))
            continue; // an absolute moment, not "so long before"
        const icaldurationtype d = trigger.duration;
        const long long seconds = -static_cast<long long>(icaldurationtype_as_int(d));
        if (!d.is_neg || seconds < 60 || seconds % 60 != 0)
            continue;
        const bool hasDays = d.days || d.weeks;
        if (hasDays && !d.hours && !d.minutes && !d.seconds)
            return {AlertByDays, qint32(d.weeks * 7 + d.days)};
        if (!hasDays && d.hours && !d.minutes && !d.seconds)
            return {AlertByHours, qint32(d.hours)};
        if (seconds / 60 <= INT_MAX)
            return {AlertByMinutes, qint32(seconds / 60)};
    }
    return {};
}

// The record every event starts from: texts, notice and colour; never a file
// to start or a message box, whatever the file holds.
std::unique_ptr<TAlarm2> baseSchedule(icalcomponent *event)
{
    auto a = std::make_unique<TAlarm2>();
    a->ExecuteType = etNothing;
    a->Enabled = 1;
    const QString summary = summaryOf(event);
    const QString description = descriptionOf(event);
    a->Lines = summary.split(QLatin1Char('\n'));
    if (!description.isEmpty())
        a->Lines += description.split(QLatin1Char('\n'));
    // Trailing empty lines carry nothing and would not survive a trip out.
    while (!a->Lines.isEmpty() && a->Lines.last().isEmpty())
        a->Lines.removeLast();
    const TNotice notice = noticeOf(event);
    a->PreviouseAlert.Kind = notice.kind;
    a->PreviouseAlert.Amount = notice.amount;
    std::optional<qint32> color = colorFromText(exactColorText(event));
    if (!color)
        color = colorFromText(propertyText(event, ICAL_COLOR_PROPERTY));
    if (color) {
        a->UseColor = 1;
        a->Color = *color;
    }
    return a;
}

void setDated(TAlarm2 &a, const TLocalTime &when)
{
    a.AlarmType = when.allDay ? atDateNoTime : atDate;
    a.AlarmDateTime.Year = quint16(when.date.year());
    a.AlarmDateTime.Month = quint16(when.date.month());
    a.AlarmDateTime.Day = quint16(when.date.day());
    if (!when.allDay) {
        a.AlarmDateTime.Hour = quint16(when.time.hour());
        a.AlarmDateTime.Minute = quint16(when.time.minute());
    }
}

int arrayCount(const short *values, int size)
{
    int n = 0;
    while (n < size && values[n] != ICAL_RECURRENCE_ARRAY_MAX)
        ++n;
    return n;
}

// The recurrence kind that holds `rule` exactly, if any. `shift` is how many
// days the local date lies after the date in the event's own zone: a Monday
// 20:00 in New York is a Tuesday in Tokyo.
bool holdRule(const icalrecurrencetype &r, const TLocalTime &start, int shift, TAlarm2 &a)
{
    if (r.interval > 1 || r.count > 0 || !icaltime_is_null_time(r.until) || r.rscale)
        return false;
    if (arrayCount(r.by_second, ICAL_BY_SECOND_SIZE) || arrayCount(r.by_minute, ICAL_BY_MINUTE_SIZE) ||
        arrayCount(r.by_hour, ICAL_BY_HOUR_SIZE) || arrayCount(r.by_year_day, ICAL_BY_YEARDAY_SIZE) ||
        arrayCount(r.by_week_no, ICAL_BY_WEEKNO_SIZE) || arrayCount(r.by_set_pos, ICAL_BY_SETPOS_SIZE))
        return false;
    const int days = arrayCount(r.by_day, ICAL_BY_DAY_SIZE);
    const int monthDays = arrayCount(r.by_month_day, ICAL_BY_MONTHDAY_SIZE);
    const int months = arrayCount(r.by_month, ICAL_BY_MONTH_SIZE);
    const quint8 untimed = start.allDay ? 5 : 0;
    TAlarmDateTime &w = a.AlarmDateTime;
    if (!start.allDay) {
        w.Hour = quint16(start.time.hour());
        w.Minute = quint16(start.time.minute());
    }
    switch (r.freq) {
    case ICAL_DAILY_RECURRENCE:
        if (days || monthDays || months)
            return false;
        a.AlarmType = atEveryDay + untimed;
        return true;
    case ICAL_WEEKLY_RECURRENCE: {
        if (monthDays || months)
            return false;
        quint8 set = 0;
        for (int i = 0; i < days; ++i) {
            if (icalrecurrencetype_day_position(r.by_day[i]) != 0)
                return false;
            set |= quint8(1u << int(icalrecurrencetype_day_day_of_week(r.by_day[i])));
        }
        if (!days)
            set = quint8(1u << ScheduleWeekdayNumber(start.ownDate.dayOfWeek()));
        quint8 shifted = 0;
        for (int n = 1; n <= 7; ++n) {
            if (set & (1u << n))
                shifted |= quint8(1u << (((n - 1 + shift) % 7 + 7) % 7 + 1));
        }
        w.DaysOfWeek = shifted;
        a.AlarmType = atWeekly + untimed;
        return true;
    }
    case ICAL_MONTHLY_RECURRENCE:
        if (shift != 0 || days || months || monthDays > 1 || (monthDays && r.by_month_day[0] < 1))
            return false;
        w.Day = quint16(monthDays ? r.by_month_day[0] : start.ownDate.day());
        a.AlarmType = atMonthly + untimed;
        return true;
    case ICAL_YEARLY_RECURRENCE:
        // BYMONTHDAY without BYMONTH means that day of every month.
        if (shift != 0 || days || months > 1 || monthDays > 1 || (monthDays && !months) ||
            (monthDays && r.by_month_day[0] < 1) || (months && icalrecurrencetype_month_is_leap(r.by_month[0])))
            return false;
        w.Month = quint16(months ? icalrecurrencetype_month_month(r.by_month[0]) : start.ownDate.month());
        w.Day = quint16(monthDays ? r.by_month_day[0] : start.ownDate.day());
        a.AlarmType = atYearly + untimed;
        return true;
    default:
        return false;
    }
}

icaltimetype windowEdge(const QDateTime &moment, const icaltimetype &like)
{
    if (like.zone) {
        icaltimetype t = icaltime_from_timet_with_zone(moment.toSecsSinceEpoch(), like.is_date, like.zone);
        return t;
    }
    icaltimetype t = like.is_date ? dateValue(moment.date()) : wallTime(moment.date(), moment.time());
    return t;
}

qint64 epochSeconds(const icaltimetype &t)
{
    return t.zone ? qint64(icaltime_as_timet_with_zone(t, t.zone)) : qint64(icaltime_as_timet(t));
}

qint64 ownDay(const icaltimetype &t)
{
    return QDate(t.year, t.month, t.day).toJulianDay();
}

// A file may exclude millions of moments. Only those that can match one of
// `found` are kept, each once, for the exact comparison: an equal moment has
// equal seconds since the epoch, an equal date lies within two days of the
// other's own date whatever the zones.
std::vector<icaltimetype> exclusionsAmong(const std::vector<icaltimetype> &found, icalcomponent *event,
                                          const std::vector<icaltimetype> &replaced)
{
    std::vector<icaltimetype> excluded;
    icalproperty *first = icalcomponent_get_first_property(event, ICAL_EXDATE_PROPERTY);
    if (!first && replaced.empty())
        return excluded;
    QSet<qint64> foundSeconds;
    QSet<qint64> foundDays;
    for (const icaltimetype &t : found) {
        if (!t.is_date)
            foundSeconds.insert(epochSeconds(t));
        for (int d = -2; d <= 2; ++d)
            foundDays.insert(ownDay(t) + d);
    }
    QSet<std::pair<qint64, bool>> kept;
    const auto consider = [&](const icaltimetype &x) {
        const qint64 key = x.is_date ? ownDay(x) : epochSeconds(x);
        if (!(x.is_date ? foundDays : foundSeconds).contains(key))
            return;
        const qsizetype before = kept.size();
        kept.insert({key, bool(x.is_date)});
        if (kept.size() != before)
            excluded.push_back(x);
    };
    for (const icaltimetype &x : replaced)
        consider(x);
    for (icalproperty *p = first; p; p = icalcomponent_get_next_property(event, ICAL_EXDATE_PROPERTY))
        consider(icalproperty_get_datetime_with_component(p, event));
    return excluded;
}

// The moments of an event from its rules and extra dates, less its excluded
// dates, within [from, to]; at most `limit` (one more tells the caller there
// were more). Every rule is walked from the window's start when it has no
// count, so a rule of every second since 1970 costs nothing.
std::vector<icaltimetype> occurrences(icalcomponent *event, const icaltimetype &start, const QDateTime &from,
                                      const QDateTime &to, int limit, long long &steps, bool &outOfSteps,
                                      const std::vector<icaltimetype> &replaced)
{
    const icaltimetype lo = windowEdge(from, start);
    const icaltimetype hi = windowEdge(to, start);
    auto inWindow = [&](const icaltimetype &t) { return icaltime_compare(t, lo) >= 0 && icaltime_compare(t, hi) <= 0; };
    std::vector<icaltimetype> found;
    for (icalproperty *p = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY); p;
         p = icalcomponent_get_next_property(event, ICAL_RRULE_PROPERTY)) {
        const icalrecurrencetype rule = icalproperty_get_rrule(p);
        icalrecur_iterator *it = icalrecur_iterator_new(rule, start);
        if (!it)
            continue;
        if (rule.count == 0)
            icalrecur_iterator_set_start(it, lo);
        // A walk from the start of a counted rule ends after its count; the
        // budget, shared by the whole file, guards against rules that never
        // reach the window.
        while (int(found.size()) <= limit) {
            if (--steps < 0) {
                outOfSteps = true;
                break;
            }
            icaltimetype t = icalrecur_iterator_next(it);
            if (icaltime_is_null_time(t))
                break;
            t.zone = start.zone;
            if (icaltime_compare(t, hi) > 0)
                break;
            if (inWindow(t))
                found.push_back(t);
        }
        icalrecur_iterator_free(it);
    }
    if (!icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY) && inWindow(start))
        found.push_back(start);
    for (icalproperty *p = icalcomponent_get_first_property(event, ICAL_RDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(event, ICAL_RDATE_PROPERTY)) {
        icaltimetype t = icalproperty_get_datetime_with_component(p, event);
        if (!icaltime_is_null_time(t) && icaltime_is_valid_time(t) && inWindow(t))
            found.push_back(t);
    }
    const std::vector<icaltimetype> excluded = exclusionsAmong(found, event, replaced);
    auto isExcluded = [&](const icaltimetype &t) {
        return std::any_of(excluded.begin(), excluded.end(), [&](const icaltimetype &x) {
            return x.is_date ? icaltime_compare_date_only(t, x) == 0 : icaltime_compare(t, x) == 0;
        });
    };
    std::sort(found.begin(), found.end(),
              [](const icaltimetype &a, const icaltimetype &b) { return icaltime_compare(a, b) < 0; });
    found.erase(std::unique(found.begin(), found.end(),
                            [](const icaltimetype &a, const icaltimetype &b) { return icaltime_compare(a, b) == 0; }),
                found.end());
    found.erase(std::remove_if(found.begin(), found.end(), isExcluded), found.end());
    return found;
}

} // namespace

TZoneContext ZoneContext(const QTimeZone &local)
{
    TZoneContext z;
    z.local = local;
    z.zone = builtinZone(local.id());
    if (z.zone) {
        // Zones libical builds from the system's zone files carry a component;
        // one it cannot describe is better written as UTC times.
        if (icaltimezone_get_component(z.zone))
            z.tzid = local.id();
        else
            z.zone = nullptr;
    }
    return z;
}

QString PlainText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const char16_t u = c.unicode();
        if (u == u'\r') {
            out += QLatin1Char('\n');
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
        } else if (u == u'\n') {
            out += c;
        } else if (c.category() == QChar::Other_Control || (u >= 0x202A && u <= 0x202E) ||
                   (u >= 0x2066 && u <= 0x2069)) {
            continue; // control characters and the bidi overrides that disguise text
        } else {
            out += c;
        }
    }
    return out;
}

namespace {

// The canonical form a UID is the hash of: numbers and texts joined by '|'.
class TCanonical
{
public:
    TCanonical &operator<<(qint64 n)
    {
        m_bytes += QByteArray::number(n);
        m_bytes += '|';
        return *this;
    }
    TCanonical &operator<<(const QString &text)
    {
        m_bytes += text.toUtf8();
        m_bytes += '|';
        return *this;
    }
    QString uid(const char *kind) const
    {
        const QByteArray digest = QCryptographicHash::hash(m_bytes, QCryptographicHash::Sha1).toHex();
        return QLatin1String(kind) + QLatin1Char('-') + QLatin1String(digest.left(24)) + QStringLiteral("@quillmere");
    }

private:
    QByteArray m_bytes;
};

} // namespace

QString ScheduleUid(const TAlarm2 &a)
{
    const TAlarmDateTime &w = a.AlarmDateTime;
    const TPreviouseAlert &n = a.PreviouseAlert;
    TCanonical c;
    c << a.AlarmType << w.Year << w.Month << w.Day << w.Hour << w.Minute << (w.DaysOfWeek & 0xFE) << n.Kind
      << (n.Kind == NoAlert ? 0 : n.Amount) << a.UseColor << (a.UseColor ? a.Color : 0);
    for (const QString &line : a.Lines)
        c << line;
    return c.uid("schedule");
}

QString ToDoUid(const TToDo &t)
{
    TCanonical c;
    c << t.Important << t.Urgent << t.UseDate << t.UseTime << t.PrevAlert.Kind;
    if (t.UseDate) {
        const QDateTime limit = qmdt::toDateTime(t.LimitDateTime);
        c << limit.date().toJulianDay() << (t.UseTime ? limit.time().hour() * 60 + limit.time().minute() : 0);
    }
    c << t.Text;
    return c.uid("todo");
}

QString MemoUid(const QDate &date)
{
    return QStringLiteral("memo-") + date.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("@quillmere");
}

icaltimetype UtcTime(const QDateTime &moment)
{
    const QDateTime utc = moment.toUTC();
    icaltimetype t = wallTime(utc.date(), QTime(utc.time().hour(), utc.time().minute(), utc.time().second()));
    t.zone = icaltimezone_get_utc_timezone();
    return t;
}

icalcomponent *TimeZoneComponent(const TZoneContext &zone)
{
    if (!zone.zone)
        return nullptr;
    icalcomponent *c = icaltimezone_get_component(zone.zone);
    if (!c)
        return nullptr;
    // libical names its built-in zones "/freeassociation.sourceforge.net/Asia/Tokyo";
    // other programs know the zone by its plain name, which is what the times say.
    c = icalcomponent_new_clone(c);
    if (icalproperty *tzid = icalcomponent_get_first_property(c, ICAL_TZID_PROPERTY))
        icalproperty_set_tzid(tzid, zone.tzid.constData());
    return c;
}

icalcomponent *ScheduleToEvent(const TAlarm2 &alarm, const QString &uid, const QDate &anchor, bool keepStoredDay,
                               const TZoneContext &zone, const icaltimetype &stamp, TNoForm *why)
{
    auto refuse = [why](TNoForm reason) -> icalcomponent * {
        if (why)
            *why = reason;
        return nullptr;
    };
    if (alarm.AlarmType == atStartUp)
        return refuse(nfStartUp);
    if (alarm.AlarmType > atYearlyNoTime)
        return refuse(nfNoOccurrence);
    const TAlarmDateTime &w = alarm.AlarmDateTime;
    const bool timed = alarm.IsTimed();
    const QTime time(w.Hour, w.Minute);
    if (timed && !time.isValid())
        return refuse(nfNoOccurrence);
    const bool dated = alarm.AlarmType == atDate || alarm.AlarmType == atDateNoTime;
    // A recurring schedule keeps the day it was made for when that is one of
    // its days: the editor stores it, and it comes back on import.
    const QDate stored(w.Year, w.Month, w.Day);
    const QDate day = dated                                                           ? stored
                      : keepStoredDay && stored.isValid() && alarm.IsAlarmDay(stored) ? stored
                                                                                      : firstDay(alarm, anchor);
    if (!day.isValid() || day.year() > kLastWritableYear)
        return refuse(nfNoOccurrence);
    if (why)
        *why = nfNone;

    icalcomponent *e = icalcomponent_new_vevent();
    addText(e, icalproperty_new_uid, uid);
    icalcomponent_add_property(e, icalproperty_new_dtstamp(stamp));
    if (timed) {
        icalcomponent_add_property(e, localTimeProperty(icalproperty_new_dtstart, day, time, zone));
    } else {
        icalcomponent_add_property(e, icalproperty_new_dtstart(dateValue(day)));
        icalcomponent_add_property(e, icalproperty_new_dtend(dateValue(day.addDays(1))));
    }
    if (!dated) {
        const QByteArray rule = ruleText(alarm).toLatin1();
        icalcomponent_add_property(e, icalproperty_new_rrule(icalrecurrencetype_from_string(rule.constData())));
    }
    const QString summary = alarm.Lines.value(0);
    addText(e, icalproperty_new_summary, summary);
    if (alarm.Lines.size() > 1)
        addText(e, icalproperty_new_description, alarm.Lines.mid(1).join(QLatin1Char('\n')));
    if (alarm.UseColor) {
        // Other programs know colour names only; the exact colour rides along
        // for this program, so a trip out and back keeps it.
        const char *name = nearestColorName(alarm.Color);
        icalcomponent_add_property(e, icalproperty_new_color(name));
        if (colorFromText(QLatin1String(name)) != alarm.Color) {
            const uint bgr = uint(alarm.Color);
            const uint rgb = ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
            icalproperty *exact =
                icalproperty_new_x(QStringLiteral("#%1").arg(rgb, 6, 16, QLatin1Char('0')).toLatin1().constData());
            icalproperty_set_x_name(exact, kExactColor);
            icalcomponent_add_property(e, exact);
        }
    }
    const TPreviouseAlert &n = alarm.PreviouseAlert;
    if (n.Kind >= AlertByDays && n.Kind <= AlertByMinutes && n.Amount > 0)
        icalcomponent_add_component(e, noticeAlarm(n.Kind, n.Amount, summary, false));
    return e;
}

icalcomponent *ToDoToTodo(const TToDo &item, const QString &uid, const TZoneContext &zone, const icaltimetype &stamp)
{
    const QDateTime limit = qmdt::toDateTime(item.LimitDateTime);
    if (item.UseDate && limit.isValid() && !writableYear(limit))
        return nullptr;
    icalcomponent *c = icalcomponent_new_vtodo();
    addText(c, icalproperty_new_uid, uid);
    icalcomponent_add_property(c, icalproperty_new_dtstamp(stamp));
    addText(c, icalproperty_new_summary, item.Text);
    if (item.UseDate) {
        if (limit.isValid()) {
            if (item.UseTime) {
                const QTime t(limit.time().hour(), limit.time().minute());
                icalcomponent_add_property(c, localTimeProperty(icalproperty_new_due, limit.date(), t, zone));
            } else {
                icalcomponent_add_property(c, icalproperty_new_due(dateValue(limit.date())));
            }
        }
    }
    // Important and urgent first, then important, then urgent; unmarked
    // items leave the priority undefined.
    const int priority = item.Important && item.Urgent ? 1 : item.Important ? 2 : item.Urgent ? 4 : 0;
    if (priority)
        icalcomponent_add_property(c, icalproperty_new_priority(priority));
    icalcomponent_add_property(c,
                               icalproperty_new_status(item.Checked ? ICAL_STATUS_COMPLETED : ICAL_STATUS_NEEDSACTION));
    if (item.Checked) {
        icalcomponent_add_property(c, icalproperty_new_percentcomplete(100));
        // Stored moments are wall-clock times of the schedules' zone.
        // A moment no file can carry is left out; the status still says done.
        const QDateTime checked = qmdt::toDateTime(item.CheckedDateTime);
        if (writableYear(checked))
            icalcomponent_add_property(
                c, icalproperty_new_completed(UtcTime(QDateTime(checked.date(), checked.time(), zone.local))));
    }
    const TPreviouseAlert &n = item.PrevAlert;
    if (item.UseDate && n.Kind >= AlertByDays && n.Kind <= AlertByMinutes && n.Amount > 0)
        icalcomponent_add_component(c, noticeAlarm(n.Kind, n.Amount, item.Text, true));
    return c;
}

icalcomponent *MemoToJournal(const QDate &date, const QString &text, const QString &uid, const icaltimetype &stamp)
{
    icalcomponent *c = icalcomponent_new_vjournal();
    addText(c, icalproperty_new_uid, uid);
    icalcomponent_add_property(c, icalproperty_new_dtstamp(stamp));
    icalcomponent_add_property(c, icalproperty_new_dtstart(dateValue(date)));
    QString body = text;
    while (body.endsWith(QLatin1Char('\n')))
        body.chop(1);
    addText(c, icalproperty_new_summary, body.section(QLatin1Char('\n'), 0, 0));
    addText(c, icalproperty_new_description, body);
    return c;
}

TEventSchedules EventToSchedules(icalcomponent *event, const TZoneContext &zone, const QDateTime &now,
                                 long long &stepBudget, const std::vector<icaltimetype> &replaced)
{
    TEventSchedules out;
    icalproperty *startProperty = icalcomponent_get_first_property(event, ICAL_DTSTART_PROPERTY);
    if (!startProperty) {
        out.error = QStringLiteral("予定に開始日時 (DTSTART) がありません。");
        return out;
    }
    const icaltimetype start = icalproperty_get_datetime_with_component(startProperty, event);
    const TLocalTime local = toLocal(start, zone);
    if (icaltime_is_null_time(start) || !icaltime_is_valid_time(start) || !local.valid()) {
        out.error = QStringLiteral("予定の開始日時 (DTSTART) が正しくありません。");
        return out;
    }
    std::unique_ptr<TAlarm2> base = baseSchedule(event);

    const int rules = icalcomponent_count_properties(event, ICAL_RRULE_PROPERTY);
    const bool extraDates = icalcomponent_get_first_property(event, ICAL_RDATE_PROPERTY) ||
                            icalcomponent_get_first_property(event, ICAL_EXDATE_PROPERTY) || !replaced.empty();
    if (rules == 0 && !extraDates) {
        setDated(*base, local);
        out.schedules.push_back(std::move(base));
        return out;
    }
    if (rules == 1 && !extraDates) {
        const icalrecurrencetype rule =
            icalproperty_get_rrule(icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY));
        if (rule.freq == ICAL_NO_RECURRENCE) {
            out.error = QStringLiteral("繰り返しの規則 (RRULE) が正しくありません。");
            return out;
        }
        auto held = std::make_unique<TAlarm2>();
        held->Assign(*base);
        const int shift = int(local.ownDate.daysTo(local.date));
        if (holdRule(rule, local, shift, *held)) {
            // The day the series starts, as the editor keeps the day a
            // recurring schedule was made for. Other programs may start a
            // rule on a day it does not fall on (a Wednesday for Tuesdays and
            // Fridays, the 15th for the 31st); the first day it does fall on
            // is kept instead, so an export starts there and a second import
            // reads back the same schedule.
            held->AlarmDateTime.Year = quint16(local.date.year());
            if (held->AlarmType % 5 != atYearly)
                held->AlarmDateTime.Month = quint16(local.date.month());
            if (held->AlarmType % 5 == atEveryDay || held->AlarmType % 5 == atWeekly)
                held->AlarmDateTime.Day = quint16(local.date.day());
            if (const QDate first = firstDay(*held, local.date); first.isValid()) {
                held->AlarmDateTime.Year = quint16(first.year());
                held->AlarmDateTime.Month = quint16(first.month());
                held->AlarmDateTime.Day = quint16(first.day());
            }
            out.schedules.push_back(std::move(held));
            return out;
        }
    }

    out.expanded = true;
    const QDateTime from(now.date(), QTime(0, 0), now.timeZone());
    const QDateTime to = from.addYears(1);
    bool outOfSteps = false;
    const std::vector<icaltimetype> found =
        occurrences(event, start, from, to, kMaxOccurrencesPerEvent, stepBudget, outOfSteps, replaced);
    out.truncated = outOfSteps;
    for (const icaltimetype &t : found) {
        if (int(out.schedules.size()) == kMaxOccurrencesPerEvent) {
            out.truncated = true;
            break;
        }
        const TLocalTime when = toLocal(t, zone);
        if (!when.valid())
            continue;
        auto one = std::make_unique<TAlarm2>();
        one->Assign(*base);
        setDated(*one, when);
        out.schedules.push_back(std::move(one));
    }
    return out;
}

TToDoReading TodoToToDo(icalcomponent *todo, const TZoneContext &zone, const QDateTime &now)
{
    TToDoReading out;
    auto item = std::make_unique<TToDo>(qmdt::fromDateTime(now));
    QString text = summaryOf(todo);
    if (text.trimmed().isEmpty())
        text = descriptionOf(todo).section(QLatin1Char('\n'), 0, 0);
    // A ToDo item is one line.
    item->Text = text.replace(QLatin1Char('\n'), QLatin1Char(' ')).trimmed();

    if (const std::optional<TLocalTime> due = propertyTime(todo, ICAL_DUE_PROPERTY, zone)) {
        if (!due->valid()) {
            out.error = QStringLiteral("ToDoの期限 (DUE) が正しくありません。");
            return out;
        }
        item->UseDate = true;
        item->UseTime = !due->allDay;
        const QTime t = due->allDay ? QTime(0, 0) : QTime(due->time.hour(), due->time.minute());
        item->LimitDateTime = qmdt::fromDateTime(QDateTime(due->date, t));
    }
    icalproperty *priority = icalcomponent_get_first_property(todo, ICAL_PRIORITY_PROPERTY);
    const int p = priority ? icalproperty_get_priority(priority) : 0;
    item->Important = p >= 1 && p <= 3;
    item->Urgent = p == 1 || p == 4;

    icalproperty *status = icalcomponent_get_first_property(todo, ICAL_STATUS_PROPERTY);
    const std::optional<TLocalTime> completed = propertyTime(todo, ICAL_COMPLETED_PROPERTY, zone);
    item->Checked = (status && icalproperty_get_status(status) == ICAL_STATUS_COMPLETED) || completed.has_value();
    if (item->Checked && completed && completed->valid() && !completed->allDay)
        item->CheckedDateTime = qmdt::fromDateTime(QDateTime(completed->date, completed->time));

    if (item->UseDate) {
        TNotice n = noticeOf(todo);
        // A ToDo item gives notices by days or by minutes.
        if (n.kind == AlertByHours)
            n = n.amount <= INT_MAX / 60 ? TNotice{AlertByMinutes, n.amount * 60} : TNotice{};
        item->PrevAlert.Kind = n.kind;
        item->PrevAlert.Amount = n.kind == NoAlert ? 1 : n.amount;
    } else {
        item->PrevAlert.Amount = 1;
    }
    out.item = std::move(item);
    return out;
}

} // namespace icsmap
