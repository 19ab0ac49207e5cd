#pragma once

#include "core/datafolderpaths.h"
#include "notes/memostore.h"

#include <QObject>
#include <QString>

class TAlarm2;
class TAlarmTimer;
class TClock;
class TNoteStore;
class TPrompter;
class TStoreTicker;
class TToDoTimer;
class TZoDateEx;

// The data folder in use and everything read from it: the ToDo items, the
// schedules, the day rules, the memo and note stores, and the one ticker that
// drives the two timed stores (the schedules' alarms, the ToDo deadlines). It
// opens a folder, saves it, switches to another and closes it in the order
// the program has always followed; windows only show what it holds and listen
// to its stores.
//
// Nothing here knows a widget: the command-line tool opens a folder with the
// same object, and tests drive it with a fixed clock.
class TOpenDataFolder : public QObject
{
    Q_OBJECT
public:
    // `prompter` and `clock` outlive this object.
    TOpenDataFolder(TPrompter &prompter, const TClock &clock, QObject *parent = nullptr);
    ~TOpenDataFolder() override;

    // Opens `path`, or the program folder after the missing-folder message:
    // takes its paths and title, hands them to the stores, makes its
    // sub-folders and template, then reads the ToDo list, the schedules and
    // the day rules, in that order. The timers stay off until StartTimers.
    // `access` ReadOnly keeps a damaged file where it is (the command-line
    // tool never writes).
    enum TAccess { ReadWrite, ReadOnly };
    void Open(const QString &path, TAccess access = ReadWrite);
    // Stops the timers and empties every store; the files stay as they are.
    void Close();
    bool IsOpen() const { return m_open; }

    // The folder as Open was given it (or the program folder in its place),
    // as the DataFolder setting and the folder list name it; its files'
    // paths; the title it is registered under, empty when none.
    const QString &Folder() const { return m_folder; }
    const TDataFolderPaths &Paths() const { return m_paths; }
    const QString &Title() const { return m_title; }
    // The title shown for the folder after a rename, or for the program
    // folder on a first start that registered none.
    void SetTitle(const QString &title) { m_title = title; }

    // The alarm check every ten seconds and the ToDo check every twenty.
    void StartTimers();
    void StopTimers();

    // Everything in memory to disk, in the exit's order: the DataFolder
    // setting, then the texts the windows hold (SavingTexts), then the
    // schedules.
    void SaveAll();
    // Saves the schedules with their stamps; false after the error message.
    bool SaveSchedules();
    // One save of the schedules once the current event is over: however many
    // alarms and notices one tick stamps, the file is written once.
    void RequestScheduleSave();
    // Saves todo.dat; false after the error message.
    bool SaveToDo();

    TAlarmTimer &Schedules() { return *m_schedules; }
    const TAlarmTimer &Schedules() const { return *m_schedules; }
    TToDoTimer &ToDo() { return *m_toDo; }
    TZoDateEx &DayRules() { return *m_dayRules; }
    const TZoDateEx &DayRules() const { return *m_dayRules; }
    TMemoStore &Memos() { return *m_memos; }
    TNoteStore &Notes() { return *m_notes; }
    // Ticks both timed stores with the clock's moment while they are enabled.
    TStoreTicker &Ticker() { return *m_ticker; }

Q_SIGNALS:
    // A folder was opened, or closed for a switch or the exit.
    void Opened();
    void Closed();
    // SaveAll asks the windows to save the texts they hold.
    void SavingTexts();

private:
    TPrompter &m_prompter;
    const TClock &m_clock;
    QString m_folder;
    QString m_title;
    TDataFolderPaths m_paths;
    TAlarmTimer *m_schedules;
    TToDoTimer *m_toDo;
    TStoreTicker *m_ticker;
    TZoDateEx *m_dayRules;
    TMemoStore *m_memos;
    TNoteStore *m_notes;
    bool m_open = false;
    bool m_scheduleSavePending = false;
    // Something in the schedules differs from schedule.dat: an edit, or a
    // stamp a tick set. An exit rewrites the file only then, so a folder that
    // cannot be written costs one message at the exit, not one per file.
    bool m_schedulesDirty = false;
};
