#pragma once

class QFile;

#include <QByteArray>
#include <QString>

struct [[nodiscard]] TSaveResult
{
    bool ok = false;
    QString error; // the platform's reason when !ok
    // A text file was written as UTF-8 because CP932 could not hold it; the
    // window says so once.
    bool keptAsUtf8 = false;
};

// What becomes of the version of a file that a save replaces or a deletion
// removes. The caller decides: data stores follow the user's back-up settings
// (CurrentBackupRule() beside the settings accessors), the settings file keeps
// no copy of itself. Writing files never reads settings, so the settings file
// can be written with it.
struct TBackupRule
{
    bool toTrash = false;  // the old version goes to the trash
    bool keepCopy = false; // a ".bak" copy, when it did not go to the trash
};

// "schedule.dat" -> "schedule.bak", "20000101.txt" -> "20000101.bak".
QString BackupFileName(const QString &path);

// Retires `path` as `rule` says, then removes it when it is still there.
// Failures are ignored; the caller's write reports.
void RetireFile(const QString &path, TBackupRule rule);

// Writes `bytes` to a temporary file beside `path`, flushes it to disk and
// renames it over `path`; only once the new version is safely on disk is the
// old one retired as `rule` says. If the final rename fails, a version moved to
// the trash is put back, so the folder never loses the previous file.
TSaveResult SaveDataFile(const QString &path, const QByteArray &bytes, TBackupRule rule);

// Stands in a full disk for tests: while one lives, every SaveDataFile and
// KeepDamagedFile under `folder` fails with `error` before touching the disk.
class TWriteFailureScope
{
public:
    explicit TWriteFailureScope(const QString &folder, const QString &error = QStringLiteral("No space left on device"));
    ~TWriteFailureScope();
    TWriteFailureScope(const TWriteFailureScope &) = delete;
    TWriteFailureScope &operator=(const TWriteFailureScope &) = delete;

private:
    QString m_folder;
};

// SaveDataFile keeping nothing of the version it replaces.
TSaveResult WriteFileAtomically(const QString &path, const QByteArray &bytes);

// Keeps the bytes of a file that could not be read beside it, under a name no
// later save uses ("todo.dat" -> "todo.dat.damaged", then ".damaged-2", ...).
// A copy with the same bytes already there is not made twice: its path is
// returned. Returns an empty string when even this failed.
QString KeepDamagedFile(const QString &path, const QByteArray &bytesAsRead);
// The copy KeepDamagedFile made earlier of exactly these bytes, or empty.
QString FindDamagedCopy(const QString &path, const QByteArray &bytesAsRead);

// The sentence a load-failure message ends with, naming the kept copy.
QString DamagedCopyNote(const QString &copyPath);

// How many bytes to ask a file for when at most `limit` are wanted: its size
// and one more for a regular file below the limit, else the limit.
qint64 BoundedReadSize(const QFile &file, qint64 limit);

// Reads at most `limit` bytes; `tooLarge` tells whether the file was longer.
bool ReadFileBytes(const QString &path, QByteArray &bytes, qint64 limit, bool *tooLarge = nullptr);
