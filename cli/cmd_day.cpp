#include "calendar/dateex.h"
#include "calendar/dayfiles.h"
#include "cli/clicontext.h"
#include "core/prompter.h"
#include "folder/opendatafolder.h"
#include "schedule/alarmtimer.h"
#include "schedule/daylist.h"
#include "texts/daypopuptext.h"

namespace {

const TCliRegistrar reg(QStringLiteral("day"), QStringLiteral("day DATE"), [](TCliContext &ctx) {
    if (ctx.args.size() != 1)
        return int(cliUsage);
    const QDate day = CliParseDate(ctx.args.first());
    if (!day.isValid())
        return int(cliUsage);

    TCliFolder folder(ctx);
    const TAlarmTimer &timer = folder->Schedules();
    const TZoDateEx &engine = folder->DayRules();

    for (const TDayListRow &row : DayScheduleRows(timer.AlarmList(), day))
        ctx.out << row.Time << '\t' << row.Content << '\n';
    ctx.out << "--\n";
    QString popup = DayPopupText(day, engine, ctx.folder.MemoFolder(), timer);
    popup.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (!popup.endsWith(QLatin1Char('\n')))
        popup += QLatin1Char('\n');
    ctx.out << popup;
    return folder.Finish(ctx);
});

} // namespace
