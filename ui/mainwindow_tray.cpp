// The program lives in the background: the tray icon and its menu, the
// global hot key, hiding into the tray and coming back, and the upcoming
// schedules shown once start-up has finished and at the exit.
#include "ui/mainwindow.h"

#include "core/appglobal.h"
#include "core/clock.h"
#include "core/prompter.h"
#include "core/settingskeys.h"
#include "folder/opendatafolder.h"
#include "schedule/alarmtimer.h"
#include "schedule/noticedesk.h"
#include "schedule/showschedules.h"
#include "texts/upcoming.h"
#include "todo/todotimer.h"
#include "ui/hotkey.h"
#include "ui/tray.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QShortcut>
#include <QSystemTrayIcon>
#include <QTimer>

namespace {

const QString kHotKeyFailed = QStringLiteral("ホットキーの設定に失敗しました");

} // namespace

bool TfrmQuillmereMainWindow::SystemTrayAvailable()
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void TfrmQuillmereMainWindow::createTray()
{
    m_tray = new TTrayIcon(this);
    const auto fromTray = [this](const char *command) {
        return [this, command] {
            RestoreMainWindow();
            action(QString::fromLatin1(command))->trigger();
        };
    };
    m_tray->AddItem(QStringLiteral("検索(&F)"), fromTray("acFind"), action(QStringLiteral("acFind")));
    m_tray->AddSeparator();
    m_tray->AddItem(QStringLiteral("予定新規作成(&N)..."), fromTray("acNewSchedule"), action(QStringLiteral("acNewSchedule")));
    m_tray->AddItem(QStringLiteral("備忘録新規作成(B)..."), fromTray("acNewToDo"), action(QStringLiteral("acNewToDo")));
    m_tray->AddItem(QStringLiteral("ページ新規作成(&P)"), fromTray("acNewNoteItem"), action(QStringLiteral("acNewNoteItem")));
    m_tray->AddSeparator();
    m_tray->AddItem(QStringLiteral("元の大きさに戻す(&R)"), [this] { RestoreMainWindow(); });
    m_tray->AddItem(QStringLiteral("終了(&X)"), [this] { close(); }, m_acExit);
    m_tray->SetHint(windowTitle());
    connect(this, &QWidget::windowTitleChanged, m_tray, &TTrayIcon::SetHint);
    connect(m_tray, &TTrayIcon::clicked, this, [this] {
        if (m_loaded && m_startupFinished)
            RestoreMainWindow();
    });
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    esc->setObjectName(QStringLiteral("scMinimizeToTray"));
    connect(esc, &QShortcut::activated, this, &TfrmQuillmereMainWindow::MinimizeToTray);

    m_hotKey = new TAppHotKey(this);
    connect(m_hotKey, &TAppHotKey::activated, this, &TfrmQuillmereMainWindow::RestoreMainWindow);
    connect(m_hotKey, &TAppHotKey::failed, this, [this] { m_prompter.Info(kHotKeyFailed); });
}

void TfrmQuillmereMainWindow::RegisterAppHotKey()
{
    if (m_hotKey->Register(setting::HotKey()) == TAppHotKey::hrFailed)
        m_prompter.Info(kHotKeyFailed);
}

void TfrmQuillmereMainWindow::ReleaseAppHotKey()
{
    m_hotKey->Release();
}

void TfrmQuillmereMainWindow::RestoreMainWindow()
{
    if (!m_loaded)
        return;
    m_inTray = false;
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
    if (m_notices->RaiseShown())
        return;
    // A dialog that was open when the program went into the tray comes back
    // in front of the window it belongs to.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w != this && w->isVisible() && qobject_cast<QDialog *>(w)) {
            w->raise();
            w->activateWindow();
            return;
        }
    }
}

void TfrmQuillmereMainWindow::MinimizeToTray()
{
    // Without a notification area a hidden window could not be got back:
    // the ordinary minimise keeps its task-bar button.
    if (!TrayAvailable()) {
        if (!isMinimized())
            showMinimized();
        return;
    }
    m_inTray = true;
    hide();
}

void TfrmQuillmereMainWindow::StartHidden()
{
    if (TrayAvailable())
        m_inTray = true;
    else
        showMinimized();
}

void TfrmQuillmereMainWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // The minimise button puts the window into the tray, once the window
    // system has finished minimising it.
    if (event->type() == QEvent::WindowStateChange && isMinimized() && !m_closing && TrayAvailable())
        QTimer::singleShot(0, this, [this] {
            if (isMinimized() && !m_closing)
                MinimizeToTray();
        });
}

QWidget *TfrmQuillmereMainWindow::upcomingWindow() const
{
    return m_upcoming;
}

void TfrmQuillmereMainWindow::showStartUpSchedules()
{
    auto *w = new TfrmShowSchedules(
        TfrmShowSchedules::smStartUp,
        BuildUpcomingSchedules(m_folder->Schedules().AlarmList(), m_folder->ToDo().Items(), m_clock.now()), this);
    w->setAttribute(Qt::WA_DeleteOnClose);
    m_upcoming = w;
    connect(w, &QObject::destroyed, this, [this, w] {
        if (m_upcoming == w)
            m_upcoming = nullptr;
    });
    w->show();
}

void TfrmQuillmereMainWindow::showClosingSchedules()
{
    if (m_unattended || !setting::OnClose())
        return;
    // No parent: the main window is disabled and hidden by now.
    TfrmShowSchedules w(TfrmShowSchedules::smClosing,
                        BuildUpcomingSchedules(m_folder->Schedules().AlarmList(), m_folder->ToDo().Items(), m_clock.now()));
    w.exec();
}
