#include "schedule/noticedesk.h"

#include "core/appglobal.h"
#include "core/clock.h"
#include "core/settingskeys.h"
#include "folder/opendatafolder.h"
#include "schedule/alarmtimer.h"
#include "schedule/noticetitle.h"
#include "schedule/notifysound.h"
#include "schedule/notifywindow.h"
#include "todo/todotimer.h"

#include <QGuiApplication>

TNoticeDesk::TNoticeDesk(TOpenDataFolder &folder, TPrompter &prompter, const TClock &clock, QWidget *owner)
    : QObject(owner), m_folder(folder), m_prompter(prompter), m_clock(clock), m_owner(owner)
{
    TAlarmTimer *schedules = &m_folder.Schedules();
    connect(schedules, &TAlarmTimer::OnAlarm, this, &TNoticeDesk::scheduleAlarm);
    connect(schedules, &TAlarmTimer::OnAlert, this, &TNoticeDesk::scheduleAlert);
    // The message of a schedule joins the notifications instead of a modal
    // box, so a tick never waits on the user and no later alarm is held up.
    connect(schedules, &TAlarmTimer::OnMessage, this, [this](TAlarm2 *, const QString &text) {
        enqueue({TNotice::nkAlarm, Global().AppTitle, QString(), text});
    });

    m_toDo.StartupFinished = false;
    m_toDo.Show = [this](const TToDoNotice &n) {
        enqueue({n.style == TToDoNotice::nsAlarm ? TNotice::nkAlarm : TNotice::nkAlert, n.caption, n.title, n.text});
    };
    m_toDo.Save = [this] { m_folder.SaveToDo(); };
    TToDoTimer *toDo = &m_folder.ToDo();
    connect(toDo, &TToDoTimer::OnToDoAlarm, this, [this](TToDo *item) { m_toDo.HandleAlarm(*item, m_clock.now()); });
    connect(toDo, &TToDoTimer::OnToDoAlert, this,
            [this](TToDo *item, double alarmDate) { m_toDo.HandleAlert(*item, alarmDate, m_clock.now()); });

    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive)
            keepOnTop();
    });
}

void TNoticeDesk::SetStartupFinished(bool finished)
{
    m_toDo.StartupFinished = finished;
}

TfrmNotify *TNoticeDesk::Window()
{
    // Most starts show no notice; building the window would only delay the
    // first picture.
    if (m_window)
        return m_window;
    m_window = new TfrmNotify(m_prompter, m_owner);
    connect(m_window, &TfrmNotify::Shown, this, [this] {
        const std::optional<TNotifySound> sound = NotifySoundFor(setting::DoSound(), setting::AlarmSoundFileName());
        if (sound && PlaySound)
            PlaySound(sound->File);
    });
    connect(m_window, &TfrmNotify::EditRequested, this, &TNoticeDesk::EditRequested);
    connect(m_window, &TfrmNotify::DeleteRequested, this, &TNoticeDesk::DeleteRequested);
    // A schedule deleted or replaced while its notice waits keeps its notice,
    // without the buttons that would act on it.
    TfrmNotify *window = m_window;
    const TAlarmTimer &schedules = m_folder.Schedules();
    connect(&schedules, &TAlarmTimer::Changed, window, [&schedules, window] {
        const TAlarmList &list = schedules.AlarmList();
        window->ForgetMissing([&list](const TAlarm2 *s) { return list.IndexOf(s) >= 0; });
    });
    return m_window;
}

bool TNoticeDesk::RaiseShown()
{
    if (!m_window || !m_window->isVisible())
        return false;
    m_window->raise();
    return true;
}

void TNoticeDesk::Hide()
{
    if (m_window)
        m_window->hide();
}

void TNoticeDesk::enqueue(const TNotice &notice)
{
    Window()->Enqueue(notice);
}

void TNoticeDesk::scheduleAlarm(TAlarm2 *schedule)
{
    if (!schedule)
        return;
    // A schedule that only starts a file has nothing to show; its stamp is
    // saved all the same.
    if (!schedule->Lines.isEmpty())
        enqueue({TNotice::nkAlarm, AlarmCaption(), AlarmTitle(), JoinedLines(*schedule), schedule});
    m_folder.RequestScheduleSave();
}

void TNoticeDesk::scheduleAlert(TAlarm2 *schedule, const QDateTime &alarmDate)
{
    if (!schedule || schedule->Lines.isEmpty())
        return;
    m_folder.RequestScheduleSave();
    const std::optional<QString> title = NoticeTitle(schedule->PreviouseAlert, m_clock.now().date(), alarmDate);
    if (title)
        enqueue({TNotice::nkAlert, AlertCaption(), *title, JoinedLines(*schedule), schedule});
}

void TNoticeDesk::keepOnTop()
{
    // Another program came to the front: a notice on screen stays over it,
    // with the main window just under it.
    if (!m_window || !m_window->isVisible())
        return;
    if (m_owner && m_owner->isVisible())
        m_owner->raise();
    m_window->raise();
}
