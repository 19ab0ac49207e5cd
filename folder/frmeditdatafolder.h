#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class TDataFolderList;
class TPrompter;

// "データフォルダ": one entry of the data folder manager, registered anew
// (`editedRow` -1) or edited. The path is only ever chosen with the folder
// chooser; for the default folder and the folder in use it cannot change at
// all. OK runs the list's checks and stays open on the first that fails.
class TfrmEditDataFolder : public QDialog
{
    Q_OBJECT
public:
    // Asks for a folder; an empty result means none was chosen.
    using TFolderChooser = std::function<QString(QWidget *parent, const QString &caption, const QString &start)>;

    // `prompter` and `list` outlive the dialog.
    TfrmEditDataFolder(TPrompter &prompter, const TDataFolderList &list, qsizetype editedRow,
                       QWidget *parent = nullptr);

    void setFolderChooser(TFolderChooser chooser) { m_chooseFolder = std::move(chooser); }
    QString title() const;
    QString path() const;

    QLineEdit *edtTitle() const { return m_edtTitle; }
    QLineEdit *edtPath() const { return m_edtPath; }
    QPushButton *btnBrowse() const { return m_btnBrowse; }
    QLabel *lblWarning() const { return m_lblWarning; }

    void accept() override;

private:
    void browse();

    TPrompter &m_prompter;
    const TDataFolderList &m_list;
    qsizetype m_editedRow;
    TFolderChooser m_chooseFolder;
    QLineEdit *m_edtTitle;
    QLineEdit *m_edtPath;
    QPushButton *m_btnBrowse;
    QLabel *m_lblWarning;
};
