#include "calendar/almanac.h"
#include "cli/clicontext.h"

namespace {

const TCliRegistrar reg(QStringLiteral("almanac"), QStringLiteral("almanac FROM TO"), [](TCliContext &ctx) {
    QDate from;
    QDate to;
    if (!CliParseDateRange(ctx.args, from, to))
        return int(cliUsage);
    if (!TAlmanac::InRange(from) || !TAlmanac::InRange(to)) {
        ctx.err << "quillmere-cli: the old calendar is known from " << TAlmanac::FirstYear << "-01-01 to "
                << TAlmanac::LastYear << "-12-31\n";
        return int(cliUsage);
    }
    const TAlmanac &almanac = SharedAlmanac();
    for (QDate d = from; d <= to; d = d.addDays(1)) {
        const TAlmanacDay day = almanac.Day(d);
        ctx.out << CliDate(d) << '\t' << LunarDateText(day) << '\t' << RokuyoName(day.Rokuyo) << '\t'
                << SolarTermName(day.SolarTerm) << '\n';
    }
    ctx.out.flush();
    return int(cliOk);
});

} // namespace
