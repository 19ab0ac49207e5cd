#include "core/datetime.h"
#include "core/profile.h"
#include "core/settingskeys.h"
#include "schedule/alarmlist.h"
#include "schedule/showschedules.h"
#include "support/testhome.h"
#include "texts/upcoming.h"
#include "todo/todolist.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

namespace {

const QDate kWed(2001, 3, 7); // a Wednesday

TAlarm2 schedule(quint8 type, int hour, const QString &text, const QDate &d = {}, quint8 execute = etNothing)
{
    TAlarm2 a;
    a.AlarmType = type;
    a.AlarmDateTime.Hour = static_cast<quint16>(hour);
    a.ExecuteType = execute;
    a.Lines = QStringList{text};
    if (d.isValid()) {
        a.AlarmDateTime.Year = static_cast<quint16>(d.year());
        a.AlarmDateTime.Month = static_cast<quint16>(d.month());
        a.AlarmDateTime.Day = static_cast<quint16>(d.day());
        a.AlarmDateTime.DaysOfWeek = quint8(1u << ScheduleWeekdayNumber(d.dayOfWeek()));
    }
    return a;
}

void addToDo(TToDoList &list, const QString &text, const QDate &limit, int hour, bool urgent = false)
{
    auto t = std::make_unique<TToDo>(0);
    t->Text = text;
    t->Urgent = urgent;
    if (limit.isValid()) {
        t->UseDate = true;
        t->UseTime = hour >= 0;
        t->LimitDateTime = qmdt::fromDateTime(QDateTime(limit, QTime(std::max(hour, 0), 0)));
    }
    list.Add(std::move(t));
}

// A week holding every kind of schedule, on Wednesday to Saturday, and ToDo
// items with and without a date. Sunday to Tuesday stay empty.
struct TWeek
{
    TAlarmList alarms;
    TToDoList todos;
    TWeek()
    {
        alarms.Add(schedule(atStartUp, 0, QStringLiteral("起動チェック")));
        alarms.Add(schedule(atEveryDay, 7, QStringLiteral("散歩")));
        alarms.Add(schedule(atEveryDayNoTime, 0, QStringLiteral("日記"), {}, etShellExecute));
        alarms.Add(schedule(atWeekly, 10, QStringLiteral("朝会"), kWed));
        alarms.Add(schedule(atWeeklyNoTime, 0, QStringLiteral("ゴミ出し"), kWed.addDays(1)));
        alarms.Add(schedule(atDate, 15, QStringLiteral("歯医者"), kWed));
        alarms.Add(schedule(atDateNoTime, 0, QStringLiteral("出張"), kWed.addDays(2)));
        alarms.Add(schedule(atMonthly, 9, QStringLiteral("家賃"), kWed.addDays(3)));
        alarms.Add(schedule(atMonthlyNoTime, 0, QStringLiteral("給料日"), kWed.addDays(3)));
        alarms.Add(schedule(atYearly, 12, QStringLiteral("誕生日"), kWed.addDays(1)));
        alarms.Add(schedule(atYearlyNoTime, 0, QStringLiteral("記念日"), kWed.addDays(2)));
        TAlarm2 hidden = schedule(atDate, 8, QStringLiteral("秘密"), kWed);
        hidden.HideFromShowSchedule = 1;
        alarms.Add(hidden);
        addToDo(todos, QStringLiteral("牛乳"), kWed, 18, true);
        addToDo(todos, QStringLiteral("報告書"), kWed.addDays(3), -1);
        addToDo(todos, QStringLiteral("いつか"), {}, -1);
    }
};

} // namespace

class TestShowSchedules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void weekIsShownAsTheAgendaBuildsIt();
    void emptyDaysAndNoOpenToDoVanish();
    void greetingByTheHour_data();
    void greetingByTheHour();
    void checkBoxWrites_data();
    void checkBoxWrites();
    void closeBoxWritesNothing();
};

void TestShowSchedules::weekIsShownAsTheAgendaBuildsIt()
{
    TTestHome home;
    TWeek week;
    const TUpcomingSchedules upcoming = BuildUpcomingSchedules(week.alarms, week.todos, QDateTime(kWed, QTime(12, 0)));
    TfrmShowSchedules w(TfrmShowSchedules::smStartUp, upcoming);
    w.show();
    QTableWidget *grid = w.grdSchedules();
    QCOMPARE(grid->rowCount(), 9);
    QCOMPARE(grid->columnCount(), 2);
    for (int row = 0; row < 9; ++row) {
        QCOMPARE(grid->item(row, 0)->text(), upcoming.Rows[row].Heading);
        QCOMPARE(grid->item(row, 1)->text(), upcoming.Rows[row].Content);
    }
    // Entries sort as they stand before trimming: the shorter time text of
    // 毎日 comes with more blanks in front and so goes first.
    const QString everyDay = QStringLiteral("起動時   起動チェック\r\n毎日  *日記\r\n07:00   散歩\r\n");
    QCOMPARE(grid->item(1, 0)->text(), QStringLiteral("今日\r\n3/7(水)"));
    QCOMPARE(grid->item(1, 1)->text(),
             everyDay + QStringLiteral("10:00   朝会\r\n15:00   歯医者\r\n18:00   【緊急】牛乳\r\n"));
    QCOMPARE(grid->item(2, 1)->text(), everyDay + QStringLiteral("--:--   ゴミ出し\r\n12:00   誕生日\r\n"));
    QCOMPARE(grid->item(3, 1)->text(), everyDay + QStringLiteral("--:--   記念日\r\n--:--   出張\r\n"));
    QCOMPARE(grid->item(4, 1)->text(),
             everyDay + QStringLiteral("--:--   給料日\r\n--:--   報告書\r\n09:00   家賃\r\n"));
    QCOMPARE(grid->item(7, 1)->text(), everyDay);
    QCOMPARE(grid->item(8, 1)->text(),
             QStringLiteral("01/03/07 18:00 【緊急】牛乳\r\n01/03/10 --:-- 報告書\r\n         --:-- いつか\r\n"));

    // Six lines and the row's air below them.
    const int line = QFontMetrics(grid->font()).height();
    QCOMPARE(grid->rowHeight(1), UpcomingRowHeight(grid->item(1, 1)->text(), line));
    QCOMPARE(grid->rowHeight(1), qRound(1.2 * line) * 7);
    QCOMPARE(grid->rowHeight(8), qRound(1.2 * line) * 4);
    QCOMPARE(grid->rowHeight(0), QFontMetrics(grid->font()).boundingRect(QStringLiteral("明後日")).height());
    QVERIFY(grid->columnWidth(0) > QFontMetrics(grid->font()).horizontalAdvance(QStringLiteral("12/31(日)")));
    QCOMPARE(grid->columnWidth(0) + grid->columnWidth(1) + 6, grid->viewport()->width());
}

void TestShowSchedules::emptyDaysAndNoOpenToDoVanish()
{
    TTestHome home;
    TToDoList todos;
    addToDo(todos, QStringLiteral("三日後"), kWed.addDays(3), 9);
    const TUpcomingSchedules some = BuildUpcomingSchedules(TAlarmList(), todos, QDateTime(kWed, QTime(8, 0)));
    TfrmShowSchedules w(TfrmShowSchedules::smStartUp, some);
    for (int row : {1, 2, 3, 5, 6, 7})
        QCOMPARE(w.grdSchedules()->rowHeight(row), 0);
    QVERIFY(w.grdSchedules()->rowHeight(4) > 0);
    QVERIFY(w.grdSchedules()->rowHeight(8) > 0);

    const TUpcomingSchedules none = BuildUpcomingSchedules(TAlarmList(), TToDoList(), QDateTime(kWed, QTime(8, 0)));
    TfrmShowSchedules empty(TfrmShowSchedules::smStartUp, none);
    for (int row = 1; row < 9; ++row)
        QCOMPARE(empty.grdSchedules()->rowHeight(row), 0);
    QVERIFY(empty.grdSchedules()->rowHeight(0) > 0);
}

void TestShowSchedules::greetingByTheHour_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("greeting");
    QTest::newRow("04:59") << QTime(4, 59) << "こんばんは。";
    QTest::newRow("05:00") << QTime(5, 0) << "おはようございます。";
    QTest::newRow("09:59") << QTime(9, 59) << "おはようございます。";
    QTest::newRow("10:00") << QTime(10, 0) << "こんにちは。";
    QTest::newRow("17:59") << QTime(17, 59) << "こんにちは。";
    QTest::newRow("18:00") << QTime(18, 0) << "こんばんは。";
}

void TestShowSchedules::greetingByTheHour()
{
    QFETCH(QTime, time);
    QFETCH(QString, greeting);
    TTestHome home;
    TfrmShowSchedules w(TfrmShowSchedules::smClosing, BuildUpcomingSchedules(TAlarmList(), TToDoList(), QDateTime(kWed, time)));
    QCOMPARE(w.lblGreetings()->text(), greeting);
}

void TestShowSchedules::checkBoxWrites_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("byEsc");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QByteArray>("written");
    const QString atStart = QStringLiteral("次回から今後の予定を起動時に表示しない。");
    const QString atClose = QStringLiteral("次回から今後の予定を終了時に表示しない。");
    QTest::newRow("start-up, checked") << int(TfrmShowSchedules::smStartUp) << true << false << atStart
                                       << QByteArray("ShowScheduleOnStartUp=0");
    QTest::newRow("start-up, unchecked, Esc") << int(TfrmShowSchedules::smStartUp) << false << true << atStart
                                              << QByteArray("ShowScheduleOnStartUp=1");
    QTest::newRow("closing, checked, Esc") << int(TfrmShowSchedules::smClosing) << true << true << atClose
                                           << QByteArray("OnClose=0");
    QTest::newRow("closing, unchecked") << int(TfrmShowSchedules::smClosing) << false << false << atClose
                                        << QByteArray("OnClose=1");
}

void TestShowSchedules::checkBoxWrites()
{
    QFETCH(int, mode);
    QFETCH(bool, checked);
    QFETCH(bool, byEsc);
    QFETCH(QString, caption);
    QFETCH(QByteArray, written);
    TTestHome home;
    TfrmShowSchedules w(TfrmShowSchedules::TShowMode(mode), BuildUpcomingSchedules(TAlarmList(), TToDoList(), QDateTime(kWed, QTime(9, 0))));
    w.show();
    QCOMPARE(w.chkShowSchedules()->text(), caption);
    QVERIFY(!w.chkShowSchedules()->isChecked());
    QCOMPARE(w.chkShowSchedules()->toolTip(), QStringLiteral(" 後でオプションから表示・非表示を\n切り替えることができます。"));
    w.chkShowSchedules()->setChecked(checked);
    if (byEsc)
        QTest::keyClick(w.btnOK(), Qt::Key_Escape);
    else
        QTest::mouseClick(w.btnOK(), Qt::LeftButton);
    QVERIFY(!w.isVisible());
    QCOMPARE(home.settings(), QByteArray("[SETTINGS]\r\n") + written + "\r\n");
    QCOMPARE(mode == TfrmShowSchedules::smStartUp ? setting::ShowScheduleOnStartUp() : setting::OnClose(), !checked);
}

void TestShowSchedules::closeBoxWritesNothing()
{
    TTestHome home;
    TfrmShowSchedules w(TfrmShowSchedules::smStartUp, BuildUpcomingSchedules(TAlarmList(), TToDoList(), QDateTime(kWed, QTime(9, 0))));
    w.show();
    w.chkShowSchedules()->setChecked(true);
    w.close();
    QVERIFY(!w.isVisible());
    QCOMPARE(home.settings(), QByteArray());
    QVERIFY(setting::ShowScheduleOnStartUp());
}

QTEST_MAIN(TestShowSchedules)
#include "test_showschedules.moc"
