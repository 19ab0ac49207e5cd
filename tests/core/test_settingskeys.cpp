#include "core/errors.h"
#include "core/settingskeys.h"
#include "support/testhome.h"

#include <QSet>
#include <QtTest>

#include <functional>

// The typed accessors over settings.cnf: what they give on a file without the
// key, what they make of stored text, and the exact bytes their setters leave.
class TestSettingKeys : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void defaultWhenAbsent_data();
    void defaultWhenAbsent();
    void storedValueWinsOverDefault_data();
    void storedValueWinsOverDefault();
    void setterWritesExactBytes_data();
    void setterWritesExactBytes();
    void setterKeepsOtherKeys();
    void integerRoundTrip();
    void unreadableOrUnwritableFile();
    void presenceIsTheKeyNotItsValue_data();
    void presenceIsTheKeyNotItsValue();
    void everyCallReadsTheFileAfresh();
    void backupRuleFollowsSettings_data();
    void backupRuleFollowsSettings();
    void lookupIgnoresCase();
    void unknownKeyIsNotCatalogued();
    void noDuplicates();
    void cataloguedDefaultsParseAsTheirType();
};

using TGetter = std::function<QVariant()>;
using TSetter = std::function<void()>;
Q_DECLARE_METATYPE(TGetter)
Q_DECLARE_METATYPE(TSetter)

namespace {
// The expected default, parsed here on its own so a wrong parser in the code
// under test cannot agree with itself.
int expectedInteger(const QString &text)
{
    bool ok = false;
    const int value = text.startsWith(QLatin1String("0x")) ? int(text.mid(2).toUInt(&ok, 16)) : text.toInt(&ok);
    Q_ASSERT(ok);
    return value;
}

bool isNumeric(TSettingType type)
{
    return type == stInteger || type == stBoolean || type == stColor;
}

template <typename F>
TGetter get(F f)
{
    return [f] { return QVariant::fromValue(f()); };
}
} // namespace

void TestSettingKeys::defaultWhenAbsent_data()
{
    QTest::addColumn<TGetter>("getter");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("boolean on") << get(&setting::DoSound) << QVariant(true);
    QTest::newRow("boolean off") << get(&setting::UseRecycleBin) << QVariant(false);
    QTest::newRow("boolean never written") << get(&setting::KOKUMIN) << QVariant(true);
    QTest::newRow("bar boolean") << get(&setting::ToolBarYMChangeVisible) << QVariant(true);
    QTest::newRow("integer") << get(&setting::Width) << QVariant(628);
    QTest::newRow("integer, last of its group") << get(&setting::ScheduleManagerHeaderThirdColWidth) << QVariant(93);
    QTest::newRow("integer from the reader") << get([] { return setting::Left(-37); }) << QVariant(-37);
    QTest::newRow("bar integer from the reader") << get([] { return setting::ToolBarGeneralTop(17); }) << QVariant(17);
    QTest::newRow("system colour") << get(&setting::BkColorCalendarDate) << QVariant(qint32(-2147483624));
    QTest::newRow("explicit colour") << get(&setting::IMEHenkanBackgroundColor) << QVariant(qint32(0x800000));
    QTest::newRow("black") << get(&setting::BkColorCalendarDayOfWeek) << QVariant(qint32(0));
    QTest::newRow("string") << get(&setting::CalendarScheduleString) << QVariant(QStringLiteral("■"));
    QTest::newRow("empty string") << get(&setting::TextSaveDir) << QVariant(QString());
    QTest::newRow("string from the reader") << get([] { return setting::DataFolder(QStringLiteral("/p/")); })
                                            << QVariant(QStringLiteral("/p/"));
    QTest::newRow("shortcut") << get(&setting::HotKey) << QVariant(QStringLiteral("Ctrl+F1"));
    QTest::newRow("font") << get(&setting::MemoFont) << QVariant(QString());
}

void TestSettingKeys::defaultWhenAbsent()
{
    QFETCH(TGetter, getter);
    QFETCH(QVariant, expected);
    for (const QByteArray &file : {QByteArray(), QByteArray("[SETTINGS]\r\n[COLORS]\r\n[FONTS]\r\nOther=1\r\n")}) {
        TTestHome home;
        if (!file.isEmpty())
            home.setSettings(file);
        const QVariant value = getter();
        QCOMPARE(value.metaType(), expected.metaType());
        QCOMPARE(value, expected);
        // Reading never creates or touches the file.
        QCOMPARE(home.settings(), file);
    }
}

void TestSettingKeys::storedValueWinsOverDefault_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<TGetter>("getter");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("boolean off") << QByteArray("[SETTINGS]\r\nDeleteMessage=0\r\n") << get(&setting::DeleteMessage)
                                 << QVariant(false);
    QTest::newRow("any non-zero is on") << QByteArray("[SETTINGS]\r\nUseRecycleBin=-3\r\n")
                                        << get(&setting::UseRecycleBin) << QVariant(true);
    QTest::newRow("names without case") << QByteArray("[settings]\r\nwidth=1024\r\n") << get(&setting::Width)
                                        << QVariant(1024);
    QTest::newRow("hexadecimal") << QByteArray("[SETTINGS]\r\nHeight=0x1F\r\n") << get(&setting::Height)
                                 << QVariant(31);
    QTest::newRow("garbage gives default") << QByteArray("[SETTINGS]\r\nCalendarDaysToShow=seven\r\n")
                                           << get(&setting::CalendarDaysToShow) << QVariant(7);
    QTest::newRow("other section ignored") << QByteArray("[COLORS]\r\nWidth=1\r\n") << get(&setting::Width)
                                           << QVariant(628);
    QTest::newRow("stored beats the reader's default")
        << QByteArray("[SETTINGS]\r\nLeft=-20\r\n") << get([] { return setting::Left(300); }) << QVariant(-20);
    QTest::newRow("bar section") << QByteArray("[ToolBar_tbYMDChange]\r\nLeft=5\r\n[ToolBar_tbGeneral]\r\nLeft=9\r\n")
                                 << get([] { return setting::ToolBarYMDChangeLeft(0); }) << QVariant(5);
    QTest::newRow("system colour") << QByteArray("[COLORS]\r\nBkColorAlarm=-2147483624\r\n")
                                   << get(&setting::BkColorAlarm) << QVariant(qint32(0x80000018u));
    QTest::newRow("colour in hex") << QByteArray("[COLORS]\r\nBkColorAlert=0x80000005\r\n")
                                   << get(&setting::BkColorAlert) << QVariant(qint32(0x80000005u));
    QTest::newRow("CP932 string") << QByteArray("[SETTINGS]\r\nCalendarMemoString=\x83\x81\r\n")
                                  << get(&setting::CalendarMemoString) << QVariant(QStringLiteral("メ"));
    QTest::newRow("outer quotes dropped") << QByteArray("[SETTINGS]\r\nAlarmSoundFileName=\"/a b.wav\"\r\n")
                                          << get(&setting::AlarmSoundFileName) << QVariant(QStringLiteral("/a b.wav"));
    QTest::newRow("empty string stays empty") << QByteArray("[SETTINGS]\r\nCalendarMemoString=\r\n")
                                              << get(&setting::CalendarMemoString) << QVariant(QString());
    QTest::newRow("font without its outer quotes")
        << QByteArray("[FONTS]\r\nAlarmFont=\"Sans\", \"9\", \"0\", \"0\", \"0\", \"0\", \"0\", \"128\"\r\n")
        << get(&setting::AlarmFont)
        << QVariant(QStringLiteral("Sans\", \"9\", \"0\", \"0\", \"0\", \"0\", \"0\", \"128"));
    QTest::newRow("key the program never writes") << QByteArray("[SETTINGS]\r\nPopupWindowRoundRectWidth=0\r\n")
                                                  << get(&setting::PopupWindowRoundRectWidth) << QVariant(0);
    // A number beyond what its control allows: a scale is held at its end,
    // a choice among a few falls back to the default.
    QTest::newRow("hour 99") << QByteArray("[SETTINGS]\r\nDefaultScheduleSpecificHour=99\r\n")
                             << get(&setting::DefaultScheduleSpecificHour) << QVariant(23);
    QTest::newRow("negative notice amount") << QByteArray("[SETTINGS]\r\nDefaultAlertDays=-5\r\n")
                                            << get(&setting::DefaultAlertDays) << QVariant(1);
    QTest::newRow("unknown window state") << QByteArray("[SETTINGS]\r\nWindowState=5\r\n") << get(&setting::WindowState)
                                          << QVariant(0);
    QTest::newRow("unknown time choice") << QByteArray("[SETTINGS]\r\nDefaultScheduleTimeSetting=7\r\n")
                                         << get(&setting::DefaultScheduleTimeSetting) << QVariant(1);
    QTest::newRow("column wider than any screen") << QByteArray("[SETTINGS]\r\nToDoHeaderLimitDateWidth=999999\r\n")
                                                  << get(&setting::ToDoHeaderLimitDateWidth) << QVariant(32767);
    QTest::newRow("reader's key beyond its range") << QByteArray("[SETTINGS]\r\nNotePageWidth=-40\r\n")
                                                   << get([] { return setting::NotePageWidth(150); }) << QVariant(0);
    QTest::newRow("round corner beyond its range") << QByteArray("[SETTINGS]\r\nPopupWindowRoundRectWidth=5000\r\n")
                                                   << get(&setting::PopupWindowRoundRectWidth) << QVariant(100);
}

void TestSettingKeys::storedValueWinsOverDefault()
{
    QFETCH(QByteArray, file);
    QFETCH(TGetter, getter);
    QFETCH(QVariant, expected);
    TTestHome home;
    home.setSettings(file);
    QCOMPARE(getter(), expected);
}

void TestSettingKeys::setterWritesExactBytes_data()
{
    QTest::addColumn<TSetter>("set");
    QTest::addColumn<TGetter>("getter");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QByteArray>("bytes");
    auto row = [](const char *name, TSetter set, TGetter getter, const QVariant &value, const QByteArray &bytes) {
        QTest::newRow(name) << set << getter << value << bytes;
    };
    row("boolean off", [] { setting::SetDoSound(false); }, get(&setting::DoSound), false,
        "[SETTINGS]\r\nDoSound=0\r\n");
    row("boolean on", [] { setting::SetShowSprash(true); }, get(&setting::ShowSprash), true,
        "[SETTINGS]\r\nShowSprash=1\r\n");
    row("negative integer", [] { setting::SetWidth(-628); }, get(&setting::Width), -628,
        "[SETTINGS]\r\nWidth=-628\r\n");
    row("integer whose default the reader gives", [] { setting::SetTop(0); }, get([] { return setting::Top(99); }),
        0, "[SETTINGS]\r\nTop=0\r\n");
    row("system colour as signed decimal", [] { setting::SetBkColorAlarm(qint32(0x80000018u)); },
        get(&setting::BkColorAlarm), qint32(0x80000018u), "[COLORS]\r\nBkColorAlarm=-2147483624\r\n");
    row("explicit colour", [] { setting::SetIMEHenkanForegroundColor(0xFFFFFF); },
        get(&setting::IMEHenkanForegroundColor), qint32(0xFFFFFF), "[SETTINGS]\r\nIMEHenkanForegroundColor=16777215\r\n");
    row("string in CP932", [] { setting::SetCalendarMemoString(QStringLiteral("□")); },
        get(&setting::CalendarMemoString), QStringLiteral("□"), "[SETTINGS]\r\nCalendarMemoString=\x81\xa0\r\n");
    row("path", [] { setting::SetDataFolder(QStringLiteral("/home/太郎/")); },
        get([] { return setting::DataFolder(QString()); }), QStringLiteral("/home/太郎/"),
        "[SETTINGS]\r\nDataFolder=/home/\x91\xbe\x98\x59/\r\n");
    row("shortcut", [] { setting::SetHotKey(QStringLiteral("Ctrl+Alt+Z")); }, get(&setting::HotKey),
        QStringLiteral("Ctrl+Alt+Z"), "[SETTINGS]\r\nHotKey=Ctrl+Alt+Z\r\n");
    row("font", [] { setting::SetMemoFont(QStringLiteral("\"ゴ\", \"9\"")); }, get(&setting::MemoFont),
        QStringLiteral("ゴ\", \"9"), "[FONTS]\r\nMemoFont=\"\x83\x53\", \"9\"\r\n");
    row("bar", [] { setting::SetToolBarYMChangeDocking(false); }, get(&setting::ToolBarYMChangeDocking), false,
        "[ToolBar_tbYMChange]\r\nDocking=0\r\n");
}

void TestSettingKeys::setterWritesExactBytes()
{
    QFETCH(TSetter, set);
    QFETCH(TGetter, getter);
    QFETCH(QVariant, value);
    QFETCH(QByteArray, bytes);
    TTestHome home;
    set();
    QCOMPARE(home.settings(), bytes);
    QCOMPARE(getter(), value);
}

void TestSettingKeys::setterKeepsOtherKeys()
{
    TTestHome home;
    home.setSettings("[SETTINGS]\r\nwidth=1\r\nHeight=2\r\n[COLORS]\r\nBkColorMemo=3\r\n");
    setting::SetWidth(800);
    setting::SetBkColorToDo(4);
    // The key keeps its place; a new key goes to the end of its section.
    QCOMPARE(home.settings(), QByteArray("[SETTINGS]\r\nWidth=800\r\nHeight=2\r\n[COLORS]\r\nBkColorMemo=3\r\n"
                                         "BkColorToDo=4\r\n"));
}

void TestSettingKeys::integerRoundTrip()
{
    TTestHome home;
    QCOMPARE(setting::DefaultSchedulePrevHour(), 0);
    setting::SetDefaultSchedulePrevHour(13);
    setting::SetDefaultSchedulePrevMinute(-7);
    QCOMPARE(setting::DefaultSchedulePrevHour(), 13);
    QCOMPARE(home.settings(),
             QByteArray("[SETTINGS]\r\nDefaultSchedulePrevHour=13\r\nDefaultSchedulePrevMinute=-7\r\n"));
}

void TestSettingKeys::unreadableOrUnwritableFile()
{
    TTestHome home;
    // The settings path is taken by a folder: reads give the default, a
    // write is refused and leaves the folder as it was.
    QVERIFY(QDir().mkpath(home.settingsFile()));
    QCOMPARE(setting::Width(), 628);
    QVERIFY(!setting::HasWidth());
    QVERIFY_THROWS_EXCEPTION(ESettingsWriteError, setting::SetWidth(1));
    QVERIFY(QFileInfo(home.settingsFile()).isDir());
    QCOMPARE(setting::Width(), 628);
}

void TestSettingKeys::presenceIsTheKeyNotItsValue_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("width");
    QTest::addColumn<bool>("memoMark");
    QTest::newRow("no file") << QByteArray() << false << false;
    QTest::newRow("other keys only") << QByteArray("[SETTINGS]\r\nHeight=1\r\n") << false << false;
    QTest::newRow("same key in another section") << QByteArray("[COLORS]\r\nWidth=1\r\nCalendarMemoString=x\r\n")
                                                 << false << false;
    QTest::newRow("the default stored") << QByteArray("[SETTINGS]\r\nWidth=628\r\n") << true << false;
    QTest::newRow("empty values") << QByteArray("[SETTINGS]\r\nWidth=\r\nCalendarMemoString=\r\n") << true << true;
    QTest::newRow("names without case") << QByteArray("[settings]\r\nWIDTH=x\r\ncalendarmemostring=m\r\n") << true
                                        << true;
}

void TestSettingKeys::presenceIsTheKeyNotItsValue()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, width);
    QFETCH(bool, memoMark);
    TTestHome home;
    if (!file.isEmpty())
        home.setSettings(file);
    QCOMPARE(setting::HasWidth(), width);
    QCOMPARE(setting::HasCalendarMemoString(), memoMark);
    QCOMPARE(IsSettingStored(*FindSettingKey(QStringLiteral("SETTINGS"), QStringLiteral("Width"))), width);
    // Asking never creates the file.
    QCOMPARE(home.settings(), file);
}

void TestSettingKeys::everyCallReadsTheFileAfresh()
{
    TTestHome home;
    home.setSettings("[SETTINGS]\r\nWidth=1\r\n");
    QCOMPARE(setting::Width(), 1);
    home.setSettings("[SETTINGS]\r\nWidth=2\r\n");
    QCOMPARE(setting::Width(), 2);
    {
        // A burst of reads shares one look at the file, and sees its own writes.
        const TProfileFile::TReadScope scope;
        QCOMPARE(setting::Width(), 2);
        home.setSettings("[SETTINGS]\r\nWidth=3\r\n");
        QCOMPARE(setting::Width(), 2);
        setting::SetHeight(5);
        QCOMPARE(setting::Height(), 5);
    }
    home.setSettings("[SETTINGS]\r\nWidth=4\r\n");
    QCOMPARE(setting::Width(), 4);
}

void TestSettingKeys::backupRuleFollowsSettings_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("toTrash");
    QTest::addColumn<bool>("keepCopy");
    QTest::newRow("defaults: a .bak copy") << QByteArray() << false << true;
    QTest::newRow("no backup files") << QByteArray("[SETTINGS]\r\nNoBackupFiles=1\r\n") << false << false;
    QTest::newRow("trash") << QByteArray("[SETTINGS]\r\nUseRecycleBin=1\r\n") << true << true;
    QTest::newRow("trash, no backup files") << QByteArray("[SETTINGS]\r\nUseRecycleBin=1\r\nNoBackupFiles=1\r\n")
                                            << true << false;
}

void TestSettingKeys::backupRuleFollowsSettings()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, toTrash);
    QFETCH(bool, keepCopy);
    TTestHome home;
    if (!file.isEmpty())
        home.setSettings(file);
    const TBackupRule rule = CurrentBackupRule();
    QCOMPARE(rule.toTrash, toTrash);
    QCOMPARE(rule.keepCopy, keepCopy);
}

void TestSettingKeys::lookupIgnoresCase()
{
    const TSettingKey *exact = FindSettingKey(QStringLiteral("SETTINGS"), QStringLiteral("ShowSprash"));
    QVERIFY(exact);
    QCOMPARE(FindSettingKey(QStringLiteral("settings"), QStringLiteral("SHOWSPRASH")), exact);
    const TSettingKey *bar = FindSettingKey(QStringLiteral("toolbar_tbymchange"), QStringLiteral("left"));
    QVERIFY(bar);
    QCOMPARE(QLatin1String(bar->section), QLatin1String("ToolBar_tbYMChange"));
}

void TestSettingKeys::unknownKeyIsNotCatalogued()
{
    QCOMPARE(FindSettingKey(QStringLiteral("SETTINGS"), QStringLiteral("NoSuchKey")), nullptr);
    QCOMPARE(FindSettingKey(QStringLiteral("COLORS"), QStringLiteral("ShowSprash")), nullptr);
    QCOMPARE(FindSettingKey(QStringLiteral("SETTING"), QStringLiteral("Width")), nullptr);
}

void TestSettingKeys::noDuplicates()
{
    QSet<QString> seen;
    for (const TSettingKey &k : AllSettingKeys()) {
        const QString name = (QString::fromLatin1(k.section) + QLatin1Char('/') + QString::fromLatin1(k.key)).toLower();
        QVERIFY2(!seen.contains(name), qPrintable(name));
        seen.insert(name);
    }
    QVERIFY(seen.size() >= 129);
}

void TestSettingKeys::cataloguedDefaultsParseAsTheirType()
{
    TTestHome home;
    for (const TSettingKey &k : AllSettingKeys()) {
        if (!k.defaultText) {
            // Only numbers and the data folder take their default from the reader.
            QVERIFY2(k.type == stInteger || k.type == stString, k.key);
            continue;
        }
        const QString def = QString::fromUtf8(k.defaultText);
        if (isNumeric(k.type)) {
            int value = 0;
            QVERIFY2(TProfileFile::parseInteger(def, value), k.key);
            QCOMPARE(value, expectedInteger(def));
            // What every reader of the key meets on a file without it.
            QCOMPARE(ReadSetting(k), value);
        } else {
            QCOMPARE(ReadSettingString(k), def);
        }
        if (k.type == stBoolean)
            QVERIFY2(def == QLatin1String("0") || def == QLatin1String("1"), k.key);
        if (k.type == stFont)
            QVERIFY2(def.isEmpty(), k.key);
        if (k.type == stShortcut)
            QVERIFY2(!def.isEmpty() && !def.endsWith(QLatin1Char('+')), k.key);
    }
    QVERIFY(!QFileInfo::exists(home.settingsFile()));
}

QTEST_GUILESS_MAIN(TestSettingKeys)
#include "test_settingskeys.moc"
