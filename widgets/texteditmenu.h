#pragma once

#include <QMenu>
#include <QPointer>

#include <array>
#include <functional>

class QPlainTextEdit;
class TClock;

// One entry of a related-items list: what the menu shows, and how it opens
// its item. The window that fills the lists knows the stores; the menu does not.
struct TRelatedEntry
{
    QString Caption;
    std::function<void()> Open;
};
// メモ, 予定, 忘備録, ノート, in that order; `More` marks a list cut short.
struct TRelatedEntryLists
{
    std::array<QList<TRelatedEntry>, 4> Lists;
    std::array<bool, 4> More{};
};

// The pop-up menu shared by the program's text areas and fields
// (KeyWordsMenu): keywords, date and time insertion, the editing commands,
// saving the text as a file and the related items. It acts on the control it
// was opened over; its items are enabled by that control's selection and
// read-only state each time it opens, and the date and time entries are
// written afresh from the clock.
class TTextEditMenu : public QMenu
{
    Q_OBJECT
public:
    explicit TTextEditMenu(QWidget *parent = nullptr);

    // Sets the target and the items' states; call before showing.
    void Prepare(QWidget *target);
    // Prepares for `target` and shows the menu at `globalPos`.
    void Popup(QWidget *target, const QPoint &globalPos);
    QWidget *target() const { return m_target; }

    // Where the date and time entries take the moment from; the system clock
    // until set. The clock outlives the menu.
    void SetClock(const TClock *clock) { m_clock = clock; }

    // The keyword entries: read from the settings (LoadKeyWords), written to
    // them (SaveKeyWords), or set as the keyword dialog leaves them.
    void LoadKeyWords();
    void SaveKeyWords() const;
    QStringList KeyWords() const { return m_keyWords; }
    void SetKeyWords(const QStringList &keyWords);

    // Called by "名前を付けて保存(&S)..." with the multi-line editor it was
    // opened over.
    std::function<void(QPlainTextEdit *)> OnSaveTextAs;
    // Called when "関連項目(&K)" opens, with the target's selected text
    // trimmed and not empty; gives the four lists.
    std::function<TRelatedEntryLists(const QString &selected)> FindRelated;

    QMenu *keyWordsMenu() const { return m_keyWordsMenu; }
    QMenu *dateMenu() const { return m_dateMenu; }
    QMenu *dateOnlyMenu() const { return m_dateOnlyMenu; }
    QMenu *timeOnlyMenu() const { return m_timeOnlyMenu; }
    QMenu *relatedMenu() const { return m_relatedMenu; }
    QMenu *relatedList(int list) const { return m_relatedLists[size_t(list)]; }
    QAction *undoAction() const { return m_undo; }
    QAction *cutAction() const { return m_cut; }
    QAction *copyAction() const { return m_copy; }
    QAction *pasteAction() const { return m_paste; }
    QAction *deleteAction() const { return m_delete; }
    QAction *selectAllAction() const { return m_selectAll; }
    QAction *saveTextAsAction() const { return m_saveTextAs; }

    // Fills the four related-items lists for the target's selection, as
    // opening "関連項目(&K)" does.
    void FillRelatedItems();

private:
    QAction *add(const QString &caption, void (TTextEditMenu::*slot)());
    // An entry that inserts `text` into the target.
    void addInsertion(QMenu *menu, const QString &text);
    void rebuildDateEntries();
    void clearRelatedItems();
    // Runs the command on the target: a text area, or a field's line edit.
    template <typename TCommand> void act(TCommand command);
    void undo();
    void cut();
    void copy();
    void paste();
    void deleteSelection();
    void selectAll();
    void saveTextAs();

    QPointer<QWidget> m_target;
    const TClock *m_clock = nullptr;
    QStringList m_keyWords;
    QMenu *m_keyWordsMenu = nullptr;
    QMenu *m_dateMenu = nullptr;
    QMenu *m_dateOnlyMenu = nullptr;
    QMenu *m_timeOnlyMenu = nullptr;
    QAction *m_dateAndTimeSeparator = nullptr;
    QMenu *m_relatedMenu = nullptr;
    std::array<QMenu *, 4> m_relatedLists{};
    QAction *m_undo = nullptr;
    QAction *m_cut = nullptr;
    QAction *m_copy = nullptr;
    QAction *m_paste = nullptr;
    QAction *m_delete = nullptr;
    QAction *m_selectAll = nullptr;
    QAction *m_saveTextAs = nullptr;
};

// Installs `menu` as the context menu of `editor` (a multi-line editor, a
// line edit or a combo box).
void UseTextEditMenu(QWidget *editor, TTextEditMenu *menu);

// How a text stands in a menu entry: '&' shown as itself, a tab as a blank,
// and no wider than a menu should grow.
QString MenuCaptionOf(const QString &text);
