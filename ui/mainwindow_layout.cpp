// The window remembers itself: size and place, the split between calendar
// and day pane, panel sizes and column widths, the view shown, the calendar's
// placement, fonts of several views and the three dockable tool bars.
#include "ui/mainwindow.h"

#include "core/errors.h"
#include "core/settingskeys.h"
#include "core/windowplacement.h"
#include "notes/notesview.h"
#include "search/schedulemanagerview.h"
#include "todo/todoview.h"
#include "todo/zochecklistbox.h"
#include "ui/titleband.h"
#include "widgets/fontconv.h"
#include "widgets/panellayout.h"

#include <QAction>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLayout>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QScreen>
#include <QStackedWidget>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>
#include <functional>
#include <utility>

namespace {

// The views as ActivePage numbers them; the schedule manager has none.
constexpr std::pair<TMainView, int> kActivePages[] = {
    {mvMonthlyMemo, 0}, {mvScheduleMemo, 1}, {mvNotebook, 2}, {mvToDo, 4}, {mvNote, 5},
};

// The sections of the three dockable bars.
struct TBarKeys
{
    const char *name;
    bool (*docking)();
    void (*setDocking)(bool);
    int (*top)(int);
    void (*setTop)(int);
    int (*left)(int);
    void (*setLeft)(int);
    bool (*visible)();
    void (*setVisible)(bool);
};

constexpr TBarKeys kBars[] = {
    {"tbGeneral", &setting::ToolBarGeneralDocking, &setting::SetToolBarGeneralDocking, &setting::ToolBarGeneralTop,
     &setting::SetToolBarGeneralTop, &setting::ToolBarGeneralLeft, &setting::SetToolBarGeneralLeft,
     &setting::ToolBarGeneralVisible, &setting::SetToolBarGeneralVisible},
    {"tbYMDChange", &setting::ToolBarYMDChangeDocking, &setting::SetToolBarYMDChangeDocking,
     &setting::ToolBarYMDChangeTop, &setting::SetToolBarYMDChangeTop, &setting::ToolBarYMDChangeLeft,
     &setting::SetToolBarYMDChangeLeft, &setting::ToolBarYMDChangeVisible, &setting::SetToolBarYMDChangeVisible},
    {"tbYMChange", &setting::ToolBarYMChangeDocking, &setting::SetToolBarYMChangeDocking, &setting::ToolBarYMChangeTop,
     &setting::SetToolBarYMChangeTop, &setting::ToolBarYMChangeLeft, &setting::SetToolBarYMChangeLeft,
     &setting::ToolBarYMChangeVisible, &setting::SetToolBarYMChangeVisible},
};

const TBarKeys *barKeys(const QToolBar *bar)
{
    for (const TBarKeys &k : kBars)
        if (bar->objectName() == QLatin1String(k.name))
            return &k;
    return nullptr;
}

// Keeps the window's menu bar from counting as part of the bar area.
int barAreaTop(const QMainWindow &window)
{
    const QWidget *menu = window.menuWidget();
    return menu && !menu->isHidden() ? menu->geometry().bottom() + 1 : 0;
}

} // namespace

// --- restore

void TfrmQuillmereMainWindow::restoreWindowGeometry()
{
    QScreen *primary = QGuiApplication::primaryScreen();
    const QRect available = primary ? primary->availableGeometry() : QRect(0, 0, 1024, 768);
    const QRect screen = primary ? primary->geometry() : available;
    QRect placed;
    if (!setting::HasWidth()) {
        // A first start: a size that shows the calendar as it is meant to be
        // seen, kept from now on.
        placed = FirstStartGeometry(available);
        try {
            setting::SetWidth(placed.width());
            setting::SetHeight(placed.height());
            setting::SetLeft(placed.left());
            setting::SetTop(placed.top());
        } catch (const EQuillmereError &) {
            // A settings file that cannot be written does not stop the start.
        }
    } else {
        const int width = setting::Width();
        const int height = setting::Height();
        const QRect wanted(setting::Left(CentredLeft(screen, width)), setting::Top(CentredTop(screen, height)), width,
                           height);
        QList<QRect> screens;
        for (const QScreen *s : QGuiApplication::screens())
            screens << s->availableGeometry();
        placed = KeepOnScreens(wanted, screens, available);
    }
    const int state = setting::WindowState();
    setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
    resize(placed.size());
    move(placed.topLeft());
    if (state == 2)
        setWindowState(windowState() | Qt::WindowMaximized);
    else if (state == 1)
        setWindowState(windowState() | Qt::WindowMinimized);
}

void TfrmQuillmereMainWindow::RestoreLayout()
{
    const TProfileFile::TReadScope readOnce;
    const QScopedValueRollback restoring(m_restoringLayout, true);

    // 1.
    restoreWindowGeometry();
    // 2. The calendar page is laid out first.
    ShowView(mvScheduleMemo);
    // 3. and 6.: the calendar's placement and the sizes of its page's panels.
    m_calendarPage->RestoreLayout();
    // 4., 7., 8.: the notes, the schedule manager and the ToDo list, when
    // their pages exist; otherwise when they are built.
    for (QWidget *page : {static_cast<QWidget *>(m_notesView), static_cast<QWidget *>(m_scheduleManager), static_cast<QWidget *>(m_toDoView)})
        if (page)
            restorePageLayout(page);
    // 5.
    QHeaderView *header = dayScheduleList()->header();
    if (setting::HasScheduleHeaderTimeWidth())
        header->resizeSection(0, setting::ScheduleHeaderTimeWidth(header->sectionSize(0)));
    if (setting::HasScheduleHeaderContentsWidth() && header->count() > 1)
        header->resizeSection(1, setting::ScheduleHeaderContentsWidth(header->sectionSize(1)));
    // 9., 14., 16. and the calendar fonts of 17. came with the calendar's
    // settings earlier in the same load.
    // 10.
    // 1, 3 and anything unknown: 予定とメモ, already shown.
    const int activePage = setting::ActivePage();
    for (const auto &[view, page] : kActivePages)
        if (page == activePage && view != mvScheduleMemo)
            ShowView(view);
    // 11.
    action(QStringLiteral("acDisplayToolBar"))->setChecked(setting::ShowViewToolBar());
    m_viewBar->setVisible(setting::ShowViewToolBar());
    // 12.
    ApplyButtonRows();
    // 13.
    action(QStringLiteral("acShowTitle"))->setChecked(setting::ShowTitle());
    m_titleBand->setVisible(setting::ShowTitle());
    // 15. is applied with the bars below, which it fixes in place.
    // 17.
    applyViewFonts();
    // 18.
    for (QToolBar *bar : {m_tbGeneral, m_tbYMDChange, m_tbYMChange})
        RestoreToolBar(bar);
    arrangeDockedBars();
    action(QStringLiteral("acShowGeneralToolBar"))->setChecked(!m_tbGeneral->isHidden());
    action(QStringLiteral("acShowYMDChangeToolBar"))->setChecked(!m_tbYMDChange->isHidden());
    action(QStringLiteral("acShowYMChangeToolBar"))->setChecked(!m_tbYMChange->isHidden());
    ApplyOldStyleBar(setting::ShowWin95Toolbar());
    // 19. The list style's scroll column is as wide as a scroll bar, its
    // buttons the size of the bar's arrows.
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    scrollStrip()->setFixedWidth(extent);
    for (QToolButton *b : scrollStrip()->findChildren<QToolButton *>())
        b->setFixedSize(extent, extent);
    // 20.
    m_titleBand->update();
}

void TfrmQuillmereMainWindow::restorePageLayout(QWidget *page)
{
    if (!page)
        return;
    if (page == m_notesView)
        m_notesView->RestoreLayout();
    else if (page == m_scheduleManager)
        m_scheduleManager->RestoreLayout();
    else if (page == m_toDoView)
        m_toDoView->RestoreLayout();
    ApplyButtonRows();
}

void TfrmQuillmereMainWindow::ApplyButtonRows()
{
    if (auto *row = findChild<QWidget *>(QStringLiteral("pnlScheduleButtons")))
        row->setVisible(setting::ShowScheduleToolBar());
    if (m_toDoView)
        if (auto *row = m_toDoView->findChild<QWidget *>(QStringLiteral("pnlToDoButtons")))
            row->setVisible(setting::ShowToDoToolBar());
    if (m_notesView)
        m_notesView->buttonRow()->setVisible(setting::ShowNoteToolBar());
}

void TfrmQuillmereMainWindow::applyViewFonts()
{
    ApplyStoredFont(dayScheduleList(), setting::ScheduleFont());
    ApplyStoredFont(toDoList(), setting::ToDoListFont());
    // The note list and page list take theirs with the notes view's own fonts.
    QFont title = m_titleBand->font();
    QColor color = m_titleBand->textColor();
    if (ApplyFontSetting(setting::TitleFont(), title, color)) {
        m_titleBand->setFont(title);
        m_titleBand->setTextColor(color);
        m_titleBand->updateGeometry();
    }
}

// --- tool bars

void TfrmQuillmereMainWindow::RestoreToolBar(QToolBar *bar)
{
    const TBarKeys *keys = barKeys(bar);
    if (!keys)
        return;
    const bool docking = keys->docking();
    const QPoint current = bar->isWindow() ? bar->pos() : QPoint(bar->x(), bar->y() - barAreaTop(*this));
    const int top = keys->top(current.y());
    const int left = keys->left(current.x());
    bar->setProperty("qmDocked", docking);
    bar->setProperty("qmTop", top);
    bar->setProperty("qmLeft", left);
    if (!docking) {
        // Floating in a small window of its own at the stored place.
        bar->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
        bar->adjustSize();
        bar->setGeometry(QRect(QPoint(left, top), bar->sizeHint()));
    }
    bar->setVisible(keys->visible());
}

void TfrmQuillmereMainWindow::arrangeDockedBars()
{
    // Qt places docked bars itself: their rows and their order in a row are
    // what the stored places keep.
    std::vector<QToolBar *> docked;
    for (QToolBar *bar : {m_tbGeneral, m_tbYMDChange, m_tbYMChange})
        if (bar->property("qmDocked").toBool())
            docked.push_back(bar);
    std::stable_sort(docked.begin(), docked.end(), [](const QToolBar *a, const QToolBar *b) {
        const int ta = a->property("qmTop").toInt(), tb = b->property("qmTop").toInt();
        // Bars whose tops are within half a bar of each other share a row.
        if (std::abs(ta - tb) > a->sizeHint().height() / 2)
            return ta < tb;
        return a->property("qmLeft").toInt() < b->property("qmLeft").toInt();
    });
    int rowTop = 0;
    bool first = true;
    for (QToolBar *bar : docked) {
        const bool visible = !bar->isHidden();
        const int top = bar->property("qmTop").toInt();
        removeToolBar(bar);
        if (bar->isWindow())
            bar->setWindowFlags(Qt::Widget);
        if (!first && std::abs(top - rowTop) > bar->sizeHint().height() / 2)
            addToolBarBreak(Qt::TopToolBarArea);
        if (first || std::abs(top - rowTop) > bar->sizeHint().height() / 2)
            rowTop = top;
        first = false;
        addToolBar(Qt::TopToolBarArea, bar);
        bar->setVisible(visible);
    }
}

void TfrmQuillmereMainWindow::SaveToolBar(QToolBar *bar)
{
    const TBarKeys *keys = barKeys(bar);
    if (!keys || m_restoringLayout)
        return;
    const bool docked = !bar->isWindow();
    keys->setDocking(docked);
    keys->setVisible(!bar->isHidden());
    const QPoint place = docked ? QPoint(bar->x(), bar->y() - barAreaTop(*this)) : bar->pos();
    keys->setTop(place.y());
    keys->setLeft(place.x());
}

void TfrmQuillmereMainWindow::ApplyOldStyleBar(bool on)
{
    // The old style is the same buttons in one fixed row: the bars cannot be
    // moved, floated or hidden while it is on.
    for (QToolBar *bar : {m_tbGeneral, m_tbYMDChange, m_tbYMChange}) {
        if (on && bar->isWindow()) {
            bar->setProperty("qmDocked", true);
            arrangeDockedBars();
        }
        bar->setMovable(!on);
        bar->setFloatable(!on);
        if (on)
            bar->setVisible(true);
    }
    for (const char *name : {"acShowGeneralToolBar", "acShowYMDChangeToolBar", "acShowYMChangeToolBar"})
        action(QString::fromLatin1(name))->setEnabled(!on);
}

// --- save

void TfrmQuillmereMainWindow::SaveLayout()
{
    // 1. The normal place of a maximised window, so that it comes back there.
    const QRect normal = (isMaximized() || isMinimized()) && normalGeometry().isValid() ? normalGeometry()
                                                                                       : QRect(pos(), size());
    setting::SetWindowState(isMinimized() ? 1 : isMaximized() ? 2 : 0);
    setting::SetLeft(normal.left());
    setting::SetTop(normal.top());
    setting::SetWidth(normal.width());
    setting::SetHeight(normal.height());
    // 2. The schedule manager writes nothing: the view before it stays.
    for (const auto &[view, page] : kActivePages)
        if (view == currentView())
            setting::SetActivePage(page);
    // 3. and the other pages' own panels and columns.
    if (m_notesView)
        m_notesView->SaveLayout();
    if (m_toDoView)
        m_toDoView->SaveLayout();
    if (m_scheduleManager)
        m_scheduleManager->SaveLayout();
    // 4., 6., 7. and the calendar page's panels.
    m_calendarPage->SaveLayout();
    // 5. The upcoming schedules at the exit are shown before the save-all.
    // 8. DataFolder is written by the data folder's own save-all, next.
    // 9.
    for (QToolBar *bar : {m_tbGeneral, m_tbYMDChange, m_tbYMChange})
        SaveToolBar(bar);
}
