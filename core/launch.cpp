#include "core/launch.h"

#include "core/alarmparts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>

namespace {

// "C:" is a drive, not a scheme: stored schedules may still name one.
bool isAddress(const QUrl &url)
{
    return url.isValid() && url.scheme().size() > 1 && !url.isLocalFile();
}

// A program that lost its execute permission (copied from a stick, unpacked
// from an archive) is refused as such, not opened as a document.
bool looksLikeProgram(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(4);
    return head == QByteArrayLiteral("\x7f" "ELF") || head.startsWith("#!");
}

TLaunchFailure openDocument(const QString &path, const TLaunchSystem &system)
{
    const QString type = QMimeDatabase().mimeTypeForFile(path).name();
    if (!system.HasOpener(type))
        return lfNoAssociation;
    return system.OpenUrl(QUrl::fromLocalFile(path)) ? lfNone : lfNoAssociation;
}

} // namespace

TLaunchFailure LaunchAddress(const QString &address, const TLaunchSystem &system)
{
    const QUrl url(address, QUrl::TolerantMode);
    if (!isAddress(url))
        return lfNotFound;
    if (!system.HasOpener(QStringLiteral("x-scheme-handler/") + url.scheme().toLower()))
        return lfNoAssociation;
    return system.OpenUrl(url) ? lfNone : lfNoAssociation;
}

TLaunchFailure Launch(const TShellExecute &shell, const TLaunchSystem &system)
{
    const QString name = shell.FileName.trimmed();
    if (name.isEmpty())
        return lfNotFound;
    const QUrl url(name, QUrl::TolerantMode);
    if (isAddress(url))
        return LaunchAddress(name, system);
    QString path = url.isLocalFile() ? url.toLocalFile() : name;
    if (!shell.Directory.isEmpty() && !QFileInfo(shell.Directory).isDir())
        return lfNotFound;
    if (!path.contains(QLatin1Char('/'))) {
        // A bare name is a program on the search path, or a file in the start folder.
        const QString onPath = system.FindProgram(path);
        path = !onPath.isEmpty() ? onPath : QDir(shell.Directory.isEmpty() ? QDir::currentPath() : shell.Directory).filePath(path);
    } else if (QFileInfo(path).isRelative() && !shell.Directory.isEmpty()) {
        path = QDir(shell.Directory).filePath(path);
    }
    const QFileInfo info(path);
    if (!info.exists())
        return lfNotFound;
    if (info.isDir())
        return openDocument(info.absoluteFilePath(), system);
    if (!info.isReadable())
        return lfAccessDenied;
    if (info.isExecutable()) {
        if (system.StartProgram(info.absoluteFilePath(), QProcess::splitCommand(shell.Parameters), shell.Directory))
            return lfNone;
        return lfBadFormat;
    }
    if (looksLikeProgram(info.absoluteFilePath()))
        return lfAccessDenied;
    return openDocument(info.absoluteFilePath(), system);
}

QString LaunchFailureMessage(TLaunchFailure failure, const QString &fileName)
{
    switch (failure) {
    case lfNone: return {};
    case lfNotFound: return fileName + QStringLiteral("が見つかりません");
    case lfAccessDenied: return fileName + QStringLiteral("にアクセスできません");
    case lfBadFormat: return QStringLiteral("ERROR_BAD_FORMAT");
    case lfNoAssociation: return fileName + QStringLiteral("の関連付けに不具合があります");
    }
    return {};
}

QString AddressFailureMessage(TLaunchFailure failure, const QString &text)
{
    // The about box words the one failure that names no file in plain Japanese.
    if (failure == lfBadFormat)
        return QStringLiteral("不正な形式です");
    return LaunchFailureMessage(failure, text);
}
