#include "core/appglobal.h"
#include "core/clock.h"
#include "core/datafolderpaths.h"
#include "core/datetime.h"
#include "core/settingskeys.h"
#include "core/timedstore.h"
#include "folder/opendatafolder.h"
#include "schedule/alarmtimer.h"
#include "schedule/noticedesk.h"
#include "schedule/notifywindow.h"
#include "support/schedules.h"
#include "support/scriptedprompter.h"
#include "support/testhome.h"
#include "todo/todofile.h"
#include "todo/todolist.h"
#include "todo/todotimer.h"

#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

const QDateTime kNow(QDate(2026, 12, 9), QTime(9, 30));

TAlarm2 dueAt(const QString &text, int hour, int minute)
{
    return MakeSchedule(atDate, 2026, 12, 9, hour, minute, {text});
}

std::unique_ptr<TToDo> toDoDueAt(const QString &text, const QDateTime &limit)
{
    auto item = std::make_unique<TToDo>(qmdt::fromDateTime(kNow.addDays(-1)));
    item->Text = text;
    item->UseDate = true;
    item->UseTime = true;
    item->LimitDateTime = qmdt::fromDateTime(limit);
    return item;
}

// What a notice said, in one line: "caption|title|text".
QString line(const TNotice &n)
{
    return n.caption + QLatin1Char('|') + n.title + QLatin1Char('|') + n.text;
}

// One test's world: a data folder with the given schedules and ToDo items,
// opened with a fixed clock, and the desk over a window of its own. The
// folder's timer is stopped; the test beats it.
struct TDesk
{
    TTestHome home;
    TScriptedPrompter prompter;
    TFixedClock clock{kNow};
    TOpenDataFolder folder{prompter, clock};
    QWidget owner;
    std::unique_ptr<TNoticeDesk> desk;
    QStringList heard;

    TDesk(const QList<TAlarm2> &schedules, std::vector<std::unique_ptr<TToDo>> toDos = {})
    {
        TAlarmTimer store;
        for (const TAlarm2 &s : schedules)
            store.AlarmList().Add(s);
        if (!store.SaveToFile(home.paths().ScheduleFile()).ok)
            qFatal("cannot write the schedules");
        TToDoList list;
        for (auto &item : toDos)
            list.Add(std::move(item));
        if (!SaveToDoList(home.paths().ToDoFile(), list).ok)
            qFatal("cannot write the ToDo list");
        folder.Open(home.dataFolder());
        desk = std::make_unique<TNoticeDesk>(folder, prompter, clock, &owner);
        desk->PlaySound = [this](const QString &file) { heard << file; };
        desk->SetStartupFinished(true);
        folder.StartTimers();
        folder.Ticker().Timer().stop();
    }

    // One beat of the folder's clock, `secs` after the last, and the ticks
    // and saves it leads to.
    void beat(qint64 secs)
    {
        clock.advanceSecs(secs);
        folder.Ticker().Beat();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    // Every notice as the user sees it: the one up, then each that follows
    // when it is closed.
    QStringList closeAll()
    {
        QStringList seen;
        TfrmNotify *w = desk->Window();
        while (w->isVisible()) {
            seen << line(w->current());
            w->accept();
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
        return seen;
    }
};

} // namespace

class TestNoticeDesk : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The schedules and the ToDo items, ticked by the one clock of the
    // folder, put their notices in one queue in the order they fell due,
    // and the stamps reach both files.
    void alarmsAndToDoNoticesShareOneQueue()
    {
        TAlarm2 call = dueAt(QStringLiteral("電話"), 9, 40);
        call.PreviouseAlert.Kind = AlertByMinutes;
        call.PreviouseAlert.Amount = 10;
        std::vector<std::unique_ptr<TToDo>> toDos;
        toDos.push_back(toDoDueAt(QStringLiteral("牛乳"), kNow.addSecs(10)));
        TDesk d({dueAt(QStringLiteral("会議"), 9, 30), call}, std::move(toDos));

        d.beat(0); // the alarms' check alone
        QCOMPARE(d.desk->Window()->pending(), 1);
        d.beat(10); // both checks
        QCOMPARE(d.desk->Window()->pending(), 2);
        QCOMPARE(d.closeAll(), (QStringList{QStringLiteral("Quillmereの予定|予定の時間です。|会議"),
                                            QStringLiteral("Quillmereの事前通知|10分後に下記の予定があります。|電話"),
                                            QStringLiteral("Quillmereの備忘録通知|備忘録の期限がきました。|牛乳")}));
        QCOMPARE(d.heard.size(), 3);

        TAlarmTimer schedules;
        QVERIFY(schedules.LoadFromFile(d.folder.Paths().ScheduleFile(), false).ok());
        QCOMPARE(schedules.AlarmList().Items(0)->LastAlarmed, qmdt::fromDateTime(kNow));
        QCOMPARE(schedules.AlarmList().Items(1)->PreviouseAlert.LastAlerted, qmdt::fromDateTime(kNow));
        TToDoList toDo;
        QVERIFY(ReadToDoList(d.folder.Paths().ToDoFile(), toDo, 0).ok);
        // todo.dat keeps the minute.
        QCOMPARE(qmdt::toDateTime(toDo.Display[0]->AlarmedDateTime), kNow);
        QCOMPARE(d.prompter.texts(), QStringList());
    }

    // A notice sounds when it comes up, not when it joins the queue; the
    // settings choose the sound.
    void soundComesWithEachNoticeShown_data()
    {
        QTest::addColumn<bool>("doSound");
        QTest::addColumn<QString>("file"); // "exists" names a file that is there
        QTest::addColumn<QStringList>("played");
        const QString info; // the desktop's information sound
        QTest::newRow("off") << false << "exists" << QStringList{};
        QTest::newRow("no file") << true << "" << QStringList{info, info};
        QTest::newRow("missing file") << true << "/no/such.oga" << QStringList{info, info};
        QTest::newRow("the chosen file") << true << "exists" << QStringList{"exists", "exists"};
    }
    void soundComesWithEachNoticeShown()
    {
        QFETCH(bool, doSound);
        QFETCH(QString, file);
        QFETCH(QStringList, played);
        TDesk d({dueAt(QStringLiteral("会議"), 9, 30), dueAt(QStringLiteral("電話"), 9, 30)});
        const QString bell = d.home.root() + QStringLiteral("bell.oga");
        d.home.write(bell, "OggS");
        setting::SetDoSound(doSound);
        setting::SetAlarmSoundFileName(file == QLatin1String("exists") ? bell : file);

        d.beat(0);
        QCOMPARE(d.heard.size(), played.isEmpty() ? 0 : 1);
        QCOMPARE(d.closeAll().size(), 2);
        d.heard.replaceInStrings(bell, QStringLiteral("exists"));
        QCOMPARE(d.heard, played);
    }

    // Before start-up is over a ToDo notice is stamped and saved, not shown;
    // start-up ending later does not bring it back.
    void toDoNoticeWaitsForTheEndOfStartUp_data()
    {
        QTest::addColumn<bool>("startupFinished");
        QTest::newRow("starting") << false;
        QTest::newRow("started") << true;
    }
    void toDoNoticeWaitsForTheEndOfStartUp()
    {
        QFETCH(bool, startupFinished);
        std::vector<std::unique_ptr<TToDo>> toDos;
        toDos.push_back(toDoDueAt(QStringLiteral("薬を飲む"), kNow));
        toDos.push_back(toDoDueAt(QStringLiteral("来週"), kNow.addDays(7)));
        TDesk d({}, std::move(toDos));
        QList<TNotice> notices;
        connect(d.desk->Window(), &TfrmNotify::Shown, this, [&notices](const TNotice &n) { notices << n; });

        d.desk->SetStartupFinished(startupFinished);
        d.folder.ToDo().Tick(d.clock.now());

        if (startupFinished) {
            QCOMPARE(notices.size(), 1);
            QCOMPARE(int(notices[0].kind), int(TNotice::nkAlarm));
            QCOMPARE(line(notices[0]), QStringLiteral("Quillmereの備忘録通知|備忘録の期限がきました。|薬を飲む"));
            QVERIFY(!notices[0].schedule);
        } else {
            QCOMPARE(notices.size(), 0);
        }
        TToDoList reread;
        QVERIFY(ReadToDoList(d.folder.Paths().ToDoFile(), reread, 0).ok);
        QCOMPARE(reread.Count(), 2);
        QCOMPARE(qmdt::toDateTime(reread.Display[0]->AlarmedDateTime), kNow);
        QCOMPARE(reread.Display[1]->AlarmedDateTime, 0.0);
        QCOMPARE(d.prompter.texts(), QStringList());

        d.desk->SetStartupFinished(true);
        d.folder.ToDo().Tick(d.clock.now());
        QCOMPARE(notices.size(), startupFinished ? 1 : 0);
    }

    // A schedule deleted after the beat, before its check runs, raises
    // nothing; so does every schedule of a folder closed meanwhile.
    void aScheduleGoneBeforeItsTickRaisesNothing_data()
    {
        QTest::addColumn<bool>("closeTheFolder");
        QTest::newRow("schedule deleted") << false;
        QTest::newRow("folder closed") << true;
    }
    void aScheduleGoneBeforeItsTickRaisesNothing()
    {
        QFETCH(bool, closeTheFolder);
        TDesk d({dueAt(QStringLiteral("会議"), 9, 30)});
        int shown = 0;
        connect(d.desk->Window(), &TfrmNotify::Shown, this, [&shown] { ++shown; });
        d.folder.Ticker().Beat();
        if (closeTheFolder)
            d.folder.Close();
        else
            QVERIFY(d.folder.Schedules().Remove(d.folder.Schedules().AlarmList().Items(0)));
        QCoreApplication::sendPostedEvents();
        QCOMPARE(shown, 0);
        QVERIFY(d.heard.isEmpty());
    }

    // A schedule deleted while its notice is up or waits keeps the notice,
    // without the buttons that would act on what is gone.
    void aDeletedScheduleKeepsItsNoticeWithoutButtons()
    {
        TDesk d({dueAt(QStringLiteral("会議"), 9, 30), dueAt(QStringLiteral("電話"), 9, 30)});
        d.beat(0);
        TfrmNotify *w = d.desk->Window();
        QVERIFY(w->btnEditSchedule()->isVisibleTo(w));
        TAlarmTimer &schedules = d.folder.Schedules();
        QCOMPARE(schedules.Remove(QList<TAlarm2 *>{schedules.AlarmList().Items(0), schedules.AlarmList().Items(1)}), 2);
        QCOMPARE(w->current().text, QStringLiteral("会議"));
        QVERIFY(!w->btnEditSchedule()->isVisibleTo(w));
        QVERIFY(!w->btnDelete()->isVisibleTo(w));
        w->accept();
        QTRY_COMPARE(w->current().text, QStringLiteral("電話"));
        QVERIFY(!w->current().schedule);
        QVERIFY(!w->btnEditSchedule()->isVisibleTo(w));
    }

    // The window's buttons reach the owner with the schedule of the notice.
    void editAndDeleteReachTheOwner()
    {
        TDesk d({dueAt(QStringLiteral("会議"), 9, 30), dueAt(QStringLiteral("電話"), 9, 30)});
        setting::SetDeleteMessage(false);
        d.beat(0);
        TfrmNotify *w = d.desk->Window();
        QList<TAlarm2 *> edited;
        QList<TAlarm2 *> deleted;
        connect(d.desk.get(), &TNoticeDesk::EditRequested, this, [&edited](TAlarm2 *s) { edited << s; });
        connect(d.desk.get(), &TNoticeDesk::DeleteRequested, this, [&deleted](TAlarm2 *s) { deleted << s; });
        w->btnEditSchedule()->click();
        QCOMPARE(edited, QList<TAlarm2 *>{d.folder.Schedules().AlarmList().Items(0)});
        QTRY_COMPARE(w->current().text, QStringLiteral("電話"));
        w->btnDelete()->click();
        QCOMPARE(deleted, QList<TAlarm2 *>{d.folder.Schedules().AlarmList().Items(1)});
        QCOMPARE(d.prompter.texts(), QStringList());
    }

    // The window is made with the first notice; the owner brings up a notice
    // on screen before itself, and the exit takes it away.
    void raiseAndHide()
    {
        TDesk d({dueAt(QStringLiteral("会議"), 9, 30)});
        QVERIFY(!d.desk->RaiseShown());
        QVERIFY(!d.owner.findChild<TfrmNotify *>());
        d.beat(0);
        QVERIFY(d.owner.findChild<TfrmNotify *>());
        QVERIFY(d.desk->RaiseShown());
        d.desk->Hide();
        QVERIFY(!d.desk->Window()->isVisible());
        QVERIFY(!d.desk->RaiseShown());
    }
};

QTEST_MAIN(TestNoticeDesk)
#include "test_noticedesk.moc"
