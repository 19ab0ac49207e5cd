#include "cli/clicontext.h"
#include "core/datetime.h"
#include "ical/icsexchange.h"
#include "schedule/alarmtimer.h"
#include "schedule/scheduleio.h"
#include "todo/todofile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The folder's schedules and ToDo items as the program reads them, without
// writing anything beside a damaged file.
bool loadStores(TCliContext &ctx, TAlarmTimer &schedules, TToDoList &toDo)
{
    const TScheduleLoadResult loaded = schedules.LoadFromFile(ctx.folder.ScheduleFile(), false);
    if (!loaded.ok()) {
        CliReportDamaged(ctx, loaded.message);
        return false;
    }
    const TToDoLoadResult read = ReadToDoList(ctx.folder.ToDoFile(), toDo, qmdt::fromDateTime(ctx.clock.now()));
    if (!read.ok) {
        CliReportDamaged(ctx, read.message);
        return false;
    }
    return true;
}

const TCliRegistrar exportReg(
    QStringLiteral("export-ics"), QStringLiteral("export-ics [--from DATE --to DATE] FILE"), [](TCliContext &ctx) {
        QStringList args = ctx.args;
        QDate from, to;
        for (const QString &opt : {QStringLiteral("--from"), QStringLiteral("--to")}) {
            const qsizetype i = args.indexOf(opt);
            if (i < 0)
                continue;
            if (i + 1 >= args.size())
                return int(cliUsage);
            (opt == QLatin1String("--from") ? from : to) = CliParseDate(args[i + 1]);
            args.remove(i, 2);
        }
        if (args.size() != 1 || from.isValid() != to.isValid() || (from.isValid() && to < from))
            return int(cliUsage);
        if (ctx.args.contains(QStringLiteral("--from")) && !from.isValid())
            return int(cliUsage);

        TAlarmTimer schedules;
        TToDoList toDo;
        if (!loadStores(ctx, schedules, toDo))
            return int(cliDamaged);
        TIcsExportOptions options;
        options.from = from;
        options.to = to;
        options.now = ctx.clock.now();
        options.zone = QTimeZone::systemTimeZone();
        options.memoFolder = QFileInfo(ctx.folder.MemoFolder()).isDir() ? ctx.folder.MemoFolder() : QString();
        const TIcsExport exported = ExportIcs(schedules.AlarmList(), toDo, options);

        const QString path = args.first();
        if (path == QLatin1String("-")) {
            QFile out;
            if (!out.open(stdout, QIODevice::WriteOnly) || out.write(exported.bytes) != exported.bytes.size())
                return int(cliDamaged);
            out.close();
            ctx.err << exported.Summary() << '\n';
            return int(cliOk);
        }
        const TSaveResult saved = WriteIcsFile(path, exported.bytes);
        if (!saved.ok) {
            ctx.err << QStringLiteral("%1 に書き込めませんでした: %2").arg(QDir::toNativeSeparators(path), saved.error)
                    << '\n';
            return int(cliDamaged);
        }
        ctx.out << exported.Summary() << '\n';
        return int(cliOk);
    });

const TCliRegistrar
    importReg(QStringLiteral("import-ics"), QStringLiteral("import-ics FILE [--dry-run]"), [](TCliContext &ctx) {
        QStringList args = ctx.args;
        const bool dryRun = args.removeAll(QStringLiteral("--dry-run")) > 0;
        if (args.size() != 1 || args.first().startsWith(QLatin1String("--")))
            return int(cliUsage);

        TAlarmTimer schedules;
        TToDoList toDo;
        if (!loadStores(ctx, schedules, toDo))
            return int(cliDamaged);
        TIcsImportOptions options;
        options.now = ctx.clock.now();
        options.zone = QTimeZone::systemTimeZone();
        TIcsImport read = ReadIcsFile(args.first(), schedules.AlarmList(), toDo, options);
        if (!read.ok) {
            ctx.err << read.error << '\n';
            return int(cliDamaged);
        }
        if (!dryRun) {
            const bool addsSchedules = !read.schedules.empty();
            const bool addsToDo = !read.toDos.empty();
            for (std::unique_ptr<TAlarm2> &a : read.schedules)
                schedules.AlarmList().Append(std::move(a));
            for (std::unique_ptr<TToDo> &t : read.toDos)
                toDo.Add(std::move(t));
            if (addsSchedules && !SaveSchedules(schedules, ctx.prompter, ctx.folder.ScheduleFile()))
                return int(cliDamaged);
            if (addsToDo) {
                const TToDoSaveResult saved = SaveToDoList(ctx.folder.ToDoFile(), toDo);
                if (!saved.ok) {
                    CliReportDamaged(ctx, saved.message);
                    return int(cliDamaged);
                }
            }
        }
        ctx.out << read.Summary(dryRun) << '\n';
        return int(cliOk);
    });

} // namespace
