#include "ui/launcher.h"

#include "core/alarmparts.h"
#include "core/prompter.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>

namespace {

// xdg-mime answers from the desktop's own tables in a few milliseconds; the
// limit only guards against a broken installation.
constexpr int kQueryTimeoutMs = 3000;

bool hasOpener(const QString &mimeType)
{
    // Without xdg-open, Qt has nothing to hand a document to and only writes
    // a warning; the user must be told instead.
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty())
        return false;
    const QString query = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (query.isEmpty())
        return true;
    QProcess process;
    process.start(query, {QStringLiteral("query"), QStringLiteral("default"), mimeType});
    if (!process.waitForFinished(kQueryTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        return true;
    }
    return !process.readAllStandardOutput().trimmed().isEmpty();
}

} // namespace

TLaunchSystem DesktopLaunchSystem()
{
    TLaunchSystem system;
    system.StartProgram = [](const QString &program, const QStringList &arguments, const QString &folder) {
        return QProcess::startDetached(program, arguments, folder);
    };
    system.OpenUrl = [](const QUrl &url) { return QDesktopServices::openUrl(url); };
    system.HasOpener = hasOpener;
    system.FindProgram = [](const QString &name) { return QStandardPaths::findExecutable(name); };
    return system;
}

bool ExecuteShell(const TShellExecute &shell, TPrompter &prompter, const TLaunchSystem &system)
{
    const QString message = LaunchFailureMessage(Launch(shell, system), shell.FileName);
    if (message.isEmpty())
        return true;
    prompter.Error(message);
    return false;
}

bool ExecuteAddress(const QString &address, TPrompter &prompter, const TLaunchSystem &system)
{
    const QString message = AddressFailureMessage(LaunchAddress(address, system), address);
    if (message.isEmpty())
        return true;
    prompter.Error(message);
    return false;
}
