#include "core/clock.h"
#include "folder/opendatafolder.h"
#include "ical/icalmenu.h"
#include "schedule/alarmtimer.h"
#include "support/scriptedprompter.h"
#include "support/testhome.h"
#include "todo/todofile.h"
#include "todo/todotimer.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QWidget>
#include <QtTest>

namespace {

const QByteArray kTwoItems("BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"
                           "BEGIN:VEVENT\r\nUID:m1\r\nDTSTART;VALUE=DATE:20260401\r\nSUMMARY:入学式\r\nEND:VEVENT\r\n"
                           "BEGIN:VEVENT\r\nUID:m3\r\nDTSTART;VALUE=DATE:20260402\r\nSUMMARY:始業式\r\nEND:VEVENT\r\n"
                           "BEGIN:VTODO\r\nUID:m2\r\nSUMMARY:上履きを買う\r\nEND:VTODO\r\n"
                           "END:VCALENDAR\r\n");

// A window with the open folder and the menu, as the program has them.
struct TWorld
{
    TTestHome home;
    TScriptedPrompter prompter;
    TFixedClock clock{QDateTime(QDate(2026, 3, 10), QTime(12, 0))};
    TOpenDataFolder folder{prompter, clock};
    QWidget window;
    TIcsMenu menu{folder, prompter, clock, &window};
    QString answer;

    TWorld()
    {
        folder.Open(home.dataFolder());
        menu.ChooseFile = [this](TIcsMenu::TChoice) { return answer; };
    }
};

} // namespace

// The ファイル menu's items over the open folder: an import reaches the views
// through the stores' own signals, and the files are saved.
class TestIcalMenu : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void itemsAreInTheMenuWithTheirAccelerators()
    {
        TWorld w;
        QMenu file;
        w.menu.AddTo(&file);
        QCOMPARE(file.actions().size(), 2);
        QCOMPARE(file.actions()[0]->text(), QStringLiteral("iCalendar形式で書き出し(&I)..."));
        QCOMPARE(file.actions()[1]->text(), QStringLiteral("iCalendar形式のファイルを読み込む(&M)..."));
    }

    void importAddsThroughTheStoresAndSaves()
    {
        TWorld w;
        w.answer = w.home.root() + QStringLiteral("in.ics");
        w.home.write(w.answer, kTwoItems);
        QSignalSpy schedulesChanged(&w.folder.Schedules(), &TAlarmTimer::Changed);
        QSignalSpy toDoChanged(&w.folder.ToDo(), &TToDoTimer::Changed);

        w.menu.ImportAction()->trigger();

        QCOMPARE(w.prompter.texts(), QStringList{QStringLiteral("予定 2 件、ToDo 1 件を追加しました。")});
        // Once for both schedules: the views redraw once, not once a schedule.
        QCOMPARE(schedulesChanged.count(), 1);
        QCOMPARE(toDoChanged.count(), 1);
        QCOMPARE(w.folder.Schedules().AlarmList().Items(0)->Lines, QStringList{QStringLiteral("入学式")});
        TAlarmTimer saved;
        QVERIFY(saved.LoadFromFile(w.folder.Paths().ScheduleFile(), false).ok());
        QCOMPARE(saved.AlarmList().Count(), 2);
        TToDoList savedToDo;
        QVERIFY(ReadToDoList(w.folder.Paths().ToDoFile(), savedToDo, 0).ok);
        QCOMPARE(savedToDo.Count(), 1);
    }

    void aDamagedFileChangesNothing()
    {
        TWorld w;
        w.answer = w.home.root() + QStringLiteral("bad.ics");
        w.home.write(w.answer, QByteArray(kTwoItems).replace("20260401", "2026041"));
        QSignalSpy schedulesChanged(&w.folder.Schedules(), &TAlarmTimer::Changed);

        w.menu.ImportAction()->trigger();

        QCOMPARE(w.prompter.messages.size(), 1);
        QCOMPARE(w.prompter.messages[0].kind, QStringLiteral("error"));
        QVERIFY2(w.prompter.messages[0].text.contains(QStringLiteral("5 行目")),
                 qPrintable(w.prompter.messages[0].text));
        QCOMPARE(schedulesChanged.count(), 0);
        QCOMPARE(w.folder.ToDo().Items().Count(), 0);
        QVERIFY(!QFile::exists(w.folder.Paths().ScheduleFile()));
    }

    void exportWritesTheChosenFileAndCancelDoesNothing()
    {
        TWorld w;
        TAlarm2 a;
        a.AlarmDateTime = {2026, 4, 1, 9, 0, 0x01};
        a.Lines = QStringList{QStringLiteral("始業式")};
        w.folder.Schedules().AlarmList().Add(a);

        w.answer.clear();
        w.menu.ExportAction()->trigger();
        QCOMPARE(w.prompter.messages.size(), 0);

        w.answer = w.home.root() + QStringLiteral("out.ics");
        w.menu.ExportAction()->trigger();
        QCOMPARE(w.prompter.texts(), QStringList{QStringLiteral("予定 1 件、ToDo 0 件、メモ 0 件を書き出しました。")});
        QVERIFY(w.home.read(w.answer).contains("SUMMARY:始業式"));
    }
};

QTEST_MAIN(TestIcalMenu)
#include "test_icalmenu.moc"
