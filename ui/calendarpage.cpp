#include "ui/calendarpage.h"

#include "ui/scheduleflows.h"

#include "calendar/calendardaymenu.h"
#include "calendar/calendarsettings.h"
#include "calendar/datenavigation.h"
#include "calendar/daypopup.h"
#include "calendar/zocalendarcontrol.h"
#include "core/appglobal.h"
#include "core/clock.h"
#include "core/prompter.h"
#include "core/recovery.h"
#include "core/settingskeys.h"
#include "core/textfile.h"
#include "folder/opendatafolder.h"
#include "schedule/alarmtimer.h"
#include "schedule/colorswatchmenu.h"
#include "schedule/schedulecolors.h"
#include "schedule/daylist.h"
#include "schedule/dayschedulemodel.h"
#include "texts/daycontents.h"
#include "texts/daypopuptext.h"
#include "widgets/editorhelpers.h"
#include "widgets/fontconv.h"
#include "widgets/panellayout.h"

#include <QAction>
#include <QComboBox>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

QToolButton *stripButton(QWidget *parent, const QString &name, const QString &text, const QString &hint)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(hint);
    b->setAutoRaise(true);
    return b;
}

// A press in the scroll strip outside its buttons pages the list.
class TScrollStripFilter : public QObject
{
public:
    TScrollStripFilter(QWidget *strip, std::function<void(bool)> onPress) : QObject(strip), m_onPress(std::move(onPress)) {}
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress) {
            auto *strip = static_cast<QWidget *>(watched);
            const auto *press = static_cast<QMouseEvent *>(event);
            m_onPress(press->position().y() < strip->height() / 2.0);
            return true;
        }
        return false;
    }

private:
    std::function<void(bool)> m_onPress;
};

QPlainTextEdit *newEditor(const QString &name, QWidget *parent)
{
    auto *editor = new QPlainTextEdit(parent);
    editor->setObjectName(name);
    editor->setTabChangesFocus(false);
    return editor;
}

QWidget *buttonRow(QWidget *parent, const QList<QAction *> &actions)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(4);
    for (QAction *a : actions) {
        auto *b = new QToolButton(row);
        b->setDefaultAction(a);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        layout->addWidget(b);
    }
    layout->addStretch(1);
    return row;
}

} // namespace

TCalendarPage::TCalendarPage(TOpenDataFolder &folder, TPrompter &prompter, TClock &clock, const TScheduleActions &actions,
                             QWidget *parent)
    : QWidget(parent), m_folder(folder), m_prompter(prompter), m_clock(clock), m_actions(actions)
{
    setObjectName(QStringLiteral("pgCalendar"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_splitter = new QSplitter(Qt::Horizontal, this);
    auto *calendarBox = new QWidget(m_splitter);
    auto *calendarLayout = new QVBoxLayout(calendarBox);
    calendarLayout->setContentsMargins(0, 0, 0, 0);
    calendarLayout->setSpacing(2);
    calendarLayout->addWidget(createCalendarStrip(calendarBox));
    auto *calendarRow = new QHBoxLayout;
    calendarRow->setSpacing(0);
    m_calendar = new TZoQuillmereCalendar(calendarBox, &m_clock);
    m_calendar->setObjectName(QStringLiteral("LargeCalendar"));
    // A small window keeps a sliver of the calendar, not the whole of it.
    m_calendar->setMinimumSize(40, 40);
    calendarRow->addWidget(m_calendar, 1);
    calendarRow->addWidget(createScrollStrip(calendarBox));
    calendarLayout->addLayout(calendarRow, 1);
    createDayPane();
    m_splitter->setStretchFactor(0, 3);
    m_splitter->setStretchFactor(1, 2);
    layout->addWidget(m_splitter);

    for (QPlainTextEdit *e : {m_memMemo, m_memMonthlyMemo, m_memNotebook})
        watchEditor(e);
    // A panel's size is kept only once it has been on screen.
    for (QWidget *w : {static_cast<QWidget *>(m_dayPane), m_memMemo->parentWidget(), static_cast<QWidget *>(m_lvAlarmSchedules)})
        WatchLayout(w, this);

    connectCalendar();
    connectDayList();
    connectStores();
}

TCalendarPage::~TCalendarPage() = default;

QWidget *TCalendarPage::createCalendarStrip(QWidget *parent)
{
    auto *strip = new QWidget(parent);
    strip->setObjectName(QStringLiteral("pnlCalendarStyle"));
    auto *layout = new QHBoxLayout(strip);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto *left = stripButton(strip, QStringLiteral("btnCalendarLeft"), QStringLiteral("左"), QStringLiteral("ｶﾚﾝﾀﾞｰを左に配置"));
    auto *top = stripButton(strip, QStringLiteral("btnCalendarTop"), QStringLiteral("上"), QStringLiteral("ｶﾚﾝﾀﾞｰを上に配置"));
    m_btnCalendarContents = stripButton(strip, QStringLiteral("btnCalendarContents"), QStringLiteral("カレンダー"),
                                        QStringLiteral("カレンダー形式表示"));
    m_btnCalendarList = stripButton(strip, QStringLiteral("btnCalendarList"), QStringLiteral("一覧"), QStringLiteral("一覧形式表示"));
    m_btnDecreaseRow = stripButton(strip, QStringLiteral("btnDecreaseRow"), QStringLiteral("－"), QStringLiteral("表示行を減らす"));
    m_btnIncreaseRow = stripButton(strip, QStringLiteral("btnIncreaseRow"), QStringLiteral("＋"), QStringLiteral("表示行を増やす"));
    for (QToolButton *b : {left, top, m_btnCalendarContents, m_btnCalendarList})
        b->setCheckable(true);
    left->setAutoExclusive(true);
    top->setAutoExclusive(true);
    m_btnCalendarContents->setAutoExclusive(true);
    m_btnCalendarList->setAutoExclusive(true);
    left->setChecked(true);
    connect(left, &QToolButton::clicked, this, &TCalendarPage::PlaceCalendarLeft);
    connect(top, &QToolButton::clicked, this, &TCalendarPage::PlaceCalendarTop);
    connect(m_btnCalendarContents, &QToolButton::clicked, this, [this] { SetCalendarListStyle(false); });
    connect(m_btnCalendarList, &QToolButton::clicked, this, [this] { SetCalendarListStyle(true); });
    connect(m_btnDecreaseRow, &QToolButton::clicked, this, [this] { m_calendar->SetDaysToShow(m_calendar->DaysToShow() - 1); });
    connect(m_btnIncreaseRow, &QToolButton::clicked, this, [this] { m_calendar->SetDaysToShow(m_calendar->DaysToShow() + 1); });
    for (QToolButton *b : {left, top, m_btnCalendarContents, m_btnCalendarList, m_btnDecreaseRow, m_btnIncreaseRow})
        layout->addWidget(b);
    layout->addStretch(1);
    return strip;
}

QWidget *TCalendarPage::createScrollStrip(QWidget *parent)
{
    m_pnlScrollCalendar = new QWidget(parent);
    m_pnlScrollCalendar->setObjectName(QStringLiteral("pnlScrollCalendar"));
    m_pnlScrollCalendar->setFixedWidth(22);
    auto *layout = new QVBoxLayout(m_pnlScrollCalendar);
    layout->setContentsMargins(0, 0, 0, 0);
    // One day back, today, one day on: the calendar's own day steps.
    const std::tuple<const char *, const char *, int> buttons[] = {
        {"btnCalendarPrev", "▲", -1}, {"btnCalendarToday", "●", 0}, {"btnCalendarNext", "▼", 1}};
    int index = 0;
    for (const auto &[name, text, step] : buttons) {
        auto *b = stripButton(m_pnlScrollCalendar, QString::fromLatin1(name), QString::fromUtf8(text), QString());
        b->setAutoRepeat(true);
        b->setAutoRepeatDelay(250);
        b->setAutoRepeatInterval(75);
        connect(b, &QToolButton::clicked, this, [this, step = step] { Q_EMIT dayStepRequested(step); });
        if (index++ == 1)
            layout->addStretch(1);
        layout->addWidget(b);
        if (index == 2)
            layout->addStretch(1);
    }
    m_pnlScrollCalendar->installEventFilter(new TScrollStripFilter(m_pnlScrollCalendar, [this](bool upper) { ScrollStripPressed(upper); }));
    m_pnlScrollCalendar->setVisible(false);
    return m_pnlScrollCalendar;
}

QWidget *TCalendarPage::createDayPane()
{
    m_dayPane = new QTabWidget(m_splitter);
    m_dayPane->setObjectName(QStringLiteral("pcDay"));
    auto *scheduleTab = new QWidget(m_dayPane);
    auto *scheduleLayout = new QVBoxLayout(scheduleTab);
    scheduleLayout->setContentsMargins(2, 2, 2, 2);
    auto *daySplit = new QSplitter(Qt::Vertical, scheduleTab);
    auto *listBox = new QWidget(daySplit);
    auto *listLayout = new QVBoxLayout(listBox);
    listLayout->setContentsMargins(0, 0, 0, 0);
    QWidget *scheduleButtons = buttonRow(listBox, {m_actions.newSchedule, m_actions.edit, m_actions.remove});
    scheduleButtons->setObjectName(QStringLiteral("pnlScheduleButtons"));
    listLayout->addWidget(scheduleButtons);
    m_lvAlarmSchedules = new QTreeView(listBox);
    m_lvAlarmSchedules->setObjectName(QStringLiteral("lvAlarmSchedules"));
    m_daySchedules = new TDayScheduleModel(m_lvAlarmSchedules);
    m_lvAlarmSchedules->setModel(m_daySchedules);
    m_lvAlarmSchedules->setRootIsDecorated(false);
    // One line a row: the view need not measure each of a long day's rows.
    m_lvAlarmSchedules->setUniformRowHeights(true);
    listLayout->addWidget(m_lvAlarmSchedules);
    auto *memoBox = new QWidget(daySplit);
    auto *memoLayout = new QVBoxLayout(memoBox);
    memoLayout->setContentsMargins(0, 0, 0, 0);
    memoLayout->setSpacing(2);
    m_memoHeading = new QLabel(memoBox);
    m_memoHeading->setObjectName(QStringLiteral("lblMemoTitle"));
    m_memMemo = newEditor(QStringLiteral("memMemo"), memoBox);
    memoLayout->addWidget(m_memoHeading);
    memoLayout->addWidget(m_memMemo);
    daySplit->setStretchFactor(0, 1);
    daySplit->setStretchFactor(1, 1);
    scheduleLayout->addWidget(daySplit);
    m_dayPane->addTab(scheduleTab, QString());

    m_memMonthlyMemo = newEditor(QStringLiteral("memMonthlyMemo"), m_dayPane);
    m_dayPane->addTab(m_memMonthlyMemo, QString());
    m_memNotebook = newEditor(QStringLiteral("memNotebook"), m_dayPane);
    m_dayPane->addTab(m_memNotebook, QStringLiteral("雑記帳"));

    // Choosing a tab directly saves what was typed in the one left.
    connect(m_dayPane, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == tbNotebook)
            EnsureNotebookLoaded();
        Q_EMIT tabChanged();
    });
    return m_dayPane;
}

void TCalendarPage::watchEditor(QPlainTextEdit *editor)
{
    connect(editor, &QPlainTextEdit::modificationChanged, this, [this] {
        if (!m_loadingText)
            Q_EMIT modifiedChanged();
    });
}

// --- the calendar

// The calendar asks the page for what each day shows; the answers come from
// the schedule list and the memo files. Nothing is kept from one picture to
// the next except the NoTimeOnCalendar switch, read when a folder opens: the
// schedules are taken from the list once for each picture.
void TCalendarPage::connectCalendar()
{
    m_calendar->OnDrawDayContents = [this](TZoCustomQuillmereCalendar *sender, quint16 y, quint16 m, quint16 d,
                                           TZoDrawDayTextList &list) {
        const TColor contents = QColorToColor(m_calendar->Fonts().Color(13));
        const TColor memo = QColorToColor(m_memMemo->palette().color(QPalette::Text));
        const quint64 pass = sender->DrawingPass();
        if (pass == 0 || pass != m_contentsPass || !m_contentsSource) {
            // The old index goes first: both at once would hold every
            // schedule's entry twice.
            m_contentsSource.reset();
            m_contentsSource =
                std::make_unique<TDayContentsSource>(m_folder.Schedules().AlarmList(), m_folder.Paths().MemoFolder());
            m_contentsPass = pass;
        }
        list = m_contentsSource->Build(QDate(y, m, d), m_noTimeOnCalendar, contents, memo, sender->DayContentsRoom());
    };
    m_calendar->OnDrawScheduleSign = [this](TZoCustomQuillmereCalendar *, quint16 y, quint16 m, quint16 d,
                                            bool &scheduleExists, bool &memoExists) {
        const TMemoScheduleExists signs = DaySigns(QDate(y, m, d), m_folder.Paths().MemoFolder(), m_folder.Schedules());
        scheduleExists = scheduleExists || signs.ScheduleExists;
        memoExists = memoExists || signs.MemoExists;
    };
    m_calendar->OnSetupScheduleSign = [this](TZoCustomQuillmereCalendar *, TMemoScheduleTable &table) {
        table = ComputeSigns(m_calendar->FirstDate(), table, m_folder.Paths().MemoFolder(), m_folder.Schedules());
    };

    // The day pop-up lives while the left button is held on a day.
    m_dayPopup = new TDayPopup(this);
    connect(m_calendar, &TZoCustomCalendar::OnMouseDown, this, [this](Qt::MouseButton button, QPoint pos) {
        if (button != Qt::LeftButton)
            return;
        if (m_afterDoubleClick) {
            m_afterDoubleClick = false;
            return;
        }
        // "カレンダーで予定とメモをポップアップ表示する" turned off.
        if (!m_calendar->ShowContentsOnClick())
            return;
        m_dayPopup->Popup(DayPopupTextOf(m_calendar->CurrentDate()), m_calendar->mapToGlobal(pos));
    });
    connect(m_calendar, &TZoCustomCalendar::OnMouseUp, this, [this](Qt::MouseButton button) {
        if (button == Qt::LeftButton)
            m_dayPopup->Close();
    });
    connect(m_calendar, &TZoCustomCalendar::OnDblClick, this, [this] {
        m_afterDoubleClick = true;
        m_dayPopup->Close();
        m_calendar->update();
        // The dialog opens once the click has been handled, so that the
        // calendar does not see the button's release inside it.
        QTimer::singleShot(0, this, [this] { m_actions.newSchedule->trigger(); });
    });
    // Each notch of the wheel over the calendar is one day.
    m_calendar->OnMouseWheelDown = [](TZoCustomCalendar *sender, QPoint) {
        sender->NextDay();
        return true;
    };
    m_calendar->OnMouseWheelUp = [](TZoCustomCalendar *sender, QPoint) {
        sender->PrevDay();
        return true;
    };

    connect(m_calendar, &TZoCustomCalendar::OnBeforeDayCahnge, this, [this] {
        // Whatever was typed belongs to the day it was typed on: a word still
        // being converted goes into that day's text before anything moves.
        Q_EMIT dayChanging();
        SaveAllMemos();
    });
    m_calendar->CanLeaveDay = [this](const QDate &to) { return canLeaveMemoDay(to); };
    // The calendar asks for the month's marks itself (OnSetupScheduleSign).
    connect(m_calendar, &TZoCustomCalendar::OnYearMonthChange, this, &TCalendarPage::LoadMonthlyMemo);
    connect(m_calendar, &TZoCustomCalendar::OnDayChange, this, &TCalendarPage::onDayChange);
}

// The marks, the day list and the titles follow the stores' own signals; a
// command that changes a store never refreshes the page itself. While a
// folder is being read (not open yet) they wait for the one refresh at the
// end (ShowFolder).
void TCalendarPage::connectStores()
{
    m_calendar->SetDateEx(&m_folder.DayRules());
    new TCalendarDayMenu(*m_calendar, m_folder.Paths(), m_prompter);
    // The day's names stand in the title.
    connect(&m_folder.DayRules(), &TZoCustomDateEx::Changed, this, [this] {
        if (m_folder.IsOpen())
            UpdateDateTitles();
    });
    connect(&m_folder.Schedules(), &TAlarmTimer::Changed, this, [this] {
        if (!m_folder.IsOpen())
            return;
        m_contentsSource.reset();
        RefreshSigns();
        FillDaySchedules();
    });
    connect(&m_folder.Memos(), &TMemoStore::Changed, this, [this](TMemoKind kind, const QDate &date) {
        // Only a daily memo's file decides a mark, and only a visible day's.
        const QDate first = m_calendar->FirstDate();
        if (kind == mkDailyMemo && first.isValid() && date >= first && date < first.addDays(ZoCalendarCells))
            RefreshSigns();
    });
}

void TCalendarPage::RefreshSigns()
{
    const TMemoScheduleTable table = ComputeSigns(m_calendar->FirstDate(), m_calendar->MemoScheduleExists(),
                                                  m_folder.Paths().MemoFolder(), m_folder.Schedules());
    for (int i = 0; i < ZoCalendarCells; ++i) {
        m_calendar->SetMemoExists(i, table[i].MemoExists);
        m_calendar->SetScheduleExists(i, table[i].ScheduleExists);
    }
    // The marks and the cells' contents are drawn into the calendar's
    // picture: a repaint alone would show the old ones.
    m_calendar->Redraw();
}

void TCalendarPage::RepaintCalendar()
{
    m_contentsSource.reset();
    m_calendar->Redraw();
}

QString TCalendarPage::DayPopupTextOf(const QDate &date) const
{
    return DayPopupText(date, m_calendar->DateEx(), m_folder.Paths().MemoFolder(), m_folder.Schedules());
}

// --- a folder opened

void TCalendarPage::ForgetNotebook()
{
    clearEditor(m_memNotebook);
    m_notebookPending = true;
}

void TCalendarPage::ApplySettings()
{
    m_noTimeOnCalendar = setting::NoTimeOnCalendar();
    ApplyCalendarSettings(*m_calendar);
    SetCalendarListStyle(m_calendar->CalendarStyle() == csVertical1);
}

void TCalendarPage::ShowFolder()
{
    m_started = true;
    const QDate today = m_clock.now().date();
    if (m_calendar->CurrentDate() != today)
        m_calendar->SetCurrentDate(today); // the day change loads the daily memo
    else
        LoadDailyMemo();
    LoadMonthlyMemo();
    FillDaySchedules();
    RefreshSigns();
    UpdateDateTitles();
    Q_EMIT currentDateChanged();
    selectYearMonthBoxes(m_calendar->CurrentDate());
}

void TCalendarPage::clearEditor(QPlainTextEdit *editor)
{
    const QScopedValueRollback clearing(m_loadingText, true);
    editor->clear();
    editor->document()->setModified(false);
}

void TCalendarPage::Clear()
{
    m_daySchedules->Clear();
    for (QPlainTextEdit *e : {m_memMemo, m_memNotebook, m_memMonthlyMemo})
        clearEditor(e);
}

void TCalendarPage::ApplyColors()
{
    const auto &c = Global().ViewColors;
    SetBackgroundColor(m_memMemo, c[0]);
    SetBackgroundColor(m_lvAlarmSchedules, c[1]);
    SetBackgroundColor(m_memMonthlyMemo, c[2]);
    SetBackgroundColor(m_memNotebook, c[3]);
}

void TCalendarPage::ApplyFontsAndWrap()
{
    const std::pair<QPlainTextEdit *, QString> fonts[] = {
        {m_memMemo, setting::MemoFont()},
        {m_memMonthlyMemo, setting::MonthlyMemoFont()},
        {m_memNotebook, setting::NotebookFont()},
    };
    for (const auto &[editor, stored] : fonts)
        ApplyStoredFont(editor, stored);
    SetRichEditWordWrap(m_memMemo, setting::WordWrapMemo());
    SetRichEditWordWrap(m_memMonthlyMemo, setting::WordWrapMonthlyMemo());
    SetRichEditWordWrap(m_memNotebook, setting::WordWrapNotebook());
}

// --- dates

QDate TCalendarPage::currentDate() const
{
    return m_calendar->CurrentDate();
}

void TCalendarPage::onDayChange()
{
    if (!m_started)
        return;
    UpdateDateTitles();
    LoadDailyMemo();
    FillDaySchedules();
    Q_EMIT currentDateChanged();
    selectYearMonthBoxes(currentDate());
}

bool TCalendarPage::GoToDate(const QDate &date)
{
    if (!GoToDateAllowed(date))
        return false;
    // The day change refreshes titles, hints, boxes and views, once.
    m_calendar->SetCurrentDate(date);
    return true;
}

void TCalendarPage::GoToday()
{
    const QDate today = m_clock.now().date();
    m_calendar->SetCurrentDate(today);
    m_calendar->SetStartDate(today);
    selectYearMonthBoxes(today);
}

void TCalendarPage::UpdateDateTitles()
{
    const QDate d = m_calendar->CurrentDate();
    if (!d.isValid())
        return;
    const QLocale ja(QLocale::Japanese);
    const QString longDay = ja.dayName(d.dayOfWeek(), QLocale::LongFormat);
    const QString shortDay = ja.dayName(d.dayOfWeek(), QLocale::ShortFormat);
    const QString ymd = d.toString(QStringLiteral("yyyy年MM月dd日"));
    QString title = ymd + QStringLiteral(" (") + longDay + QLatin1Char(')');
    const QString names = m_calendar->DateEx().GetDayText(d);
    if (!names.isEmpty())
        title += QLatin1Char(' ') + names;
    const QString almanac = AlmanacDayText(SharedAlmanac().Day(d), m_calendar->AlmanacShow());
    if (!almanac.isEmpty())
        title += QLatin1Char(' ') + almanac;
    Q_EMIT dateTitleChanged(title);
    m_dayPane->setTabText(tbMonthlyMemo, d.toString(QStringLiteral("yyyy年MM月のメモ")));
    const QString slash = d.toString(QStringLiteral("yyyy/MM/dd")) + QLatin1Char('(') + shortDay + QLatin1Char(')');
    m_memoHeading->setText(slash + QStringLiteral("のメモ"));
    m_dayPane->setTabText(tbScheduleMemo, slash);
}

void TCalendarPage::SetCalendarListStyle(bool list)
{
    m_pnlScrollCalendar->setVisible(list);
    m_btnDecreaseRow->setVisible(list);
    m_btnIncreaseRow->setVisible(list);
    m_calendar->SetCalendarStyle(list ? csVertical1 : csMonthly2);
    (list ? m_btnCalendarList : m_btnCalendarContents)->setChecked(true);
}

void TCalendarPage::ScrollStripPressed(bool upperHalf)
{
    m_calendar->SetCurrentDate(ScrollStripTarget(m_calendar->StartDate(), m_calendar->DaysToShow(), upperHalf));
}

void TCalendarPage::AddYearMonthBoxes(QToolBar *bar)
{
    m_cmbYear = new QComboBox(bar);
    m_cmbYear->setObjectName(QStringLiteral("cmbYear"));
    for (int y = 1900; y <= 2099; ++y)
        m_cmbYear->addItem(QString::number(y), y);
    m_cmbMonth = new QComboBox(bar);
    m_cmbMonth->setObjectName(QStringLiteral("cmbMonth"));
    for (int m = 1; m <= 12; ++m)
        m_cmbMonth->addItem(QString::number(m), m);
    bar->addWidget(m_cmbYear);
    bar->addWidget(new QLabel(QStringLiteral(" 年 "), bar));
    bar->addWidget(m_cmbMonth);
    bar->addWidget(new QLabel(QStringLiteral(" 月"), bar));
    connect(m_cmbYear, &QComboBox::activated, this, &TCalendarPage::yearMonthBoxChosen);
    connect(m_cmbMonth, &QComboBox::activated, this, &TCalendarPage::yearMonthBoxChosen);
}

void TCalendarPage::EnableYearMonthBoxes(bool on)
{
    m_cmbYear->setEnabled(on);
    m_cmbMonth->setEnabled(on);
}

void TCalendarPage::selectYearMonthBoxes(const QDate &date)
{
    if (!m_cmbYear)
        return;
    m_selectingBoxes = true;
    m_cmbYear->setCurrentIndex(m_cmbYear->findData(date.year()));
    m_cmbMonth->setCurrentIndex(m_cmbMonth->findData(date.month()));
    m_selectingBoxes = false;
}

void TCalendarPage::yearMonthBoxChosen()
{
    if (m_selectingBoxes)
        return;
    Q_EMIT saveRequested();
    const QDate current = m_calendar->CurrentDate();
    const int months = (m_cmbYear->currentData().toInt() - current.year()) * 12
        + (m_cmbMonth->currentData().toInt() - current.month());
    m_calendar->SetCurrentDate(StepDate(current, months, 0));
    // A move refused for an unsaved memo leaves the boxes on the day shown.
    selectYearMonthBoxes(m_calendar->CurrentDate());
    Q_EMIT currentDateChanged();
    UpdateDateTitles();
}

// --- the day pane

void TCalendarPage::ShowTab(TTab tab)
{
    if (tab == tbNotebook)
        EnsureNotebookLoaded();
    if (m_dayPane->currentIndex() != tab)
        m_dayPane->setCurrentIndex(tab);
}

TCalendarPage::TTab TCalendarPage::currentTab() const
{
    return static_cast<TTab>(m_dayPane->currentIndex());
}

// --- memos

QPlainTextEdit *TCalendarPage::memoEditor(TMemoKind kind) const
{
    return kind == mkDailyMemo ? m_memMemo : kind == mkMonthlyMemo ? m_memMonthlyMemo : m_memNotebook;
}

void TCalendarPage::saveMemoEditor(TMemoKind kind)
{
    QPlainTextEdit *editor = memoEditor(kind);
    // A save asked for while this text is being saved is not waited for: the
    // text stays modified and the next chance saves it.
    if (m_folder.Memos().Busy(kind))
        return;
    bool modified = editor->document()->isModified();
    const QDate date = kind == mkNotebook ? QDate() : m_memoDate[kind];
    // A failure's message waits until the save is over and its busy state
    // cleared: the box's own event loop must find no save half done.
    TDeferredPrompter messages(m_prompter);
    bool keptAsUtf8 = false;
    m_folder.Memos().Save(kind, date, editor->toPlainText(), modified, messages, &keptAsUtf8);
    editor->document()->setModified(modified);
    Q_EMIT modifiedChanged();
    messages.Flush();
    // Said once a file, not at every save of it.
    const QString path = m_folder.Memos().FileName(kind, date);
    if (keptAsUtf8 && !m_toldUtf8.contains(path)) {
        m_toldUtf8.insert(path);
        Q_EMIT statusMessage(QStringLiteral("%1 はShift_JISにない文字を含むため、UTF-8で保存しました。")
                                 .arg(QFileInfo(path).fileName()));
    }
}

void TCalendarPage::loadMemoEditor(TMemoKind kind)
{
    QPlainTextEdit *editor = memoEditor(kind);
    if (kind != mkNotebook)
        m_memoDate[kind] = currentDate();
    const QDate date = kind == mkNotebook ? QDate() : m_memoDate[kind];
    const QString path = m_folder.Memos().FileName(kind, date);
    const TTextLoad load = [&] {
        const QScopedValueRollback loading(m_loadingText, true);
        return LoadTextIntoRichEdit(path, editor);
    }();
    if (!load.ok)
        m_prompter.Info(load.error);
    if (const QString kept = KeepDamagedTextFile(path, load); !kept.isEmpty())
        m_prompter.Info(kept);
    QTextCursor cursor = editor->textCursor();
    cursor.movePosition(QTextCursor::Start);
    editor->setTextCursor(cursor);
    editor->document()->setModified(false);
    Q_EMIT modifiedChanged();
}

void TCalendarPage::LoadDailyMemo()
{
    if (m_started)
        loadMemoEditor(mkDailyMemo);
}

void TCalendarPage::LoadMonthlyMemo()
{
    if (m_started)
        loadMemoEditor(mkMonthlyMemo);
}

void TCalendarPage::EnsureNotebookLoaded()
{
    if (!std::exchange(m_notebookPending, false))
        return;
    // Whatever was typed meanwhile is never replaced by the file.
    if (!m_memNotebook->document()->isModified())
        loadMemoEditor(mkNotebook);
}

void TCalendarPage::SaveAllMemos()
{
    // A save started while another runs (a focus change caused by its error
    // box) waits for the next chance; the texts stay modified meanwhile.
    if (!m_startupFinished || m_savingTexts)
        return;
    const QScopedValueRollback saving(m_savingTexts, true);
    // The documents hold only committed text; a composition in progress stays
    // in the editor, untouched, and is saved once committed.
    for (TMemoKind kind : {mkDailyMemo, mkMonthlyMemo, mkNotebook})
        if (memoEditor(kind)->document()->isModified())
            saveMemoEditor(kind);
}

void TCalendarPage::WhileSavingTexts(const std::function<void()> &save)
{
    const QScopedValueRollback saving(m_savingTexts, true);
    save();
}

bool TCalendarPage::hasUnsavedTexts() const
{
    for (TMemoKind kind : {mkDailyMemo, mkMonthlyMemo, mkNotebook})
        if (memoEditor(kind)->document()->isModified())
            return true;
    return false;
}

QList<TUnsavedText> TCalendarPage::unsavedTexts() const
{
    QList<TUnsavedText> texts;
    for (TMemoKind kind : {mkDailyMemo, mkMonthlyMemo, mkNotebook})
        if (memoEditor(kind)->document()->isModified())
            texts.append({m_folder.Memos().FileName(kind, kind == mkNotebook ? QDate() : m_memoDate[kind]),
                          memoEditor(kind)->toPlainText()});
    return texts;
}

void TCalendarPage::CommitCompositions()
{
    for (QPlainTextEdit *editor : {m_memMemo, m_memMonthlyMemo, m_memNotebook})
        CommitImeComposition(editor);
}

bool TCalendarPage::canLeaveMemoDay(const QDate &to)
{
    const QDate from = m_calendar->CurrentDate();
    const bool otherMonth = to.year() != from.year() || to.month() != from.month();
    // The save before the change failed: its message has been shown, and
    // loading the other day's file would throw the typed text away.
    if (!m_memMemo->document()->isModified() && !(otherMonth && m_memMonthlyMemo->document()->isModified())) {
        Q_EMIT unsavedTextKept(false);
        return true;
    }
    Q_EMIT unsavedTextKept(true);
    return false;
}

// --- the day's schedules

namespace {

// The calendar takes a schedule dragged from the day list: the selected date
// follows the pointer, and the drop asks whether to move or copy it there.
class TCalendarDropTarget : public QObject
{
public:
    TCalendarDropTarget(TZoQuillmereCalendar *calendar, QTreeView *source, std::function<void(TAlarm2 *, const QDate &, bool)> drop)
        : QObject(calendar), m_calendar(calendar), m_source(source), m_drop(std::move(drop))
    {
        calendar->setAcceptDrops(true);
        calendar->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto *move = static_cast<QDragMoveEvent *>(event);
            if (!accepts(move)) {
                move->ignore();
                return true;
            }
            const QDate day = m_calendar->DateFromPoint(move->position().toPoint());
            if (day.isValid() && day != m_calendar->CurrentDate())
                m_calendar->SetCurrentDate(day);
            // The list never removes the row itself: the drop's own flow moves
            // the schedule, after the question.
            move->setDropAction(Qt::CopyAction);
            move->accept();
            return true;
        }
        case QEvent::Drop: {
            auto *drop = static_cast<QDropEvent *>(event);
            if (!accepts(drop)) {
                drop->ignore();
                return true;
            }
            const QDate day = m_calendar->DateFromPoint(drop->position().toPoint());
            TAlarm2 *schedule = TDayScheduleModel::DraggedSchedule(drop->mimeData());
            const bool copy = drop->modifiers().testFlag(Qt::ControlModifier);
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
            // The question is asked once the drag has ended, not inside it.
            if (day.isValid() && schedule)
                QTimer::singleShot(0, this, [this, schedule, day, copy] { m_drop(schedule, day, copy); });
            return true;
        }
        default:
            return false;
        }
    }

private:
    bool accepts(const QDropEvent *event) const
    {
        return event->source() == m_source && TDayScheduleModel::DraggedSchedule(event->mimeData());
    }

    TZoQuillmereCalendar *m_calendar;
    QTreeView *m_source;
    std::function<void(TAlarm2 *, const QDate &, bool)> m_drop;
};

} // namespace

// The day list's keys, menu and colours, and dragging a schedule onto a
// calendar day; the changes go through the schedule flows.
void TCalendarPage::connectDayList()
{
    m_lvAlarmSchedules->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lvAlarmSchedules->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lvAlarmSchedules->setDragEnabled(true);
    m_lvAlarmSchedules->setDragDropMode(QAbstractItemView::DragOnly);
    m_lvAlarmSchedules->setDefaultDropAction(Qt::CopyAction);
    m_lvAlarmSchedules->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_lvAlarmSchedules, &QAbstractItemView::doubleClicked, this, [this] {
        m_actions.edit->isEnabled() ? EditSelectedSchedule() : m_actions.newSchedule->trigger();
    });
    auto *del = new QShortcut(QKeySequence(Qt::Key_Delete), m_lvAlarmSchedules, nullptr, nullptr, Qt::WidgetShortcut);
    connect(del, &QShortcut::activated, this, [this] {
        if (m_actions.remove->isEnabled())
            m_actions.remove->trigger();
    });
    connect(m_lvAlarmSchedules->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TCalendarPage::commandStatesChanged);

    auto *menu = new QMenu(m_lvAlarmSchedules);
    menu->setObjectName(QStringLiteral("pmnuSchedule"));
    menu->addAction(m_actions.newSchedule);
    menu->addAction(m_actions.edit);
    menu->addAction(m_actions.remove);
    menu->addSeparator();
    auto *colors = new TScheduleColorMenu(menu);
    menu->addMenu(colors);
    connect(colors, &TScheduleColorMenu::Chosen, this, [this](int index) {
        const TScheduleColor &entry = ScheduleColors()[size_t(index)];
        const int row = m_lvAlarmSchedules->currentIndex().row();
        m_flows->SetColor(selectedSchedule(), entry.UseColor, entry.Color);
        if (row >= 0 && row < m_daySchedules->rowCount())
            m_lvAlarmSchedules->setCurrentIndex(m_daySchedules->index(row, 0));
    });
    connect(m_lvAlarmSchedules, &QWidget::customContextMenuRequested, this, [this, menu, colors](const QPoint &pos) {
        colors->menuAction()->setEnabled(m_daySchedules->rowCount() > 0 && selectedSchedule());
        const QPalette &pal = m_lvAlarmSchedules->palette();
        colors->SetListColors(pal.color(QPalette::Base), pal.color(QPalette::Text));
        menu->popup(m_lvAlarmSchedules->viewport()->mapToGlobal(pos));
    });
    m_scheduleMenu = menu;

    new TCalendarDropTarget(m_calendar, m_lvAlarmSchedules, [this](TAlarm2 *schedule, const QDate &day, bool copy) {
        if (m_started)
            m_flows->Drop(schedule, day, copy);
    });
}

void TCalendarPage::FillDaySchedules()
{
    if (!m_started)
        return;
    m_daySchedules->SetRows(DayScheduleRows(m_folder.Schedules().AlarmList(), currentDate()));
    // The first row is the current one, so that edit and delete have a
    // schedule to act on; a view that is shown scrolls to it by itself, and
    // one that is not yet shown need not lay out every row of a long day.
    if (m_daySchedules->rowCount() > 0)
        m_lvAlarmSchedules->setCurrentIndex(m_daySchedules->index(0, 0));
    Q_EMIT commandStatesChanged();
}

TAlarm2 *TCalendarPage::selectedSchedule() const
{
    const QModelIndex current = m_lvAlarmSchedules->currentIndex();
    return current.isValid() ? m_daySchedules->Schedule(current.row()) : nullptr;
}

bool TCalendarPage::hasSelectedSchedule() const
{
    return m_daySchedules->rowCount() > 0 && m_lvAlarmSchedules->currentIndex().isValid();
}

void TCalendarPage::EditSelectedSchedule()
{
    if (!m_started)
        return;
    TAlarm2 *schedule = selectedSchedule();
    if (!schedule) {
        m_actions.newSchedule->trigger();
        return;
    }
    const int row = m_lvAlarmSchedules->currentIndex().row();
    if (m_flows->Edit(schedule) && row < m_daySchedules->rowCount())
        m_lvAlarmSchedules->setCurrentIndex(m_daySchedules->index(row, 0));
}

// --- placement and the stored layout

QSplitter *TCalendarPage::daySplitter() const
{
    return qobject_cast<QSplitter *>(m_memMemo->parentWidget()->parentWidget());
}

void TCalendarPage::PlaceCalendarTop()
{
    const TDisabledWhile disabled(window());
    const int client = height();
    OrientSplitter(m_splitter, Qt::Vertical);
    m_splitter->setChildrenCollapsible(false);
    m_splitter->setSizes({client / 3 * 2, client / 3});
    if (QSplitter *daySplit = daySplitter()) {
        OrientSplitter(daySplit, Qt::Horizontal);
        SetSecondSize(daySplit, m_dayPane->width() / 2);
    }
    m_dayPane->setTabPosition(QTabWidget::West);
    m_calendarPos = cpTop;
    if (auto *b = findChild<QToolButton *>(QStringLiteral("btnCalendarTop")))
        b->setChecked(true);
}

void TCalendarPage::PlaceCalendarLeft()
{
    const TDisabledWhile disabled(window());
    OrientSplitter(m_splitter, Qt::Horizontal);
    m_splitter->setChildrenCollapsible(false);
    // The view column stands beside the page, outside it: the page's width
    // is what the two share.
    const int half = width() / 2;
    m_splitter->setSizes({half, half});
    if (QSplitter *daySplit = daySplitter()) {
        OrientSplitter(daySplit, Qt::Vertical);
        const QWidget *row = findChild<QWidget *>(QStringLiteral("pnlScheduleButtons"));
        const int rowHeight = row && !row->isHidden() ? row->sizeHint().height() : 0;
        SetSecondSize(daySplit, (m_dayPane->height() - rowHeight) / 2);
    }
    m_dayPane->setTabPosition(QTabWidget::North);
    m_calendarPos = cpLeft;
    if (auto *b = findChild<QToolButton *>(QStringLiteral("btnCalendarLeft")))
        b->setChecked(true);
}

void TCalendarPage::RestoreLayout()
{
    switch (setting::CalendarPos()) {
    case 0:
        PlaceCalendarTop();
        break;
    case 1:
        PlaceCalendarLeft();
        break;
    default:
        break; // the built-in arrangement stays
    }
    // The day pane and the daily memo keep their sizes when the window is
    // resized; the calendar takes the rest.
    if (m_splitter->orientation() == Qt::Horizontal)
        SetSecondSize(m_splitter, setting::CalendarWidth());
    else
        SetSecondSize(m_splitter, setting::CalendarHeight());
    if (QSplitter *daySplit = daySplitter()) {
        if (daySplit->orientation() == Qt::Horizontal)
            SetSecondSize(daySplit, setting::MemoWidth());
        else
            SetSecondSize(daySplit, setting::MemoHeight());
    }
}

void TCalendarPage::SaveLayout()
{
    if (LaidOut(m_lvAlarmSchedules)) {
        setting::SetScheduleHeaderTimeWidth(m_lvAlarmSchedules->header()->sectionSize(0));
        setting::SetScheduleHeaderContentsWidth(m_lvAlarmSchedules->header()->sectionSize(1));
    }
    if (LaidOut(m_dayPane)) {
        setting::SetCalendarWidth(m_dayPane->width());
        setting::SetCalendarHeight(m_dayPane->height());
    }
    if (LaidOut(m_memMemo->parentWidget())) {
        setting::SetMemoWidth(m_memMemo->parentWidget()->width());
        setting::SetMemoHeight(m_memMemo->parentWidget()->height());
    }
    // Nothing when neither placement was ever applied.
    if (m_calendarPos != cpBuiltIn)
        setting::SetCalendarPos(m_calendarPos == cpTop ? 0 : 1);
    setting::SetCalendarStyle(m_calendar->CalendarStyle() == csVertical1 ? 2 : 1);
    setting::SetCalendarDaysToShow(m_calendar->DaysToShow());
}
