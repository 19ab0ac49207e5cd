#include "core/clock.h"
#include "core/cp932.h"
#include "core/safefile.h"
#include "folder/opendatafolder.h"
#include "notes/memostore.h"
#include "schedule/alarmtimer.h"
#include "schedule/colorswatchmenu.h"
#include "schedule/schedulecolors.h"
#include "search/itemnavigator.h"
#include "search/schedulemanagermodel.h"
#include "search/schedulemanagerview.h"
#include "support/fixtures.h"
#include "support/schedules.h"
#include "support/scriptedprompter.h"
#include "support/testhome.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QHeaderView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeView>
#include <QtTest>

#include <memory>

namespace {

// Remembers where the page asked to go.
class TRecordingNavigator final : public TItemNavigator
{
public:
    QStringList calls;
    void SaveUnsavedTexts() override {}
    void ShowSchedule(const TAlarm2 *schedule, const QString &word, TFindOptions) override
    {
        calls << QStringLiteral("schedule %1 %2").arg(schedule ? schedule->Lines.value(0) : QStringLiteral("-"), word);
    }
    void ShowDay(const QDate &date, const QString &word, TFindOptions) override
    {
        calls << QStringLiteral("day %1 %2").arg(date.toString(Qt::ISODate), word);
    }
    void ShowMonthlyMemo(const QDate &date, const QString &word, TFindOptions) override
    {
        calls << QStringLiteral("month %1 %2").arg(date.toString(Qt::ISODate), word);
    }
    void ShowNotebook(const QString &, TFindOptions) override { calls << QStringLiteral("notebook"); }
    void ShowToDo(const QString &) override { calls << QStringLiteral("todo"); }
    void ShowNotePage(const QString &, const QString &, TFindOptions) override { calls << QStringLiteral("note"); }
};

// A data folder of three schedules and three memos, opened, with the page
// shown on it as the menu command shows it.
struct TManagerPage
{
    TTestHome home;
    TScriptedPrompter prompter;
    TFixedClock clock{QDateTime(QDate(2026, 12, 9), QTime(9, 30))};
    TOpenDataFolder folder{prompter, clock};
    TRecordingNavigator navigator;
    std::unique_ptr<TScheduleManagerView> view;

    explicit TManagerPage(const QByteArray &settings = {})
    {
        if (!settings.isEmpty())
            home.setSettings(settings);
        TAlarmTimer store;
        TAlarm2 party = MakeSchedule(atDate, 2026, 12, 20, 10, 0, {QStringLiteral("忘年会")});
        party.ExecuteType = etShellExecute;
        store.AlarmList().Add(party);
        TAlarm2 weekly = MakeSchedule(atWeekly, 2026, 1, 1, 9, 0, {QStringLiteral("週次会議"), QStringLiteral("三階")});
        weekly.AlarmDateTime.DaysOfWeek = 0x04; // Monday
        store.AlarmList().Add(weekly);
        TAlarm2 hidden = MakeSchedule(atDate, 2026, 1, 5, 12, 0, {QStringLiteral("初詣")});
        hidden.HideFromShowSchedule = 1;
        store.AlarmList().Add(hidden);
        if (!store.SaveToFile(home.dataFolder() + QStringLiteral("schedule.dat")).ok)
            qFatal("fixture not written");
        QDir().mkpath(memoFolder());
        home.write(memo("20261203.txt"), Sjis("朝\r\n午後はABC会議\r\n"));
        home.write(memo("20261101.txt"), QByteArray());
        home.write(memo("202611.txt"), Sjis("月例\r\n"));
        home.write(memo("202601.txt"), Sjis("新年\r\n"));
        home.write(memo("notebook.txt"), Sjis("雑記\r\n"));
        folder.Open(home.dataFolder());
        view = std::make_unique<TScheduleManagerView>(folder, navigator, prompter);
        view->resize(800, 500);
        view->show();
        view->Open();
    }

    QString memoFolder() const { return home.dataFolder() + QStringLiteral("Memo/"); }
    QString memo(const char *name) const { return memoFolder() + QString::fromLatin1(name); }
    TScheduleManagerModel &model() const { return *view->model(); }
    QTreeView &list() const { return *view->list(); }
    QPlainTextEdit &editor() const { return *view->editor(); }

    QStringList column(int c) const
    {
        QStringList texts;
        for (int r = 0; r < model().rowCount(); ++r)
            texts << model().index(r, c).data().toString();
        return texts;
    }
    QStringList rows() const
    {
        QStringList texts;
        for (int r = 0; r < model().rowCount(); ++r)
            texts << QStringList{model().index(r, 0).data().toString(), model().index(r, 1).data().toString(),
                                 model().index(r, 2).data().toString()}
                         .join(QLatin1Char('|'));
        return texts;
    }
    int rowOf(const QString &date) const { return int(column(0).indexOf(date)); }
    // In one step, as a click or a shift-click chooses rows.
    void select(const QList<int> &rows) const
    {
        QItemSelection selection;
        for (const int r : rows)
            selection.select(model().index(r, 0), model().index(r, 2));
        list().selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    }
    void selectDate(const QString &date) const { select({rowOf(date)}); }
    // The schedules as schedule.dat now holds them.
    QStringList savedSchedules() const
    {
        TAlarmTimer saved;
        if (!saved.LoadFromFile(home.dataFolder() + QStringLiteral("schedule.dat"), false).ok())
            return {QStringLiteral("unreadable")};
        QStringList texts;
        for (int i = 0; i < saved.AlarmList().Count(); ++i)
            texts << saved.AlarmList().Items(i)->Lines.join(QLatin1Char('/'));
        return texts;
    }
};

} // namespace

// The schedule manager page over a real data folder: its three lists, their
// sorting, the text beside the list edited in place, bulk deletion, the
// pop-up menu, and the list following the stores.
class TestScheduleManagerView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void modesListTheirRows_data();
    void modesListTheirRows();
    void columnsSortBothWays_data();
    void columnsSortBothWays();
    void scheduleTextIsEditedInPlace();
    void blankScheduleTextIsRefused();
    void memoTextIsEditedInPlace_data();
    void memoTextIsEditedInPlace();
    void bulkDelete_data();
    void bulkDelete();
    void deleteWithoutSelectionSaysSo();
    void keysDeleteAndOpenTheMenu();
    void opensTheItemWhereItBelongs_data();
    void opensTheItemWhereItBelongs();
    void coloursTheSelectedSchedules();
    void followsTheStores();
    void failedMemoDeletionStops();
};

void TestScheduleManagerView::modesListTheirRows_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("status");
    QTest::newRow("schedules, hidden ones included")
        << int(mmSchedules) << QStringList{"日付", "時間", "内容"}
        << QStringList{"2026/01/05|12:00|初詣", "2026/12/20|10:00*|忘年会", "月曜日|09:00|週次会議"} << "予定：3 件";
    QTest::newRow("daily memos, the notebook aside")
        << int(mmDailyMemos) << QStringList{"日付", "内容", "ファイル名"}
        << QStringList{"2026/11/01||MEMO20261101.txt", "2026/12/03|朝|MEMO20261203.txt"} << "メモ：2 件";
    QTest::newRow("monthly memos") << int(mmMonthlyMemos) << QStringList{"日付", "内容", "ファイル名"}
                                   << QStringList{"2026/01|新年|MEMO202601.txt", "2026/11|月例|MEMO202611.txt"}
                                   << "今月のメモ：2 件";
}

void TestScheduleManagerView::modesListTheirRows()
{
    QFETCH(int, mode);
    QFETCH(QStringList, captions);
    QFETCH(QStringList, rows);
    QFETCH(QString, status);
    TManagerPage p;
    p.select({0});
    p.view->ShowMode(TManagerMode(mode));
    QCOMPARE(p.view->mode(), TManagerMode(mode));
    QStringList shownCaptions;
    for (int c = 0; c < 3; ++c)
        shownCaptions << p.model().headerData(c, Qt::Horizontal).toString();
    QCOMPARE(shownCaptions, captions);
    QCOMPARE(p.rows().join(QLatin1Char('\n')).replace(p.memoFolder(), QStringLiteral("MEMO")), rows.join(QLatin1Char('\n')));
    QCOMPARE(p.view->statusText(), status);
    QVERIFY(!p.model().index(0, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
    QVERIFY(p.view->modeAction(TManagerMode(mode))->isChecked());
    // A mode switch starts with nothing selected and an empty text box.
    QVERIFY(p.list().selectionModel()->selectedRows().isEmpty());
    QCOMPARE(p.editor().toPlainText(), QString());
    QCOMPARE(p.list().header()->sortIndicatorSection(), 0);
    // The list is what the page is for: the wider of its two panes, with
    // every date shown whole while the settings hold no widths of their own.
    QVERIFY(p.list().width() > p.editor().width());
    const QFontMetrics metrics(p.list().font());
    for (const QString &date : p.column(0))
        QVERIFY2(p.list().columnWidth(0) >= metrics.horizontalAdvance(date), qPrintable(date));
}

void TestScheduleManagerView::columnsSortBothWays_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QStringList>("firstClick");
    QTest::addColumn<QStringList>("secondClick");
    // After the page is opened, the first click on 日付 sorts descending.
    QTest::newRow("date") << 0 << QStringList{"月曜日", "2026/12/20", "2026/01/05"}
                          << QStringList{"2026/01/05", "2026/12/20", "月曜日"};
    QTest::newRow("time") << 1 << QStringList{"09:00", "10:00*", "12:00"} << QStringList{"12:00", "10:00*", "09:00"};
    // 週 (8F 54) < 初 (8F 89) < 忘 (96 59) in CP932.
    QTest::newRow("contents") << 2 << QStringList{"週次会議", "初詣", "忘年会"} << QStringList{"忘年会", "初詣", "週次会議"};
}

void TestScheduleManagerView::columnsSortBothWays()
{
    QFETCH(int, column);
    QFETCH(QStringList, firstClick);
    QFETCH(QStringList, secondClick);
    TManagerPage p;
    QCOMPARE(p.view->direction(0), -1);
    // A row selected before the sort stays selected on its own row.
    p.selectDate(QStringLiteral("2026/12/20"));
    QHeaderView *header = p.list().header();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    QCOMPARE(p.column(column), firstClick);
    QCOMPARE(header->sortIndicatorSection(), column);
    QCOMPARE(header->sortIndicatorOrder(), column == 0 ? Qt::DescendingOrder : Qt::AscendingOrder);
    const QModelIndexList selected = p.list().selectionModel()->selectedRows();
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.first().data().toString(), QStringLiteral("2026/12/20"));
    p.view->SortByColumn(column);
    QCOMPARE(p.column(column), secondClick);
    QCOMPARE(header->sortIndicatorOrder(), column == 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void TestScheduleManagerView::scheduleTextIsEditedInPlace()
{
    TManagerPage p;
    p.selectDate(QStringLiteral("月曜日"));
    QCOMPARE(p.editor().toPlainText(), QStringLiteral("週次会議\n三階"));
    QVERIFY(!p.editor().document()->isModified());
    p.editor().selectAll();
    p.editor().insertPlainText(QStringLiteral("定例会\n四階"));
    p.selectDate(QStringLiteral("2026/12/20"));
    QCOMPARE(p.editor().toPlainText(), QStringLiteral("忘年会"));
    QCOMPARE(p.savedSchedules(), QStringList({"忘年会", "定例会/四階", "初詣"}));
    QCOMPARE(p.column(2), QStringList({"初詣", "忘年会", "定例会"}));
    QCOMPARE(p.prompter.texts(), QStringList());
}

void TestScheduleManagerView::blankScheduleTextIsRefused()
{
    TManagerPage p;
    p.selectDate(QStringLiteral("月曜日"));
    p.editor().selectAll();
    p.editor().insertPlainText(QStringLiteral(" \n "));
    p.selectDate(QStringLiteral("2026/12/20"));
    QCOMPARE(p.prompter.texts(), QStringList({"予定内容が書かれていません"}));
    QCOMPARE(p.prompter.kinds(), QStringList({"error"}));
    // The row stays chosen with its own text back in the box.
    const QModelIndexList selected = p.list().selectionModel()->selectedRows();
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.first().data().toString(), QStringLiteral("月曜日"));
    QCOMPARE(p.editor().toPlainText(), QStringLiteral("週次会議\n三階"));
    QCOMPARE(p.savedSchedules(), QStringList({"忘年会", "週次会議/三階", "初詣"}));
}

void TestScheduleManagerView::memoTextIsEditedInPlace_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("file");  // empty: no file
    QTest::addColumn<QStringList>("dates"); // the rows afterwards
    QTest::newRow("new text") << QStringLiteral("夕方\n飲み会") << Sjis("夕方\r\n飲み会")
                              << QStringList{"2026/11/01", "2026/12/03"};
    QTest::newRow("a blank memo removes its file") << QStringLiteral(" \n\t") << QByteArray() << QStringList{"2026/11/01"};
}

void TestScheduleManagerView::memoTextIsEditedInPlace()
{
    QFETCH(QString, typed);
    QFETCH(QByteArray, file);
    QFETCH(QStringList, dates);
    TManagerPage p;
    p.view->ShowMode(mmDailyMemos);
    p.selectDate(QStringLiteral("2026/12/03"));
    QCOMPARE(p.editor().toPlainText(), QStringLiteral("朝\n午後はABC会議\n"));
    p.editor().selectAll();
    p.editor().insertPlainText(typed);
    p.selectDate(QStringLiteral("2026/11/01"));
    QCOMPARE(QFileInfo::exists(p.memo("20261203.txt")), !file.isEmpty());
    if (!file.isEmpty())
        QCOMPARE(p.home.read(p.memo("20261203.txt")), file);
    // The version replaced or removed is kept as the back-up settings say.
    QCOMPARE(p.home.read(p.memo("20261203.bak")), Sjis("朝\r\n午後はABC会議\r\n"));
    QCOMPARE(p.column(0), dates);
    if (!file.isEmpty())
        QCOMPARE(p.column(1).value(1), QStringLiteral("夕方"));
    QCOMPARE(p.view->statusText(), QStringLiteral("メモ：%1 件").arg(dates.size()));
    QCOMPARE(p.prompter.texts(), QStringList());
}

void TestScheduleManagerView::bulkDelete_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("rowsLeft");
    const QByteArray noQuestion = "[SETTINGS]\r\nDeleteMessage=0\r\n";
    const QByteArray trash = "[SETTINGS]\r\nNoBackupFiles=1\r\n";
    QTest::newRow("schedules, answered yes") << QByteArray() << int(mmSchedules) << QList<bool>{true}
                                             << QStringList{"選択された2個の予定をすべて削除しますか?"}
                                             << QStringList{"月曜日"};
    QTest::newRow("schedules, answered no") << QByteArray() << int(mmSchedules) << QList<bool>{false}
                                            << QStringList{"選択された2個の予定をすべて削除しますか?"}
                                            << QStringList{"2026/01/05", "2026/12/20", "月曜日"};
    QTest::newRow("schedules, no question asked") << noQuestion << int(mmSchedules) << QList<bool>{} << QStringList{}
                                                  << QStringList{"月曜日"};
    QTest::newRow("daily memos, answered yes") << QByteArray() << int(mmDailyMemos) << QList<bool>{true}
                                               << QStringList{"選択された2個のメモをすべて削除しますか?"} << QStringList{};
    QTest::newRow("daily memos, no question, no back-up") << noQuestion + trash.mid(12) << int(mmDailyMemos)
                                                           << QList<bool>{} << QStringList{} << QStringList{};
    QTest::newRow("monthly memos, answered no") << QByteArray() << int(mmMonthlyMemos) << QList<bool>{false}
                                                << QStringList{"選択された2個の今月のメモをすべて削除しますか?"}
                                                << QStringList{"2026/01", "2026/11"};
    QTest::newRow("monthly memos, answered yes") << QByteArray() << int(mmMonthlyMemos) << QList<bool>{true}
                                                 << QStringList{"選択された2個の今月のメモをすべて削除しますか?"}
                                                 << QStringList{};
}

void TestScheduleManagerView::bulkDelete()
{
    QFETCH(QByteArray, settings);
    QFETCH(int, mode);
    QFETCH(QList<bool>, answers);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, rowsLeft);
    TManagerPage p(settings);
    p.view->ShowMode(TManagerMode(mode));
    const QStringList before = p.column(2);
    QStringList files;
    for (int r = 0; r < p.model().rowCount(); ++r)
        files << p.model().row(r).FileName;
    // The dated schedules (the first two rows), or every memo.
    p.select({0, 1});
    p.prompter.answers = answers;
    const bool asked = !messages.isEmpty();
    const bool yes = !asked || answers.value(0);
    QCOMPARE(p.view->DeleteSelected(), yes);
    QCOMPARE(p.prompter.texts(), messages);
    QCOMPARE(p.column(0), rowsLeft);
    QCOMPARE(p.view->statusText(), ManagerStatusText(TManagerMode(mode), int(rowsLeft.size())));
    if (mode == mmSchedules) {
        QCOMPARE(p.savedSchedules(), yes ? QStringList{"週次会議/三階"} : QStringList({"忘年会", "週次会議/三階", "初詣"}));
        return;
    }
    const bool keepsBackUp = !settings.contains("NoBackupFiles=1");
    for (const QString &file : files) {
        QCOMPARE(QFileInfo::exists(file), !yes);
        QCOMPARE(QFileInfo::exists(BackupFileName(file)), yes && keepsBackUp);
    }
    if (yes)
        QCOMPARE(p.editor().toPlainText(), QString());
    QVERIFY(!p.editor().document()->isModified());
}

void TestScheduleManagerView::deleteWithoutSelectionSaysSo()
{
    TManagerPage p;
    QVERIFY(!p.view->DeleteSelected());
    QCOMPARE(p.prompter.texts(), QStringList({"削除する項目が選択されていません。"}));
    QCOMPARE(p.prompter.kinds(), QStringList({"error"}));
    QCOMPARE(p.model().rowCount(), 3);
}

void TestScheduleManagerView::keysDeleteAndOpenTheMenu()
{
    TManagerPage p("[SETTINGS]\r\nDeleteMessage=0\r\n");
    QVERIFY(QTest::qWaitForWindowActive(p.view.get()));
    p.list().setFocus();
    p.selectDate(QStringLiteral("2026/12/20"));
    p.list().setCurrentIndex(p.model().index(p.rowOf(QStringLiteral("2026/12/20")), 0));

    const QPoint inList(5, 5);
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, inList, p.list().mapToGlobal(inList));
    QApplication::sendEvent(&p.list(), &menuKey);
    QTRY_VERIFY(p.view->popupMenu()->isVisible());
    QVERIFY(p.view->colorMenu()->menuAction()->isEnabled());
    QVERIFY(p.view->showAction()->isEnabled());
    p.view->popupMenu()->close();

    QTest::keyClick(&p.list(), Qt::Key_Delete);
    QCOMPARE(p.column(0), QStringList({"2026/01/05", "月曜日"}));
    QCOMPARE(p.savedSchedules(), QStringList({"週次会議/三階", "初詣"}));

    // The memo modes colour nothing.
    p.view->modeAction(mmDailyMemos)->trigger();
    p.select({0, 1});
    QApplication::sendEvent(&p.list(), &menuKey);
    QTRY_VERIFY(p.view->popupMenu()->isVisible());
    QVERIFY(!p.view->colorMenu()->menuAction()->isEnabled());
    QVERIFY(!p.view->showAction()->isEnabled());
    QVERIFY(p.view->deleteAction()->isEnabled());
    p.view->popupMenu()->close();
}

void TestScheduleManagerView::opensTheItemWhereItBelongs_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("call");
    QTest::newRow("schedule") << int(mmSchedules) << "月曜日" << "schedule 週次会議 ";
    QTest::newRow("daily memo") << int(mmDailyMemos) << "2026/12/03" << "day 2026-12-03 ";
    QTest::newRow("monthly memo") << int(mmMonthlyMemos) << "2026/11" << "month 2026-11-01 ";
}

void TestScheduleManagerView::opensTheItemWhereItBelongs()
{
    QFETCH(int, mode);
    QFETCH(QString, date);
    QFETCH(QString, call);
    TManagerPage p;
    p.view->ShowMode(TManagerMode(mode));
    // Only one row at a time is opened.
    p.select({0, 1});
    p.view->ShowSelectedItem();
    QCOMPARE(p.navigator.calls, QStringList());
    const QPoint row = p.list().visualRect(p.model().index(p.rowOf(date), 1)).center();
    QTest::mouseClick(p.list().viewport(), Qt::LeftButton, {}, row);
    QTest::mouseDClick(p.list().viewport(), Qt::LeftButton, {}, row);
    QCOMPARE(p.navigator.calls, QStringList({call}));
}

void TestScheduleManagerView::coloursTheSelectedSchedules()
{
    TManagerPage p;
    p.select({0, 1});
    const auto colors = ScheduleColors();
    const int red = int(std::find_if(colors.begin(), colors.end(), [](const TScheduleColor &c) { return c.UseColor; }) - colors.begin());
    p.view->ColorSelected(red);
    const TAlarmList &list = p.folder.Schedules().AlarmList();
    for (const int row : {0, 1}) {
        const TAlarm2 *s = p.model().row(row).Schedule;
        QCOMPARE(s->UseColor, quint8(1));
        QCOMPARE(s->Color, colors[size_t(red)].Color);
        QVERIFY(p.model().index(row, 2).data(Qt::ForegroundRole).value<QColor>().isValid());
    }
    QCOMPARE(list.Items(1)->UseColor, quint8(0)); // the weekly one was not selected
    QVERIFY(!p.model().index(2, 0).data(Qt::ForegroundRole).isValid());
    QCOMPARE(p.list().selectionModel()->selectedRows().size(), 2);
    p.view->ColorSelected(0);
    QCOMPARE(p.model().row(0).Schedule->UseColor, quint8(0));
}

void TestScheduleManagerView::followsTheStores()
{
    TManagerPage p;
    TAlarmTimer &schedules = p.folder.Schedules();
    TAlarm2 *added = schedules.Add(MakeSchedule(atDate, 2027, 2, 3, 8, 0, {QStringLiteral("節分")}));
    QCOMPARE(p.column(0).last(), QStringLiteral("2027/02/03"));
    QCOMPARE(p.view->statusText(), QStringLiteral("予定：4 件"));
    schedules.Modify(added, [](TAlarm2 &a) { a.Lines = {QStringLiteral("豆まき")}; });
    QCOMPARE(p.column(2).last(), QStringLiteral("豆まき"));
    schedules.Remove(added);
    QCOMPARE(p.model().rowCount(), 3);
    QCOMPARE(p.view->statusText(), QStringLiteral("予定：3 件"));

    p.view->ShowMode(mmDailyMemos);
    bool modified = true;
    QVERIFY(p.folder.Memos().Save(mkDailyMemo, QDate(2026, 12, 24), QStringLiteral("聖夜"), modified, p.prompter));
    QCOMPARE(p.rows().last().section(QLatin1Char('|'), 0, 1), QStringLiteral("2026/12/24|聖夜"));
    modified = true;
    QVERIFY(p.folder.Memos().Save(mkDailyMemo, QDate(2026, 12, 3), QString(), modified, p.prompter));
    QCOMPARE(p.column(0), QStringList({"2026/11/01", "2026/12/24"}));
    QCOMPARE(p.view->statusText(), QStringLiteral("メモ：2 件"));
    // A monthly memo is no row of the daily memos.
    modified = true;
    QVERIFY(p.folder.Memos().Save(mkMonthlyMemo, QDate(2026, 12, 1), QStringLiteral("x"), modified, p.prompter));
    QCOMPARE(p.model().rowCount(), 2);
}

void TestScheduleManagerView::failedMemoDeletionStops()
{
    TManagerPage p("[SETTINGS]\r\nDeleteMessage=0\r\n");
    p.view->ShowMode(mmDailyMemos);
    p.select({0, 1});
    // A folder in place of the first file cannot be retired as a file.
    const QString first = p.model().row(0).FileName;
    QVERIFY(QFile::remove(first));
    QVERIFY(QDir().mkpath(first + QStringLiteral("/inside")));
    QVERIFY(!p.view->DeleteSelected());
    QCOMPARE(p.prompter.texts(), QStringList({"メモの削除に失敗しました。"}));
    QVERIFY(QFileInfo::exists(p.model().row(1).FileName));
    QCOMPARE(p.model().rowCount(), 2);
}

QTEST_MAIN(TestScheduleManagerView)
#include "test_schedulemanager_view.moc"
