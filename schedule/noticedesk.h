#pragma once

#include "todo/todonotice.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QDateTime;
class QWidget;
class TAlarm2;
class TClock;
class TOpenDataFolder;
class TPrompter;
class TfrmNotify;
struct TNotice;

// Where every notice of the open data folder goes: the schedules' alarms,
// advance notices and messages and the ToDo deadlines and their notices come
// here from their stores, wait their turn in the one notification window and
// sound as they come up. The stamps they carry are saved here too.
class TNoticeDesk : public QObject
{
    Q_OBJECT
public:
    // `folder`, `prompter` and `clock` outlive the desk; the window is made
    // over `owner`, the main window, which comes up with it.
    TNoticeDesk(TOpenDataFolder &folder, TPrompter &prompter, const TClock &clock, QWidget *owner);

    // Until the program has finished starting, ToDo notices are stamped and
    // saved but not shown.
    void SetStartupFinished(bool finished);

    // The notification window, made when the first notice comes.
    TfrmNotify *Window();
    // Brings a notice on screen to the top; false when none is up.
    bool RaiseShown();
    // The exit: the notice on screen goes without waiting for the user.
    void Hide();

    // Plays a notice's sound (empty: the desktop's information sound); tests
    // listen in its place. Nothing is played while it is empty.
    std::function<void(const QString &fileName)> PlaySound;

Q_SIGNALS:
    // The user asked to edit the schedule of the notice shown.
    void EditRequested(TAlarm2 *schedule);
    // The user asked (and, with DeleteMessage on, confirmed) to delete it.
    void DeleteRequested(TAlarm2 *schedule);

private:
    void enqueue(const TNotice &notice);
    void scheduleAlarm(TAlarm2 *schedule);
    void scheduleAlert(TAlarm2 *schedule, const QDateTime &alarmDate);
    void keepOnTop();

    TOpenDataFolder &m_folder;
    TPrompter &m_prompter;
    const TClock &m_clock;
    QWidget *m_owner;
    QPointer<TfrmNotify> m_window;
    TToDoNotifier m_toDo;
};
