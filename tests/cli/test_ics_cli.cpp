#include "core/datetime.h"
#include "schedule/alarmtimer.h"
#include "support/clirun.h"
#include "support/schedules.h"
#include "todo/todofile.h"

#include <libical/ical.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QString fields(const TAlarm2 &a)
{
    const TAlarmDateTime &w = a.AlarmDateTime;
    return QStringLiteral("%1 %2/%3/%4 %5:%6 %7 %8 %9/%10")
        .arg(a.AlarmType)
        .arg(w.Year)
        .arg(w.Month)
        .arg(w.Day)
        .arg(w.Hour)
        .arg(w.Minute)
        .arg(w.DaysOfWeek)
        .arg(a.Lines.join(QLatin1Char('|')))
        .arg(a.PreviouseAlert.Kind)
        .arg(a.PreviouseAlert.Amount);
}

} // namespace

// export-ics and import-ics, run as the user runs them.
class TestIcsCli : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString folder(const char *name) const
    {
        return m_dir.path() + QLatin1Char('/') + QLatin1String(name) + QLatin1Char('/');
    }
    TCliRun cli(const char *data, const QStringList &args)
    {
        return RunCli(QStringLiteral(QM_CLI_PATH), m_dir.path(), folder(data),
                      QStringList{QStringLiteral("--now"), QStringLiteral("2026-03-10 12:00")} + args);
    }
    QString ics(const char *name) const { return m_dir.path() + QLatin1Char('/') + QLatin1String(name); }

private Q_SLOTS:
    void initTestCase()
    {
        // The tool converts times to the system's zone; the test fixes it.
        qputenv("TZ", "Asia/Tokyo");
        for (const char *name : {"a", "empty", "dry"})
            QDir().mkpath(folder(name));
        TAlarmTimer timer;
        // As the editor stores one: the day it was made for (a Monday), and
        // Monday, Wednesday and Friday.
        TAlarm2 weekly = MakeSchedule(atWeekly, 2026, 3, 9, 9, 30, {QStringLiteral("朝会"), QStringLiteral("第1会議室")});
        weekly.AlarmDateTime.DaysOfWeek = 0x54;
        weekly.PreviouseAlert = {AlertByMinutes, 10, {}, 0.0};
        timer.AlarmList().Add(weekly);
        timer.AlarmList().Add(MakeSchedule(atDateNoTime, 2026, 4, 1, 0, 0, {QStringLiteral("誕生日")}));
        timer.AlarmList().Add(MakeSchedule(atStartUp, 0, 0, 0, 0, 0, {QStringLiteral("起動したら")}));
        QVERIFY(timer.SaveToFile(folder("a") + QStringLiteral("schedule.dat")).ok);
        TToDoList toDo;
        auto item = std::make_unique<TToDo>();
        item->Text = QStringLiteral("税金を払う");
        item->UseDate = true;
        item->LimitDateTime = qmdt::fromDate(QDate(2026, 3, 31));
        item->Important = true;
        toDo.Add(std::move(item));
        QVERIFY(SaveToDoList(folder("a") + QStringLiteral("todo.dat"), toDo).ok);
    }

    void wrongUsage_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("export without a file") << QStringList{QStringLiteral("export-ics")};
        QTest::newRow("from without to") << QStringList{QStringLiteral("export-ics"), QStringLiteral("--from"),
                                                        QStringLiteral("2026-01-01"), QStringLiteral("x.ics")};
        QTest::newRow("range backwards") << QStringList{QStringLiteral("export-ics"), QStringLiteral("--from"),
                                                        QStringLiteral("2026-02-01"), QStringLiteral("--to"),
                                                        QStringLiteral("2026-01-01"), QStringLiteral("x.ics")};
        QTest::newRow("import without a file")
            << QStringList{QStringLiteral("import-ics"), QStringLiteral("--dry-run")};
    }
    void wrongUsage()
    {
        QFETCH(QStringList, args);
        const TCliRun r = cli("a", args);
        QCOMPARE(r.code, 2);
        QVERIFY2(r.err.contains(QStringLiteral("usage: quillmere-cli ") + args.first()), qPrintable(r.err));
    }

    void exportThenImportIntoAnEmptyFolderGivesTheSameSchedules()
    {
        const TCliRun out = cli("a", {QStringLiteral("export-ics"), ics("a.ics")});
        QCOMPARE(out.code, 0);
        QVERIFY2(out.out.contains(QStringLiteral("予定 2 件、ToDo 1 件、メモ 0 件")), qPrintable(out.out));
        QVERIFY(out.out.contains(QStringLiteral("起動時の予定 1 件")));
        QFile f(ics("a.ics"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        icalcomponent *root = icalparser_parse_string(f.readAll().constData());
        QVERIFY(root);
        QCOMPARE(icalcomponent_count_components(root, ICAL_VEVENT_COMPONENT), 2);
        QCOMPARE(icalcomponent_count_components(root, ICAL_VTODO_COMPONENT), 1);
        icalcomponent_free(root);

        const TCliRun in = cli("empty", {QStringLiteral("import-ics"), ics("a.ics")});
        QCOMPARE(in.code, 0);
        QVERIFY2(in.out.contains(QStringLiteral("予定 2 件、ToDo 1 件を追加しました。")), qPrintable(in.out));
        TAlarmTimer a, b;
        QVERIFY(a.LoadFromFile(folder("a") + QStringLiteral("schedule.dat"), false).ok());
        QVERIFY(b.LoadFromFile(folder("empty") + QStringLiteral("schedule.dat"), false).ok());
        QCOMPARE(b.AlarmList().Count(), 2);
        for (int i = 0; i < 2; ++i)
            QCOMPARE(fields(*b.AlarmList().Items(i)), fields(*a.AlarmList().Items(i)));
        TToDoList toDo;
        QVERIFY(ReadToDoList(folder("empty") + QStringLiteral("todo.dat"), toDo, 0).ok);
        QCOMPARE(toDo.Count(), 1);
        QCOMPARE(toDo.At(0)->Text, QStringLiteral("税金を払う"));
        QVERIFY(toDo.At(0)->Important && !toDo.At(0)->Urgent);

        // Again: everything is there already.
        const TCliRun again = cli("empty", {QStringLiteral("import-ics"), ics("a.ics")});
        QCOMPARE(again.code, 0);
        QVERIFY2(again.out.contains(QStringLiteral("予定 0 件、ToDo 0 件を追加しました。")), qPrintable(again.out));
        QVERIFY(again.out.contains(QStringLiteral("読み込み済みの予定 2 件、ToDo 1 件は飛ばしました。")));
    }

    void dryRunAndDamagedFilesWriteNothing_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("dryRun");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("says");
        const QByteArray good("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:x\r\nDTSTART:20260401T090000\r\n"
                              "SUMMARY:x\r\nEND:VEVENT\r\n");
        QTest::newRow("dry run") << good + "END:VCALENDAR\r\n"
                                 << true << 0 << QStringLiteral("まだ何も書き込んでいません");
        QTest::newRow("damaged") << good + "BEGIN:VTODO\r\nDUE:tomorrow\r\nEND:VTODO\r\nEND:VCALENDAR\r\n"
                                 << false << 1 << QStringLiteral("9 行目");
    }
    void dryRunAndDamagedFilesWriteNothing()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, dryRun);
        QFETCH(int, code);
        QFETCH(QString, says);
        QFile f(ics("in.ics"));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(file);
        f.close();
        QStringList args{QStringLiteral("import-ics"), ics("in.ics")};
        if (dryRun)
            args << QStringLiteral("--dry-run");
        const TCliRun r = cli("dry", args);
        QCOMPARE(r.code, code);
        QVERIFY2((r.out + r.err).contains(says), qPrintable(r.out + r.err));
        QCOMPARE(QDir(folder("dry")).entryList(QDir::Files), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestIcsCli)
#include "test_ics_cli.moc"
