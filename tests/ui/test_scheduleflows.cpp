// Schedules by hand in the main window: the new, edit and delete flows and
// what they save and remember, the notification window's queue, buttons and
// sound, a launch failure told before the notice, the day list's colours and
// a drop onto another day.
#include "calendar/zocalendarcontrol.h"
#include "core/profile.h"
#include "core/settingskeys.h"
#include "core/timedstore.h"
#include "folder/opendatafolder.h"
#include "schedule/alarmtimer.h"
#include "schedule/colorswatchmenu.h"
#include "schedule/noticedesk.h"
#include "schedule/notifywindow.h"
#include "schedule/scheduleeditor.h"
#include "support/startedwindow.h"
#include "ui/scheduleflows.h"

#include <QAction>
#include <QCheckBox>
#include <QInputMethodEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTreeView>
#include <QtTest>

#include <optional>

namespace {

QString scheduleFile(const TStartedWindow &s)
{
    return s.home.programFolder() + QStringLiteral("schedule.dat");
}

// The schedules as schedule.dat holds them now.
QStringList savedTexts(const TStartedWindow &s)
{
    TAlarmTimer reread;
    if (!reread.LoadFromFile(scheduleFile(s), false).ok())
        return {QStringLiteral("<unreadable>")};
    QStringList texts;
    for (int i = 0; i < reread.AlarmList().Count(); ++i) {
        const TAlarm2 *a = reread.AlarmList().Items(i);
        texts << a->Lines.join(QLatin1Char('|')) + QLatin1Char('@') + a->DateText() + QLatin1Char(' ') + a->TimeText();
    }
    return texts;
}

TAlarm2 timed(const QString &text, int day, int hour, int minute)
{
    TAlarm2 a;
    a.AlarmType = atDate;
    a.AlarmDateTime = {2026, 12, quint16(day), quint16(hour), quint16(minute), 0x01};
    a.ExecuteType = etNothing;
    a.Lines = {text};
    return a;
}

// Two schedules due at the fixed clock's minute, and one later that day.
void WriteThreeSchedules(TTestHome &home)
{
    TAlarmTimer store;
    store.AlarmList().Add(timed(QStringLiteral("会議"), 9, 9, 30));
    store.AlarmList().Add(timed(QStringLiteral("電話"), 9, 9, 30));
    store.AlarmList().Add(timed(QStringLiteral("夕食"), 9, 19, 0));
    QVERIFY(store.SaveToFile(home.programFolder() + QStringLiteral("schedule.dat")).ok);
}

template <class T>
T *child(QWidget &parent, const char *name)
{
    T *w = parent.findChild<T *>(QString::fromLatin1(name));
    if (!w)
        qWarning("no %s", name);
    return w;
}

void setSetting(const TTestHome &home, const char *key, const QString &value)
{
    TProfileFile(home.settingsFile()).writeString(QStringLiteral("SETTINGS"), QString::fromLatin1(key), value);
}

TAlarm2 *scheduleNamed(TfrmQuillmereMainWindow &w, const QString &text)
{
    const TAlarmList &list = w.alarmTimer()->AlarmList();
    for (int i = 0; i < list.Count(); ++i)
        if (list.Items(i)->Lines.value(0) == text)
            return list.Items(i);
    return nullptr;
}

} // namespace

class TestScheduleFlows : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void newScheduleIsAddedSavedAndRemembered();
    void newScheduleWithoutTimeRemembersZero();
    void aWordBeingConvertedBelongsToTheSchedule();
    void doubleClickOnADayStartsANewSchedule();
    void editResetsTheStampsAndSaves();
    void editRefusedWhileAnEditorIsOpen();
    void deleteAsksOnlyWhenTold_data();
    void deleteAsksOnlyWhenTold();
    void aDeleteThatCannotBeSavedKeepsTheSchedule();
    void twoDueInOneMinuteComeOneAfterTheOther();
    void soundFollowsTheSettings_data();
    void soundFollowsTheSettings();
    void deleteFromTheNotification_data();
    void deleteFromTheNotification();
    void editFromTheNotification();
    void toDoNoticeHidesTheScheduleButtons();
    void launchFailureIsToldBeforeTheNotice();
    void colourMenuColoursTheRow();
    void dropMovesOrCopies_data();
    void dropMovesOrCopies();
};

void TestScheduleFlows::newScheduleIsAddedSavedAndRemembered()
{
    TStartedWindow s;
    setSetting(s.home, "DefaultAlertDays", QStringLiteral("7"));
    s.w->calendar()->SetCurrentDate(QDate(2026, 12, 18));
    QString title;
    TScheduleForm shown;
    s.w->scheduleFlows().RunEditor = [&](TfrmNewSchedule &e) {
        title = e.windowTitle();
        shown = e.Form();
        e.memMemo()->setPlainText(QStringLiteral("忘年会\n駅前 19時"));
        child<QSpinBox>(e, "sedtHour")->setValue(18);
        child<QSpinBox>(e, "sedtMinute")->setValue(45);
        child<QRadioButton>(e, "rdoAlertByMinutes")->setChecked(true);
        child<QSpinBox>(e, "sedtAlertMinutes")->setValue(30);
        e.accept();
        return e.result() == QDialog::Accepted;
    };
    s.w->action(QStringLiteral("acNewSchedule"))->trigger();
    QCOMPARE(title, QStringLiteral("予定の新規作成"));
    QCOMPARE(QDate(shown.Year, shown.Month, shown.Day), QDate(2026, 12, 18));
    QCOMPARE(shown.Hour, 9); // the current time
    QCOMPARE(shown.Minute, 30);
    QCOMPARE(shown.AlertDays, 7);
    QCOMPARE(shown.Weekdays[5], true); // the 18th is a Friday

    QCOMPARE(savedTexts(s), QStringList{QStringLiteral("忘年会|駅前 19時@2026/12/18 18:45")});
    QCOMPARE(s.w->dayScheduleList()->model()->index(0, 1).data().toString(), QStringLiteral("忘年会"));
    TZoQuillmereCalendar *calendar = s.w->calendar();
    QVERIFY(calendar->MemoScheduleExists()[size_t(calendar->FirstDate().daysTo(QDate(2026, 12, 18)))].ScheduleExists);
    QCOMPARE(setting::DefaultSchedulePrevHour(), 18);
    QCOMPARE(setting::DefaultSchedulePrevMinute(), 45);
    QCOMPARE(setting::DefaultAlertMinutes(), 30);
    QCOMPARE(setting::DefaultAlertDays(), 7);
    QVERIFY(s.prompter.messages.isEmpty());
}

void TestScheduleFlows::newScheduleWithoutTimeRemembersZero()
{
    TStartedWindow s;
    setSetting(s.home, "DefaultScheduleTimeSetting", QStringLiteral("4"));
    s.w->scheduleFlows().RunEditor = [](TfrmNewSchedule &e) {
        e.memMemo()->setPlainText(QStringLiteral("ゴミの日"));
        e.accept();
        return e.result() == QDialog::Accepted;
    };
    s.w->action(QStringLiteral("acNewSchedule"))->trigger();
    QCOMPARE(savedTexts(s), QStringList{QStringLiteral("ゴミの日@2026/12/09 --:--")});
    QCOMPARE(setting::DefaultSchedulePrevHour(), 0);
    QCOMPARE(setting::DefaultSchedulePrevMinute(), 0);
}

void TestScheduleFlows::aWordBeingConvertedBelongsToTheSchedule()
{
    TStartedWindow s;
    s.w->scheduleFlows().RunEditor = [](TfrmNewSchedule &e) {
        QPlainTextEdit *text = e.memMemo();
        text->setFocus();
        QInputMethodEvent typed;
        typed.setCommitString(QStringLiteral("病院で"));
        QCoreApplication::sendEvent(text, &typed);
        QInputMethodEvent converting(QStringLiteral("けんさ"), {});
        QCoreApplication::sendEvent(text, &converting);
        e.accept(); // OK clicked while the word is still being converted
        return e.result() == QDialog::Accepted;
    };
    s.w->action(QStringLiteral("acNewSchedule"))->trigger();
    QCOMPARE(savedTexts(s), QStringList{QStringLiteral("病院でけんさ@2026/12/09 09:30")});
}

void TestScheduleFlows::doubleClickOnADayStartsANewSchedule()
{
    TStartedWindow s;
    QDate asked;
    s.w->scheduleFlows().RunEditor = [&](TfrmNewSchedule &e) {
        const TScheduleForm f = e.Form();
        asked = QDate(f.Year, f.Month, f.Day);
        return false;
    };
    TZoQuillmereCalendar *calendar = s.w->calendar();
    const QPoint cell = calendar->CellRect(3, 4).center() + calendar->contentsRect().topLeft();
    const QDate day = calendar->DateFromPoint(cell);
    QVERIFY(day.isValid());
    QTest::mouseDClick(calendar, Qt::LeftButton, {}, cell);
    QTRY_COMPARE(asked, day);
    QCOMPARE(savedTexts(s), QStringList{}); // cancelled: nothing written
}

void TestScheduleFlows::editResetsTheStampsAndSaves()
{
    TStartedWindow s([](TTestHome &home) {
        TAlarmTimer store;
        TAlarm2 fired = timed(QStringLiteral("会議"), 9, 9, 0);
        fired.LastAlarmed = 46365.375; // rang this morning
        fired.PreviouseAlert = {AlertByMinutes, 10, {}, 46365.368};
        store.AlarmList().Add(fired);
        QVERIFY(store.SaveToFile(home.programFolder() + QStringLiteral("schedule.dat")).ok);
    });
    QString title;
    TScheduleForm shown;
    s.w->scheduleFlows().RunEditor = [&](TfrmNewSchedule &e) {
        title = e.windowTitle();
        shown = e.Form();
        child<QSpinBox>(e, "sedtHour")->setValue(11);
        e.accept();
        return e.result() == QDialog::Accepted;
    };
    QVERIFY(s.w->selectedSchedule());
    s.w->action(QStringLiteral("acEditSchedule"))->trigger();
    QCOMPARE(title, QStringLiteral("予定の編集"));
    QCOMPARE(int(shown.Notice), int(ncMinutes));
    QCOMPARE(shown.AlertMinutes, 10);
    QCOMPARE(savedTexts(s), QStringList{QStringLiteral("会議@2026/12/09 11:00")});
    TAlarmTimer reread;
    QVERIFY(reread.LoadFromFile(scheduleFile(s), false).ok());
    QCOMPARE(reread.AlarmList().Items(0)->LastAlarmed, 0.0);
    QCOMPARE(reread.AlarmList().Items(0)->PreviouseAlert.LastAlerted, 0.0);
    QCOMPARE(s.w->dayScheduleList()->currentIndex().row(), 0);

    // Edited to a later minute of today, it rings again at that minute.
    s.clock.set(QDateTime(QDate(2026, 12, 9), QTime(11, 0)));
    s.w->alarmTimer()->Tick(s.clock.now());
    QTRY_VERIFY(s.w->noticeDesk().Window()->isVisible());
    QCOMPARE(s.w->noticeDesk().Window()->current().text, QStringLiteral("会議"));
}

void TestScheduleFlows::editRefusedWhileAnEditorIsOpen()
{
    TStartedWindow s(WriteThreeSchedules);
    s.w->dataFolder().Ticker().Timer().stop();
    TScheduleFlows &flows = s.w->scheduleFlows();
    bool nestedRefused = false;
    bool newDisabled = false;
    flows.RunEditor = [&](TfrmNewSchedule &e) {
        e.show();
        newDisabled = !s.w->action(QStringLiteral("acNewSchedule"))->isEnabled();
        nestedRefused = !flows.Edit(scheduleNamed(*s.w, QStringLiteral("電話")));
        e.hide();
        return false;
    };
    QVERIFY(!flows.Edit(scheduleNamed(*s.w, QStringLiteral("会議"))));
    QVERIFY(nestedRefused);
    QVERIFY(newDisabled);
    QCOMPARE(s.prompter.texts(), QStringList{QStringLiteral("現在予定を編集中なので編集できません。")});
    QCOMPARE(s.prompter.kinds(), QStringList{QStringLiteral("info")});
    QVERIFY(s.w->action(QStringLiteral("acNewSchedule"))->isEnabled());
}

void TestScheduleFlows::deleteAsksOnlyWhenTold_data()
{
    QTest::addColumn<QString>("deleteMessage");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<int>("left");
    const QStringList question{QStringLiteral("選択された予定を削除しますか?")};
    QTest::newRow("asked, No") << "1" << false << question << 3;
    QTest::newRow("asked, Yes") << "1" << true << question << 2;
    QTest::newRow("not asked") << "0" << false << QStringList{} << 2;
}

void TestScheduleFlows::deleteAsksOnlyWhenTold()
{
    QFETCH(QString, deleteMessage);
    QFETCH(bool, answer);
    QFETCH(QStringList, asked);
    QFETCH(int, left);
    TStartedWindow s(WriteThreeSchedules);
    s.w->dataFolder().Ticker().Timer().stop();
    s.w->noticeDesk().Window()->hide();
    s.prompter.clear();
    setSetting(s.home, "DeleteMessage", deleteMessage);
    s.prompter.answers = {answer};
    QTreeView *list = s.w->dayScheduleList();
    list->setCurrentIndex(list->model()->index(2, 0)); // 夕食, the last row
    QVERIFY(s.w->action(QStringLiteral("acDeleteSchedule"))->isEnabled());
    QApplication::setActiveWindow(s.w.get());
    list->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(s.w.get()));
    QTest::keyClick(list, Qt::Key_Delete);
    QCOMPARE(s.prompter.texts(), asked);
    QCOMPARE(savedTexts(s).size(), left);
    QCOMPARE(list->model()->rowCount(), left);
    QCOMPARE(s.w->alarmTimer()->AlarmList().Count(), left);
}

void TestScheduleFlows::aDeleteThatCannotBeSavedKeepsTheSchedule()
{
    TStartedWindow s(WriteThreeSchedules);
    s.w->dataFolder().Ticker().Timer().stop();
    setSetting(s.home, "DeleteMessage", QStringLiteral("0"));
    s.prompter.clear();
    // A folder where the file should be: no replacement can take its place.
    QVERIFY(QFile::remove(scheduleFile(s)));
    QVERIFY(QDir().mkpath(scheduleFile(s) + QStringLiteral("/blocked")));
    TAlarm2 *dinner = scheduleNamed(*s.w, QStringLiteral("夕食"));
    QVERIFY(!s.w->scheduleFlows().Delete(dinner, true));
    QCOMPARE(s.prompter.kinds(), QStringList{QStringLiteral("error")});
    QCOMPARE(s.w->alarmTimer()->AlarmList().Count(), 3);
    QVERIFY(scheduleNamed(*s.w, QStringLiteral("夕食")));
    QCOMPARE(s.w->alarmTimer()->AlarmList().IndexOf(scheduleNamed(*s.w, QStringLiteral("夕食"))), 2);
}

void TestScheduleFlows::twoDueInOneMinuteComeOneAfterTheOther()
{
    TStartedWindow s(WriteThreeSchedules);
    TfrmNotify *notify = s.w->noticeDesk().Window();
    QTRY_VERIFY(notify->isVisible());
    QCOMPARE(notify->current().text, QStringLiteral("会議"));
    QCOMPARE(notify->pending(), 1);
    // Another tick in the same minute neither shows a third nor loses one.
    s.w->alarmTimer()->Tick(s.clock.now().addSecs(10));
    QCOMPARE(notify->pending(), 1);
    notify->btnClose()->click();
    QTRY_COMPARE(notify->current().text, QStringLiteral("電話"));
    QVERIFY(notify->isVisible());
    QCOMPARE(notify->pending(), 0);
    QVERIFY(notify->btnEditSchedule()->isVisibleTo(notify));
}

void TestScheduleFlows::soundFollowsTheSettings_data()
{
    QTest::addColumn<QString>("doSound");
    QTest::addColumn<QString>("file"); // "exists" names a file that is there
    QTest::addColumn<QStringList>("played");
    QTest::newRow("off") << "0" << "exists" << QStringList{};
    QTest::newRow("no file: the information sound") << "1" << "" << QStringList{QString()};
    QTest::newRow("missing file: the information sound") << "1" << "/no/such.wav" << QStringList{QString()};
    QTest::newRow("the chosen file") << "1" << "exists" << QStringList{QStringLiteral("exists")};
}

void TestScheduleFlows::soundFollowsTheSettings()
{
    QFETCH(QString, doSound);
    QFETCH(QString, file);
    QFETCH(QStringList, played);
    TStartedWindow s;
    const QString sound = s.home.root() + QStringLiteral("bell.oga");
    s.home.write(sound, "OggS");
    setSetting(s.home, "DoSound", doSound);
    setSetting(s.home, "AlarmSoundFileName", file == QLatin1String("exists") ? sound : file);
    QStringList heard;
    s.w->noticeDesk().PlaySound = [&](const QString &name) { heard << (name == sound ? QStringLiteral("exists") : name); };
    s.w->noticeDesk().Window()->Enqueue({TNotice::nkAlarm, QStringLiteral("A"), QStringLiteral("一件目"), QStringLiteral("1")});
    QCOMPARE(heard, played);
}

void TestScheduleFlows::deleteFromTheNotification_data()
{
    QTest::addColumn<QString>("deleteMessage");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("asked, No: both stay") << "1" << false << false;
    QTest::newRow("asked, Yes") << "1" << true << true;
    QTest::newRow("not asked") << "0" << false << true;
}

void TestScheduleFlows::deleteFromTheNotification()
{
    QFETCH(QString, deleteMessage);
    QFETCH(bool, answer);
    QFETCH(bool, deleted);
    TStartedWindow s(WriteThreeSchedules);
    s.w->dataFolder().Ticker().Timer().stop();
    setSetting(s.home, "DeleteMessage", deleteMessage);
    TfrmNotify *notify = s.w->noticeDesk().Window();
    QTRY_VERIFY(notify->isVisible());
    s.prompter.clear();
    s.prompter.answers = {answer};
    notify->btnDelete()->click();
    QCOMPARE(s.prompter.texts(), deleteMessage == QLatin1String("1") ? QStringList{QStringLiteral("この予定を削除しますか?")}
                                                                    : QStringList{});
    QCOMPARE(scheduleNamed(*s.w, QStringLiteral("会議")) == nullptr, deleted);
    QCOMPARE(savedTexts(s).size(), deleted ? 2 : 3);
    if (deleted) {
        // The next waiting notice follows.
        QTRY_COMPARE(notify->current().text, QStringLiteral("電話"));
    } else {
        QVERIFY(notify->isVisible());
        QCOMPARE(notify->current().text, QStringLiteral("会議"));
    }
}

void TestScheduleFlows::editFromTheNotification()
{
    TStartedWindow s(WriteThreeSchedules);
    s.w->dataFolder().Ticker().Timer().stop();
    TfrmNotify *notify = s.w->noticeDesk().Window();
    QTRY_VERIFY(notify->isVisible());
    bool hiddenMeanwhile = false;
    int pendingMeanwhile = -1;
    s.w->scheduleFlows().RunEditor = [&](TfrmNewSchedule &e) {
        hiddenMeanwhile = !notify->isVisible();
        // A notice arriving while the editor is open waits for it.
        notify->Enqueue({TNotice::nkAlert, QString(), QStringLiteral("後から"), QStringLiteral("x")});
        pendingMeanwhile = notify->pending();
        e.memMemo()->setPlainText(QStringLiteral("会議（延期）"));
        e.accept();
        return e.result() == QDialog::Accepted;
    };
    notify->btnEditSchedule()->click();
    QVERIFY(hiddenMeanwhile);
    QCOMPARE(pendingMeanwhile, 2);
    QVERIFY(scheduleNamed(*s.w, QStringLiteral("会議（延期）")));
    QVERIFY(savedTexts(s).contains(QStringLiteral("会議（延期）@2026/12/09 09:30")));
    QTRY_COMPARE(notify->current().text, QStringLiteral("電話"));
}

void TestScheduleFlows::toDoNoticeHidesTheScheduleButtons()
{
    TStartedWindow s(WriteThreeSchedules);
    s.w->dataFolder().Ticker().Timer().stop();
    TfrmNotify *notify = s.w->noticeDesk().Window();
    QTRY_VERIFY(notify->isVisible());
    notify->accept();
    QTRY_COMPARE(notify->current().text, QStringLiteral("電話"));
    notify->Enqueue({TNotice::nkAlarm, QStringLiteral("Quillmereの備忘録通知"), QStringLiteral("備忘録の期限がきました。"),
                     QStringLiteral("牛乳")});
    notify->accept();
    QTRY_COMPARE(notify->current().text, QStringLiteral("牛乳"));
    QVERIFY(!notify->btnEditSchedule()->isVisibleTo(notify));
    QVERIFY(!notify->btnDelete()->isVisibleTo(notify));
    s.w->alarmTimer()->Tick(QDateTime(QDate(2026, 12, 9), QTime(19, 0)));
    notify->accept();
    QTRY_COMPARE(notify->current().text, QStringLiteral("夕食"));
    QVERIFY(notify->btnEditSchedule()->isVisibleTo(notify));
    QVERIFY(notify->btnDelete()->isVisibleTo(notify));
}

void TestScheduleFlows::launchFailureIsToldBeforeTheNotice()
{
    QString missing;
    TPreparedHome prepared([&missing](TTestHome &home) {
        missing = home.root() + QStringLiteral("資料/議事録.txt");
        TAlarmTimer store;
        TAlarm2 a = timed(QStringLiteral("議事録を開く"), 9, 9, 30);
        a.ExecuteType = etShellExecute;
        a.ShellExecute.FileName = missing;
        store.AlarmList().Add(a);
        QVERIFY(store.SaveToFile(home.programFolder() + QStringLiteral("schedule.dat")).ok);
    });
    // The hook is in place before the window exists: on a slow machine the
    // first tick comes while the window is still starting.
    TScriptedPrompter prompter;
    TFixedClock clock(TestNow());
    std::unique_ptr<TfrmQuillmereMainWindow> w;
    std::optional<bool> noticeUpAtTheMessage;
    prompter.onMessage = [&] { noticeUpAtTheMessage = w && w->noticeDesk().Window()->isVisible(); };
    w = std::make_unique<TfrmQuillmereMainWindow>(prompter, clock);
    w->show();
    QTRY_VERIFY(w->noticeDesk().Window()->isVisible());
    QCOMPARE(prompter.texts(), QStringList{missing + QStringLiteral("が見つかりません")});
    QCOMPARE(prompter.kinds(), QStringList{QStringLiteral("error")});
    QCOMPARE(noticeUpAtTheMessage, std::optional<bool>(false));
}

void TestScheduleFlows::colourMenuColoursTheRow()
{
    TStartedWindow s(WriteThreeSchedules);
    s.w->dataFolder().Ticker().Timer().stop();
    QTreeView *list = s.w->dayScheduleList();
    list->setCurrentIndex(list->model()->index(1, 0));
    auto *colors = s.w->scheduleMenu()->findChild<TScheduleColorMenu *>(QStringLiteral("pmnuColor"));
    QVERIFY(colors);
    Q_EMIT colors->Chosen(10); // Red
    QCOMPARE(list->model()->index(1, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
    QCOMPARE(list->currentIndex().row(), 1);
    QVERIFY(!list->model()->index(0, 1).data(Qt::ForegroundRole).isValid());
    Q_EMIT colors->Chosen(0); // デフォルト
    QVERIFY(!list->model()->index(1, 1).data(Qt::ForegroundRole).isValid());
    // Kept for the next save, which the exit makes.
    s.w->SaveAll();
    TAlarmTimer reread;
    QVERIFY(reread.LoadFromFile(scheduleFile(s), false).ok());
    QCOMPARE(int(reread.AlarmList().Items(1)->UseColor), 0);
}

void TestScheduleFlows::dropMovesOrCopies_data()
{
    QTest::addColumn<bool>("copy");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QStringList>("saved");
    QTest::newRow("move") << false << true
                          << QStringList{QStringLiteral("会議@2026/12/09 09:30"), QStringLiteral("夕食@2026/12/09 19:00"),
                                         QStringLiteral("電話@2026/12/24 09:30")};
    QTest::newRow("copy") << true << true
                          << QStringList{QStringLiteral("会議@2026/12/09 09:30"), QStringLiteral("電話@2026/12/09 09:30"),
                                         QStringLiteral("夕食@2026/12/09 19:00"), QStringLiteral("電話@2026/12/24 09:30")};
    QTest::newRow("No") << false << false
                        << QStringList{QStringLiteral("会議@2026/12/09 09:30"), QStringLiteral("電話@2026/12/09 09:30"),
                                       QStringLiteral("夕食@2026/12/09 19:00")};
}

void TestScheduleFlows::dropMovesOrCopies()
{
    QFETCH(bool, copy);
    QFETCH(bool, answer);
    QFETCH(QStringList, saved);
    TStartedWindow s(WriteThreeSchedules);
    s.w->dataFolder().Ticker().Timer().stop();
    s.prompter.clear();
    s.prompter.answers = {answer};
    QCOMPARE(s.w->scheduleFlows().Drop(scheduleNamed(*s.w, QStringLiteral("電話")), QDate(2026, 12, 24), copy), answer);
    QCOMPARE(s.prompter.texts(),
             QStringList{QStringLiteral("[2026/12/09 09:30 電話] を\r\n2026/12/24") +
                         (copy ? QStringLiteral("にコピーします。\r\n") : QStringLiteral("に移動します。\r\n")) +
                         QStringLiteral("よろしいですか？")});
    QCOMPARE(savedTexts(s), saved);
    QCOMPARE(s.w->dayScheduleList()->model()->rowCount(), copy || !answer ? 3 : 2);
}

QTEST_MAIN(TestScheduleFlows)
#include "test_scheduleflows.moc"
