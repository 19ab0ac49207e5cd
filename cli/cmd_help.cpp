#include "cli/clicontext.h"
#include "cli/usage.h"

namespace {
const TCliRegistrar reg(QStringLiteral("help"), QStringLiteral("help [COMMAND]"), [](TCliContext &ctx) {
    if (ctx.args.isEmpty()) {
        PrintCliUsage(ctx.out, true);
        return int(cliOk);
    }
    if (ctx.args.size() == 1 && PrintCliCommandHelp(ctx.out, ctx.args.first()))
        return int(cliOk);
    if (ctx.args.size() == 1)
        ctx.err << "quillmere-cli: unknown command " << ctx.args.first() << "\n";
    return int(cliUsage);
});
} // namespace
