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
    m_sortIndex = kNoToDoSort;
    TToDo *added = m_store.Add(std::move(item));
    save();
    return added;
}

void TToDoCommands::Edit(TToDo &item, const TToDoEntry &entry)
{
    m_sortIndex = kNoToDoSort;
    m_store.Modify(&item, [&entry](TToDo &edited) { ApplyToDoEntry(entry, edited, true); });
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
    if (!m_store.Remove(item))
        return false;
    save();
    return true;
}

int TToDoCommands::DeleteChecked()
{
    if (GetDeleteMessage() && !m_prompter.Confirm(QString::fromUtf8(kDeleteCheckedToDoQuestion)))
        return 0;
    const int deleted = m_store.RemoveIf([](const TToDo &item) { return item.Checked; });
    save();
    return deleted;
}

void TToDoCommands::SetChecked(TToDo &item, bool checked)
{
    const double now = qmdt::fromDateTime(m_clock.now());
    m_sortIndex = kNoToDoSort;
    m_store.Modify(&item, [checked, now](TToDo &ticked) { TickToDo(ticked, checked, now); });
    save();
}

void TToDoCommands::Sort(int section)
{
    if (section < 0 || section >= kToDoSectionCount)
        return;
    m_store.Rewrite([this, section](TToDoList &items) { SortToDoDisplay(items.Display, section, m_sortIndex); });
    save();
}
