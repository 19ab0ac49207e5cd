#include "calendar/calendardaymenu.h"

#include "calendar/dateex.h"
#include "calendar/holidayediting.h"
#include "calendar/zocalendarcontrol.h"

#include <QContextMenuEvent>

TCalendarDayMenu::TCalendarDayMenu(TZoQuillmereCalendar &calendar, const TDataFolderPaths &folder, TPrompter &prompter)
    : QMenu(&calendar), m_calendar(calendar), m_folder(folder), m_prompter(prompter)
{
    setObjectName(QStringLiteral("pmnuCalendar"));
    m_dayOff = addAction(QStringLiteral("休日設定(&H)"));
    m_dayOff->setObjectName(QStringLiteral("N44"));
    connect(m_dayOff, &QAction::triggered, this,
            [this] { AddDayOff(m_calendar.DateEx(), m_folder, m_calendar.CurrentDate(), m_prompter); });
    // A day that already is a day off would only get its name twice.
    connect(this, &QMenu::aboutToShow, this,
            [this] { m_dayOff->setEnabled(!IsCustomDayOff(m_calendar.DateEx(), m_calendar.CurrentDate())); });
    calendar.installEventFilter(this);
}

bool TCalendarDayMenu::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != &m_calendar || event->type() != QEvent::ContextMenu)
        return QMenu::eventFilter(watched, event);
    const auto *request = static_cast<QContextMenuEvent *>(event);
    QPoint at = request->globalPos();
    // From the keyboard the menu opens on the selected day, not wherever the
    // mouse pointer happens to be.
    if (request->reason() != QContextMenuEvent::Mouse) {
        const qint64 cell = m_calendar.FirstDate().daysTo(m_calendar.CurrentDate());
        if (cell >= 0 && cell < 42) {
            const QRect rect = m_calendar.CellRect(int(cell % 7), int(cell / 7) + 1);
            at = m_calendar.mapToGlobal(rect.center() + m_calendar.contentsRect().topLeft());
        }
    }
    popup(at);
    return true;
}
