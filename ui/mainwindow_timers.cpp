#include "ui/mainwindow.h"

#include "core/appglobal.h"
#include "core/clock.h"
#include "core/datetime.h"
#include "core/prompter.h"
#include "schedule/alarmtimer.h"
#include "schedule/noticetitle.h"
#include "schedule/scheduleio.h"
#include "todo/todonotice.h"
#include "todo/todotimer.h"
#include "folder/opendatafolder.h"
#include "schedule/notifywindow.h"
#include "ui/launcher.h"

#include <QApplication>
#include <QTimer>

namespace {
// A window started hidden in the tray is never painted; its due schedules
// wait no longer than this.
constexpr int kAtOnceTickFallbackMs = 200;
} // namespace

TfrmNotify *TfrmQuillmereMainWindow::notifyWindow()
{
    // Most starts show no notice; building the window would only delay the
    // first picture.
    if (!m_notify) {
        m_notify = new TfrmNotify(m_prompter, this);
        connectNotifyWindow(m_notify);
    }
    return m_notify;
}

TAlarmTimer *TfrmQuillmereMainWindow::alarmTimer() const
{
    return &m_folder->Schedules();
}

QTimer *TfrmQuillmereMainWindow::alarmClock() const
{
    return &m_folder->AlarmClock();
}

TToDoTimer *TfrmQuillmereMainWindow::toDoTimer() const
{
    return &m_folder->ToDo();
}

void TfrmQuillmereMainWindow::createTimers()
{
    TAlarmTimer *alarms = &m_folder->Schedules();
    connect(alarms, &TAlarmTimer::BusyChanged, this, [](bool busy) {
        if (busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    });
    connect(alarms, &TAlarmTimer::OnAlarm, this, &TfrmQuillmereMainWindow::AlarmTimer1Alarm);
    connect(alarms, &TAlarmTimer::OnAlert, this, &TfrmQuillmereMainWindow::AlarmTimer1Alert);
    connect(alarms, &TAlarmTimer::OnExecute, this, &TfrmQuillmereMainWindow::AlarmTimer1Execute);
    // The message of a schedule joins the notifications instead of a modal
    // box, so a tick never waits on the user and no later alarm is held up.
    connect(alarms, &TAlarmTimer::OnMessage, this, [this](TAlarm2 *, const QString &text) {
        notifyWindow()->Enqueue({TNotice::nkAlarm, Global().AppTitle, QString(), text});
    });
    connect(m_folder, &TOpenDataFolder::ToDoNoticeDue, this, &TfrmQuillmereMainWindow::showToDoNotice);
}

void TfrmQuillmereMainWindow::showToDoNotice(const TToDoNotice &n)
{
    notifyWindow()->Enqueue({n.style == TToDoNotice::nsAlarm ? TNotice::nkAlarm : TNotice::nkAlert, n.caption, n.title, n.text});
}

void TfrmQuillmereMainWindow::stopTimers()
{
    m_minuteTimer->stop();
    m_folder->StopTimers();
}

void TfrmQuillmereMainWindow::startTimers()
{
    m_folder->StartTimers();
    // A schedule due right now is not kept waiting for the first interval;
    // the check runs once the window is up, as start-up schedules may open
    // files and each of them stamps the schedule file.
    afterNextPaint(
        [this] {
            if (m_folder->Schedules().Enabled())
                m_folder->Schedules().Tick(m_clock.now());
        },
        kAtOnceTickFallbackMs);
}

bool TfrmQuillmereMainWindow::SaveScheduleFile()
{
    return m_folder->SaveSchedules();
}

void TfrmQuillmereMainWindow::AlarmTimer1Alarm(TAlarm2 *alarm)
{
    if (!alarm)
        return;
    // A schedule that only starts a file has nothing to show; its stamp is saved all the same.
    if (!alarm->Lines.isEmpty())
        notifyWindow()->Enqueue({TNotice::nkAlarm, AlarmCaption(), AlarmTitle(), JoinedLines(*alarm), alarm});
    m_folder->RequestScheduleSave();
}

void TfrmQuillmereMainWindow::AlarmTimer1Alert(TAlarm2 *alarm, const QDateTime &alarmDate)
{
    if (!isStarted() || !alarm || alarm->Lines.isEmpty())
        return;
    m_folder->RequestScheduleSave();
    const std::optional<QString> title = NoticeTitle(alarm->PreviouseAlert, m_clock.now().date(), alarmDate);
    if (title)
        notifyWindow()->Enqueue({TNotice::nkAlert, AlertCaption(), *title, JoinedLines(*alarm), alarm});
}

void TfrmQuillmereMainWindow::AlarmTimer1Execute(TAlarm2 *alarm)
{
    if (!alarm)
        return;
    // The timer raises this before the schedule's notification, so a failure
    // is told first and the notification follows it.
    ExecuteShell(alarm->ShellExecute, m_prompter);
}
