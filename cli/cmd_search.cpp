#include "cli/clicontext.h"
#include "schedule/alarmtimer.h"
#include "search/search.h"

#include <QFile>
#include <QRegularExpression>

#include <thread>

namespace {

// The target words, in the window's order of the targets.
constexpr const char *kTargetWords[stTargetCount] = {"schedule", "memo", "monthly", "notebook", "todo", "note"};

const char *kindWord(TSearchKind kind)
{
    switch (kind) {
    case skSchedule:
        return "schedule";
    case skDailyMemo:
        return "memo";
    case skMonthlyMemo:
        return "monthly";
    case skNotebook:
        return "notebook";
    case skToDo:
        return "todo";
    case skNote:
        return "note";
    }
    return "";
}

bool parseYearMonth(const QString &text, int &year, int &month)
{
    static const QRegularExpression form(QStringLiteral("^(\\d{4})-(\\d{2})$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return false;
    year = m.captured(1).toInt();
    month = m.captured(2).toInt();
    return month >= 1 && month <= 12;
}

bool parseTargets(const QString &list, TSearchRequest &request)
{
    std::fill(std::begin(request.Targets), std::end(request.Targets), false);
    for (const QString &word : list.split(QLatin1Char(','))) {
        const auto *found = std::find_if(std::begin(kTargetWords), std::end(kTargetWords),
                                         [&word](const char *t) { return word == QLatin1String(t); });
        if (found == std::end(kTargetWords))
            return false;
        request.Targets[found - std::begin(kTargetWords)] = true;
    }
    return true;
}

const TCliRegistrar reg(
    QStringLiteral("search"),
    QStringLiteral("search WORD [--case] [--word] [--targets schedule,memo,monthly,notebook,todo,note] "
                   "[--period YYYY-MM YYYY-MM]"),
    [](TCliContext &ctx) {
        QString word;
        TFindOptions options;
        TSearchRequest request;
        const QStringList &args = ctx.args;
        for (qsizetype i = 0; i < args.size(); ++i) {
            const QString &a = args[i];
            if (a == QLatin1String("--case")) {
                options.MatchCase = true;
            } else if (a == QLatin1String("--word")) {
                options.WholeWord = true;
            } else if (a == QLatin1String("--targets")) {
                if (++i >= args.size() || !parseTargets(args[i], request))
                    return int(cliUsage);
            } else if (a == QLatin1String("--period")) {
                TSearchPeriod period;
                if (i + 2 >= args.size() || !parseYearMonth(args[i + 1], period.StartYear, period.StartMonth)
                    || !parseYearMonth(args[i + 2], period.EndYear, period.EndMonth))
                    return int(cliUsage);
                request.Period = period;
                i += 2;
            } else if (word.isNull() && !a.startsWith(QLatin1String("--"))) {
                word = a;
            } else {
                return int(cliUsage);
            }
        }
        if (word.isEmpty())
            return int(cliUsage);
        const TSearchRequest folders = SearchRequestForFolder(ctx.folder, word, options);
        request.Word = word;
        request.Options = options;
        request.ScheduleFile = folders.ScheduleFile;
        request.MemoFolder = folders.MemoFolder;
        request.ToDoFile = folders.ToDoFile;
        request.NoteFolder = folders.NoteFolder;

        // schedule.dat is read, searched and let go on a thread of its own
        // while the memo and note files are searched: the two share nothing
        // but the output, which keeps the window's order.
        QList<TSearchRow> groups[stTargetCount];
        QString damaged;
        std::thread schedules;
        if (request.Targets[stSchedule] && QFile::exists(request.ScheduleFile)) {
            schedules = std::thread([&request, &damaged, &groups] {
                TAlarmTimer timer;
                const TScheduleLoadResult loaded = timer.LoadFromFile(request.ScheduleFile, false);
                if (!loaded.ok())
                    damaged = loaded.message;
                TSearchRequest only = request;
                std::fill(std::begin(only.Targets), std::end(only.Targets), false);
                only.Targets[stSchedule] = true;
                RunSearch(only, SnapshotSchedules(timer.AlarmList()),
                          [&groups](TSearchTarget target, QList<TSearchRow> rows) { groups[target] = std::move(rows); });
            });
        }
        TSearchRequest files = request;
        files.Targets[stSchedule] = false;
        RunSearch(files, {}, [&groups](TSearchTarget target, QList<TSearchRow> rows) { groups[target] = std::move(rows); });
        if (schedules.joinable())
            schedules.join();
        for (const QList<TSearchRow> &rows : groups)
            for (const TSearchRow &row : rows)
                ctx.out << kindWord(row.Kind) << '\t' << row.Caption << '\t' << row.Content << '\n';
        ctx.out.flush();
        if (damaged.isEmpty())
            return int(cliOk);
        CliReportDamaged(ctx, damaged);
        return int(cliDamaged);
    });

} // namespace
