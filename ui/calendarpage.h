#pragma once

#include "notes/memostore.h"

#include <QDate>
#include <QSet>
#include <QWidget>

#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QSplitter;
class QTabWidget;
class QToolBar;
class QToolButton;
class QTreeView;
class TAlarm2;
class TClock;
class TDayContentsSource;
class TDayPopup;
class TDayScheduleModel;
class TOpenDataFolder;
class TPrompter;
class TScheduleFlows;
class TZoQuillmereCalendar;
struct TUnsavedText;

// The calendar page: the calendar with its style strip and scroll strip, and
// the day pane beside it (the day's schedules and memo, this month's memo,
// the notebook). It shows the open data folder and follows its stores' change
// signals itself; the memo editors keep the dates their texts belong to, so a
// save never lands on the day or month the calendar has just moved to.
class TCalendarPage : public QWidget
{
    Q_OBJECT
public:
    // The day pane's tabs, in the order the view commands number them.
    enum TTab { tbScheduleMemo, tbMonthlyMemo, tbNotebook };
    struct TScheduleActions
    {
        QAction *newSchedule;
        QAction *edit;
        QAction *remove;
    };
    // Everything given outlives the page; the actions are the window's
    // schedule commands, shown on the day list's button row and menu.
    TCalendarPage(TOpenDataFolder &folder, TPrompter &prompter, TClock &clock, const TScheduleActions &actions,
                  QWidget *parent);
    ~TCalendarPage() override;

    // --- a folder opened
    // The notebook can be large: it waits for EnsureNotebookLoaded.
    void ForgetNotebook();
    // The calendar settings and the NoTimeOnCalendar switch of the folder's settings.
    void ApplySettings();
    // Shows today (or the day the calendar holds) with its memos and schedules.
    void ShowFolder();
    // Empties the list and the editors, without showing them unsaved.
    void Clear();
    bool isStarted() const { return m_started; }

    // --- look
    void ApplyColors();
    void ApplyFontsAndWrap();
    void SetNoTimeOnCalendar(bool on) { m_noTimeOnCalendar = on; }
    // The calendar drawn afresh, its contents read again.
    void RepaintCalendar();

    // --- dates
    QDate currentDate() const;
    // False when the date is outside the calendar's range.
    bool GoToDate(const QDate &date);
    void GoToday();
    // The tabs' and the memo's headings, and the title the frame shows (dateTitleChanged).
    void UpdateDateTitles();
    void SetCalendarListStyle(bool list);
    void ScrollStripPressed(bool upperHalf);
    // The year and month boxes go on the window's bar; they follow the day.
    void AddYearMonthBoxes(QToolBar *bar);
    void EnableYearMonthBoxes(bool on);

    // --- the day pane
    // Shows a tab, its editor focused at the start of its text.
    void ShowTab(TTab tab);
    TTab currentTab() const;

    // --- memos
    void LoadDailyMemo();
    void LoadMonthlyMemo();
    // The notebook is loaded just after the window is painted, or when it is
    // wanted, whichever comes first; what was typed meanwhile stays.
    void EnsureNotebookLoaded();
    // Saves each modified memo; not before start-up has finished, nor while
    // a save is running.
    void SaveAllMemos();
    // Until the program has finished starting, the editors are not saved:
    // what they hold was only just read.
    void SetStartupFinished(bool finished) { m_startupFinished = finished; }
    // Runs another view's save under the same guard: a focus change caused
    // by its error box must not start a second save.
    void WhileSavingTexts(const std::function<void()> &save);
    bool isSavingTexts() const { return m_savingTexts; }
    bool hasUnsavedTexts() const;
    // The memos that are not on disk, with the files they belong to.
    QList<TUnsavedText> unsavedTexts() const;
    void CommitCompositions();

    // --- schedules
    void SetScheduleFlows(TScheduleFlows *flows) { m_flows = flows; }
    // Recomputes the calendar's memo and schedule marks.
    void RefreshSigns();
    // Refills the list of the selected day's schedules.
    void FillDaySchedules();
    // The schedule of the day list's current row; null for none.
    TAlarm2 *selectedSchedule() const;
    bool hasSelectedSchedule() const;
    // Edits the selected schedule, or makes a new one when none is selected.
    void EditSelectedSchedule();
    QString DayPopupTextOf(const QDate &date) const;

    // --- placement
    enum TCalendarPos { cpBuiltIn, cpTop, cpLeft };
    void PlaceCalendarTop();
    void PlaceCalendarLeft();
    TCalendarPos calendarPos() const { return m_calendarPos; }
    void RestoreLayout();
    void SaveLayout();

    // Widgets, for the window's commands and the tests.
    TZoQuillmereCalendar *calendar() const { return m_calendar; }
    QTabWidget *dayPane() const { return m_dayPane; }
    QTreeView *dayScheduleList() const { return m_lvAlarmSchedules; }
    QPlainTextEdit *memMemo() const { return m_memMemo; }
    QPlainTextEdit *memMonthlyMemo() const { return m_memMonthlyMemo; }
    QPlainTextEdit *memNotebook() const { return m_memNotebook; }
    QPlainTextEdit *memoEditor(TMemoKind kind) const;
    QComboBox *yearBox() const { return m_cmbYear; }
    QComboBox *monthBox() const { return m_cmbMonth; }
    QWidget *scrollStrip() const { return m_pnlScrollCalendar; }
    QMenu *scheduleMenu() const { return m_scheduleMenu; }

Q_SIGNALS:
    // An editor's text became modified or saved.
    void modifiedChanged();
    // A passing note for the status bar.
    void statusMessage(const QString &text);
    // A day change was refused for a memo that could not be saved (true), or
    // one went ahead (false): the note saying so is shown or taken back.
    void unsavedTextKept(bool kept);
    // The day is about to change: every editor's composition goes into the
    // text it was typed in.
    void dayChanging();
    // The day changed (the step commands' hints follow it).
    void currentDateChanged();
    void dateTitleChanged(const QString &title);
    // Another tab of the day pane was chosen.
    void tabChanged();
    // The window saves every text it holds.
    void saveRequested();
    // The scroll strip's buttons: one day back (-1), today (0), one day on (1).
    void dayStepRequested(int step);
    void commandStatesChanged();

private:
    QWidget *createCalendarStrip(QWidget *parent);
    QWidget *createScrollStrip(QWidget *parent);
    QWidget *createDayPane();
    void connectCalendar();
    void connectStores();
    void connectDayList();
    void watchEditor(QPlainTextEdit *editor);
    void clearEditor(QPlainTextEdit *editor);
    void loadMemoEditor(TMemoKind kind);
    void saveMemoEditor(TMemoKind kind);
    // Whether the calendar may move to `to`: not while a text it would load
    // over is still unsaved.
    bool canLeaveMemoDay(const QDate &to);
    void onDayChange();
    void selectYearMonthBoxes(const QDate &date);
    void yearMonthBoxChosen();
    QSplitter *daySplitter() const;

    TOpenDataFolder &m_folder;
    TPrompter &m_prompter;
    TClock &m_clock;
    TScheduleActions m_actions;
    TScheduleFlows *m_flows = nullptr;

    QSplitter *m_splitter = nullptr;
    TZoQuillmereCalendar *m_calendar = nullptr;
    QTabWidget *m_dayPane = nullptr;
    QTreeView *m_lvAlarmSchedules = nullptr;
    TDayScheduleModel *m_daySchedules = nullptr;
    QMenu *m_scheduleMenu = nullptr;
    QLabel *m_memoHeading = nullptr;
    QPlainTextEdit *m_memMemo = nullptr;
    QPlainTextEdit *m_memMonthlyMemo = nullptr;
    QPlainTextEdit *m_memNotebook = nullptr;
    QWidget *m_pnlScrollCalendar = nullptr;
    QToolButton *m_btnCalendarContents = nullptr;
    QToolButton *m_btnCalendarList = nullptr;
    QToolButton *m_btnDecreaseRow = nullptr;
    QToolButton *m_btnIncreaseRow = nullptr;
    QComboBox *m_cmbYear = nullptr;
    QComboBox *m_cmbMonth = nullptr;
    TDayPopup *m_dayPopup = nullptr;
    TCalendarPos m_calendarPos = cpBuiltIn;

    // The folder has been shown: days, memos and lists follow the calendar.
    bool m_started = false;
    bool m_notebookPending = false;
    bool m_savingTexts = false;
    bool m_startupFinished = false;
    // A text being put into an editor, or cleared from it, marks it modified
    // for a moment; the window is not told of that.
    bool m_loadingText = false;
    bool m_selectingBoxes = false;
    bool m_noTimeOnCalendar = true;
    // A double click arrives before its own second press, which then shows
    // no pop-up.
    bool m_afterDoubleClick = false;
    // The dates whose memos the editors hold.
    QDate m_memoDate[2];
    // Memo files the status bar has said were kept in UTF-8.
    QSet<QString> m_toldUtf8;
    // The schedules as the calendar's picture being drawn places them.
    std::unique_ptr<TDayContentsSource> m_contentsSource;
    quint64 m_contentsPass = 0;
};
