#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <functional>
#include <optional>

// The two options of the search window, also passed to every navigation that
// selects the word it was given.
struct TFindOptions
{
    bool MatchCase = false; // 大・小文字の区別
    bool WholeWord = false; // 完全に一致する単語
};

// How a word is found in a text, decided once for the search, the
// command-line tool and the selection after a navigation.
//
// Letter case: with MatchCase the text must hold the word's characters
// exactly. Without it, characters compare by Unicode's simple case folding:
// a = A and ａ = Ａ (full-width letters have case too), α = Α, ⅰ = Ⅰ.
//
// Width: full-width and half-width forms are different characters under
// both options; Ａ never matches A, and ｶ never matches カ. A CP932 file keeps
// them as different characters, the input method types the width the user
// chose, and a search for "ID" that also stopped at every "ＩＤ" in a memo
// written with full-width letters would not be what was asked for.
//
// Whole words: Japanese has no blanks between words, so a word ends where
// the kind of character changes. The kinds are kanji (with 々 〆 〇),
// hiragana, katakana (full and half width), letters and digits of other
// scripts with the underscore (full and half width alike), and everything
// else (blanks, punctuation, symbols), which is never part of a word. An
// occurrence is a whole word when the characters just outside it are of
// another kind than its own first and last characters, or are not word
// characters, or are the start or end of a line: 会議 is a whole word in
// "会議です" and "定例：会議", not in "定例会議"; "ab" is one in "ab-c",
// not in "abc" or "ａｂc".
class TWordFinder
{
public:
    TWordFinder(const QString &word, TFindOptions options);

    bool IsEmpty() const { return m_word.isEmpty(); }
    const QString &Word() const { return m_word; }
    TFindOptions Options() const { return m_options; }

    // The first occurrence at or after `from` the options accept; -1 when none.
    qsizetype Find(QStringView text, qsizetype from = 0) const;
    // The whole line (without its line break) that holds the first
    // occurrence; nothing when there is none. CR, LF and CR LF end lines.
    std::optional<QString> FindLine(QStringView text) const;

    // The same over a file's bytes as memos, pages and todo.dat are stored
    // (CP932, or UTF-8 after a byte-order mark). Only the lines that can hold
    // the word are decoded.
    std::optional<QString> FindLineInFile(const QByteArray &bytes) const;
    // Calls `line` for every line of the file that holds the word, in order;
    // stops early when it returns false.
    void ForEachMatchingLine(const QByteArray &bytes, const std::function<bool(const QString &line)> &line) const;

private:
    bool acceptsAt(QStringView text, qsizetype pos) const;
    // The matching lines of one encoded form; `utf8` tells how to decode a line.
    bool scanBytes(QByteArrayView body, bool utf8, const std::function<bool(const QString &line)> &line) const;

    QString m_word;
    TFindOptions m_options;
    Qt::CaseSensitivity m_case;
    // The word's stored forms, when finding them in the raw bytes finds every
    // occurrence (the word has no other stored form): only then may the bytes
    // be searched before anything is decoded.
    QByteArray m_cp932;
    QByteArray m_utf8;
    bool m_cp932Exact = false;
    bool m_utf8Exact = false;
};

// FindLine for one text and word.
std::optional<QString> FindLine(QStringView text, const QString &word, TFindOptions options);
