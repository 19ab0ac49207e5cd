#pragma once

#include "todo/todoitem.h"

#include <QList>
#include <functional>
#include <memory>
#include <vector>

// The items of a data folder. `Items` is the timer's list: it owns every item,
// in creation and load order. `Display` is the ToDo list's order, which is also
// the order of the lines in todo.dat.
class TToDoList
{
public:
    TToDo *Add(std::unique_ptr<TToDo> item);
    // Removes the item from both orders and frees it.
    void Remove(TToDo *item);
    // Removes and frees every item `doomed` picks, in one pass over each order.
    int RemoveIf(const std::function<bool(const TToDo &)> &doomed);
    void Clear();

    int Count() const { return static_cast<int>(Items.size()); }
    TToDo *At(int index) const { return Items[static_cast<size_t>(index)].get(); }

    std::vector<std::unique_ptr<TToDo>> Items;
    QList<TToDo *> Display;
};
