#pragma once

#include "todo/todoentry.h"
#include "todo/todorules.h"

#include <functional>

class TClock;
class TPrompter;
class TToDo;
class TToDoTimer;

inline constexpr const char *kDeleteToDoQuestion = "選択された備忘録を削除しますか?";
inline constexpr const char *kDeleteCheckedToDoQuestion = "チェックされた備忘録項目を全部削除しますか?";

// What the ToDo list's commands do to the items: each changes the store,
// tells it (so that the list redraws what changed) and writes todo.dat at
// once. The questions go through the prompter; the dialog is the caller's.
class TToDoCommands
{
public:
    // `save` writes todo.dat and reports a failure itself; all references
    // outlive this object.
    TToDoCommands(TToDoTimer &store, TPrompter &prompter, const TClock &clock, std::function<bool()> save);

    // The section the list was last sorted by, or kNoToDoSort.
    int SortIndex() const { return m_sortIndex; }
    // A fresh list (a load, a folder switch) is in nobody's sort order.
    void ForgetSort() { m_sortIndex = kNoToDoSort; }

    // A new item at the end of the list.
    TToDo *Add(const TToDoEntry &entry);
    void Edit(TToDo &item, const TToDoEntry &entry);
    // Asks first when DeleteMessage is on; false when nothing was deleted.
    bool Delete(TToDo *item);
    // Every ticked item, after the question when DeleteMessage is on; the
    // number deleted.
    int DeleteChecked();
    // The user ticked or unticked the item's box.
    void SetChecked(TToDo &item, bool checked);
    // A click on a header section.
    void Sort(int section);

private:
    void save();

    TToDoTimer &m_store;
    TPrompter &m_prompter;
    const TClock &m_clock;
    std::function<bool()> m_save;
    int m_sortIndex = kNoToDoSort;
};
