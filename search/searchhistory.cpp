#include "search/searchhistory.h"

#include "core/settingskeys.h"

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
    const TProfileFile file = SettingsFile();
    const QString section = QString::fromLatin1(sk::SearchStrings);
    for (int i = 0; i < entries.size(); ++i)
        file.writeString(section, QString::number(i), entries[i]);
}

void TSearchHistory::Remember(QStringList &entries, const QString &word)
{
    const qsizetype at = entries.indexOf(word, 0);
    if (at >= 0)
        entries.move(at, 0);
    else
        entries.prepend(word);
}
