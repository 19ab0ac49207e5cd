#include "core/cp932.h"
#include "schedule/alarmtimer.h"
#include "support/fixtures.h"
#include "support/clitest.h"

#include <QTemporaryDir>
#include <QtTest>

// `quillmere-cli search`, run as a user runs it.
class TestSearchCli : public TCliTest
{
    Q_OBJECT

    void put(const QString &relative, const QByteArray &bytes)
    {
        const QString path = data() + relative;
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QDir().mkpath(m_dir.path() + QStringLiteral("/home"));
        TAlarmTimer timer;
        TAlarm2 a;
        a.AlarmType = atDate;
        a.AlarmDateTime = {2000, 3, 15, 10, 0, 0x01};
        a.Lines = {QStringLiteral("Meeting 会議"), QStringLiteral("二行目")};
        timer.AlarmList().Add(a);
        a.AlarmType = atYearly;
        a.AlarmDateTime = {0, 12, 5, 0, 0, 0x01};
        a.Lines = {QStringLiteral("忘年会議")};
        timer.AlarmList().Add(a);
        QDir().mkpath(data());
        QVERIFY(timer.SaveToFile(data() + QStringLiteral("schedule.dat")).ok);
        put(QStringLiteral("Memo/20000316.txt"), Sjis("朝\r\nmeeting\t会議\r\n"));
        put(QStringLiteral("Memo/200003.txt"), Sjis("会議三回\r\n"));
        put(QStringLiteral("Memo/notebook.txt"), Sjis("会議の記録\r\n"));
        put(QStringLiteral("todo.dat"), Sjis("0,会議室の予約\r\n0,\"会議 会議\"\r\n"));
        put(QStringLiteral("Note/仕事/会議録.txt"), Sjis("x"));
    }

    void everyTargetOneLineARow()
    {
        const TCliRun r = cli({QStringLiteral("search"), QStringLiteral("会議")});
        QCOMPARE(r.err, QString());
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out, QStringLiteral("schedule\t2000/03/15 10:00\tMeeting 会議\n"
                                       "schedule\t毎年12/05 00:00\t忘年会議\n"
                                       "memo\t2000/03/16\tmeeting\t会議\n"
                                       "monthly\t2000/03\t会議三回\n"
                                       "notebook\t雑記帳\t会議の記録\n"
                                       "todo\t備忘録\t会議室の予約\n"
                                       "todo\t備忘録\t会議 会議\n"
                                       "note\t[仕事]会議録\t会議録\n"));
    }

    void optionsTargetsAndPeriod_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("out");
        QTest::newRow("case off") << QStringList{"MEETING", "--targets", "schedule,memo"}
                                  << QStringLiteral("schedule\t2000/03/15 10:00\tMeeting 会議\nmemo\t2000/03/16\tmeeting\t会議\n");
        QTest::newRow("case on") << QStringList{"meeting", "--case"} << QStringLiteral("memo\t2000/03/16\tmeeting\t会議\n");
        QTest::newRow("whole word") << QStringList{"会議", "--word", "--targets", "todo,schedule"}
                                    << QStringLiteral("schedule\t2000/03/15 10:00\tMeeting 会議\ntodo\t備忘録\t会議 会議\n");
        QTest::newRow("period") << QStringList{"会議", "--targets", "schedule,memo,monthly", "--period", "2000-12", "2000-04"}
                                << QStringLiteral("schedule\t毎年12/05 00:00\t忘年会議\n");
        QTest::newRow("nothing found") << QStringList{"打ち合わせ"} << QString();
    }

    void optionsTargetsAndPeriod()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, out);
        const TCliRun r = cli(QStringList{QStringLiteral("search")} + args);
        QCOMPARE(r.err, QString());
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out, out);
    }

    void wrongUsage_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("no word") << QStringList{};
        QTest::newRow("two words") << QStringList{"a", "b"};
        QTest::newRow("unknown target") << QStringList{"a", "--targets", "memo,diary"};
        QTest::newRow("bad period") << QStringList{"a", "--period", "2000-13", "2000-01"};
        QTest::newRow("half a period") << QStringList{"a", "--period", "2000-01"};
        QTest::newRow("unknown option") << QStringList{"a", "--regex"};
    }

    void wrongUsage()
    {
        QFETCH(QStringList, args);
        const TCliRun r = cli(QStringList{QStringLiteral("search")} + args);
        QCOMPARE(r.code, 2);
        QCOMPARE(r.out, QString());
        QVERIFY(r.err.contains(QStringLiteral("usage: quillmere-cli search WORD")));
    }
};

QTEST_GUILESS_MAIN(TestSearchCli)
#include "test_search_cli.moc"
