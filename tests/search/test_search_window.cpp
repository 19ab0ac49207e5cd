#include "core/cp932.h"
#include "core/profile.h"
#include "notes/notesview.h"
#include "schedule/alarmtimer.h"
#include "search/frmsearch.h"
#include "search/itemnavigator.h"
#include "search/schedulemanagermodel.h"
#include "search/schedulemanagerview.h"
#include "support/fixtures.h"
#include "support/scriptedprompter.h"
#include "support/testhome.h"
#include "calendar/zocalendarcontrol.h"
#include "ui/titleband.h"
#include "ui/mainwindow.h"
#include "widgets/zoautocompletecombobox.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeView>
#include <QTreeWidget>
#include <QtTest>

namespace {

TAlarm2 schedule(quint8 kind, int mo, int d, quint8 days, const QStringList &lines)
{
    TAlarm2 a;
    a.AlarmType = kind;
    a.AlarmDateTime = {2026, quint16(mo), quint16(d), 10, 0, days};
    a.Lines = lines;
    return a;
}

// A started main window on Wednesday 9 December 2026 over a small folder:
// memos, the notebook, two schedules and a note of two pages.
struct TFolderWindow
{
    TTestHome home;
    TScriptedPrompter prompter;
    TFixedClock clock{QDateTime(QDate(2026, 12, 9), QTime(9, 30))};
    std::unique_ptr<TfrmQuillmereMainWindow> w;

    TFolderWindow()
    {
        const QString data = home.programFolder();
        QDir().mkpath(data + QStringLiteral("Memo"));
        home.write(data + QStringLiteral("Memo/20261203.txt"), Sjis("朝\r\n午後はABC会議\r\n"));
        home.write(data + QStringLiteral("Memo/202611.txt"), Sjis("予定\r\n月例会議\r\n"));
        home.write(data + QStringLiteral("Memo/notebook.txt"), Sjis("雑記\r\n会議の覚え書き\r\n"));
        QDir().mkpath(data + QStringLiteral("Note/仕事"));
        home.write(data + QStringLiteral("Note/仕事/あ予定.txt"), Sjis("なし"));
        home.write(data + QStringLiteral("Note/仕事/議事録.txt"), Sjis("出席者\r\n定例の会議で決定\r\n"));
        TAlarmTimer store;
        // Bit 2 is Monday: this week's Monday is 7 December.
        store.AlarmList().Add(schedule(atWeekly, 0, 0, 0x04, {QStringLiteral("週次会議"), QStringLiteral("三階")}));
        store.AlarmList().Add(schedule(atDate, 11, 20, 0x01, {QStringLiteral("忘年会議の予約")}));
        if (!store.SaveToFile(data + QStringLiteral("schedule.dat")).ok)
            qFatal("fixture not written");
        w = std::make_unique<TfrmQuillmereMainWindow>(prompter, clock);
        w->show();
        QCoreApplication::processEvents();
        if (!QTest::qWaitFor([this] { return w->startupFinished(); }))
            qFatal("window did not start");
    }

    TItemNavigator &nav() { return w->navigator(); }
    TAlarm2 *weekly() const { return w->alarmTimer()->AlarmList().Items(0); }
    QString notePath(const QString &rest) const { return home.programFolder() + QStringLiteral("Note/") + rest; }
};

} // namespace

// Going to what was found, and the search window on a started main window.
class TestSearchWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dayAndMonthlyMemoSelectTheWord()
    {
        TFolderWindow f;
        f.nav().ShowDay(QDate(2026, 12, 3), QStringLiteral("abc"), {});
        QCOMPARE(f.w->currentView(), mvScheduleMemo);
        QCOMPARE(f.w->currentDate(), QDate(2026, 12, 3));
        QCOMPARE(f.w->memMemo()->textCursor().selectedText(), QStringLiteral("ABC"));

        f.nav().ShowDay(QDate(2026, 12, 3), QStringLiteral("abc"), {true, false});
        QCOMPARE(f.w->memMemo()->textCursor().selectedText(), QString()); // case counts now

        f.nav().ShowMonthlyMemo(QDate(2026, 11, 1), QStringLiteral("会議"), {});
        QCOMPARE(f.w->currentView(), mvMonthlyMemo);
        QCOMPARE(f.w->currentDate().month(), 11);
        QCOMPARE(f.w->memMonthlyMemo()->textCursor().selectedText(), QStringLiteral("会議"));

        f.nav().ShowNotebook(QStringLiteral("覚え書き"), {});
        QCOMPARE(f.w->currentView(), mvNotebook);
        QCOMPARE(f.w->memNotebook()->textCursor().selectedText(), QStringLiteral("覚え書き"));
        QCOMPARE(f.prompter.texts(), QStringList());
    }

    void scheduleDayAndRowOrItsDeletion()
    {
        TFolderWindow f;
        f.nav().ShowSchedule(f.weekly(), QStringLiteral("会議"), {});
        QCOMPARE(f.w->currentDate(), QDate(2026, 12, 7));
        const QModelIndex current = f.w->dayScheduleList()->currentIndex();
        QVERIFY(current.isValid());
        QCOMPARE(current.siblingAtColumn(1).data().toString(), QStringLiteral("週次会議"));

        // A one-date schedule in another month moves the calendar there.
        f.nav().ShowSchedule(f.w->alarmTimer()->AlarmList().Items(1), QString(), {});
        QCOMPARE(f.w->currentDate(), QDate(2026, 11, 20));

        TAlarm2 *gone = f.weekly();
        f.w->alarmTimer()->Remove(gone);
        f.nav().ShowSchedule(gone, QStringLiteral("会議"), {});
        f.nav().ShowSchedule(nullptr, QStringLiteral("会議"), {});
        QCOMPARE(f.prompter.texts(), QStringList(2, QStringLiteral("このデータはすでに削除されています。")));
        QCOMPARE(f.prompter.kinds(), QStringList(2, QStringLiteral("info")));
        QCOMPARE(f.w->currentDate(), QDate(2026, 11, 20));
    }

    void notePagesAndRenamedPages()
    {
        TFolderWindow f;
        f.nav().ShowNotePage(f.notePath(QStringLiteral("仕事/議事録.txt")), QStringLiteral("会議"), {});
        QCOMPARE(f.w->currentView(), mvNote);
        TNotesView *view = f.w->notesView();
        QCOMPARE(view->selectedNote(), QStringLiteral("仕事"));
        QCOMPARE(view->selectedPage(), QStringLiteral("議事録"));
        QCOMPARE(view->memNote()->textCursor().selectedText(), QStringLiteral("会議"));

        // A note-name row selects the note and its first page.
        f.nav().ShowNotePage(f.notePath(QStringLiteral("仕事/")), QStringLiteral("会議"), {});
        QCOMPARE(view->selectedPage(), QStringLiteral("あ予定"));
        QCOMPARE(f.prompter.texts(), QStringList());

        // The page got another title: it is not found again.
        QVERIFY(QFile::rename(f.notePath(QStringLiteral("仕事/議事録.txt")), f.notePath(QStringLiteral("仕事/記録.txt"))));
        view->ReloadPageList();
        f.nav().ShowNotePage(f.notePath(QStringLiteral("仕事/議事録.txt")), QStringLiteral("会議"), {});
        f.nav().ShowNotePage(f.notePath(QStringLiteral("私用/")), QString(), {});
        QCOMPARE(f.prompter.texts(), QStringList(2, QStringLiteral("指定のノートが見つかりませんでした")));
        QCOMPARE(f.prompter.kinds(), QStringList(2, QStringLiteral("error")));
    }

    void toDoShowsTheListEvenWhenNothingMatches()
    {
        TFolderWindow f;
        f.nav().ShowToDo(QStringLiteral("ない項目"));
        QCOMPARE(f.w->currentView(), mvToDo);
        QCOMPARE(f.prompter.texts(), QStringList());
    }

    void findOpensTheWindowSearchAndGoTo()
    {
        TFolderWindow f;
        f.w->action(QStringLiteral("acFind"))->trigger();
        TfrmSearch *search = f.w->searchWindow();
        QVERIFY(search);
        QVERIFY(search->isVisible());
        QCOMPARE(search->windowTitle(), QStringLiteral("検索"));
        QVERIFY(!search->btnSearch()->isEnabled());

        search->cmbSearchText()->setEditText(QStringLiteral("会議"));
        QVERIFY(search->btnSearch()->isEnabled());
        QSignalSpy finished(search, &TfrmSearch::SearchFinished);
        search->StartSearch();
        QVERIFY(finished.wait(10000));
        QTreeWidget *list = search->lvSearchResult();
        QStringList rows;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            rows << list->topLevelItem(i)->text(0) + QLatin1Char('|') + list->topLevelItem(i)->text(1);
        QCOMPARE(rows, QStringList({"2026/11/20 10:00|忘年会議の予約", "月曜日 10:00|週次会議", "2026/12/03|午後はABC会議",
                                    "2026/11|月例会議", "雑記帳|会議の覚え書き", "[仕事]議事録|定例の会議で決定"}));
        QVERIFY(!list->topLevelItem(0)->icon(0).isNull());
        QCOMPARE(search->History(), QStringList({"会議"}));

        // Double click on the memo row, then on the page row.
        list->setCurrentItem(list->topLevelItem(2));
        search->ShowSelectedItem();
        QCOMPARE(f.w->currentDate(), QDate(2026, 12, 3));
        QCOMPARE(f.w->memMemo()->textCursor().selectedText(), QStringLiteral("会議"));
        QVERIFY(list->topLevelItem(2)->isSelected());
        list->setCurrentItem(list->topLevelItem(5));
        search->ShowSelectedItem();
        QCOMPARE(f.w->notesView()->selectedPage(), QStringLiteral("議事録"));
        QCOMPARE(f.w->notesView()->memNote()->textCursor().selectedText(), QStringLiteral("会議"));

        // Deleting the schedule makes its row report it.
        TAlarm2 *weekly = f.weekly();
        QCOMPARE(TfrmSearch::RowSchedule(list->topLevelItem(1)), weekly);
        f.w->alarmTimer()->Remove(weekly);
        QCOMPARE(TfrmSearch::RowSchedule(list->topLevelItem(1)), nullptr);
        list->setCurrentItem(list->topLevelItem(1));
        search->ShowSelectedItem();
        QCOMPARE(f.prompter.texts(), QStringList({"このデータはすでに削除されています。"}));

        // Closing writes the history and the options.
        search->chkAlwaysOnTop()->setChecked(false);
        search->findChild<QCheckBox *>(QStringLiteral("chkMatchCase"))->setChecked(true);
        search->findChild<QCheckBox *>(QStringLiteral("chkToDo"))->setChecked(false);
        search->close();
        QTRY_VERIFY(!f.w->searchWindow());
        const QByteArray settings = f.home.settings();
        QVERIFY(settings.contains("[SearchStrings]\r\n0=" + Sjis("会議") + "\r\n"));
        QVERIFY(settings.contains("SearchMatchCase=1\r\n"));
        QVERIFY(settings.contains("SearchToDo=0\r\n"));
        QVERIFY(settings.contains("SearchAlwaysOnTop=0\r\n"));
        QVERIFY(settings.contains("SearchSchedules=1\r\n"));

        // The next window starts from them.
        f.w->ShowSearch();
        search = f.w->searchWindow();
        QVERIFY(search->findChild<QCheckBox *>(QStringLiteral("chkMatchCase"))->isChecked());
        QVERIFY(!search->chkAlwaysOnTop()->isChecked());
        QCOMPARE(search->cmbSearchText()->count(), 1);
        search->close();
    }

    void noTargetNothingFoundAndANewSearchReplacesTheRunningOne()
    {
        TFolderWindow f;
        f.w->ShowSearch();
        TfrmSearch *search = f.w->searchWindow();
        QSignalSpy finished(search, &TfrmSearch::SearchFinished);
        search->cmbSearchText()->setEditText(QStringLiteral("打ち合わせ"));
        search->StartSearch();
        QVERIFY(finished.wait(10000));
        QCOMPARE(f.prompter.texts(), QStringList({"見つかりませんでした。"}));

        search->cmbSearchText()->setEditText(QStringLiteral("雑記"));
        search->StartSearch();
        search->cmbSearchText()->setEditText(QStringLiteral("覚え書き"));
        QVERIFY(!search->IsSearching()); // changing the word stopped it
        search->StartSearch();
        QTRY_VERIFY(!search->IsSearching());
        QCOMPARE(search->lvSearchResult()->topLevelItemCount(), 1);
        QCOMPARE(search->lvSearchResult()->topLevelItem(0)->text(1), QStringLiteral("会議の覚え書き"));
        QCOMPARE(search->History(), QStringList({"覚え書き", "雑記", "打ち合わせ"}));

        for (QCheckBox *box : search->findChildren<QCheckBox *>())
            if (box->objectName() != QLatin1String("chkMatchCase") && box->objectName() != QLatin1String("chkWholeWord")
                && box->objectName() != QLatin1String("chkPeriod") && box->objectName() != QLatin1String("chkAlwaysOnTop"))
                box->setChecked(false);
        f.prompter.clear();
        search->StartSearch();
        QCOMPARE(f.prompter.texts(), QStringList({"検索対象が選択されていません。"}));
        QCOMPARE(search->lvSearchResult()->topLevelItemCount(), 1);
        search->close();
    }

    // The manager page in the main window: opened from the menu, it lists
    // what the folder holds and tells the status bar; a schedule it deletes
    // is one the open search window no longer goes to; a memo it changes is
    // the one the memo view shows afterwards.
    void scheduleManagerInTheWindow()
    {
        TFolderWindow f;
        f.w->action(QStringLiteral("acFind"))->trigger();
        TfrmSearch *search = f.w->searchWindow();
        search->cmbSearchText()->setEditText(QStringLiteral("会議"));
        QSignalSpy finished(search, &TfrmSearch::SearchFinished);
        search->StartSearch();
        QVERIFY(finished.wait(10000));
        QTreeWidget *results = search->lvSearchResult();
        QCOMPARE(TfrmSearch::RowSchedule(results->topLevelItem(1)), f.weekly());

        f.w->GoToDate(QDate(2026, 12, 3));
        f.w->action(QStringLiteral("acShowScheduleManager"))->trigger();
        QCOMPARE(f.w->currentView(), mvScheduleManager);
        QCOMPARE(f.w->titleBand()->text(), QStringLiteral("スケジュールマネージャ"));
        QCOMPARE(f.w->statusMessage(), QStringLiteral("予定：2 件"));
        TScheduleManagerView *manager = f.w->scheduleManager();
        QVERIFY(manager->list()->hasFocus() || !manager->isActiveWindow());
        const int weekly = manager->model()->rowOf(f.weekly());
        manager->list()->selectionModel()->select(manager->model()->index(weekly, 0),
                                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        f.prompter.answers = {true};
        QVERIFY(manager->DeleteSelected());
        QCOMPARE(f.prompter.texts(), QStringList({"選択された1個の予定をすべて削除しますか?"}));
        QCOMPARE(TfrmSearch::RowSchedule(results->topLevelItem(1)), nullptr);
        QCOMPARE(f.w->statusMessage(), QStringLiteral("予定：1 件"));

        manager->ShowMode(mmDailyMemos);
        QCOMPARE(f.w->statusMessage(), QStringLiteral("メモ：1 件"));
        manager->list()->selectionModel()->select(manager->model()->index(0, 0),
                                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        manager->editor()->selectAll();
        manager->editor()->insertPlainText(QStringLiteral("夕方の会議"));
        f.w->action(QStringLiteral("acShowScheduleMemo"))->trigger();
        QCOMPARE(f.w->statusMessage(), QString());
        QCOMPARE(f.w->memMemo()->toPlainText(), QStringLiteral("夕方の会議"));

        f.prompter.clear();
        results->setCurrentItem(results->topLevelItem(1));
        search->ShowSelectedItem();
        QCOMPARE(f.prompter.texts(), QStringList({"このデータはすでに削除されています。"}));
        search->close();
    }
};

QTEST_MAIN(TestSearchWindow)
#include "test_search_window.moc"
