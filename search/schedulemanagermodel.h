#pragma once

#include "search/schedulemanager.h"

#include <QAbstractTableModel>
#include <QIcon>

#include <functional>
#include <vector>

class TAlarmTimer;
class TMemoStore;

// The rows of the schedule manager: every schedule, every daily memo or
// every monthly memo of the open folder. The rows follow the stores' change
// signals: a schedule added, changed or deleted anywhere, a memo written or
// removed, shows here without anyone refreshing the list.
class TScheduleManagerModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // The stores outlive the model.
    TScheduleManagerModel(TAlarmTimer &schedules, TMemoStore &memos, QObject *parent = nullptr);

    TManagerMode mode() const { return m_mode; }
    // Empties the list and reads the rows of `mode`, appending them in
    // batches; `progress` runs after each batch with the rows so far, so the
    // window can show them while the rest is read.
    void Fill(TManagerMode mode, const std::function<void(int rows)> &progress = {});
    void Clear();
    // Orders the rows by `column`, +1 ascending or -1 descending; selections
    // and the current row follow their rows.
    void Sort(int column, int direction);

    const TManagerRow &row(int index) const { return m_rows[size_t(index)]; }
    // The row of a schedule or of a memo file; -1 when it is not listed.
    int rowOf(const TAlarm2 *schedule) const;
    int rowOf(const QString &fileName) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

Q_SIGNALS:
    // Rows came or went (not emitted for each batch of a fill).
    void countChanged(int rows);

private:
    void append(std::vector<TManagerRow> rows);
    void removeRows(const std::vector<int> &ascending);
    void schedulesChanged();
    void memoChanged(TMemoKind kind, const QDate &date);
    void syncMemoFile(const QString &path);
    void dropMissingMemoFiles();

    TAlarmTimer &m_schedules;
    TMemoStore &m_memos;
    TManagerMode m_mode = mmSchedules;
    bool m_filled = false;
    std::vector<TManagerRow> m_rows;
    QIcon m_icon;
};
