// The search history of settings.cnf on arbitrary bytes: what is read keeps
// the limit, a search puts its word on top, and a save reads back the same.
#include "core/cp932.h"
#include "core/errors.h"
#include "fuzz/fuzzsupport.h"
#include "search/searchhistory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzz::Bytes(data, size);
    fuzz::WriteFile(QStringLiteral("settings.cnf"), bytes);

    QStringList entries = TSearchHistory::Read();
    fuzz::Check(entries.size() <= TSearchHistory::kReadLimit, "at most the read limit");
    for (const QString &e : entries)
        fuzz::Check(!e.isEmpty(), "no empty entry");

    // The word searched: the input's first bytes.
    QString word = cp932::decode(bytes.left(16));
    word.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    if (!word.isEmpty()) {
        const qsizetype before = entries.size();
        const bool known = entries.contains(word);
        TSearchHistory::Remember(entries, word);
        fuzz::Check(entries.first() == word, "the word searched is on top");
        fuzz::Check(entries.size() == before + (known ? 0 : 1), "a known word moves, a new one is added");
    }

    QByteArray encoded;
    bool storable = true;
    for (const QString &e : entries)
        storable = storable && !e.contains(QLatin1Char('\r')) && !e.contains(QLatin1Char('\n')) &&
                   cp932::encode(e, encoded);
    try {
        TSearchHistory::Write(entries);
        fuzz::Check(storable, "a word CP932 cannot hold is refused");
    } catch (const ESettingsWriteError &) {
        fuzz::Check(!storable, "storable words are written");
        return 0;
    }
    const QStringList expected = entries.mid(0, TSearchHistory::kReadLimit);
    const QStringList back = TSearchHistory::Read();
    if (back != expected) {
        std::fprintf(stderr, "read %lld words, expected %lld\n", qlonglong(back.size()), qlonglong(expected.size()));
        fuzz::Check(false, "the history reads back as saved");
    }
    return 0;
}
