#pragma once

#include "core/datafolderpaths.h"
#include "core/textfile.h"

#include <QDate>
#include <QObject>
#include <QString>

class TPrompter;

// The daily memo, the monthly memo and the notebook: plain text files in the
// data folder's Memo folder.
enum TMemoKind
{
    mkDailyMemo,
    mkMonthlyMemo,
    mkNotebook
};

// Full paths in `memoFolder` (a data folder's Memo folder, ending in '/'), or
// empty when that folder does not exist.
QString DailyMemoFileName(const QString &memoFolder, const QDate &date);   // Memo/20010307.txt
QString MonthlyMemoFileName(const QString &memoFolder, const QDate &date); // Memo/200103.txt
QString NotebookFileName(const QString &memoFolder);                       // Memo/notebook.txt
// A day has a memo exactly when its daily memo file exists.
bool HasDailyMemo(const QString &memoFolder, const QDate &date);
// The daily memo as the calendar and the day pop-up show it: every line
// followed by CR LF; empty when the day has no memo or it cannot be read.
QString DailyMemoLinesText(const QString &memoFolder, const QDate &date);

// The error box text of a failed save of that text.
QString MemoSaveFailedMessage(TMemoKind kind);
// Why a day, month, page or folder change did not happen: a text that could
// not be saved would have been loaded over.
QString UnsavedTextStaysNote();
// The exit's question when texts could not be saved; No (the default) stays.
QString UnsavedTextsExitQuestion();

// The memo folder's files by their names: every *.txt file; a daily memo's
// name is 12 characters long ("20010307.txt", the notebook's own name aside),
// a monthly memo's 10 ("200103.txt"). Names that are not dates still count:
// the user sees them and can remove them.
QStringList MemoFolderTextFiles(const QString &folder);
bool IsMemoFileNameOf(TMemoKind kind, const QString &name);
// "2001/03/07" or "2001/03" from the name, as lists show it.
QString MemoFileCaption(TMemoKind kind, const QString &name);
// The day (the first of the month for a monthly memo) the name stands for;
// invalid when the name is not a date.
QDate MemoFileDate(TMemoKind kind, const QString &name);

// Saving and loading of the three texts of the open data folder's Memo
// folder. A busy flag is set while its text is being saved; the window waits
// on it before loading the same text.
class TMemoStore : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // The data folder whose memos this is; the open folder sets it.
    void SetFolder(const TDataFolderPaths &folder) { m_folder = folder; }
    QString MemoFolder() const { return m_folder.MemoFolder(); }

    bool Busy(TMemoKind kind) const { return m_busy[kind]; }

    // Saves `text` when `modified`: blank text removes the file, anything else
    // replaces it crash-safely. Success clears `modified`; a failure shows the
    // text's message and leaves `modified` set, so the next chance saves again.
    // `date` picks the day or month; the notebook ignores it. A text CP932
    // cannot hold is written as UTF-8: `keptAsUtf8` and LastSaveKeptUtf8() tell.
    bool Save(TMemoKind kind, const QDate &date, const QString &text, bool &modified, TPrompter &prompter,
              bool *keptAsUtf8 = nullptr);
    // Whether the last Save wrote its file as UTF-8.
    bool LastSaveKeptUtf8() const { return m_lastSaveKeptUtf8; }

    // The file's text ('\n' line ends); a missing file loads as empty text.
    // A file in CP932 or in UTF-8 with a byte-order mark; bytes that are
    // neither load as replacement characters.
    TTextLoad Load(TMemoKind kind, const QDate &date) const;

    // Empty when the Memo folder does not exist.
    QString FileName(TMemoKind kind, const QDate &date) const;

    // A daily or monthly memo named by its file, for lists that hold files
    // rather than dates. SaveFile writes `text` crash-safely, or removes the
    // file for blank text, and shows the save-failure message on failure.
    // RemoveFile retires the file by the back-up settings and tells whether it
    // is gone. Both announce the change.
    bool SaveFile(TMemoKind kind, const QString &path, const QString &text, TPrompter &prompter);
    bool RemoveFile(TMemoKind kind, const QString &path);

Q_SIGNALS:
    // A text's file was written or removed; `date` is invalid for the notebook
    // and for a memo file whose name is not a date.
    void Changed(TMemoKind kind, const QDate &date);

private:
    TDataFolderPaths m_folder;
    bool m_busy[3] = {false, false, false};
    bool m_lastSaveKeptUtf8 = false;
};

// True when the text has a character other than blanks and control characters.
bool HasVisibleText(const QString &text);
inline bool IsMemoTextBlank(const QString &text)
{
    return !HasVisibleText(text);
}

// The write under TMemoStore::Save for a known path: crash-safe, in CP932 or,
// when CP932 cannot hold the text, in UTF-8 (keptAsUtf8), or the file's
// removal for blank text. `createFolder` makes the file's missing folder first.
// An empty path fails unless the text is blank.
TSaveResult SaveMemoText(const QString &path, const QString &text, bool createFolder);

// "名前を付けて保存": the starting folder of the save dialog, and the write of
// the chosen file, which also remembers its folder for the next time. No
// back-up: the user chose to replace that file.
QString TextSaveDir();
TSaveResult SaveTextAs(const QString &path, const QString &text);
