/*
 * Narrows a widget to the text control the typing aids write into, tells whether that control
 * takes typing now, and inserts text into it. It also installs one application-wide filter that
 * turns function keys into inserted sentences. InsertText runs TextControlOf again itself, so a
 * raw widget may be passed in. The filter feeds the focused control through these same functions.
 */
#include "widgets/textinsertion.h"

#include "core/typingaids.h"
#include "widgets/editorhelpers.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// Watches the key presses of the whole application for function keys, and
// starts tracking compositions in every text control that gets the focus.
class TSentenceKeys final : public QObject
{
public:
    using QObject::QObject;

    // Installed on the application, the filter sees every object's events. It returns false on
    // every path, so no event is consumed and the key still reaches the control.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Every focused text control gets composition tracking. The FocusIn event itself is passed
        // on untouched.
        if (event->type() == QEvent::FocusIn) {
            if (QWidget *control = TextControlOf(qobject_cast<QWidget *>(watched)))
                TrackImeComposition(control);
            return false;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        // A key press travels up to the parents when the control leaves it;
        // only its first stop, the focused control, counts.
        if (watched != QApplication::focusWidget())
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        // Only F1 to F12 are looked at. When SentenceForKey gives an empty string for the key and
        // modifiers, nothing is inserted.
        if (key->key() < Qt::Key_F1 || key->key() > Qt::Key_F12)
            return false;
        QWidget *control = TextControlOf(static_cast<QWidget *>(watched));
        if (!control || !IsWritableTextControl(control))
            return false;
        const QString sentence = SentenceForKey(key->key(), key->modifiers());
        if (!sentence.isEmpty())
            InsertText(control, sentence);
        return false;
    }
};

} // namespace

QWidget *TextControlOf(QWidget *widget)
{
    if (!widget)
        return nullptr;
    if (qobject_cast<QPlainTextEdit *>(widget) || qobject_cast<QLineEdit *>(widget))
        return widget;
    // A non-editable combo is only a drop-down list, so it is not a text control.
    if (auto *combo = qobject_cast<QComboBox *>(widget))
        return combo->isEditable() ? combo : nullptr;
    return nullptr;
}

QWidget *FocusedTextControl()
{
    return TextControlOf(QApplication::focusWidget());
}

bool IsWritableTextControl(const QWidget *control)
{
    if (auto *editor = qobject_cast<const QPlainTextEdit *>(control))
        return !editor->isReadOnly();
    if (QLineEdit *edit = LineEditOf(const_cast<QWidget *>(control)))
        return !edit->isReadOnly();
    return false;
}

bool InsertText(QWidget *control, const QString &text)
{
    control = TextControlOf(control);
    if (!control || !IsWritableTextControl(control))
        return false;
    CommitImeComposition(control);
    QString plain = text;
    // Windows line ends are turned into one break before lone carriage returns are. That way
    // "a\r\nb\rc" becomes "a\nb\nc" and not "a\n\nb\nc".
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    plain.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (auto *editor = qobject_cast<QPlainTextEdit *>(control)) {
        // One insertion, one step of undo, as a paste is.
        QTextCursor cursor = editor->textCursor();
        cursor.beginEditBlock();
        cursor.insertText(plain);
        cursor.endEditBlock();
        // Setting the cursor back leaves the caret after the inserted text.
        editor->setTextCursor(cursor);
        editor->ensureCursorVisible();
        return true;
    }
    QLineEdit *edit = LineEditOf(control);
    // Line breaks in the text become blanks for a single-line field.
    plain.replace(QLatin1Char('\n'), QLatin1Char(' '));
    edit->insert(plain);
    return true;
}

void UseSentenceKeys()
{
    QCoreApplication *app = QCoreApplication::instance();
    const QString name = QStringLiteral("qmSentenceKeys");
    // The object name marks the filter as a direct child of the application, so a second call
    // finds it and installs nothing. Without an application object, nothing is installed.
    if (!app || app->findChild<QObject *>(name, Qt::FindDirectChildrenOnly))
        return;
    auto *keys = new TSentenceKeys(app);
    keys->setObjectName(name);
    app->installEventFilter(keys);
}
