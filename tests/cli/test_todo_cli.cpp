#include "support/fixtures.h"
#include "support/clitest.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using TRun = TCliRun;

// CP932 of the texts the fixtures hold, so that the files are exactly what
// the program writes, not what a converter of the tree makes of them.
#define GYUUNYUU "\x8b\x8d\x93\xfb"        // 牛乳
#define TOKUBAI "\x93\xc1\x94\x84"         // 特売
#define KAIMONO "\x94\x83\x82\xa2\x95\xa8" // 買い物
#define DENWA "\x93\x64\x98\x62"           // 電話
#define FURUIMEMO "\x8c\xc3\x82\xa2\x83\x81\x83\x82" // 古いメモ
#define YOTEI "\x97\x5c\x92\xe8"           // 予定: its trail byte is a backslash
#define DEETA "\x83\x66\x81\x5b\x83\x5e"   // データ

// Every layout the reader knows, as the program writes (or once wrote) them.
const QByteArray kList =
    // quoted text with a comma, a blank and doubled quotes; limit with a time, a notice by minutes, urgent
    "0,\"" GYUUNYUU ", \"\"" TOKUBAI "\"\"\",2026/05/03,09:30:00,2,15,2026/05/03,09:15:00,2026/05/03,09:30:00,1,0,\r\n"
    // done, no limit, important, with the moment it was ticked
    "1," KAIMONO ",,,0,,,,,,0,1,\"2026/04/30 18:05\"\r\n"
    // a limit date alone, a notice by days that has never been given, the alarm never fired
    "0," DENWA ",2026/05/10,,1,2,1899/12/30,00:00:00,1899/12/30,,1,1,\r\n"
    // the early layout: a flag and the text only
    "1," FURUIMEMO "\r\n"
    // twelve fields (no checked-at); the text's outer blanks go, the tab inside stays
    "1,\" a\tb \",,,0,,,,,,0,0\r\n"
    // a limit that is not a date is no limit, and no failure
    "0," YOTEI ",2026/02/30,25:00:00,0,,,,,,0,0,\r\n";

QString json(const char *checked, const char *important, const char *urgent, const QString &text, const QString &limit,
             const char *useDate, const char *useTime, const QString &notice, const QString &alarmed,
             const QString &checkedAt, const QString &dateText, const QString &timeText)
{
    return QStringLiteral("{\"Checked\":%1,\"Important\":%2,\"Urgent\":%3,\"Text\":%4,\"LimitDateTime\":%5,"
                          "\"UseDate\":%6,\"UseTime\":%7,\"PrevAlert\":%8,\"AlarmedDateTime\":%9,")
               .arg(QLatin1String(checked), QLatin1String(important), QLatin1String(urgent), text, limit,
                    QLatin1String(useDate), QLatin1String(useTime), notice, alarmed) +
           QStringLiteral("\"CheckedDateTime\":%1,\"LimitDateText\":\"%2\",\"LimitTimeText\":\"%3\"}\n")
               .arg(checkedAt, dateText, timeText);
}

// The line for the first item of kList, reused by the failure cases.
QString milkJson()
{
    return json("false", "false", "true", QStringLiteral("\"牛乳, \\\"特売\\\"\""), QStringLiteral("\"2026-05-03 09:30:00\""),
                "true", "true", QStringLiteral("{\"Kind\":3,\"Amount\":15,\"LastAlerted\":\"2026-05-03 09:15:00\"}"),
                QStringLiteral("\"2026-05-03 09:30:00\""), QStringLiteral("null"), QStringLiteral("26/05/03"),
                QStringLiteral("09:30"));
}

const QByteArray kMilkLine = QByteArray(kList).left(kList.indexOf("\r\n") + 2);

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// `quillmere-cli todo` (and the ToDo file in `check`), run as a user runs it.
class TestToDoCli : public TCliTest
{
    Q_OBJECT

    QString file() const { return data() + QStringLiteral("todo.dat"); }

    // A run that names no data folder, so that the tool finds it as the
    // program does; `env` is added to a private environment.
    TRun cliWithoutData(const QStringList &args, const QProcessEnvironment &extra)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("QUILLMERE_HOME"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), m_dir.path() + QStringLiteral("/xdg"));
        for (const QString &key : extra.keys())
            env.insert(key, extra.value(key));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(QM_CLI_PATH), args);
        p.waitForFinished(60000);
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    }

private Q_SLOTS:
    void init()
    {
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(data());
        QDir().mkpath(home());
    }

    void everyLayoutAsJsonWithoutWriting()
    {
        write(file(), kList);
        const TRun r = cli({QStringLiteral("--now"), QStringLiteral("2026-05-01 08:00"), QStringLiteral("todo")});
        QCOMPARE(r.err, QString());
        QCOMPARE(r.code, 0);
        const QString now = QStringLiteral("\"2026-05-01 08:00:00\"");
        const QString none = QStringLiteral("null");
        const QString noNotice = QStringLiteral("{\"Kind\":0,\"Amount\":1,\"LastAlerted\":null}");
        const QString blanks = QStringLiteral("        ");
        const QString noTime = QStringLiteral("--:--");
        const QString expected =
            milkJson() +
            json("true", "true", "false", QStringLiteral("\"買い物\""), now, "false", "false", noNotice, none,
                 QStringLiteral("\"2026-04-30 18:05:00\""), blanks, noTime) +
            json("false", "true", "true", QStringLiteral("\"電話\""), QStringLiteral("\"2026-05-10 00:00:00\""), "true",
                 "false", QStringLiteral("{\"Kind\":1,\"Amount\":2,\"LastAlerted\":null}"), none, none,
                 QStringLiteral("26/05/10"), noTime) +
            // An early line reads nothing after the text: the notice keeps its new record's amount.
            json("true", "false", "false", QStringLiteral("\"古いメモ\""), now, "false", "false",
                 QStringLiteral("{\"Kind\":0,\"Amount\":0,\"LastAlerted\":null}"), none, none, blanks, noTime) +
            json("true", "false", "false", QStringLiteral("\"a\\tb\""), now, "false", "false", noNotice, none, none,
                 blanks, noTime) +
            json("false", "false", "false", QStringLiteral("\"予定\""), now, "false", "false", noNotice, none, none,
                 blanks, noTime);
        QCOMPARE(r.out, expected);
        // Read-only: the early line makes no todo.old, and nothing is rewritten.
        QCOMPARE(readAll(file()), kList);
        QCOMPARE(dataFiles(), QStringList{QStringLiteral("todo.dat")});
        QCOMPARE(QDir(home()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }

    // An item without a limit holds the current moment: --now is that moment,
    // with or without its seconds.
    void nowIsTheGivenMoment_data()
    {
        QTest::addColumn<QString>("now");
        QTest::addColumn<QString>("limit");
        QTest::newRow("minutes") << "2026-05-01 08:00" << "2026-05-01 08:00:00";
        QTest::newRow("seconds") << "2026-05-01 08:00:30" << "2026-05-01 08:00:30";
        QTest::newRow("midnight") << "2030-01-01 00:00" << "2030-01-01 00:00:00";
        QTest::newRow("last second of a leap year") << "2028-12-31 23:59:59" << "2028-12-31 23:59:59";
    }

    void nowIsTheGivenMoment()
    {
        QFETCH(QString, now);
        QFETCH(QString, limit);
        write(file(), "0,x,,,0,,,,,,0,0,\r\n");
        const TRun r = cli({QStringLiteral("--now"), now, QStringLiteral("todo")});
        QCOMPARE(r.code, 0);
        QVERIFY2(r.out.contains(QStringLiteral("\"LimitDateTime\":\"%1\",").arg(limit)), qPrintable(r.out));
    }

    // Before 1899/12/30 the stored day count is negative and the time of day
    // counts away from zero; each moment must still come back as written.
    void momentsBeforeTheDayCountOrigin()
    {
        write(file(), "0,a,1800/01/01,10:00:00,2,5,1800/01/01,09:55:00,1800/01/01,10:00:00,0,0,\r\n");
        const TRun r = cli({QStringLiteral("--now"), QStringLiteral("2026-05-01 08:00"), QStringLiteral("todo")});
        QCOMPARE(r.code, 0);
        QVERIFY2(r.out.contains(QStringLiteral("\"LimitDateTime\":\"1800-01-01 10:00:00\",")), qPrintable(r.out));
        QVERIFY2(r.out.contains(QStringLiteral("\"LastAlerted\":\"1800-01-01 09:55:00\"")), qPrintable(r.out));
        QVERIFY2(r.out.contains(QStringLiteral("\"AlarmedDateTime\":\"1800-01-01 10:00:00\"")), qPrintable(r.out));
    }

    void emptyList_data()
    {
        QTest::addColumn<bool>("present");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("no todo.dat") << false << QByteArray();
        QTest::newRow("empty todo.dat") << true << QByteArray();
    }

    void emptyList()
    {
        QFETCH(bool, present);
        QFETCH(QByteArray, bytes);
        if (present)
            write(file(), bytes);
        const TRun r = cli({QStringLiteral("--now"), QStringLiteral("2026-05-01 08:00"), QStringLiteral("todo")});
        QCOMPARE(r.err, QString());
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out, QString());
        QCOMPARE(dataFiles(), present ? QStringList{QStringLiteral("todo.dat")} : QStringList());
    }

    // A failing line stops the reading there: the items before it are printed,
    // the program's message goes to standard error, and the file stays as it is.
    void damagedList_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("message");
        const QString index = QStringLiteral("リストのインデックスが範囲を超えています (%1)");
        QTest::newRow("a line of one field after a good one")
            << kMilkLine + "0\r\n" + kMilkLine << milkJson() << index.arg(1);
        QTest::newRow("garbage") << QByteArray("\x00\x01\xff\xfe\x80garbage\x1a", 13) << QString() << index.arg(1);
        QTest::newRow("truncated inside the notice fields")
            << kMilkLine + "0,b,2026/05/03,09:30:00,2,15" << milkJson() << index.arg(6);
        QTest::newRow("truncated before the marks")
            << kMilkLine + "0,b,,,0,,,,,\r\n" << milkJson() << index.arg(10);
        QTest::newRow("three fields read as the early layout, four fail")
            << QByteArray("0,a,2026/05/03\r\n0,b,2026/05/03,\r\n")
            << json("false", "false", "false", QStringLiteral("\"a\""), QStringLiteral("\"2026-05-01 08:00:00\""),
                    "false", "false", QStringLiteral("{\"Kind\":0,\"Amount\":0,\"LastAlerted\":null}"),
                    QStringLiteral("null"), QStringLiteral("null"), QStringLiteral("        "), QStringLiteral("--:--"))
            << index.arg(4);
    }

    void damagedList()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, out);
        QFETCH(QString, message);
        write(file(), bytes);
        TRun r = cli({QStringLiteral("--now"), QStringLiteral("2026-05-01 08:00"), QStringLiteral("todo")});
        QCOMPARE(r.code, 1);
        QCOMPARE(r.out, out);
        QCOMPARE(r.err, message + QLatin1Char('\n'));

        r = cli({QStringLiteral("--now"), QStringLiteral("2026-05-01 08:00"), QStringLiteral("check")});
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));

        // No todo.old, no kept copy of the damaged file.
        QCOMPARE(readAll(file()), bytes);
        QCOMPARE(dataFiles(), QStringList{QStringLiteral("todo.dat")});
    }

    void unreadableList()
    {
        QVERIFY(QDir().mkpath(file()));
        const TRun r = cli({QStringLiteral("--now"), QStringLiteral("2026-05-01 08:00"), QStringLiteral("todo")});
        QCOMPARE(r.code, 1);
        QCOMPARE(r.out, QString());
        QCOMPARE(r.err, QStringLiteral("ファイル %1 を開けません\n").arg(file()));
    }

    // Without --data the folder is the DataFolder setting (a CP932 value), and
    // the program folder when that folder does not exist; $QUILLMERE_HOME
    // stands in for --home.
    void dataFolderFromTheSettings_data()
    {
        QTest::addColumn<QByteArray>("folderName"); // as the settings file holds it
        QTest::addColumn<QString>("folder");        // where the data should be found
        QTest::addColumn<bool>("homeByEnvironment");
        QTest::newRow("Japanese folder name") << QByteArray(DEETA) << QStringLiteral("データ") << false;
        QTest::newRow("by $QUILLMERE_HOME") << QByteArray(DEETA) << QStringLiteral("データ") << true;
        QTest::newRow("missing folder: the program folder") << QByteArray("gone") << QStringLiteral("home") << false;
    }

    void dataFolderFromTheSettings()
    {
        QFETCH(QByteArray, folderName);
        QFETCH(QString, folder);
        QFETCH(bool, homeByEnvironment);
        const QByteArray root = QFile::encodeName(m_dir.path());
        write(home() + QStringLiteral("settings.cnf"),
              "[SETTINGS]\r\nDataFolder=" + root + '/' + folderName + "\r\nKOKUMIN=1\r\n");
        QVERIFY(QDir().mkpath(m_dir.path() + QStringLiteral("/データ")));
        write(m_dir.path() + QStringLiteral("/データ/todo.dat"), "0," KAIMONO ",,,0,,,,,,0,0,\r\n");
        write(home() + QStringLiteral("todo.dat"), "0," DENWA ",,,0,,,,,,0,0,\r\n");
        write(file(), "0,x,,,0,,,,,,0,0,\r\n");

        QProcessEnvironment env;
        QStringList args;
        if (homeByEnvironment)
            env.insert(QStringLiteral("QUILLMERE_HOME"), home());
        else
            args << QStringLiteral("--home") << home();
        args << QStringLiteral("--now") << QStringLiteral("2026-05-01 08:00") << QStringLiteral("todo");
        const TRun r = cliWithoutData(args, env);
        QCOMPARE(r.err, QString());
        QCOMPARE(r.code, 0);
        const QString text = folder == QLatin1String("home") ? QStringLiteral("電話") : QStringLiteral("買い物");
        QVERIFY2(r.out.startsWith(QStringLiteral("{\"Checked\":false,\"Important\":false,\"Urgent\":false,\"Text\":\"%1\",").arg(text)),
                 qPrintable(r.out));
        QCOMPARE(r.out.count(QLatin1Char('\n')), 1);
    }

    void wrongUsage_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message"); // the first line of standard error
        const QString usage = QStringLiteral("usage: quillmere-cli todo");
        const QString badNow = QStringLiteral("quillmere-cli: --now wants \"YYYY-MM-DD HH:MM[:SS]\"");
        QTest::newRow("an argument") << QStringList{"todo", "all"} << usage;
        QTest::newRow("an option after the command") << QStringList{"todo", "--now", "2026-05-01 08:00"} << usage;
        QTest::newRow("unknown option") << QStringList{"--all", "todo"}
                                        << QStringLiteral("quillmere-cli: unknown or incomplete option --all");
        QTest::newRow("--now last") << QStringList{"--now"}
                                    << QStringLiteral("quillmere-cli: unknown or incomplete option --now");
        QTest::newRow("--now without a time") << QStringList{"--now", "2026-05-01", "todo"} << badNow;
        QTest::newRow("--now not a date") << QStringList{"--now", "2026-02-30 08:00", "todo"} << badNow;
        QTest::newRow("--now hour 24") << QStringList{"--now", "2026-05-01 24:00", "todo"} << badNow;
        QTest::newRow("--now with slashes") << QStringList{"--now", "2026/05/01 08:00", "todo"} << badNow;
        QTest::newRow("--now in words") << QStringList{"--now", "tomorrow", "todo"} << badNow;
    }

    void wrongUsage()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        write(file(), kList);
        const TRun r = cli(args);
        QCOMPARE(r.code, 2);
        QCOMPARE(r.out, QString());
        QCOMPARE(r.err.section(QLatin1Char('\n'), 0, 0), message);
        QCOMPARE(readAll(file()), kList);
    }
};

QTEST_GUILESS_MAIN(TestToDoCli)
#include "test_todo_cli.moc"
