#pragma once

#include <QDialog>
#include <QTreeWidget>

class QPushButton;
class TPrompter;
class TTextEditMenu;

// The keyword list of the keyword dialog: entries edited in place, and moved
// by dragging one onto another.
class TZoKeyWordList : public QTreeWidget
{
    Q_OBJECT
public:
    explicit TZoKeyWordList(QWidget *parent = nullptr);

    // Moves entry `from` onto entry `onto`: dropped on an entry above its
    // place it goes before that entry, on one below after it; -1 for `onto`
    // (below the last entry) moves it to the end.
    void MoveEntry(int from, int onto);
    // Ends an edit in place, keeping what was typed.
    void CommitEdit();
    bool IsEditing() const;

protected:
    void dropEvent(QDropEvent *event) override;
};

// ｷｰﾜｰﾄﾞ: adding, editing, deleting and ordering the keywords of the text
// editing menu. The menu follows every change; closing saves the keywords.
class TfrmKeyWords : public QDialog
{
    Q_OBJECT
public:
    // `prompter` and `menu` outlive the dialog.
    TfrmKeyWords(TPrompter &prompter, TTextEditMenu &menu, QWidget *parent = nullptr);

    TZoKeyWordList *lvKeyWords() const { return m_list; }
    QPushButton *btnNew() const { return m_btnNew; }
    QPushButton *btnEdit() const { return m_btnEdit; }
    QPushButton *btnDelete() const { return m_btnDelete; }
    QPushButton *btnClose() const { return m_btnClose; }
    QStringList Entries() const;

    // "新規作成(&N)", "編集(&E)", "削除(&D)".
    void NewEntry();
    void EditEntry();
    void DeleteEntry();

    // "閉じる(&C)", Esc and the window's close box: the menu is rebuilt from
    // the list and the keywords saved and read back.
    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void entryEdited(QTreeWidgetItem *item);
    void updateMenu();
    QTreeWidgetItem *selectedEntry() const;
    QTreeWidgetItem *addEntry(int at, const QString &text);

    TPrompter &m_prompter;
    TTextEditMenu &m_menu;
    TZoKeyWordList *m_list = nullptr;
    QPushButton *m_btnNew = nullptr;
    QPushButton *m_btnEdit = nullptr;
    QPushButton *m_btnDelete = nullptr;
    QPushButton *m_btnClose = nullptr;
    QPushButton *m_btnHelp = nullptr;
    bool m_reverting = false;
};
