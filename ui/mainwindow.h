#pragma once

#include "ui/aboutbox.h"
#include "ui/calendarpage.h"

#include <QList>
#include <QMainWindow>
#include <QPixmap>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QActionGroup;
class QDialog;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QStackedWidget;
class QTimer;
class QToolBar;
class TStatusClock;
class TTextEditMenu;
struct TRelatedEntryLists;
class QTreeView;
class TClock;
class TPrompter;
class TTitleBand;
class TNotesView;
class TZoQuillmereCalendar;
class TAlarm2;
class TAlarmTimer;
class TToDoTimer;
class TNoticeDesk;
class TScheduleFlows;
class TOpenDataFolder;
class TAppHotKey;
class TTrayIcon;
class TItemNavigator;
class TfrmSearch;
class TScheduleManagerView;
class TToDoView;
class TZoCheckListBox;

enum TMainView { mvScheduleMemo, mvMonthlyMemo, mvNotebook, mvToDo, mvNote, mvScheduleManager };

// The single document window: it shows the open data folder (which owns the
// stores, their timers and the order of opening, saving and closing) on four
// pages, and holds the commands and the minute timer. Its views follow the
// stores' change signals; no command refreshes a view by hand.
class TfrmQuillmereMainWindow : public QMainWindow
{
    Q_OBJECT
public:
    // `prompter` and `clock` outlive the window.
    TfrmQuillmereMainWindow(TPrompter &prompter, TClock &clock, QWidget *parent = nullptr);
    ~TfrmQuillmereMainWindow() override;

    // --- data folder and lifecycle
    void OpenDataFolder(const QString &title, const QString &path);
    void SaveAll();
    void ClearViews();
    void SwitchDataFolder(QAction *item);
    QAction *AddDataFolderEntry(const QString &title, const QString &path, bool store);
    bool RemoveDataFolderEntry(const QString &title, const QString &path);
    int RebuildDataFolderMenu();
    void BringToFront();
    void MinuteTimerTick();

    bool isLoaded() const { return m_loaded; }
    bool isStarted() const { return m_calendarPage->isStarted(); }
    bool isClosing() const { return m_closing; }
    bool startupFinished() const { return m_startupFinished; }

    // --- views and commands
    void ShowView(TMainView view);
    TMainView currentView() const;
    void UpdateCommandStates();
    void UpdateNavigationState();
    void UpdateSaveStatus();
    // A passing note in the status bar's information panel.
    void ShowStatusMessage(const QString &text);
    QString statusMessage() const;
    void SaveData();
    void UpdateDateTitles() { m_calendarPage->UpdateDateTitles(); }
    void ShowErrorNumber(int number, const QString &text);
    QDate currentDate() const { return m_calendarPage->currentDate(); }

    // --- date navigation (mainwindow_navigation.cpp)
    bool GoToDate(const QDate &date) { return m_calendarPage->GoToDate(date); }
    void UpdateNavigationHints();
    void SetCalendarListStyle(bool list) { m_calendarPage->SetCalendarListStyle(list); }
    QComboBox *yearBox() const { return m_calendarPage->yearBox(); }
    QComboBox *monthBox() const { return m_calendarPage->monthBox(); }
    QWidget *scrollStrip() const { return m_calendarPage->scrollStrip(); }

    // --- memos
    // The note list is not on the first screen either: listed just after the
    // window is painted, or when the notes view is shown, whichever is first.
    void EnsureNotesLoaded();
    // "名前を付けて保存": asks for a file and writes the editor's text there.
    void SaveTextAs(QPlainTextEdit *editor);
    // The save dialog: the chosen file, or empty when cancelled. Tests
    // answer in its place.
    std::function<QString(const QString &startFolder)> AskSaveFileName;
    TTextEditMenu *textEditMenu() const { return m_textEditMenu; }
    // "Quillmere情報" on its first page or its contact page, after the memos
    // are saved so that its counts include them.
    void ShowAboutBox(TAboutBox::TAboutPage first);
    void SaveAllMemos() { m_calendarPage->SaveAllMemos(); }
    // A memo or note page holds text that is not on disk yet.
    bool hasUnsavedTexts() const;
    // Commits every editor's unfinished composition into the editor it was
    // typed in; run before an editor's text is replaced or moved.
    void CommitCompositions();
    QTreeView *dayScheduleList() const { return m_calendarPage->dayScheduleList(); }

    // Widgets and commands by their names, for the parts of the program (and
    // the tests) that drive the window.
    QAction *action(const QString &name) const;
    QMenu *dataFolderMenu() const { return m_dataFolderMenu; }
    QAction *exitAction() const { return m_acExit; }
    QTimer *minuteTimer() const { return m_minuteTimer; }
    TCalendarPage *calendarPage() const { return m_calendarPage; }
    QPlainTextEdit *memMemo() const { return m_calendarPage->memMemo(); }
    QPlainTextEdit *memMonthlyMemo() const { return m_calendarPage->memMonthlyMemo(); }
    QPlainTextEdit *memNotebook() const { return m_calendarPage->memNotebook(); }
    // The notes page is built the first time anything needs it.
    QPlainTextEdit *memNoteContents();
    TNotesView *notesView();
    TTitleBand *titleBand() const { return m_titleBand; }
    QLabel *unsavedPanel() const { return m_statusUnsaved; }
    QTabWidget *dayPane() const { return m_calendarPage->dayPane(); }
    QStackedWidget *pages() const { return m_pages; }
    TZoQuillmereCalendar *calendar() const { return m_calendarPage->calendar(); }
    TOpenDataFolder &dataFolder() const { return *m_folder; }
    TAlarmTimer *alarmTimer() const;
    TToDoTimer *toDoTimer() const;
    // Every notice of the open folder, its window and its sound.
    TNoticeDesk &noticeDesk() const { return *m_notices; }

    // Saves the schedules (their stamps included); false after the error box.
    bool SaveScheduleFile();

    // --- schedules by hand (mainwindow_schedules.cpp)
    TScheduleFlows &scheduleFlows();
    // The schedule of the day list's current row; null for none.
    TAlarm2 *selectedSchedule() const { return m_calendarPage->selectedSchedule(); }
    QMenu *scheduleMenu() const { return m_calendarPage->scheduleMenu(); }

    // --- search and going to an item (mainwindow_navigation_items.cpp)
    TItemNavigator &navigator();
    // "検索(&F)": the search window, made on first use.
    void ShowSearch();
    TfrmSearch *searchWindow() const;

    // --- typing aids (mainwindow_typing.cpp)
    // "短文登録(&T)..." and "キーワードの登録・編集(&K)", modal.
    void ShowSentences();
    void ShowKeyWords();

    // --- the schedule manager page, made the first time it is needed
    TScheduleManagerView *scheduleManager();

    // --- the ToDo page (mainwindow_todo.cpp)
    // Made the first time it is shown.
    TToDoView *toDoView();
    // "新規作成(&N)..." of the ToDo list: the window back from the tray, the
    // ToDo page, the dialog.
    void NewToDo();
    // Shows the ToDo page and selects the first item whose text holds `text`.
    void GoToToDo(const QString &text);

    // --- living in the tray (mainwindow_tray.cpp)
    void RestoreMainWindow();
    void MinimizeToTray();
    // ShowMinimize: only the tray icon until the first restore.
    void StartHidden();
    void RegisterAppHotKey();
    void ReleaseAppHotKey();
    // Nobody is there to answer (a signal or the session's end closes the
    // program): the exit shows no window that waits for the user.
    void setUnattended(bool on) { m_unattended = on; }
    bool isInTray() const { return m_inTray; }
    TTrayIcon *trayIcon() const { return m_tray; }
    TAppHotKey *appHotKey() const { return m_hotKey; }
    // The upcoming schedules shown at start-up, while open.
    QWidget *upcomingWindow() const;
    // Whether the desktop has a notification area; tests answer in its place.
    // Asked from the first state change on, which restoring a window saved
    // minimised makes before the tray icon exists.
    static bool SystemTrayAvailable();
    std::function<bool()> TrayAvailable = &TfrmQuillmereMainWindow::SystemTrayAvailable;

Q_SIGNALS:
    // The exit is over: everything saved, the window's close accepted.
    void exitFinished();

protected:
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // The tray, the hot key and the upcoming schedules (mainwindow_tray.cpp).
    void createTray();
    void showStartUpSchedules();
    void showClosingSchedules();

    // The ToDo page (mainwindow_todo.cpp).
    void createToDoCommands();
    bool toDoHasSelection() const;
    bool toDoHasTicked() const;

    // Building (mainwindow_build.cpp).
    void createWidgets();
    void connectCalendarPage();
    // The pages of the other views are built the first time they are shown.
    QWidget *toDoPage();
    QWidget *scheduleManagerPage();
    void createActions();
    void createSearchCommand();
    void createMenus();
    void createToolBars();
    void createGeneralBar();
    // The view column shows which view is up.
    void markViewButton();
    void connectBarToggle(const char *actionName, QToolBar *bar);
    QAction *addCommand(const QString &name, const QString &caption, const QString &shortcut = {});
    void trackEditor(QPlainTextEdit *editor);
    void watchEditor(QPlainTextEdit *editor);
    QTreeView *scheduleManagerList() const;
    void applyColors();
    void applyFontsAndWrap();

    // Texts (mainwindow_memos.cpp).
    // After the exit's save: true when nothing is left unsaved, or the user
    // leaves it; unattended, what is left goes to the recovery file.
    bool mayExitWithUnsavedTexts();
    void createTextEditMenu();
    // Typing aids (mainwindow_typing.cpp): keywords, dates, sentences and
    // related items for every text field.
    void createTypingAids();
    void useTypingAidsIn(TfrmSearch *search);
    TRelatedEntryLists relatedEntries(const QString &text);
    // Runs `work` just after the next paint, or after `fallbackMs` when no
    // paint comes first (the program may start hidden in the tray).
    void afterNextPaint(const std::function<void()> &work, int fallbackMs);
    bool pasteAsPlainText(QKeyEvent *event);

    // Navigation (mainwindow_navigation.cpp).
    void createNavigationBars();
    void stepDate(int months, int days);
    void goToday();

    // Schedules by hand (mainwindow_schedules.cpp).
    void createScheduleCommands();

    // Timers and notifications (mainwindow_timers.cpp).
    void createTimers();
    void startTimers();
    void stopTimers();
    void connectStores();

    TPrompter &m_prompter;
    TClock &m_clock;

    bool m_loaded = false;
    bool m_closing = false;
    bool m_startupFinished = false;
    // The unsaved mark is looked up in the theme only when first shown.
    QPixmap m_unsavedIcon;
    bool m_notesPending = false;
    TTextEditMenu *m_textEditMenu = nullptr;
    // Work held back until the window's next picture is on screen.
    std::vector<std::function<void()>> m_afterPaint;
    bool m_startupSchedulesPending = false;
    bool m_exitDone = false;

    // Pages and views.
    TTitleBand *m_titleBand = nullptr;
    QToolBar *m_viewBar = nullptr;
    std::array<QAction *, 5> m_viewButtons{};
    QStackedWidget *m_pages = nullptr;
    TCalendarPage *m_calendarPage = nullptr;
    TToDoView *m_toDoView = nullptr;
    TNotesView *m_notesView = nullptr;
    TScheduleManagerView *m_scheduleManager = nullptr;

    // Commands and menus.
    QList<QAction *> m_actions;
    QMenu *m_dataFolderMenu = nullptr;
    QMenu *m_calendarMenu = nullptr;
    QActionGroup *m_dataFolderGroup = nullptr;
    QAction *m_acExit = nullptr;
    QTimer *m_minuteTimer = nullptr;
    TOpenDataFolder *m_folder = nullptr;
    TNoticeDesk *m_notices = nullptr;
    TScheduleFlows *m_scheduleFlows = nullptr;
    QToolBar *m_tbGeneral = nullptr;
    QToolBar *m_tbYMDChange = nullptr;
    QToolBar *m_tbYMChange = nullptr;
    QLabel *m_statusUnsaved = nullptr;
    TStatusClock *m_statusClock = nullptr;
    QLabel *m_statusInfo = nullptr;
    TItemNavigator *m_navigator = nullptr; // a child object
    QPointer<TfrmSearch> m_search;
    TTrayIcon *m_tray = nullptr;
    TAppHotKey *m_hotKey = nullptr;
    QWidget *m_upcoming = nullptr;
    bool m_inTray = false;
    bool m_unattended = false;

    // --- window layout and options (mainwindow_layout.cpp, mainwindow_options.cpp)
public:
    // The stored layout, applied at the end of every data folder's load.
    void RestoreLayout();
    // Written at every save-all; errors reach the caller.
    void SaveLayout();
    void RestoreToolBar(QToolBar *bar);
    void SaveToolBar(QToolBar *bar);
    void PlaceCalendarTop() { m_calendarPage->PlaceCalendarTop(); }
    void PlaceCalendarLeft() { m_calendarPage->PlaceCalendarLeft(); }
    using TCalendarPos = TCalendarPage::TCalendarPos;
    TCalendarPos calendarPos() const { return m_calendarPage->calendarPos(); }
    QToolBar *generalBar() const { return m_tbGeneral; }
    QToolBar *dateStepBar() const { return m_tbYMDChange; }
    QToolBar *yearMonthBar() const { return m_tbYMChange; }
    // "オプション(&O)...": the options dialog, modal.
    void ShowOptions();
    // The dialog's own run; tests answer in its place (the dialog is given).
    std::function<void(QDialog &)> RunOptionsDialog;
    // The pages made on first show, and their widgets: null until then. An
    // option reaches only what exists; a page built later reads the settings.
    TToDoView *builtToDoView() const { return m_toDoView; }
    TNotesView *builtNotesView() const { return m_notesView; }
    TScheduleManagerView *builtScheduleManager() const { return m_scheduleManager; }
    TZoCheckListBox *toDoList() const;
    QPlainTextEdit *scheduleManagerEditor() const;
    // The schedule and ToDo button rows as the settings say.
    void ApplyButtonRows();
    // The old style: the tool bars in one fixed row, not movable.
    void ApplyOldStyleBar(bool on);

private:
    void restorePageLayout(QWidget *page);
    void restoreWindowGeometry();
    void arrangeDockedBars();
    void applyViewFonts();
    bool m_restoringLayout = false;
};
