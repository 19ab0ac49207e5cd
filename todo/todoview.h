#pragma once

#include "todo/todocommands.h"

#include <QHash>
#include <QWidget>

#include <functional>
#include <memory>

class QAction;
class QMenu;
class TClock;
class TPrompter;
class TTextEditMenu;
class TToDo;
class TToDoItemDrawer;
class TToDoListModel;
class TToDoTimer;
class TZoCheckListBox;
class TfrmToDo;

// The ToDo page: its button row and the check list `chklstToDo` with the
// header `hdrToDo`. The list shows the store and follows its signals; the
// commands change the store through TToDoCommands, which writes todo.dat.
class TToDoView : public QWidget
{
    Q_OBJECT
public:
    // `save` writes todo.dat (reporting a failure itself). All references
    // outlive the view.
    TToDoView(TToDoTimer &store, TPrompter &prompter, const TClock &clock, std::function<bool()> save,
              QWidget *parent = nullptr);
    ~TToDoView() override;

    // The commands on the button row ("新規作成", "編集", "削除") and in
    // the list's pop-up menu.
    void SetActions(QAction *acNew, QAction *acEdit, QAction *acDelete, QAction *acDeleteChecked);
    // The text editing menu for the dialog's text field.
    void SetTextEditMenu(TTextEditMenu *menu) { m_textEditMenu = menu; }
    // ToDoListFont and ScratchOutCheckedToDoItems from the settings.
    void ApplySettings();
    // The date columns as the settings keep them; saved only once the page
    // has been laid out on screen.
    void RestoreLayout();
    void SaveLayout() const;

    // The dialog, shown modally; tests fill it in instead. True for OK.
    std::function<bool(TfrmToDo &)> RunDialog;

    // "備忘録の新規作成"; true when an item was added.
    bool NewToDo();
    // "備忘録の編集" for the selected item, or a new one without a selection.
    bool EditToDo();
    bool DeleteToDo();
    int DeleteCheckedToDo();

    TToDo *SelectedItem() const;
    void SelectItem(TToDo *item);
    bool HasSelection() const { return SelectedItem() != nullptr; }
    bool HasChecked() const;
    // The first item whose text contains `text`, selected and focused;
    // false when there is none.
    bool GoToText(const QString &text);

    // The user-sized limit and completed columns (the layout keeps them).
    int LimitWidth() const;
    int CompletedWidth() const;
    void SetColumnWidths(int limit, int completed);

    TZoCheckListBox *chklstToDo() const { return m_list; }
    TToDoListModel *model() const { return m_model; }
    TToDoCommands &commands() { return m_commands; }
    TToDoItemDrawer &drawer() const { return *m_drawer; }
    QWidget *buttonRow() const { return m_buttons; }

Q_SIGNALS:
    // The enabled states of the commands may have changed (selection,
    // ticks, any change of the items, the pop-up menu opening).
    void commandStatesChanged();
    // A double click where there is no item, or on an item.
    void newRequested();
    void editRequested();
    // The new-item dialog opened (true) or closed (false).
    void newDialogOpen(bool open);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool runDialog(TfrmToDo &dialog);
    void fixedSections();
    void measureTexts();
    // measureTexts once the list has shown its next picture.
    void requestMeasure();
    // The columns' widths and the widest text.
    void updateExtent();

    TToDoTimer &m_store;
    TPrompter &m_prompter;
    const TClock &m_clock;
    TToDoCommands m_commands;
    TZoCheckListBox *m_list = nullptr;
    TToDoListModel *m_model = nullptr;
    std::unique_ptr<TToDoItemDrawer> m_drawer;
    QWidget *m_buttons = nullptr;
    QMenu *m_popup = nullptr;
    TTextEditMenu *m_textEditMenu = nullptr;
    TToDo *m_current = nullptr; // only compared, never read through
    TToDo *m_keepSelected = nullptr;
    int m_widestText = 0;
    bool m_measurePending = false;
    bool m_measureScheduled = false;
    // Each item's text as last measured, with its width.
    struct TMeasured
    {
        QString text;
        int width = 0;
    };
    QHash<const TToDo *, TMeasured> m_measured;
};
