#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// Texts that could not be saved at an exit nobody could answer (a logout, a
// termination signal) are written to a recovery file rather than lost; the
// next start names it.

struct TUnsavedText
{
    QString file; // the file the text belongs to
    QString text;
};

// Where recovery files go, in order: $XDG_STATE_HOME/quillmere/
// (~/.local/state/quillmere/ when unset), then the program folder.
QStringList RecoveryFolders();

// Writes the texts, each after a line naming its file, as UTF-8 to a new
// file "unsaved-YYYYMMDD-HHMMSS.txt" in the first folder that takes it.
// Returns its path, or empty when no folder took it.
QString WriteRecoveryFile(const QList<TUnsavedText> &texts, const QDateTime &now);

// The recovery files no start has named yet, in name order. Each is renamed
// "recovered-…" as it is taken, so it is named once; the paths returned are
// where the files are now.
QStringList TakeNewRecoveryFiles();

// The start's message naming them.
QString RecoveryFilesMessage(const QStringList &paths);
