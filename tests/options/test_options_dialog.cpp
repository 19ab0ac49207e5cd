#include "core/settingskeys.h"
#include "options/fontpreview.h"
#include "options/frmoptions.h"
#include "options/recordingtarget.h"
#include "support/fixtures.h"
#include "support/scriptedprompter.h"
#include "support/testhome.h"
#include "widgets/zocolorpickcombobox.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

namespace {

struct TDialog
{
    TTestHome home;
    TRecordingTarget target;
    TScriptedPrompter prompter;
    std::unique_ptr<TfrmOptions> dialog;

    explicit TDialog(const QByteArray &settings = {})
    {
        qputenv("XDG_CONFIG_HOME", (home.root() + QStringLiteral("config")).toUtf8());
        home.setSettings(settings);
        dialog = std::make_unique<TfrmOptions>(target, prompter);
        dialog->show();
    }
    template <typename T>
    T *find(const char *name) const
    {
        T *w = dialog->findChild<T *>(QString::fromLatin1(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    void ok() { find<QPushButton>("btnOK")->click(); }
    void cancel() { find<QPushButton>("btnCancel")->click(); }
};

} // namespace

class TestOptionsDialog : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void opensOnTheFirstNodeOfTheExpandedTree()
    {
        TDialog d;
        QTreeWidget *tree = d.dialog->tree();
        QCOMPARE(tree->topLevelItemCount(), 3);
        QStringList nodes;
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            QTreeWidgetItem *top = tree->topLevelItem(i);
            QVERIFY(top->childCount() == 0 || top->isExpanded());
            nodes << top->text(0);
            for (int c = 0; c < top->childCount(); ++c)
                nodes << QStringLiteral("  ") + top->child(c)->text(0);
        }
        QCOMPARE(nodes, (QStringList{QStringLiteral("詳細設定"), QStringLiteral("  起動時設定"),
                                     QStringLiteral("  ショートカット"), QStringLiteral("  予定"), QStringLiteral("  備忘録"),
                                     QStringLiteral("アラーム"), QStringLiteral("表示"), QStringLiteral("  色・フォント１"),
                                     QStringLiteral("  色・フォント２ 【ダイアログ関連】"),
                                     QStringLiteral("  色・フォント３ 【カレンダー関連】"),
                                     QStringLiteral("  色・フォント４ 【休日関連】"), QStringLiteral("  カレンダー"),
                                     QStringLiteral("  エディタ")}));
        QCOMPARE(tree->currentItem()->text(0), QStringLiteral("詳細設定"));
        QCOMPARE(d.dialog->windowTitle(), QStringLiteral("オプション設定"));
        // The hot key is let go while the dialog is open; 適用 waits for a change.
        QCOMPARE(d.target.released, 1);
        QCOMPARE(d.target.registered, 0);
        QVERIFY(!d.dialog->applyButton()->isEnabled());
        // Each node shows its own page.
        d.dialog->ShowPage(QStringLiteral("エディタ"));
        QVERIFY(d.find<QCheckBox>("chkWrapNote")->isVisible());
        QVERIFY(!d.find<QCheckBox>("chkDeleteMessage")->isVisible());
    }

    void hotKeyFieldTurnsShiftAIntoCtrlAltA()
    {
        TDialog d;
        auto *field = d.find<QLineEdit>("edtHotKey");
        QCOMPARE(field->text(), QStringLiteral("Ctrl+F1"));
        QTest::keyClick(field, Qt::Key_A, Qt::ShiftModifier);
        QCOMPARE(field->text(), QStringLiteral("Ctrl+Alt+A"));
        // The field alone does not enable 適用.
        QVERIFY(!d.dialog->applyButton()->isEnabled());
        d.ok();
        QCOMPARE(setting::HotKey(), QStringLiteral("Ctrl+Alt+A"));
        QCOMPARE(d.dialog->result(), int(QDialog::Accepted));
        QCOMPARE(d.target.registered, 1);
    }

    void cancelChangesNothing()
    {
        const QByteArray settings("[SETTINGS]\r\nDeleteMessage=1\r\nHotKey=Ctrl+F2\r\n[FONTS]\r\nAlarmFont=\"IPAGothic\", \"12\"\r\n");
        TDialog d(settings);
        d.find<QCheckBox>("chkDeleteMessage")->click();
        d.find<QCheckBox>("chkShowDayText")->click();
        d.find<QRadioButton>("rbTime2")->click();
        d.find<QLineEdit>("edtMemoMark")->setText(QStringLiteral("M"));
        QTest::keyClick(d.find<QLineEdit>("edtHotKey"), Qt::Key_B, Qt::ControlModifier);
        d.find<QCheckBox>("chkStartupLink")->click();
        QVERIFY(d.dialog->applyButton()->isEnabled());
        d.cancel();
        QCOMPARE(d.home.settings(), settings);
        QVERIFY(!LinkExists(lnkStartup));
        QCOMPARE(d.target.calls, (QStringList{QStringLiteral("ReleaseHotKey"), QStringLiteral("RegisterHotKey")}));
        QCOMPARE(d.dialog->result(), int(QDialog::Rejected));
    }

    void closeBoxIsACancel()
    {
        TDialog d;
        d.find<QCheckBox>("chkOnClose")->click();
        d.dialog->close();
        QCOMPARE(d.home.settings(), QByteArray());
        QCOMPARE(d.target.registered, 1);
    }

    void applyButtonAppliesAndDisablesItself()
    {
        TDialog d;
        d.find<QCheckBox>("chkNoBackupFiles")->click();
        QVERIFY(d.dialog->applyButton()->isEnabled());
        d.dialog->applyButton()->click();
        QVERIFY(!d.dialog->applyButton()->isEnabled());
        QCOMPARE(setting::NoBackupFiles(), true);
        QVERIFY(d.dialog->isVisible());
        QCOMPARE(d.target.calls.last(), QStringLiteral("Repaint"));
    }

    void fixedTimeEnablesHourAndMinute()
    {
        TDialog d;
        auto *hour = d.find<QSpinBox>("speHour");
        auto *minute = d.find<QSpinBox>("speMinute");
        QVERIFY(!hour->isEnabled());
        d.find<QRadioButton>("rbTime2")->click();
        QVERIFY(hour->isEnabled() && minute->isEnabled());
        hour->setValue(7);
        minute->setValue(45);
        d.find<QRadioButton>("rbTime4")->click();
        QVERIFY(!hour->isEnabled() && !minute->isEnabled());
        d.ok();
        QCOMPARE(setting::DefaultScheduleTimeSetting(), 4);
        QCOMPARE(setting::DefaultScheduleSpecificHour(), 7);
        QCOMPARE(setting::DefaultScheduleSpecificMinute(), 45);
    }

    void oddStoredPresetsSelectTheFirstOption()
    {
        TDialog d("[SETTINGS]\r\nDefaultScheduleDateSetting=9\r\nDefaultScheduleTimeSetting=-1\r\n");
        QVERIFY(d.find<QRadioButton>("rbDate1")->isChecked());
        QVERIFY(d.find<QRadioButton>("rbTime1")->isChecked());
    }

    void firstLineFollowsShowOnCalendar()
    {
        TDialog d;
        auto *contents = d.find<QCheckBox>("chkShowScheduleOnCalendar");
        auto *firstLine = d.find<QCheckBox>("chkShowOnlyFirstLineOnCalendar");
        contents->setChecked(true);
        QVERIFY(firstLine->isEnabled());
        contents->click();
        QVERIFY(!firstLine->isEnabled());
    }

    void soundControlsFollowTheirBoxAndTestPlaysTheField()
    {
        TDialog d(Sjis("[SETTINGS]\r\nDoSound=0\r\nAlarmSoundFileName=/無い/鐘.wav\r\n"));
        auto *file = d.find<QLineEdit>("edtSoundFile");
        auto *browse = d.find<QToolButton>("btnSoundFile");
        auto *test = d.find<QToolButton>("btnSoundTest");
        QCOMPARE(file->text(), QStringLiteral("/無い/鐘.wav"));
        QVERIFY(!file->isEnabled() && !browse->isEnabled() && !test->isEnabled());
        QCOMPARE(test->toolTip(), QStringLiteral("テスト再生"));
        QCOMPARE(browse->toolTip(), QStringLiteral("ファイル指定"));
        d.find<QCheckBox>("chkDoSound")->click();
        QVERIFY(file->isEnabled() && browse->isEnabled() && test->isEnabled());
        // A file that does not exist is still handed on: the sound falls back
        // to the desktop's information sound there.
        test->click();
        QCOMPARE(d.target.sound, QStringLiteral("/無い/鐘.wav"));
        QString startedAt;
        d.dialog->ChooseSoundFile = [&startedAt](const QString &current) {
            startedAt = current;
            return QStringLiteral("/usr/share/sounds/鐘.wav");
        };
        browse->click();
        QCOMPARE(startedAt, QStringLiteral("/無い/鐘.wav"));
        QCOMPARE(file->text(), QStringLiteral("/usr/share/sounds/鐘.wav"));
        d.ok();
        QCOMPARE(setting::AlarmSoundFileName(), QStringLiteral("/usr/share/sounds/鐘.wav"));
        QCOMPARE(setting::DoSound(), true);
    }

    void textCp932CannotHoldIsRefused()
    {
        TDialog d;
        d.find<QLineEdit>("edtScheduleMark")->setText(QStringLiteral("🍣"));
        d.ok();
        QCOMPARE(d.prompter.texts(), QStringList{QStringLiteral("「🍣」(1行目の1文字目) は保存できません。")});
        QCOMPARE(d.home.settings(), QByteArray());
        QVERIFY(d.dialog->isVisible());
    }

    void defaultsButtonsResetThePreviews()
    {
        TDialog d;
        d.dialog->ShowPage(QStringLiteral("色・フォント１"));
        d.find<QPushButton>("btnDefaultViews")->click();
        const TOptionValues &v = d.dialog->Values();
        QCOMPARE(v.ViewColors, (std::array<TColor, 8>{clr::clWindow, clr::clWindow, 0xEBFFFF, 0xF0FFF0, clr::clWindow,
                                                      clr::clWindow, clr::clWindow, clr::clWindow}));
        QCOMPARE(v.ViewFonts[0].name, d.dialog->font().family());
        QCOMPARE(v.ViewFonts[8].size, 20);
        QCOMPARE(v.ViewFonts[8].color, 0xFFFFFF);
        QCOMPARE(d.find<TFontPreview>("pvMonthlyMemo")->Background(), 0xEBFFFF);
        QCOMPARE(d.find<TFontPreview>("pvTitle")->FontSpec().size, 20);
        QVERIFY(d.dialog->applyButton()->isEnabled());
        d.find<QPushButton>("btnDefaultDialogs")->click();
        QCOMPARE(d.dialog->Values().DialogColors, (std::array<TColor, 3>{0xE1FFFF, 0xFFE1FF, 0xF0FFF0}));
        QCOMPARE(d.find<TFontPreview>("pvAlert")->Background(), 0xF0FFF0);
    }

    void fontAndColourButtonsChangeTheirRow()
    {
        TDialog d;
        d.dialog->ChooseFont = [](TFontSpec &font) {
            font = {QStringLiteral("IPAexMincho"), 14, true};
            return true;
        };
        d.dialog->ChooseColor = [](TColor &color) {
            color = 0x00FFFF;
            return true;
        };
        d.find<QPushButton>("btnFontNotebook")->click();
        d.find<QPushButton>("btnColorAlarm")->click();
        QCOMPARE(d.find<TFontPreview>("pvNotebook")->FontSpec().name, QStringLiteral("IPAexMincho"));
        QCOMPARE(d.find<TFontPreview>("pvNotebook")->Lines().value(0), QStringLiteral("IPAexMincho 14pt."));
        QCOMPARE(d.find<TFontPreview>("pvAlarm")->Background(), 0x00FFFF);
        // A cancelled dialog changes nothing.
        d.dialog->ChooseColor = [](TColor &) { return false; };
        d.find<QPushButton>("btnColorNotebook")->click();
        QCOMPARE(d.dialog->Values().ViewColors[3], d.target.window.ViewColors[3]);
        d.ok();
        QCOMPARE(setting::NotebookFont(), QStringLiteral("IPAexMincho\", \"14\", \"1\", \"0\", \"0\", \"0\", \"0\", \"128"));
        QCOMPARE(setting::BkColorAlarm(), 0x00FFFF);
    }

    void calendarFontListShowsEachFontOnItsBackground()
    {
        TDialog d;
        d.target.window.BkColorCalendarDate = 0x112233;
        d.target.window.BkColorCalendarDayOfWeek = 0x445566;
        d.dialog = std::make_unique<TfrmOptions>(d.target, d.prompter);
        auto *list = d.dialog->findChild<QListWidget *>(QStringLiteral("lstCalendarFonts"));
        auto *preview = d.find<TFontPreview>("pvCalendarFont");
        QCOMPARE(list->item(0)->text(), QStringLiteral("カレンダー上の予定内容の文字"));
        QCOMPARE(preview->Text(), QStringLiteral("123ABCあいう"));
        QCOMPARE(preview->Background(), 0x112233);
        list->setCurrentRow(1);
        QCOMPARE(preview->Text(), QStringLiteral("日月火水木金土"));
        QCOMPARE(preview->Background(), 0x445566);
        list->setCurrentRow(3);
        QCOMPARE(preview->Text(), QStringLiteral("1234567890"));
        list->setCurrentRow(6);
        QCOMPARE(preview->Text(), d.dialog->Values().CalendarScheduleString);
    }

    void dayKindButtonsChangeTheChosenKind()
    {
        TDialog d;
        d.dialog->ChooseColor = [](TColor &color) {
            color = 0x8080FF;
            return true;
        };
        auto *kinds = d.dialog->findChild<QListWidget *>(QStringLiteral("lstDayKinds"));
        QCOMPARE(kinds->currentRow(), 0);
        kinds->setCurrentRow(2);
        d.find<QPushButton>("btnDayKindColor")->click();
        QCOMPARE(d.dialog->Values().DayKinds[2].Color, 0x8080FF);
        QCOMPARE(d.find<TFontPreview>("pvDayKindDate")->Background(), 0x8080FF);
        QCOMPARE(d.find<TFontPreview>("pvDayKindText")->Text(), QStringLiteral("123ABCあいう"));
        QCOMPARE(d.dialog->Values().DayKinds[0].Color, d.target.window.DayKinds[0].Color);
    }

    void imeColourPickersEditTheirKeys()
    {
        TDialog d;
        auto *background = d.find<TZoColorPickComboBox>("cmbImeBackground");
        QCOMPARE(background->ColorValue(), 0x800000);
        background->SetColorValue(0x0000FF);
        d.ok();
        QCOMPARE(setting::IMEHenkanBackgroundColor(), 0x0000FF);
        QCOMPARE(setting::IMEHenkanForegroundColor(), 0xFFFFFF);
    }
};

QTEST_MAIN(TestOptionsDialog)
#include "test_options_dialog.moc"
