#include "schedule/dayschedulemodel.h"

#include "schedule/alarm.h"
#include "widgets/fontconv.h"

#include <QMimeData>

namespace {
const QString kScheduleMime = QStringLiteral("application/x-quillmere-schedule");
} // namespace

void TDayScheduleModel::SetRows(QList<TDayListRow> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    m_colors.clear();
    m_colors.reserve(m_rows.size());
    for (const TDayListRow &row : std::as_const(m_rows))
        m_colors.append(row.Alarm && row.Alarm->UseColor ? ColorToQColor(row.Alarm->Color) : QColor());
    endResetModel();
}

int TDayScheduleModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TDayScheduleModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant TDayScheduleModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const TDayListRow &row = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return index.column() == 0 ? row.Time : row.Content;
    case Qt::ForegroundRole:
        if (const QColor &color = m_colors.at(index.row()); color.isValid())
            return color;
        return {};
    default:
        return {};
    }
}

QVariant TDayScheduleModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case 0:
        return QStringLiteral("時間");
    case 1:
        return QStringLiteral("内容");
    default:
        return {};
    }
}

TAlarm2 *TDayScheduleModel::Schedule(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).Alarm : nullptr;
}

Qt::ItemFlags TDayScheduleModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid())
        f |= Qt::ItemIsDragEnabled;
    return f;
}

QStringList TDayScheduleModel::mimeTypes() const
{
    return {kScheduleMime};
}

QMimeData *TDayScheduleModel::mimeData(const QModelIndexList &indexes) const
{
    if (indexes.isEmpty())
        return nullptr;
    TAlarm2 *schedule = Schedule(indexes.first().row());
    if (!schedule)
        return nullptr;
    auto *data = new QMimeData;
    data->setData(kScheduleMime, QByteArray::number(quintptr(schedule)));
    return data;
}

TAlarm2 *TDayScheduleModel::DraggedSchedule(const QMimeData *data)
{
    if (!data || !data->hasFormat(kScheduleMime))
        return nullptr;
    bool ok = false;
    const quintptr address = data->data(kScheduleMime).toULongLong(&ok);
    return ok ? reinterpret_cast<TAlarm2 *>(address) : nullptr;
}
