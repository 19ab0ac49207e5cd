// quillmere-cli's command line on arbitrary arguments (NUL-separated UTF-8):
// options come before the command, and a line written back from what was
// read reads the same; the moments and dates it takes read back as printed.
#include "cli/clicontext.h"
#include "fuzz/fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzz::Bytes(data, size);
    QStringList args;
    for (const QByteArray &a : bytes.split('\0'))
        args << QString::fromUtf8(a);
    const TCliArguments parsed = ParseCliArguments(args);

    // Where the options end, by the rule: the first argument without "-",
    // each option taking the next argument as its value; --help, -h and
    // --version end the line there.
    qsizetype i = 0;
    bool bad = false;
    bool help = false;
    bool version = false;
    while (i < args.size() && args[i].startsWith(QLatin1Char('-'))) {
        help = args[i] == QLatin1String("--help") || args[i] == QLatin1String("-h");
        version = args[i] == QLatin1String("--version");
        if (help || version)
            break;
        const bool known = args[i] == QLatin1String("--home") || args[i] == QLatin1String("--data") ||
                           args[i] == QLatin1String("--now");
        if (!known || i + 1 >= args.size()) {
            bad = true;
            break;
        }
        i += 2;
    }
    fuzz::Check(parsed.help == help && parsed.version == version, "help and version where asked for");
    if (help || version)
        return 0;
    fuzz::Check(parsed.error.isEmpty() != bad, "an error exactly for an unknown or incomplete option");
    if (bad)
        return 0;
    fuzz::Check(parsed.commandGiven == (i < args.size()), "the command follows the options");
    if (!parsed.commandGiven)
        return 0;
    fuzz::Check(parsed.command == args[i] && parsed.args == args.mid(i + 1), "the command and its arguments");

    const QStringList again{QStringLiteral("--home"), parsed.home, QStringLiteral("--data"), parsed.data,
                            QStringLiteral("--now"), parsed.now, parsed.command};
    const TCliArguments reread = ParseCliArguments(again + parsed.args);
    fuzz::Check(reread.error.isEmpty() && reread.home == parsed.home && reread.data == parsed.data &&
                    reread.now == parsed.now && reread.nowGiven && reread.command == parsed.command &&
                    reread.args == parsed.args,
                "the line written back reads the same");

    const QDateTime moment = CliParseMoment(parsed.now);
    if (moment.isValid())
        fuzz::Check(CliParseMoment(CliMoment(moment)) == moment, "a moment reads back as printed");
    for (const QString &a : parsed.args) {
        const QDate date = CliParseDate(a);
        if (date.isValid())
            fuzz::Check(CliParseDate(CliDate(date)) == date, "a date reads back as printed");
    }
    return 0;
}
