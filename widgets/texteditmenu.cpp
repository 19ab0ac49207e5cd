#include "widgets/texteditmenu.h"

#include "core/textfile.h"

#include "core/clock.h"
#include "core/dateforms.h"
#include "core/typingaids.h"
#include "widgets/editorhelpers.h"
#include "widgets/textinsertion.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// A menu entry wider than this many characters is cut with "…".
constexpr int kCaptionCharacters = 60;

struct TTargetState
{
    bool selection = false;
    bool readOnly = true;
    bool multiLineWithText = false;
};

TTargetState stateOf(QWidget *w)
{
    TTargetState state;
    if (auto *editor = qobject_cast<QPlainTextEdit *>(w)) {
        state.selection = editor->textCursor().hasSelection();
        state.readOnly = editor->isReadOnly();
        state.multiLineWithText = !editor->document()->isEmpty();
    } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
        // A drop-down list cannot be typed into: read-only.
        QLineEdit *edit = LineEditOf(combo);
        state.selection = edit && edit->hasSelectedText();
        state.readOnly = !edit;
    } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
        state.selection = edit->hasSelectedText();
        state.readOnly = edit->isReadOnly();
    }
    return state;
}

QString selectedTextOf(QWidget *w)
{
    if (auto *editor = qobject_cast<QPlainTextEdit *>(w)) {
        QString text = editor->textCursor().selectedText();
        text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        return text;
    }
    if (QLineEdit *edit = LineEditOf(w))
        return edit->selectedText();
    return {};
}


} // namespace

QString MenuCaptionOf(const QString &text)
{
    QString shown = text;
    if (shown.size() > kCaptionCharacters) {
        qsizetype cut = kCaptionCharacters;
        if (shown.at(cut).isLowSurrogate())
            --cut;
        shown = shown.left(cut) + QStringLiteral("…");
    }
    shown.replace(QLatin1Char('\t'), QLatin1Char(' '));
    shown.replace(QLatin1Char('&'), QLatin1String("&&"));
    return shown;
}

TTextEditMenu::TTextEditMenu(QWidget *parent) : QMenu(parent)
{
    m_keyWordsMenu = addMenu(QStringLiteral("キーワード一覧(&K)"));
    addSeparator();
    m_dateMenu = addMenu(QStringLiteral("日付時刻の挿入(&D)"));
    m_dateOnlyMenu = m_dateMenu->addMenu(QStringLiteral("日付のみ(&H)"));
    m_timeOnlyMenu = m_dateMenu->addMenu(QStringLiteral("時刻のみ(&T)"));
    m_dateAndTimeSeparator = m_dateMenu->addSeparator();
    addSeparator();
    m_undo = add(QStringLiteral("元に戻す(&U)"), &TTextEditMenu::undo);
    addSeparator();
    m_cut = add(QStringLiteral("切り取り(&T)"), &TTextEditMenu::cut);
    m_copy = add(QStringLiteral("コピー(&C)"), &TTextEditMenu::copy);
    m_paste = add(QStringLiteral("貼り付け(&P)"), &TTextEditMenu::paste);
    m_delete = add(QStringLiteral("削除(&D)"), &TTextEditMenu::deleteSelection);
    addSeparator();
    m_selectAll = add(QStringLiteral("すべて選択(&A)"), &TTextEditMenu::selectAll);
    m_selectAll->setShortcut(QKeySequence(QStringLiteral("Ctrl+A")));
    m_selectAll->setShortcutVisibleInContextMenu(true);
    addSeparator();
    m_saveTextAs = add(QStringLiteral("名前を付けて保存(&S)..."), &TTextEditMenu::saveTextAs);
    addSeparator();
    m_relatedMenu = addMenu(QStringLiteral("関連項目(&K)"));
    const char *const lists[] = {"メモ(&M)", "予定(&Y)", "忘備録(&B)", "ノート(&N)"};
    for (size_t i = 0; i < m_relatedLists.size(); ++i) {
        m_relatedLists[i] = m_relatedMenu->addMenu(QString::fromUtf8(lists[i]));
        m_relatedLists[i]->menuAction()->setEnabled(false);
    }
    // The lists are looked for only when the user goes for them.
    connect(m_relatedMenu, &QMenu::aboutToShow, this, &TTextEditMenu::FillRelatedItems);
}

QAction *TTextEditMenu::add(const QString &caption, void (TTextEditMenu::*slot)())
{
    QAction *action = addAction(caption);
    connect(action, &QAction::triggered, this, slot);
    return action;
}

void TTextEditMenu::addInsertion(QMenu *menu, const QString &text)
{
    QAction *action = menu->addAction(MenuCaptionOf(text));
    action->setData(text);
    connect(action, &QAction::triggered, this, [this, text] { InsertText(m_target, text); });
}

void TTextEditMenu::LoadKeyWords()
{
    SetKeyWords(ReadKeyWords());
}

void TTextEditMenu::SaveKeyWords() const
{
    WriteKeyWords(m_keyWords);
}

void TTextEditMenu::SetKeyWords(const QStringList &keyWords)
{
    m_keyWords.clear();
    m_keyWordsMenu->clear();
    for (const QString &k : keyWords) {
        if (k.isEmpty())
            continue;
        m_keyWords << k;
        addInsertion(m_keyWordsMenu, k);
    }
}

void TTextEditMenu::rebuildDateEntries()
{
    const QDateTime now = m_clock ? m_clock->now() : QDateTime::currentDateTime();
    m_dateOnlyMenu->clear();
    m_timeOnlyMenu->clear();
    const QList<QAction *> all = m_dateMenu->actions();
    for (qsizetype i = all.indexOf(m_dateAndTimeSeparator) + 1; i < all.size(); ++i) {
        m_dateMenu->removeAction(all[i]);
        delete all[i];
    }
    for (const QString &text : DateOnlyTexts(now))
        addInsertion(m_dateOnlyMenu, text);
    for (const QString &text : TimeOnlyTexts(now))
        addInsertion(m_timeOnlyMenu, text);
    for (const QString &text : DateAndTimeTexts(now))
        addInsertion(m_dateMenu, text);
}

void TTextEditMenu::clearRelatedItems()
{
    for (QMenu *list : m_relatedLists) {
        list->clear();
        list->menuAction()->setEnabled(false);
    }
}

void TTextEditMenu::FillRelatedItems()
{
    clearRelatedItems();
    const QString text = TrimBlanks(selectedTextOf(m_target));
    if (text.isEmpty() || !FindRelated)
        return;
    const TRelatedEntryLists found = FindRelated(text);
    for (size_t i = 0; i < m_relatedLists.size(); ++i) {
        QMenu *list = m_relatedLists[i];
        for (const TRelatedEntry &entry : found.Lists[i]) {
            QAction *action = list->addAction(MenuCaptionOf(entry.Caption));
            action->setData(entry.Caption);
            connect(action, &QAction::triggered, this, [open = entry.Open] {
                if (open)
                    open();
            });
        }
        if (found.More[i])
            list->addAction(QStringLiteral("…(ほかにもあります)"))->setEnabled(false);
        list->menuAction()->setEnabled(!found.Lists[i].isEmpty());
    }
}

void TTextEditMenu::Prepare(QWidget *target)
{
    m_target = target;
    const TTargetState state = stateOf(target);
    m_keyWordsMenu->menuAction()->setEnabled(!state.readOnly);
    // Nothing can be put into a read-only control.
    m_dateMenu->menuAction()->setEnabled(!state.readOnly);
    m_cut->setEnabled(state.selection && !state.readOnly);
    m_copy->setEnabled(state.selection || state.readOnly);
    m_undo->setEnabled(!state.readOnly);
    m_paste->setEnabled(!state.readOnly);
    m_delete->setEnabled(!state.readOnly && state.selection);
    m_selectAll->setEnabled(true);
    m_saveTextAs->setEnabled(state.multiLineWithText);
    m_relatedMenu->menuAction()->setEnabled(true);
    rebuildDateEntries();
    // What was found for the last selection is not shown for this one.
    clearRelatedItems();
}

void TTextEditMenu::Popup(QWidget *target, const QPoint &globalPos)
{
    Prepare(target);
    exec(globalPos);
}

template <typename TCommand> void TTextEditMenu::act(TCommand command)
{
    if (auto *editor = qobject_cast<QPlainTextEdit *>(m_target))
        command(editor);
    else if (QLineEdit *edit = LineEditOf(m_target))
        command(edit);
}

void TTextEditMenu::undo()
{
    act([](auto *w) { w->undo(); });
}

void TTextEditMenu::cut()
{
    act([](auto *w) { w->cut(); });
}

void TTextEditMenu::copy()
{
    act([](auto *w) { w->copy(); });
}

void TTextEditMenu::paste()
{
    // The clipboard's text only, whatever else it holds.
    const QString text = QApplication::clipboard()->text();
    if (!text.isEmpty())
        InsertText(m_target, text);
}

void TTextEditMenu::deleteSelection()
{
    if (!m_target || !IsWritableTextControl(m_target))
        return;
    CommitImeComposition(m_target);
    if (auto *editor = qobject_cast<QPlainTextEdit *>(m_target))
        editor->textCursor().removeSelectedText();
    else if (QLineEdit *edit = LineEditOf(m_target))
        edit->del();
}

void TTextEditMenu::selectAll()
{
    act([](auto *w) { w->selectAll(); });
}

void TTextEditMenu::saveTextAs()
{
    auto *editor = qobject_cast<QPlainTextEdit *>(m_target);
    if (editor && !editor->document()->isEmpty() && OnSaveTextAs)
        OnSaveTextAs(editor);
}

void UseTextEditMenu(QWidget *editor, TTextEditMenu *menu)
{
    TrackImeComposition(editor);
    editor->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(editor, &QWidget::customContextMenuRequested, menu, [editor, menu](const QPoint &pos) {
        editor->setFocus(Qt::PopupFocusReason);
        // A text area reports the point in its viewport's terms.
        const auto *area = qobject_cast<QAbstractScrollArea *>(editor);
        menu->Popup(editor, (area ? area->viewport() : editor)->mapToGlobal(pos));
    });
}
