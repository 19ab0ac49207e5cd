#include "options/hotkeyedit.h"

#include "options/hotkeytext.h"

#include <QKeyEvent>

THotKeyEdit::THotKeyEdit(QWidget *parent) : QLineEdit(parent)
{
    setReadOnly(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    // Keys, not text: no input method composes into this field.
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

namespace {
// Tab, Esc and Enter pressed plainly keep their meaning in the dialog, so the
// field can be left and the dialog closed from it.
bool dialogKey(const QKeyEvent *key)
{
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
    default:
        return false;
    }
}
} // namespace

bool THotKeyEdit::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (!dialogKey(key)) {
            // The dialog's own shortcuts are keys like any other here.
            if (event->type() == QEvent::ShortcutOverride)
                event->accept();
            else
                keyPressEvent(key);
            return true;
        }
    }
    return QLineEdit::event(event);
}

void THotKeyEdit::keyPressEvent(QKeyEvent *event)
{
    const QString text = HotKeyFieldText(event->key(), event->modifiers());
    event->accept();
    if (text.isEmpty())
        return;
    setText(text);
    Q_EMIT hotKeyChanged(text);
}
