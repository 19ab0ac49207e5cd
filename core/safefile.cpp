#include "core/safefile.h"

#include "core/trash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

// A new file gets the usual permissions, not the temporary file's private ones.
constexpr QFileDevice::Permissions kNewFilePermissions =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;

struct TInjectedFailure
{
    QString folder;
    QString error;
};
QList<TInjectedFailure> &injectedFailures()
{
    static QList<TInjectedFailure> failures;
    return failures;
}

// The error a write of `path` fails with under a TWriteFailureScope, or empty.
QString injectedFailure(const QString &path)
{
    if (injectedFailures().isEmpty())
        return {};
    const QString absolute = QFileInfo(path).absoluteFilePath();
    for (const TInjectedFailure &f : injectedFailures())
        if (absolute.startsWith(f.folder))
            return f.error;
    return {};
}

TSaveResult failure(const QString &why)
{
    return TSaveResult{false, why};
}

// Writes the temporary file and returns it still existing (autoRemove on).
bool writeTemp(QTemporaryFile &temp, const QByteArray &bytes, QString &error)
{
    if (!temp.open()) {
        error = temp.errorString();
        return false;
    }
    if (temp.write(bytes) != bytes.size() || !temp.flush()) {
        error = temp.errorString();
        return false;
    }
    if (::fsync(temp.handle()) != 0) {
        error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    return true;
}

QString tempTemplate(const QString &path)
{
    const QFileInfo info(path);
    return info.absolutePath() + QLatin1Char('/') + QLatin1Char('.') + info.fileName() + QStringLiteral(".XXXXXX");
}

bool renameOver(const QString &from, const QString &to, QString &error)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) {
        error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    return true;
}

// The new version on disk beside `path`, closed, with the permissions an
// existing file had.
bool prepareTemp(QTemporaryFile &temp, const QString &path, const QByteArray &bytes, QString &error)
{
    if (!writeTemp(temp, bytes, error))
        return false;
    temp.close();
    QFile::setPermissions(temp.fileName(), QFile::exists(path) ? QFile::permissions(path) : kNewFilePermissions);
    return true;
}

void copyToBak(const QString &path)
{
    const QString bak = BackupFileName(path);
    QFile::remove(bak);
    QFile::copy(path, bak);
}

} // namespace

QString BackupFileName(const QString &path)
{
    const QFileInfo info(path);
    const QString name = info.fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString base = dot > 0 ? name.left(dot) : name;
    return info.path() + QLatin1Char('/') + base + QStringLiteral(".bak");
}

void RetireFile(const QString &path, TBackupRule rule)
{
    if (!QFileInfo::exists(path))
        return;
    if (rule.toTrash) {
        if (!QFileInfo(path).isDir())
            MoveToTrash(path);
        // A file the trash would not take is retired the ordinary way, so the
        // writer never overwrites it without a copy.
        if (!QFileInfo::exists(path))
            return;
    }
    if (rule.keepCopy)
        copyToBak(path);
    QFile::remove(path);
}

TWriteFailureScope::TWriteFailureScope(const QString &folder, const QString &error)
    : m_folder(QDir(folder).absolutePath() + QLatin1Char('/'))
{
    injectedFailures().append({m_folder, error});
}

TWriteFailureScope::~TWriteFailureScope()
{
    auto &failures = injectedFailures();
    for (qsizetype i = failures.size() - 1; i >= 0; --i)
        if (failures[i].folder == m_folder) {
            failures.removeAt(i);
            break;
        }
}

TSaveResult WriteFileAtomically(const QString &path, const QByteArray &bytes)
{
    return SaveDataFile(path, bytes, TBackupRule{});
}

TSaveResult SaveDataFile(const QString &path, const QByteArray &bytes, TBackupRule rule)
{
    if (const QString injected = injectedFailure(path); !injected.isEmpty())
        return failure(injected);
    QTemporaryFile temp(tempTemplate(path));
    QString error;
    if (!prepareTemp(temp, path, bytes, error))
        return failure(error);

    // Only now, with the new version safely on disk, is the old one retired.
    QString inTrash;
    if (QFileInfo::exists(path)) {
        // Without the trash (or when it would not take the file) a .bak copy.
        const bool trashed = rule.toTrash && MoveToTrash(path, &inTrash);
        if (!trashed && rule.keepCopy)
            copyToBak(path);
    }
    if (!renameOver(temp.fileName(), path, error)) {
        if (!inTrash.isEmpty())
            QFile::rename(inTrash, path);
        return failure(error);
    }
    temp.setAutoRemove(false);
    return TSaveResult{true, {}};
}

QString FindDamagedCopy(const QString &path, const QByteArray &bytesAsRead)
{
    QString candidate = path + QStringLiteral(".damaged");
    for (int n = 2; QFileInfo::exists(candidate) && n <= 10000; ++n) {
        QByteArray kept;
        if (ReadFileBytes(candidate, kept, bytesAsRead.size() + 1) && kept == bytesAsRead)
            return candidate;
        candidate = path + QStringLiteral(".damaged-%1").arg(n);
    }
    return {};
}

QString KeepDamagedFile(const QString &path, const QByteArray &bytesAsRead)
{
    if (!injectedFailure(path).isEmpty())
        return {};
    // A file that stays damaged is read at every start: one copy of it is enough.
    if (QString kept = FindDamagedCopy(path, bytesAsRead); !kept.isEmpty())
        return kept;
    QString candidate = path + QStringLiteral(".damaged");
    for (int n = 2; QFileInfo::exists(candidate); ++n) {
        if (n > 9999)
            return {};
        candidate = path + QStringLiteral(".damaged-%1").arg(n);
    }
    QFile out(candidate);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return {};
    if (out.write(bytesAsRead) != bytesAsRead.size() || !out.flush())
        return {};
    return candidate;
}

QString DamagedCopyNote(const QString &copyPath)
{
    if (copyPath.isEmpty())
        return QStringLiteral("元のファイルの控えを作れませんでした。保存する前にファイルを退避してください。");
    return QStringLiteral("読めなかったファイルは %1 に残してあります。").arg(copyPath);
}

qint64 BoundedReadSize(const QFile &file, qint64 limit)
{
    // Asked for `limit` bytes, the device makes room for all of them first;
    // a regular file tells its size, and one byte more shows that it grew.
    const qint64 size = file.size();
    return size > 0 && size < limit ? size + 1 : limit;
}

bool ReadFileBytes(const QString &path, QByteArray &bytes, qint64 limit, bool *tooLarge)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    bytes = file.read(BoundedReadSize(file, limit));
    if (tooLarge)
        *tooLarge = !file.atEnd();
    return file.error() == QFileDevice::NoError;
}
