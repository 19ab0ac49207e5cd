#pragma once

#include "calendar/holidayediting.h"
#include "core/datafolderpaths.h"

#include <QDate>
#include <QDialog>

#include <array>
#include <functional>

class QPushButton;
class QTabWidget;
class QTreeWidget;
class TPrompter;
class TZoCustomDateEx;
class TZoDayItem;
class TZoDayItemList;
class TfrmSetupHolidays;

// 休日・祝日設定: the days off, the special days and the national holidays,
// one tab each, edited on working copies of the engine's lists. OK writes the
// three day files and hands the copies to the engine, whose own signal then
// redraws every view; Cancel leaves everything as it was.
class TfrmHolidays : public QDialog
{
    Q_OBJECT
public:
    TfrmHolidays(TZoCustomDateEx &dateEx, const TDataFolderPaths &folder, TPrompter &prompter, const QDate &today,
                 QWidget *parent = nullptr);
    ~TfrmHolidays() override;

    // The working copy a tab shows (in reverse of the stored order).
    TZoDayItemList &WorkingList(THolidayTab tab) const;
    // The rule a row of the tab's view refers to, the rows in shown order.
    TZoDayItem *RuleAt(THolidayTab tab, int row) const;

    // How the rule editor runs; tests answer in its place.
    std::function<int(TfrmSetupHolidays &)> RunEditor;

private:
    struct TTab
    {
        QTreeWidget *view = nullptr;
        QPushButton *add = nullptr;
        QPushButton *edit = nullptr;
        QPushButton *remove = nullptr;
        TZoDayItemList *list = nullptr;
    };

    QWidget *createTab(THolidayTab tab, const char *const names[5]);
    void fillView(THolidayTab tab);
    int runEditor(TfrmSetupHolidays &editor);
    void addRule(THolidayTab tab);
    void editRule(THolidayTab tab);
    void deleteRules(THolidayTab tab);
    void restoreDefaults();
    void pressOK();

    TZoCustomDateEx &m_dateEx;
    const TDataFolderPaths m_folder;
    TPrompter &m_prompter;
    QDate m_today;
    QTabWidget *m_pgHolidays;
    std::array<TTab, kHolidayTabCount> m_tabs;
};
