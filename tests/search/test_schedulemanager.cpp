#include "core/cp932.h"
#include "notes/memostore.h"
#include "schedule/alarm.h"
#include "search/schedulemanager.h"
#include "support/fixtures.h"
#include "support/schedules.h"

#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

// The schedule manager's rules without a window: which memo files it lists,
// how it reads their first lines, the rows of schedules, and the order of
// each column.
class TestScheduleManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void memoFilesOfEachMode_data();
    void memoFilesOfEachMode();
    void memoFileDates_data();
    void memoFileDates();
    void firstLine_data();
    void firstLine();
    void scheduleRow_data();
    void scheduleRow();
    void sortOrder_data();
    void sortOrder();
    void equalCaptionsKeepTheirOrder_data();
    void equalCaptionsKeepTheirOrder();
};

void TestScheduleManager::memoFilesOfEachMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("daily memos: 12-character names, the notebook aside")
        << int(mmDailyMemos) << QStringList{QStringLiteral("20010307.txt"), QStringLiteral("abcdefgh.txt")};
    QTest::newRow("monthly memos: 10-character names") << int(mmMonthlyMemos) << QStringList{QStringLiteral("200103.txt")};
}

void TestScheduleManager::memoFilesOfEachMode()
{
    QFETCH(int, mode);
    QFETCH(QStringList, expected);
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    for (const char *name : {"20010307.txt", "notebook.txt", "NOTEBOOK.TXT", "200103.txt", "2001030.txt",
                             "abcdefgh.txt", "20010307.bak", "200103.bak", "20010308.txt.tmp"})
        QVERIFY(WriteFixture(folder + QString::fromLatin1(name), "x"));
    QDir().mkdir(folder + QStringLiteral("20010309.txt")); // a folder, not a memo

    QStringList names;
    for (const QString &path : ManagerMemoFiles(TManagerMode(mode), folder)) {
        QVERIFY(path.startsWith(folder));
        names << path.mid(folder.size());
    }
    names.sort();
    QCOMPARE(names, expected);
}

void TestScheduleManager::memoFileDates_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QDate>("date");
    QTest::newRow("daily") << int(mkDailyMemo) << "20010307.txt" << "2001/03/07" << QDate(2001, 3, 7);
    QTest::newRow("monthly") << int(mkMonthlyMemo) << "200103.txt" << "2001/03" << QDate(2001, 3, 1);
    QTest::newRow("not a date") << int(mkDailyMemo) << "abcdefgh.txt" << "abcd/ef/gh" << QDate();
    QTest::newRow("no such day") << int(mkDailyMemo) << "20010230.txt" << "2001/02/30" << QDate();
    QTest::newRow("a sign is no digit") << int(mkMonthlyMemo) << "+20103.txt" << "+201/03" << QDate();
    QTest::newRow("full-width digits are no digits")
        << int(mkMonthlyMemo) << QStringLiteral("２００１03.txt") << QStringLiteral("２００１/03") << QDate();
}

void TestScheduleManager::memoFileDates()
{
    QFETCH(int, kind);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QDate, date);
    QCOMPARE(MemoFileCaption(TMemoKind(kind), name), caption);
    QCOMPARE(MemoFileDate(TMemoKind(kind), name), date);
}

void TestScheduleManager::firstLine_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");
    QTest::newRow("CP932, CR LF") << Sjis("朝の会議\r\n二行目\r\n") << QStringLiteral("朝の会議");
    QTest::newRow("lone LF") << Sjis("表\nx") << QStringLiteral("表");
    QTest::newRow("lone CR") << Sjis("ソ\rx") << QStringLiteral("ソ");
    QTest::newRow("no line end") << Sjis("一行だけ") << QStringLiteral("一行だけ");
    QTest::newRow("empty first line") << QByteArray("\r\nsecond") << QString();
    QTest::newRow("empty file") << QByteArray() << QString();
    QTest::newRow("UTF-8 with a byte-order mark")
        << QByteArray("\xEF\xBB\xBF") + QStringLiteral("🍣の日\r\n").toUtf8() << QStringLiteral("🍣の日");
    QTest::newRow("a line end past the first small read")
        << QByteArray(1000, 'a') + "\r\nb" << QString(1000, QLatin1Char('a'));
    // A first line longer than the limit is cut on a whole character.
    QTest::newRow("UTF-8 longer than the limit")
        << QByteArray("\xEF\xBB\xBF") + QStringLiteral("あ").repeated(int(kFirstLineLimit)).toUtf8()
        << QStringLiteral("あ").repeated(int(kFirstLineLimit - 3) / 3);
    QTest::newRow("longer than the limit")
        << QByteArray("a") + Sjis("漢").repeated(int(kFirstLineLimit)) << QStringLiteral("a") + QStringLiteral("漢").repeated(int(kFirstLineLimit / 2) - 1);
}

void TestScheduleManager::firstLine()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("20010307.txt"));
    QVERIFY(WriteFixture(path, bytes));
    QCOMPARE(ReadFirstLine(path), expected);
    QCOMPARE(ReadFirstLine(dir.filePath(QStringLiteral("missing.txt"))), QString());
}

void TestScheduleManager::scheduleRow_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("execute");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("a dated schedule starting a file")
        << int(atDate) << int(etShellExecute) << QStringList{QStringLiteral("会議"), QStringLiteral("三階")}
        << QStringList{QStringLiteral("2000/01/05"), QStringLiteral("09:05*"), QStringLiteral("会議")};
    QTest::newRow("a message, no first line") << int(atDate) << int(etMessage) << QStringList{}
                                              << QStringList{QStringLiteral("2000/01/05"), QStringLiteral("09:05"), QString()};
    QTest::newRow("weekly") << int(atWeekly) << int(etNothing) << QStringList{QStringLiteral("ゴミ出し")}
                            << QStringList{QStringLiteral("月水金曜日"), QStringLiteral("09:05"), QStringLiteral("ゴミ出し")};
}

void TestScheduleManager::scheduleRow()
{
    QFETCH(int, kind);
    QFETCH(int, execute);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, texts);
    TAlarm2 a = MakeSchedule(quint8(kind), 2000, 1, 5, 9, 5, lines);
    a.AlarmDateTime.DaysOfWeek = 0x54; // Monday, Wednesday, Friday
    a.ExecuteType = quint8(execute);
    a.UseColor = 1;
    a.Color = 0x0000FF;
    const TManagerRow row = ScheduleManagerRow(a);
    QCOMPARE(row.Schedule, &a);
    QCOMPARE(QStringList(row.Texts.begin(), row.Texts.end()), texts);
    QVERIFY(row.UseColor);
    QCOMPARE(row.Color, 0x0000FF);
}

void TestScheduleManager::sortOrder_data()
{
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QStringList>("expected");
    const QString weekly = QStringLiteral("月水金曜日");
    const QString dated = QStringLiteral("2000/01/05");
    QTest::newRow("ascending: a dated one before a weekly one") << QStringList{weekly, dated} << 0 << 1 << QStringList{dated, weekly};
    QTest::newRow("descending: the weekly one first") << QStringList{dated, weekly} << 0 << -1 << QStringList{weekly, dated};
    const QString sundaySaturday = QStringLiteral("日土曜日");
    const QString monday = QStringLiteral("月曜日");
    QTest::newRow("two weekly, ascending by weekday, not by code")
        << QStringList{monday, sundaySaturday} << 0 << 1 << QStringList{sundaySaturday, monday};
    QTest::newRow("two weekly, descending") << QStringList{sundaySaturday, monday} << 0 << -1 << QStringList{monday, sundaySaturday};
    QTest::newRow("later weekdays decide") << QStringList{QStringLiteral("月金曜日"), QStringLiteral("月水曜日")} << 0 << 1
                                           << QStringList{QStringLiteral("月水曜日"), QStringLiteral("月金曜日")};
    // 日 (93 FA) comes before 年 (94 4E).
    QTest::newRow("ordinary date texts by their bytes")
        << QStringList{QStringLiteral("毎年02/03"), QStringLiteral("2001/01/01"), QStringLiteral("毎日"), QStringLiteral("2000/12/31")}
        << 0 << 1
        << QStringList{QStringLiteral("2000/12/31"), QStringLiteral("2001/01/01"), QStringLiteral("毎日"), QStringLiteral("毎年02/03")};
    // Only the date column knows weekdays: elsewhere 月 is an ordinary character.
    QTest::newRow("weekday characters in another column")
        << QStringList{QStringLiteral("月曜の会議"), QStringLiteral("Zoo")} << 1 << 1
        << QStringList{QStringLiteral("Zoo"), QStringLiteral("月曜の会議")};
    QTest::newRow("times, case-sensitive bytes") << QStringList{QStringLiteral("起動時"), QStringLiteral("09:05*"), QStringLiteral("09:05"), QStringLiteral("--:--")}
                                                 << 1 << 1
                                                 << QStringList{QStringLiteral("--:--"), QStringLiteral("09:05"), QStringLiteral("09:05*"), QStringLiteral("起動時")};
    QTest::newRow("a line break inside a text") << QStringList{QStringLiteral("b\n"), QStringLiteral("漢"), QStringLiteral("a")} << 2 << 1
                                                << QStringList{QStringLiteral("a"), QStringLiteral("b\n"), QStringLiteral("漢")};
    QTest::newRow("contents descending") << QStringList{QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("B")} << 2 << -1
                                         << QStringList{QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("B")};
}

void TestScheduleManager::sortOrder()
{
    QFETCH(QStringList, captions);
    QFETCH(int, column);
    QFETCH(int, direction);
    QFETCH(QStringList, expected);
    QStringList sorted;
    for (const int i : ManagerSortOrder(captions, column, direction))
        sorted << captions[i];
    QCOMPARE(sorted, expected);
}

void TestScheduleManager::equalCaptionsKeepTheirOrder_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<QList<int>>("expected");
    QTest::newRow("ascending") << 1 << QList<int>{0, 2, 1, 3};
    QTest::newRow("descending") << -1 << QList<int>{3, 1, 0, 2};
}

// Rows of one date stay in the order they had (the list's, for a first
// sort), whichever way the column is sorted.
void TestScheduleManager::equalCaptionsKeepTheirOrder()
{
    QFETCH(int, direction);
    QFETCH(QList<int>, expected);
    const QStringList captions{QStringLiteral("2000/01/05"), QStringLiteral("毎日"), QStringLiteral("2000/01/05"),
                               QStringLiteral("火曜日")};
    const std::vector<int> order = ManagerSortOrder(captions, 0, direction);
    QCOMPARE(QList<int>(order.begin(), order.end()), expected);
}

QTEST_GUILESS_MAIN(TestScheduleManager)
#include "test_schedulemanager.moc"
