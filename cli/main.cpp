#include "cli/clicontext.h"
#include "cli/usage.h"
#include "core/appglobal.h"
#include "core/settingskeys.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    out.setEncoding(QStringConverter::Utf8);
    err.setEncoding(QStringConverter::Utf8);

    QStringList args = app.arguments().mid(1);
    QString home, data, now;
    // An empty --now is a mistake to report, not a request for the real time.
    bool nowGiven = false;
    while (!args.isEmpty() && args.first().startsWith(QLatin1Char('-'))) {
        const QString opt = args.takeFirst();
        if (opt == QLatin1String("--help") || opt == QLatin1String("-h")) {
            PrintCliUsage(out, true);
            return cliOk;
        }
        if (opt == QLatin1String("--version")) {
            PrintCliVersion(out);
            return cliOk;
        }
        if (args.isEmpty() || (opt != QLatin1String("--home") && opt != QLatin1String("--data") && opt != QLatin1String("--now"))) {
            err << "quillmere-cli: unknown or incomplete option " << opt << "\n";
            PrintCliUsage(err, false);
            return cliUsage;
        }
        const QString value = args.takeFirst();
        nowGiven = nowGiven || opt == QLatin1String("--now");
        (opt == QLatin1String("--home") ? home : opt == QLatin1String("--data") ? data : now) = value;
    }
    if (args.isEmpty()) {
        PrintCliUsage(err, false);
        return cliUsage;
    }

    TGlobal &g = Global();
    g.ProgramFolder = home.isEmpty() ? DefaultProgramFolder() : WithTrailingSlash(QDir(home).absolutePath());
    if (data.isEmpty()) {
        data = setting::DataFolder(g.ProgramFolder);
        if (!QFileInfo(data).isDir())
            data = g.ProgramFolder;
    }
    g.CurrentDataFolder = WithTrailingSlash(data);

    const QString name = args.takeFirst();
    TCliContext ctx{TFixedClock(QDateTime::currentDateTime()), TStderrPrompter(), out, err, args};
    if (nowGiven) {
        const QDateTime moment = CliParseMoment(now);
        if (!moment.isValid()) {
            err << "quillmere-cli: --now wants \"YYYY-MM-DD HH:MM[:SS]\"\n";
            return cliUsage;
        }
        ctx.clock.set(moment);
    }
    for (const TCliCommand &c : CliCommands()) {
        if (c.name == name) {
            const int rc = c.handler(ctx);
            out.flush();
            err.flush();
            if (rc == cliUsage)
                err << "usage: quillmere-cli " << c.usage << Qt::endl;
            return rc;
        }
    }
    err << "quillmere-cli: unknown command " << name << "\n";
    PrintCliUsage(err, false);
    return cliUsage;
}
