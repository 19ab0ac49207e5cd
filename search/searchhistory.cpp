#include "search/searchhistory.h"

#include "core/settingskeys.h"

#include <algorithm>

QStringList TSearchHistory::Read()
{
    QStringList entries;
    for (const QString &value : setting::SearchStrings())
        if (!value.isEmpty())
            entries << value;
    return entries;
}

void TSearchHistory::Write(const QStringList &entries)
{
    // Places past the list are emptied: a hand-edited file with a gap would
    // otherwise keep an old entry there, to be read back as a word searched
    // twice.
    QStringList places = entries;
    while (places.size() < kReadLimit)
        places << QString();
    setting::SetSearchStrings(places);
}

void TSearchHistory::Remember(QStringList &entries, const QString &word)
{
    const qsizetype at = entries.indexOf(word, 0);
    if (at >= 0)
        entries.move(at, 0);
    else
        entries.prepend(word);
}
