#pragma once

#include "folder/datafolderlist.h"
#include "folder/frmeditdatafolder.h"

#include <QDialog>

#include <functional>

class QPushButton;
class QTreeWidget;

// "データフォルダマネージャ": the registered data folders in slot order, to
// register, edit, unregister and reorder. Registering and unregistering
// change the settings at once; whatever else changed is written when the
// manager closes, however it is closed. The caller rebuilds its folder menu
// afterwards.
class TfrmDataFolder : public QDialog
{
    Q_OBJECT
public:
    // Shows the entry dialog and returns its result; the program runs it
    // modally, tests fill it in and press OK instead.
    using TEntryRunner = std::function<int(TfrmEditDataFolder &)>;

    // `prompter` outlives the dialog; `currentFolder` is the folder in use,
    // which cannot be unregistered.
    TfrmDataFolder(TPrompter &prompter, const QString &currentFolder, QWidget *parent = nullptr);

    void setEntryRunner(TEntryRunner runner) { m_runEntry = std::move(runner); }
    void setFolderChooser(TfrmEditDataFolder::TFolderChooser chooser) { m_chooseFolder = std::move(chooser); }

    // The buttons' commands, on the selected row.
    void Register();
    void EditSelected();
    void UnregisterSelected();
    void MoveSelectedUp();
    void MoveSelectedDown();

    const TDataFolderList &list() const { return m_list; }
    QTreeWidget *lvDataFolders() const { return m_lvDataFolders; }
    qsizetype selectedRow() const;

    void done(int result) override;

private:
    QPushButton *addButton(const QString &text, const char *name);
    // Shows the list again and selects row `select` (none when negative).
    void fill(qsizetype select);
    void runEntry(qsizetype editedRow);
    void moveSelected(qsizetype (TDataFolderList::*move)(qsizetype));

    TPrompter &m_prompter;
    TDataFolderList m_list;
    TEntryRunner m_runEntry;
    TfrmEditDataFolder::TFolderChooser m_chooseFolder;
    QTreeWidget *m_lvDataFolders;
    bool m_written = false;
};
