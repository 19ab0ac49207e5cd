#include "cli/clicontext.h"
#include "cli/usage.h"

namespace {
const TCliRegistrar reg(QStringLiteral("version"), QStringLiteral("version"), [](TCliContext &ctx) {
    if (!ctx.args.isEmpty())
        return int(cliUsage);
    PrintCliVersion(ctx.out);
    return int(cliOk);
});
} // namespace
