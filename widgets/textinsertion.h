#pragma once

#include <QString>

class QObject;
class QWidget;

// The controls the typing aids write into: a multi-line editor, a line edit,
// or an editable combo box (its edit part). Null for anything else.
QWidget *TextControlOf(QWidget *widget);
// The focused control of the active window, when it is one of those.
QWidget *FocusedTextControl();
// True when the control takes typing now (not read-only, not a drop-down list).
bool IsWritableTextControl(const QWidget *control);

// Replaces the control's selection with `text`, or inserts it at the caret.
// A word the input method is still converting is committed first, where it
// was typed, so that it is neither lost nor split by the insertion. A
// single-line field takes line breaks as blanks. False when the control
// cannot take the text (read-only, or no text control).
bool InsertText(QWidget *control, const QString &text);

// The function-key sentences in every text control of every window: a key
// with a sentence inserts it into the focused control. The key itself goes on
// as it would have. Installed once for the application.
void UseSentenceKeys();
