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

    const TCliArguments parsed = ParseCliArguments(app.arguments().mid(1));
    if (parsed.help) {
        PrintCliUsage(out, true);
        return cliOk;
    }
    if (parsed.version) {
        PrintCliVersion(out);
        return cliOk;
    }
    if (!parsed.error.isEmpty())
        err << parsed.error << "\n";
    if (!parsed.error.isEmpty() || !parsed.commandGiven) {
        PrintCliUsage(err, false);
        return cliUsage;
    }
    const QString &home = parsed.home;
    QString data = parsed.data;

    TGlobal &g = Global();
    g.ProgramFolder = home.isEmpty() ? DefaultProgramFolder() : WithTrailingSlash(QDir(home).absolutePath());
    if (data.isEmpty()) {
        data = setting::DataFolder(g.ProgramFolder);
        if (!QFileInfo(data).isDir())
            data = g.ProgramFolder;
    }

    const QString &name = parsed.command;
    TCliContext ctx{
        TFixedClock(QDateTime::currentDateTime()), TStderrPrompter(), out, err, parsed.args, TDataFolderPaths(data)};
    if (parsed.nowGiven) {
        const QDateTime moment = CliParseMoment(parsed.now);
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
