#include "notes/memostore.h"

#include "notes/tnote.h"

#include "core/appglobal.h"
#include "core/global.h"
#include "core/prompter.h"
#include "core/safefile.h"
#include "core/settingskeys.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace {

QString memoFolderIfPresent(const QString &folder)
{
    return QFileInfo(folder).isDir() ? folder : QString();
}

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Clears the flag however the save ends.
class TBusy
{
public:
    explicit TBusy(bool &flag) : m_flag(flag) { m_flag = true; }
    ~TBusy() { m_flag = false; }
    TBusy(const TBusy &) = delete;
    TBusy &operator=(const TBusy &) = delete;

private:
    bool &m_flag;
};

} // namespace

QString DailyMemoFileName(const QString &memoFolder, const QDate &date)
{
    const QString folder = memoFolderIfPresent(memoFolder);
    if (folder.isEmpty() || !date.isValid())
        return {};
    return folder + QString::number(date.year()) + twoDigits(date.month()) + twoDigits(date.day()) +
           QStringLiteral(".txt");
}

QString MonthlyMemoFileName(const QString &memoFolder, const QDate &date)
{
    const QString folder = memoFolderIfPresent(memoFolder);
    if (folder.isEmpty() || !date.isValid())
        return {};
    return folder + QString::number(date.year()) + twoDigits(date.month()) + QStringLiteral(".txt");
}

QString NotebookFileName(const QString &memoFolder)
{
    const QString folder = memoFolderIfPresent(memoFolder);
    return folder.isEmpty() ? QString() : folder + QStringLiteral("notebook.txt");
}

bool HasDailyMemo(const QString &memoFolder, const QDate &date)
{
    const QString name = DailyMemoFileName(memoFolder, date);
    return !name.isEmpty() && QFileInfo::exists(name);
}

QString MemoSaveFailedMessage(TMemoKind kind)
{
    switch (kind) {
    case mkDailyMemo:
        return QStringLiteral("メモの保存に失敗しました。");
    case mkMonthlyMemo:
        return QStringLiteral("今月のメモの保存に失敗しました。");
    case mkNotebook:
        break;
    }
    return QStringLiteral("雑記帳の保存に失敗しました。");
}

QStringList MemoFolderTextFiles(const QString &folder)
{
    QStringList names;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        it.next();
        const QString name = it.fileName();
        if (name.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive))
            names << name;
    }
    return names;
}

bool IsMemoFileNameOf(TMemoKind kind, const QString &name)
{
    switch (kind) {
    case mkDailyMemo:
        return name.size() == 12 && name.compare(QLatin1String("notebook.txt"), Qt::CaseInsensitive) != 0;
    case mkMonthlyMemo:
        return name.size() == 10;
    case mkNotebook:
        break;
    }
    return false;
}

QString MemoFileCaption(TMemoKind kind, const QString &name)
{
    const QString month = name.left(4) + QLatin1Char('/') + name.mid(4, 2);
    return kind == mkDailyMemo ? month + QLatin1Char('/') + name.mid(6, 2) : month;
}

QDate MemoFileDate(TMemoKind kind, const QString &name)
{
    const auto number = [&name](qsizetype from, qsizetype length) {
        int value = 0;
        for (qsizetype i = from; i < from + length; ++i) {
            if (i >= name.size() || !name[i].isDigit() || name[i].unicode() > '9')
                return -1;
            value = value * 10 + (name[i].unicode() - '0');
        }
        return value;
    };
    const int year = number(0, 4);
    const int month = number(4, 2);
    const int day = kind == mkDailyMemo ? number(6, 2) : 1;
    return year < 0 || month < 0 || day < 0 ? QDate() : QDate(year, month, day);
}

bool HasVisibleText(const QString &text)
{
    for (const QChar c : text)
        if (c.unicode() > 32)
            return true;
    return false;
}

QString TMemoStore::FileName(TMemoKind kind, const QDate &date) const
{
    switch (kind) {
    case mkDailyMemo:
        return DailyMemoFileName(MemoFolder(), date);
    case mkMonthlyMemo:
        return MonthlyMemoFileName(MemoFolder(), date);
    case mkNotebook:
        break;
    }
    return NotebookFileName(MemoFolder());
}

bool TMemoStore::Save(TMemoKind kind, const QDate &date, const QString &text, bool &modified, TPrompter &prompter,
                      bool *keptAsUtf8)
{
    const TBusy busy(m_busy[kind]);
    m_lastSaveKeptUtf8 = false;
    if (keptAsUtf8)
        *keptAsUtf8 = false;
    if (!modified)
        return true;
    const bool visible = HasVisibleText(text);
    // The notebook belongs to the data folder, not to a date: its folder is
    // made before the name is taken, so the first save after the folder went
    // missing succeeds instead of failing on an empty name.
    if (kind == mkNotebook && visible)
        QDir().mkpath(MemoFolder());
    const QString path = FileName(kind, date);
    const TSaveResult saved = SaveMemoText(path, text, false);
    m_lastSaveKeptUtf8 = saved.keptAsUtf8;
    if (keptAsUtf8)
        *keptAsUtf8 = saved.keptAsUtf8;
    if (!saved.ok) {
        prompter.Error(MemoSaveFailedMessage(kind));
        return false;
    }
    modified = false;
    Q_EMIT Changed(kind, kind == mkNotebook ? QDate() : date);
    return true;
}

QString UnsavedTextStaysNote()
{
    return QStringLiteral("保存できなかった文章があるため、移動しませんでした。");
}

QString UnsavedTextsExitQuestion()
{
    return QStringLiteral("保存できないメモがあります。保存せずに終了しますか？");
}

bool TMemoStore::SaveFile(TMemoKind kind, const QString &path, const QString &text, TPrompter &prompter)
{
    const TBusy busy(m_busy[kind]);
    if (!SaveMemoText(path, text, false).ok) {
        prompter.Error(MemoSaveFailedMessage(kind));
        return false;
    }
    Q_EMIT Changed(kind, MemoFileDate(kind, QFileInfo(path).fileName()));
    return true;
}

bool TMemoStore::RemoveFile(TMemoKind kind, const QString &path)
{
    BackupBeforeSave(path);
    const bool gone = !QFileInfo::exists(path);
    Q_EMIT Changed(kind, MemoFileDate(kind, QFileInfo(path).fileName()));
    return gone;
}

TTextLoad TMemoStore::Load(TMemoKind kind, const QDate &date) const
{
    const QString path = FileName(kind, date);
    if (path.isEmpty()) {
        TTextLoad none;
        none.ok = true;
        return none;
    }
    return LoadTextFile(path);
}

TSaveResult SaveMemoText(const QString &path, const QString &text, bool createFolder)
{
    if (!HasVisibleText(text)) {
        if (path.isEmpty() || !QFileInfo::exists(path))
            return TSaveResult{true, {}};
        // No empty memo file is ever left; the retired text stays as the back-up.
        BackupBeforeSave(path);
        if (QFileInfo::exists(path))
            return TSaveResult{false, QStringLiteral("%1 を削除できません").arg(path)};
        return TSaveResult{true, {}};
    }
    if (path.isEmpty())
        return TSaveResult{false, {}};
    if (createFolder)
        QDir().mkpath(QFileInfo(path).absolutePath());
    return SaveTextFile(path, text, CurrentBackupRule());
}

QString TextSaveDir()
{
    return setting::TextSaveDir();
}

TSaveResult SaveTextAs(const QString &path, const QString &text)
{
    TSaveResult result = SaveTextFile(path, text, TBackupRule{});
    if (result.ok) {
        try {
            setting::SetTextSaveDir(WithTrailingSlash(QFileInfo(path).absolutePath()));
        } catch (const std::exception &) {
            // The text is saved; only the remembered folder is lost.
        }
    }
    return result;
}

QString DailyMemoLinesText(const QString &memoFolder, const QDate &date)
{
    if (!HasDailyMemo(memoFolder, date))
        return {};
    const TTextLoad load = LoadTextFile(DailyMemoFileName(memoFolder, date));
    if (!load.ok)
        return {};
    QString text;
    for (const QString &line : TextLines(load.text))
        text += line + QStringLiteral("\r\n");
    return text;
}
