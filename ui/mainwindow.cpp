#include "ui/mainwindow.h"

#include "calendar/zocalendarcontrol.h"
#include "core/appglobal.h"
#include "core/clock.h"
#include "core/datafolders.h"
#include "core/errors.h"
#include "core/profile.h"
#include "core/prompter.h"
#include "core/settingskeys.h"
#include "folder/opendatafolder.h"
#include "widgets/editorhelpers.h"
#include "widgets/fontconv.h"
#include "widgets/statusclock.h"
#include "notes/notesview.h"
#include "search/schedulemanagerview.h"
#include "schedule/notifywindow.h"
#include "schedule/noticedesk.h"
#include "todo/zochecklistbox.h"
#include "ui/tray.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTimer>

#include <memory>
#include <utility>

namespace {
// How long a start that is never painted (hidden in the tray) waits for its
// tray icon and hot key.
constexpr int kTrayFallbackMs = 200;
} // namespace

TfrmQuillmereMainWindow::TfrmQuillmereMainWindow(TPrompter &prompter, TClock &clock, QWidget *parent)
    : QMainWindow(parent), m_prompter(prompter), m_clock(clock)
{
    // Building the window reads some two hundred settings.
    const TProfileFile::TReadScope settingsReadOnce;
    setObjectName(QStringLiteral("TfrmQuillmereMainWindow"));

    m_folder = new TOpenDataFolder(m_prompter, m_clock, this);
    m_minuteTimer = new QTimer(this);
    m_minuteTimer->setObjectName(QStringLiteral("Timer1"));
    connect(m_minuteTimer, &QTimer::timeout, this, &TfrmQuillmereMainWindow::MinuteTimerTick);

    createActions();
    createWidgets();
    createTextEditMenu();
    createTimers();
    createScheduleCommands();
    connect(m_folder, &TOpenDataFolder::SavingTexts, this, &TfrmQuillmereMainWindow::SaveData);
    createMenus();
    createToolBars();

    // The folder named by the settings is opened first; the folder menu is
    // built around it afterwards.
    const QString path = ConfiguredDataFolder();
    OpenDataFolder(FindDataFolderTitle(path), path);
    if (RebuildDataFolderMenu() == 0) {
        if (QAction *item = AddDataFolderEntry(kDefaultDataFolderTitle, Global().ProgramFolder, true))
            item->setChecked(true);
        // The first start had no registered folder to name in the title.
        const TGlobal &g = Global();
        if (m_folder->Title().isEmpty() && m_folder->Folder() == g.ProgramFolder) {
            m_folder->SetTitle(kDefaultDataFolderTitle);
            setWindowTitle(g.AppTitle + QStringLiteral(" - ") + kDefaultDataFolderTitle);
        }
    }
    createTray();
    // The tray host and the display server's key grab answer over their own
    // connections; the first picture does not wait for them. A start hidden
    // in the tray is never painted and gets them a moment later.
    afterNextPaint(
        [this] {
            m_tray->Show();
            RegisterAppHotKey();
        },
        kTrayFallbackMs);
}

TfrmQuillmereMainWindow::~TfrmQuillmereMainWindow()
{
    // Hidden while its members live: hiding hands the activation on, and
    // the focus change repaints the calendar, which asks this window.
    hide();
    // The children die after this object has stopped being a main window;
    // whatever they signal on the way out must not reach its slots.
    for (QObject *child : findChildren<QObject *>())
        QObject::disconnect(child, nullptr, this, nullptr);
}

QPlainTextEdit *TfrmQuillmereMainWindow::memNoteContents()
{
    return notesView()->memNote();
}

void TfrmQuillmereMainWindow::applyColors()
{
    const TProfileFile::TReadScope settingsReadOnce;
    Global().ViewColors = {
        setting::BkColorMemo(),         setting::BkColorSchedule(),       setting::BkColorMonthlyMemo(),
        setting::BkColorNotebook(),     setting::BkColorToDo(),           setting::BkColorNoteCategories(),
        setting::BkColorNoteItems(),    setting::BkColorNoteContents(),   setting::BkColorScheduleList(),
        setting::BkColorAlarm(),        setting::BkColorAlert(),
    };
    m_calendarPage->ApplyColors();
    if (m_toDoView)
        SetBackgroundColor(toDoList(), Global().ViewColors[4]);
    if (m_notesView)
        m_notesView->ApplyColors();
}

void TfrmQuillmereMainWindow::applyFontsAndWrap()
{
    m_calendarPage->ApplyFontsAndWrap();
    if (m_scheduleManager)
        SetRichEditWordWrap(m_scheduleManager->editor(), setting::WordWrapScheduleManager());
    if (m_notesView)
        m_notesView->ApplyFontsAndWrap();
}

void TfrmQuillmereMainWindow::OpenDataFolder(const QString &title, const QString &path)
{
    const TProfileFile::TReadScope settingsReadOnce;
    stopTimers();

    setWindowTitle(Global().AppTitle + QStringLiteral(" - ") + title);

    applyColors();
    // Fonts and wrapping first: set after the texts, they would lay the
    // texts out a second time.
    applyFontsAndWrap();
    // The pages pass over the stores' signals while the folder is read; they
    // are refreshed once, below.
    m_folder->Open(path);
    // The notebook can be large: it is loaded just after the window is
    // painted, or when it is wanted, whichever comes first.
    m_calendarPage->ForgetNotebook();
    afterNextPaint([this] { m_calendarPage->EnsureNotebookLoaded(); }, 1000);
    m_notesPending = true;
    afterNextPaint([this] { EnsureNotesLoaded(); }, 1000);

    applyColors();
    m_startupSchedulesPending = setting::ShowScheduleOnStartUp();
    m_loaded = true;

    m_calendarPage->ApplySettings();
    m_minuteTimer->setInterval(1);
    m_minuteTimer->start();
    startTimers();
    m_calendarPage->ShowFolder();
    RestoreLayout();
}

void TfrmQuillmereMainWindow::afterNextPaint(const std::function<void()> &work, int fallbackMs)
{
    auto pending = std::make_shared<std::function<void()>>(work);
    const auto runOnce = [pending] {
        if (!*pending)
            return;
        const std::function<void()> run = *pending;
        *pending = nullptr;
        run();
    };
    m_afterPaint.push_back(runOnce);
    QTimer::singleShot(fallbackMs, this, runOnce);
}

void TfrmQuillmereMainWindow::paintEvent(QPaintEvent *event)
{
    QMainWindow::paintEvent(event);
    // Queued, so that this picture reaches the screen first.
    for (const std::function<void()> &work : std::exchange(m_afterPaint, {}))
        QTimer::singleShot(0, this, work);
}

void TfrmQuillmereMainWindow::SaveAll()
{
    // A layout that cannot be written never keeps the data from being saved.
    try {
        SaveLayout();
    } catch (const EQuillmereError &) {
    }
    // The folder saves in its order and asks for the editors' texts (SaveData)
    // on the way.
    m_folder->SaveAll();
}

void TfrmQuillmereMainWindow::ClearViews()
{
    m_calendarPage->Clear();
    if (m_notesView)
        m_notesView->Clear();
    // The schedule manager empties itself when the folder closes.
    UpdateSaveStatus();
}

void TfrmQuillmereMainWindow::SwitchDataFolder(QAction *item)
{
    if (!item)
        return;
    const QString title = item->text();
    const QString path = FindDataFolderPath(title);
    setEnabled(false);
    struct Reenable
    {
        QWidget *w;
        ~Reenable() { w->setEnabled(true); }
    } reenable{this};
    CommitCompositions();
    SaveAll();
    if (hasUnsavedTexts()) {
        // The texts of this folder could not be written: it stays open.
        ShowStatusMessage(UnsavedTextStaysNote());
        for (QAction *a : m_dataFolderGroup->actions())
            a->setChecked(a->text() == m_folder->Title());
        return;
    }
    m_folder->Close();
    ClearViews();
    OpenDataFolder(title, path);
    for (QAction *a : m_dataFolderGroup->actions())
        if (a->text() == m_folder->Title())
            a->setChecked(true);
}

QAction *TfrmQuillmereMainWindow::AddDataFolderEntry(const QString &title, const QString &path, bool store)
{
    auto *item = new QAction(title, m_dataFolderGroup);
    item->setCheckable(true);
    item->setData(path);
    m_dataFolderMenu->addAction(item);
    if (store)
        StoreDataFolderEntry(title, path);
    return item;
}

bool TfrmQuillmereMainWindow::RemoveDataFolderEntry(const QString &title, const QString &path)
{
    if (!CanRemoveDataFolder(path, m_folder->Folder()))
        return false;
    for (QAction *a : m_dataFolderGroup->actions()) {
        if (a->text() == title) {
            m_dataFolderMenu->removeAction(a);
            delete a;
            break;
        }
    }
    DeleteDataFolderSlot(title);
    return true;
}

int TfrmQuillmereMainWindow::RebuildDataFolderMenu()
{
    for (QAction *a : m_dataFolderGroup->actions()) {
        m_dataFolderMenu->removeAction(a);
        delete a;
    }
    int count = 0;
    for (const TDataFolderEntry &entry : ReadDataFolderEntries()) {
        QAction *item = AddDataFolderEntry(entry.title, entry.path, false);
        if (entry.path == m_folder->Folder())
            item->setChecked(true);
        ++count;
    }
    return count;
}

void TfrmQuillmereMainWindow::BringToFront()
{
    if (!m_loaded)
        return;
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
}

void TfrmQuillmereMainWindow::MinuteTimerTick()
{
    m_statusClock->Refresh();
    if (!m_loaded)
        return;
    if (m_startupSchedulesPending) {
        m_startupSchedulesPending = false;
        showStartUpSchedules();
    }
    m_startupFinished = true;
    m_notices->SetStartupFinished(true);
    m_calendarPage->SetStartupFinished(true);
    m_acExit->setEnabled(true);
    m_minuteTimer->setInterval(60000);
    UpdateCommandStates();
    SaveData();
}

void TfrmQuillmereMainWindow::closeEvent(QCloseEvent *event)
{
    if (m_exitDone) {
        event->accept();
        return;
    }
    m_closing = true;
    CommitCompositions();
    setEnabled(false);
    hide();
    m_notices->Hide();
    m_tray->Hide();
    stopTimers();
    showClosingSchedules();
    SaveAll();
    if (!mayExitWithUnsavedTexts()) {
        // The user stays with the texts that could not be written.
        m_closing = false;
        setEnabled(true);
        show();
        m_tray->Show();
        m_minuteTimer->start();
        startTimers();
        event->ignore();
        return;
    }
    m_exitDone = true;
    event->accept();
    Q_EMIT exitFinished();
}
