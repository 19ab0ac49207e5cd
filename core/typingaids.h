#pragma once

#include <QString>
#include <QStringList>
#include <Qt>

// The function-key sentences (短文) and the keywords (キーワード) the text
// editing menu inserts, kept in the Sentences and KeyWords sections of the
// settings file.

// F1–F12 alone, with Shift, with Ctrl and with Alt: 48 sentence places.
inline constexpr int kSentenceKeyCount = 48;
// At most this many keywords are stored.
inline constexpr int kKeyWordLimit = 128;

// The place of a function key's sentence: (F-key number − 1), + 12 with
// Shift, + 24 with Ctrl, + 36 with Alt, the modifiers adding up (Shift+Ctrl+F1
// is 36, the place of Alt+F1). -1 for any other key, for a place past the
// 48, and for the keys the desktop keeps for itself: F10, Shift+F10, Ctrl+F10
// (the menu bar) and Alt+F4 (closing the window).
int SentenceKeyIndex(int key, Qt::KeyboardModifiers modifiers);

// "F1" … "F12", "Shift + F1" …, "Ctrl + F1" …, "Alt + F1" … "Alt + F12".
QString SentenceKeyName(int index);
// False for the four places no sentence can be registered under.
bool SentenceKeyAllowed(int index);

// The sentence stored under `index`; empty when none.
QString ReadSentence(int index);
// Throws ESettingsWriteError as every settings write does.
void WriteSentence(int index, const QString &text);

// The sentence a key press inserts; empty when none.
QString SentenceForKey(int key, Qt::KeyboardModifiers modifiers);

// Keys "0", "1", … in order, up to the first empty or missing value, at most
// kKeyWordLimit of them.
QStringList ReadKeyWords();
// Writes keys "0" to "127": the keywords in order, then empty values. Blank
// keywords are left out: stored in the middle, one would end the list and
// hide every keyword after it. Only the first kKeyWordLimit are kept.
void WriteKeyWords(const QStringList &keyWords);
