#pragma once

#include <QStringList>

// The words searched, newest first, kept in the SearchStrings section of the
// settings file under "0", "1", ….
class TSearchHistory
{
public:
    // Only keys "0" to "31" are read back, however many were written; empty
    // values are skipped.
    static constexpr int kReadLimit = 32;

    static QStringList Read();
    // Writes every entry under its position; throws ESettingsWriteError as
    // every settings write does.
    static void Write(const QStringList &entries);

    // An entry equal to `word` (case and all) moves to the top; otherwise the
    // word is put on top. The list is not cut: what is written is what was
    // searched in this run.
    static void Remember(QStringList &entries, const QString &word);
};
