#pragma once

#include "core/datafolderpaths.h"
#include "core/textfile.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class TPrompter;

struct TNotePage
{
    QString Title; // the file name without ".txt"
    QString Path;  // full path of the page file
};

// Notes are the folders of the data folder's Note folder, pages the ".txt"
// files directly inside one. Every check and message of the note view lives
// here; the view only shows lists and asks for the operations.
class TNoteStore : public QObject
{
    Q_OBJECT
public:
    explicit TNoteStore(TPrompter &prompter, QObject *parent = nullptr) : QObject(parent), m_prompter(prompter) {}

    // The data folder whose notes these are; the open folder sets it.
    void SetFolder(const TDataFolderPaths &folder) { m_folder = folder; }
    QString NoteFolder() const { return m_folder.NoteFolder(); }
    // Where the templates a page can take lie.
    QString TemplateFolder() const { return m_folder.TemplateFolder(); }
    QString NotePath(const QString &note) const;
    QString PagePath(const QString &note, const QString &title) const;

    // Sorted by the shared comparison of names.
    QStringList NoteList() const;
    QList<TNotePage> PageList(const QString &note) const;
    // After a reload: the first page whose title begins with the title that
    // was selected, else the first page; -1 for an empty list.
    static int PageToSelect(const QList<TNotePage> &pages, const QString &selectedTitle);

    // The lists as the note view rebuilds them, with the entry to select: the
    // note of the remembered name (exact), or -1; the page as PageToSelect says.
    struct TNoteListing
    {
        QStringList Notes;
        int Selected = -1;
    };
    TNoteListing ReloadNoteList(const QString &selectedNote) const;
    struct TPageListing
    {
        QList<TNotePage> Pages;
        int Selected = -1;
    };
    TPageListing ReloadPageList(const QString &note, const QString &selectedTitle) const;

    // A note whose folder vanished while listed: the message, and false.
    bool CheckNoteFolder(const QString &note);

    // "新しいノート", "新しいノート(1)", ...; empty when the folder could not be made.
    QString CreateNote();
    // False when refused or failed; the name then stays `oldName`.
    bool RenameNote(const QString &oldName, const QString &newName);

    struct TDeleteNoteResult
    {
        bool deleted = false;
        QString select; // the note to select afterwards; empty when none is left
    };
    TDeleteNoteResult DeleteNote(const QString &name);

    // `noteCount` is the number of notes, `note` the selected one (may be
    // empty). Returns the new page's title, or empty when nothing was made.
    QString CreatePage(int noteCount, const QString &note);

    enum TRenamePageResult
    {
        rpRenamed,
        rpUnchanged,
        rpEditAgain,
        rpFailed
    };
    TRenamePageResult RenamePage(const QString &note, const QString &oldTitle, const QString &newTitle);

    // True when the pages were retired (after the question, if asked).
    bool DeletePages(const QString &note, const QStringList &titles);
    // Moves pages onto another note; a drop onto their own note or onto no
    // note changes nothing. Returns the titles moved.
    QStringList MovePages(const QString &sourceNote, const QStringList &titles, const QString &targetNote);

    // The page editor's load and save; a save failure shows "ノートの保存に失敗しました。".
    // A page CP932 cannot hold is written as UTF-8; LastSaveKeptUtf8() tells.
    static TTextLoad LoadPage(const QString &path);
    bool SavePage(const QString &path, const QString &text);
    // Whether the last SavePage or ImportNotebook wrote its page as UTF-8.
    bool LastSaveKeptUtf8() const { return m_lastSaveKeptUtf8; }

    // The text a template inserts: every line followed by a line break ('\n').
    static TTextLoad TemplateText(const QString &path);

    // "雑記帳 2001年03月07日 14時05分09秒"
    static QString ImportTitle(const QDateTime &now);
    // Writes the notebook's current text as a new page of `note`. Returns the
    // page's title, or empty when refused.
    QString ImportNotebook(int noteCount, const QString &note, const QString &notebookText, const QDateTime &now);

    // "Error #" + code + "\r\n" + text.
    void ShowErrorReport(int code, const QString &text);

Q_SIGNALS:
    // A note or page was made, renamed, moved, removed or written.
    void Changed();

private:
    void saveFailed(const QString &reason);
    template <typename T> T announced(T result)
    {
        Q_EMIT Changed();
        return result;
    }

    TPrompter &m_prompter;
    TDataFolderPaths m_folder;
    bool m_lastSaveKeptUtf8 = false;
};

// The eleven characters names may not hold, as the messages show them.
inline const char *const kForbiddenNameCharacters = "\\/:,;*?\"<>|";
