#include "core/typingaids.h"

#include "core/settingskeys.h"

namespace {

constexpr int kKeysPerModifier = 12;

} // namespace

int SentenceKeyIndex(int key, Qt::KeyboardModifiers modifiers)
{
    if (key < Qt::Key_F1 || key > Qt::Key_F12)
        return -1;
    const Qt::KeyboardModifiers mods =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // The Super key belongs to the desktop's own shortcuts.
    if (mods & Qt::MetaModifier)
        return -1;
    const int number = key - Qt::Key_F1 + 1;
    if (number == 10 && (mods == Qt::NoModifier || mods == Qt::ShiftModifier || mods == Qt::ControlModifier))
        return -1;
    if (number == 4 && mods == Qt::AltModifier)
        return -1;
    int index = number - 1;
    if (mods & Qt::ShiftModifier)
        index += kKeysPerModifier;
    if (mods & Qt::ControlModifier)
        index += 2 * kKeysPerModifier;
    if (mods & Qt::AltModifier)
        index += 3 * kKeysPerModifier;
    return index < kSentenceKeyCount ? index : -1;
}

QString SentenceKeyName(int index)
{
    if (index < 0 || index >= kSentenceKeyCount)
        return {};
    static const char *const prefixes[] = {"", "Shift + ", "Ctrl + ", "Alt + "};
    return QString::fromLatin1(prefixes[index / kKeysPerModifier]) + QLatin1Char('F') +
           QString::number(index % kKeysPerModifier + 1);
}

bool SentenceKeyAllowed(int index)
{
    // F10, Shift + F10, Ctrl + F10, Alt + F4.
    return index >= 0 && index < kSentenceKeyCount && index != 9 && index != 21 && index != 33 && index != 39;
}

QString ReadSentence(int index)
{
    if (index < 0 || index >= kSentenceKeyCount)
        return {};
    return setting::Sentence(index);
}

void WriteSentence(int index, const QString &text)
{
    if (index < 0 || index >= kSentenceKeyCount)
        return;
    setting::SetSentence(index, text);
}

QString SentenceForKey(int key, Qt::KeyboardModifiers modifiers)
{
    return ReadSentence(SentenceKeyIndex(key, modifiers));
}

QStringList ReadKeyWords()
{
    QStringList keyWords;
    for (const QString &value : setting::KeyWords()) {
        if (value.isEmpty())
            break;
        keyWords << value;
    }
    return keyWords;
}

void WriteKeyWords(const QStringList &keyWords)
{
    QStringList places;
    for (const QString &k : keyWords)
        if (!k.trimmed().isEmpty() && places.size() < kKeyWordLimit)
            places << k;
    while (places.size() < kKeyWordLimit)
        places << QString();
    setting::SetKeyWords(places);
}
