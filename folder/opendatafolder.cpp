#include "folder/opendatafolder.h"

#include "calendar/dateex.h"
#include "calendar/dayfiles.h"
#include "core/appglobal.h"
#include "core/clock.h"
#include "core/datafolders.h"
#include "core/datetime.h"
#include "core/errors.h"
#include "core/prompter.h"
#include "core/settingskeys.h"
#include "core/timedstore.h"
#include "notes/notestore.h"
#include "schedule/alarmtimer.h"
#include "schedule/scheduleio.h"
#include "todo/todofile.h"
#include "todo/todotimer.h"

#include <QFileInfo>
#include <QTimer>

TOpenDataFolder::TOpenDataFolder(TPrompter &prompter, const TClock &clock, QObject *parent)
    : QObject(parent)
    , m_prompter(prompter)
    , m_clock(clock)
    , m_schedules(new TAlarmTimer(this))
    , m_toDo(new TToDoTimer(this))
    , m_ticker(new TStoreTicker(clock, this))
    , m_dayRules(new TZoDateEx(this))
    , m_memos(new TMemoStore(this))
    , m_notes(new TNoteStore(prompter, this))
{
    m_schedules->setObjectName(QStringLiteral("AlarmTimer1"));
    m_schedules->SetEnabled(false);
    m_toDo->setObjectName(QStringLiteral("ToDoTimer1"));
    m_toDo->SetInterval(20000);
    m_toDo->SetEnabled(false);
    // Due on the same beat, the schedules are looked at first.
    m_ticker->Add(*m_schedules);
    m_ticker->Add(*m_toDo);

    const auto dirty = [this] { m_schedulesDirty = true; };
    connect(m_schedules, &TAlarmTimer::Changed, this, dirty);
    connect(m_schedules, &TAlarmTimer::OnAlarm, this, dirty);
    connect(m_schedules, &TAlarmTimer::OnAlert, this, dirty);

    m_dayRules->SetAutoEquinox(true);
    m_dayRules->SetAutoFurikae(true);
}

TOpenDataFolder::~TOpenDataFolder()
{
    StopTimers();
}

void TOpenDataFolder::Open(const QString &path, TAccess access)
{
    StopTimers();
    m_folder = ResolveDataFolder(m_prompter, path);
    m_title = FindDataFolderTitle(m_folder);
    m_paths = TDataFolderPaths(m_folder);
    m_memos->SetFolder(m_paths);
    m_notes->SetFolder(m_paths);
    if (access == ReadWrite) {
        // A folder that cannot be prepared (a full disk) is read all the
        // same: its schedules are shown, and a save says what it could not do.
        try {
            PrepareDataFolder(m_folder);
        } catch (const EQuillmereError &e) {
            m_prompter.Error(e.message());
        }
    }

    const bool keepDamaged = access == ReadWrite;
    const double now = qmdt::fromDateTime(m_clock.now());
    m_toDo->Rewrite([&](TToDoList &items) {
        if (keepDamaged) {
            LoadToDoList(m_paths.ToDoFile(), items, now, m_prompter);
        } else {
            const TToDoLoadResult toDo = ReadToDoList(m_paths.ToDoFile(), items, now);
            if (!toDo.ok)
                m_prompter.Error(toDo.message);
        }
    });
    if (keepDamaged) {
        LoadSchedules(*m_schedules, m_prompter, m_paths.ScheduleFile());
    } else {
        const TScheduleLoadResult schedules = m_schedules->LoadFromFile(m_paths.ScheduleFile(), false);
        if (!schedules.ok())
            m_prompter.Error(schedules.message);
    }
    m_schedulesDirty = false;
    LoadDayFiles(*m_dayRules, m_paths, m_prompter,
                 keepDamaged ? TDayFilesAccess::ReadWrite : TDayFilesAccess::ReadOnly);
    m_open = true;
    Q_EMIT Opened();
}

void TOpenDataFolder::Close()
{
    StopTimers();
    m_scheduleSavePending = false;
    m_schedules->Clear();
    m_toDo->Rewrite([](TToDoList &items) { items.Clear(); });
    for (TZoDayItemList *list : {m_dayRules->HolidayList(), m_dayRules->SpecialDayList(), m_dayRules->CustomDayOffList()})
        list->Clear();
    m_open = false;
    Q_EMIT Closed();
}

void TOpenDataFolder::StartTimers()
{
    m_schedules->SetEnabled(true);
    m_toDo->SetEnabled(true);
}

void TOpenDataFolder::StopTimers()
{
    m_schedules->SetEnabled(false);
    m_toDo->SetEnabled(false);
}

void TOpenDataFolder::SaveAll()
{
    const QString folder = QFileInfo(m_folder).isDir() ? m_folder : Global().ProgramFolder;
    try {
        setting::SetDataFolder(folder);
    } catch (const EQuillmereError &) {
        // A settings file that cannot be written must not keep the data from
        // being saved.
    }
    Q_EMIT SavingTexts();
    if (m_open && m_schedulesDirty)
        SaveSchedules();
}

bool TOpenDataFolder::SaveSchedules()
{
    const bool saved = ::SaveSchedules(*m_schedules, m_prompter, m_paths.ScheduleFile());
    if (saved)
        m_schedulesDirty = false;
    return saved;
}

void TOpenDataFolder::RequestScheduleSave()
{
    if (m_scheduleSavePending)
        return;
    m_scheduleSavePending = true;
    QTimer::singleShot(0, this, [this] {
        if (!m_scheduleSavePending)
            return;
        m_scheduleSavePending = false;
        if (m_open)
            SaveSchedules();
    });
}

bool TOpenDataFolder::SaveToDo()
{
    const TToDoSaveResult result = SaveToDoList(m_paths.ToDoFile(), m_toDo->Items());
    if (!result.ok)
        m_prompter.Error(result.message);
    return result.ok;
}
