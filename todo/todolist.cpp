#include "todo/todolist.h"

#include <algorithm>

TToDo *TToDoList::Add(std::unique_ptr<TToDo> item)
{
    TToDo *raw = item.get();
    Items.push_back(std::move(item));
    Display.append(raw);
    return raw;
}

void TToDoList::Remove(TToDo *item)
{
    Display.removeAll(item);
    const auto it = std::find_if(Items.begin(), Items.end(), [item](const auto &p) { return p.get() == item; });
    if (it != Items.end())
        Items.erase(it);
}

int TToDoList::RemoveIf(const std::function<bool(const TToDo &)> &doomed)
{
    Display.removeIf([&doomed](const TToDo *item) { return doomed(*item); });
    const auto first = std::remove_if(Items.begin(), Items.end(), [&doomed](const auto &p) { return doomed(*p); });
    const int removed = static_cast<int>(Items.end() - first);
    Items.erase(first, Items.end());
    return removed;
}

void TToDoList::Clear()
{
    Display.clear();
    Items.clear();
}
