#include "ui/mainwindow.h"

#include "notes/notesview.h"

#include "calendar/datenavigation.h"
#include "core/settingskeys.h"

#include <QAction>
#include <QToolBar>

void TfrmQuillmereMainWindow::createNavigationBars()
{
    m_tbYMDChange = new QToolBar(QStringLiteral("年月日移動"), this);
    m_tbYMDChange->setObjectName(QStringLiteral("tbYMDChange"));
    for (const char *name : {"acPrevYear", "acPrevMonth", "acPrevDay", "acToday", "acNextDay", "acNextMonth", "acNextYear"})
        m_tbYMDChange->addAction(action(QString::fromLatin1(name)));
    addToolBar(Qt::TopToolBarArea, m_tbYMDChange);

    m_tbYMChange = new QToolBar(QStringLiteral("年月指定"), this);
    m_tbYMChange->setObjectName(QStringLiteral("tbYMChange"));
    m_calendarPage->AddYearMonthBoxes(m_tbYMChange);
    addToolBar(Qt::TopToolBarArea, m_tbYMChange);

    connectBarToggle("acShowYMDChangeToolBar", m_tbYMDChange);
    connectBarToggle("acShowYMChangeToolBar", m_tbYMChange);
}

void TfrmQuillmereMainWindow::connectBarToggle(const char *actionName, QToolBar *bar)
{
    QAction *a = action(QString::fromLatin1(actionName));
    a->setProperty("unavailable", false);
    a->setEnabled(true);
    a->setCheckable(true);
    a->setChecked(true);
    connect(a, &QAction::toggled, bar, [this, bar](bool on) {
        bar->setVisible(on);
        SaveToolBar(bar);
    });
    connect(bar, &QToolBar::visibilityChanged, a, [a, this](bool on) {
        if (!m_closing)
            a->setChecked(on);
    });
}

void TfrmQuillmereMainWindow::stepDate(int months, int days)
{
    // The memos are saved by the date change itself (OnBeforeDayCahnge);
    // only a refused step saves here, as the command still saves.
    if (!GoToDate(StepDate(currentDate(), months, days)))
        SaveData();
    else if (m_startupFinished && m_notesView)
        m_notesView->SavePage();
}

void TfrmQuillmereMainWindow::goToday()
{
    if (!m_startupFinished)
        return;
    SaveData();
    m_calendarPage->GoToday();
}

void TfrmQuillmereMainWindow::UpdateNavigationHints()
{
    const TNavigationHints hints = NavigationHints(currentDate());
    const std::pair<const char *, QString> texts[] = {
        {"acPrevYear", hints.prevYear}, {"acPrevMonth", hints.prevMonth}, {"acPrevDay", hints.prevDay},
        {"acNextDay", hints.nextDay},   {"acNextMonth", hints.nextMonth}, {"acNextYear", hints.nextYear},
    };
    for (const auto &[name, text] : texts)
        action(QString::fromLatin1(name))->setToolTip(text);
}
