// The schedule editor's rules without its window: the kind mapping, the
// defaults of a new schedule, the fill from a stored one, the OK checks in
// their order, and a drop onto a calendar day.
#include "schedule/alarm.h"
#include "schedule/alarmlist.h"
#include "schedule/scheduledrop.h"
#include "schedule/scheduleform.h"
#include "support/scriptedprompter.h"

#include <QtTest>

// Registering the form type lets okChecksInTheirOrder_data put whole TScheduleForm values in a
// column and lets okChecksInTheirOrder QFETCH them back.
Q_DECLARE_METATYPE(TScheduleForm)

namespace {

// A fixed "today" is passed to every ApplyScheduleForm call, so any check that depends on the
// current date gives the same result on each run.
const QDate kToday(2026, 12, 13);

// Returns a form with every field filled, so each row changes only what it tests; the two-line
// text is expected back as two stored lines in okStoresWhatEachKindKeeps.
TScheduleForm formOf(TDateKind kind, bool noTime = false)
{
    TScheduleForm f;
    f.Text = QStringLiteral("会議\n資料を持参");
    f.DateKind = kind;
    f.NoTime = noTime;
    f.Year = 2026;
    f.Month = 12;
    f.Day = 24;
    f.Hour = 10;
    f.Minute = 30;
    // Index 5 is stored as bit 6 of DaysOfWeek (index plus one), which is why the weekly row
    // expects dow=40.
    f.Weekdays[5] = true; // Friday
    return f;
}

// Flattens the stored fields into one string, so a single QCOMPARE shows every field when a row
// fails; DaysOfWeek is printed as two hex digits to match masks such as 0x54.
QString fields(const TAlarm2 &a)
{
    const TAlarmDateTime &w = a.AlarmDateTime;
    return QString::asprintf("type=%d %d/%d/%d %d:%d dow=%02x notice=%d/%d", a.AlarmType, w.Year, w.Month, w.Day,
                             w.Hour, w.Minute, w.DaysOfWeek, a.PreviouseAlert.Kind, a.PreviouseAlert.Amount);
}

} // namespace

// Runs the schedule editor's rules as plain functions, with no window and no application object,
// since QTEST_APPLESS_MAIN starts the test.
class TestScheduleEditing : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void kindMappingBothWays_data();
    void kindMappingBothWays();
    void whatEachKindShows_data();
    void whatEachKindShows();
    void okStoresWhatEachKindKeeps_data();
    void okStoresWhatEachKindKeeps();
    void okChecksInTheirOrder_data();
    void okChecksInTheirOrder();
    void yearlyLeapDayAsksFirst_data();
    void yearlyLeapDayAsksFirst();
    void newScheduleDefaults_data();
    void newScheduleDefaults();
    void editFillWrapsAndBringsNoticesIntoRange();
    void dropQuestion_data();
    void dropQuestion();
    void dropMovesOrCopiesWithEveryField();
};

// Each untimed alarm type is its timed type plus 5 (3 becomes 8, 0 becomes 5), while start-up maps
// to 10 whether the box is on or off.
void TestScheduleEditing::kindMappingBothWays_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("noTime");
    QTest::addColumn<int>("alarmType");
    QTest::newRow("年月日") << int(dkYearMonthDay) << false << 3;
    QTest::newRow("年月日 no time") << int(dkYearMonthDay) << true << 8;
    QTest::newRow("月日") << int(dkMonthDay) << false << 4;
    QTest::newRow("月日 no time") << int(dkMonthDay) << true << 9;
    QTest::newRow("日") << int(dkDay) << false << 2;
    QTest::newRow("日 no time") << int(dkDay) << true << 7;
    QTest::newRow("曜日") << int(dkDayOfWeek) << false << 1;
    QTest::newRow("曜日 no time") << int(dkDayOfWeek) << true << 6;
    QTest::newRow("毎日") << int(dkEveryday) << false << 0;
    QTest::newRow("毎日 no time") << int(dkEveryday) << true << 5;
    QTest::newRow("起動時") << int(dkOnLaunch) << false << 10;
    QTest::newRow("起動時 box on") << int(dkOnLaunch) << true << 10;
}

void TestScheduleEditing::kindMappingBothWays()
{
    QFETCH(int, kind);
    QFETCH(bool, noTime);
    QFETCH(int, alarmType);
    QCOMPARE(int(AlarmTypeFor(TDateKind(kind), noTime)), alarmType);
    // Read back, the start-up kind leaves the box as the editor had it.
    bool box = noTime;
    // DateKindOf takes the box by reference; for type 10 it must leave the box as passed, so both
    // start-up rows read back unchanged.
    QCOMPARE(int(DateKindOf(quint8(alarmType), box)), kind);
    QCOMPARE(box, noTime);
}

void TestScheduleEditing::whatEachKindShows_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("noTime");
    QTest::addColumn<QString>("shown"); // date fields, year, month, weekdays, time, no-time box
    QTest::newRow("年月日") << int(dkYearMonthDay) << false << QStringLiteral("111011");
    QTest::newRow("月日") << int(dkMonthDay) << false << QStringLiteral("101011");
    QTest::newRow("日") << int(dkDay) << false << QStringLiteral("100011");
    QTest::newRow("曜日") << int(dkDayOfWeek) << false << QStringLiteral("000111");
    QTest::newRow("毎日 no time") << int(dkEveryday) << true << QStringLiteral("000001");
    QTest::newRow("起動時") << int(dkOnLaunch) << false << QStringLiteral("000000");
}

void TestScheduleEditing::whatEachKindShows()
{
    QFETCH(int, kind);
    QFETCH(bool, noTime);
    QFETCH(QString, shown);
    // The six flags are collected in the same order as the column comment on "shown", so each
    // character of the expected string lines up with one flag.
    const TFormEnabling e = FormEnabling(TDateKind(kind), noTime);
    QString got;
    for (bool b : {e.DateFields, e.YearEnabled, e.MonthEnabled, e.WeekdayBoxes, e.TimeEnabled, e.NoTimeEnabled})
        got += b ? QLatin1Char('1') : QLatin1Char('0');
    QCOMPARE(got, shown);
}

void TestScheduleEditing::okStoresWhatEachKindKeeps_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("noTime");
    QTest::addColumn<int>("notice");
    QTest::addColumn<QString>("stored");
    // The working copy starts as 2000/1/1 00:00 with bit 0 of the weekdays set.
    QTest::newRow("年月日") << int(dkYearMonthDay) << false << int(ncNone) << "type=3 2026/12/24 10:30 dow=01 notice=0/0";
    QTest::newRow("年月日 no time keeps the old time")
        << int(dkYearMonthDay) << true << int(ncDays) << "type=8 2026/12/24 0:0 dow=01 notice=1/3";
    // Unlike the monthly untimed row, the untimed yearly row still stores the 10:30 time, even
    // though its type becomes 9.
    QTest::newRow("月日") << int(dkMonthDay) << true << int(ncNone) << "type=9 2026/12/24 10:30 dow=01 notice=0/0";
    QTest::newRow("日") << int(dkDay) << false << int(ncHours) << "type=2 2026/12/24 10:30 dow=01 notice=2/2";
    QTest::newRow("日 no time") << int(dkDay) << true << int(ncNone) << "type=7 2026/12/24 0:0 dow=01 notice=0/0";
    // Weekly keeps only the weekday mask and the time, so the date stays 2000/1/1; the Friday tick
    // replaces the initial 0x01 with 0x40.
    QTest::newRow("曜日: Friday only, bit 0 cleared")
        << int(dkDayOfWeek) << false << int(ncMinutes) << "type=1 2000/1/1 10:30 dow=40 notice=3/15";
    QTest::newRow("毎日") << int(dkEveryday) << false << int(ncNone) << "type=0 2000/1/1 10:30 dow=01 notice=0/0";
    // An hours notice is accepted without a time; a minutes notice is not, as the
    // okChecksInTheirOrder rows show.
    QTest::newRow("毎日 no time, hours notice accepted")
        << int(dkEveryday) << true << int(ncHours) << "type=5 2000/1/1 0:0 dow=01 notice=2/2";
    // Start-up stores neither the date nor the time from the form.
    QTest::newRow("起動時") << int(dkOnLaunch) << false << int(ncNone) << "type=10 2000/1/1 0:0 dow=01 notice=0/0";
}

// The stored notice amount comes from the unit that was chosen: days gives 1/3, hours gives 2/2,
// minutes gives 3/15, and ncNone stores 0/0 whatever the amount fields hold.
void TestScheduleEditing::okStoresWhatEachKindKeeps()
{
    QFETCH(int, kind);
    QFETCH(bool, noTime);
    QFETCH(int, notice);
    QFETCH(QString, stored);
    TScheduleForm f = formOf(TDateKind(kind), noTime);
    f.Notice = TNoticeChoice(notice);
    f.AlertDays = 3;
    f.AlertHours = 2;
    f.AlertMinutes = 15;
    TAlarm2 record;
    record.AlarmDateTime.Year = 2000;
    record.AlarmDateTime.Month = 1;
    record.AlarmDateTime.Day = 1;
    TScriptedPrompter prompter;
    TFormFocus focus = ffNone;
    // A valid form must pass without raising any prompt at all.
    QVERIFY(ApplyScheduleForm(f, record, kToday, prompter, focus));
    QCOMPARE(prompter.messages.size(), 0);
    QCOMPARE(fields(record), stored);
    QCOMPARE(record.Lines, (QStringList{QStringLiteral("会議"), QStringLiteral("資料を持参")}));
}

// Each row breaks one rule and gives the single error message and the field that should take the
// focus.
void TestScheduleEditing::okChecksInTheirOrder_data()
{
    QTest::addColumn<TScheduleForm>("form");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("focus");

    // Whitespace-only text counts as empty, and empty weekdays are also invalid here; only the
    // text message is expected, which shows the text is checked first.
    TScheduleForm blank = formOf(dkDayOfWeek);
    blank.Text = QStringLiteral("  \n ");
    blank.Weekdays = {};
    QTest::newRow("no text comes before no weekday") << blank << "予定内容が書かれていません" << int(ffText);

    TScheduleForm noDay = formOf(dkDayOfWeek);
    noDay.Weekdays = {};
    // A missing weekday leaves the focus as ffNone.
    QTest::newRow("weekly without a day") << noDay << "曜日が指定されていません" << int(ffNone);

    TScheduleForm emoji = formOf(dkYearMonthDay);
    emoji.Text = QStringLiteral("寿司🍣");
    QTest::newRow("a character the file cannot hold")
        << emoji << "「🍣」(1行目の3文字目) は保存できません。" << int(ffText);

    TScheduleForm leap = formOf(dkYearMonthDay);
    leap.Year = 2001;
    leap.Month = 2;
    leap.Day = 29;
    // 2001 is not a leap year, so 2/29 is rejected outright for a dated schedule, unlike the
    // yearly 2/29 that asks first.
    QTest::newRow("29 February of a common year") << leap << "不正な日付が指定されています" << int(ffDay);

    TScheduleForm april = formOf(dkMonthDay);
    april.Month = 2;
    april.Day = 30;
    // 2/30 exists in no year, so even a yearly schedule is rejected rather than confirmed.
    QTest::newRow("yearly 2/30") << april << "不正な日付が指定されています" << int(ffDay);

    TScheduleForm minutes = formOf(dkEveryday, true);
    minutes.Notice = ncMinutes;
    QTest::newRow("minutes notice without a time")
        << minutes
        << "予定の時間が指定されていないので、\r\n事前通知は分単位では通知できません。\r\n\r\n" << int(ffMinutesNotice);

    TScheduleForm startUp = formOf(dkOnLaunch);
    startUp.Notice = ncMinutes;
    // A start-up schedule counts as having no time even with the box off, so it meets the same
    // minutes-notice error.
    QTest::newRow("minutes notice on a start-up schedule")
        << startUp
        << "予定の時間が指定されていないので、\r\n事前通知は分単位では通知できません。\r\n\r\n" << int(ffMinutesNotice);
}

void TestScheduleEditing::okChecksInTheirOrder()
{
    QFETCH(TScheduleForm, form);
    QFETCH(QString, message);
    QFETCH(int, focus);
    TAlarm2 record;
    TScriptedPrompter prompter;
    TFormFocus got = ffNone;
    // Each failing row must show exactly one prompt, of the error kind.
    QVERIFY(!ApplyScheduleForm(form, record, kToday, prompter, got));
    QCOMPARE(prompter.texts(), QStringList{message});
    QCOMPARE(prompter.kinds(), QStringList{QStringLiteral("error")});
    QCOMPARE(int(got), focus);
}

void TestScheduleEditing::yearlyLeapDayAsksFirst_data()
{
    QTest::addColumn<bool>("noTime");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<int>("stored");
    QTest::newRow("timed, Yes") << false << true << 4;
    QTest::newRow("untimed, Yes") << true << true << 9;
    QTest::newRow("No") << false << false << -1;
}

// A yearly 2/29 asks for confirmation, because some years lack that day; the answer decides both
// the return value and whether the record is written.
void TestScheduleEditing::yearlyLeapDayAsksFirst()
{
    QFETCH(bool, noTime);
    QFETCH(bool, yes);
    QFETCH(int, stored);
    TScheduleForm f = formOf(dkMonthDay, noTime);
    f.Month = 2;
    f.Day = 29;
    TAlarm2 record;
    TScriptedPrompter prompter;
    prompter.answers = {yes};
    TFormFocus focus = ffNone;
    QCOMPARE(ApplyScheduleForm(f, record, kToday, prompter, focus), yes);
    QCOMPARE(prompter.texts(),
             QStringList{QStringLiteral("指定された日付が存在しない年もありますが\r\nこのまま登録してもよろしいですか？")});
    QCOMPARE(prompter.kinds(), QStringList{QStringLiteral("confirm")});
    if (yes) {
        QCOMPARE(int(record.AlarmType), stored);
        QCOMPARE(int(record.AlarmDateTime.Month), 2);
        QCOMPARE(int(record.AlarmDateTime.Day), 29);
    } else {
        // On No the focus moves to the day field; the record's contents are not checked.
        QCOMPARE(int(focus), int(ffDay));
    }
}

// Date settings 1 to 6 map in order to the kinds from dated to start-up; time settings 1 to 4
// choose current, specific, previous or no time.
void TestScheduleEditing::newScheduleDefaults_data()
{
    QTest::addColumn<int>("dateSetting");
    QTest::addColumn<int>("timeSetting");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("time"); // hh:mm, "-" for the no-time box on
    QTest::newRow("1/1: 年月日 at the current time") << 1 << 1 << int(dkYearMonthDay) << "14:05";
    QTest::newRow("2/2: yearly at the fixed time") << 2 << 2 << int(dkMonthDay) << "07:45";
    QTest::newRow("3/3: monthly at the last time") << 3 << 3 << int(dkDay) << "18:20";
    QTest::newRow("4/4: weekly without a time") << 4 << 4 << int(dkDayOfWeek) << "-";
    QTest::newRow("5: every day") << 5 << 1 << int(dkEveryday) << "14:05";
    QTest::newRow("6: at start-up") << 6 << 1 << int(dkOnLaunch) << "14:05";
    // A date setting of 9 and a time setting of 0 are both out of range, so they fall back to a
    // dated schedule at the current time.
    QTest::newRow("out of range: 年月日, current time") << 9 << 0 << int(dkYearMonthDay) << "14:05";
}

void TestScheduleEditing::newScheduleDefaults()
{
    QFETCH(int, dateSetting);
    QFETCH(int, timeSetting);
    QFETCH(int, kind);
    QFETCH(QString, time);
    TNewScheduleDefaults d;
    d.DateSetting = dateSetting;
    d.TimeSetting = timeSetting;
    d.Specific = QTime(7, 45);
    d.Previous = QTime(18, 20);
    d.AlertDays = 5;
    d.AlertMinutes = 1500; // brought into the field's range
    // The current time 14:05:59 is expected as 14:05, with the seconds dropped.
    const TScheduleForm f = NewScheduleForm(QDate(2026, 12, 18), QTime(14, 5, 59), d);
    QCOMPARE(int(f.DateKind), kind);
    QCOMPARE(f.NoTime ? QStringLiteral("-") : QTime(f.Hour, f.Minute).toString(QStringLiteral("hh:mm")), time);
    QCOMPARE(QDate(f.Year, f.Month, f.Day), QDate(2026, 12, 18));
    // Only the date's own weekday (a Friday) is ticked.
    QCOMPARE(f.Weekdays, (std::array<bool, 7>{false, false, false, false, false, true, false}));
    QCOMPARE(int(f.Notice), int(ncNone));
    QCOMPARE(f.AlertDays, 5);
    QCOMPARE(f.AlertHours, 1);
    // A minutes amount of 1500 is capped at 999, and hours, which d never sets, comes out as 1.
    QCOMPARE(f.AlertMinutes, 999);
    QVERIFY(f.Text.isEmpty());
    QVERIFY(!f.Hide);
}

void TestScheduleEditing::editFillWrapsAndBringsNoticesIntoRange()
{
    TAlarm2 s;
    s.AlarmType = atWeeklyNoTime;
    s.AlarmDateTime.Year = 1850; // below the field: shows its greatest
    s.AlarmDateTime.Month = 13;  // above: shows its least
    s.AlarmDateTime.Day = 0;
    s.AlarmDateTime.Hour = 24;
    s.AlarmDateTime.Minute = 59;
    s.AlarmDateTime.DaysOfWeek = 0x54; // Monday, Wednesday, Friday
    s.ExecuteType = etShellExecute;
    s.HideFromShowSchedule = 1;
    s.Lines = {QStringLiteral("一行目"), QStringLiteral("二行目")};
    s.PreviouseAlert.Kind = AlertByMinutes;
    s.PreviouseAlert.Amount = 5000;
    // The last two arguments supply the days and minutes amounts only when the record has no
    // notice; with a minutes notice the other units fall back to 1.
    const TScheduleForm f = EditScheduleForm(s, TScheduleForm{}, 3, 10);
    QCOMPARE(f.Year, 2100);
    QCOMPARE(f.Month, 1);
    // The out-of-range values wrap the other way as well: day 0 shows 31, hour 24 shows 0, and
    // minute 59 is kept.
    QCOMPARE(f.Day, 31);
    QCOMPARE(f.Hour, 0);
    QCOMPARE(f.Minute, 59);
    QCOMPARE(int(f.DateKind), int(dkDayOfWeek));
    QVERIFY(f.NoTime);
    QVERIFY(f.Hide);
    // HasFile is expected because ExecuteType is etShellExecute.
    QVERIFY(f.HasFile);
    QCOMPARE(f.Text, QStringLiteral("一行目\n二行目"));
    // Mask 0x54 sets bits 2, 4 and 6, which become indices 1, 3 and 5.
    QCOMPARE(f.Weekdays, (std::array<bool, 7>{false, true, false, true, false, true, false}));
    QCOMPARE(int(f.Notice), int(ncMinutes));
    // The stored 5000 minutes is capped at the field's greatest value, 999.
    QCOMPARE(f.AlertMinutes, 999);
    QCOMPARE(f.AlertDays, 1); // the other units keep 1
    QCOMPARE(f.AlertHours, 1);

    s.PreviouseAlert.Kind = NoAlert;
    const TScheduleForm none = EditScheduleForm(s, TScheduleForm{}, 4, 20);
    QCOMPARE(none.AlertDays, 4);
    QCOMPARE(none.AlertHours, 1);
    QCOMPARE(none.AlertMinutes, 20);
}

void TestScheduleEditing::dropQuestion_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("copy");
    QTest::addColumn<QString>("question");
    QTest::addColumn<int>("dropped");
    QTest::newRow("weekly moved") << int(atWeekly) << QStringList{QStringLiteral(" 会議 "), QStringLiteral("議事録")}
                                  << false << "[月曜日 10:00 会議] を\r\n2000/03/15に移動します。\r\nよろしいですか？" << 3;
    QTest::newRow("weekly copied") << int(atWeekly) << QStringList{QStringLiteral("会議")} << true
                                   << "[月曜日 10:00 会議] を\r\n2000/03/15にコピーします。\r\nよろしいですか？" << 3;
    QTest::newRow("no text") << int(atEveryDay) << QStringList{} << false
                             << "[毎日 10:00 ] を\r\n2000/03/15に移動します。\r\nよろしいですか？" << 3;
    QTest::newRow("start-up") << int(atStartUp) << QStringList{QStringLiteral("起動")} << false
                              << "[ 起動時 起動] を\r\n2000/03/15に移動します。\r\nよろしいですか？" << 8;
    QTest::newRow("yearly untimed") << int(atYearlyNoTime) << QStringList{QStringLiteral("誕生日")} << true
                                    << "[毎年07/01 --:-- 誕生日] を\r\n2000/03/15にコピーします。\r\nよろしいですか？" << 8;
}

void TestScheduleEditing::dropQuestion()
{
    QFETCH(int, type);
    QFETCH(QStringList, lines);
    QFETCH(bool, copy);
    QFETCH(QString, question);
    QFETCH(int, dropped);
    TAlarm2 s;
    s.AlarmType = quint8(type);
    s.AlarmDateTime = {2000, 7, 1, 10, 0, 0x04}; // Monday
    s.Lines = lines;
    QCOMPARE(DropQuestion(s, QDate(2000, 3, 15), copy), question);
    QCOMPARE(int(DroppedAlarmType(s.AlarmType)), dropped);
}

void TestScheduleEditing::dropMovesOrCopiesWithEveryField()
{
    // The same weekly alarm is dropped twice, once moved and once copied, on a fresh list each
    // time.
    for (const bool copy : {false, true}) {
        TAlarmList list;
        TAlarm2 weekly;
        weekly.AlarmType = atWeekly;
        weekly.AlarmDateTime = {2000, 1, 3, 10, 0, 0x04};
        weekly.Lines = {QStringLiteral("会議")};
        weekly.LastAlarmed = 36000.5;
        weekly.PreviouseAlert.Kind = AlertByMinutes;
        weekly.PreviouseAlert.Amount = 15;
        weekly.PreviouseAlert.LastAlerted = 36000.25;
        weekly.UseColor = 1;
        weekly.Color = 0x0000FF;
        TAlarm2 *dragged = list.Add(weekly);
        // The empty second alarm means a result found at the last index can only come from
        // appending, not from an in-place change of the dragged entry.
        list.Add(TAlarm2{});
        TAlarm2 *added = ApplyDrop(list, dragged, QDate(2000, 3, 15), copy);
        // A move removes the dragged alarm before appending, so the count stays 2; a copy keeps
        // it, so the count becomes 3.
        QCOMPARE(list.Count(), copy ? 3 : 2);
        QCOMPARE(list.IndexOf(added), list.Count() - 1);
        QCOMPARE(int(added->AlarmType), int(atDate));
        // The date is replaced by the drop date, while the time and the weekday mask are kept
        // unchanged.
        QCOMPARE(added->AlarmDateTime, (TAlarmDateTime{2000, 3, 15, 10, 0, 0x04}));
        QCOMPARE(added->Lines, weekly.Lines);
        // The last-alarmed time, the whole notice including its last-alerted time, and the colour
        // all carry over to the new entry.
        QCOMPARE(added->LastAlarmed, 36000.5);
        QCOMPARE(added->PreviouseAlert, weekly.PreviouseAlert);
        QCOMPARE(int(added->UseColor), 1);
        QCOMPARE(added->Color, 0x0000FF);
        // After a move, the dragged pointer must no longer be found in the list.
        QCOMPARE(list.IndexOf(dragged) >= 0, copy);
    }
}

QTEST_APPLESS_MAIN(TestScheduleEditing)
#include "test_schedule_editing.moc"
