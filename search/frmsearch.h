#pragma once

#include "search/search.h"

#include <QDate>
#include <QDialog>
#include <QIcon>
#include <QList>

#include <array>
#include <atomic>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QThread;
class QTreeWidget;
class QTreeWidgetItem;
class TAlarmTimer;
class TDataFolderPaths;
class TItemNavigator;
class TPrompter;
class TZoAutoCompleteComboBox;

// The search window: the word with its history, the options, the targets and
// the period, and the list of what was found. It is not modal and may stay
// open beside the main window. The search runs on a thread of its own, so the
// window keeps painting; a new search or closing the window stops the
// running one.
class TfrmSearch : public QDialog
{
    Q_OBJECT
public:
    // `schedules`, `folder` (whose files are searched), `navigator` and
    // `prompter` outlive the window. The period starts at the month of
    // `selectedDate`.
    TfrmSearch(TAlarmTimer &schedules, const TDataFolderPaths &folder, TItemNavigator &navigator, TPrompter &prompter,
               const QDate &selectedDate, QWidget *parent = nullptr);
    ~TfrmSearch() override;

    // "検索開始(&F)".
    void StartSearch();
    bool IsSearching() const { return m_running != nullptr; }
    // Opens the selected row's item ("表示(&S)" and a double click).
    void ShowSelectedItem();
    // Rows of a schedule that is gone lose their reference.
    void ForgetSchedule(const TAlarm2 *schedule);

    TZoAutoCompleteComboBox *cmbSearchText() const { return m_cmbSearchText; }
    QTreeWidget *lvSearchResult() const { return m_lvSearchResult; }
    QPushButton *btnSearch() const { return m_btnSearch; }
    QCheckBox *chkAlwaysOnTop() const { return m_chkAlwaysOnTop; }
    QAction *showItemAction() const { return m_acShowItem; }
    // The schedule a row refers to; null for other rows and deleted schedules.
    static const TAlarm2 *RowSchedule(const QTreeWidgetItem *item);
    QStringList History() const { return m_history; }

Q_SIGNALS:
    // A search has ended, stopped or finished, and the window shows its rows.
    void SearchFinished();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void buildWidgets(const QDate &selectedDate);
    void readSettings();
    void writeSettings();
    void applyAlwaysOnTop();
    void textChanged(const QString &text);
    void periodToggled(bool on);
    TSearchRequest request() const;
    void appendRows(quint64 generation, const QList<TSearchRow> &rows);
    void searchEnded(quint64 generation);
    void stopSearch();
    void forgetDeletedSchedules();

    TAlarmTimer &m_schedules;
    const TDataFolderPaths &m_folder;
    TItemNavigator &m_navigator;
    TPrompter &m_prompter;
    QStringList m_history;

    TZoAutoCompleteComboBox *m_cmbSearchText = nullptr;
    QPushButton *m_btnSearch = nullptr;
    QPushButton *m_btnOK = nullptr;
    QPushButton *m_btnHelp = nullptr;
    QCheckBox *m_chkMatchCase = nullptr;
    QCheckBox *m_chkWholeWord = nullptr;
    QCheckBox *m_chkTargets[stTargetCount] = {};
    QCheckBox *m_chkPeriod = nullptr;
    QComboBox *m_cmbStartYear = nullptr;
    QComboBox *m_cmbStartMonth = nullptr;
    QComboBox *m_cmbEndYear = nullptr;
    QComboBox *m_cmbEndMonth = nullptr;
    QCheckBox *m_chkAlwaysOnTop = nullptr;
    QTreeWidget *m_lvSearchResult = nullptr;
    QLabel *m_searching = nullptr;
    QAction *m_acShowItem = nullptr;
    std::array<QIcon, 6> m_icons; // by TSearchKind

    // The running search; its results carry its generation, so rows of a
    // stopped search that arrive late are dropped.
    quint64 m_generation = 0;
    QThread *m_running = nullptr;
    std::shared_ptr<std::atomic<bool>> m_stop;
    QList<QThread *> m_threads; // not yet finished, stopped ones included
    int m_found = 0;
};
