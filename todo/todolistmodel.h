#pragma once

#include <QAbstractTableModel>

class TToDo;
class TToDoTimer;

// The ToDo items in the list's order, one row each, with the header's five
// sections as columns. It follows the store: a whole change (load, add,
// delete, sort) resets it, a change of one item (a tick) changes its row
// only.
class TToDoListModel final : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TToDoListModel(TToDoTimer &store, QObject *parent = nullptr);

    TToDo *itemAt(int row) const;
    int rowOf(const TToDo *item) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    TToDoTimer &m_store;
};
