#include "support/fixtures.h"
#include "support/clitest.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using TRun = TCliRun;

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

} // namespace

// `quillmere-cli version`, and the tool's answers when no command runs.
class TestVersionCli : public TCliTest
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(data());
        QDir().mkpath(home());
    }

    // The name and the version the build was given, whatever the folders
    // hold: the command reads no data file, so damaged or missing ones do not
    // matter, and nothing is written.
    void nameAndVersion_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<bool>("damagedData");
        QTest::newRow("plain") << QStringList() << false;
        QTest::newRow("damaged data files") << QStringList() << true;
        QTest::newRow("with --now") << QStringList{"--now", "2026-05-01 08:00:30"} << true;
        QTest::newRow("data folder missing") << QStringList{"--data", "/nonexistent/quillmere"} << false;
    }

    void nameAndVersion()
    {
        QFETCH(QStringList, options);
        QFETCH(bool, damagedData);
        if (damagedData) {
            write(data() + QStringLiteral("todo.dat"), "0\r\n");
            write(data() + QStringLiteral("schedule.dat"), QByteArray(12, '\0'));
            write(home() + QStringLiteral("settings.cnf"), "[SETTINGS\r\n\x81\r\n");
        }
        const QStringList before = entries(data());
        const TRun r = cli(options + QStringList{QStringLiteral("version")});
        QCOMPARE(r.err, QString());
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out, QStringLiteral("Quillmere " QM_VERSION "\n"));
        QVERIFY2(QRegularExpression(QStringLiteral("^Quillmere \\d+\\.\\d+\\.\\d+\n$")).match(r.out).hasMatch(), qPrintable(r.out));
        QCOMPARE(entries(data()), before);
        QCOMPARE(entries(home()), damagedData ? QStringList{QStringLiteral("settings.cnf")} : QStringList());
        QVERIFY(!QFileInfo::exists(m_dir.path() + QStringLiteral("/xdg")));
    }

    // `check` of a data folder that is not there finds no damaged file, yet
    // says so rather than OK.
    void checkSaysTheDataFolderIsMissing_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        QTest::newRow("missing") << "/nonexistent" << 1 << "" << "データフォルダ /nonexistent/ がありません\n";
        QTest::newRow("a file, not a folder") << "FILE" << 1 << "" << "データフォルダ FILE/ がありません\n";
        QTest::newRow("empty folder") << "DATA" << 0 << "OK\n" << "";
    }

    void checkSaysTheDataFolderIsMissing()
    {
        QFETCH(QString, folder);
        QFETCH(int, code);
        QFETCH(QString, out);
        QFETCH(QString, err);
        const QString file = m_dir.path() + QStringLiteral("/plain");
        write(file, "x");
        folder.replace(QLatin1String("FILE"), file).replace(QLatin1String("DATA"), data());
        err.replace(QLatin1String("FILE"), file);
        const TRun r = RunCli(QStringLiteral(QM_CLI_PATH), m_dir.path(), folder, {QStringLiteral("check")});
        QCOMPARE(r.err, err);
        QCOMPARE(r.out, out);
        QCOMPARE(r.code, code);
        QVERIFY(!QFileInfo::exists(QStringLiteral("/nonexistent")));
    }

    void wrongUsage_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message"); // the first line of standard error
        QTest::addColumn<bool>("listsCommands");
        QTest::newRow("an argument") << QStringList{"version", "--short"} << "usage: quillmere-cli version" << false;
        QTest::newRow("no command") << QStringList() << "usage: quillmere-cli [--home DIR] [--data DIR] [--now \"YYYY-MM-DD HH:MM[:SS]\"] COMMAND [ARGS]" << true;
        QTest::newRow("an option for a command") << QStringList{"--verbose"} << "quillmere-cli: unknown or incomplete option --verbose" << true;
        QTest::newRow("a short option") << QStringList{"-v"} << "quillmere-cli: unknown or incomplete option -v" << true;
        QTest::newRow("help for no such command") << QStringList{"help", "versoin"} << "quillmere-cli: unknown command versoin" << false;
        QTest::newRow("help for two commands") << QStringList{"help", "day", "days"} << "usage: quillmere-cli help [COMMAND]" << false;
        QTest::newRow("misspelt command") << QStringList{"versoin"} << "quillmere-cli: unknown command versoin" << true;
        QTest::newRow("bad --now") << QStringList{"--now", "2026-13-01 00:00", "version"}
                                   << "quillmere-cli: --now wants \"YYYY-MM-DD HH:MM[:SS]\"" << false;
    }

    void wrongUsage()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        QFETCH(bool, listsCommands);
        const TRun r = cli(args);
        QCOMPARE(r.code, 2);
        QCOMPARE(r.out, QString());
        QCOMPARE(r.err.section(QLatin1Char('\n'), 0, 0), message);
        // The usage text names every command in name order; other commands
        // come and go, these three are the ones this test owns.
        if (listsCommands) {
            const QStringList lines = r.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            const QStringList commands = lines.mid(lines.indexOf(QStringLiteral("commands:")) + 1);
            QStringList sorted = commands;
            sorted.sort();
            QCOMPARE(commands, sorted);
            for (const char *c : {"  agenda", "  todo", "  version"})
                QVERIFY2(commands.contains(QLatin1String(c)), qPrintable(r.err));
        }
    }

    // Asking for the usage is not wrong usage: it goes to standard output and
    // the tool exits 0, whatever else the line holds after it.
    void usageOnRequest_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("--help") << QStringList{"--help"};
        QTest::newRow("-h") << QStringList{"-h"};
        QTest::newRow("help") << QStringList{"help"};
        QTest::newRow("after a global option") << QStringList{"--now", "2026-05-01 08:00", "-h"};
        QTest::newRow("before a command") << QStringList{"--help", "days", "x"};
    }

    void usageOnRequest()
    {
        QFETCH(QStringList, args);
        const TRun r = cli(args);
        QCOMPARE(r.err, QString());
        QCOMPARE(r.code, 0);
        QVERIFY2(r.out.startsWith(QStringLiteral("usage: quillmere-cli [--home DIR]")), qPrintable(r.out));
        for (const char *part : {"-h, --help", "exit status: 0 success, 1 a data file could not be read, 2 wrong usage.",
                                 "\ncommands:\n", "\n  help [COMMAND]\n", "\n  version\n"})
            QVERIFY2(r.out.contains(QString::fromUtf8(part)), part);
    }

    void version()
    {
        const TRun r = cli({QStringLiteral("--version")});
        QCOMPARE(r.err, QString());
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out, QStringLiteral("Quillmere " QM_VERSION "\n"));
    }

    void helpForACommand()
    {
        const TRun r = cli({QStringLiteral("help"), QStringLiteral("search")});
        QCOMPARE(r.err, QString());
        QCOMPARE(r.code, 0);
        const QStringList lines = r.out.split(QLatin1Char('\n'));
        QCOMPARE(lines.first(), QStringLiteral("usage: quillmere-cli [GLOBAL OPTIONS] search WORD [--case] [--word] "
                                               "[--targets schedule,memo,monthly,notebook,todo,note] [--period YYYY-MM YYYY-MM]"));
        QCOMPARE(lines.at(1), QString());
        QVERIFY2(r.out.contains(QStringLiteral("  --case          upper and lower case differ\n")), qPrintable(r.out));
    }

    // Every command the tool lists says what it does under `help COMMAND`:
    // a command added without its row in the usage table fails here.
    void everyCommandHasItsHelp()
    {
        const TRun all = cli({QStringLiteral("help")});
        const QStringList lines = all.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        const QStringList commands = lines.mid(lines.indexOf(QStringLiteral("commands:")) + 1);
        QVERIFY(commands.size() >= 10);
        for (const QString &line : commands) {
            const QString name = line.trimmed().section(QLatin1Char(' '), 0, 0);
            const TRun r = cli({QStringLiteral("help"), name});
            QCOMPARE(r.code, 0);
            const QStringList text = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            QCOMPARE(text.first(), QStringLiteral("usage: quillmere-cli [GLOBAL OPTIONS] ") + line.trimmed());
            QVERIFY2(text.size() >= 2 && text.at(1).size() > 10, qPrintable(name));
        }
    }
};

QTEST_GUILESS_MAIN(TestVersionCli)
#include "test_version_cli.moc"
