#include "search/search.h"

#include "core/textfile.h"

#include "core/cp932.h"
#include "core/datafolderpaths.h"
#include "notes/memostore.h"
#include "schedule/alarmlist.h"
#include "search/wholefile.h"
#include "todo/commatext.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace {

bool stopped(const std::atomic<bool> *stop)
{
    return stop && stop->load(std::memory_order_relaxed);
}

// Sorted by caption with the shared comparison; each caption is converted
// once, not at every comparison.
void sortByCaption(QList<TSearchRow> &rows)
{
    if (rows.size() < 2)
        return;
    std::vector<std::pair<QByteArray, qsizetype>> keys;
    keys.reserve(size_t(rows.size()));
    for (qsizetype i = 0; i < rows.size(); ++i)
        keys.emplace_back(cp932::encodeLossy(rows[i].Caption), i);
    std::stable_sort(keys.begin(), keys.end(), [](const auto &a, const auto &b) {
        const qsizetype n = std::min(a.first.size(), b.first.size());
        const int c = n ? std::memcmp(a.first.constData(), b.first.constData(), size_t(n)) : 0;
        return c != 0 ? c < 0 : a.first.size() < b.first.size();
    });
    QList<TSearchRow> sorted;
    sorted.reserve(rows.size());
    for (const auto &key : keys)
        sorted << std::move(rows[key.second]);
    rows = std::move(sorted);
}

// The first matching line of a schedule's text, a zero character counting as
// a blank. The lines are looked at one by one: the word holds no line break,
// so the first line holding it is the line of its first occurrence.
std::optional<QString> scheduleLine(const TAlarm &alarm, const TWordFinder &finder)
{
    for (const QString &line : alarm.Lines) {
        if (line.contains(QChar(0))) {
            QString blanked = line;
            blanked.replace(QChar(0), QLatin1Char(' '));
            if (finder.Find(blanked) >= 0)
                return blanked;
        } else if (finder.Find(line) >= 0) {
            return line;
        }
    }
    return std::nullopt;
}

bool scheduleInPeriod(const TAlarm &alarm, const std::optional<TSearchPeriod> &period)
{
    if (!period)
        return true;
    const TAlarmDateTime &when = alarm.AlarmDateTime;
    switch (alarm.AlarmType) {
    case atDate:
    case atDateNoTime:
        return InPeriod(*period, QDate(when.Year, when.Month, when.Day));
    case atYearly:
    case atYearlyNoTime:
        return InPeriod(*period, when.Month, when.Day);
    default:
        return true;
    }
}

QList<TSearchRow> searchSchedules(const TSearchRequest &request, const TWordFinder &finder,
                                  const QList<TScheduleSnapshot> &schedules, const std::atomic<bool> *stop)
{
    QList<TSearchRow> rows;
    if (!QFileInfo::exists(request.ScheduleFile))
        return rows;
    for (const TScheduleSnapshot &s : schedules) {
        if (stopped(stop))
            return {};
        if (!scheduleInPeriod(s.Fields, request.Period))
            continue;
        const std::optional<QString> line = scheduleLine(s.Fields, finder);
        if (!line)
            continue;
        TSearchRow row;
        row.Kind = skSchedule;
        row.Caption = s.Fields.DateText() + QLatin1Char(' ') + s.Fields.TimeText();
        row.Content = *line;
        row.Schedule = s.Schedule;
        rows << row;
    }
    return rows;
}

QList<TSearchRow> searchMemos(const TSearchRequest &request, const TWordFinder &finder, const QStringList &names,
                              bool daily, const std::atomic<bool> *stop)
{
    QList<TSearchRow> rows;
    QByteArray bytes;
    for (const QString &name : names) {
        if (stopped(stop))
            return {};
        const TMemoKind kind = daily ? mkDailyMemo : mkMonthlyMemo;
        if (!IsMemoFileNameOf(kind, name))
            continue;
        if (request.Period && !InPeriod(*request.Period, MemoFileDate(kind, name)))
            continue;
        if (!ReadWholeFile(request.MemoFolder + name, bytes))
            continue;
        const std::optional<QString> line = finder.FindLineInFile(bytes);
        if (!line)
            continue;
        TSearchRow row;
        row.Kind = daily ? skDailyMemo : skMonthlyMemo;
        row.Caption = MemoFileCaption(kind, name);
        row.Content = *line;
        row.Reference = daily ? row.Caption : row.Caption + QLatin1String("/01");
        rows << row;
    }
    return rows;
}

QList<TSearchRow> searchNotebook(const TSearchRequest &request, const TWordFinder &finder)
{
    QByteArray bytes;
    if (!ReadWholeFile(request.MemoFolder + QStringLiteral("notebook.txt"), bytes))
        return {};
    const std::optional<QString> line = finder.FindLineInFile(bytes);
    if (!line)
        return {};
    TSearchRow row;
    row.Kind = skNotebook;
    row.Caption = QStringLiteral("雑記帳");
    row.Content = *line;
    return {row};
}

// Every line of todo.dat that holds the word gives one row, however often
// the word occurs in it; the content is the line's text field.
QList<TSearchRow> searchToDo(const TSearchRequest &request, const TWordFinder &finder, const std::atomic<bool> *stop)
{
    QList<TSearchRow> rows;
    QByteArray bytes;
    if (!ReadWholeFile(request.ToDoFile, bytes))
        return rows;
    finder.ForEachMatchingLine(bytes, [&rows, stop](const QString &line) {
        if (stopped(stop))
            return false;
        const QList<QByteArray> fields = SplitCommaText(cp932::encodeLossy(line), QByteArrayLiteral(","));
        TSearchRow row;
        row.Kind = skToDo;
        row.Caption = QStringLiteral("備忘録");
        if (fields.size() > 1) {
            // Trimmed as the item's text is, so the row finds its item again.
            row.Content = TrimBlanks(cp932::decode(fields[1]));
        }
        rows << row;
        return true;
    });
    return stopped(stop) ? QList<TSearchRow>() : rows;
}

QList<TSearchRow> searchNotes(const TSearchRequest &request, const TWordFinder &finder, const std::atomic<bool> *stop)
{
    QList<TSearchRow> rows;
    QStringList notes;
    QDirIterator it(request.NoteFolder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        it.next();
        notes << it.fileName();
    }
    for (const QString &note : notes) {
        if (finder.Find(note) < 0)
            continue;
        TSearchRow row;
        row.Kind = skNote;
        row.Caption = QLatin1Char('[') + note + QLatin1Char(']');
        row.Reference = request.NoteFolder + note + QLatin1Char('/');
        rows << row;
    }
    QByteArray bytes;
    for (const QString &note : notes) {
        const QString folder = request.NoteFolder + note + QLatin1Char('/');
        QDirIterator pages(folder, QDir::Files | QDir::Hidden | QDir::System);
        while (pages.hasNext()) {
            if (stopped(stop))
                return {};
            pages.next();
            const QString name = pages.fileName();
            if (!name.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive))
                continue;
            const QString title = name.left(name.size() - 4);
            std::optional<QString> line;
            if (ReadWholeFile(folder + name, bytes))
                line = finder.FindLineInFile(bytes);
            if (!line && finder.Find(title) >= 0)
                line = title;
            if (!line)
                continue;
            TSearchRow row;
            row.Kind = skNote;
            row.Caption = QLatin1Char('[') + note + QLatin1Char(']') + title;
            row.Content = *line;
            row.Reference = folder + name;
            rows << row;
        }
    }
    return rows;
}

} // namespace

QList<TScheduleSnapshot> SnapshotSchedules(const TAlarmList &alarms)
{
    QList<TScheduleSnapshot> list;
    list.reserve(alarms.Count());
    for (int i = 0; i < alarms.Count(); ++i) {
        const TAlarm2 *alarm = alarms.Items(i);
        TScheduleSnapshot s;
        s.Schedule = alarm;
        s.Fields.AlarmType = alarm->AlarmType;
        s.Fields.AlarmDateTime = alarm->AlarmDateTime;
        s.Fields.ExecuteType = alarm->ExecuteType;
        s.Fields.Lines = alarm->Lines;
        list << s;
    }
    return list;
}

TSearchRequest SearchRequestForFolder(const TDataFolderPaths &folder, const QString &word, TFindOptions options)
{
    TSearchRequest r;
    r.Word = word;
    r.Options = options;
    r.ScheduleFile = folder.ScheduleFile();
    r.MemoFolder = folder.MemoFolder();
    r.ToDoFile = folder.ToDoFile();
    r.NoteFolder = folder.NoteFolder();
    return r;
}

bool AnyTarget(const TSearchRequest &request)
{
    return std::any_of(std::begin(request.Targets), std::end(request.Targets), [](bool on) { return on; });
}

void RunSearch(const TSearchRequest &request, const QList<TScheduleSnapshot> &schedules,
               const std::function<void(TSearchTarget target, QList<TSearchRow> rows)> &rows,
               const std::atomic<bool> *stop)
{
    const TWordFinder finder(request.Word, request.Options);
    if (finder.IsEmpty())
        return;
    QStringList memoNames;
    if (request.Targets[stMemo] || request.Targets[stMonthlyMemo])
        memoNames = MemoFolderTextFiles(request.MemoFolder);
    for (int t = 0; t < stTargetCount; ++t) {
        if (!request.Targets[t])
            continue;
        if (stopped(stop))
            return;
        QList<TSearchRow> found;
        switch (TSearchTarget(t)) {
        case stSchedule:
            found = searchSchedules(request, finder, schedules, stop);
            break;
        case stMemo:
            found = searchMemos(request, finder, memoNames, true, stop);
            break;
        case stMonthlyMemo:
            found = searchMemos(request, finder, memoNames, false, stop);
            break;
        case stNotebook:
            found = searchNotebook(request, finder);
            break;
        case stToDo:
            found = searchToDo(request, finder, stop);
            break;
        case stNote:
            found = searchNotes(request, finder, stop);
            break;
        case stTargetCount:
            break;
        }
        if (stopped(stop))
            return;
        sortByCaption(found);
        rows(TSearchTarget(t), std::move(found));
    }
}
