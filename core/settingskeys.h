#pragma once

#include "core/profile.h"
#include "core/safefile.h"
#include "core/settingkeylist.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <span>

enum TSettingType { stInteger, stBoolean, stString, stColor, stFont, stShortcut };

// One key of settings.cnf. `defaultText` is the default in the stored form;
// nullptr marks a default that depends on the screen or a window and is
// supplied by the reader.
struct TSettingKey
{
    const char *section;
    const char *key;
    TSettingType type;
    const char *defaultText;
    bool written; // false for keys the program only reads
};

// A list-valued section: numbered places, each holding one key per field,
// the field's stem followed by the place's number ("DataFolderTitle3" and
// "DataFolderName3"; "3" alone where the stem is empty). Places are numbered
// as stored, from `first`; only `places` of them are read back.
struct TSettingList
{
    const char *section;
    const char *stem;
    const char *secondStem; // nullptr for a list of one field
    int first;
    int places;
};

namespace sk {
// Sections.
inline constexpr const char *SETTINGS = "SETTINGS";
inline constexpr const char *COLORS = "COLORS";
inline constexpr const char *FONTS = "FONTS";
} // namespace sk

// The whole catalogue, in the order the keys are documented.
std::span<const TSettingKey> AllSettingKeys();
// The list-valued sections: the registered data folders, the keywords, the
// function-key sentences and the words searched.
std::span<const TSettingList> AllSettingLists();
// nullptr when the key is not in the catalogue (compared without case).
const TSettingKey *FindSettingKey(const QString &section, const QString &key);

// The most days the calendar's list style shows (CalendarDaysToShow): every
// row is painted.
constexpr int kMaxCalendarDaysToShow = 62;

// Access to a catalogued key with its catalogued default. A number outside
// what its control allows comes back within it (a choice among a few: the
// default). Each call opens and
// closes the settings file of Global().
TProfileFile SettingsFile();
int ReadSetting(const TSettingKey &key);
bool ReadSettingBool(const TSettingKey &key);
QString ReadSettingString(const TSettingKey &key);
// Writes throw ESettingsWriteError when the file cannot be written.
void WriteSetting(const TSettingKey &key, int value);
void WriteSettingBool(const TSettingKey &key, bool value);
void WriteSettingString(const TSettingKey &key, const QString &value);
// Whether the file holds the key at all, whatever its value: a stored value,
// even the default, is the user's; a missing one is left to the reader.
bool IsSettingStored(const TSettingKey &key);

// One getter per key, named as the key (`DoSound()`, `Width()`, `MemoFont()`,
// `ToolBarGeneralDocking()`), `HasWidth()` telling whether the file holds the
// key, and a setter `SetDoSound(bool)` for every key the program writes. Like
// the functions above, each call opens and closes the file; a
// TProfileFile::TReadScope lets a burst of reads share one open.
namespace setting {
QM_SETTING_KEYS(QM_SETTING_DECLARE)
} // namespace setting

// The list-valued sections through typed accessors. A list's getter gives
// every place it reads, a missing key as an empty text;
// a setter writes its places in one rewrite of the file, in order, and
// throws ESettingsWriteError as every setting's setter does. Texts go in
// their stored form, so quotes and edge blanks come back as they went in.
namespace setting {
// [Sentences] "0" … "47": the function-key sentences by place.
QString Sentence(int place);
void SetSentence(int place, const QString &text);
// [KeyWords] "0" … "127".
QStringList KeyWords();
// Places 0 to texts.size() - 1.
void SetKeyWords(const QStringList &texts);
// [SearchStrings] "0" … "31" are read back; any number of places is written.
QStringList SearchStrings();
void SetSearchStrings(const QStringList &texts);

// [DataFolders] DataFolderTitleN and DataFolderNameN, N = 1 … 10. The title
// and the path are stored as given.
struct TDataFolderPlace
{
    bool stored = false; // the place's title key is in the file
    QString title;
    QString path;
};
// Places 1 … 10 in order.
QList<TDataFolderPlace> DataFolderPlaces();
// One place's title then path.
void SetDataFolderPlace(int place, const QString &title, const QString &path);
// Places 1 to places.size(), title and path by turn.
void SetDataFolderPlaces(const QList<std::pair<QString, QString>> &places);
// Both keys of a place, where they are stored.
void DeleteDataFolderPlace(int place);
} // namespace setting

// How data files are retired before they are replaced or deleted, as the user
// chose: UseRecycleBin sends them to the trash, NoBackupFiles drops the .bak
// copy. Read afresh on every call.
TBackupRule CurrentBackupRule();
