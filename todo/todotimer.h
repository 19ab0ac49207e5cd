#pragma once

#include "core/timedstore.h"
#include "todo/todolist.h"

#include <functional>
#include <memory>

// Watches the ToDo items and raises the deadline alarm and the advance notice.
// What it has raised is remembered in the items themselves (AlarmedDateTime,
// PrevAlert.LastAlerted), which todo.dat keeps across a restart. The folder's
// ticker calls Tick(now) every Interval() milliseconds while Enabled() (on
// and 10000 ms at creation; the owner sets both); nothing here reads the clock.
class TToDoTimer : public TTimedStore
{
    Q_OBJECT
public:
    explicit TToDoTimer(QObject *parent = nullptr);
    ~TToDoTimer() override;

    // The items to watch; this list owns them.
    TToDoList &Items() { return m_items; }
    const TToDoList &Items() const { return m_items; }
    // The edits. Each says so once, after the whole change, so every view
    // that shows the items follows without the caller knowing of it. An
    // item no longer in the list is left alone (false).
    TToDo *Add(std::unique_ptr<TToDo> item);
    bool Remove(TToDo *item);
    int RemoveIf(const std::function<bool(const TToDo &)> &doomed);
    // One item's fields (a tick, an edit): ItemChanged, its row follows alone.
    bool Modify(TToDo *item, const std::function<void(TToDo &)> &change);
    // The whole list read afresh, emptied or put in another order.
    void Rewrite(const std::function<void(TToDoList &)> &rewrite);

    // One check at `now`. A failure, also one thrown by a handler, ends this
    // tick; the next starts again from the first item.
    void Tick(const QDateTime &now) override;

Q_SIGNALS:
    // The items were read, emptied or edited (not the stamps a tick sets).
    void Changed();
    // Only this item's fields changed; the order and the other items did not.
    void ItemChanged(TToDo *item);
    void OnToDoAlarm(TToDo *ToDoItem);
    void OnToDoAlert(TToDo *ToDoItem, double AlarmDate);

protected:
    virtual void DoToDoAlarm(TToDo *item);
    virtual void DoToDoAlert(TToDo *item);

private:
    void checkItem(int index, const QDateTime &now);

    TToDoList m_items;
};
