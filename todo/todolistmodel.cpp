#include "todo/todolistmodel.h"

#include "todo/todorules.h"
#include "todo/todotimer.h"

TToDoListModel::TToDoListModel(TToDoTimer &store, QObject *parent) : QAbstractTableModel(parent), m_store(store)
{
    connect(&store, &TToDoTimer::Changed, this, [this] {
        beginResetModel();
        endResetModel();
    });
    connect(&store, &TToDoTimer::ItemChanged, this, [this](TToDo *item) {
        const int row = rowOf(item);
        if (row >= 0)
            Q_EMIT dataChanged(index(row, 0), index(row, kToDoSectionCount - 1));
    });
}

TToDo *TToDoListModel::itemAt(int row) const
{
    const QList<TToDo *> &display = m_store.Items().Display;
    return row >= 0 && row < display.size() ? display[row] : nullptr;
}

int TToDoListModel::rowOf(const TToDo *item) const
{
    return int(m_store.Items().Display.indexOf(const_cast<TToDo *>(item)));
}

int TToDoListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_store.Items().Display.size());
}

int TToDoListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kToDoSectionCount;
}

QVariant TToDoListModel::data(const QModelIndex &index, int role) const
{
    const TToDo *item = itemAt(index.row());
    if (!item)
        return {};
    if (role == Qt::CheckStateRole && index.column() == tsCheck)
        return item->Checked ? Qt::Checked : Qt::Unchecked;
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case tsCheck:
    case tsText:
        return item->Text;
    case tsLimit:
        return ToDoLimitColumnText(*item);
    case tsCompleted:
        return ToDoCompletedColumnText(*item);
    default:
        return {};
    }
}

QVariant TToDoListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case tsLimit:
        return QStringLiteral("期限日時");
    case tsCompleted:
        return QStringLiteral("完了日時");
    case tsText:
        return QStringLiteral("内容");
    default:
        return QString();
    }
}
