#include "icstestsupport.h"

#include "core/datetime.h"
#include "ical/icsmapping.h"
#include "support/testhome.h"

#include <QElapsedTimer>
#include <QtTest>

namespace {

// In the manner of a web calendar's export: UTC times, all-day dates, a
// folded description with escaped line breaks.
const char *const kWebCalendar = R"(BEGIN:VCALENDAR
PRODID:-//Web Calendar//Calendar 70.9054//EN
VERSION:2.0
CALSCALE:GREGORIAN
METHOD:PUBLISH
X-WR-CALNAME:仕事
X-WR-TIMEZONE:Asia/Tokyo
BEGIN:VEVENT
DTSTART:20260310T010000Z
DTEND:20260310T020000Z
DTSTAMP:20260301T000000Z
UID:weekly-meeting@web.example.com
SUMMARY:定例ミーティング
DESCRIPTION:議題は前日までに共有してください。\n資料: 共有ドライブ
 （第2版）
RRULE:FREQ=WEEKLY;BYDAY=TU
END:VEVENT
BEGIN:VEVENT
DTSTART;VALUE=DATE:20260321
DTEND;VALUE=DATE:20260322
DTSTAMP:20260301T000000Z
UID:equinox@web.example.com
SUMMARY:春分の日
END:VEVENT
END:VCALENDAR
)";

// In the manner of a desktop mail program: Windows zone names with their own
// VTIMEZONE blocks, quoted TZID parameters, a reminder.
const char *const kMailProgram = R"(BEGIN:VCALENDAR
PRODID:-//Mail Program Corporation//Mail 16.0 MIMEDIR//EN
VERSION:2.0
METHOD:PUBLISH
BEGIN:VTIMEZONE
TZID:Eastern Standard Time
BEGIN:STANDARD
DTSTART:16011104T020000
RRULE:FREQ=YEARLY;BYDAY=1SU;BYMONTH=11
TZOFFSETFROM:-0400
TZOFFSETTO:-0500
END:STANDARD
BEGIN:DAYLIGHT
DTSTART:16010311T020000
RRULE:FREQ=YEARLY;BYDAY=2SU;BYMONTH=3
TZOFFSETFROM:-0500
TZOFFSETTO:-0400
END:DAYLIGHT
END:VTIMEZONE
BEGIN:VEVENT
CLASS:PUBLIC
DTSTART;TZID="Eastern Standard Time":20260415T090000
DTEND;TZID="Eastern Standard Time":20260415T100000
DTSTAMP:20260301T000000Z
UID:040000008200E00074C5B7101A82E00800000000
SUMMARY;LANGUAGE=en-us:Call with New York
BEGIN:VALARM
TRIGGER:-PT15M
ACTION:DISPLAY
DESCRIPTION:Reminder
END:VALARM
END:VEVENT
BEGIN:VEVENT
DTSTART;TZID="Eastern Standard Time":20260105T200000
DTSTAMP:20260301T000000Z
RRULE:FREQ=WEEKLY;BYDAY=MO
UID:weekly-sync
SUMMARY:Weekly sync
END:VEVENT
END:VCALENDAR
)";

// In the manner of a desktop calendar: the zone by its IANA name, a yearly
// event, and tasks.
const char *const kDesktopCalendar = R"(BEGIN:VCALENDAR
VERSION:2.0
PRODID:-//Desktop Inc.//Desktop OS 14.0//EN
CALSCALE:GREGORIAN
BEGIN:VTIMEZONE
TZID:Asia/Tokyo
BEGIN:STANDARD
TZOFFSETFROM:+0900
TZOFFSETTO:+0900
DTSTART:19510908T010000
TZNAME:JST
END:STANDARD
END:VTIMEZONE
BEGIN:VEVENT
UID:anniversary-1
DTSTAMP:20260301T000000Z
DTSTART;TZID=Asia/Tokyo:20200501T083000
RRULE:FREQ=YEARLY
SUMMARY:結婚記念日
COLOR:teal
BEGIN:VALARM
ACTION:DISPLAY
TRIGGER:-P1D
DESCRIPTION:結婚記念日
END:VALARM
END:VEVENT
BEGIN:VTODO
UID:todo-1
DTSTAMP:20260301T000000Z
SUMMARY:書類を提出
DUE;VALUE=DATE:20260331
PRIORITY:1
STATUS:NEEDS-ACTION
END:VTODO
BEGIN:VTODO
UID:todo-2
DTSTAMP:20260301T000000Z
SUMMARY:電話する
DUE;TZID=Asia/Tokyo:20260312T150000
PRIORITY:5
COMPLETED:20260311T010000Z
STATUS:COMPLETED
BEGIN:VALARM
TRIGGER;RELATED=END:-PT30M
ACTION:DISPLAY
DESCRIPTION:電話する
END:VALARM
END:VTODO
END:VCALENDAR
)";

QByteArray oneEvent(const QByteArray &lines)
{
    return Crlf("BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:-//t//t//EN\nBEGIN:VEVENT\nUID:e1\nDTSTAMP:20260301T000000Z\n") +
           lines + Crlf("END:VEVENT\nEND:VCALENDAR\n");
}

struct TExpected
{
    int kind;
    int year, month, day, hour, minute;
};

void checkSchedule(const TAlarm2 &a, const TExpected &e)
{
    QCOMPARE(int(a.AlarmType), e.kind);
    QCOMPARE(int(a.AlarmDateTime.Year), e.year);
    QCOMPARE(int(a.AlarmDateTime.Month), e.month);
    QCOMPARE(int(a.AlarmDateTime.Day), e.day);
    QCOMPARE(int(a.AlarmDateTime.Hour), e.hour);
    QCOMPARE(int(a.AlarmDateTime.Minute), e.minute);
}

} // namespace

class TestIcsImport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void webCalendarFile()
    {
        const TIcsImport r = ImportIntoEmpty(Crlf(kWebCalendar));
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(r.schedules.size(), size_t(2));
        // 01:00 UTC on a Tuesday is 10:00 in Tokyo, still a Tuesday; the
        // series' first day is kept as the editor keeps a schedule's day.
        const TAlarm2 &weekly = *r.schedules[0];
        checkSchedule(weekly, {atWeekly, 2026, 3, 10, 10, 0});
        QCOMPARE(int(weekly.AlarmDateTime.DaysOfWeek), 1 << 3);
        QCOMPARE(weekly.Lines,
                 (QStringList{QStringLiteral("定例ミーティング"), QStringLiteral("議題は前日までに共有してください。"),
                              QStringLiteral("資料: 共有ドライブ（第2版）")}));
        checkSchedule(*r.schedules[1], {atDateNoTime, 2026, 3, 21, 0, 0});
        QCOMPARE(r.schedules[1]->Lines, QStringList{QStringLiteral("春分の日")});
    }

    void mailProgramFileWithWindowsZoneNames()
    {
        const TIcsImport r = ImportIntoEmpty(Crlf(kMailProgram));
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(r.schedules.size(), size_t(2));
        // 09:00 in New York in April (daylight time, -4) is 22:00 in Tokyo.
        const TAlarm2 &call = *r.schedules[0];
        checkSchedule(call, {atDate, 2026, 4, 15, 22, 0});
        QCOMPARE(int(call.PreviouseAlert.Kind), int(AlertByMinutes));
        QCOMPARE(call.PreviouseAlert.Amount, 15);
        // Monday 20:00 in New York is Tuesday 10:00 in Tokyo: the weekday moves too.
        const TAlarm2 &weekly = *r.schedules[1];
        checkSchedule(weekly, {atWeekly, 2026, 1, 6, 10, 0});
        QCOMPARE(int(weekly.AlarmDateTime.DaysOfWeek), 1 << 3);
    }

    void desktopCalendarFileWithTasks()
    {
        const TIcsImport r = ImportIntoEmpty(Crlf(kDesktopCalendar));
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(r.schedules.size(), size_t(1));
        const TAlarm2 &yearly = *r.schedules[0];
        checkSchedule(yearly, {atYearly, 2020, 5, 1, 8, 30});
        QCOMPARE(int(yearly.PreviouseAlert.Kind), int(AlertByDays));
        QCOMPARE(yearly.PreviouseAlert.Amount, 1);
        QCOMPARE(int(yearly.UseColor), 1);
        QCOMPARE(yearly.Color, qint32(0x808000));

        QCOMPARE(r.toDos.size(), size_t(2));
        const TToDo &submit = *r.toDos[0];
        QCOMPARE(submit.Text, QStringLiteral("書類を提出"));
        QVERIFY(submit.UseDate && !submit.UseTime);
        QCOMPARE(qmdt::toDate(submit.LimitDateTime), QDate(2026, 3, 31));
        QVERIFY(submit.Important && submit.Urgent && !submit.Checked);
        QCOMPARE(int(submit.PrevAlert.Kind), int(NoAlert));

        const TToDo &call = *r.toDos[1];
        QVERIFY(call.UseDate && call.UseTime);
        QCOMPARE(qmdt::toDateTime(call.LimitDateTime), QDateTime(QDate(2026, 3, 12), QTime(15, 0)));
        QVERIFY(!call.Important && !call.Urgent);
        QVERIFY(call.Checked);
        QCOMPARE(qmdt::toDateTime(call.CheckedDateTime), QDateTime(QDate(2026, 3, 11), QTime(10, 0)));
        QCOMPARE(int(call.PrevAlert.Kind), int(AlertByMinutes));
        QCOMPARE(call.PrevAlert.Amount, 30);
    }

    // Rules no kind holds come in as their dates up to a year from today
    // (10 March 2026); the summary says so.
    void recurrencesNoKindHoldsAreExpanded_data()
    {
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<int>("count");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::newRow("count") << QByteArray("DTSTART:20260320T090000\nRRULE:FREQ=DAILY;COUNT=10\n") << 10
                               << QDate(2026, 3, 20) << QDate(2026, 3, 29);
        QTest::newRow("until") << QByteArray("DTSTART;VALUE=DATE:20260320\nRRULE:FREQ=DAILY;UNTIL=20260324\n") << 5
                               << QDate(2026, 3, 20) << QDate(2026, 3, 24);
        QTest::newRow("excluded date") << QByteArray("DTSTART;VALUE=DATE:20260320\nRRULE:FREQ=DAILY;COUNT=5\n"
                                                     "EXDATE;VALUE=DATE:20260322\n")
                                       << 4 << QDate(2026, 3, 20) << QDate(2026, 3, 24);
        // Exclusions are matched by their moment or their date, not by how
        // they are written.
        QTest::newRow("excluded in another zone")
            << QByteArray("DTSTART;TZID=Asia/Tokyo:20260320T090000\nRRULE:FREQ=DAILY;COUNT=5\n"
                          "EXDATE:20260322T000000Z\nEXDATE:20260322T000000Z\nEXDATE:20260323T090000Z\n")
            << 4 << QDate(2026, 3, 20) << QDate(2026, 3, 24);
        QTest::newRow("timed series excluded by a date")
            << QByteArray("DTSTART:20260320T090000\nRRULE:FREQ=DAILY;COUNT=5\nEXDATE;VALUE=DATE:20260324\n") << 4
            << QDate(2026, 3, 20) << QDate(2026, 3, 23);
        QTest::newRow("last weekday of the month")
            << QByteArray("DTSTART:20260331T090000\n"
                          "RRULE:FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1;COUNT=3\n")
            << 3 << QDate(2026, 3, 31) << QDate(2026, 5, 29);
        QTest::newRow("every second week")
            << QByteArray("DTSTART:20260312T100000\nRRULE:FREQ=WEEKLY;INTERVAL=2;COUNT=3\n") << 3 << QDate(2026, 3, 12)
            << QDate(2026, 4, 9);
        QTest::newRow("past dates left behind") << QByteArray("DTSTART;VALUE=DATE:20260308\nRRULE:FREQ=DAILY;COUNT=5\n")
                                                << 3 << QDate(2026, 3, 10) << QDate(2026, 3, 12);
        QTest::newRow("endless, one year of it") << QByteArray("DTSTART;VALUE=DATE:20260115\n"
                                                               "RRULE:FREQ=MONTHLY;INTERVAL=2;BYMONTHDAY=15\n")
                                                 << 6 << QDate(2026, 3, 15) << QDate(2027, 1, 15);
        QTest::newRow("every second since 1970, bounded")
            << QByteArray("DTSTART:19700101T000000Z\nRRULE:FREQ=SECONDLY\n") << icsmap::kMaxOccurrencesPerEvent
            << QDate(2026, 3, 10) << QDate(2026, 3, 10);
    }
    void recurrencesNoKindHoldsAreExpanded()
    {
        QFETCH(QByteArray, lines);
        QFETCH(int, count);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QElapsedTimer clock;
        clock.start();
        const TIcsImport r = ImportIntoEmpty(oneEvent(Crlf(lines.constData())));
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(int(r.schedules.size()), count);
        for (const auto &a : r.schedules)
            QVERIFY(a->AlarmType == atDate || a->AlarmType == atDateNoTime);
        auto dateOf = [](const TAlarm2 &a) {
            return QDate(a.AlarmDateTime.Year, a.AlarmDateTime.Month, a.AlarmDateTime.Day);
        };
        QCOMPARE(dateOf(*r.schedules.front()), first);
        QCOMPARE(dateOf(*r.schedules.back()), last);
        QCOMPARE(r.expandedEvents, 1);
        QCOMPARE(r.expandedSchedules, count);
        QVERIFY(r.Summary(false).contains(QStringLiteral("1年先までの %1 件").arg(count)));
    }

    // A moved or changed occurrence comes as a second component with the
    // series' UID and a RECURRENCE-ID naming the day it stands in for; that
    // day must not keep the series' schedule too.
    void anOverriddenOccurrenceTakesItsDaysPlace_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QList<QDateTime>>("expected"); // every schedule, in time order
        QTest::addColumn<int>("expandedEvents");
        const QByteArray head("BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:-//t//t//EN\n");
        const QByteArray weekly("BEGIN:VEVENT\nUID:w1\nDTSTART:20260316T100000\nRRULE:FREQ=WEEKLY;COUNT=4\n"
                                "SUMMARY:定例\nEND:VEVENT\n");
        const QByteArray moved("BEGIN:VEVENT\nUID:w1\nRECURRENCE-ID:20260323T100000\nDTSTART:20260324T150000\n"
                               "SUMMARY:定例（移動）\nEND:VEVENT\n");
        const auto at = [](int month, int day, int hour) {
            return QDateTime(QDate(2026, month, day), QTime(hour, 0));
        };
        const QList<QDateTime> series{at(3, 16, 10), at(3, 24, 15), at(3, 30, 10), at(4, 6, 10)};
        QTest::newRow("override after its series")
            << head + weekly + moved + "END:VCALENDAR\n" << series << 1;
        QTest::newRow("override before its series")
            << head + moved + weekly + "END:VCALENDAR\n" << series << 1;
        QTest::newRow("all-day series")
            << head + "BEGIN:VEVENT\nUID:d1\nDTSTART;VALUE=DATE:20260316\nRRULE:FREQ=DAILY;COUNT=3\nSUMMARY:当番\n"
                      "END:VEVENT\nBEGIN:VEVENT\nUID:d1\nRECURRENCE-ID;VALUE=DATE:20260317\n"
                      "DTSTART;VALUE=DATE:20260320\nSUMMARY:当番\nEND:VEVENT\nEND:VCALENDAR\n"
            << QList<QDateTime>{at(3, 16, 0), at(3, 18, 0), at(3, 20, 0)} << 1;
        QTest::newRow("series in another zone")
            << head + "BEGIN:VEVENT\nUID:z1\nDTSTART:20260316T010000Z\nRRULE:FREQ=DAILY;COUNT=2\nSUMMARY:朝会\n"
                      "END:VEVENT\nBEGIN:VEVENT\nUID:z1\nRECURRENCE-ID:20260317T010000Z\n"
                      "DTSTART:20260317T020000Z\nSUMMARY:朝会\nEND:VEVENT\nEND:VCALENDAR\n"
            << QList<QDateTime>{at(3, 16, 10), at(3, 17, 11)} << 1;
        // Without its series in the file, an override is one dated schedule.
        QTest::newRow("override alone") << head + moved + "END:VCALENDAR\n" << QList<QDateTime>{at(3, 24, 15)}
                                        << 0;
        QTest::newRow("another series' override")
            << head + weekly + "BEGIN:VEVENT\nUID:other\nRECURRENCE-ID:20260323T100000\nDTSTART:20260325T100000\n"
                               "SUMMARY:別\nEND:VEVENT\nEND:VCALENDAR\n"
            << QList<QDateTime>{at(3, 16, 10), at(3, 23, 10), at(3, 25, 10), at(3, 30, 10), at(4, 6, 10)} << 1;
        // A series a kind holds (every Monday, no end) comes in as its
        // Mondays up to a year from today, the replaced one left out.
        QList<QDateTime> mondays;
        for (QDateTime d = at(3, 16, 10); d.date() <= TestNow().date().addYears(1); d = d.addDays(7))
            if (d.date() != QDate(2026, 3, 23))
                mondays << d;
        mondays.insert(1, at(3, 24, 15));
        QTest::newRow("endless weekly series")
            << head + "BEGIN:VEVENT\nUID:w1\nDTSTART:20260316T100000\nRRULE:FREQ=WEEKLY\nSUMMARY:定例\nEND:VEVENT\n" +
                   moved + "END:VCALENDAR\n"
            << mondays << 1;
    }
    void anOverriddenOccurrenceTakesItsDaysPlace()
    {
        QFETCH(QByteArray, file);
        QFETCH(QList<QDateTime>, expected);
        QFETCH(int, expandedEvents);
        const TIcsImport r = ImportIntoEmpty(Crlf(file.constData()));
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(r.expandedEvents, expandedEvents);
        QList<QDateTime> dated;
        for (const auto &a : r.schedules) {
            QVERIFY(a->AlarmType == atDate || a->AlarmType == atDateNoTime);
            dated << QDateTime(QDate(a->AlarmDateTime.Year, a->AlarmDateTime.Month, a->AlarmDateTime.Day),
                               QTime(a->AlarmDateTime.Hour, a->AlarmDateTime.Minute));
        }
        std::sort(dated.begin(), dated.end());
        QCOMPARE(dated, expected);
    }

    void damagedFileNamesItsLineAndGivesNothing_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("line");
        const QByteArray head("BEGIN:VCALENDAR\nVERSION:2.0\nBEGIN:VEVENT\nUID:good\nDTSTART:20260401T090000\n"
                              "SUMMARY:good\nEND:VEVENT\n");
        QTest::newRow("date that is no date")
            << head + "BEGIN:VEVENT\nUID:x\nDTSTART:2026041T0900\nEND:VEVENT\nEND:VCALENDAR\n"
            << 10;
        QTest::newRow("line without a name") << head + "BEGIN:VEVENT\nUID:x\ngarbage here\nEND:VEVENT\nEND:VCALENDAR\n"
                                             << 10;
        QTest::newRow("folded line that is broken")
            << head + "BEGIN:VEVENT\nUID:x\nDTSTART:2026\n 0401T0900\nEND:VEVENT\nEND:VCALENDAR\n"
            << 10;
        QTest::newRow("unknown recurrence")
            << head + "BEGIN:VEVENT\nUID:x\nDTSTART:20260401T090000\nRRULE:FREQ=SOMETIMES\n"
                      "END:VEVENT\nEND:VCALENDAR\n"
            << 11;
        // libical reads fields out of range and carries them over into a
        // later date; a time there is refused, as is one past the last year
        // libical writes, which an export could not give back.
        QTest::newRow("a 67th month") << head + "BEGIN:VEVENT\nUID:x\nDTSTART:20266772T103000\nEND:VEVENT\nEND:VCALENDAR\n"
                                      << 8;
        QTest::newRow("a 25th hour in UTC")
            << head + "BEGIN:VEVENT\nUID:x\nDTSTART:20260401T250000Z\nEND:VEVENT\nEND:VCALENDAR\n" << 8;
        QTest::newRow("past the year 3000 in Tokyo")
            << head + "BEGIN:VEVENT\nUID:x\nDTSTART:30001231T200000Z\nEND:VEVENT\nEND:VCALENDAR\n" << 8;
        QTest::newRow("event without a start")
            << head + "BEGIN:VEVENT\nUID:x\nSUMMARY:no start\nEND:VEVENT\nEND:VCALENDAR\n"
            << 8;
        QTest::newRow("cut short") << head + "BEGIN:VEVENT\nUID:x\n" << 9;
        QTest::newRow("not a calendar") << QByteArray("just some text\nand more\n") << 1;
        QTest::newRow("a NUL byte") << head + QByteArray("BEGIN:VEVENT\nSUMMARY:a\0b\nEND:VEVENT\nEND:VCALENDAR\n", 50)
                                    << 9;
    }
    void damagedFileNamesItsLineAndGivesNothing()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, line);
        const TIcsImport r = ImportIntoEmpty(file.replace("\n", "\r\n"));
        QVERIFY(!r.ok);
        QCOMPARE(r.errorLine, line);
        QVERIFY2(r.error.contains(QStringLiteral("%1 行目").arg(line)), qPrintable(r.error));
        QVERIFY(r.error.contains(QStringLiteral("何も読み込んでいません")));
        // The good event before the damage is not handed out either.
        QVERIFY(r.schedules.empty());
        QVERIFY(r.toDos.empty());
    }

    void nothingInAFileStartsAProgram()
    {
        const TIcsImport r = ImportIntoEmpty(
            oneEvent(Crlf("DTSTART:20260401T090000\nSUMMARY:open me\nATTACH:file:///usr/bin/xterm\n"
                          "X-QUILLMERE-EXECUTE:/usr/bin/xterm\nX-EXECUTE-TYPE:0\n"
                          "BEGIN:VALARM\nACTION:PROCEDURE\nTRIGGER:-PT5M\nATTACH:file:///bin/sh\nEND:VALARM\n"
                          "BEGIN:VALARM\nACTION:AUDIO\nTRIGGER:PT0S\nATTACH:file:///tmp/x.sh\nEND:VALARM\n")));
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(r.schedules.size(), size_t(1));
        const TAlarm2 &a = *r.schedules[0];
        QCOMPARE(int(a.ExecuteType), int(etNothing));
        QCOMPARE(a.ShellExecute, TShellExecute());
    }

    void controlCharactersAreDropped()
    {
        // A raw escape sequence and a tab, an escaped line break, and a
        // right-to-left override that would disguise the text.
        const TIcsImport r = ImportIntoEmpty(oneEvent(Crlf("DTSTART:20260401T090000\n") +
                                                      QByteArray("SUMMARY:\x1b[31mred\ttext\x07\r\n") +
                                                      QByteArray("DESCRIPTION:line one\\nline \xe2\x80\xae"
                                                                 "two\x01\r\n")));
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(r.schedules[0]->Lines,
                 (QStringList{QStringLiteral("[31mredtext"), QStringLiteral("line one"), QStringLiteral("line two")}));
    }

    void textTheFileCodePageCannotHoldIsRefusedByName()
    {
        const QByteArray file = Crlf("BEGIN:VCALENDAR\nVERSION:2.0\n"
                                     "BEGIN:VEVENT\nUID:a\nDTSTART:20260401T090000\nSUMMARY:寿司🍣の会\nEND:VEVENT\n"
                                     "BEGIN:VEVENT\nUID:b\nDTSTART:20260402T090000\nSUMMARY:～波ダッシュ①\nEND:VEVENT\n"
                                     "BEGIN:VTODO\nUID:c\nSUMMARY:🍣を買う\nEND:VTODO\n"
                                     "END:VCALENDAR\n");
        const TIcsImport r = ImportIntoEmpty(file);
        QVERIFY(r.ok);
        QCOMPARE(r.schedules.size(), size_t(1));
        QCOMPARE(r.schedules[0]->Lines.value(0), QStringLiteral("～波ダッシュ①"));
        QVERIFY(r.toDos.empty());
        QCOMPARE(r.refused.size(), 2);
        QVERIFY2(r.refused[0].contains(QStringLiteral("寿司🍣の会")) &&
                     r.refused[0].contains(QStringLiteral("3 行目")) && r.refused[0].contains(QStringLiteral("🍣")),
                 qPrintable(r.refused[0]));
        QVERIFY(r.refused[1].contains(QStringLiteral("ToDo「🍣を買う」")));
        QVERIFY(r.Summary(false).contains(r.refused[1]));
    }

    void tooManyComponentsAreRefusedWithoutBuildingThem()
    {
        QByteArray file = Crlf("BEGIN:VCALENDAR\nVERSION:2.0\n");
        const QByteArray one = Crlf("BEGIN:VTODO\nEND:VTODO\n");
        file.reserve(file.size() + one.size() * 1000001);
        for (int i = 0; i < 1000000; ++i)
            file += one;
        file += Crlf("END:VCALENDAR\n");
        const TIcsImport r = ImportIntoEmpty(file);
        QVERIFY(!r.ok);
        // The component over the limit: the calendar, then 100,000 tasks.
        QCOMPARE(r.errorLine, 2 * kMaxIcsComponents + 1);
        QVERIFY(r.toDos.empty());
    }

    void endlessRulesShareOneBoundedWalk()
    {
        // Every rule counts from 1970 by the second: walked in full, each
        // would take minutes.
        QByteArray file = Crlf("BEGIN:VCALENDAR\nVERSION:2.0\n");
        for (int i = 0; i < 300; ++i)
            file += Crlf("BEGIN:VEVENT\nUID:") + QByteArray::number(i) +
                    Crlf("\nDTSTART:19700101T000000Z\nRRULE:FREQ=SECONDLY;COUNT=1000000000\nEND:VEVENT\n");
        file += Crlf("END:VCALENDAR\n");
        const TIcsImport r = ImportIntoEmpty(file);
        QVERIFY2(r.ok, qPrintable(r.error));
        QVERIFY(r.schedules.empty());
        QCOMPARE(r.expandedEvents, 300);
        QCOMPARE(r.truncatedEvents, 300);
    }

    void tooManyExpandedSchedulesAreRefused()
    {
        // Each hourly event gives its first 1,000 hours; the 101st passes
        // the limit of schedules one file may bring.
        QByteArray file = Crlf("BEGIN:VCALENDAR\nVERSION:2.0\n");
        for (int i = 0; i < kMaxIcsSchedules / icsmap::kMaxOccurrencesPerEvent + 1; ++i)
            file += Crlf("BEGIN:VEVENT\nUID:") + QByteArray::number(i) +
                    Crlf("\nDTSTART:20260311T000000\nRRULE:FREQ=HOURLY\nEND:VEVENT\n");
        file += Crlf("END:VCALENDAR\n");
        const TIcsImport r = ImportIntoEmpty(file);
        QVERIFY(!r.ok);
        QCOMPARE(r.errorLine, 3 + 100 * 5);
        QVERIFY(r.schedules.empty());
    }

    void anOversizedFileIsNotRead()
    {
        TTestHome home;
        const QString path = home.root() + QStringLiteral("big.ics");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.resize(kMaxIcsFileBytes + 1));
        f.close();
        TAlarmList schedules;
        TToDoList toDo;
        const TIcsImport r = ReadIcsFile(path, schedules, toDo, TestImportOptions());
        QVERIFY(!r.ok);
        QVERIFY2(r.error.contains(QStringLiteral("大きすぎます")), qPrintable(r.error));
    }

    void itemsAlreadyThereAreSkipped()
    {
        const QByteArray file = Crlf(kDesktopCalendar);
        TAlarmList schedules;
        TToDoList toDo;
        TIcsImport first = ReadIcs(file, schedules, toDo, TestImportOptions());
        QCOMPARE(first.schedules.size(), size_t(1));
        for (auto &a : first.schedules)
            schedules.Append(std::move(a));
        for (auto &t : first.toDos)
            toDo.Add(std::move(t));
        const TIcsImport again = ReadIcs(file, schedules, toDo, TestImportOptions());
        QVERIFY(again.ok);
        QVERIFY(again.schedules.empty());
        QVERIFY(again.toDos.empty());
        QCOMPARE(again.schedulesSkipped, 1);
        QCOMPARE(again.toDosSkipped, 2);
        QVERIFY(again.Summary(false).contains(QStringLiteral("予定 1 件、ToDo 2 件は飛ばしました")));
    }

    void theSameUidTwiceInAFileComesInOnce()
    {
        const QByteArray file = Crlf("BEGIN:VCALENDAR\nVERSION:2.0\n"
                                     "BEGIN:VEVENT\nUID:same\nDTSTART:20260401T090000\nSUMMARY:one\nEND:VEVENT\n"
                                     "BEGIN:VEVENT\nUID:same\nDTSTART:20260402T090000\nSUMMARY:two\nEND:VEVENT\n"
                                     "END:VCALENDAR\n");
        const TIcsImport r = ImportIntoEmpty(file);
        QCOMPARE(r.schedules.size(), size_t(1));
        QCOMPARE(r.schedulesSkipped, 1);
    }

    void shiftJisFilesAreReadToo()
    {
        // 会議 in CP932.
        const TIcsImport r =
            ImportIntoEmpty(oneEvent(Crlf("DTSTART:20260401T090000\n") + QByteArray("SUMMARY:\x89\xef\x8b\x63\r\n")));
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(r.schedules.size(), size_t(1));
        QCOMPARE(r.schedules[0]->Lines, QStringList{QStringLiteral("会議")});
    }
};

QTEST_GUILESS_MAIN(TestIcsImport)
#include "test_icsimport.moc"
