#include "core/global.h"

#include "core/appglobal.h"
#include "core/prompter.h"
#include "core/settingskeys.h"
#include "core/trash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

void MoveToRecycleBin(const QStringList &paths)
{
    for (const QString &path : paths)
        MoveToTrash(path);
}

void MoveFileToRecycleBin(const QString &path)
{
    const QFileInfo info(path);
    if (info.exists() && !info.isDir())
        MoveToRecycleBin({path});
}

void MoveFolderToRecycleBin(const QString &path)
{
    if (QFileInfo(path).isDir())
        MoveToRecycleBin({path});
}

void BackupBeforeSave(const QString &path)
{
    RetireFile(path, CurrentBackupRule());
}


bool IsValidFileName(const QString &name)
{
    static const QString forbidden = QStringLiteral("\\/:,;*?\"<>|");
    bool onlyDots = !name.isEmpty();
    for (const QChar c : name) {
        if (forbidden.contains(c) || c.unicode() < 0x20)
            return false;
        if (c != QLatin1Char('.'))
            onlyDots = false;
    }
    if (onlyDots)
        return false;
    // The file system's own limit; the name also gets ".txt" in page files.
    return QFile::encodeName(name).size() <= 250;
}

bool GetDeleteMessage() { return setting::DeleteMessage(); }
bool GetUseRecycleBin() { return setting::UseRecycleBin(); }
bool GetNoBackupFiles() { return setting::NoBackupFiles(); }
bool GetIMEAutoOn() { return setting::IMEAutoOn(); }

bool CheckDate(TPrompter &prompter, const QDate &today, int year, int month, int day)
{
    if (year == 0 && month == 2 && day == 29)
        return prompter.Confirm(QStringLiteral("指定された日付が存在しない年もありますが\r\n"
                                               "このまま登録してもよろしいですか？"));
    if (year == 0)
        year = today.year();
    if (QDate(year, month, day).isValid())
        return true;
    prompter.Error(QStringLiteral("不正な日付が指定されています"));
    return false;
}

bool ConfirmCreateFolder(TPrompter &prompter, const QString &path)
{
    if (QFileInfo(path).isDir())
        return true;
    if (!prompter.Confirm(path + QStringLiteral("は存在しません。") + QStringLiteral("\r\n")
                          + QStringLiteral("このフォルダを作成しますか。")))
        return false;
    QDir().mkpath(path);
    return true;
}

QString GetProductNameText()
{
    return QStringLiteral("Quillmere");
}
