#include "core/clock.h"
#include "core/cp932.h"
#include "core/settingskeys.h"
#include "schedule/noticedesk.h"
#include "schedule/notifywindow.h"
#include "schedule/showschedules.h"
#include "support/scriptedprompter.h"
#include "support/testhome.h"
#include "ui/hotkey.h"
#include "ui/mainwindow.h"
#include "ui/singleinstance.h"
#include "ui/tray.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QtTest>

namespace {

const QDateTime kMorning(QDate(2026, 12, 9), QTime(9, 30));

struct TWindow
{
    TTestHome home;
    TScriptedPrompter prompter;
    TFixedClock clock{kMorning};
    std::unique_ptr<TfrmQuillmereMainWindow> w;

    explicit TWindow(const QByteArray &settings = "[SETTINGS]\r\nShowScheduleOnStartUp=0\r\n", bool start = true)
    {
        home.setSettings(settings);
        w = std::make_unique<TfrmQuillmereMainWindow>(prompter, clock);
        if (start) {
            w->show();
            QTRY_VERIFY(w->startupFinished());
        }
    }
    // A window destroyed while another of its windows is up hands the
    // activation over in the middle of its destruction.
    ~TWindow()
    {
        for (QWidget *other : QApplication::topLevelWidgets())
            if (other != w.get() && other->isVisible())
                other->hide();
    }
};

QStringList captions(const QMenu *menu)
{
    QStringList out;
    for (const QAction *a : menu->actions())
        out << (a->isSeparator() ? QStringLiteral("-") : a->text() + (a->isEnabled() ? "" : " [off]"));
    return out;
}

QAction *action(const TWindow &t, const char *name)
{
    return t.w->action(QString::fromLatin1(name));
}

} // namespace

class TestTray : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void hotKeyText_data();
    void hotKeyText();
    void socketFolder_data();
    void socketFolder();
    void trayMenuInItsOrder();
    void escHidesIntoTheTrayAndRestoreBringsBack();
    void withoutTrayTheWindowOnlyMinimises();
    void savedMinimisedStartsMinimised();
    void startedHiddenUntilRestored_data();
    void startedHiddenUntilRestored();
    void hotKeyThatCannotBeRegisteredIsSaid();
    void upcomingSchedulesAfterTheFirstTick_data();
    void upcomingSchedulesAfterTheFirstTick();
    void upcomingSchedulesAtCloseBeforeSaving();
    void unattendedCloseShowsNothing();
};

void TestTray::hotKeyText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<uint>("keysym");
    QTest::addColumn<uint>("modifiers");
    QTest::addColumn<QString>("trigger");
    // X core masks: Shift 1, Control 4, Mod1 (Alt) 8.
    QTest::newRow("default") << "Ctrl+F1" << 0xffbeu << 4u << "CTRL+F1";
    QTest::newRow("F12 alone") << "F12" << 0xffc9u << 0u << "F12";
    QTest::newRow("letter") << "Shift+Ctrl+Q" << uint('q') << 5u << "SHIFT+CTRL+q";
    QTest::newRow("digit with Alt") << "Alt+7" << uint('7') << 8u << "ALT+7";
    QTest::newRow("stored PgDn") << "Ctrl+Alt+PgDn" << 0xff56u << 12u << "CTRL+ALT+Page_Down";
    QTest::newRow("stored BkSp") << "Shift+BkSp" << 0xff08u << 1u << "SHIFT+BackSpace";
    QTest::newRow("Ins") << "Ctrl+Ins" << 0xff63u << 4u << "CTRL+Insert";
    QTest::newRow("Space") << "Ctrl+Space" << 0x20u << 4u << "CTRL+space";
    QTest::newRow("any case") << "ctrl+shift+home" << 0xff50u << 5u << "CTRL+SHIFT+Home";
    QTest::newRow("empty") << "" << 0u << 0u << "";
    QTest::newRow("modifier only") << "Ctrl+" << 0u << 0u << "";
    QTest::newRow("unknown key") << "Ctrl+Bogus" << 0u << 0u << "";
    QTest::newRow("unknown modifier") << "Win+A" << 0u << 0u << "";
    QTest::newRow("F25") << "Ctrl+F25" << 0u << 0u << "";
}

void TestTray::hotKeyText()
{
    QFETCH(QString, text);
    QFETCH(uint, keysym);
    QFETCH(uint, modifiers);
    QFETCH(QString, trigger);
    const THotKeySpec key = ParseHotKey(text);
    QCOMPARE(key.isValid(), keysym != 0);
    QCOMPARE(uint(key.keysym), keysym);
    QCOMPARE(uint(key.modifiers), modifiers);
    QCOMPARE(key.portalTrigger, trigger);
}

void TestTray::socketFolder_data()
{
    QTest::addColumn<QByteArray>("runtime");
    QTest::addColumn<bool>("set");
    QTest::addColumn<QString>("folder");
    QTest::newRow("runtime folder") << QByteArray("/run/user/1000") << true << "/run/user/1000/";
    QTest::newRow("with its slash") << QByteArray("/run/user/1000/") << true << "/run/user/1000/";
    QTest::newRow("empty") << QByteArray() << true << QDir::tempPath() + "/";
    QTest::newRow("unset") << QByteArray() << false << QDir::tempPath() + "/";
}

void TestTray::socketFolder()
{
    QFETCH(QByteArray, runtime);
    QFETCH(bool, set);
    QFETCH(QString, folder);
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    const bool wasSet = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
    if (set)
        qputenv("XDG_RUNTIME_DIR", runtime);
    else
        qunsetenv("XDG_RUNTIME_DIR");
    const QString got = TSingleInstance::SocketFolder();
    if (wasSet)
        qputenv("XDG_RUNTIME_DIR", saved);
    else
        qunsetenv("XDG_RUNTIME_DIR");
    QCOMPARE(got, folder);
}

void TestTray::trayMenuInItsOrder()
{
    TWindow t({}, false);
    const QMenu *menu = t.w->trayIcon()->menu();
    const QString find = action(t, "acFind")->isEnabled() ? QStringLiteral("検索(&F)") : QStringLiteral("検索(&F) [off]");
    QCOMPARE(captions(menu), (QStringList{find, "-", "予定新規作成(&N)...", "備忘録新規作成(B)...",
                                          "ページ新規作成(&P)", "-", "元の大きさに戻す(&R)", "終了(&X) [off]"}));
    QCOMPARE(t.w->trayIcon()->icon()->toolTip(), t.w->windowTitle());
    QVERIFY(!t.w->trayIcon()->icon()->icon().isNull());
    t.w->show();
    QTRY_VERIFY(t.w->startupFinished());
    QVERIFY(menu->actions().last()->isEnabled());

    // A tray command brings the window back first.
    t.w->TrayAvailable = [] { return true; };
    t.w->MinimizeToTray();
    QVERIFY(!t.w->isVisible());
    menu->actions().at(4)->trigger();
    QVERIFY(t.w->isVisible());
    QCOMPARE(t.w->currentView(), mvNote);
}

void TestTray::escHidesIntoTheTrayAndRestoreBringsBack()
{
    TWindow t;
    t.w->TrayAvailable = [] { return true; };
    QVERIFY(QTest::qWaitForWindowExposed(t.w.get()));
    TfrmNotify *notify = t.w->noticeDesk().Window();
    notify->Enqueue({TNotice::nkAlarm, "c", "予定の時間です。", "歯医者"});
    QVERIFY(notify->isVisible());
    t.w->activateWindow();
    QTest::keyClick(t.w.get(), Qt::Key_Escape);
    QVERIFY(!t.w->isVisible());
    QVERIFY(t.w->isInTray());
    QVERIFY(notify->isVisible()); // the alarm stays where it is
    t.w->RestoreMainWindow();
    QVERIFY(t.w->isVisible());
    QVERIFY(!t.w->isMinimized());
    QVERIFY(!t.w->isInTray());

    // The minimise button goes into the tray too.
    t.w->showMinimized();
    QTRY_VERIFY(!t.w->isVisible());
    QVERIFY(t.w->isInTray());
    Q_EMIT t.w->trayIcon()->clicked();
    QVERIFY(t.w->isVisible());
    QVERIFY(!t.w->isMinimized());
}

void TestTray::withoutTrayTheWindowOnlyMinimises()
{
    TWindow t;
    t.w->TrayAvailable = [] { return false; };
    t.w->MinimizeToTray();
    QVERIFY(t.w->isVisible());
    QVERIFY(t.w->isMinimized());
    QVERIFY(!t.w->isInTray());
    QTest::qWait(20);
    QVERIFY(t.w->isVisible()); // never hidden behind the user's back
    t.w->RestoreMainWindow();
    QVERIFY(!t.w->isMinimized());
    QVERIFY(t.w->isVisible());
}

void TestTray::savedMinimisedStartsMinimised()
{
    // The saved state is restored while the window is built, before its tray
    // icon exists.
    TWindow t("[SETTINGS]\r\nShowScheduleOnStartUp=0\r\nWindowState=1\r\n");
    QCOMPARE(t.prompter.texts(), QStringList());
    QTRY_VERIFY(t.w->isMinimized() || t.w->isInTray());
    t.w->RestoreMainWindow();
    QVERIFY(t.w->isVisible());
    QVERIFY(!t.w->isMinimized());
}

void TestTray::startedHiddenUntilRestored_data()
{
    QTest::addColumn<bool>("tray");
    QTest::newRow("tray") << true;
    QTest::newRow("no tray") << false;
}

void TestTray::startedHiddenUntilRestored()
{
    QFETCH(bool, tray);
    TWindow t("[SETTINGS]\r\nShowScheduleOnStartUp=0\r\nShowMinimize=1\r\n", false);
    t.w->TrayAvailable = [tray] { return tray; };
    t.w->StartHidden();
    QTRY_VERIFY(t.w->startupFinished());
    QCOMPARE(t.w->isVisible(), !tray);
    QCOMPARE(t.w->isInTray(), tray);
    QVERIFY(tray || t.w->isMinimized());
    t.w->RestoreMainWindow();
    QVERIFY(t.w->isVisible());
    QVERIFY(!t.w->isMinimized());
}

void TestTray::hotKeyThatCannotBeRegisteredIsSaid()
{
    TWindow good;
    QCOMPARE(good.prompter.texts(), QStringList());
    TWindow bad("[SETTINGS]\r\nShowScheduleOnStartUp=0\r\nHotKey=Ctrl+Bogus\r\n");
    // The key is registered once the first picture is up.
    QTRY_COMPARE(bad.prompter.kinds(), QStringList{"info"});
    QCOMPARE(bad.prompter.texts(), QStringList{"ホットキーの設定に失敗しました"});
    QVERIFY(bad.w->isVisible()); // and the program runs on
    bad.w->ReleaseAppHotKey();
    bad.w->RegisterAppHotKey();
    QCOMPARE(bad.prompter.texts().size(), 2);
}

void TestTray::upcomingSchedulesAfterTheFirstTick_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<bool>("shown");
    QTest::newRow("default") << QByteArray() << true;
    QTest::newRow("switched off") << QByteArray("[SETTINGS]\r\nShowScheduleOnStartUp=0\r\n") << false;
}

void TestTray::upcomingSchedulesAfterTheFirstTick()
{
    QFETCH(QByteArray, settings);
    QFETCH(bool, shown);
    TWindow t(settings, false);
    QVERIFY(!t.w->upcomingWindow());
    t.w->show();
    QTRY_VERIFY(t.w->startupFinished());
    QCOMPARE(t.w->upcomingWindow() != nullptr, shown);
    if (!shown)
        return;
    auto *upcoming = qobject_cast<TfrmShowSchedules *>(t.w->upcomingWindow());
    QVERIFY(upcoming && upcoming->isVisible() && !upcoming->isModal());
    QCOMPARE(upcoming->mode(), TfrmShowSchedules::smStartUp);
    QCOMPARE(upcoming->lblGreetings()->text(), QStringLiteral("おはようございます。"));
    upcoming->chkShowSchedules()->setChecked(true);
    upcoming->btnOK()->click();
    QTRY_VERIFY(!t.w->upcomingWindow()); // freed once closed
    QVERIFY(!setting::ShowScheduleOnStartUp());
}

void TestTray::upcomingSchedulesAtCloseBeforeSaving()
{
    TWindow t("[SETTINGS]\r\nShowScheduleOnStartUp=0\r\nOnClose=1\r\n");
    const QString memo = t.home.programFolder() + QStringLiteral("Memo/20261209.txt");
    t.w->memMemo()->setFocus();
    QTest::keyClicks(t.w->memMemo(), QStringLiteral("memo"));
    bool seen = false;
    bool savedBefore = true;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<TfrmShowSchedules *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        seen = true;
        QCOMPARE(dialog->mode(), TfrmShowSchedules::smClosing);
        QCOMPARE(dialog->chkShowSchedules()->text(), QStringLiteral("次回から今後の予定を終了時に表示しない。"));
        savedBefore = QFileInfo::exists(memo);
        dialog->chkShowSchedules()->setChecked(true);
        dialog->btnOK()->click();
    });
    t.w->close();
    QVERIFY(seen);
    QVERIFY(!savedBefore);
    QCOMPARE(cp932::decode(t.home.read(memo)), QStringLiteral("memo"));
    QVERIFY(!setting::OnClose());
}

void TestTray::unattendedCloseShowsNothing()
{
    TWindow t("[SETTINGS]\r\nShowScheduleOnStartUp=0\r\nOnClose=1\r\n");
    t.w->setUnattended(true);
    bool modal = false;
    QTimer::singleShot(0, [&] {
        modal = QApplication::activeModalWidget() != nullptr;
        if (auto *w = QApplication::activeModalWidget())
            w->close();
    });
    t.w->close();
    QVERIFY(!modal);
    QVERIFY(setting::OnClose());
    QVERIFY(!t.w->trayIcon()->icon()->isVisible());
}

QTEST_MAIN(TestTray)
#include "test_tray.moc"
