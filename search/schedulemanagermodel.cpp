#include "search/schedulemanagermodel.h"

#include "schedule/alarmtimer.h"
#include "search/kindicon.h"
#include "widgets/fontconv.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <iterator>

namespace {

// Rows are shown in batches while a mode is filled: a schedule row costs
// little, a memo row a file read.
constexpr int kScheduleBatch = 1000;
constexpr int kMemoBatch = 250;

QIcon iconOf(TManagerMode mode)
{
    switch (mode) {
    case mmSchedules:
        return SearchKindIcon(skSchedule);
    case mmDailyMemos:
        return SearchKindIcon(skDailyMemo);
    case mmMonthlyMemos:
        break;
    }
    return SearchKindIcon(skMonthlyMemo);
}

bool sameRow(const TManagerRow &a, const TManagerRow &b)
{
    return a.Texts == b.Texts && a.UseColor == b.UseColor && (!a.UseColor || a.Color == b.Color);
}

} // namespace

TScheduleManagerModel::TScheduleManagerModel(TAlarmTimer &schedules, TMemoStore &memos, QObject *parent)
    : QAbstractTableModel(parent), m_schedules(schedules), m_memos(memos)
{
    connect(&m_schedules, &TAlarmTimer::Changed, this, &TScheduleManagerModel::schedulesChanged);
    connect(&m_memos, &TMemoStore::Changed, this, &TScheduleManagerModel::memoChanged);
}

void TScheduleManagerModel::Clear()
{
    beginResetModel();
    m_rows.clear();
    m_filled = false;
    endResetModel();
    Q_EMIT countChanged(0);
}

void TScheduleManagerModel::Fill(TManagerMode mode, const std::function<void(int rows)> &progress)
{
    beginResetModel();
    m_rows.clear();
    m_mode = mode;
    m_icon = iconOf(mode);
    m_filled = true;
    endResetModel();
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, 2);

    std::vector<TManagerRow> batch;
    const auto flush = [&] {
        append(std::move(batch));
        batch.clear();
        if (progress)
            progress(rowCount());
    };
    if (mode == mmSchedules) {
        const TAlarmList &list = m_schedules.AlarmList();
        for (int i = 0; i < list.Count(); ++i) {
            batch.push_back(ScheduleManagerRow(*list.Items(i)));
            if (batch.size() == kScheduleBatch)
                flush();
        }
    } else {
        const QStringList files = ManagerMemoFiles(mode, m_memos.MemoFolder());
        for (const QString &path : files) {
            batch.push_back(MemoManagerRow(mode, path));
            if (batch.size() == kMemoBatch)
                flush();
        }
    }
    if (!batch.empty())
        flush();
    Q_EMIT countChanged(rowCount());
}

void TScheduleManagerModel::append(std::vector<TManagerRow> rows)
{
    if (rows.empty())
        return;
    beginInsertRows({}, rowCount(), rowCount() + int(rows.size()) - 1);
    std::move(rows.begin(), rows.end(), std::back_inserter(m_rows));
    endInsertRows();
}

void TScheduleManagerModel::removeRows(const std::vector<int> &ascending)
{
    // Runs of neighbouring rows go in one step, the last run first so that
    // the earlier rows keep their numbers.
    size_t end = ascending.size();
    while (end > 0) {
        size_t begin = end - 1;
        while (begin > 0 && ascending[begin - 1] == ascending[begin] - 1)
            --begin;
        const int first = ascending[begin];
        const int last = ascending[end - 1];
        beginRemoveRows({}, first, last);
        m_rows.erase(m_rows.begin() + first, m_rows.begin() + last + 1);
        endRemoveRows();
        end = begin;
    }
}

void TScheduleManagerModel::Sort(int column, int direction)
{
    if (column < 0 || column > 2 || m_rows.size() < 2)
        return;
    QStringList captions;
    captions.reserve(rowCount());
    for (const TManagerRow &r : m_rows)
        captions << r.Texts[size_t(column)];
    const std::vector<int> order = ManagerSortOrder(captions, column, direction);

    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<TManagerRow> sorted;
    sorted.reserve(m_rows.size());
    std::vector<int> newRowOf(m_rows.size());
    for (size_t i = 0; i < order.size(); ++i) {
        newRowOf[size_t(order[i])] = int(i);
        sorted.push_back(std::move(m_rows[size_t(order[i])]));
    }
    m_rows = std::move(sorted);
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &index : before)
        after << index.sibling(newRowOf[size_t(index.row())], index.column());
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int TScheduleManagerModel::rowOf(const TAlarm2 *schedule) const
{
    if (!schedule)
        return -1;
    const auto it = std::find_if(m_rows.begin(), m_rows.end(), [schedule](const TManagerRow &r) { return r.Schedule == schedule; });
    return it == m_rows.end() ? -1 : int(it - m_rows.begin());
}

int TScheduleManagerModel::rowOf(const QString &fileName) const
{
    if (fileName.isEmpty())
        return -1;
    const auto it = std::find_if(m_rows.begin(), m_rows.end(), [&fileName](const TManagerRow &r) { return r.FileName == fileName; });
    return it == m_rows.end() ? -1 : int(it - m_rows.begin());
}

void TScheduleManagerModel::schedulesChanged()
{
    if (!m_filled || m_mode != mmSchedules)
        return;
    const TAlarmList &list = m_schedules.AlarmList();
    QSet<const TAlarm2 *> present;
    present.reserve(list.Count());
    for (int i = 0; i < list.Count(); ++i)
        present.insert(list.Items(i));

    std::vector<int> gone;
    QSet<const TAlarm2 *> listed;
    listed.reserve(int(m_rows.size()));
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (present.contains(m_rows[i].Schedule))
            listed.insert(m_rows[i].Schedule);
        else
            gone.push_back(int(i));
    }
    removeRows(gone);

    // A record's fields may have changed in place: its texts are read again.
    int firstChanged = -1, lastChanged = -1;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        TManagerRow fresh = ScheduleManagerRow(*m_rows[i].Schedule);
        if (sameRow(fresh, m_rows[i]))
            continue;
        m_rows[i] = std::move(fresh);
        if (firstChanged < 0)
            firstChanged = int(i);
        lastChanged = int(i);
    }
    if (firstChanged >= 0)
        Q_EMIT dataChanged(index(firstChanged, 0), index(lastChanged, 2));

    std::vector<TManagerRow> added;
    for (int i = 0; i < list.Count(); ++i)
        if (!listed.contains(list.Items(i)))
            added.push_back(ScheduleManagerRow(*list.Items(i)));
    const bool counted = !gone.empty() || !added.empty();
    append(std::move(added));
    if (counted)
        Q_EMIT countChanged(rowCount());
}

void TScheduleManagerModel::memoChanged(TMemoKind kind, const QDate &date)
{
    if (!m_filled || m_mode == mmSchedules || kind != MemoKindOf(m_mode))
        return;
    const int before = rowCount();
    if (date.isValid())
        syncMemoFile(m_memos.FileName(kind, date));
    else
        dropMissingMemoFiles();
    if (rowCount() != before)
        Q_EMIT countChanged(rowCount());
}

void TScheduleManagerModel::syncMemoFile(const QString &path)
{
    if (path.isEmpty())
        return;
    const int at = rowOf(path);
    if (!QFileInfo::exists(path)) {
        if (at >= 0)
            removeRows({at});
        return;
    }
    TManagerRow fresh = MemoManagerRow(m_mode, path);
    if (at < 0) {
        std::vector<TManagerRow> rows;
        rows.push_back(std::move(fresh));
        append(std::move(rows));
    } else if (!sameRow(fresh, m_rows[size_t(at)])) {
        m_rows[size_t(at)] = std::move(fresh);
        Q_EMIT dataChanged(index(at, 0), index(at, 2));
    }
}

void TScheduleManagerModel::dropMissingMemoFiles()
{
    std::vector<int> gone;
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (!QFileInfo::exists(m_rows[i].FileName))
            gone.push_back(int(i));
    removeRows(gone);
}

int TScheduleManagerModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TScheduleManagerModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant TScheduleManagerModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const TManagerRow &r = m_rows[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return r.Texts[size_t(index.column())];
    case Qt::DecorationRole:
        return index.column() == 0 ? QVariant(m_icon) : QVariant();
    case Qt::ForegroundRole:
        return r.UseColor ? QVariant(ColorToQColor(r.Color)) : QVariant();
    default:
        return {};
    }
}

QVariant TScheduleManagerModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section > 2)
        return {};
    return ManagerColumnCaptions(m_mode).value(section);
}
