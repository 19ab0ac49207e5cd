// Schedules by hand: the commands that create, edit and delete them, the day
// list's keys, menu and colours, dragging a schedule onto a calendar day, and
// what the notification window's buttons do.
#include "ui/mainwindow.h"

#include "calendar/zocalendarcontrol.h"
#include "folder/opendatafolder.h"
#include "schedule/alarmtimer.h"
#include "schedule/colorswatchmenu.h"
#include "schedule/dayschedulemodel.h"
#include "schedule/noticedesk.h"
#include "schedule/schedulecolors.h"
#include "ui/scheduleflows.h"

#include <QAction>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMenu>
#include <QShortcut>
#include <QTimer>
#include <QTreeView>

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

TScheduleFlows &TfrmQuillmereMainWindow::scheduleFlows()
{
    return *m_scheduleFlows;
}

TAlarm2 *TfrmQuillmereMainWindow::selectedSchedule() const
{
    const QModelIndex current = m_lvAlarmSchedules->currentIndex();
    return current.isValid() ? m_daySchedules->Schedule(current.row()) : nullptr;
}

void TfrmQuillmereMainWindow::createScheduleCommands()
{
    m_scheduleFlows = new TScheduleFlows(*m_folder, m_prompter, m_clock, this);
    m_scheduleFlows->SetTextEditMenu(m_textEditMenu);
    connect(m_scheduleFlows, &TScheduleFlows::EditorOpenChanged, this, &TfrmQuillmereMainWindow::UpdateCommandStates);
    // What the notification window's buttons do.
    connect(m_notices, &TNoticeDesk::EditRequested, this, [this](TAlarm2 *schedule) {
        if (m_started)
            m_scheduleFlows->Edit(schedule);
    });
    connect(m_notices, &TNoticeDesk::DeleteRequested, this, [this](TAlarm2 *schedule) {
        // The window asked already; without a schedule left to delete the
        // file is still brought up to date.
        if (!m_started || !schedule || !m_scheduleFlows->Delete(schedule, false))
            SaveScheduleFile();
    });

    action(QStringLiteral("acNewSchedule"))->setStatusTip(QStringLiteral("新しい予定を作成"));
    action(QStringLiteral("acEditSchedule"))->setStatusTip(QStringLiteral("選択されている予定を編集"));
    action(QStringLiteral("acDeleteSchedule"))->setStatusTip(QStringLiteral("選択されている予定を削除"));
    connect(action(QStringLiteral("acNewSchedule")), &QAction::triggered, this, [this] {
        if (!m_started || m_closing || m_scheduleFlows->EditorOpen())
            return;
        RestoreMainWindow();
        ShowView(mvScheduleMemo);
        m_scheduleFlows->New(currentDate());
    });
    connect(action(QStringLiteral("acEditSchedule")), &QAction::triggered, this, &TfrmQuillmereMainWindow::editSelectedSchedule);
    connect(action(QStringLiteral("acDeleteSchedule")), &QAction::triggered, this, [this] {
        if (m_started)
            m_scheduleFlows->Delete(selectedSchedule(), true);
    });

    m_lvAlarmSchedules->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lvAlarmSchedules->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lvAlarmSchedules->setDragEnabled(true);
    m_lvAlarmSchedules->setDragDropMode(QAbstractItemView::DragOnly);
    m_lvAlarmSchedules->setDefaultDropAction(Qt::CopyAction);
    m_lvAlarmSchedules->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_lvAlarmSchedules, &QAbstractItemView::doubleClicked, this, [this] {
        action(QStringLiteral("acEditSchedule"))->isEnabled() ? editSelectedSchedule()
                                                              : action(QStringLiteral("acNewSchedule"))->trigger();
    });
    auto *del = new QShortcut(QKeySequence(Qt::Key_Delete), m_lvAlarmSchedules, nullptr, nullptr, Qt::WidgetShortcut);
    connect(del, &QShortcut::activated, this, [this] {
        if (QAction *remove = action(QStringLiteral("acDeleteSchedule")); remove->isEnabled())
            remove->trigger();
    });
    connect(m_lvAlarmSchedules->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TfrmQuillmereMainWindow::UpdateCommandStates);

    auto *menu = new QMenu(m_lvAlarmSchedules);
    menu->setObjectName(QStringLiteral("pmnuSchedule"));
    menu->addAction(action(QStringLiteral("acNewSchedule")));
    menu->addAction(action(QStringLiteral("acEditSchedule")));
    menu->addAction(action(QStringLiteral("acDeleteSchedule")));
    menu->addSeparator();
    auto *colors = new TScheduleColorMenu(menu);
    menu->addMenu(colors);
    connect(colors, &TScheduleColorMenu::Chosen, this, [this](int index) {
        const TScheduleColor &entry = ScheduleColors()[size_t(index)];
        const int row = m_lvAlarmSchedules->currentIndex().row();
        m_scheduleFlows->SetColor(selectedSchedule(), entry.UseColor, entry.Color);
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
            m_scheduleFlows->Drop(schedule, day, copy);
    });
}

void TfrmQuillmereMainWindow::editSelectedSchedule()
{
    if (!m_started)
        return;
    TAlarm2 *schedule = selectedSchedule();
    if (!schedule) {
        action(QStringLiteral("acNewSchedule"))->trigger();
        return;
    }
    const int row = m_lvAlarmSchedules->currentIndex().row();
    if (m_scheduleFlows->Edit(schedule) && row < m_daySchedules->rowCount())
        m_lvAlarmSchedules->setCurrentIndex(m_daySchedules->index(row, 0));
}
