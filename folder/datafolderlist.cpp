#include "folder/datafolderlist.h"

#include "core/appglobal.h"
#include "core/cp932.h"
#include "core/errors.h"
#include "core/global.h"
#include "core/prompter.h"

#include <QFileInfo>

#include <utility>

namespace {

const QString kNewLine = QStringLiteral("\r\n");

// Both questions end with the same reminder that the folder itself stays.
QString folderStaysNote()
{
    return QStringLiteral("（注）このフォルダは削除はされません。") + kNewLine +
           QStringLiteral("このフォルダが必要なければ、エクスプロ") + kNewLine +
           QStringLiteral("ーラなどを使って削除してください。") + kNewLine;
}

// The first character of `text` the settings file cannot hold: one CP932
// has no code for, or a line break, which would end the line early.
std::optional<TUnencodable> firstUnstorable(const QString &text)
{
    std::optional<TUnencodable> found = FirstCp932Unencodable(text);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (found && found->position < i)
            break;
        if (text[i] == QLatin1Char('\r') || text[i] == QLatin1Char('\n')) {
            // Columns count characters, a surrogate pair as one.
            const int column = int(QStringView(text).left(i).toUcs4().size()) + 1;
            return TUnencodable{QStringLiteral("改行"), 1, column, i, 1};
        }
    }
    return found;
}

QString unstorableMessage(const QString &field, const TUnencodable &bad, const QString &advice)
{
    return QStringLiteral("%1の%2文字目の「%3」は設定ファイルに保存できない文字です。")
               .arg(field)
               .arg(bad.column)
               .arg(bad.character) +
           kNewLine + advice;
}

} // namespace

TDataFolderList TDataFolderList::Read(const QString &currentFolder)
{
    return TDataFolderList(ReadDataFolderEntries(), Global().ProgramFolder, currentFolder);
}

TDataFolderList::TDataFolderList(QList<TDataFolderEntry> rows, QString programFolder, QString currentFolder)
    : m_rows(std::move(rows)), m_programFolder(std::move(programFolder)), m_currentFolder(std::move(currentFolder))
{
}

TDataFolderList::TProtection TDataFolderList::Protection(qsizetype i) const
{
    const QString &path = m_rows.at(i).path;
    if (path == m_programFolder)
        return dpDefault;
    if (path == m_currentFolder)
        return dpActive;
    return dpNone;
}

QString TDataFolderList::ProtectionWarning(qsizetype i) const
{
    switch (Protection(i)) {
    case dpDefault:
        return QStringLiteral("このフォルダはデフォルトフォルダなので変更できません。");
    case dpActive:
        return QStringLiteral("このフォルダはアクティブフォルダなので変更できません。");
    case dpNone:
        break;
    }
    return {};
}

bool TDataFolderList::IsMissing(qsizetype i) const
{
    const QString &path = m_rows.at(i).path;
    return path.isEmpty() || !QFileInfo(path).isDir();
}

bool TDataFolderList::CanRegister(TPrompter &prompter) const
{
    if (m_rows.size() < kDataFolderSlots)
        return true;
    prompter.Error(QStringLiteral("データフォルダは") + QString::number(kDataFolderSlots) +
                   QStringLiteral("個までしか登録できません。"));
    return false;
}

std::optional<TDataFolderList::TCheckFailure> TDataFolderList::CheckEntry(const QString &title, const QString &path,
                                                                          qsizetype editedRow) const
{
    // The settings file drops the blanks around a value, so a title is
    // compared as it will read back.
    const QString t = title.trimmed();
    const QString p = path.trimmed();
    const bool editing = editedRow >= 0;
    const auto titleTaken = [&] {
        for (qsizetype i = 0; i < m_rows.size(); ++i)
            if (i != editedRow && m_rows[i].title.trimmed().compare(t, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    const auto pathTaken = [&] {
        for (qsizetype i = 0; i < m_rows.size(); ++i)
            if (m_rows[i].path == p)
                return !editing || m_rows[editedRow].path != p;
        return false;
    };
    if (titleTaken())
        return TCheckFailure{QStringLiteral("この名称はすでに登録されています。"), dfTitle};
    if (pathTaken())
        return TCheckFailure{QStringLiteral("このフォルダはすでに登録されています。"), dfPath};
    if (t.isEmpty())
        return TCheckFailure{QStringLiteral("名称を設定してください。"), dfTitle};
    if (p.isEmpty())
        return TCheckFailure{QStringLiteral("データフォルダを設定してください。"), dfPath};
    if (path == QLatin1String("-"))
        return TCheckFailure{QStringLiteral("不正な名称です。"), dfPath};
    if (const auto bad = firstUnstorable(title))
        return TCheckFailure{
            unstorableMessage(QStringLiteral("名称"), *bad, QStringLiteral("別の文字に置き換えてください。")), dfTitle,
            bad->position, bad->length};
    if (const auto bad = firstUnstorable(p))
        return TCheckFailure{unstorableMessage(QStringLiteral("フォルダ名"), *bad,
                                               QStringLiteral("この文字を含まない名前のフォルダを指定してください。")),
                             dfPath};
    return std::nullopt;
}

bool TDataFolderList::EnsureFolder(TPrompter &prompter, const QString &path)
{
    if (!ConfirmCreateFolder(prompter, path))
        return false;
    // A yes does not make the folder; a folder that could not be made must
    // not be registered as if it were there.
    if (QFileInfo(path).isDir())
        return true;
    prompter.Error(QStringLiteral("フォルダ %1 を作成できません。").arg(path));
    return false;
}

qsizetype TDataFolderList::Register(TPrompter &prompter, const QString &title, const QString &path)
{
    if (!EnsureFolder(prompter, path))
        return -1;
    const TDataFolderEntry entry{0, title.trimmed(), path};
    try {
        StoreDataFolderEntry(entry.title, entry.path);
    } catch (const EQuillmereError &e) {
        prompter.Error(e.message());
        return -1;
    }
    m_rows.append(entry);
    return m_rows.size() - 1;
}

void TDataFolderList::Edit(TPrompter &prompter, qsizetype i, const QString &title, const QString &path)
{
    TDataFolderEntry &row = m_rows[i];
    row.title = title.trimmed();
    if (Protection(i) != dpNone || path == row.path)
        return;
    if (path == m_programFolder) {
        prompter.Error(QStringLiteral("デフォルトフォルダは変更できません。"));
        return;
    }
    const QString question = QStringLiteral("このデータフォルダを") + kNewLine + QLatin1Char('"') + row.path +
                             QLatin1Char('"') + QStringLiteral(" から") + kNewLine + QLatin1Char('"') + path +
                             QLatin1Char('"') + QStringLiteral(" に") + kNewLine +
                             QStringLiteral("変更してもよろしいですか？") + kNewLine + kNewLine + folderStaysNote();
    if (prompter.Confirm(question, QStringLiteral("データフォルダの変更の確認")) && EnsureFolder(prompter, path))
        row.path = path;
}

bool TDataFolderList::Unregister(TPrompter &prompter, qsizetype i)
{
    if (i < 0 || i >= m_rows.size()) {
        prompter.Error(QStringLiteral("登録解除する項目を選択してください。"));
        return false;
    }
    const TDataFolderEntry row = m_rows[i];
    switch (Protection(i)) {
    case dpDefault:
        prompter.Error(QStringLiteral("デフォルトフォルダは登録解除できません。"));
        return false;
    case dpActive:
        prompter.Error(row.title + QStringLiteral("は現在使用している") + kNewLine +
                       QStringLiteral("データフォルダなので登録解除できません。"));
        return false;
    case dpNone:
        break;
    }
    const QString question = QStringLiteral("データフォルダ：") + row.title + kNewLine +
                             QStringLiteral("を登録解除してもよろしいですか？") + kNewLine + kNewLine +
                             folderStaysNote();
    if (!prompter.Confirm(question, QStringLiteral("データフォルダの登録削除の確認")))
        return false;
    bool removed = false;
    try {
        removed = CanRemoveDataFolder(row.path, m_currentFolder);
        if (removed)
            DeleteDataFolderSlot(row.title);
    } catch (const EQuillmereError &) {
        removed = false;
    }
    if (!removed) {
        prompter.Error(QStringLiteral("データフォルダの登録解除に失敗しました"));
        return false;
    }
    m_rows.removeAt(i);
    return true;
}

qsizetype TDataFolderList::MoveUp(qsizetype i)
{
    if (i <= 0 || i >= m_rows.size())
        return i;
    m_rows.move(i, i - 1);
    return i - 1;
}

qsizetype TDataFolderList::MoveDown(qsizetype i)
{
    if (i < 0 || i >= m_rows.size() - 1)
        return i;
    m_rows.move(i, i + 1);
    return i + 1;
}

void TDataFolderList::WriteBack() const
{
    RewriteDataFolderEntries(m_rows);
}

namespace datafoldertext {
QString RegisterCaption()
{
    return QStringLiteral("データフォルダの登録");
}
QString EditCaption()
{
    return QStringLiteral("データフォルダの編集");
}
QString BrowseCaption()
{
    return QStringLiteral("データフォルダの指定");
}
QString CreateNote()
{
    return QStringLiteral("データフォルダはエクスプローラなどであらかじめ作成して") + kNewLine +
           QStringLiteral("おいてください。");
}
QString MissingNote()
{
    return QStringLiteral("このフォルダは見つかりません。登録解除できます。");
}
} // namespace datafoldertext
