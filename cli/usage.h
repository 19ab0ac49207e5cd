#pragma once

#include <QString>
#include <QTextStream>

// The tool's usage text. Each command's one-line synopsis stays with the
// command (TCliRegistrar); what it does is a row of the table in usage.cpp,
// which `help COMMAND`, `--help` and the manual page's reader see.
struct TCliHelpRow
{
    const char *name;
    const char *text; // paragraphs of plain text, lines under 80 columns
};
const QList<TCliHelpRow> &CliHelpRows();

// The usage: always the synopsis and the commands, in name order (for wrong
// usage, on standard error); `full` adds what the tool is, the options and
// the exit codes (for --help, on standard output).
void PrintCliUsage(QTextStream &stream, bool full);
// `help COMMAND`: false when there is no such command.
bool PrintCliCommandHelp(QTextStream &stream, const QString &name);
void PrintCliVersion(QTextStream &stream);
