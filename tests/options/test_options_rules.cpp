#include "core/appglobal.h"
#include "core/errors.h"
#include "core/profile.h"
#include "core/settingskeys.h"
#include "options/desktopentries.h"
#include "options/hotkeytext.h"
#include "options/optionsapply.h"
#include "support/testhome.h"

#include <QtTest>

#include "options/recordingtarget.h"

class TestOptionsRules : public QObject
{
    Q_OBJECT
    QByteArray m_savedConfig;

private Q_SLOTS:
    void initTestCase() { m_savedConfig = qgetenv("XDG_CONFIG_HOME"); }
    void cleanupTestCase() { qputenv("XDG_CONFIG_HOME", m_savedConfig); }

    void hotKeyFieldText_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        const int shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier, alt = Qt::AltModifier;
        QTest::newRow("Shift+A refused") << int(Qt::Key_A) << shift << QStringLiteral("Ctrl+Alt+A");
        QTest::newRow("A alone refused") << int(Qt::Key_A) << 0 << QStringLiteral("Ctrl+Alt+A");
        QTest::newRow("F5 alone refused") << int(Qt::Key_F5) << 0 << QStringLiteral("Ctrl+Alt+F5");
        QTest::newRow("Ctrl+F1") << int(Qt::Key_F1) << ctrl << QStringLiteral("Ctrl+F1");
        QTest::newRow("Alt+Z") << int(Qt::Key_Z) << alt << QStringLiteral("Alt+Z");
        QTest::newRow("Shift+Ctrl+PgDn") << int(Qt::Key_PageDown) << (shift | ctrl) << QStringLiteral("Shift+Ctrl+PgDn");
        QTest::newRow("all three") << int(Qt::Key_9) << (shift | ctrl | alt) << QStringLiteral("Shift+Ctrl+Alt+9");
        QTest::newRow("keypad flag ignored") << int(Qt::Key_Insert) << (ctrl | int(Qt::KeypadModifier))
                                             << QStringLiteral("Ctrl+Ins");
        QTest::newRow("meta alone is no modifier") << int(Qt::Key_Q) << int(Qt::MetaModifier)
                                                   << QStringLiteral("Ctrl+Alt+Q");
        QTest::newRow("modifier pressed alone") << int(Qt::Key_Control) << ctrl << QString();
        QTest::newRow("no stored name") << int(Qt::Key_Adiaeresis) << ctrl << QString();
    }
    void hotKeyFieldText()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QCOMPARE(HotKeyFieldText(key, Qt::KeyboardModifiers(modifiers)), text);
    }

    void applyRunsInItsOrder()
    {
        TTestHome home;
        qputenv("XDG_CONFIG_HOME", (home.root() + QStringLiteral("config")).toUtf8());
        TRecordingTarget target;
        TOptionValues v = ReadOptionValues(target);
        v.StartupLink = true;
        ApplyOptions(v, target);
        QCOMPARE(target.calls, (QStringList{QStringLiteral("ContentsOnClick"), QStringLiteral("Fonts"),
                                            QStringLiteral("Colors"), QStringLiteral("CalendarFonts"),
                                            QStringLiteral("StartOfWeek"), QStringLiteral("MarksRowsAndWrap"),
                                            QStringLiteral("HideChecked"), QStringLiteral("Display"),
                                            QStringLiteral("ImeColors"), QStringLiteral("RegisterHotKey"),
                                            QStringLiteral("Repaint")}));
        // What each step found already written.
        const QString fonts = QStringLiteral("MemoFont CalendarHolidayTextFont");
        const QString colors = fonts + QStringLiteral(" BkColorMemo BkColorCalendarHoliday");
        const QString calendar = colors.left(colors.indexOf(QStringLiteral(" BkColorMemo")))
            + QStringLiteral(" BkColorMemo BkColorCalendarHoliday LargeCalendarFont");
        const QString week = calendar + QStringLiteral(" StartOfWeek");
        const QString step7 = week + QStringLiteral(" HotKey WordWrapNote autostart");
        const QString step8 = week + QStringLiteral(" HotKey WordWrapNote HideCheckedToDoItems autostart");
        const QString step9 = week
            + QStringLiteral(" HotKey WordWrapNote HideCheckedToDoItems IMEAutoOn ShowDayText autostart");
        QCOMPARE(target.stored, (QStringList{QString(), fonts, colors, calendar, week, step7, step8, step9, step9,
                                             step9, step9}));
    }

    void applyWritesWhatTheValuesSay()
    {
        TTestHome home;
        qputenv("XDG_CONFIG_HOME", (home.root() + QStringLiteral("config")).toUtf8());
        TRecordingTarget target;
        TOptionValues v = ReadOptionValues(target);
        v.HotKey = QStringLiteral("Ctrl+Alt+A");
        v.ShowDayText = false;
        v.DeleteMessage = false;
        v.DefaultScheduleTimeSetting = 2;
        v.DefaultScheduleSpecificHour = 23;
        v.DefaultScheduleSpecificMinute = 59;
        v.AlarmSoundFileName = QStringLiteral("/無い/音.wav");
        v.ViewColors[2] = 0x123456;
        v.DialogColors[1] = 0x00FF00;
        v.DayKinds[2].Color = 0x0000FF;
        v.CalendarFonts[0] = {QStringLiteral("IPAexGothic"), 14, true};
        v.WordWrap = {true, false, true, false, true};
        v.StartOfWeek = 1;
        ApplyOptions(v, target);

        QCOMPARE(setting::HotKey(), QStringLiteral("Ctrl+Alt+A"));
        QCOMPARE(setting::ShowDayText(), false);
        QCOMPARE(setting::DeleteMessage(), false);
        QCOMPARE(setting::DefaultScheduleTimeSetting(), 2);
        QCOMPARE(setting::DefaultScheduleSpecificHour(), 23);
        QCOMPARE(setting::DefaultScheduleSpecificMinute(), 59);
        QCOMPARE(setting::AlarmSoundFileName(), QStringLiteral("/無い/音.wav"));
        QCOMPARE(setting::BkColorMonthlyMemo(), 0x123456);
        QCOMPARE(setting::BkColorAlarm(), 0x00FF00);
        QCOMPARE(setting::BkColorCalendarHoliday(), 0x0000FF);
        QCOMPARE(setting::LargeCalendarFont(), QStringLiteral("IPAexGothic\", \"14\", \"1\", \"0\", \"0\", \"0\", \"0\", \"128"));
        QCOMPARE(setting::WordWrapMemo(), true);
        QCOMPARE(setting::WordWrapMonthlyMemo(), false);
        QCOMPARE(setting::WordWrapNote(), true);
        QCOMPARE(setting::StartOfWeek(), 1);
        QCOMPARE(Global().ViewColors[2], 0x123456);
        QCOMPARE(Global().ViewColors[9], 0x00FF00);

        // Read back, everything the file holds is what was applied.
        TOptionValues again = ReadOptionValues(target);
        for (const TOptionSwitch &s : OptionSwitches())
            if (!s.fromWindow)
                QCOMPARE(again.*(s.value), v.*(s.value));
        QCOMPARE(again.HotKey, v.HotKey);
        QCOMPARE(again.DialogColors, v.DialogColors);
        QCOMPARE(again.AlarmSoundFileName, v.AlarmSoundFileName);
    }

    void readGivesDefaultsAndRefusesOddPresets_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<int>("date");
        QTest::addColumn<int>("time");
        QTest::addColumn<QString>("memoMark");
        QTest::newRow("nothing stored") << QByteArray() << 1 << 1 << QStringLiteral("○");
        QTest::newRow("stored presets") << QByteArray("[SETTINGS]\r\nDefaultScheduleDateSetting=6\r\n"
                                                      "DefaultScheduleTimeSetting=4\r\nCalendarMemoString=M\r\n")
                                        << 6 << 4 << QStringLiteral("M");
        QTest::newRow("presets out of range") << QByteArray("[SETTINGS]\r\nDefaultScheduleDateSetting=7\r\n"
                                                            "DefaultScheduleTimeSetting=0\r\n")
                                              << 1 << 1 << QStringLiteral("○");
    }
    void readGivesDefaultsAndRefusesOddPresets()
    {
        QFETCH(QByteArray, settings);
        QFETCH(int, date);
        QFETCH(int, time);
        QFETCH(QString, memoMark);
        TTestHome home;
        qputenv("XDG_CONFIG_HOME", (home.root() + QStringLiteral("config")).toUtf8());
        home.setSettings(settings);
        TRecordingTarget target;
        const TOptionValues v = ReadOptionValues(target);
        QCOMPARE(v.DefaultScheduleDateSetting, date);
        QCOMPARE(v.DefaultScheduleTimeSetting, time);
        QCOMPARE(v.CalendarMemoString, memoMark);
        QCOMPARE(v.HotKey, QStringLiteral("Ctrl+F1"));
        // The dialogs' fonts default to the main window's.
        QCOMPARE(v.DialogFonts[0].name, QStringLiteral("Noto Sans CJK JP"));
        QCOMPARE(v.DialogFonts[0].size, 10);
        QCOMPARE(v.DialogColors, (std::array<TColor, 3>{0xE1FFFF, 0xFFE1FF, 0xF0FFF0}));
        // Reading writes nothing.
        QCOMPARE(home.settings(), settings);
    }

    void linkErrorEndsTheApplyAtItsStep()
    {
        TTestHome home;
        qputenv("XDG_CONFIG_HOME", (home.root() + QStringLiteral("config")).toUtf8());
        QDir().mkpath(home.root() + QStringLiteral("config"));
        home.write(home.root() + QStringLiteral("config/autostart"), "not a folder");
        TRecordingTarget target;
        TOptionValues v = ReadOptionValues(target);
        v.StartupLink = true;
        v.HotKey = QStringLiteral("Alt+F2");
        QVERIFY_THROWS_EXCEPTION(EQuillmereError, ApplyOptions(v, target));
        QCOMPARE(target.calls.last(), QStringLiteral("StartOfWeek"));
        QVERIFY(TProfileFile(home.settingsFile()).keyExists(QStringLiteral("SETTINGS"), QStringLiteral("StartOfWeek")));
        QCOMPARE(setting::HotKey(), QStringLiteral("Ctrl+F1"));
    }
};

QTEST_GUILESS_MAIN(TestOptionsRules)
#include "test_options_rules.moc"
