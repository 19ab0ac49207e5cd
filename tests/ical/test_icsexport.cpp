#include "icstestsupport.h"

#include "core/datetime.h"
#include "ical/icsmapping.h"
#include "support/schedules.h"
#include "support/testhome.h"

#include <QtTest>

// The export is checked by reading it back with libical, not by comparing
// strings: what matters is what a calendar program finds in the file.
class TestIcsExport : public QObject
{
    Q_OBJECT

    static TIcsExport exportOf(const TAlarmList &schedules, const TToDoList &toDo = TToDoList(),
                               const QString &memoFolder = QString(), QDate from = {}, QDate to = {})
    {
        TIcsExportOptions o;
        o.from = from;
        o.to = to;
        o.now = TestNow();
        o.zone = TestZone();
        o.memoFolder = memoFolder;
        return ExportIcs(schedules, toDo, o);
    }

private Q_SLOTS:
    void everyKindBecomesAnEventWithItsRecurrence_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("daysOfWeek");
        QTest::addColumn<QString>("dtstart");
        QTest::addColumn<QString>("rrule");
        // Recurring kinds start on their first day from 1 January of the
        // current year (a Thursday in 2026).
        QTest::newRow("every day") << 0 << 0 << 0 << 0 << "20260101T090500"
                                   << "FREQ=DAILY";
        QTest::newRow("weekly") << 1 << 0 << 0 << 0x54 << "20260102T090500"
                                << "FREQ=WEEKLY;BYDAY=MO,WE,FR";
        QTest::newRow("monthly") << 2 << 0 << 5 << 0 << "20260105T090500"
                                 << "FREQ=MONTHLY;BYMONTHDAY=5";
        QTest::newRow("dated") << 3 << 4 << 1 << 0 << "20260401T090500"
                               << "";
        QTest::newRow("yearly on 29 February") << 4 << 2 << 29 << 0 << "20280229T090500"
                                               << "FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=29";
        QTest::newRow("every day, all day") << 5 << 0 << 0 << 0 << "20260101"
                                            << "FREQ=DAILY";
        QTest::newRow("weekly, all day") << 6 << 0 << 0 << 0x82 << "20260103"
                                         << "FREQ=WEEKLY;BYDAY=SU,SA";
        QTest::newRow("monthly on the 31st, all day") << 7 << 0 << 31 << 0 << "20260131"
                                                      << "FREQ=MONTHLY;BYMONTHDAY=31";
        QTest::newRow("dated, all day") << 8 << 4 << 1 << 0 << "20260401"
                                        << "";
        QTest::newRow("yearly, all day") << 9 << 12 << 24 << 0 << "20261224"
                                         << "FREQ=YEARLY;BYMONTH=12;BYMONTHDAY=24";
    }
    void everyKindBecomesAnEventWithItsRecurrence()
    {
        QFETCH(int, kind);
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(int, daysOfWeek);
        QFETCH(QString, dtstart);
        QFETCH(QString, rrule);
        TAlarmList list;
        TAlarm2 a = MakeSchedule(quint8(kind), 2026, month, day, 9, 5, {QStringLiteral("会議")});
        if (daysOfWeek)
            a.AlarmDateTime.DaysOfWeek = quint8(daysOfWeek);
        list.Add(a);

        const TIcsExport out = exportOf(list);
        QCOMPARE(out.schedules, 1);
        const TParsedCalendar cal(out.bytes);
        icalcomponent *e = cal.nth(ICAL_VEVENT_COMPONENT, 0);
        QVERIFY(e);
        QCOMPARE(PropertyText(e, ICAL_DTSTART_PROPERTY), dtstart);
        // In libical's own spelling of the rule.
        icalrecurrencetype expected = icalrecurrencetype_from_string(rrule.toLatin1().constData());
        char *spelled = rrule.isEmpty() ? nullptr : icalrecurrencetype_as_string_r(&expected);
        QCOMPARE(PropertyText(e, ICAL_RRULE_PROPERTY), QString::fromLatin1(spelled));
        icalmemory_free_buffer(spelled);
        const bool allDay = kind >= 5;
        QCOMPARE(icalcomponent_get_dtstart(e).is_date, int(allDay));
        // Timed events carry the zone; all-day events last their day.
        QCOMPARE(ParameterText(e, ICAL_DTSTART_PROPERTY, ICAL_TZID_PARAMETER),
                 allDay ? QString() : QStringLiteral("TZID=Asia/Tokyo"));
        QCOMPARE(
            PropertyText(e, ICAL_DTEND_PROPERTY),
            allDay
                ? QDate::fromString(dtstart, QStringLiteral("yyyyMMdd")).addDays(1).toString(QStringLiteral("yyyyMMdd"))
                : QString());
        QCOMPARE(PropertyText(e, ICAL_SUMMARY_PROPERTY), QStringLiteral("会議"));
        QVERIFY(!PropertyText(e, ICAL_UID_PROPERTY).isEmpty());
        QCOMPARE(PropertyText(e, ICAL_DTSTAMP_PROPERTY), QStringLiteral("20260310T030000Z"));
    }

    void theZoneTravelsWithTheFile()
    {
        TAlarmList list;
        list.Add(MakeSchedule(atDate, 2026, 4, 1, 9, 0, {QStringLiteral("a")}));
        const TParsedCalendar cal(exportOf(list).bytes);
        icalcomponent *tz = cal.nth(ICAL_VTIMEZONE_COMPONENT, 0);
        QVERIFY(tz);
        QCOMPARE(PropertyText(tz, ICAL_TZID_PROPERTY), QStringLiteral("Asia/Tokyo"));
        // libical itself places the time on the time line through that block.
        icalcomponent *e = cal.nth(ICAL_VEVENT_COMPONENT, 0);
        icalproperty *p = icalcomponent_get_first_property(e, ICAL_DTSTART_PROPERTY);
        const icaltimetype t = icalproperty_get_datetime_with_component(p, e);
        QCOMPARE(qint64(icaltime_as_timet_with_zone(t, t.zone)),
                 QDateTime(QDate(2026, 4, 1), QTime(0, 0), QTimeZone::utc()).toSecsSinceEpoch());
        QCOMPARE(PropertyText(cal.root.get(), ICAL_VERSION_PROPERTY), QStringLiteral("2.0"));
    }

    void laterLinesNoticeAndColourGoAlong_data()
    {
        QTest::addColumn<int>("noticeKind");
        QTest::addColumn<int>("amount");
        QTest::addColumn<QString>("trigger");
        QTest::newRow("days") << int(AlertByDays) << 3 << "-P3D";
        QTest::newRow("hours") << int(AlertByHours) << 48 << "-PT48H";
        QTest::newRow("minutes") << int(AlertByMinutes) << 15 << "-PT15M";
        QTest::newRow("no notice") << int(NoAlert) << 0 << "";
    }
    void laterLinesNoticeAndColourGoAlong()
    {
        QFETCH(int, noticeKind);
        QFETCH(int, amount);
        QFETCH(QString, trigger);
        TAlarm2 a = MakeSchedule(
            atDate, 2026, 4, 1, 9, 0,
            {QStringLiteral("歯医者"), QStringLiteral("保険証, 診察券"), QString(), QStringLiteral("3行目")});
        a.PreviouseAlert.Kind = quint8(noticeKind);
        a.PreviouseAlert.Amount = amount;
        a.UseColor = 1;
        a.Color = 0x0000FF; // red in 0x00BBGGRR
        TAlarmList list;
        list.Add(a);
        const TParsedCalendar cal(exportOf(list).bytes);
        icalcomponent *e = cal.nth(ICAL_VEVENT_COMPONENT, 0);
        QCOMPARE(QString::fromUtf8(icalcomponent_get_description(e)), QStringLiteral("保険証, 診察券\n\n3行目"));
        QCOMPARE(PropertyText(e, ICAL_COLOR_PROPERTY), QStringLiteral("red"));
        icalcomponent *alarm = icalcomponent_get_first_component(e, ICAL_VALARM_COMPONENT);
        QCOMPARE(alarm != nullptr, !trigger.isEmpty());
        if (alarm) {
            QCOMPARE(PropertyText(alarm, ICAL_TRIGGER_PROPERTY), trigger);
            QCOMPARE(PropertyText(alarm, ICAL_ACTION_PROPERTY), QStringLiteral("DISPLAY"));
        }
    }

    void schedulesWithoutACalendarFormAreCounted()
    {
        TAlarmList list;
        list.Add(MakeSchedule(atStartUp, 0, 0, 0, 0, 0, {QStringLiteral("起動時")}));
        TAlarm2 noDays = MakeSchedule(atWeekly, 0, 0, 0, 8, 0, {QStringLiteral("曜日なし")});
        noDays.AlarmDateTime.DaysOfWeek = 0;
        list.Add(noDays);
        list.Add(MakeSchedule(atDate, 2026, 2, 30, 8, 0, {QStringLiteral("2月30日")}));
        list.Add(MakeSchedule(atDate, 2026, 4, 1, 8, 0, {QStringLiteral("ふつう")}));
        const TIcsExport out = exportOf(list);
        QCOMPARE(out.schedules, 1);
        QCOMPARE(out.startUpSkipped, 1);
        QCOMPARE(out.noDaySkipped, 2);
        QCOMPARE(TParsedCalendar(out.bytes).count(ICAL_VEVENT_COMPONENT), 1);
        QVERIFY(out.Summary().contains(QStringLiteral("起動時の予定 1 件")));
    }

    void uidsStayTheSameAcrossExportsAndDifferBetweenTwins()
    {
        TAlarmList list;
        const TAlarm2 a = MakeSchedule(atDate, 2026, 4, 1, 8, 0, {QStringLiteral("同じ")});
        list.Add(a);
        list.Add(a);
        list.Add(MakeSchedule(atDate, 2026, 4, 2, 8, 0, {QStringLiteral("別")}));
        const TParsedCalendar first(exportOf(list).bytes);
        // A later export, another day, the stamps moved on: the same UIDs.
        list.Items(0)->LastAlarmed = qmdt::fromDateTime(TestNow());
        TIcsExportOptions later{{}, {}, TestNow().addDays(40), TestZone(), {}};
        const TParsedCalendar second(ExportIcs(list, TToDoList(), later).bytes);
        QStringList uids;
        for (int i = 0; i < 3; ++i) {
            const QString uid = PropertyText(first.nth(ICAL_VEVENT_COMPONENT, i), ICAL_UID_PROPERTY);
            QCOMPARE(PropertyText(second.nth(ICAL_VEVENT_COMPONENT, i), ICAL_UID_PROPERTY), uid);
            uids << uid;
        }
        QCOMPARE(QSet<QString>(uids.begin(), uids.end()).size(), 3);
    }

    void toDoItemsBecomeTasks_data()
    {
        QTest::addColumn<bool>("important");
        QTest::addColumn<bool>("urgent");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<int>("limit"); // 0 none, 1 date, 2 date and time
        QTest::addColumn<QString>("due");
        QTest::addColumn<QString>("priority");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("completed");
        QTest::newRow("plain, no limit") << false << false << false << 0 << ""
                                         << ""
                                         << "NEEDS-ACTION"
                                         << "";
        QTest::newRow("important and urgent, date") << true << true << false << 1 << "20260320"
                                                    << "1"
                                                    << "NEEDS-ACTION"
                                                    << "";
        QTest::newRow("important, date and time") << true << false << false << 2 << "20260320T173000"
                                                  << "2"
                                                  << "NEEDS-ACTION"
                                                  << "";
        QTest::newRow("urgent, ticked") << false << true << true << 1 << "20260320"
                                        << "4"
                                        << "COMPLETED"
                                        << "20260309T234500Z";
    }
    void toDoItemsBecomeTasks()
    {
        QFETCH(bool, important);
        QFETCH(bool, urgent);
        QFETCH(bool, checked);
        QFETCH(int, limit);
        QFETCH(QString, due);
        QFETCH(QString, priority);
        QFETCH(QString, status);
        QFETCH(QString, completed);
        TToDoList toDo;
        auto item = std::make_unique<TToDo>();
        item->Text = QStringLiteral("牛乳を買う");
        item->Important = important;
        item->Urgent = urgent;
        item->Checked = checked;
        item->CheckedDateTime = checked ? qmdt::fromDateTime(QDateTime(QDate(2026, 3, 10), QTime(8, 45))) : 0;
        item->UseDate = limit >= 1;
        item->UseTime = limit == 2;
        item->LimitDateTime = qmdt::fromDateTime(QDateTime(QDate(2026, 3, 20), QTime(17, 30)));
        item->PrevAlert.Kind = AlertByDays;
        item->PrevAlert.Amount = 2;
        toDo.Add(std::move(item));
        const TIcsExport out = exportOf(TAlarmList(), toDo);
        QCOMPARE(out.toDos, 1);
        const TParsedCalendar cal(out.bytes);
        icalcomponent *t = cal.nth(ICAL_VTODO_COMPONENT, 0);
        QVERIFY(t);
        QCOMPARE(PropertyText(t, ICAL_SUMMARY_PROPERTY), QStringLiteral("牛乳を買う"));
        QCOMPARE(PropertyText(t, ICAL_DUE_PROPERTY), due);
        QCOMPARE(PropertyText(t, ICAL_PRIORITY_PROPERTY), priority);
        QCOMPARE(PropertyText(t, ICAL_STATUS_PROPERTY), status);
        QCOMPARE(PropertyText(t, ICAL_COMPLETED_PROPERTY), completed);
        // A notice needs a deadline to count back from.
        icalcomponent *alarm = icalcomponent_get_first_component(t, ICAL_VALARM_COMPONENT);
        QCOMPARE(alarm != nullptr, limit >= 1);
        if (alarm) {
            QCOMPARE(PropertyText(alarm, ICAL_TRIGGER_PROPERTY), QStringLiteral("-P2D"));
            QCOMPARE(ParameterText(alarm, ICAL_TRIGGER_PROPERTY, ICAL_RELATED_PARAMETER),
                     QStringLiteral("RELATED=END"));
        }
    }

    // Only a hand-edited list holds such a year, but an export that cannot
    // be read back would be worse than one item left out and said.
    void toDoMomentsNoFileCarriesAreLeftOut_data()
    {
        QTest::addColumn<QDate>("limit");
        QTest::addColumn<QDate>("ticked"); // invalid: not ticked
        QTest::addColumn<int>("written");
        QTest::addColumn<QString>("due");
        QTest::addColumn<QString>("completed");
        QTest::newRow("deadline in the last year") << QDate(3000, 12, 31) << QDate() << 1 << "30001231" << "";
        QTest::newRow("deadline after it") << QDate(3001, 1, 1) << QDate() << 0 << "" << "";
        QTest::newRow("ticked after it") << QDate(2026, 3, 20) << QDate(3005, 6, 1) << 1 << "20260320" << "";
        QTest::newRow("ticked before it") << QDate(2026, 3, 20) << QDate(2026, 3, 10) << 1 << "20260320"
                                          << "20260309T150000Z";
    }
    void toDoMomentsNoFileCarriesAreLeftOut()
    {
        QFETCH(QDate, limit);
        QFETCH(QDate, ticked);
        QFETCH(int, written);
        QFETCH(QString, due);
        QFETCH(QString, completed);
        TToDoList toDo;
        auto item = std::make_unique<TToDo>();
        item->Text = QStringLiteral("遠い約束");
        item->UseDate = true;
        item->LimitDateTime = qmdt::fromDate(limit);
        item->Checked = ticked.isValid();
        item->CheckedDateTime = ticked.isValid() ? qmdt::fromDate(ticked) : 0;
        toDo.Add(std::move(item));
        const TIcsExport out = exportOf(TAlarmList(), toDo);
        QCOMPARE(out.toDos, written);
        QCOMPARE(out.toDoSkipped, 1 - written);
        QCOMPARE(out.Summary().contains(QStringLiteral("期限が3000年より後のToDo 1 件")), written == 0);
        const TParsedCalendar cal(out.bytes);
        QCOMPARE(cal.count(ICAL_VTODO_COMPONENT), written);
        if (written) {
            QCOMPARE(PropertyText(cal.nth(ICAL_VTODO_COMPONENT, 0), ICAL_DUE_PROPERTY), due);
            QCOMPARE(PropertyText(cal.nth(ICAL_VTODO_COMPONENT, 0), ICAL_COMPLETED_PROPERTY), completed);
        }
        const TIcsImport back = ReadIcs(out.bytes, TAlarmList(), TToDoList(), TestImportOptions());
        QVERIFY2(back.ok, qPrintable(back.error));
        QCOMPARE(int(back.toDos.size()), written);
    }

    void dailyMemosBecomeJournalEntriesAndRangesFilter()
    {
        TTestHome home;
        const QString memo = home.dataFolder() + QStringLiteral("Memo/");
        home.putData(QStringLiteral("Memo/20260305.txt"),
                     QByteArray("\x94\x83\x82\xa2\x95\xa8\r\n\x8b\x8d\x93\xfb\r\n")); // 買い物 / 牛乳
        home.putData(QStringLiteral("Memo/20260420.txt"), QByteArray("later\r\n"));
        home.putData(QStringLiteral("Memo/202603.txt"), QByteArray("monthly memo\r\n"));
        home.putData(QStringLiteral("Memo/notebook.txt"), QByteArray("notebook\r\n"));
        TAlarmList list;
        list.Add(MakeSchedule(atDate, 2026, 3, 6, 8, 0, {QStringLiteral("in range")}));
        list.Add(MakeSchedule(atDate, 2026, 5, 6, 8, 0, {QStringLiteral("outside")}));
        TAlarm2 weekly = MakeSchedule(atWeeklyNoTime, 0, 0, 0, 0, 0, {QStringLiteral("weekly")});
        weekly.AlarmDateTime.DaysOfWeek = 0x02; // Sundays: 8 March falls in the range
        list.Add(weekly);
        TToDoList toDo;
        auto dated = std::make_unique<TToDo>();
        dated->Text = QStringLiteral("dated");
        dated->UseDate = true;
        dated->LimitDateTime = qmdt::fromDate(QDate(2026, 3, 31));
        toDo.Add(std::move(dated));
        auto undated = std::make_unique<TToDo>();
        undated->Text = QStringLiteral("undated");
        toDo.Add(std::move(undated));

        const TIcsExport all = exportOf(list, toDo, memo);
        QCOMPARE(all.memos, 2);
        QCOMPARE(all.toDos, 2);
        const TIcsExport march = exportOf(list, toDo, memo, QDate(2026, 3, 1), QDate(2026, 3, 31));
        QCOMPARE(march.schedules, 2);
        QCOMPARE(march.toDos, 1);
        QCOMPARE(march.memos, 1);
        const TParsedCalendar cal(march.bytes);
        icalcomponent *j = cal.nth(ICAL_VJOURNAL_COMPONENT, 0);
        QCOMPARE(PropertyText(j, ICAL_DTSTART_PROPERTY), QStringLiteral("20260305"));
        QCOMPARE(QString::fromUtf8(icalcomponent_get_description(j)), QStringLiteral("買い物\n牛乳"));
        QCOMPARE(PropertyText(j, ICAL_UID_PROPERTY), QStringLiteral("memo-20260305@quillmere"));
        // The weekly schedule starts on its first day in the range.
        QCOMPARE(PropertyText(cal.nth(ICAL_VEVENT_COMPONENT, 1), ICAL_DTSTART_PROPERTY), QStringLiteral("20260301"));
    }

    void aZoneLibicalDoesNotKnowIsWrittenInUtc()
    {
        TAlarmList list;
        list.Add(MakeSchedule(atDate, 2026, 4, 1, 9, 0, {QStringLiteral("a")}));
        TIcsExportOptions o{{}, {}, TestNow(), QTimeZone(9 * 3600), {}};
        const TParsedCalendar cal(ExportIcs(list, TToDoList(), o).bytes);
        QCOMPARE(cal.count(ICAL_VTIMEZONE_COMPONENT), 0);
        QCOMPARE(PropertyText(cal.nth(ICAL_VEVENT_COMPONENT, 0), ICAL_DTSTART_PROPERTY),
                 QStringLiteral("20260401T000000Z"));
    }
};

QTEST_GUILESS_MAIN(TestIcsExport)
#include "test_icsexport.moc"
