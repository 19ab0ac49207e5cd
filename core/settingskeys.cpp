#include "core/settingskeys.h"

#include "core/alarmparts.h"
#include "core/appglobal.h"

#include <algorithm>

#include <array>

namespace {

#define QM_SETTING_ROW(name, section, key, kind, def, access) \
    TSettingKey{section, key, QM_SETTING_TYPE_##kind, def, QM_SETTING_WRITTEN_##access},
constexpr std::array kKeys{QM_SETTING_KEYS(QM_SETTING_ROW)};
#undef QM_SETTING_ROW

// The position of each key in kKeys, for the accessors.
enum class TKeyId : std::size_t {
#define QM_SETTING_ID(name, section, key, kind, def, access) name,
    QM_SETTING_KEYS(QM_SETTING_ID)
#undef QM_SETTING_ID
};

constexpr const TSettingKey &keyOf(TKeyId id)
{
    return kKeys[static_cast<std::size_t>(id)];
}

} // namespace

std::span<const TSettingKey> AllSettingKeys()
{
    return kKeys;
}

const TSettingKey *FindSettingKey(const QString &section, const QString &key)
{
    for (const TSettingKey &k : kKeys) {
        if (section.compare(QLatin1String(k.section), Qt::CaseInsensitive) == 0
            && key.compare(QLatin1String(k.key), Qt::CaseInsensitive) == 0)
            return &k;
    }
    return nullptr;
}

TProfileFile SettingsFile()
{
    return TProfileFile(Global().SettingsFile());
}

namespace {
int defaultInteger(const TSettingKey &key)
{
    int value = 0;
    if (key.defaultText)
        TProfileFile::parseInteger(QString::fromUtf8(key.defaultText), value);
    return value;
}
} // namespace

namespace {
// What the control of a numeric key allows. A stored value outside it is
// damage (or another program's idea), never a choice made here: a value on a
// scale is brought to its nearer end, a choice among a few (a list, a group
// of buttons) falls back to the default. The calendar's style, first weekday
// and days to show are not here: the calendar keeps what it shows for a value
// it does not take (kMaxCalendarDaysToShow bounds the list).
struct TIntegerRange
{
    TKeyId id;
    int min;
    int max;
    bool choice;
};
// The widest a list column or a splitter part can usefully be.
constexpr int kMaxExtent = 32767;
constexpr TIntegerRange kIntegerRanges[] = {
    {TKeyId::PopupWindowRoundRectWidth, 0, 100, false},
    {TKeyId::DefaultScheduleDateSetting, 1, 6, true},
    {TKeyId::DefaultScheduleTimeSetting, 1, 4, true},
    {TKeyId::DefaultScheduleSpecificHour, 0, 23, false},
    {TKeyId::DefaultScheduleSpecificMinute, 0, 59, false},
    {TKeyId::DefaultSchedulePrevHour, 0, 23, false},
    {TKeyId::DefaultSchedulePrevMinute, 0, 59, false},
    {TKeyId::DefaultAlertMinutes, kAlertAmountMin, kAlertAmountMax, false},
    {TKeyId::DefaultAlertDays, kAlertAmountMin, kAlertAmountMax, false},
    {TKeyId::WindowState, 0, 2, true},
    {TKeyId::NoteSeparatorPos, 0, kMaxExtent, false},
    {TKeyId::NotePageWidth, 0, kMaxExtent, false},
    {TKeyId::NoteHeaderTitleWidth, 0, kMaxExtent, false},
    {TKeyId::ScheduleHeaderTimeWidth, 0, kMaxExtent, false},
    {TKeyId::ScheduleHeaderContentsWidth, 0, kMaxExtent, false},
    {TKeyId::ToDoHeaderLimitDateWidth, 0, kMaxExtent, false},
    {TKeyId::ToDoHeaderLimitTimeWidth, 0, kMaxExtent, false},
    {TKeyId::ToDoHeaderCheckedDateTimeWidth, 0, kMaxExtent, false},
    {TKeyId::CalendarWidth, 0, kMaxExtent, false},
    {TKeyId::CalendarHeight, 0, kMaxExtent, false},
    {TKeyId::MemoWidth, 0, kMaxExtent, false},
    {TKeyId::MemoHeight, 0, kMaxExtent, false},
    {TKeyId::ScheduleManagerPanelWidth, 0, kMaxExtent, false},
    {TKeyId::ScheduleManagerHeaderFirstColWidth, 0, kMaxExtent, false},
    {TKeyId::ScheduleManagerHeaderSecondColWidth, 0, kMaxExtent, false},
    {TKeyId::ScheduleManagerHeaderThirdColWidth, 0, kMaxExtent, false},
};

int withinRange(const TSettingKey &key, int value, int def)
{
    for (const TIntegerRange &range : kIntegerRanges) {
        if (&keyOf(range.id) != &key)
            continue;
        if (value >= range.min && value <= range.max)
            return value;
        return range.choice ? def : std::clamp(value, range.min, range.max);
    }
    return value;
}
} // namespace

int ReadSetting(const TSettingKey &key)
{
    const int def = defaultInteger(key);
    const int value = SettingsFile().readInteger(QLatin1String(key.section), QLatin1String(key.key), def);
    return key.type == stInteger ? withinRange(key, value, def) : value;
}

bool ReadSettingBool(const TSettingKey &key)
{
    return ReadSetting(key) != 0;
}

QString ReadSettingString(const TSettingKey &key)
{
    const QString def = key.defaultText ? QString::fromUtf8(key.defaultText) : QString();
    return SettingsFile().readString(QLatin1String(key.section), QLatin1String(key.key), def);
}

void WriteSetting(const TSettingKey &key, int value)
{
    SettingsFile().writeInteger(QLatin1String(key.section), QLatin1String(key.key), value);
}

void WriteSettingBool(const TSettingKey &key, bool value)
{
    SettingsFile().writeBool(QLatin1String(key.section), QLatin1String(key.key), value);
}

void WriteSettingString(const TSettingKey &key, const QString &value)
{
    SettingsFile().writeString(QLatin1String(key.section), QLatin1String(key.key), value);
}

bool IsSettingStored(const TSettingKey &key)
{
    return SettingsFile().keyExists(QLatin1String(key.section), QLatin1String(key.key));
}

namespace {
// The getters and setters of each kind; the accessor macros below pick them by
// the kind's name.
int readInteger(const TSettingKey &key) { return ReadSetting(key); }
int readIntegerByReader(const TSettingKey &key, int def)
{
    return withinRange(key, SettingsFile().readInteger(QLatin1String(key.section), QLatin1String(key.key), def), def);
}
bool readBoolean(const TSettingKey &key) { return ReadSettingBool(key); }
qint32 readColor(const TSettingKey &key) { return ReadSetting(key); }
QString readString(const TSettingKey &key) { return ReadSettingString(key); }
QString readStringByReader(const TSettingKey &key, const QString &def)
{
    return SettingsFile().readString(QLatin1String(key.section), QLatin1String(key.key), def);
}
QString readFont(const TSettingKey &key) { return ReadSettingString(key); }
QString readShortcut(const TSettingKey &key) { return ReadSettingString(key); }

void writeInteger(const TSettingKey &key, int value) { WriteSetting(key, value); }
void writeIntegerByReader(const TSettingKey &key, int value) { WriteSetting(key, value); }
void writeBoolean(const TSettingKey &key, bool value) { WriteSettingBool(key, value); }
void writeColor(const TSettingKey &key, qint32 value) { WriteSetting(key, value); }
void writeString(const TSettingKey &key, const QString &value) { WriteSettingString(key, value); }
void writeStringByReader(const TSettingKey &key, const QString &value) { WriteSettingString(key, value); }
void writeFont(const TSettingKey &key, const QString &value) { WriteSettingString(key, value); }
void writeShortcut(const TSettingKey &key, const QString &value) { WriteSettingString(key, value); }
} // namespace

// The getter hands its computed default on to the reader, if it takes one.
#define QM_SETTING_PASS_Integer
#define QM_SETTING_PASS_IntegerByReader , def
#define QM_SETTING_PASS_Boolean
#define QM_SETTING_PASS_Color
#define QM_SETTING_PASS_String
#define QM_SETTING_PASS_StringByReader , def
#define QM_SETTING_PASS_Font
#define QM_SETTING_PASS_Shortcut

#define QM_SETTING_DEFINE_SET_RW(name, kind) \
    void Set##name(QM_SETTING_ARG_##kind value) { write##kind(keyOf(TKeyId::name), value); }
#define QM_SETTING_DEFINE_SET_RO(name, kind)
#define QM_SETTING_DEFINE(name, section, key, kind, def, access) \
    QM_SETTING_VALUE_##kind name(QM_SETTING_PARAMS_##kind) \
    { \
        return read##kind(keyOf(TKeyId::name) QM_SETTING_PASS_##kind); \
    } \
    bool Has##name() { return IsSettingStored(keyOf(TKeyId::name)); } \
    QM_SETTING_DEFINE_SET_##access(name, kind)

namespace setting {
QM_SETTING_KEYS(QM_SETTING_DEFINE)
} // namespace setting

TBackupRule CurrentBackupRule()
{
    return TBackupRule{setting::UseRecycleBin(), !setting::NoBackupFiles()};
}

namespace {

enum TListId : std::size_t { lDataFolders, lKeyWords, lSentences, lSearchStrings };
constexpr std::array<TSettingList, 4> kLists{{
    {"DataFolders", "DataFolderTitle", "DataFolderName", 1, 10},
    {"KeyWords", "", nullptr, 0, 128},
    {"Sentences", "", nullptr, 0, 48},
    {"SearchStrings", "", nullptr, 0, 32},
}};

QString listSection(TListId id)
{
    return QLatin1String(kLists[id].section);
}

QString placeKey(const char *stem, int place)
{
    return QLatin1String(stem) + QString::number(place);
}

// Every place of a one-field list, missing keys empty.
QStringList readPlaces(TListId id)
{
    const TSettingList &list = kLists[id];
    const TProfileFile::TReadScope once;
    const TProfileFile file = SettingsFile();
    QStringList texts;
    texts.reserve(list.places);
    for (int i = 0; i < list.places; ++i)
        texts << file.readString(listSection(id), placeKey(list.stem, list.first + i), QString());
    return texts;
}

void writePlaces(TListId id, const QStringList &texts)
{
    const TSettingList &list = kLists[id];
    QList<std::pair<QString, QString>> values;
    values.reserve(texts.size());
    for (int i = 0; i < texts.size(); ++i)
        values.append({placeKey(list.stem, list.first + i), TProfileFile::storedForm(texts[i])});
    SettingsFile().writeStrings(listSection(id), values);
}

} // namespace

std::span<const TSettingList> AllSettingLists()
{
    return kLists;
}

namespace setting {

QString Sentence(int place)
{
    return SettingsFile().readString(listSection(lSentences), placeKey(kLists[lSentences].stem, place), QString());
}

void SetSentence(int place, const QString &text)
{
    SettingsFile().writeString(listSection(lSentences), placeKey(kLists[lSentences].stem, place),
                               TProfileFile::storedForm(text));
}

QStringList KeyWords() { return readPlaces(lKeyWords); }
void SetKeyWords(const QStringList &texts) { writePlaces(lKeyWords, texts); }
QStringList SearchStrings() { return readPlaces(lSearchStrings); }
void SetSearchStrings(const QStringList &texts) { writePlaces(lSearchStrings, texts); }

QList<TDataFolderPlace> DataFolderPlaces()
{
    const TSettingList &list = kLists[lDataFolders];
    const TProfileFile::TReadScope once;
    const TProfileFile file = SettingsFile();
    QList<TDataFolderPlace> places;
    places.reserve(list.places);
    for (int n = list.first; n < list.first + list.places; ++n) {
        const QString title = placeKey(list.stem, n);
        places.append({file.keyExists(listSection(lDataFolders), title),
                       file.readString(listSection(lDataFolders), title, QString()),
                       file.readString(listSection(lDataFolders), placeKey(list.secondStem, n), QString())});
    }
    return places;
}

void SetDataFolderPlace(int place, const QString &title, const QString &path)
{
    const TSettingList &list = kLists[lDataFolders];
    SettingsFile().writeStrings(listSection(lDataFolders),
                                {{placeKey(list.stem, place), title}, {placeKey(list.secondStem, place), path}});
}

void SetDataFolderPlaces(const QList<std::pair<QString, QString>> &places)
{
    const TSettingList &list = kLists[lDataFolders];
    QList<std::pair<QString, QString>> values;
    for (int i = 0; i < places.size(); ++i) {
        values.append({placeKey(list.stem, list.first + i), places[i].first});
        values.append({placeKey(list.secondStem, list.first + i), places[i].second});
    }
    if (!values.isEmpty())
        SettingsFile().writeStrings(listSection(lDataFolders), values);
}

void DeleteDataFolderPlace(int place)
{
    const TSettingList &list = kLists[lDataFolders];
    const TProfileFile file = SettingsFile();
    for (const char *stem : {list.stem, list.secondStem}) {
        const QString key = placeKey(stem, place);
        if (file.keyExists(listSection(lDataFolders), key))
            file.deleteKey(listSection(lDataFolders), key);
    }
}

} // namespace setting
