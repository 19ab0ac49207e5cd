#include "icstestsupport.h"

#include "core/datetime.h"
#include "support/schedules.h"
#include "support/testhome.h"

#include <QtTest>

namespace {

// Every field of a schedule a calendar file can carry, the ones its kind
// does not use left out (the editor may leave a date in an every-day
// schedule; no rule reads it).
QString scheduleFields(const TAlarm2 &a)
{
    const TAlarmDateTime &w = a.AlarmDateTime;
    const int kind = a.AlarmType;
    const int base = kind >= atEveryDayNoTime ? kind - 5 : kind;
    const bool timed = kind <= atYearly;
    QStringList f{QStringLiteral("kind=%1").arg(kind)};
    if (base == atDate)
        f << QStringLiteral("year=%1").arg(w.Year);
    if (base == atDate || base == atYearly)
        f << QStringLiteral("month=%1").arg(w.Month);
    if (base == atDate || base == atYearly || base == atMonthly)
        f << QStringLiteral("day=%1").arg(w.Day);
    if (base == atWeekly)
        f << QStringLiteral("weekdays=%1").arg(w.DaysOfWeek & 0xFE);
    if (timed)
        f << QStringLiteral("time=%1:%2").arg(w.Hour).arg(w.Minute);
    f << QStringLiteral("lines=") + a.Lines.join(QLatin1Char('|'));
    f << QStringLiteral("notice=%1/%2")
             .arg(a.PreviouseAlert.Kind)
             .arg(a.PreviouseAlert.Kind ? a.PreviouseAlert.Amount : 0);
    f << QStringLiteral("color=%1/%2").arg(a.UseColor).arg(a.UseColor ? a.Color : 0);
    return f.join(QLatin1Char(' '));
}

QString toDoFields(const TToDo &t)
{
    QStringList f{t.Text, QStringLiteral("checked=%1").arg(t.Checked), QStringLiteral("important=%1").arg(t.Important),
                  QStringLiteral("urgent=%1").arg(t.Urgent)};
    if (t.UseDate)
        f << qmdt::toDateTime(t.LimitDateTime)
                 .toString(t.UseTime ? QStringLiteral("yyyy-MM-dd hh:mm") : QStringLiteral("yyyy-MM-dd"));
    if (t.UseDate && t.PrevAlert.Kind)
        f << QStringLiteral("notice=%1/%2").arg(t.PrevAlert.Kind).arg(t.PrevAlert.Amount);
    if (t.Checked && t.CheckedDateTime)
        f << qmdt::toDateTime(t.CheckedDateTime).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    return f.join(QLatin1Char(' '));
}

TAlarm2 withNotice(TAlarm2 a, quint8 kind, qint32 amount)
{
    a.PreviouseAlert.Kind = kind;
    a.PreviouseAlert.Amount = amount;
    return a;
}

void fillEveryKind(TAlarmList &list)
{
    const QStringList text{QStringLiteral("打ち合わせ"), QStringLiteral("場所: 会議室A, 3階"), QString(),
                           QStringLiteral("持ち物「資料」～")};
    for (quint8 kind : {atEveryDay, atWeekly, atMonthly, atDate, atYearly, atEveryDayNoTime, atWeeklyNoTime,
                        atMonthlyNoTime, atDateNoTime, atYearlyNoTime}) {
        TAlarm2 a = MakeSchedule(kind, 2026, 6, 30, 23, 59, text);
        if (kind == atWeekly || kind == atWeeklyNoTime)
            a.AlarmDateTime.DaysOfWeek = 0x54; // Monday, Wednesday, Friday, as the editor stores them
        list.Add(a);
    }
    list.Add(withNotice(MakeSchedule(atDate, 2026, 12, 31, 0, 0, {QStringLiteral("日数前")}), AlertByDays, 7));
    list.Add(withNotice(MakeSchedule(atYearly, 0, 2, 29, 7, 0, {QStringLiteral("時間前")}), AlertByHours, 36));
    list.Add(withNotice(MakeSchedule(atMonthly, 0, 0, 31, 12, 0, {QStringLiteral("分前")}), AlertByMinutes, 999));
    // Named colours and one that only this program knows exactly.
    for (const qint32 bgr : {0x000080, 0xC0C0C0, 0xFFFF00, 0x9050E0}) {
        TAlarm2 a = MakeSchedule(atDate, 2026, 5, 5, 10, 0, {QStringLiteral("色付き")});
        a.UseColor = 1;
        a.Color = bgr;
        list.Add(a);
    }
    // The same schedule twice stays twice.
    list.Add(MakeSchedule(atDate, 2026, 5, 6, 10, 0, {QStringLiteral("二つ")}));
    list.Add(MakeSchedule(atDate, 2026, 5, 6, 10, 0, {QStringLiteral("二つ")}));
}

std::unique_ptr<TToDo> toDo(const QString &text, bool checked, bool important, bool urgent, int limit, quint8 notice)
{
    auto t = std::make_unique<TToDo>();
    t->Text = text;
    t->Checked = checked;
    t->Important = important;
    t->Urgent = urgent;
    t->UseDate = limit >= 1;
    t->UseTime = limit == 2;
    t->LimitDateTime = qmdt::fromDateTime(QDateTime(QDate(2026, 4, 30), limit == 2 ? QTime(18, 15) : QTime(0, 0)));
    t->PrevAlert.Kind = notice;
    t->PrevAlert.Amount = notice == AlertByDays ? 3 : notice == AlertByMinutes ? 45 : 1;
    if (checked)
        t->CheckedDateTime = qmdt::fromDateTime(QDateTime(QDate(2026, 3, 9), QTime(21, 5)));
    return t;
}

void fillToDo(TToDoList &list)
{
    list.Add(toDo(QStringLiteral("期限なし"), false, false, false, 0, NoAlert));
    list.Add(toDo(QStringLiteral("日付だけ, \"引用\""), false, true, false, 1, AlertByDays));
    list.Add(toDo(QStringLiteral("日時つき"), false, false, true, 2, AlertByMinutes));
    list.Add(toDo(QStringLiteral("済み"), true, true, true, 2, NoAlert));
}

} // namespace

class TestIcsRoundTrip : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyScheduleAndItemComesBackFieldForField()
    {
        TTestHome home;
        TAlarmList schedules;
        fillEveryKind(schedules);
        TToDoList items;
        fillToDo(items);
        TIcsExportOptions o{{}, {}, TestNow(), TestZone(), {}};
        const TIcsExport out = ExportIcs(schedules, items, o);
        const QString path = home.root() + QStringLiteral("out.ics");
        QVERIFY(WriteIcsFile(path, out.bytes).ok);

        TAlarmList emptySchedules;
        TToDoList emptyToDo;
        const TIcsImport in = ReadIcsFile(path, emptySchedules, emptyToDo, TestImportOptions());
        QVERIFY2(in.ok, qPrintable(in.error));
        QCOMPARE(in.expandedEvents, 0);
        QStringList before, after;
        for (int i = 0; i < schedules.Count(); ++i)
            before << scheduleFields(*schedules.Items(i));
        for (const auto &a : in.schedules)
            after << scheduleFields(*a);
        QCOMPARE(after, before);
        // The day a recurring schedule was made for rides along as its start.
        QCOMPARE(in.schedules[0]->AlarmDateTime, schedules.Items(0)->AlarmDateTime);
        QCOMPARE(in.schedules[2]->AlarmDateTime, schedules.Items(2)->AlarmDateTime);
        before.clear();
        after.clear();
        for (const TToDo *t : items.Display)
            before << toDoFields(*t);
        for (const auto &t : in.toDos)
            after << toDoFields(*t);
        QCOMPARE(after, before);
        // Nothing that came back starts anything.
        for (const auto &a : in.schedules)
            QCOMPARE(int(a->ExecuteType), int(etNothing));
    }

    // Other programs may start a rule on a day it does not fall on; the
    // schedule keeps the first day it does, and an export then reads back
    // as the same schedule in another folder.
    void aRuleStartingOffItsDaysKeepsItsFirstDay_data()
    {
        QTest::addColumn<QByteArray>("event");
        QTest::addColumn<QDate>("first");
        QTest::newRow("Wednesday start for Tuesdays and Fridays")
            << QByteArray("DTSTART;VALUE=DATE:20260902\nRRULE:FREQ=WEEKLY;BYDAY=TU,FR\n") << QDate(2026, 9, 4);
        QTest::newRow("timed, far in the past") << QByteArray("DTSTART:02260102T090000\nRRULE:FREQ=WEEKLY;BYDAY=TU\n")
                                                << QDate(226, 1, 3);
        QTest::newRow("the 31st from the 15th of February")
            << QByteArray("DTSTART:20260215T120000\nRRULE:FREQ=MONTHLY;BYMONTHDAY=31\n") << QDate(2026, 3, 31);
        QTest::newRow("29 February from a common year")
            << QByteArray("DTSTART;VALUE=DATE:20260101\nRRULE:FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=29\n")
            << QDate(2028, 2, 29);
        QTest::newRow("a start on its day stays") << QByteArray("DTSTART;VALUE=DATE:20260904\nRRULE:FREQ=WEEKLY;BYDAY=TU,FR\n")
                                                  << QDate(2026, 9, 4);
    }
    void aRuleStartingOffItsDaysKeepsItsFirstDay()
    {
        QFETCH(QByteArray, event);
        QFETCH(QDate, first);
        const QByteArray file = "BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:-//test//EN\nBEGIN:VEVENT\nUID:off-day\n" + event +
                                "SUMMARY:ゴミの日\nEND:VEVENT\nEND:VCALENDAR\n";
        const TIcsImport in = ImportIntoEmpty(Crlf(file.constData()));
        QVERIFY2(in.ok, qPrintable(in.error));
        QCOMPARE(in.schedules.size(), size_t(1));
        const TAlarmDateTime &w = in.schedules[0]->AlarmDateTime;
        QCOMPARE(QDate(w.Year, w.Month, w.Day), first);

        TAlarmList imported;
        imported.Add(*in.schedules[0]);
        TToDoList noToDo;
        const TIcsExport out = ExportIcs(imported, noToDo, {{}, {}, TestNow(), TestZone(), {}});
        QCOMPARE(out.schedules, 1);
        const TIcsImport again = ImportIntoEmpty(out.bytes);
        QVERIFY2(again.ok, qPrintable(again.error));
        QCOMPARE(again.schedules.size(), size_t(1));
        QCOMPARE(again.schedules[0]->AlarmDateTime, w);
        QCOMPARE(again.schedules[0]->AlarmType, in.schedules[0]->AlarmType);
    }

    void aSecondImportOfTheSameExportAddsNothing()
    {
        TAlarmList schedules;
        fillEveryKind(schedules);
        TToDoList items;
        fillToDo(items);
        TIcsExportOptions o{{}, {}, TestNow(), TestZone(), {}};
        const TIcsImport again = ReadIcs(ExportIcs(schedules, items, o).bytes, schedules, items, TestImportOptions());
        QVERIFY(again.ok);
        QVERIFY(again.schedules.empty());
        QVERIFY(again.toDos.empty());
        QCOMPARE(again.schedulesSkipped, schedules.Count());
        QCOMPARE(again.toDosSkipped, int(items.Display.size()));
    }
};

QTEST_GUILESS_MAIN(TestIcsRoundTrip)
#include "test_icsroundtrip.moc"
