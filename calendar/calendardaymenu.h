#pragma once

#include <QMenu>

class QAction;
class TDataFolderPaths;
class TPrompter;
class TZoQuillmereCalendar;

// The calendar's pop-up menu. "休日設定" makes the selected day a day off at
// once; the day-rule store's own signal redraws the views.
class TCalendarDayMenu : public QMenu
{
    Q_OBJECT
public:
    // Lives as long as `calendar`, whose pop-up menu it becomes; `folder`
    // (whose daysoff.dat takes the new day) outlives it.
    TCalendarDayMenu(TZoQuillmereCalendar &calendar, const TDataFolderPaths &folder, TPrompter &prompter);

    QAction *DayOffAction() const { return m_dayOff; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TZoQuillmereCalendar &m_calendar;
    const TDataFolderPaths &m_folder;
    TPrompter &m_prompter;
    QAction *m_dayOff;
};
