#include "ical/icsexchange.h"

#include "core/cp932.h"
#include "core/datetime.h"
#include "core/textfile.h"
#include "ical/icsmapping.h"
#include "notes/memostore.h"
#include "schedule/alarmlist.h"
#include "todo/todolist.h"

#include <QDir>
#include <QHash>
#include <QSet>
#include <QStringDecoder>

#include <cstring>

TIcsImport::TIcsImport() = default;
TIcsImport::~TIcsImport() = default;
TIcsImport::TIcsImport(TIcsImport &&) noexcept = default;
TIcsImport &TIcsImport::operator=(TIcsImport &&) noexcept = default;

namespace {

// Owns a libical component tree.
struct TComponentDeleter
{
    void operator()(icalcomponent *c) const { icalcomponent_free(c); }
};
using TComponent = std::unique_ptr<icalcomponent, TComponentDeleter>;

QStringList numberedUids(const QStringList &base)
{
    QHash<QString, int> seen;
    QStringList out;
    out.reserve(base.size());
    for (const QString &uid : base) {
        const int n = ++seen[uid];
        out << (n == 1 ? uid : uid + QLatin1Char('-') + QString::number(n));
    }
    return out;
}

bool inRange(const QDate &day, const TIcsExportOptions &o)
{
    return !o.from.isValid() || (day >= o.from && day <= o.to);
}

bool scheduleInRange(const TAlarm2 &a, const TIcsExportOptions &o)
{
    if (!o.from.isValid())
        return true;
    // A year holds every day a recurring kind can fall on.
    const QDate last = std::min(o.to, o.from.addYears(8));
    for (QDate d = o.from; d <= last; d = d.addDays(1)) {
        if (a.IsAlarmDay(d))
            return true;
    }
    return false;
}

// Daily memos are named yyyymmdd.txt; a folder holds thousands of them.
struct TMemoFile
{
    QDate day;
    QString name;
};
QList<TMemoFile> memoFiles(const QString &folder)
{
    QList<TMemoFile> files;
    if (folder.isEmpty())
        return files;
    const QStringList names = QDir(folder).entryList({QStringLiteral("????????.txt")}, QDir::Files, QDir::Name);
    for (const QString &name : names) {
        bool ok = false;
        const int n = QStringView(name).left(8).toInt(&ok);
        const QDate day(n / 10000, n / 100 % 100, n % 100);
        if (ok && day.isValid())
            files.append({day, name});
    }
    return files;
}

// ---- reading ------------------------------------------------------------------

// Hands libical one physical line per call, so that the number of the line it
// is working on is known: libical reads one line ahead to see whether the next
// one continues it, so the line it returns is the one that was pending.
struct TLineFeed
{
    const QByteArray &bytes;
    qsizetype pos = 0;
    int line = 0; // the line the last piece handed over belongs to
    bool midLine = false;

    static char *next(char *s, size_t size, void *d)
    {
        auto *f = static_cast<TLineFeed *>(d);
        if (f->pos >= f->bytes.size() || size < 2)
            return nullptr;
        if (!f->midLine)
            ++f->line;
        const qsizetype nl = f->bytes.indexOf('\n', f->pos);
        const qsizetype end = nl < 0 ? f->bytes.size() : nl + 1;
        const qsizetype n = std::min<qsizetype>(end - f->pos, qsizetype(size) - 1);
        std::memcpy(s, f->bytes.constData() + f->pos, size_t(n));
        s[n] = '\0';
        f->pos += n;
        f->midLine = f->pos < end;
        return s;
    }
};

struct TParsed
{
    std::vector<TComponent> calendars;
    std::vector<int> childLines; // the first line of each calendar's components, in order
    int errorLine = 0;
    QString error;
};

QString lineExcerpt(const QByteArray &bytes, int line)
{
    qsizetype start = 0;
    for (int i = 1; i < line && start >= 0; ++i) {
        start = bytes.indexOf('\n', start);
        if (start >= 0)
            ++start;
    }
    if (start < 0)
        return {};
    qsizetype end = bytes.indexOf('\n', start);
    if (end < 0)
        end = bytes.size();
    QString text = icsmap::PlainText(QString::fromUtf8(bytes.mid(start, end - start))).trimmed();
    if (text.size() > 60)
        text = text.left(60) + QStringLiteral("…");
    return text;
}

bool startsWithWord(const char *line, const char *word)
{
    return qstrnicmp(line, word, uint(std::strlen(word))) == 0;
}

TParsed parse(const QByteArray &bytes)
{
    TParsed out;
    // A NUL would end libical's reading of the line in silence.
    if (const qsizetype nul = bytes.indexOf('\0'); nul >= 0) {
        out.errorLine = int(bytes.left(nul).count('\n')) + 1;
        out.error = QStringLiteral("文字でないバイト (NUL) があります");
        return out;
    }
    icalparser *parser = icalparser_new();
    TLineFeed feed{bytes};
    icalparser_set_gen_data(parser, &feed);
    int depth = 0;
    int components = 0;
    bool skipping = false;
    for (;;) {
        const int lineNo = feed.line;
        char *line = icalparser_get_line(parser, &TLineFeed::next);
        if (!line)
            break;
        // Daily memos and the like are not read back: their lines are passed
        // over unparsed, which halves the work on a file this program wrote.
        if (skipping) {
            if (startsWithWord(line, "END:") && --depth == 1)
                skipping = false;
            else if (startsWithWord(line, "BEGIN:"))
                ++depth;
            icalmemory_free_buffer(line);
            continue;
        }
        if (depth == 1 && startsWithWord(line, "BEGIN:") && !startsWithWord(line, "BEGIN:VEVENT") &&
            !startsWithWord(line, "BEGIN:VTODO") && !startsWithWord(line, "BEGIN:VTIMEZONE")) {
            skipping = true;
            ++depth;
            ++components;
            icalmemory_free_buffer(line);
            continue;
        }
        icalcomponent *done = icalparser_add_line(parser, line);
        const bool failed = icalparser_get_state(parser) == ICALPARSER_ERROR;
        if (startsWithWord(line, "BEGIN:")) {
            if (++depth == 2)
                out.childLines.push_back(lineNo);
            ++components;
        } else if (startsWithWord(line, "END:")) {
            --depth;
        }
        icalmemory_free_buffer(line);
        if (done)
            out.calendars.emplace_back(done);
        if (failed) {
            out.errorLine = lineNo;
            out.error = lineExcerpt(bytes, lineNo);
            break;
        }
        if (components > kMaxIcsComponents) {
            out.errorLine = lineNo;
            out.error = QStringLiteral("部品が %1 個を超えています").arg(kMaxIcsComponents);
            break;
        }
    }
    // Frees whatever was left half built; icalparser_clean first would free it twice.
    icalparser_free(parser);
    if (out.errorLine == 0 && depth != 0) {
        out.errorLine = feed.line;
        out.error = QStringLiteral("ファイルが途中で終わっています");
    } else if (out.errorLine == 0 && out.calendars.empty()) {
        out.errorLine = 1;
        out.error = QStringLiteral("BEGIN:VCALENDAR がありません");
    }
    return out;
}

// Files from older programs are sometimes in Shift-JIS; iCalendar is UTF-8.
QByteArray asUtf8(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString asText = utf8.decode(bytes); // decodes only when made a string
    if (!utf8.hasError())
        return bytes;
    return cp932::decode(bytes).toUtf8();
}

QString damagedMessage(int line, const QString &what)
{
    return QStringLiteral("iCalendarファイルの %1 行目が読めません（%2）。何も読み込んでいません。")
        .arg(line)
        .arg(what);
}

QString titleOf(const TAlarm2 &a)
{
    return a.Lines.value(0);
}

} // namespace

QStringList ScheduleUids(const TAlarmList &schedules)
{
    QStringList base;
    base.reserve(schedules.Count());
    for (int i = 0; i < schedules.Count(); ++i)
        base << icsmap::ScheduleUid(*schedules.Items(i));
    return numberedUids(base);
}

QStringList ToDoUids(const TToDoList &toDo)
{
    QStringList base;
    base.reserve(toDo.Display.size());
    for (const TToDo *t : toDo.Display)
        base << icsmap::ToDoUid(*t);
    return numberedUids(base);
}

TIcsExport ExportIcs(const TAlarmList &schedules, const TToDoList &toDo, const TIcsExportOptions &options)
{
    TIcsExport out;
    const icsmap::TZoneContext zone = icsmap::ZoneContext(options.zone);
    const icaltimetype stamp = icsmap::UtcTime(options.now);
    const QDate anchor = options.from.isValid() ? options.from : QDate(options.now.date().year(), 1, 1);

    TComponent calendar(icalcomponent_new_vcalendar());
    icalcomponent *cal = calendar.get();
    icalcomponent_add_property(cal, icalproperty_new_version("2.0"));
    icalcomponent_add_property(cal, icalproperty_new_prodid("-//Quillmere//Quillmere " QM_VERSION "//JA"));
    icalcomponent_add_property(cal, icalproperty_new_calscale("GREGORIAN"));
    if (icalcomponent *tz = icsmap::TimeZoneComponent(zone))
        icalcomponent_add_component(cal, tz);

    const QStringList scheduleUids = ScheduleUids(schedules);
    for (int i = 0; i < schedules.Count(); ++i) {
        const TAlarm2 &a = *schedules.Items(i);
        if (a.AlarmType == atStartUp) {
            ++out.startUpSkipped;
            continue;
        }
        if (!scheduleInRange(a, options))
            continue;
        icsmap::TNoForm why = icsmap::nfNone;
        if (icalcomponent *e =
                icsmap::ScheduleToEvent(a, scheduleUids[i], anchor, !options.from.isValid(), zone, stamp, &why)) {
            icalcomponent_add_component(cal, e);
            ++out.schedules;
        } else if (why == icsmap::nfNoOccurrence) {
            ++out.noDaySkipped;
        }
    }

    const QStringList toDoUids = ToDoUids(toDo);
    for (qsizetype i = 0; i < toDo.Display.size(); ++i) {
        const TToDo &t = *toDo.Display[i];
        if (options.from.isValid() && !(t.UseDate && inRange(qmdt::toDate(t.LimitDateTime), options)))
            continue;
        if (icalcomponent *c = icsmap::ToDoToTodo(t, toDoUids[i], zone, stamp)) {
            icalcomponent_add_component(cal, c);
            ++out.toDos;
        } else {
            ++out.toDoSkipped;
        }
    }

    const QDir memoFolder(options.memoFolder);
    for (const TMemoFile &file : memoFiles(options.memoFolder)) {
        if (!inRange(file.day, options))
            continue;
        const TTextLoad memo = LoadTextFile(memoFolder.filePath(file.name));
        if (!memo.ok || !HasVisibleText(memo.text))
            continue;
        icalcomponent_add_component(cal, icsmap::MemoToJournal(file.day, memo.text, icsmap::MemoUid(file.day), stamp));
        ++out.memos;
    }

    char *text = icalcomponent_as_ical_string_r(cal);
    out.bytes = QByteArray(text);
    icalmemory_free_buffer(text);
    return out;
}

QString TIcsExport::Summary() const
{
    QString s =
        QStringLiteral("予定 %1 件、ToDo %2 件、メモ %3 件を書き出しました。").arg(schedules).arg(toDos).arg(memos);
    if (startUpSkipped)
        s += QStringLiteral("\n起動時の予定 %1 件はiCalendarで表せないため書き出していません。").arg(startUpSkipped);
    if (noDaySkipped)
        s += QStringLiteral("\n日付に当たることのない予定 %1 件は書き出していません。").arg(noDaySkipped);
    if (toDoSkipped)
        s += QStringLiteral("\n期限が3000年より後のToDo %1 件は書き出していません。").arg(toDoSkipped);
    return s;
}

TSaveResult WriteIcsFile(const QString &path, const QByteArray &bytes)
{
    return WriteFileAtomically(path, bytes);
}

TIcsImport ReadIcs(const QByteArray &raw, const TAlarmList &existing, const TToDoList &existingToDo,
                   const TIcsImportOptions &options)
{
    TIcsImport out;
    auto fail = [&out](int line, const QString &what) {
        out = TIcsImport();
        out.ok = false;
        out.errorLine = line;
        out.error = damagedMessage(line, what);
        return std::move(out);
    };
    const QByteArray bytes = asUtf8(raw);
    TParsed parsed = parse(bytes);
    if (parsed.errorLine)
        return fail(parsed.errorLine, parsed.error);

    const icsmap::TZoneContext zone = icsmap::ZoneContext(options.zone);
    const QStringList scheduleUidList = ScheduleUids(existing);
    const QStringList toDoUidList = ToDoUids(existingToDo);
    const QSet<QString> knownUids = QSet<QString>(scheduleUidList.begin(), scheduleUidList.end()) +
                                    QSet<QString>(toDoUidList.begin(), toDoUidList.end());
    QSet<QString> seenInFile;
    long long stepBudget = icsmap::kMaxRecurrenceSteps;

    // The occurrences each series' overrides stand in for, wherever in the
    // file they come.
    QHash<QString, std::vector<icaltimetype>> replaced;
    for (const TComponent &calendar : parsed.calendars) {
        for (icalcomponent *c = icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT); c;
             c = icalcomponent_get_next_component(calendar.get(), ICAL_VEVENT_COMPONENT)) {
            icalproperty *recurrenceId = icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY);
            icalproperty *uidProperty = icalcomponent_get_first_property(c, ICAL_UID_PROPERTY);
            if (!recurrenceId || !uidProperty)
                continue;
            const QString uid = QString::fromUtf8(icalproperty_get_uid(uidProperty));
            const icaltimetype t = icalproperty_get_datetime_with_component(recurrenceId, c);
            if (!uid.isEmpty() && !icaltime_is_null_time(t) && icaltime_is_valid_time(t))
                replaced[uid].push_back(t);
        }
    }

    size_t child = 0;
    for (const TComponent &calendar : parsed.calendars) {
        for (icalcomponent *c = icalcomponent_get_first_component(calendar.get(), ICAL_ANY_COMPONENT); c;
             c = icalcomponent_get_next_component(calendar.get(), ICAL_ANY_COMPONENT), ++child) {
            const int line = child < parsed.childLines.size() ? parsed.childLines[child] : 0;
            const icalcomponent_kind kind = icalcomponent_isa(c);
            if (kind != ICAL_VEVENT_COMPONENT && kind != ICAL_VTODO_COMPONENT)
                continue;
            // An override of one occurrence shares its series' UID.
            icalproperty *recurrenceId = icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY);
            icalproperty *uidProperty = icalcomponent_get_first_property(c, ICAL_UID_PROPERTY);
            const QString uid = uidProperty ? QString::fromUtf8(icalproperty_get_uid(uidProperty)) : QString();
            const QString key =
                uid + QLatin1Char('|') +
                (recurrenceId ? QString::fromUtf8(icalproperty_get_value_as_string(recurrenceId)) : QString());
            const bool known = !uid.isEmpty() && (knownUids.contains(uid) || seenInFile.contains(key));
            if (!uid.isEmpty())
                seenInFile.insert(key);

            if (kind == ICAL_VEVENT_COMPONENT) {
                if (known) {
                    ++out.schedulesSkipped;
                    continue;
                }
                // An override stands in for its own occurrence; only a series
                // leaves out the ones its overrides replace.
                const std::vector<icaltimetype> stoodIn =
                    recurrenceId || uid.isEmpty() ? std::vector<icaltimetype>() : replaced.value(uid);
                icsmap::TEventSchedules mapped = icsmap::EventToSchedules(c, zone, options.now, stepBudget, stoodIn);
                if (!mapped.error.isEmpty())
                    return fail(line, mapped.error);
                int added = 0;
                int already = 0;
                bool refused = false;
                for (std::unique_ptr<TAlarm2> &a : mapped.schedules) {
                    if (!knownUids.isEmpty() && knownUids.contains(icsmap::ScheduleUid(*a))) {
                        ++already;
                        continue;
                    }
                    if (const std::optional<TUnencodable> bad =
                            FirstCp932Unencodable(a->Lines.join(QLatin1Char('\n')))) {
                        out.refused << QStringLiteral("予定「%1」(%2 行目): %3")
                                           .arg(titleOf(*a))
                                           .arg(line)
                                           .arg(UnencodableMessage(*bad));
                        refused = true;
                        break;
                    }
                    out.schedules.push_back(std::move(a));
                    ++added;
                }
                if (mapped.expanded) {
                    ++out.expandedEvents;
                    out.expandedSchedules += added;
                }
                if (mapped.truncated)
                    ++out.truncatedEvents;
                if (out.schedules.size() > size_t(kMaxIcsSchedules))
                    return fail(line, QStringLiteral("予定が %1 件を超えます").arg(kMaxIcsSchedules));
                if (!added && !refused && already)
                    ++out.schedulesSkipped;
            } else {
                if (known) {
                    ++out.toDosSkipped;
                    continue;
                }
                icsmap::TToDoReading mapped = icsmap::TodoToToDo(c, zone, options.now);
                if (!mapped.item)
                    return fail(line, mapped.error);
                if (!knownUids.isEmpty() && knownUids.contains(icsmap::ToDoUid(*mapped.item))) {
                    ++out.toDosSkipped;
                    continue;
                }
                if (const std::optional<TUnencodable> bad = FirstCp932Unencodable(mapped.item->Text)) {
                    out.refused << QStringLiteral("ToDo「%1」(%2 行目): %3")
                                       .arg(mapped.item->Text)
                                       .arg(line)
                                       .arg(UnencodableMessage(*bad));
                    continue;
                }
                out.toDos.push_back(std::move(mapped.item));
            }
        }
    }
    return out;
}

TIcsImport ReadIcsFile(const QString &path, const TAlarmList &existing, const TToDoList &existingToDo,
                       const TIcsImportOptions &options)
{
    QByteArray bytes;
    bool tooLarge = false;
    if (!ReadFileBytes(path, bytes, kMaxIcsFileBytes, &tooLarge) || tooLarge) {
        TIcsImport out;
        out.ok = false;
        out.error = tooLarge ? QStringLiteral("%1 は大きすぎます（%2 MBまで）。何も読み込んでいません。")
                                   .arg(QDir::toNativeSeparators(path))
                                   .arg(kMaxIcsFileBytes / (1024 * 1024))
                             : QStringLiteral("%1 を開けませんでした。").arg(QDir::toNativeSeparators(path));
        return out;
    }
    return ReadIcs(bytes, existing, existingToDo, options);
}

QString TIcsImport::Summary(bool dryRun) const
{
    QString s = dryRun ? QStringLiteral("予定 %1 件、ToDo %2 件を追加できます（まだ何も書き込んでいません）。")
                       : QStringLiteral("予定 %1 件、ToDo %2 件を追加しました。");
    s = s.arg(schedules.size()).arg(toDos.size());
    if (schedulesSkipped || toDosSkipped)
        s += QStringLiteral("\n読み込み済みの予定 %1 件、ToDo %2 件は飛ばしました。")
                 .arg(schedulesSkipped)
                 .arg(toDosSkipped);
    if (expandedEvents)
        s += QStringLiteral(
                 "\n繰り返しの形がどの種類にも合わない予定 %1 件は、1年先までの %2 件の日付の予定にしました。")
                 .arg(expandedEvents)
                 .arg(expandedSchedules);
    if (truncatedEvents)
        s += QStringLiteral("\nそのうち %1 件は回数が多すぎるため、最初の %2 回までにしました。")
                 .arg(truncatedEvents)
                 .arg(icsmap::kMaxOccurrencesPerEvent);
    for (const QString &r : refused)
        s += QStringLiteral("\n読み込めない項目: ") + r;
    return s;
}
