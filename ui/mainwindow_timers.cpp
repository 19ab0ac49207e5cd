#include "ui/mainwindow.h"

#include "core/clock.h"
#include "folder/opendatafolder.h"
#include "schedule/alarmtimer.h"
#include "schedule/noticedesk.h"
#include "todo/todotimer.h"
#include "ui/launcher.h"
#include "ui/sound.h"

#include <QApplication>
#include <QTimer>

namespace {
// A window started hidden in the tray is never painted; its due schedules
// wait no longer than this.
constexpr int kAtOnceTickFallbackMs = 200;
} // namespace

TAlarmTimer *TfrmQuillmereMainWindow::alarmTimer() const
{
    return &m_folder->Schedules();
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
    // The timer raises this before the schedule's notification, so a failure
    // is told first and the notification follows it.
    connect(alarms, &TAlarmTimer::OnExecute, this, [this](TAlarm2 *alarm) {
        if (alarm)
            ExecuteShell(alarm->ShellExecute, m_prompter);
    });
    m_notices = new TNoticeDesk(*m_folder, m_prompter, m_clock, this);
    m_notices->PlaySound = PlayNotifySound;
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
