/*
 * Completes typed text in an editable combo from its own items. A filter on the line edit
 * remembers the last key pressed; each user edit then takes the first item, in list order and
 * case-sensitively, that begins with the typed text, and appends the rest as a selection.
 */
#include "widgets/zoautocompletecombobox.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

TZoAutoCompleteComboBox::TZoAutoCompleteComboBox(QWidget *parent) : QComboBox(parent)
{
    setEditable(true);
    // The list is the caller's; typing never adds to it, and Qt's own
    // completer would complete a second time, without case.
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    lineEdit()->installEventFilter(this);
    connect(lineEdit(), &QLineEdit::textEdited, this, &TZoAutoCompleteComboBox::complete);
}

bool TZoAutoCompleteComboBox::eventFilter(QObject *watched, QEvent *event)
{
    // A key press reaches this filter before the resulting textEdited signal, so complete sees the
    // key that caused the edit.
    if (watched == lineEdit() && event->type() == QEvent::KeyPress)
        m_lastKey = static_cast<QKeyEvent *>(event)->key();
    return QComboBox::eventFilter(watched, event);
}

void TZoAutoCompleteComboBox::complete(const QString &typed)
{
    QLineEdit *edit = lineEdit();
    if (!m_complete || !edit || m_lastKey == Qt::Key_Backspace || m_lastKey == Qt::Key_Delete)
        return;
    if (typed.size() < m_minLength || count() == 0)
        return;
    for (int i = 0; i < count(); ++i) {
        const QString item = itemText(i);
        if (!item.startsWith(typed, Qt::CaseSensitive))
            continue;
        // With items "apple" and "apricot" and "ap" typed, "apple" wins. "ple" is appended and
        // selected from position 2 for 3 characters. An exact match leaves nothing to append and
        // ends the search. setText does not emit textEdited, so this does not recurse.
        QString completeWith = item.mid(typed.size());
        bool doComplete = true;
        if (OnComplete)
            OnComplete(m_lastKey, completeWith, doComplete);
        if (doComplete && !completeWith.isEmpty()) {
            edit->setText(typed + completeWith);
            edit->setSelection(int(typed.size()), int(completeWith.size()));
        }
        return;
    }
}
