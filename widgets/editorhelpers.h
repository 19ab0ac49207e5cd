#pragma once

#include "core/font.h"
#include "core/textfile.h"

#include <QInputMethodEvent>
#include <QList>
#include <QString>

class QLineEdit;
class QWidget;
class QPlainTextEdit;

// Switches the input method on for a text field or a view's label editor when
// IMEAutoOn is set. Qt offers no way to force hiragana mode; enabling input
// method events and focusing is what the platform allows.
void SetImeOn(QWidget *control);

// True while the editor holds an unfinished composition (a preedit string the
// input method has not committed). The document holds only committed text, so
// a save during a composition writes what was committed and leaves the rest.
bool HasImeComposition(const QWidget *editor);
// Starts tracking the control's compositions, so that HasImeComposition and
// CommitImeComposition know of them: a multi-line editor, a line edit or an
// editable combo box. The editors that load text are tracked already.
void TrackImeComposition(QWidget *control);
// Puts an unfinished composition into the editor as committed text. Run before
// anything replaces the editor's text or moves it to another day, month, page
// or folder, so that what was typed stays where it was typed.
void CommitImeComposition(QWidget *editor);

// Some input methods give a preedit's clause and cursor positions in
// characters, not in UTF-16 units; past an emoji or a rare kanji every edge
// is then off by one and a clause edge splits the character into two broken
// halves. When an edge falls inside a surrogate pair, every position is taken
// as a character count and moved to its UTF-16 place; true when it did so.
bool PreeditPositionsInUtf16(const QString &preedit, QList<QInputMethodEvent::Attribute> &attributes);

// Tracks preedit text and paints the clause being converted in the
// IMEHenkanForegroundColor / IMEHenkanBackgroundColor of the settings.
void ApplyImeColors(QPlainTextEdit *editor);

// Japanese text breaks at any character, so wrapping is by character.
void SetRichEditWordWrap(QPlainTextEdit *editor, bool on);

// Enables or disables a field; a disabled one takes the button face, as the
// program's dialogs show a field that does not apply.
void ShowFieldEnabled(QWidget *field, bool on);

// A view's background colour, as the colour settings give it.
void SetBackgroundColor(QWidget *view, TColor color);

// Loads a CP932 text file into the editor (cleared when the file is missing),
// under the busy cursor when the file is over 51200 bytes. Returns the load
// result so the caller can report a failure.
TTextLoad LoadTextIntoRichEdit(const QString &path, QPlainTextEdit *editor);

// The line edit behind a field: itself, or an editable combo box's edit part;
// null for anything else.
QLineEdit *LineEditOf(QWidget *w);
