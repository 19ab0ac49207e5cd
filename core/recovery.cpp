#include "core/recovery.h"

#include "core/appglobal.h"
#include "core/safefile.h"

#include <QDir>
#include <QFile>

namespace {
const QString kNewPrefix = QStringLiteral("unsaved-");
const QString kToldPrefix = QStringLiteral("recovered-");
} // namespace

QStringList RecoveryFolders()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty())
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return {state + QStringLiteral("/quillmere/"), Global().ProgramFolder};
}

QString WriteRecoveryFile(const QList<TUnsavedText> &texts, const QDateTime &now)
{
    QByteArray bytes;
    for (const TUnsavedText &t : texts) {
        bytes += "---- " + t.file.toUtf8() + '\n';
        bytes += t.text.toUtf8();
        if (!t.text.endsWith(QLatin1Char('\n')))
            bytes += '\n';
    }
    const QString name = kNewPrefix + now.toString(QStringLiteral("yyyyMMdd-HHmmss")) + QStringLiteral(".txt");
    for (const QString &folder : RecoveryFolders()) {
        if (folder.isEmpty() || !QDir().mkpath(folder))
            continue;
        // Never over an earlier run's file of the same second.
        QString path = folder + name;
        for (int n = 2; QFile::exists(path) && n < 100; ++n)
            path = folder + kNewPrefix + now.toString(QStringLiteral("yyyyMMdd-HHmmss")) + QStringLiteral("-%1.txt").arg(n);
        if (!QFile::exists(path) && WriteFileAtomically(path, bytes).ok)
            return path;
    }
    return {};
}

QStringList TakeNewRecoveryFiles()
{
    QStringList taken;
    for (const QString &folder : RecoveryFolders()) {
        if (folder.isEmpty())
            continue;
        const QDir dir(folder);
        const QStringList names = dir.entryList({kNewPrefix + QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
        for (const QString &name : names) {
            const QString told = dir.filePath(kToldPrefix + name.mid(kNewPrefix.size()));
            // A file that cannot be renamed is named again next time rather
            // than never.
            taken << (!QFile::exists(told) && QFile::rename(dir.filePath(name), told) ? told : dir.filePath(name));
        }
    }
    return taken;
}

QString RecoveryFilesMessage(const QStringList &paths)
{
    return QStringLiteral("前回の終了時に保存できなかった文章を次のファイルに残しました。\r\n") + paths.join(QStringLiteral("\r\n"));
}
