#include "calendar/zocalendarcontrol.h"
#include "core/appglobal.h"
#include "core/clock.h"
#include "core/profile.h"
#include "core/settingskeys.h"
#include "notes/notesview.h"
#include "options/desktopentries.h"
#include "options/frmoptions.h"
#include "options/optionvalues.h"
#include "support/scriptedprompter.h"
#include "support/startedwindow.h"
#include "support/testhome.h"
#include "ui/mainwindow.h"
#include "ui/titleband.h"
#include "widgets/fontconv.h"
#include "widgets/zocolorpickcombobox.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolBar>
#include <QtTest>

namespace {

struct TWindow : TShownWindow
{
    // Opens the options through the settings menu's command; `work` runs
    // with the dialog open.
    void options(const std::function<void(TfrmOptions &)> &work)
    {
        w->RunOptionsDialog = [&work](QDialog &dialog) {
            dialog.show();
            work(static_cast<TfrmOptions &>(dialog));
        };
        w->findChild<QAction *>(QStringLiteral("acOptions"))->trigger();
    }
};

template <typename T>
T *control(TfrmOptions &dialog, const QString &name)
{
    T *w = dialog.findChild<T *>(name);
    if (!w)
        qFatal("no control %s", qPrintable(name));
    return w;
}

void ok(TfrmOptions &dialog)
{
    control<QPushButton>(dialog, QStringLiteral("btnOK"))->click();
}

} // namespace

class TestOptionsWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { qputenv("XDG_CONFIG_HOME", (m_config.path() + QStringLiteral("/config")).toUtf8()); }

    // Each check box shows its key (or what the window shows from it) and
    // writes it back on OK.
    void switchesReadAndWriteTheirKeys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("controlName");
        QTest::addColumn<bool>("inverted");
        for (const TOptionSwitch &s : OptionSwitches())
            QTest::newRow(s.key) << QString::fromLatin1(s.key) << QString::fromLatin1(s.control) << s.inverted;
    }
    void switchesReadAndWriteTheirKeys()
    {
        QFETCH(QString, key);
        QFETCH(QString, controlName);
        QFETCH(bool, inverted);
        TTestHome home;
        const TSettingKey *k = FindSettingKey(QStringLiteral("SETTINGS"), key);
        QVERIFY(k);
        const bool stored = QByteArray(k->defaultText) != "1";
        home.setSettings(QStringLiteral("[SETTINGS]\r\nWidth=900\r\nHeight=600\r\n%1=%2\r\n")
                             .arg(key)
                             .arg(stored ? 1 : 0)
                             .toLatin1());
        TWindow window;
        bool shown = false;
        window.options([&](TfrmOptions &dialog) {
            auto *box = control<QCheckBox>(dialog, controlName);
            shown = box->isChecked();
            box->click();
            ok(dialog);
        });
        QCOMPARE(shown, inverted ? !stored : stored);
        // HideCheckedToDoItems is flipped once more by the ToDo list's own
        // command where that command exists; here it does not.
        QCOMPARE(ReadSettingBool(*k), !stored);
    }

    void otherControlsReadAndWriteTheirKeys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<std::function<void(TfrmOptions &)>>("edit");
        QTest::addColumn<QString>("expected");
        using E = std::function<void(TfrmOptions &)>;
        QTest::newRow("HotKey") << QStringLiteral("HotKey")
                                << E([](TfrmOptions &d) {
                                       QTest::keyClick(control<QLineEdit>(d, QStringLiteral("edtHotKey")), Qt::Key_A,
                                                       Qt::ShiftModifier);
                                   })
                                << QStringLiteral("Ctrl+Alt+A");
        QTest::newRow("DefaultScheduleDateSetting")
            << QStringLiteral("DefaultScheduleDateSetting")
            << E([](TfrmOptions &d) { control<QRadioButton>(d, QStringLiteral("rbDate4"))->click(); }) << QStringLiteral("4");
        QTest::newRow("DefaultScheduleSpecificHour") << QStringLiteral("DefaultScheduleSpecificHour")
                                                     << E([](TfrmOptions &d) {
                                                            control<QRadioButton>(d, QStringLiteral("rbTime2"))->click();
                                                            control<QSpinBox>(d, QStringLiteral("speHour"))->setValue(13);
                                                        })
                                                     << QStringLiteral("13");
        QTest::newRow("AlarmSoundFileName") << QStringLiteral("AlarmSoundFileName")
                                            << E([](TfrmOptions &d) {
                                                   control<QLineEdit>(d, QStringLiteral("edtSoundFile"))
                                                       ->setText(QStringLiteral("/snd/ding.wav"));
                                               })
                                            << QStringLiteral("/snd/ding.wav");
        QTest::newRow("CalendarMemoString") << QStringLiteral("CalendarMemoString")
                                            << E([](TfrmOptions &d) {
                                                   control<QLineEdit>(d, QStringLiteral("edtMemoMark"))->setText(QStringLiteral("◎"));
                                               })
                                            << QStringLiteral("◎");
        QTest::newRow("StartOfWeek") << QStringLiteral("StartOfWeek") << E([](TfrmOptions &d) {
            control<QComboBox>(d, QStringLiteral("cmbStartOfWeek"))->setCurrentIndex(1);
        }) << QStringLiteral("1");
        QTest::newRow("WordWrapNotebook") << QStringLiteral("WordWrapNotebook") << E([](TfrmOptions &d) {
            control<QCheckBox>(d, QStringLiteral("chkWrapNotebook"))->click();
        }) << QStringLiteral("1");
        QTest::newRow("IMEHenkanForegroundColor") << QStringLiteral("IMEHenkanForegroundColor") << E([](TfrmOptions &d) {
            control<TZoColorPickComboBox>(d, QStringLiteral("cmbImeForeground"))->SetColorValue(0x00FF00);
        }) << QString::number(0x00FF00);
    }
    void otherControlsReadAndWriteTheirKeys()
    {
        QFETCH(QString, key);
        QFETCH(std::function<void(TfrmOptions &)>, edit);
        QFETCH(QString, expected);
        TTestHome home;
        home.setSettings("[SETTINGS]\r\nWidth=900\r\nHeight=600\r\n");
        TWindow window;
        window.options([&](TfrmOptions &dialog) {
            edit(dialog);
            ok(dialog);
        });
        QCOMPARE(TProfileFile(home.settingsFile()).readString(QStringLiteral("SETTINGS"), key, {}), expected);
    }

    void applyReachesTheWindowAtOnce()
    {
        TTestHome home;
        home.setSettings("[SETTINGS]\r\nWidth=900\r\nHeight=600\r\n");
        TWindow window;
        TfrmQuillmereMainWindow &w = *window.w;
        window.options([](TfrmOptions &d) {
            control<QComboBox>(d, QStringLiteral("cmbStartOfWeek"))->setCurrentIndex(1);
            control<QCheckBox>(d, QStringLiteral("chkWrapNotebook"))->click();
            control<QCheckBox>(d, QStringLiteral("chkShowDayText"))->click();
            control<QCheckBox>(d, QStringLiteral("chkShowCalendarGrid"))->click();
            control<QCheckBox>(d, QStringLiteral("chkShowScheduleToolBar"))->click();
            control<QCheckBox>(d, QStringLiteral("chkShowContentsOnCalendarClick"))->click();
            control<QLineEdit>(d, QStringLiteral("edtScheduleMark"))->setText(QStringLiteral("★"));
            ok(d);
        });
        QCOMPARE(int(w.calendar()->StartDayOfWeek()), 1);
        QVERIFY(w.memNotebook()->lineWrapMode() != QPlainTextEdit::NoWrap);
        QVERIFY(!w.calendar()->ShowDayText());
        QCOMPARE(setting::ShowDayText(), false);
        QVERIFY(!w.calendar()->ShowGrid());
        QVERIFY(w.findChild<QWidget *>(QStringLiteral("pnlScheduleButtons"))->isHidden());
        QVERIFY(!w.calendar()->ShowContentsOnClick());
        QCOMPARE(w.calendar()->ScheduleSign(), QStringLiteral("★"));
    }

    // The three old-calendar boxes reach the calendar, the title band and the
    // settings at OK; the terms are on from the start.
    void almanacSwitchesApplyAtOnce()
    {
        TTestHome home;
        home.setSettings("[SETTINGS]\r\nWidth=900\r\nHeight=600\r\n");
        TWindow window;
        TfrmQuillmereMainWindow &w = *window.w;
        QVERIFY(w.calendar()->ShowSolarTerms());
        QVERIFY(!w.calendar()->ShowRokuyo());
        QCOMPARE(w.titleBand()->text(), QStringLiteral("2026年12月09日 (水曜日)"));
        window.options([](TfrmOptions &d) {
            QVERIFY(control<QCheckBox>(d, QStringLiteral("chkShowSolarTerms"))->isChecked());
            control<QCheckBox>(d, QStringLiteral("chkShowRokuyo"))->click();
            control<QCheckBox>(d, QStringLiteral("chkShowKyureki"))->click();
            control<QCheckBox>(d, QStringLiteral("chkShowSolarTerms"))->click();
            ok(d);
        });
        QVERIFY(w.calendar()->ShowRokuyo());
        QVERIFY(w.calendar()->ShowKyureki());
        QVERIFY(!w.calendar()->ShowSolarTerms());
        QCOMPARE(setting::ShowRokuyo(), true);
        QCOMPARE(setting::ShowKyureki(), true);
        QCOMPARE(setting::ShowSolarTerms(), false);
        QCOMPARE(w.titleBand()->text(), QStringLiteral("2026年12月09日 (水曜日) 旧暦11月1日 大安"));
    }

    void oldStyleBarFixesTheBars()
    {
        TTestHome home;
        home.setSettings("[SETTINGS]\r\nWidth=900\r\nHeight=600\r\n");
        TWindow window;
        window.options([](TfrmOptions &d) {
            control<QCheckBox>(d, QStringLiteral("chkShowWin95Toolbar"))->click();
            ok(d);
        });
        QVERIFY(!window.w->generalBar()->isMovable());
        QVERIFY(!window.w->action(QStringLiteral("acShowGeneralToolBar"))->isEnabled());
        QCOMPARE(setting::ShowWin95Toolbar(), true);
        // And the box shows it the next time.
        window.options([](TfrmOptions &d) {
            QVERIFY(control<QCheckBox>(d, QStringLiteral("chkShowWin95Toolbar"))->isChecked());
            control<QPushButton>(d, QStringLiteral("btnCancel"))->click();
        });
    }

    void calendarFontAndDayColourAtOnceAndAfterRestart()
    {
        TTestHome home;
        home.setSettings("[SETTINGS]\r\nWidth=900\r\nHeight=600\r\n");
        const auto check = [](const TfrmQuillmereMainWindow &w) {
            const QFont contents = w.calendar()->Fonts().QtFont(13);
            QCOMPARE(contents.family(), QStringLiteral("IPAexMincho"));
            QCOMPARE(contents.pointSize(), 15);
            QVERIFY(contents.bold());
            QCOMPARE(w.calendar()->Fonts().Color(13), QColor(0, 0, 255));
            QCOMPARE(w.calendar()->HolidayBkColor(), 0x80FFFF);
        };
        {
            TWindow window;
            window.options([](TfrmOptions &d) {
                d.ChooseFont = [](TFontSpec &font) {
                    font = {QStringLiteral("IPAexMincho"), 15, true, false, false, false, 0xFF0000};
                    return true;
                };
                d.ChooseColor = [](TColor &color) {
                    color = 0x80FFFF;
                    return true;
                };
                d.ShowPage(QStringLiteral("色・フォント３ 【カレンダー関連】"));
                control<QListWidget>(d, QStringLiteral("lstCalendarFonts"))->setCurrentRow(0);
                control<QPushButton>(d, QStringLiteral("btnCalendarFont"))->click();
                d.ShowPage(QStringLiteral("色・フォント４ 【休日関連】"));
                control<QListWidget>(d, QStringLiteral("lstDayKinds"))->setCurrentRow(2);
                control<QPushButton>(d, QStringLiteral("btnDayKindColor"))->click();
                ok(d);
            });
            check(*window.w);
            window.w->close();
        }
        TWindow again;
        check(*again.w);
    }

    void dialogOpensWithTheWindowsLook()
    {
        TTestHome home;
        home.setSettings("[SETTINGS]\r\nWidth=900\r\nHeight=600\r\nShowCalendarGrid=0\r\n[COLORS]\r\nBkColorNotebook=255\r\n");
        TWindow window;
        QFont memoFont = window.w->memMemo()->font();
        memoFont.setPointSize(17);
        window.w->memMemo()->setFont(memoFont);
        window.options([&](TfrmOptions &d) {
            const TOptionValues &v = d.Values();
            QCOMPARE(v.ViewFonts[0].size, 17);
            QCOMPARE(v.ViewColors[3], 255);
            QVERIFY(!v.ShowCalendarGrid);
            QCOMPARE(v.StartOfWeek, 0);
            QCOMPARE(v.CalendarMemoString, window.w->calendar()->MemoSign());
            control<QPushButton>(d, QStringLiteral("btnCancel"))->click();
        });
    }

    void cancelLeavesTheSettingsFileAlone()
    {
        TTestHome home;
        home.setSettings("[SETTINGS]\r\nWidth=900\r\nHeight=600\r\n");
        TWindow window;
        const QByteArray before = home.settings();
        window.options([](TfrmOptions &d) {
            control<QCheckBox>(d, QStringLiteral("chkDeleteMessage"))->click();
            control<QCheckBox>(d, QStringLiteral("chkStartupLink"))->click();
            QTest::keyClick(control<QLineEdit>(d, QStringLiteral("edtHotKey")), Qt::Key_Q, Qt::ShiftModifier);
            control<QPushButton>(d, QStringLiteral("btnCancel"))->click();
        });
        QCOMPARE(home.settings(), before);
        QVERIFY(!LinkExists(lnkStartup));
        QVERIFY(window.prompter.messages.isEmpty());
    }

    void autostartEntryWrittenAndRemoved()
    {
        TTestHome home;
        home.setSettings("[SETTINGS]\r\nWidth=900\r\nHeight=600\r\n");
        TWindow window;
        window.options([](TfrmOptions &d) {
            QVERIFY(!control<QCheckBox>(d, QStringLiteral("chkStartupLink"))->isChecked());
            control<QCheckBox>(d, QStringLiteral("chkStartupLink"))->click();
            ok(d);
        });
        QVERIFY(QFileInfo::exists(m_config.path() + QStringLiteral("/config/autostart/quillmere.desktop")));
        window.options([](TfrmOptions &d) {
            auto *box = control<QCheckBox>(d, QStringLiteral("chkStartupLink"));
            QVERIFY(box->isChecked());
            box->click();
            ok(d);
        });
        QVERIFY(!QFileInfo::exists(m_config.path() + QStringLiteral("/config/autostart/quillmere.desktop")));
    }

private:
    QTemporaryDir m_config;
};

QTEST_MAIN(TestOptionsWindow)
#include "test_options_window.moc"
