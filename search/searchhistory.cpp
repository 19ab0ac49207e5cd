#include "search/searchhistory.h"

#include "core/settingskeys.h"

#include <algorithm>

QStringList TSearchHistory::Read()
{
    const TProfileFile::TReadScope once;
    const TProfileFile file = SettingsFile();
    const QString section = QString::fromLatin1(sk::SearchStrings);
    QStringList entries;
    for (int i = 0; i < kReadLimit; ++i) {
        const QString value = file.readString(section, QString::number(i), QString());
        if (!value.isEmpty())
            entries << value;
    }
    return entries;
}

void TSearchHistory::Write(const QStringList &entries)
{
    // Keys past the list are emptied: a hand-edited file with a gap would
    // otherwise keep an old entry there, to be read back as a word searched
    // twice. One rewrite of the file for them all.
    QList<std::pair<QString, QString>> values;
    for (int i = 0; i < std::max<int>(kReadLimit, int(entries.size())); ++i)
        values.append({QString::number(i), TProfileFile::storedForm(entries.value(i))});
    SettingsFile().writeStrings(QString::fromLatin1(sk::SearchStrings), values);
}

void TSearchHistory::Remember(QStringList &entries, const QString &word)
{
    const qsizetype at = entries.indexOf(word, 0);
    if (at >= 0)
        entries.move(at, 0);
    else
        entries.prepend(word);
}
