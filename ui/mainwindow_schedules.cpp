// Schedules by hand: the commands that create, edit and delete them (the day
// list's keys, menu, colours and drops are the calendar page's), and what the
// notification window's buttons do.
#include "ui/mainwindow.h"

#include "folder/opendatafolder.h"
#include "schedule/alarmtimer.h"
#include "schedule/noticedesk.h"
#include "ui/scheduleflows.h"

#include <QAction>

TScheduleFlows &TfrmQuillmereMainWindow::scheduleFlows()
{
    return *m_scheduleFlows;
}

void TfrmQuillmereMainWindow::createScheduleCommands()
{
    m_scheduleFlows = new TScheduleFlows(*m_folder, m_prompter, m_clock, this);
    m_scheduleFlows->SetTextEditMenu(m_textEditMenu);
    m_calendarPage->SetScheduleFlows(m_scheduleFlows);
    connect(m_scheduleFlows, &TScheduleFlows::EditorOpenChanged, this, &TfrmQuillmereMainWindow::UpdateCommandStates);
    connect(m_notices, &TNoticeDesk::EditRequested, this, [this](TAlarm2 *schedule) {
        if (isStarted())
            m_scheduleFlows->Edit(schedule);
    });
    connect(m_notices, &TNoticeDesk::DeleteRequested, this, [this](TAlarm2 *schedule) {
        // The window asked already; without a schedule left to delete the
        // file is still brought up to date.
        if (!isStarted() || !schedule || !m_scheduleFlows->Delete(schedule, false))
            SaveScheduleFile();
    });

    action(QStringLiteral("acNewSchedule"))->setStatusTip(QStringLiteral("新しい予定を作成"));
    action(QStringLiteral("acEditSchedule"))->setStatusTip(QStringLiteral("選択されている予定を編集"));
    action(QStringLiteral("acDeleteSchedule"))->setStatusTip(QStringLiteral("選択されている予定を削除"));
    connect(action(QStringLiteral("acNewSchedule")), &QAction::triggered, this, [this] {
        if (!isStarted() || m_closing || m_scheduleFlows->EditorOpen())
            return;
        RestoreMainWindow();
        ShowView(mvScheduleMemo);
        m_scheduleFlows->New(currentDate());
    });
    connect(action(QStringLiteral("acEditSchedule")), &QAction::triggered, m_calendarPage, &TCalendarPage::EditSelectedSchedule);
    connect(action(QStringLiteral("acDeleteSchedule")), &QAction::triggered, this, [this] {
        if (isStarted())
            m_scheduleFlows->Delete(selectedSchedule(), true);
    });
}
