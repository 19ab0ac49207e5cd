#include "schedule/alarmlist.h"
#include "schedule/schedulefile.h"
#include "support/fixtures.h"
#include "support/clitest.h"
#include "support/schedules.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using TRun = TCliRun;

QByteArray scheduleBytes(const QList<TAlarm2> &alarms)
{
    TAlarmList list;
    for (const TAlarm2 &a : alarms)
        list.Add(a);
    QByteArray bytes;
    if (!WriteScheduleStream(list, TScheduleFileTail{}, bytes))
        qFatal("fixture cannot be encoded");
    return bytes;
}

// A week from Friday 2026-05-01 with every kind of schedule the window lists
// or leaves out.
QByteArray weekSchedules()
{
    TAlarm2 startUp = MakeSchedule(10, 0, 0, 0, 0, 0, {QStringLiteral("PC起動")});
    TAlarm2 walk = MakeSchedule(0, 0, 0, 0, 7, 0, {QStringLiteral("散歩")});
    TAlarm2 diary = MakeSchedule(5, 0, 0, 0, 0, 0, {QStringLiteral("日記")});
    TAlarm2 radio = MakeSchedule(0, 0, 0, 0, 6, 30, {QStringLiteral("ラジオ体操")});
    radio.ExecuteType = etShellExecute;
    radio.ShellExecute.FileName = QStringLiteral("radio.mp3");
    TAlarm2 rubbish = MakeSchedule(6, 0, 0, 0, 0, 0, {QStringLiteral("ゴミ出し")});
    rubbish.AlarmDateTime.DaysOfWeek = 1 << ScheduleWeekdayNumber(Qt::Monday);
    TAlarm2 film = MakeSchedule(3, 2026, 5, 3, 14, 0, {QStringLiteral("映画"), QStringLiteral("二行目")});
    TAlarm2 rent = MakeSchedule(2, 0, 0, 2, 9, 0, {QStringLiteral("家賃")});
    TAlarm2 cakes = MakeSchedule(9, 0, 5, 5, 0, 0, {QStringLiteral("柏餅")});
    TAlarm2 hidden = MakeSchedule(3, 2026, 5, 1, 12, 0, {QStringLiteral("秘密")});
    hidden.HideFromShowSchedule = 1;
    TAlarm2 untitled = MakeSchedule(3, 2026, 5, 2, 12, 0, {});
    TAlarm2 nextWeek = MakeSchedule(3, 2026, 5, 8, 8, 0, {QStringLiteral("来週")});
    // The window's sorted list ignores case: "apple" comes before "Banana".
    TAlarm2 banana = MakeSchedule(3, 2026, 5, 2, 10, 0, {QStringLiteral("Banana")});
    TAlarm2 apple = MakeSchedule(3, 2026, 5, 2, 10, 0, {QStringLiteral("apple")});
    // Switched off, yet the window lists it: only hidden or empty schedules stay out.
    TAlarm2 paused = MakeSchedule(8, 2026, 5, 6, 0, 0, {QStringLiteral("休止中")});
    paused.Enabled = 0;
    return scheduleBytes({startUp, walk, diary, radio, rubbish, film, rent, cakes, hidden, untitled, nextWeek, banana,
                          apple, paused});
}

// CP932, CR LF, as the program writes todo.dat.
const QByteArray kWeekToDos =
    // 本を返す, with a limit time, urgent
    "0,\x96\x7b\x82\xf0\x95\xd4\x82\xb7,2026/05/03,18:00:00,0,,,,1899/12/30,00:00:00,1,0,\r\n"
    // 電話, a limit date alone, important
    "0,\x93\x64\x98\x62,2026/05/02,,0,,,,1899/12/30,,0,1,\r\n"
    // メモ, no limit, both marks
    "0,\x83\x81\x83\x82,,,0,,,,,,1,1,\r\n"
    // 済み, done: listed nowhere
    "1,\x8d\xcf\x82\xdd,2026/05/01,,0,,,,1899/12/30,,0,0,\"2026/04/30 10:00\"\r\n"
    // 歯医者, beyond the week: only among the open items
    "0,\x8e\x95\x88\xe3\x8e\xd2,2026/05/10,10:00:00,0,,,,1899/12/30,00:00:00,0,0,\r\n";

const QString kHeader = QStringLiteral("予定日\n  予定内容\n");

QString weekAgenda()
{
    // Start-up schedules first, then the every-day ones; within a group the
    // entries are sorted before their blanks are trimmed, so 毎日 (more
    // leading blanks) comes before the times.
    const QString everyDay = QStringLiteral("  起動時   PC起動\n"
                                            "  毎日   日記\n"
                                            "  06:30  *ラジオ体操\n"
                                            "  07:00   散歩\n");
    return QStringLiteral("おはようございます。\n") + kHeader +                             //
           QStringLiteral("今日 5/1(金)\n") + everyDay +                                   //
           QStringLiteral("明日 5/2(土)\n") + everyDay +                                   //
           QStringLiteral("  --:--   【重要】電話\n"
                          "  09:00   家賃\n"
                          "  10:00   apple\n"
                          "  10:00   Banana\n") +
           QStringLiteral("明後日 5/3(日)\n") + everyDay +                                 //
           QStringLiteral("  14:00   映画\n"
                          "  18:00   【緊急】本を返す\n") +
           QStringLiteral("３日後 5/4(月)\n") + everyDay + QStringLiteral("  --:--   ゴミ出し\n") + //
           QStringLiteral("４日後 5/5(火)\n") + everyDay + QStringLiteral("  --:--   柏餅\n") +     //
           QStringLiteral("５日後 5/6(水)\n") + everyDay + QStringLiteral("  --:--   休止中\n") +   //
           QStringLiteral("６日後 5/7(木)\n") + everyDay +                                 //
           QStringLiteral("備忘録\n"
                          "  26/05/03 18:00 【緊急】本を返す\n"
                          "  26/05/02 --:-- 【重要】電話\n"
                          "           --:-- 【緊急】【重要】メモ\n"
                          "  26/05/10 10:00 歯医者\n");
}

} // namespace

// `quillmere-cli agenda`: the upcoming-schedules window as text, run as a user
// runs it.
class TestAgendaCli : public TCliTest
{
    Q_OBJECT

    QString scheduleFile() const { return data() + QStringLiteral("schedule.dat"); }
    QString todoFile() const { return data() + QStringLiteral("todo.dat"); }

    TRun agenda(const QString &now)
    {
        return RunCli(QStringLiteral(QM_CLI_PATH), m_dir.path(), data(), {QStringLiteral("--now"), now, QStringLiteral("agenda")});
    }

private Q_SLOTS:
    void init()
    {
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(data());
        QDir().mkpath(m_dir.path() + QStringLiteral("/home"));
    }

    void agendaText_data()
    {
        QTest::addColumn<QString>("now");
        QTest::addColumn<QByteArray>("schedules"); // null: no schedule.dat
        QTest::addColumn<QByteArray>("todos");     // null: no todo.dat
        QTest::addColumn<QString>("expected");

        QTest::newRow("a full week") << "2026-05-01 09:59" << weekSchedules() << kWeekToDos << weekAgenda();

        // Days without entries vanish, and so does the ToDo row without an
        // open item; the week runs on into the next year.
        QTest::newRow("across the year end, sparse")
            << "2026-12-29 18:00" << scheduleBytes({MakeSchedule(4, 0, 1, 1, 0, 0, {QStringLiteral("元旦")})})
            << QByteArray("1,\x8d\xcf\x82\xdd,,,0,,,,,,0,0,\"2026/12/28 10:00\"\r\n")
            << QStringLiteral("こんばんは。\n") + kHeader + QStringLiteral("３日後 1/1(金)\n  00:00   元旦\n");

        // Past limits stay among the open items but on no day.
        QTest::newRow("ToDo items alone, all overdue") << "2026-05-11 12:00" << QByteArray() << kWeekToDos
                                          << QStringLiteral("こんにちは。\n") + kHeader +
                                                 QStringLiteral("備忘録\n"
                                                                "  26/05/03 18:00 【緊急】本を返す\n"
                                                                "  26/05/02 --:-- 【重要】電話\n"
                                                                "           --:-- 【緊急】【重要】メモ\n"
                                                                "  26/05/10 10:00 歯医者\n");

        QTest::newRow("the item's day is today")
            << "2026-05-10 06:00" << QByteArray() << QByteArray("0,x,2026/05/10,10:00:00,0,,,,1899/12/30,00:00:00,0,0,\r\n")
            << QStringLiteral("おはようございます。\n") + kHeader +
                   QStringLiteral("今日 5/10(日)\n  10:00   x\n備忘録\n  26/05/10 10:00 x\n");

        const QByteArray emptySchedules = scheduleBytes({});
        // The greeting follows the hour of --now.
        const struct
        {
            const char *now;
            const char *greeting;
        } hours[] = {{"2026-05-01 00:00", "こんばんは。"},       {"2026-05-01 04:59:59", "こんばんは。"},
                     {"2026-05-01 05:00", "おはようございます。"}, {"2026-05-01 09:59:59", "おはようございます。"},
                     {"2026-05-01 10:00", "こんにちは。"},       {"2026-05-01 17:59", "こんにちは。"},
                     {"2026-05-01 18:00", "こんばんは。"},       {"2026-05-01 23:59:59", "こんばんは。"}};
        for (const auto &h : hours) {
            QTest::addRow("nothing at %s", h.now)
                << QString::fromLatin1(h.now) << QByteArray() << QByteArray() << QString::fromUtf8(h.greeting) + QLatin1Char('\n') + kHeader;
            QTest::addRow("empty files at %s", h.now) << QString::fromLatin1(h.now) << emptySchedules << QByteArray("")
                                                      << QString::fromUtf8(h.greeting) + QLatin1Char('\n') + kHeader;
        }
    }

    void agendaText()
    {
        QFETCH(QString, now);
        QFETCH(QByteArray, schedules);
        QFETCH(QByteArray, todos);
        QFETCH(QString, expected);
        if (!schedules.isNull())
            write(scheduleFile(), schedules);
        if (!todos.isNull())
            write(todoFile(), todos);
        const QStringList before = dataFiles();
        QCOMPARE(before.size(), int(!schedules.isNull()) + int(!todos.isNull()));

        const TRun r = agenda(now);
        QCOMPARE(r.err, QString());
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out, expected);
        QCOMPARE(dataFiles(), before);
        if (!schedules.isNull()) {
            QFile f(scheduleFile());
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), schedules);
        }
    }

    // A damaged file is reported on its own line after what could be read is
    // shown; nothing is kept aside or rewritten.
    void damagedFiles_data()
    {
        QTest::addColumn<QByteArray>("schedules");
        QTest::addColumn<QByteArray>("todos");
        QTest::addColumn<QString>("rows");    // after the greeting and the heading row
        QTest::addColumn<QStringList>("errors");

        const QByteArray goodToDo = "0,x,,,0,,,,,,0,0,\r\n";
        const QString openToDo = QStringLiteral("備忘録\n           --:-- x\n");
        const QString notSchedule = QStringLiteral("%1は Quillmereのﾃﾞｰﾀﾌｧｲﾙでないか、壊れています。").arg(scheduleFile());
        const QString todoIndex = QStringLiteral("リストのインデックスが範囲を超えています (1)");
        const QByteArray today = scheduleBytes({MakeSchedule(3, 2026, 5, 1, 15, 0, {QStringLiteral("会議")})});
        // Cut inside the second record.
        const QByteArray cut = scheduleBytes({MakeSchedule(3, 2026, 5, 1, 15, 0, {QStringLiteral("会議")}),
                                              MakeSchedule(3, 2026, 5, 1, 16, 0, {QStringLiteral("残り")})})
                                   .left(today.size());

        QTest::newRow("garbage schedule file") << QByteArray(12, '\0') << goodToDo << openToDo << QStringList{notSchedule};
        QTest::newRow("schedule file too short for a header") << QByteArray("\x01", 1) << goodToDo << openToDo
                                                              << QStringList{QStringLiteral("予定を開けませんでした。")};
        QTest::newRow("truncated schedule file keeps the whole records")
            << cut << QByteArray() << QStringLiteral("今日 5/1(金)\n  15:00   会議\n")
            << QStringList{QStringLiteral("予定を開けませんでした。")};
        QTest::newRow("damaged todo.dat keeps the items before the line")
            << today << goodToDo + "0\r\n" + goodToDo << QStringLiteral("今日 5/1(金)\n  15:00   会議\n") + openToDo
            << QStringList{todoIndex};
        // In the order the program reads the folder: the ToDo list first.
        QTest::newRow("both, one line each") << QByteArray(12, '\0') << QByteArray("garbage\r\n") << QString()
                                             << QStringList{todoIndex, notSchedule};
    }

    void damagedFiles()
    {
        QFETCH(QByteArray, schedules);
        QFETCH(QByteArray, todos);
        QFETCH(QString, rows);
        QFETCH(QStringList, errors);
        write(scheduleFile(), schedules);
        if (!todos.isEmpty())
            write(todoFile(), todos);
        const QStringList before = dataFiles();

        const TRun r = agenda(QStringLiteral("2026-05-01 12:00"));
        QCOMPARE(r.code, 1);
        QCOMPARE(r.out, QStringLiteral("こんにちは。\n") + kHeader + rows);
        QCOMPARE(r.err, errors.join(QLatin1Char('\n')) + QLatin1Char('\n'));
        QCOMPARE(dataFiles(), before);
        QFile f(scheduleFile());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), schedules);
    }

    void wrongUsage_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message"); // the first line of standard error
        const QString badNow = QStringLiteral("quillmere-cli: --now wants \"YYYY-MM-DD HH:MM[:SS]\"");
        QTest::newRow("a date argument") << QStringList{"agenda", "2026-05-01"} << "usage: quillmere-cli agenda";
        QTest::newRow("--now after the command")
            << QStringList{"agenda", "--now", "2026-05-01 08:00"} << "usage: quillmere-cli agenda";
        QTest::newRow("unknown option") << QStringList{"--days", "7", "agenda"}
                                        << "quillmere-cli: unknown or incomplete option --days";
        QTest::newRow("--now a date alone") << QStringList{"--now", "2026-05-01", "agenda"} << badNow;
        QTest::newRow("--now 31 April") << QStringList{"--now", "2026-04-31 10:00", "agenda"} << badNow;
        QTest::newRow("--now minute 60") << QStringList{"--now", "2026-05-01 10:60", "agenda"} << badNow;
        QTest::newRow("--now empty") << QStringList{"--now", "", "agenda"} << badNow;
    }

    void wrongUsage()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        write(scheduleFile(), weekSchedules());
        const TRun r = RunCli(QStringLiteral(QM_CLI_PATH), m_dir.path(), data(), args);
        QCOMPARE(r.code, 2);
        QCOMPARE(r.out, QString());
        QCOMPARE(r.err.section(QLatin1Char('\n'), 0, 0), message);
    }
};

QTEST_GUILESS_MAIN(TestAgendaCli)
#include "test_agenda_cli.moc"
