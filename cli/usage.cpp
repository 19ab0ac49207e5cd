#include "cli/usage.h"

#include "cli/clicontext.h"
#include "core/appglobal.h"

#include <algorithm>

// Add a row with a new command; `help COMMAND` shows it under the synopsis.
const QList<TCliHelpRow> &CliHelpRows()
{
    static const QList<TCliHelpRow> rows = {
        {"almanac", "One DATE<TAB>LUNAR<TAB>ROKUYO<TAB>TERM line per date from FROM to TO\n"
                    "(YYYY-MM-DD, within 1900-01-01 ... 2100-12-31): the date in the old\n"
                    "calendar as M/D (a leap month with 閏 before it), the day's 六曜 and the\n"
                    "solar term's name on its day, else nothing."},
        {"agenda", "The upcoming-schedules window as text: the greeting, then for each row\n"
                   "shown its heading on one line followed by its content lines, each\n"
                   "indented by two spaces."},
        {"check", "Reads every data file of the data folder and the settings file. Prints\n"
                  "OK, or the program's message for each damaged file and exits 1."},
        {"day", "The day schedule list of DATE (YYYY-MM-DD), one TIME<TAB>CONTENT line\n"
                "per row in the list's order, then a line \"--\" and the day's pop-up\n"
                "text."},
        {"days", "One DATE<TAB>KINDS<TAB>TEXT line per date from FROM to TO (YYYY-MM-DD)\n"
                 "that is a holiday, a substitute or citizens' holiday, a special day or\n"
                 "a day off. KINDS is a comma list of holiday, furikae, special and\n"
                 "dayoff; TEXT is the day's name text. Without holidays.dat the\n"
                 "built-in table is used, in memory only."},
        {"export-ics", "Writes the schedules, ToDo items and daily memos to FILE as one\n"
                       "iCalendar file (- for standard output), as File > Export does. With\n"
                       "--from DATE --to DATE only what falls in those days. Prints a summary;\n"
                       "the data folder does not change."},
        {"help", "Without COMMAND, this usage text; with one, what that command does."},
        {"import-ics", "Adds the events and to-dos of the iCalendar FILE to the data folder\n"
                       "(writes schedule.dat and todo.dat). The whole file is read before\n"
                       "anything is written; items already there are skipped; an imported\n"
                       "schedule never starts a file or a program. With --dry-run nothing is\n"
                       "written. Prints how many were added, skipped and expanded."},
        {"schedules", "One JSON object per schedule, in list order, with every field of the\n"
                      "record plus DateText and TimeText."},
        {"search", "The search window's search, read-only: one KIND<TAB>CAPTION<TAB>CONTENT\n"
                   "line per row in the window's order. KIND is schedule, memo, monthly,\n"
                   "notebook, todo or note.\n"
                   "  --case          upper and lower case differ\n"
                   "  --word          whole words only\n"
                   "  --targets LIST  comma list of the kinds above (default: all)\n"
                   "  --period A B    from month A to month B (YYYY-MM), either way round\n"
                   "Nothing found prints nothing and exits 0."},
        {"tick", "Runs the schedule timer every 10 seconds and the ToDo timer every 20\n"
                 "seconds from FROM to TO (\"YYYY-MM-DD HH:MM[:SS]\") on the loaded data,\n"
                 "without starting files or sounding anything. One line per event:\n"
                 "MOMENT<TAB>EVENT<TAB>CAPTION<TAB>TITLE<TAB>FIRST LINE. With --save the\n"
                 "schedule and ToDo files are saved afterwards, as the program saves\n"
                 "them; this is the one command that writes."},
        {"todo", "One JSON object per ToDo item, in list order."},
        {"version", "The program's name and version."},
    };
    return rows;
}

void PrintCliUsage(QTextStream &stream, bool full)
{
    stream << "usage: quillmere-cli [--home DIR] [--data DIR] [--now \"YYYY-MM-DD HH:MM[:SS]\"] COMMAND [ARGS]\n";
    if (full) {
        stream << "       quillmere-cli --help | -h | --version\n"
                  "\n"
                  "The companion tool of Quillmere: reads a data folder and prints what the\n"
                  "program would show. Output is UTF-8, one record per line.\n"
                  "\n"
                  "options:\n"
                  "  --home DIR   the program folder, holding settings.cnf (default:\n"
                  "               $QUILLMERE_HOME, else $XDG_DATA_HOME/quillmere/)\n"
                  "  --data DIR   the data folder (default: the DataFolder setting, else\n"
                  "               the program folder)\n"
                  "  --now TIME   the current moment for every rule that asks for it\n"
                  "  -h, --help   this text;  --version  the version\n"
                  "\n"
                  "exit status: 0 success, 1 a data file could not be read, 2 wrong usage.\n"
                  "`quillmere-cli help COMMAND` says what a command does.\n"
                  "\n";
    }
    stream << "commands:\n";
    QList<TCliCommand> commands = CliCommands();
    std::sort(commands.begin(), commands.end(), [](const TCliCommand &a, const TCliCommand &b) { return a.name < b.name; });
    for (const TCliCommand &c : commands)
        stream << "  " << c.usage << "\n";
    stream.flush();
}

bool PrintCliCommandHelp(QTextStream &stream, const QString &name)
{
    const QList<TCliCommand> &commands = CliCommands();
    const auto command = std::find_if(commands.begin(), commands.end(), [&](const TCliCommand &c) { return c.name == name; });
    if (command == commands.end())
        return false;
    stream << "usage: quillmere-cli [GLOBAL OPTIONS] " << command->usage << "\n";
    for (const TCliHelpRow &row : CliHelpRows())
        if (name == QLatin1String(row.name))
            stream << "\n" << QString::fromUtf8(row.text) << "\n";
    stream.flush();
    return true;
}

void PrintCliVersion(QTextStream &stream)
{
    stream << Global().AppTitle << ' ' << Global().VersionInfo << Qt::endl;
}
