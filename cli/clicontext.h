#pragma once

#include "core/clock.h"
#include "core/datafolderpaths.h"
#include "core/prompter.h"

#include <QStringList>
#include <QTextStream>
#include <functional>
#include <memory>

class TOpenDataFolder;

// What every command gets: the folders, the moment, and the output streams.
// Global() already points at the program folder.
struct TCliContext
{
    TFixedClock clock;
    TStderrPrompter prompter;
    QTextStream &out;
    QTextStream &err;
    QStringList args;        // the command's own arguments
    TDataFolderPaths folder; // the --data folder, else the DataFolder setting's
};

enum TCliExit { cliOk = 0, cliDamaged = 1, cliUsage = 2 };

// Collects a load's messages for the end of the output.
class TGatheringPrompter final : public TPrompter
{
public:
    QStringList messages;
    void Error(const QString &text, const QString &) override { messages << text; }
    void Info(const QString &text, const QString &) override { messages << text; }
    bool Confirm(const QString &, const QString &) override { return false; }
};

// The context's data folder opened as the program opens it, but read-only:
// nothing is written, a damaged file stays where it is, and the messages wait
// for the end of the output (Finish).
class TCliFolder
{
public:
    explicit TCliFolder(TCliContext &ctx);
    ~TCliFolder();
    TOpenDataFolder &operator*() { return *m_folder; }
    TOpenDataFolder *operator->() { return m_folder.get(); }
    // Prints the gathered messages; the command's exit code.
    int Finish(TCliContext &ctx);

private:
    TGatheringPrompter m_messages;
    std::unique_ptr<TOpenDataFolder> m_folder;
};

using TCliHandler = std::function<int(TCliContext &)>;

struct TCliCommand
{
    QString name;
    QString usage; // one line, shown by the usage text
    TCliHandler handler;
};

// Commands register themselves from their own files at static-init time.
class TCliRegistrar
{
public:
    TCliRegistrar(const QString &name, const QString &usage, TCliHandler handler);
};
QList<TCliCommand> &CliCommands();

// The command line as the tool reads it: `--home DIR`, `--data DIR` and
// `--now MOMENT` in any order before the command, then the command and its
// own arguments.
struct TCliArguments
{
    QString home;
    QString data;
    QString now;
    bool nowGiven = false; // an empty --now is a mistake, not the real time
    bool commandGiven = false;
    bool help = false;    // --help or -h before any command
    bool version = false; // --version before any command
    QString command;
    QStringList args;      // the command's own
    QString error;         // an unknown or incomplete option, as the tool says it
};
TCliArguments ParseCliArguments(QStringList args);

// A file-reading failure: the program's message on one line to standard error.
void CliReportDamaged(TCliContext &ctx, const QString &message);

// Shared output forms: "YYYY-MM-DD", "YYYY-MM-DD HH:MM:SS".
QString CliDate(const QDate &date);
QString CliMoment(const QDateTime &moment);
// Parses "YYYY-MM-DD HH:MM[:SS]"; invalid on failure.
QDateTime CliParseMoment(const QString &text);
QDate CliParseDate(const QString &text);
// The arguments FROM TO: two dates, the first not after the second.
bool CliParseDateRange(const QStringList &args, QDate &from, QDate &to);

// `check` asks every registered checker in turn; each returns the program's
// messages for the damaged files it found (empty when all is well).
using TCliChecker = std::function<QStringList(TCliContext &)>;
class TCliCheckRegistrar
{
public:
    TCliCheckRegistrar(int order, TCliChecker checker);
};
QList<std::pair<int, TCliChecker>> &CliCheckers();
