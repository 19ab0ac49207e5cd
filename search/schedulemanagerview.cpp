#include "search/schedulemanagerview.h"

#include "core/global.h"
#include "core/profile.h"
#include "core/prompter.h"
#include "core/textfile.h"
#include "folder/opendatafolder.h"
#include "schedule/alarmtimer.h"
#include "schedule/colorswatchmenu.h"
#include "schedule/schedulecolors.h"
#include "search/itemnavigator.h"
#include "search/schedulemanagermodel.h"
#include "core/settingskeys.h"
#include "widgets/editorhelpers.h"
#include "widgets/panellayout.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QButtonGroup>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

struct TModeLook
{
    TManagerMode mode;
    const char *button;
    const char *buttonName;
    const char *menuItem;
    const char *menuName;
};

constexpr TModeLook kModes[] = {
    {mmSchedules, "予定表示", "btnScheduleManager_Schedule", "予定(&Y)", "pmnuScheduleManagerShowSchedule"},
    {mmDailyMemos, "メモ表示", "btnScheduleManager_DailyMemo", "メモ(&M)", "pmnuScheduleManagerShowDailyMemo"},
    {mmMonthlyMemos, "今月のメモ表示", "btnScheduleManager_MonthlyMemo", "今月のメモ(&K)",
     "pmnuScheduleManagerShowMonthlyMemo"},
};

// How often a fill or a deletion shows how far it got.
constexpr qint64 kProgressPaceMs = 150;

// Deleting fewer memo files than this is over before a progress window
// would be worth showing.
constexpr int kProgressFrom = 20;

} // namespace

TScheduleManagerView::TScheduleManagerView(TOpenDataFolder &folder, TItemNavigator &navigator, TPrompter &prompter,
                                           QWidget *parent)
    : QWidget(parent), m_folder(folder), m_navigator(navigator), m_prompter(prompter)
{
    m_model = new TScheduleManagerModel(folder.Schedules(), folder.Memos(), this);
    buildWidgets();
    buildPopupMenu();
    connect(m_model, &TScheduleManagerModel::countChanged, this,
            [this](int rows) {
                if (isVisible())
                    setStatusText(ManagerStatusText(mode(), rows));
            });
    connect(&m_folder, &TOpenDataFolder::Closed, this, &TScheduleManagerView::Clear);
    connect(&m_folder, &TOpenDataFolder::Opened, this, [this] {
        if (isVisible())
            Open();
    });
}

TScheduleManagerView::~TScheduleManagerView() = default;

void TScheduleManagerView::buildWidgets()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(4, 4, 4, 0);
    auto *modeGroup = new QButtonGroup(this);
    for (const TModeLook &look : kModes) {
        auto *button = new QPushButton(QString::fromUtf8(look.button), this);
        button->setObjectName(QString::fromLatin1(look.buttonName));
        button->setCheckable(true);
        modeGroup->addButton(button);
        connect(button, &QPushButton::clicked, this, [this, mode = look.mode] { ShowMode(mode); });
        buttons->addWidget(button);
        m_modeButtons[size_t(look.mode - 1)] = button;
    }
    buttons->addSpacing(12);
    auto *remove = new QPushButton(QStringLiteral("削除"), this);
    remove->setObjectName(QStringLiteral("btnScheduleManagerDelete"));
    connect(remove, &QPushButton::clicked, this, &TScheduleManagerView::DeleteSelected);
    buttons->addWidget(remove);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("splScheduleManager"));
    m_list = new QTreeView(m_splitter);
    m_list->setObjectName(QStringLiteral("lvScheduleManager"));
    m_list->setModel(m_model);
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    m_list->header()->setSectionsClickable(true);
    m_list->header()->setSortIndicatorShown(true);
    m_list->header()->setStretchLastSection(true);
    m_list->installEventFilter(this);
    connect(m_list->header(), &QHeaderView::sectionClicked, this, &TScheduleManagerView::SortByColumn);
    connect(m_list, &QAbstractItemView::doubleClicked, this, &TScheduleManagerView::ShowSelectedItem);
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TScheduleManagerView::selectionChanged);
    connect(m_list, &QWidget::customContextMenuRequested, this, &TScheduleManagerView::popupAt);

    m_editor = new QPlainTextEdit(m_splitter);
    m_editor->setObjectName(QStringLiteral("memScheduleManager"));
    m_splitter->addWidget(m_list);
    m_splitter->addWidget(m_editor);
    // The list is what the page is for: it takes the larger share, wide enough
    // for a date, a time and the start of the text.
    m_splitter->setStretchFactor(0, 3);
    m_splitter->setStretchFactor(1, 2);
    layout->addWidget(m_splitter, 1);

    const auto onList = [this](QKeyCombination key, const std::function<void()> &run) {
        auto *shortcut = new QShortcut(QKeySequence(key), m_list, nullptr, nullptr, Qt::WidgetShortcut);
        connect(shortcut, &QShortcut::activated, this, run);
    };
    onList(QKeyCombination(Qt::Key_Delete), [this] { DeleteSelected(); });
    onList(QKeyCombination(Qt::Key_F5), [this] { Refill(); });
    onList(QKeyCombination(Qt::Key_Return), [this] { ShowSelectedItem(); });
    onList(QKeyCombination(Qt::Key_Enter), [this] { ShowSelectedItem(); });
    setTabOrder(m_modeButtons[0], m_modeButtons[1]);
    setTabOrder(m_modeButtons[1], m_modeButtons[2]);
    setTabOrder(m_modeButtons[2], remove);
    setTabOrder(remove, m_list);
    setTabOrder(m_list, m_editor);
}

void TScheduleManagerView::buildPopupMenu()
{
    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("pmnuScheduleManager"));
    auto *modes = new QActionGroup(this);
    for (const TModeLook &look : kModes) {
        QAction *a = m_popup->addAction(QString::fromUtf8(look.menuItem));
        a->setObjectName(QString::fromLatin1(look.menuName));
        a->setCheckable(true);
        modes->addAction(a);
        connect(a, &QAction::triggered, this, [this, mode = look.mode] { ShowMode(mode); });
        m_modeActions[size_t(look.mode - 1)] = a;
    }
    m_popup->addSeparator();
    m_acShow = m_popup->addAction(QStringLiteral("項目の表示(&V)"), this, &TScheduleManagerView::ShowSelectedItem);
    m_acShow->setObjectName(QStringLiteral("pmnuShow"));
    m_acDelete = m_popup->addAction(QStringLiteral("削除(&D)"), this, &TScheduleManagerView::DeleteSelected);
    m_acDelete->setObjectName(QStringLiteral("pmnuScheduleManagerDelete"));
    m_popup->addSeparator();
    m_colors = new TScheduleColorMenu(m_popup);
    m_colors->menuAction()->setObjectName(QStringLiteral("pmnuScheduleManagerColor"));
    m_popup->addMenu(m_colors);
    connect(m_colors, &TScheduleColorMenu::Chosen, this, &TScheduleManagerView::ColorSelected);
}

TManagerMode TScheduleManagerView::mode() const
{
    return m_model->mode();
}

void TScheduleManagerView::popupAt(const QPoint &viewportPos)
{
    const int selected = int(selectedRows().size());
    m_acShow->setEnabled(selected == 1);
    m_acDelete->setEnabled(selected > 0);
    m_colors->menuAction()->setEnabled(mode() == mmSchedules && selected > 0);
    const QPalette &pal = m_list->palette();
    m_colors->SetListColors(pal.color(QPalette::Base), pal.color(QPalette::Text));
    m_popup->popup(m_list->viewport()->mapToGlobal(viewportPos));
}

bool TScheduleManagerView::eventFilter(QObject *watched, QEvent *event)
{
    // The Menu key opens the pop-up menu under the current row rather than
    // in the middle of the list.
    if (watched == m_list && event->type() == QEvent::ContextMenu
        && static_cast<QContextMenuEvent *>(event)->reason() == QContextMenuEvent::Keyboard) {
        const QRect row = m_list->visualRect(m_list->currentIndex());
        popupAt(row.isValid() ? row.bottomLeft() : QPoint(0, 0));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TScheduleManagerView::setStatusText(const QString &text)
{
    if (text == m_statusText)
        return;
    m_statusText = text;
    Q_EMIT statusTextChanged(text);
}

void TScheduleManagerView::setEditorText(const QString &text)
{
    fillEditor([this, &text] { m_editor->setPlainText(text); });
}

void TScheduleManagerView::fillEditor(const std::function<void()> &fill)
{
    // Replacing the text marks the box changed for a moment; whoever shows
    // unsaved texts hears only where it ends: unchanged.
    const bool wasModified = m_editor->document()->isModified();
    {
        const QSignalBlocker quiet(m_editor);
        fill();
        m_editor->document()->setModified(false);
    }
    if (wasModified)
        Q_EMIT m_editor->modificationChanged(false);
}

QList<int> TScheduleManagerView::selectedRows() const
{
    QList<int> rows;
    for (const QModelIndex &index : m_list->selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

void TScheduleManagerView::Open()
{
    if (m_model->rowCount() > 0) {
        Refill();
    } else {
        setEditorText({});
        ShowMode(mmSchedules);
    }
    m_directions[0] = -1;
    m_list->setFocus();
}

void TScheduleManagerView::ShowMode(TManagerMode mode)
{
    // What was typed for the item shown is kept before the list goes.
    if (!SaveText())
        return;
    {
        const QScopedValueRollback quiet(m_quiet, true);
        m_shown = {};
        setEditorText({});
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        // The rows read so far are drawn now and then, not after every batch:
        // each picture lays out the whole list again.
        QElapsedTimer sinceDrawn;
        m_model->Fill(mode, [this, mode, &sinceDrawn](int rows) {
            if (sinceDrawn.isValid() && sinceDrawn.elapsed() < kProgressPaceMs)
                return;
            setStatusText(ManagerStatusText(mode, rows));
            // What the user types waits for the end.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            sinceDrawn.start();
        });
    }
    for (size_t i = 0; i < m_modeButtons.size(); ++i) {
        m_modeButtons[i]->setChecked(int(i) == mode - 1);
        m_modeActions[i]->setChecked(int(i) == mode - 1);
    }
    setStatusText(ManagerStatusText(mode, m_model->rowCount()));
    m_directions = {1, 1, 1};
    m_model->Sort(0, 1);
    m_list->header()->setSortIndicator(0, Qt::AscendingOrder);
    if (m_fitColumns) {
        m_list->resizeColumnToContents(0);
        if (mode == mmSchedules)
            m_list->resizeColumnToContents(1);
    }
    m_list->setFocus();
}

void TScheduleManagerView::SortByColumn(int column)
{
    if (column < 0 || column > 2)
        return;
    const int d = m_directions[size_t(column)];
    m_model->Sort(column, d);
    m_list->header()->setSortIndicator(column, d > 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
    m_directions[size_t(column)] = -d;
    if (m_model->rowCount() > 1)
        m_list->scrollTo(m_model->index(0, 0));
}

void TScheduleManagerView::selectionChanged()
{
    if (m_quiet)
        return;
    if (!SaveText()) {
        selectShownAgain();
        return;
    }
    showSelection();
}

void TScheduleManagerView::showSelection()
{
    const QList<int> rows = selectedRows();
    m_shown = {};
    if (rows.size() != 1) {
        setEditorText({});
        return;
    }
    const TManagerRow &row = m_model->row(rows.first());
    m_shown.Valid = true;
    m_shown.Schedule = row.Schedule;
    m_shown.FileName = row.FileName;
    if (row.Schedule) {
        setEditorText(row.Schedule->Lines.join(QLatin1Char('\n')));
    } else {
        fillEditor([this, &row] { LoadTextIntoRichEdit(row.FileName, m_editor); });
    }
}

void TScheduleManagerView::selectShownAgain()
{
    const int row = m_shown.Schedule ? m_model->rowOf(m_shown.Schedule) : m_model->rowOf(m_shown.FileName);
    const QScopedValueRollback quiet(m_quiet, true);
    if (row >= 0) {
        const QModelIndex index = m_model->index(row, 0);
        m_list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        m_list->scrollTo(index);
    }
    m_editor->setFocus();
}

bool TScheduleManagerView::SaveText()
{
    if (m_savingText || !m_shown.Valid || !m_editor->document()->isModified())
        return true;
    const QScopedValueRollback saving(m_savingText, true);
    const QString text = m_editor->toPlainText();
    if (m_shown.Schedule) {
        TAlarm2 *schedule = m_shown.Schedule;
        TAlarmTimer &schedules = m_folder.Schedules();
        if (schedules.AlarmList().IndexOf(schedule) < 0) {
            // Deleted elsewhere meanwhile: there is nothing to write to.
            m_editor->document()->setModified(false);
            return true;
        }
        if (TrimBlanks(text).isEmpty()) {
            m_prompter.Error(QString::fromUtf8(kManagerNoScheduleText));
            // A schedule is never left without text: its own lines come back.
            setEditorText(schedule->Lines.join(QLatin1Char('\n')));
            m_editor->setFocus();
            return false;
        }
        const QStringList lines = TextLines(text);
        schedules.Modify(schedule, [&lines](TAlarm2 &a) { a.Lines = lines; });
        m_editor->document()->setModified(false);
        m_folder.SaveSchedules();
        return true;
    }
    if (!m_folder.Memos().SaveFile(MemoKindOf(mode()), m_shown.FileName, text, m_prompter))
        return false;
    m_editor->document()->setModified(false);
    return true;
}

bool TScheduleManagerView::DeleteSelected()
{
    const QList<int> rows = selectedRows();
    if (rows.isEmpty()) {
        m_prompter.Error(QString::fromUtf8(kManagerNothingSelected));
        return false;
    }
    const TManagerMode current = mode();
    if (GetDeleteMessage() && !m_prompter.Confirm(ManagerDeleteQuestion(current, int(rows.size()))))
        return false;
    // The question's own event loop may have let rows go: what is deleted is
    // what is still listed and selected now.
    QList<TAlarm2 *> schedules;
    QStringList files;
    for (const int row : selectedRows()) {
        const TManagerRow &r = m_model->row(row);
        if (r.Schedule)
            schedules.prepend(r.Schedule);
        else
            files << r.FileName;
    }
    const QScopedValueRollback quiet(m_quiet, true);
    m_shown = {};
    setEditorText({});
    bool done = true;
    if (current == mmSchedules) {
        m_folder.Schedules().Remove(schedules);
        m_folder.SaveSchedules();
    } else {
        done = deleteMemoFiles(files);
    }
    showSelection();
    return done;
}

bool TScheduleManagerView::deleteMemoFiles(const QStringList &paths)
{
    const TMemoKind kind = MemoKindOf(mode());
    // The back-up settings are read once for the whole run.
    const TProfileFile::TReadScope settingsReadOnce;
    std::unique_ptr<QProgressDialog> progress;
    if (paths.size() >= kProgressFrom) {
        progress = std::make_unique<QProgressDialog>(QStringLiteral("削除しています..."), QStringLiteral("中止"), 0,
                                                     int(paths.size()), window());
        progress->setObjectName(QStringLiteral("dlgScheduleManagerDeleting"));
        progress->setWindowModality(Qt::WindowModal);
        progress->setMinimumDuration(300);
        progress->setAutoReset(false);
    }
    QElapsedTimer sinceShown;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        // Now and then the window paints and the stop button is heard; each
        // picture draws the list again, so not after every file. A stop
        // keeps the rest.
        if (progress && (!sinceShown.isValid() || sinceShown.elapsed() >= kProgressPaceMs)) {
            progress->setValue(int(i));
            sinceShown.start();
        }
        if (progress && progress->wasCanceled())
            return false;
        if (!m_folder.Memos().RemoveFile(kind, paths[i])) {
            progress.reset();
            m_prompter.Error(ManagerDeleteFailedMessage(mode()));
            return false;
        }
    }
    return true;
}

void TScheduleManagerView::ShowSelectedItem()
{
    const QList<int> rows = selectedRows();
    if (rows.size() != 1)
        return;
    if (!SaveText())
        return;
    const TManagerRow row = m_model->row(rows.first());
    if (mode() == mmSchedules) {
        m_navigator.ShowSchedule(row.Schedule, {}, {});
    } else {
        const QString name = QFileInfo(row.FileName).fileName();
        const QDate date = MemoFileDate(MemoKindOf(mode()), name);
        if (!date.isValid())
            return;
        if (mode() == mmDailyMemos)
            m_navigator.ShowDay(date, {}, {});
        else
            m_navigator.ShowMonthlyMemo(date, {}, {});
    }
    m_editor->document()->setModified(false);
}

void TScheduleManagerView::ColorSelected(int index)
{
    const auto colors = ScheduleColors();
    if (mode() != mmSchedules || index < 0 || size_t(index) >= colors.size())
        return;
    const TScheduleColor &entry = colors[size_t(index)];
    QList<TAlarm2 *> schedules;
    for (const int row : selectedRows())
        if (TAlarm2 *s = m_model->row(row).Schedule)
            schedules << s;
    // Written with the next save of the schedules, as a colour from the day
    // list is.
    m_folder.Schedules().Modify(schedules, [&entry](TAlarm2 &a) {
        a.UseColor = entry.UseColor ? 1 : 0;
        if (entry.UseColor)
            a.Color = entry.Color;
    });
}

void TScheduleManagerView::RestoreLayout()
{
    // Widths the user has set are kept exactly; before that, the list takes
    // the larger share and fits its dates, which the built-in widths would
    // cut.
    if (setting::HasScheduleManagerPanelWidth())
        SetFirstSize(m_splitter, setting::ScheduleManagerPanelWidth());
    const bool storedColumns = setting::HasScheduleManagerHeaderFirstColWidth();
    SetFitColumns(!storedColumns);
    if (storedColumns) {
        QHeaderView *header = m_list->header();
        header->resizeSection(0, setting::ScheduleManagerHeaderFirstColWidth());
        header->resizeSection(1, setting::ScheduleManagerHeaderSecondColWidth());
        header->resizeSection(2, setting::ScheduleManagerHeaderThirdColWidth());
    }
    WatchLayout(m_list, this);
}

void TScheduleManagerView::SaveLayout() const
{
    if (!LaidOut(m_list))
        return;
    setting::SetScheduleManagerPanelWidth(m_splitter->sizes().value(0));
    setting::SetScheduleManagerHeaderFirstColWidth(m_list->header()->sectionSize(0));
    setting::SetScheduleManagerHeaderSecondColWidth(m_list->header()->sectionSize(1));
    setting::SetScheduleManagerHeaderThirdColWidth(m_list->header()->sectionSize(2));
}

void TScheduleManagerView::Clear()
{
    const QScopedValueRollback quiet(m_quiet, true);
    m_shown = {};
    setEditorText({});
    m_model->Clear();
    setStatusText({});
}

void TScheduleManagerView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Back from the tray or from another page: the count is told again.
    if (m_model->rowCount() > 0)
        setStatusText(ManagerStatusText(mode(), m_model->rowCount()));
}

void TScheduleManagerView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (event->spontaneous())
        return;
    SaveText();
    setStatusText({});
    Q_EMIT left();
}
