#pragma once

#include "core/datafolders.h"

#include <QList>
#include <QString>

#include <optional>

class TPrompter;

// What the data folder manager holds while it is open: the registered
// folders in their order, with every rule of registering, editing,
// unregistering and reordering them and the texts that go with the rules.
// Registration and unregistration reach the settings file at once; titles,
// paths and the order only when the manager closes (WriteBack).
class TDataFolderList
{
public:
    // The two folders whose path stays as it is and which stay registered.
    enum TProtection
    {
        dpNone,
        dpDefault,
        dpActive
    };
    enum TField
    {
        dfTitle,
        dfPath
    };

    // A failed check of the entry dialog: the message and the field that gets
    // the focus, with the part of its text to select (all of it when the
    // length is negative).
    struct TCheckFailure
    {
        QString message;
        TField field = dfTitle;
        qsizetype selectFrom = 0;
        qsizetype selectLength = -1;
    };

    // The registered folders as the settings hold them now; the program
    // folder comes from Global(), the folder in use from the caller.
    static TDataFolderList Read(const QString &currentFolder);
    TDataFolderList(QList<TDataFolderEntry> rows, QString programFolder, QString currentFolder);

    qsizetype count() const { return m_rows.size(); }
    const TDataFolderEntry &row(qsizetype i) const { return m_rows.at(i); }
    TProtection Protection(qsizetype i) const;
    // The warning the entry dialog shows where the path may not change;
    // empty for other rows.
    QString ProtectionWarning(qsizetype i) const;
    // The folder is not there (any more). Such a row is shown as missing and
    // can be unregistered; nothing here creates it again.
    bool IsMissing(qsizetype i) const;

    // Before the entry dialog opens for a new folder: false after the error
    // when ten are registered.
    bool CanRegister(TPrompter &prompter) const;
    // The entry dialog's checks on OK, in their order. `editedRow` is -1 when
    // registering.
    std::optional<TCheckFailure> CheckEntry(const QString &title, const QString &path, qsizetype editedRow) const;

    // After the entry dialog's OK. Register asks to create a missing folder
    // and stores the first free slot; it returns the new row, or -1 when
    // nothing was registered.
    qsizetype Register(TPrompter &prompter, const QString &title, const QString &path);
    // The title always changes; a new path only after the question and, for a
    // missing folder, its creation. Protected rows keep their path.
    void Edit(TPrompter &prompter, qsizetype i, const QString &title, const QString &path);
    // Asks first; the slot is removed from the settings at once. `i` is -1
    // when nothing is selected. True when the row is gone.
    bool Unregister(TPrompter &prompter, qsizetype i);

    // The row's new place: one higher (lower), or where it was when it is
    // already first (last) or `i` is not a row.
    qsizetype MoveUp(qsizetype i);
    qsizetype MoveDown(qsizetype i);

    // The closing rewrite: every slot deleted, then the rows as slots 1, 2, ….
    void WriteBack() const;

private:
    // Creates a missing folder after asking; false when it was declined or
    // could not be made.
    static bool EnsureFolder(TPrompter &prompter, const QString &path);

    QList<TDataFolderEntry> m_rows;
    QString m_programFolder;
    QString m_currentFolder;
};

// The texts of the manager and the entry dialog that are not messages.
namespace datafoldertext {
QString RegisterCaption();
QString EditCaption();
QString BrowseCaption();
QString CreateNote();
QString MissingNote();
} // namespace datafoldertext
