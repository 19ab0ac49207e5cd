#include "cli/clicontext.h"

#include "folder/opendatafolder.h"

QList<TCliCommand> &CliCommands()
{
    static QList<TCliCommand> commands;
    return commands;
}

TCliRegistrar::TCliRegistrar(const QString &name, const QString &usage, TCliHandler handler)
{
    CliCommands().append({name, usage, std::move(handler)});
}

TCliFolder::TCliFolder(TCliContext &ctx) : m_folder(std::make_unique<TOpenDataFolder>(m_messages, ctx.clock))
{
    m_folder->Open(ctx.folder.Folder(), TOpenDataFolder::ReadOnly);
}

TCliFolder::~TCliFolder() = default;

int TCliFolder::Finish(TCliContext &ctx)
{
    ctx.out.flush();
    for (const QString &message : std::as_const(m_messages.messages))
        CliReportDamaged(ctx, message);
    return m_messages.messages.isEmpty() ? int(cliOk) : int(cliDamaged);
}

void CliReportDamaged(TCliContext &ctx, const QString &message)
{
    QString line = message;
    line.replace(QLatin1String("\r\n"), QLatin1String(" "));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    ctx.err << line << Qt::endl;
}

TCliArguments ParseCliArguments(QStringList args)
{
    TCliArguments parsed;
    while (!args.isEmpty() && args.first().startsWith(QLatin1Char('-'))) {
        const QString opt = args.takeFirst();
        if (opt == QLatin1String("--help") || opt == QLatin1String("-h")) {
            parsed.help = true;
            return parsed;
        }
        if (opt == QLatin1String("--version")) {
            parsed.version = true;
            return parsed;
        }
        if (args.isEmpty() || (opt != QLatin1String("--home") && opt != QLatin1String("--data") && opt != QLatin1String("--now"))) {
            parsed.error = QStringLiteral("quillmere-cli: unknown or incomplete option ") + opt;
            return parsed;
        }
        const QString value = args.takeFirst();
        parsed.nowGiven = parsed.nowGiven || opt == QLatin1String("--now");
        (opt == QLatin1String("--home") ? parsed.home : opt == QLatin1String("--data") ? parsed.data : parsed.now) = value;
    }
    parsed.commandGiven = !args.isEmpty();
    if (parsed.commandGiven)
        parsed.command = args.takeFirst();
    parsed.args = args;
    return parsed;
}

QString CliDate(const QDate &date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

QString CliMoment(const QDateTime &moment)
{
    return moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QDateTime CliParseMoment(const QString &text)
{
    const QString t = text.trimmed();
    QDateTime m = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!m.isValid())
        m = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm"));
    return m;
}

QDate CliParseDate(const QString &text)
{
    return QDate::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd"));
}

bool CliParseDateRange(const QStringList &args, QDate &from, QDate &to)
{
    if (args.size() != 2)
        return false;
    from = CliParseDate(args.at(0));
    to = CliParseDate(args.at(1));
    return from.isValid() && to.isValid() && from <= to;
}

QList<std::pair<int, TCliChecker>> &CliCheckers()
{
    static QList<std::pair<int, TCliChecker>> checkers;
    return checkers;
}

TCliCheckRegistrar::TCliCheckRegistrar(int order, TCliChecker checker)
{
    CliCheckers().append({order, std::move(checker)});
}
