#include "calendar/calendardaymenu.h"
#include "calendar/dateex.h"
#include "calendar/dayfiles.h"
#include "calendar/frmholidays.h"
#include "calendar/frmsetupholidays.h"
#include "calendar/holidaytable.h"
#include "calendartestutil.h"
#include "core/appglobal.h"
#include "core/clock.h"
#include "support/clirun.h"
#include "support/dayrules.h"
#include "support/scriptedprompter.h"
#include "support/testhome.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTreeWidget>
#include <QtTest>

#include <functional>

namespace {

const QDate kToday(2026, 12, 9);

template <typename T>
T *child(const QWidget &parent, const QString &name)
{
    T *found = parent.findChild<T *>(name);
    if (!found)
        qFatal("no child %s", qPrintable(name));
    return found;
}

QPushButton *button(const QWidget &parent, const char *name)
{
    return child<QPushButton>(parent, QString::fromLatin1(name));
}

QStringList rows(const QTreeWidget *view)
{
    QStringList out;
    for (int i = 0; i < view->topLevelItemCount(); ++i)
        out << view->topLevelItem(i)->text(0) + QLatin1Char(' ') + view->topLevelItem(i)->text(1);
    return out;
}

void selectRows(QTreeWidget *view, const QList<int> &wanted)
{
    view->clearSelection();
    for (int row : wanted)
        view->topLevelItem(row)->setSelected(true);
    if (!wanted.isEmpty())
        view->setCurrentItem(view->topLevelItem(wanted.first()), 0, QItemSelectionModel::NoUpdate);
}

// What a user sets in the rule editor, control by control.
struct TEditorInput
{
    QString kind = QStringLiteral("rdoYearMonthDay");
    bool nth = false;
    int year = 2026;
    int yearType = 0;
    int lastYear = 2026;
    int month = 1;
    int day = 1;
    int num = 1;
    int weekday = 0;
    QList<int> weekdays;
    QString text;
};

void enter(TfrmSetupHolidays &editor, const TEditorInput &in)
{
    child<QRadioButton>(editor, in.kind)->click();
    auto *nth = child<QCheckBox>(editor, QStringLiteral("chkUseNumOfDayOfWeek"));
    if (nth->isEnabled() && nth->isChecked() != in.nth)
        nth->click();
    child<QSpinBox>(editor, QStringLiteral("sedtYear"))->setValue(in.year);
    child<QComboBox>(editor, QStringLiteral("cmbYearType"))->setCurrentIndex(in.yearType);
    child<QSpinBox>(editor, QStringLiteral("sedtLastYear"))->setValue(in.lastYear);
    child<QSpinBox>(editor, QStringLiteral("sedtMonth"))->setValue(in.month);
    child<QSpinBox>(editor, QStringLiteral("sedtDay"))->setValue(in.day);
    child<QSpinBox>(editor, QStringLiteral("sedtNumOfDayOfWeek"))->setValue(in.num);
    child<QComboBox>(editor, QStringLiteral("cmbDayOfWeek"))->setCurrentIndex(in.weekday);
    const char *boxes[] = {"chkSunday", "chkMonday", "chkTuesday", "chkWednesday", "chkThursday", "chkFriday", "chkSaturday"};
    for (int w = 0; w < 7; ++w)
        child<QCheckBox>(editor, QString::fromLatin1(boxes[w]))->setChecked(in.weekdays.contains(w));
    child<QLineEdit>(editor, QStringLiteral("edtHolidayText"))->setText(in.text);
}

// The names of the editor's fields that are enabled, in a fixed order.
QStringList enabledFields(const TfrmSetupHolidays &editor)
{
    QStringList out;
    for (const char *name : {"chkUseNumOfDayOfWeek", "sedtYear", "cmbYearType", "sedtLastYear", "sedtDay",
                             "sedtNumOfDayOfWeek", "cmbDayOfWeek"})
        if (child<QWidget>(editor, QString::fromLatin1(name))->isEnabled())
            out << QString::fromLatin1(name);
    return out;
}

TZoDayItem rangedRule(const QString &text, int month, int day, int from, int to)
{
    TZoDayItem r(from, ytAfterThisYear, month, day, text);
    r.LastYear = quint16(to);
    return r;
}

TZoDayItem nthEveryYear(int month, TZoDayOfWeek weekday, int n, const QString &text)
{
    TZoDayItem r(month, 0, text);
    r.DayType = dtMonthDayOfWeekNum;
    r.DaysOfWeek = TZoDaysOfWeek{weekday};
    r.NumOfDayOfWeek = quint8(n);
    return r;
}

TZoDayItem weekly(TZoDaysOfWeek days, const QString &text)
{
    TZoDayItem r;
    r.DayType = dtDayOfWeek;
    r.DaysOfWeek = days;
    r.DayText = text;
    return r;
}

} // namespace

Q_DECLARE_METATYPE(TEditorInput)
Q_DECLARE_METATYPE(TZoDayItem)

// The holiday dialog and its rule editor as a user drives them, the
// calendar's 休日設定, and the command-line tool reading what they wrote.
class TestHolidayDialogs : public QObject
{
    Q_OBJECT

    // A data folder with its day files, read into an engine as the program
    // reads them.
    struct TFolder
    {
        TTestHome home;
        TScriptedPrompter prompter;
        TZoDateEx engine;
        explicit TFolder(const std::function<void(TZoDateEx &)> &rules = {})
        {
            if (!LoadDayFiles(engine, home.paths(), prompter))
                qFatal("day files not loaded");
            if (rules) {
                rules(engine);
                TScriptedPrompter quiet;
                TZoDayItemList h, d, s;
                h.CopyFrom(*engine.HolidayList());
                d.CopyFrom(*engine.CustomDayOffList());
                s.CopyFrom(*engine.SpecialDayList());
                if (!CommitDayRules(engine, home.paths(), h, d, s, quiet))
                    qFatal("day files not written");
            }
        }
        QByteArray files() const
        {
            const TDataFolderPaths g = home.paths();
            return home.read(g.HolidayFile()) + "|" + home.read(g.DayOffFile()) + "|" + home.read(g.SpecialDayFile());
        }
    };

private Q_SLOTS:
    void editorWritesEachKind_data();
    void editorWritesEachKind();
    void editorShowsTheRule_data();
    void editorShowsTheRule();
    void editorFieldsFollowTheChoices();
    void editorKeyboard();
    void editorRefusesTextCp932CannotHold();
    void editorWithoutARuleClosesAtOnce();
    void dialogShowsWorkingCopies();
    void addOnEachTab_data();
    void addOnEachTab();
    void editChangesTheRuleOfTheRow();
    void deleteOneOrSeveral_data();
    void deleteOneOrSeveral();
    void defaultsRestoreTheBuiltInTable();
    void okWithoutChangesRewritesTheSameFiles();
    void cancelWritesNothing();
    void dayOffFromTheCalendarMenu();
    void cliShowsARuleAddedThroughTheDialog();
};

void TestHolidayDialogs::editorWritesEachKind_data()
{
    QTest::addColumn<TEditorInput>("input");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QDate>("falls");
    QTest::addColumn<QDate>("doesNotFall");

    TEditorInput in;
    in.kind = QStringLiteral("rdoMonthDay");
    in.month = 8;
    in.day = 10;
    QTest::newRow("fixed date every year") << in << QStringLiteral("08月10日") << QDate(2040, 8, 10) << QDate(2040, 8, 11);
    in.day = 0;
    in.month = 2;
    QTest::newRow("month's last day every year") << in << QStringLiteral("02月月末") << QDate(2028, 2, 29)
                                                 << QDate(2028, 2, 28);
    in = {};
    in.kind = QStringLiteral("rdoMonthDay");
    in.nth = true;
    in.month = 5;
    in.num = 2;
    in.weekday = 0;
    QTest::newRow("n-th weekday every year") << in << QStringLiteral("05月第2日曜日") << QDate(2027, 5, 9)
                                             << QDate(2027, 5, 2);
    in = {};
    in.year = 2027;
    in.month = 8;
    in.day = 10;
    QTest::newRow("one year") << in << QStringLiteral("2027年08月10日") << QDate(2027, 8, 10) << QDate(2028, 8, 10);
    in.yearType = 1;
    QTest::newRow("from a year") << in << QStringLiteral("2027年以降の08月10日") << QDate(2090, 8, 10)
                                 << QDate(2026, 8, 10);
    in.yearType = 2;
    QTest::newRow("up to a year") << in << QStringLiteral("2027年以前の08月10日") << QDate(1990, 8, 10)
                                  << QDate(2028, 8, 10);
    in.yearType = 3;
    in.year = 2020;
    in.lastYear = 2029;
    QTest::newRow("ranged") << in << QStringLiteral("2020年～2029年の08月10日") << QDate(2029, 8, 10)
                            << QDate(2030, 8, 10);
    in.nth = true;
    in.month = 11;
    in.num = 5;
    in.weekday = 4;
    QTest::newRow("last weekday, ranged") << in << QStringLiteral("2020年～2029年の11月最終木曜日")
                                          << QDate(2025, 11, 27) << QDate(2025, 11, 20);
    in = {};
    in.kind = QStringLiteral("rdoDayOfWeek");
    in.weekdays = {0, 6};
    QTest::newRow("weekly") << in << QStringLiteral("日土曜日") << QDate(2026, 12, 12) << QDate(2026, 12, 11);
}

void TestHolidayDialogs::editorWritesEachKind()
{
    QFETCH(TEditorInput, input);
    QFETCH(QString, display);
    QFETCH(QDate, falls);
    QFETCH(QDate, doesNotFall);
    input.text = QStringLiteral("創立記念日");
    TScriptedPrompter prompter;
    TZoDayItem rule(kToday.year(), kToday.month(), kToday.day(), QStringLiteral("休日"));
    TfrmSetupHolidays editor(prompter, kToday);
    editor.SetRule(&rule);
    editor.show();
    enter(editor, input);
    button(editor, "btnOK")->click();
    QCOMPARE(prompter.texts(), QStringList());
    QCOMPARE(editor.result(), int(QDialog::Accepted));
    QCOMPARE(rule.DisplayText(), display);
    QCOMPARE(rule.DayText, QStringLiteral("創立記念日"));
    QVERIFY(rule.Matches(falls));
    QVERIFY(!rule.Matches(doesNotFall));
}

void TestHolidayDialogs::editorShowsTheRule_data()
{
    QTest::addColumn<TZoDayItem>("rule");
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("enabled");

    TZoDayItemList table;
    FillBuiltInHolidays(table);
    QTest::newRow("ranged rule of the table")
        << rangedRule(QStringLiteral("体育の日"), 10, 10, 1966, 1999) << QStringLiteral("rdoYearMonthDay")
        << QStringLiteral("pgYearMonthDay")
        << QStringList{QStringLiteral("chkUseNumOfDayOfWeek"), QStringLiteral("sedtYear"), QStringLiteral("cmbYearType"),
                       QStringLiteral("sedtLastYear"), QStringLiteral("sedtDay")};
    QTest::newRow("every year, n-th weekday") << nthEveryYear(5, zodwSunday, 2, QStringLiteral("母の日"))
                                              << QStringLiteral("rdoMonthDay") << QStringLiteral("pgYearMonthDay")
                                              << QStringList{QStringLiteral("chkUseNumOfDayOfWeek"),
                                                             QStringLiteral("sedtNumOfDayOfWeek"),
                                                             QStringLiteral("cmbDayOfWeek")};
    QTest::newRow("weekly") << weekly(TZoDaysOfWeek{zodwSunday}, QStringLiteral("定休日"))
                            << QStringLiteral("rdoDayOfWeek") << QStringLiteral("pgDayOfWeek") << QStringList();
    for (int i = 0; i < table.Count(); ++i) {
        const TZoDayItem &r = *table.Items(i);
        if (r.DayType == dtYearMonthDayOfWeekNum && r.LastYear != 0) {
            QTest::newRow("ranged n-th weekday of the table")
                << r << QStringLiteral("rdoYearMonthDay") << QStringLiteral("pgYearMonthDay")
                << QStringList{QStringLiteral("chkUseNumOfDayOfWeek"), QStringLiteral("sedtYear"),
                               QStringLiteral("cmbYearType"), QStringLiteral("sedtLastYear"),
                               QStringLiteral("sedtNumOfDayOfWeek"), QStringLiteral("cmbDayOfWeek")};
            break;
        }
    }
}

// Shown, the editor has the rule's kind and fields; OK without a change
// gives back the rule as it was (May stays May in December, a range keeps
// its end year).
void TestHolidayDialogs::editorShowsTheRule()
{
    QFETCH(TZoDayItem, rule);
    QFETCH(QString, radio);
    QFETCH(QString, page);
    QFETCH(QStringList, enabled);
    TScriptedPrompter prompter;
    TZoDayItem edited = rule;
    TfrmSetupHolidays editor(prompter, kToday);
    editor.SetRule(&edited);
    editor.show();
    QVERIFY(child<QRadioButton>(editor, radio)->isChecked());
    QCOMPARE(child<QStackedWidget>(editor, QStringLiteral("nbSelectDate"))->currentWidget()->objectName(), page);
    QCOMPARE(enabledFields(editor), enabled);
    QCOMPARE(child<QLineEdit>(editor, QStringLiteral("edtHolidayText"))->text(), rule.DayText);
    button(editor, "btnOK")->click();
    QCOMPARE(editor.result(), int(QDialog::Accepted));
    QCOMPARE(edited.DisplayText(), rule.DisplayText());
    QCOMPARE(edited.LastYear, rule.LastYear);
    QCOMPARE(edited.DayText, rule.DayText);
}

void TestHolidayDialogs::editorFieldsFollowTheChoices()
{
    TScriptedPrompter prompter;
    TZoDayItem rule(2026, 12, 9, QStringLiteral("休日"));
    TfrmSetupHolidays editor(prompter, kToday);
    editor.SetRule(&rule);
    editor.show();
    auto *pages = child<QStackedWidget>(editor, QStringLiteral("nbSelectDate"));
    QCOMPARE(enabledFields(editor), (QStringList{QStringLiteral("chkUseNumOfDayOfWeek"), QStringLiteral("sedtYear"),
                                                  QStringLiteral("cmbYearType"), QStringLiteral("sedtDay")}));
    child<QComboBox>(editor, QStringLiteral("cmbYearType"))->setCurrentIndex(hyRange);
    QVERIFY(child<QSpinBox>(editor, QStringLiteral("sedtLastYear"))->isEnabled());
    child<QCheckBox>(editor, QStringLiteral("chkUseNumOfDayOfWeek"))->click();
    QVERIFY(!child<QSpinBox>(editor, QStringLiteral("sedtDay"))->isEnabled());
    QVERIFY(child<QSpinBox>(editor, QStringLiteral("sedtNumOfDayOfWeek"))->isEnabled());
    child<QRadioButton>(editor, QStringLiteral("rdoMonthDay"))->click();
    QCOMPARE(enabledFields(editor), (QStringList{QStringLiteral("chkUseNumOfDayOfWeek"),
                                                  QStringLiteral("sedtNumOfDayOfWeek"), QStringLiteral("cmbDayOfWeek")}));
    child<QRadioButton>(editor, QStringLiteral("rdoDayOfWeek"))->click();
    QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("pgDayOfWeek"));
    QVERIFY(!child<QCheckBox>(editor, QStringLiteral("chkUseNumOfDayOfWeek"))->isEnabled());
    child<QRadioButton>(editor, QStringLiteral("rdoYearMonthDay"))->click();
    QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("pgYearMonthDay"));
}

// Opens on its first radio button; Return is OK from any field, Escape is
// Cancel and leaves the rule alone.
void TestHolidayDialogs::editorKeyboard()
{
    TScriptedPrompter prompter;
    TZoDayItem rule(2026, 12, 9, QStringLiteral("休日"));
    {
        TfrmSetupHolidays editor(prompter, kToday);
        editor.SetRule(&rule);
        editor.show();
        QCOMPARE(editor.focusWidget(), child<QWidget>(editor, QStringLiteral("rdoYearMonthDay")));
        auto *text = child<QLineEdit>(editor, QStringLiteral("edtHolidayText"));
        text->setText(QStringLiteral("大掃除"));
        QTest::keyClick(child<QSpinBox>(editor, QStringLiteral("sedtMonth")), Qt::Key_Escape);
        QCOMPARE(editor.result(), int(QDialog::Rejected));
        QCOMPARE(rule.DayText, QStringLiteral("休日"));
    }
    for (const char *field : {"edtHolidayText", "sedtDay", "cmbYearType", "rdoYearMonthDay"}) {
        TfrmSetupHolidays editor(prompter, kToday);
        editor.SetRule(&rule);
        editor.show();
        child<QLineEdit>(editor, QStringLiteral("edtHolidayText"))->setText(QString::fromLatin1(field));
        QTest::keyClick(child<QWidget>(editor, QString::fromLatin1(field)), Qt::Key_Return);
        QCOMPARE(editor.result(), int(QDialog::Accepted));
        QCOMPARE(rule.DayText, QString::fromLatin1(field));
    }
    QCOMPARE(prompter.texts(), QStringList());
}

void TestHolidayDialogs::editorRefusesTextCp932CannotHold()
{
    TScriptedPrompter prompter;
    TZoDayItem rule(2026, 12, 9, QStringLiteral("休日"));
    TfrmSetupHolidays editor(prompter, kToday);
    editor.SetRule(&rule);
    editor.show();
    auto *text = child<QLineEdit>(editor, QStringLiteral("edtHolidayText"));
    text->setText(QStringLiteral("誕生日🎂です"));
    button(editor, "btnOK")->click();
    QCOMPARE(prompter.texts(), QStringList{QStringLiteral("「🎂」(1行目の4文字目) は保存できません。")});
    QVERIFY(editor.isVisible());
    QCOMPARE(text->selectedText(), QStringLiteral("🎂"));
    QCOMPARE(editor.focusWidget(), text);
    QCOMPARE(rule.DayText, QStringLiteral("休日"));
}

void TestHolidayDialogs::editorWithoutARuleClosesAtOnce()
{
    TScriptedPrompter prompter;
    TfrmSetupHolidays editor(prompter, kToday);
    QCOMPARE(editor.exec(), int(QDialog::Rejected));
    QVERIFY(!editor.isVisible());
}

void TestHolidayDialogs::dialogShowsWorkingCopies()
{
    TFolder f([](TZoDateEx &e) {
        e.CustomDayOffList()->Add(weekly(TZoDaysOfWeek{zodwSaturday}, QStringLiteral("土曜休み")));
        e.CustomDayOffList()->Add(weekly(TZoDaysOfWeek{zodwSunday}, QStringLiteral("定休日")));
        e.CustomDayOffList()->Add(TZoDayItem(2026, 12, 29, QStringLiteral("冬休み")));
    });
    TfrmHolidays dialog(f.engine, f.home.paths(), f.prompter, kToday);
    dialog.show();
    auto *tabs = child<QTabWidget>(dialog, QStringLiteral("pgHolidays"));
    QCOMPARE(tabs->count(), 3);
    QCOMPARE(tabs->tabText(0), QStringLiteral("  休日 "));
    QCOMPARE(tabs->tabText(1), QStringLiteral("特別な日・記念日・誕生日"));
    QCOMPARE(tabs->tabText(2), QStringLiteral(" 祝祭日 "));
    QCOMPARE(tabs->currentWidget()->objectName(), QStringLiteral("tsDaysOff"));
    auto *view = child<QTreeWidget>(dialog, QStringLiteral("lvDaysOff"));
    QCOMPARE(view->headerItem()->text(0), QStringLiteral("日付"));
    QCOMPARE(view->headerItem()->text(1), QStringLiteral("内容"));
    QVERIFY(!view->header()->sectionsClickable());
    QCOMPARE(view->selectionMode(), QAbstractItemView::ExtendedSelection);
    QCOMPARE(rows(view), (QStringList{QStringLiteral("2026年12月29日 冬休み"), QStringLiteral("日曜日 定休日"),
                                      QStringLiteral("土曜日 土曜休み")}));
    QCOMPARE(child<QTreeWidget>(dialog, QStringLiteral("lvHolidays"))->topLevelItemCount(), f.engine.HolidayList()->Count());
    // The rows are the working copies, not the engine's rules.
    QVERIFY(dialog.RuleAt(htDaysOff, 0) != f.engine.CustomDayOffList()->Items(2));
    QCOMPARE(dialog.RuleAt(htDaysOff, 0)->DayText, QStringLiteral("冬休み"));
}

void TestHolidayDialogs::addOnEachTab_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("addButton");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("newText");
    QTest::newRow("days off") << int(htDaysOff) << QStringLiteral("btnAddOffDay") << QStringLiteral("休日の追加")
                              << QStringLiteral("休日");
    QTest::newRow("special days") << int(htSpecialDays) << QStringLiteral("btnAddSpecialDay")
                                  << QStringLiteral("特別な日・記念日・誕生日の追加") << QStringLiteral("記念日");
    QTest::newRow("holidays") << int(htHolidays) << QStringLiteral("btnAddHoliday") << QStringLiteral("祝祭日の追加")
                              << QStringLiteral("祝祭日");
}

// A rule added in the dialog stands first in its list after OK, and the
// engine tells its views once.
void TestHolidayDialogs::addOnEachTab()
{
    QFETCH(int, tab);
    QFETCH(QString, addButton);
    QFETCH(QString, title);
    QFETCH(QString, newText);
    TFolder f([](TZoDateEx &e) {
        e.CustomDayOffList()->Add(TZoDayItem(2026, 12, 29, QStringLiteral("冬休み")));
        e.SpecialDayList()->Add(TZoDayItem(7, 7, QStringLiteral("七夕")));
    });
    TZoDayItemList *lists[] = {f.engine.CustomDayOffList(), f.engine.SpecialDayList(), f.engine.HolidayList()};
    const int before = lists[tab]->Count();
    TfrmHolidays dialog(f.engine, f.home.paths(), f.prompter, kToday);
    dialog.show();
    QString shownTitle, shownText, shownFocus;
    dialog.RunEditor = [&](TfrmSetupHolidays &editor) {
        editor.show();
        shownTitle = editor.windowTitle();
        shownText = child<QLineEdit>(editor, QStringLiteral("edtHolidayText"))->text();
        shownFocus = editor.focusWidget() ? editor.focusWidget()->objectName() : QString();
        TEditorInput in;
        in.kind = QStringLiteral("rdoMonthDay");
        in.month = 3;
        in.day = 21;
        in.text = QStringLiteral("誕生日");
        enter(editor, in);
        button(editor, "btnOK")->click();
        return editor.result();
    };
    child<QTabWidget>(dialog, QStringLiteral("pgHolidays"))->setCurrentIndex(tab);
    child<QPushButton>(dialog, addButton)->click();
    QCOMPARE(shownTitle, title);
    QCOMPARE(shownText, newText);
    QCOMPARE(shownFocus, QStringLiteral("rdoYearMonthDay"));
    QCOMPARE(dialog.WorkingList(THolidayTab(tab)).Count(), before + 1);
    QCOMPARE(lists[tab]->Count(), before);

    QSignalSpy changed(&f.engine, &TZoCustomDateEx::Changed);
    button(dialog, "btnOK")->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(lists[tab]->Count(), before + 1);
    QCOMPARE(lists[tab]->Items(0)->DayText, QStringLiteral("誕生日"));
    const QString files[] = {f.home.paths().DayOffFile(), f.home.paths().SpecialDayFile(),
                             f.home.paths().HolidayFile()};
    QCOMPARE(FileRules(files[tab]).first(), QStringLiteral("03月21日 誕生日"));
    QCOMPARE(FileRules(files[tab]), RuleTexts(*lists[tab]));
}

void TestHolidayDialogs::editChangesTheRuleOfTheRow()
{
    TFolder f([](TZoDateEx &e) {
        e.SpecialDayList()->Add(TZoDayItem(7, 7, QStringLiteral("七夕")));
        e.SpecialDayList()->Add(TZoDayItem(1, 20, QStringLiteral("誕生日")));
    });
    TfrmHolidays dialog(f.engine, f.home.paths(), f.prompter, kToday);
    dialog.show();
    auto *view = child<QTreeWidget>(dialog, QStringLiteral("lvSpecialDays"));
    QString title;
    dialog.RunEditor = [&](TfrmSetupHolidays &editor) {
        title = editor.windowTitle();
        child<QLineEdit>(editor, QStringLiteral("edtHolidayText"))->setText(QStringLiteral("母の誕生日"));
        child<QSpinBox>(editor, QStringLiteral("sedtMonth"))->setValue(2);
        button(editor, "btnOK")->click();
        return editor.result();
    };
    // Without a selected row nothing happens.
    view->clearSelection();
    button(dialog, "btnEditSpecialDay")->click();
    QVERIFY(title.isEmpty());

    selectRows(view, {0});
    button(dialog, "btnEditSpecialDay")->click();
    QCOMPARE(title, QStringLiteral("特別な日・記念日・誕生日の設定"));
    QCOMPARE(rows(view), (QStringList{QStringLiteral("02月20日 母の誕生日"), QStringLiteral("07月07日 七夕")}));
    // The row that was selected stays selected after the refill.
    QCOMPARE(view->selectedItems().size(), 1);
    QCOMPARE(view->indexOfTopLevelItem(view->selectedItems().first()), 0);
    // The engine sees the change only at OK.
    QCOMPARE(RuleTexts(*f.engine.SpecialDayList()),
             (QStringList{QStringLiteral("07月07日 七夕"), QStringLiteral("01月20日 誕生日")}));
    button(dialog, "btnOK")->click();
    QCOMPARE(RuleTexts(*f.engine.SpecialDayList()),
             (QStringList{QStringLiteral("07月07日 七夕"), QStringLiteral("02月20日 母の誕生日")}));
}

void TestHolidayDialogs::deleteOneOrSeveral_data()
{
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QStringList>("left");
    const QString tail = QStringLiteral("\r\nを削除してもよろしいですか？");
    const QStringList all{QStringLiteral("01月20日 誕生日"), QStringLiteral("03月03日 ひな祭り"),
                          QStringLiteral("07月07日 七夕"), QStringLiteral("日曜日 礼拝")};
    QTest::newRow("one, yes") << QList<int>{1} << true << QStringLiteral("「ひな祭り」") + tail
                              << QStringList{all[0], all[2], all[3]};
    QTest::newRow("one, no") << QList<int>{1} << false << QStringLiteral("「ひな祭り」") + tail << all;
    QTest::newRow("three, yes") << QList<int>{0, 2, 3} << true << QStringLiteral("選択された3個の項目") + tail
                                << QStringList{all[1]};
    QTest::newRow("all, yes") << QList<int>{0, 1, 2, 3} << true << QStringLiteral("選択された4個の項目") + tail
                              << QStringList();
}

void TestHolidayDialogs::deleteOneOrSeveral()
{
    QFETCH(QList<int>, selected);
    QFETCH(bool, answer);
    QFETCH(QString, question);
    QFETCH(QStringList, left);
    TFolder f([](TZoDateEx &e) {
        e.SpecialDayList()->Add(TZoDayItem(7, 7, QStringLiteral("七夕")));
        e.SpecialDayList()->Add(weekly(TZoDaysOfWeek{zodwSunday}, QStringLiteral("礼拝")));
        e.SpecialDayList()->Add(TZoDayItem(1, 20, QStringLiteral("誕生日")));
        e.SpecialDayList()->Add(TZoDayItem(3, 3, QStringLiteral("ひな祭り")));
    });
    TfrmHolidays dialog(f.engine, f.home.paths(), f.prompter, kToday);
    dialog.show();
    auto *view = child<QTreeWidget>(dialog, QStringLiteral("lvSpecialDays"));
    selectRows(view, selected);
    f.prompter.answers = {answer};
    button(dialog, "btnDeleteSpecialDay")->click();
    QCOMPARE(f.prompter.texts(), QStringList{question});
    QCOMPARE(rows(view), left);
    QCOMPARE(dialog.WorkingList(htSpecialDays).Count(), left.size());
    QCOMPARE(f.engine.SpecialDayList()->Count(), 4);
}

void TestHolidayDialogs::defaultsRestoreTheBuiltInTable()
{
    TFolder f;
    TZoDayItemList table;
    FillBuiltInHolidays(table);
    const QStringList law = RuleTexts(table);
    const QString defaultsQuestion = QStringLiteral(
        "現在設定されている祝祭日をすべて削除して、\r\n日本の祝祭日に設定しなおします\r\n\r\nよろしいですか？");
    const auto emptyHolidays = [&](TfrmHolidays &dialog) {
        auto *view = child<QTreeWidget>(dialog, QStringLiteral("lvHolidays"));
        view->selectAll();
        f.prompter.answers = {true};
        button(dialog, "btnDeleteHoliday")->click();
        QCOMPARE(view->topLevelItemCount(), 0);
    };
    {
        // Cancel after デフォルト keeps what was there.
        TfrmHolidays dialog(f.engine, f.home.paths(), f.prompter, kToday);
        dialog.show();
        emptyHolidays(dialog);
        f.prompter.answers = {true};
        button(dialog, "btnDefaultHolidays")->click();
        QCOMPARE(child<QTreeWidget>(dialog, QStringLiteral("lvHolidays"))->topLevelItemCount(), table.Count());
        button(dialog, "btnCancel")->click();
    }
    QCOMPARE(RuleTexts(*f.engine.HolidayList()), law);
    {
        // Declined, nothing changes; agreed, OK stores the table in its order.
        TfrmHolidays dialog(f.engine, f.home.paths(), f.prompter, kToday);
        dialog.show();
        emptyHolidays(dialog);
        f.prompter.clear();
        f.prompter.answers = {false};
        button(dialog, "btnDefaultHolidays")->click();
        QCOMPARE(child<QTreeWidget>(dialog, QStringLiteral("lvHolidays"))->topLevelItemCount(), 0);
        f.prompter.answers = {true};
        button(dialog, "btnDefaultHolidays")->click();
        QCOMPARE(f.prompter.texts(), (QStringList{defaultsQuestion, defaultsQuestion}));
        button(dialog, "btnOK")->click();
    }
    QCOMPARE(RuleTexts(*f.engine.HolidayList()), law);
    QCOMPARE(FileRules(f.home.paths().HolidayFile()), law);
    const TfrmHolidays shown(f.engine, f.home.paths(), f.prompter, kToday);
    QCOMPARE(button(shown, "btnDefaultHolidays")->toolTip(),
             QStringLiteral("現在設定されている祝祭日をすべて\n削除して、日本の祝祭日に設定しな\nおします。"));
}

void TestHolidayDialogs::okWithoutChangesRewritesTheSameFiles()
{
    TFolder f([](TZoDateEx &e) {
        e.CustomDayOffList()->Add(TZoDayItem(2026, 12, 29, QStringLiteral("冬休み")));
        e.CustomDayOffList()->Add(TZoDayItem(2026, 12, 30, QStringLiteral("冬休み")));
        e.SpecialDayList()->Add(TZoDayItem(7, 7, QStringLiteral("七夕")));
        e.SpecialDayList()->Add(TZoDayItem(7, 7, QStringLiteral("誕生日")));
    });
    const QByteArray before = f.files();
    QVERIFY(QFile::remove(f.home.paths().SpecialDayFile()));
    TfrmHolidays dialog(f.engine, f.home.paths(), f.prompter, kToday);
    dialog.show();
    // Return on the list is OK, not an edit of the row.
    QTest::keyClick(child<QTreeWidget>(dialog, QStringLiteral("lvDaysOff")), Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(f.files(), before);
    QCOMPARE(f.engine.GetDayText(QDate(2027, 7, 7)), QStringLiteral("七夕,誕生日"));
}

void TestHolidayDialogs::cancelWritesNothing()
{
    TFolder f([](TZoDateEx &e) { e.SpecialDayList()->Add(TZoDayItem(7, 7, QStringLiteral("七夕"))); });
    const QByteArray before = f.files();
    const QStringList holidays = RuleTexts(*f.engine.HolidayList());
    QSignalSpy changed(&f.engine, &TZoCustomDateEx::Changed);
    TfrmHolidays dialog(f.engine, f.home.paths(), f.prompter, kToday);
    dialog.show();
    dialog.RunEditor = [](TfrmSetupHolidays &editor) {
        child<QLineEdit>(editor, QStringLiteral("edtHolidayText"))->setText(QStringLiteral("変更"));
        button(editor, "btnOK")->click();
        return editor.result();
    };
    button(dialog, "btnAddOffDay")->click();
    selectRows(child<QTreeWidget>(dialog, QStringLiteral("lvSpecialDays")), {0});
    button(dialog, "btnEditSpecialDay")->click();
    child<QTreeWidget>(dialog, QStringLiteral("lvHolidays"))->selectAll();
    f.prompter.answers = {true};
    button(dialog, "btnDeleteHoliday")->click();
    QTest::keyClick(child<QTreeWidget>(dialog, QStringLiteral("lvDaysOff")), Qt::Key_Escape);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(f.files(), before);
    QCOMPARE(RuleTexts(*f.engine.HolidayList()), holidays);
    QCOMPARE(RuleTexts(*f.engine.SpecialDayList()), QStringList{QStringLiteral("07月07日 七夕")});
    QCOMPARE(f.engine.CustomDayOffList()->Count(), 0);
}

// 休日設定 paints the day as a day off at once; on a day that already is one
// it is greyed and adds nothing.
void TestHolidayDialogs::dayOffFromTheCalendarMenu()
{
    TTestHome home;
    TFixedClock clock(QDateTime(kToday, QTime(9, 0)));
    TShownCalendar calendar(&clock);
    calendar.resize(700, 500);
    TScriptedPrompter prompter;
    const TDataFolderPaths paths = home.paths();
    TCalendarDayMenu menu(calendar, paths, prompter);
    QCOMPARE(menu.DayOffAction()->text(), QStringLiteral("休日設定(&H)"));
    calendar.SetCurrentDate(QDate(2026, 12, 24));
    const QImage before = calendar.Image();

    menu.popup(calendar.mapToGlobal(QPoint(10, 10)));
    QVERIFY(menu.DayOffAction()->isEnabled());
    menu.DayOffAction()->trigger();
    menu.hide();
    QCOMPARE(calendar.DateEx().GetDayText(QDate(2026, 12, 24)), QStringLiteral("休日"));
    QVERIFY(calendar.Image() != before);
    QCOMPARE(FileRules(home.paths().DayOffFile()), QStringList{QStringLiteral("2026年12月24日 休日")});

    menu.popup(calendar.mapToGlobal(QPoint(10, 10)));
    QVERIFY(!menu.DayOffAction()->isEnabled());
    menu.hide();
    menu.DayOffAction()->setEnabled(true);
    menu.DayOffAction()->trigger();
    QCOMPARE(calendar.DateEx().GetDayText(QDate(2026, 12, 24)), QStringLiteral("休日"));
    QCOMPARE(FileRules(home.paths().DayOffFile()), QStringList{QStringLiteral("2026年12月24日 休日")});
    QCOMPARE(prompter.texts(), QStringList());
}

// What the dialog wrote is what the companion tool reads: a birthday on the
// vernal equinox day (a Sunday, so the Monday is a substitute holiday).
void TestHolidayDialogs::cliShowsARuleAddedThroughTheDialog()
{
    TFolder f;
    TfrmHolidays dialog(f.engine, f.home.paths(), f.prompter, kToday);
    dialog.show();
    dialog.RunEditor = [](TfrmSetupHolidays &editor) {
        TEditorInput in;
        in.year = 2027;
        in.month = 3;
        in.day = 21;
        in.text = QStringLiteral("誕生日");
        enter(editor, in);
        button(editor, "btnOK")->click();
        return editor.result();
    };
    child<QTabWidget>(dialog, QStringLiteral("pgHolidays"))->setCurrentIndex(htSpecialDays);
    button(dialog, "btnAddSpecialDay")->click();
    button(dialog, "btnOK")->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));

    const QString root = f.home.root();
    const TCliRun r = RunCli(QStringLiteral(QM_CLI_PATH), root.chopped(1), f.home.dataFolder(),
                             {QStringLiteral("days"), QStringLiteral("2027-03-20"), QStringLiteral("2027-03-22")});
    QCOMPARE(r.err, QString());
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, QStringLiteral("2027-03-21\tholiday,special\t誕生日,春分の日\n"
                                   "2027-03-22\tfurikae\t振替休日\n"));
}

QTEST_MAIN(TestHolidayDialogs)
#include "test_holidaydialogs.moc"
