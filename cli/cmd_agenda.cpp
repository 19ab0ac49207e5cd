#include "cli/clicontext.h"
#include "core/datetime.h"
#include "folder/opendatafolder.h"
#include "schedule/alarmtimer.h"
#include "texts/upcoming.h"
#include "todo/todolist.h"
#include "todo/todotimer.h"

namespace {

const TCliRegistrar reg(QStringLiteral("agenda"), QStringLiteral("agenda"), [](TCliContext &ctx) {
    if (!ctx.args.isEmpty())
        return int(cliUsage);
    const QDateTime now = ctx.clock.now();
    TCliFolder folder(ctx);
    const TUpcomingSchedules upcoming = BuildUpcomingSchedules(folder->Schedules().AlarmList(), folder->ToDo().Items(), now);
    ctx.out << upcoming.Greeting << '\n';
    for (const TUpcomingRow &row : upcoming.Rows) {
        // A row without content has no height in the window: it is not shown.
        if (row.Content.isEmpty())
            continue;
        QString heading = row.Heading;
        heading.replace(QLatin1String("\r\n"), QLatin1String(" "));
        ctx.out << heading << '\n';
        QStringList lines = row.Content.split(QStringLiteral("\r\n"));
        if (lines.last().isEmpty())
            lines.removeLast();
        for (const QString &line : lines)
            ctx.out << "  " << line << '\n';
    }
    return folder.Finish(ctx);
});

} // namespace
