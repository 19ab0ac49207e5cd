// The keyword and sentence lists of settings.cnf on arbitrary bytes: what is
// read stays within the lists' limits, and a save of it reads back the same.
#include "core/cp932.h"
#include "core/errors.h"
#include "core/typingaids.h"
#include "fuzz/fuzzsupport.h"

namespace {

bool storable(const QStringList &texts)
{
    QByteArray bytes;
    for (const QString &t : texts)
        if (t.contains(QLatin1Char('\r')) || t.contains(QLatin1Char('\n')) || !cp932::encode(t, bytes))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzz::Bytes(data, size);
    fuzz::WriteFile(QStringLiteral("settings.cnf"), bytes);

    const QStringList keyWords = ReadKeyWords();
    fuzz::Check(keyWords.size() <= kKeyWordLimit, "at most the keyword limit");
    for (const QString &k : keyWords)
        fuzz::Check(!k.isEmpty(), "no empty keyword");
    // One sentence place, chosen by the input.
    const int index = bytes.isEmpty() ? 0 : static_cast<unsigned char>(bytes.back()) % kSentenceKeyCount;
    const QString sentence = ReadSentence(index);

    try {
        WriteKeyWords(keyWords);
        fuzz::Check(storable(keyWords), "keywords CP932 cannot hold are refused");
    } catch (const ESettingsWriteError &) {
        fuzz::Check(!storable(keyWords), "storable keywords are written");
        return 0;
    }
    QStringList kept; // the writer leaves blank keywords out
    for (const QString &k : keyWords)
        if (!k.trimmed().isEmpty())
            kept << k;
    fuzz::Check(ReadKeyWords() == kept, "the keywords read back as saved");

    try {
        WriteSentence(index, sentence);
        fuzz::Check(storable({sentence}), "a sentence CP932 cannot hold is refused");
    } catch (const ESettingsWriteError &) {
        fuzz::Check(!storable({sentence}), "a storable sentence is written");
        return 0;
    }
    fuzz::Check(ReadSentence(index) == sentence, "the sentence reads back as saved");
    fuzz::Check(ReadKeyWords() == kept, "a sentence leaves the keywords alone");
    return 0;
}
