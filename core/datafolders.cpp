#include "core/datafolders.h"

#include "core/appglobal.h"
#include "core/cp932.h"
#include "core/errors.h"
#include "core/prompter.h"
#include "core/safefile.h"
#include "core/settingskeys.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

QString FindDataFolderTitle(const QString &path)
{
    for (const setting::TDataFolderPlace &place : setting::DataFolderPlaces())
        if (place.path == path)
            return place.title;
    return {};
}

QString FindDataFolderPath(const QString &title)
{
    for (const setting::TDataFolderPlace &place : setting::DataFolderPlaces())
        if (place.title == title)
            return place.path;
    return {};
}

QList<TDataFolderEntry> ReadDataFolderEntries()
{
    QList<TDataFolderEntry> entries;
    int slot = 0;
    for (const setting::TDataFolderPlace &place : setting::DataFolderPlaces()) {
        ++slot;
        if (!place.title.trimmed().isEmpty())
            entries.append({slot, place.title, place.path});
    }
    return entries;
}

bool StoreDataFolderEntry(const QString &title, const QString &path)
{
    int slot = 0;
    for (const setting::TDataFolderPlace &place : setting::DataFolderPlaces()) {
        ++slot;
        if (!place.stored) {
            setting::SetDataFolderPlace(slot, title, path);
            return true;
        }
    }
    return false;
}

void DeleteDataFolderSlot(const QString &title)
{
    int slot = 0;
    for (const setting::TDataFolderPlace &place : setting::DataFolderPlaces()) {
        ++slot;
        if (place.stored && place.title == title) {
            setting::DeleteDataFolderPlace(slot);
            return;
        }
    }
}

void RewriteDataFolderEntries(const QList<TDataFolderEntry> &entries)
{
    // The new slots go in one rewrite before the old ones above them are
    // deleted: a write cut short leaves a folder listed twice, never one
    // missing.
    const qsizetype count = std::min<qsizetype>(entries.size(), kDataFolderSlots);
    QList<std::pair<QString, QString>> places;
    for (int i = 0; i < count; ++i)
        places.append({entries[i].title, entries[i].path});
    setting::SetDataFolderPlaces(places);
    for (int n = int(count) + 1; n <= kDataFolderSlots; ++n)
        setting::DeleteDataFolderPlace(n);
}

bool CanRemoveDataFolder(const QString &path, const QString &currentFolder)
{
    return path != currentFolder && path != Global().ProgramFolder;
}

QString ResolveDataFolder(TPrompter &prompter, const QString &path)
{
    if (!path.isEmpty() && QFileInfo(path).isDir())
        return path;
    prompter.Error(QStringLiteral("データフォルダが見つかりません。\r\n") + QStringLiteral("デフォルトのデータフォルダを使用します。"));
    return Global().ProgramFolder;
}

QString ConfiguredDataFolder()
{
    return setting::DataFolder(Global().ProgramFolder);
}

QByteArray AddressBookTemplate()
{
    static const char *const labels[] = {
        "【名前】", "【電子メールアドレス】", "【自宅郵便番号】", "【自宅住所】",
        "【個人携帯/PHS電話番号】", "【個人ポケベル電話番号】", "【自宅電話番号】", "【自宅FAX番号】",
        "【個人Webページ】", "【勤務先郵便番号】", "【勤務先住所】", "【勤務先携帯/PHS電話番号】",
        "【勤務先ポケベル電話番号】", "【勤務先電話番号】", "【勤務先FAX番号】", "【勤務先Webページ】",
        "【役職】", "【部署名】", "【オフィス】", "【備考】",
    };
    QByteArray out;
    for (const char *label : labels) {
        out += cp932::encodeLossy(QString::fromUtf8(label));
        out += "\r\n\r\n";
    }
    return out;
}

void PrepareDataFolder(const QString &folder)
{
    const QString base = WithTrailingSlash(folder);
    for (const QString &sub : {QStringLiteral("Memo"), QStringLiteral("Note")}) {
        if (!QDir().mkpath(base + sub))
            throw EQuillmereError(QStringLiteral("フォルダ %1 を作成できません").arg(base + sub));
    }
    const QString templates = base + QStringLiteral("Templates");
    if (QFileInfo(templates).isDir())
        return;
    if (!QDir().mkpath(templates))
        throw EQuillmereError(QStringLiteral("フォルダ %1 を作成できません").arg(templates));
    const QString file = templates + QLatin1Char('/') + kAddressBookTemplateName;
    const TSaveResult result = WriteFileAtomically(file, AddressBookTemplate());
    if (!result.ok)
        throw EQuillmereError(QStringLiteral("%1 に書き込めません").arg(file));
}
