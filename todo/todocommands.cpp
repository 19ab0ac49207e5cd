#include "todo/todocommands.h"

#include "core/clock.h"
#include "core/datetime.h"
#include "core/global.h"
#include "core/prompter.h"
#include "todo/todorules.h"
#include "todo/todotimer.h"

#include <memory>

TToDoCommands::TToDoCommands(TToDoTimer &store, TPrompter &prompter, const TClock &clock, std::function<bool()> save)
    : m_store(store), m_prompter(prompter), m_clock(clock), m_save(std::move(save))
{
}

void TToDoCommands::save()
{
    if (m_save)
        m_save();
}

TToDo *TToDoCommands::Add(const TToDoEntry &entry)
{
    auto item = std::make_unique<TToDo>(qmdt::fromDateTime(m_clock.now()));
    ApplyToDoEntry(entry, *item, false);
    TToDo *added = m_store.Items().Add(std::move(item));
    m_sortIndex = kNoToDoSort;
    m_store.NotifyChanged();
    save();
    return added;
}

void TToDoCommands::Edit(TToDo &item, const TToDoEntry &entry)
{
    ApplyToDoEntry(entry, item, true);
    m_sortIndex = kNoToDoSort;
    m_store.NotifyItemChanged(&item);
    save();
}

bool TToDoCommands::Delete(TToDo *item)
{
    if (!item || !m_store.Items().Display.contains(item))
        return false;
    if (GetDeleteMessage() && !m_prompter.Confirm(QString::fromUtf8(kDeleteToDoQuestion)))
        return false;
    // The question's own event loop may have let the item go (a folder
    // switch cannot, but a reload could): look again.
    if (!m_store.Items().Display.contains(item))
        return false;
    m_store.Items().Remove(item);
    m_store.NotifyChanged();
    save();
    return true;
}

int TToDoCommands::DeleteChecked()
{
    if (GetDeleteMessage() && !m_prompter.Confirm(QString::fromUtf8(kDeleteCheckedToDoQuestion)))
        return 0;
    const int deleted = m_store.Items().RemoveIf([](const TToDo &item) { return item.Checked; });
    m_store.NotifyChanged();
    save();
    return deleted;
}

void TToDoCommands::SetChecked(TToDo &item, bool checked)
{
    TickToDo(item, checked, qmdt::fromDateTime(m_clock.now()));
    m_sortIndex = kNoToDoSort;
    m_store.NotifyItemChanged(&item);
    save();
}

void TToDoCommands::Sort(int section)
{
    if (section < 0 || section >= kToDoSectionCount)
        return;
    SortToDoDisplay(m_store.Items().Display, section, m_sortIndex);
    m_store.NotifyChanged();
    save();
}
