#pragma once

#include "core/profile.h"
#include "core/safefile.h"
#include "core/settingkeylist.h"

#include <QString>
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

namespace sk {
// Sections.
inline constexpr const char *SETTINGS = "SETTINGS";
inline constexpr const char *COLORS = "COLORS";
inline constexpr const char *FONTS = "FONTS";
inline constexpr const char *DataFolders = "DataFolders";
inline constexpr const char *KeyWords = "KeyWords";
inline constexpr const char *Sentences = "Sentences";
inline constexpr const char *SearchStrings = "SearchStrings";
} // namespace sk

// The whole catalogue, in the order the keys are documented.
std::span<const TSettingKey> AllSettingKeys();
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
// key, and a setter `SetDoSound(bool)` for every key the program writes. Like the functions above, each call opens and closes the
// file; a TProfileFile::TReadScope lets a burst of reads share one open.
namespace setting {
QM_SETTING_KEYS(QM_SETTING_DECLARE)
} // namespace setting

// How data files are retired before they are replaced or deleted, as the user
// chose: UseRecycleBin sends them to the trash, NoBackupFiles drops the .bak
// copy. Read afresh on every call.
TBackupRule CurrentBackupRule();
