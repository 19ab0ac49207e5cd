#include "calendar/dateex.h"
#include "calendar/dayfiles.h"
#include "calendar/holidayediting.h"
#include "calendar/holidayform.h"
#include "calendar/holidaytable.h"
#include "core/appglobal.h"
#include "support/dayrules.h"
#include "support/scriptedprompter.h"
#include "support/testhome.h"

#include <QDir>
#include <QSignalSpy>
#include <QtTest>

namespace {

const QDate kToday(2026, 12, 9);

// Every field of a rule on one line, so that a table can say what a write
// must leave behind, the fields a kind does not use included.
QString fields(const TZoDayItem &r)
{
    return QStringLiteral("type=%1 year=%2 yt=%3 last=%4 month=%5 day=%6 nth=%7 dow=%8 text=%9")
        .arg(int(r.DayType))
        .arg(r.Year)
        .arg(int(r.YearType))
        .arg(r.LastYear)
        .arg(r.Month)
        .arg(r.Day)
        .arg(r.NumOfDayOfWeek)
        .arg(r.DaysOfWeek.toByte())
        .arg(r.DayText);
}

// A rule whose every field holds a value no form below writes by chance.
TZoDayItem oddRule()
{
    TZoDayItem r(1999, ytBeforeThisYear, 7, 7, QStringLiteral("前"));
    r.NumOfDayOfWeek = 3;
    r.DaysOfWeek = TZoDaysOfWeek{zodwWednesday};
    r.LastYear = 2001;
    return r;
}

TZoDayItem nthRule(TZoDayType type, int month, TZoDaysOfWeek days, int n, int year = 0,
                   TZoYearType yearType = ytThisYear, int lastYear = 0)
{
    TZoDayItem r(year, yearType, month, 0, QStringLiteral("n"));
    r.DayType = type;
    r.DaysOfWeek = days;
    r.NumOfDayOfWeek = quint8(n);
    r.LastYear = quint16(lastYear);
    return r;
}

TZoDayItem weekly(TZoDaysOfWeek days)
{
    TZoDayItem r;
    r.DayType = dtDayOfWeek;
    r.DaysOfWeek = days;
    return r;
}

THolidayForm form(THolidayRuleKind kind, int year, int month, int day, const QString &text = QStringLiteral("休日"))
{
    THolidayForm f;
    f.Kind = kind;
    f.Year = f.LastYear = year;
    f.Month = month;
    f.Day = day;
    f.Text = text;
    return f;
}

THolidayForm nthForm(THolidayRuleKind kind, int year, int month, int n, int weekday)
{
    THolidayForm f = form(kind, year, month, 15);
    f.UseNumOfDayOfWeek = true;
    f.NumOfDayOfWeek = n;
    f.DayOfWeek = weekday;
    return f;
}

THolidayForm ranged(THolidayForm f, THolidayYearChoice choice, int lastYear)
{
    f.YearChoice = choice;
    f.LastYear = lastYear;
    return f;
}

THolidayForm weeklyForm(std::initializer_list<int> days)
{
    THolidayForm f = form(hkDayOfWeek, 2026, 12, 9);
    for (int d : days)
        f.DaysOfWeek[size_t(d)] = true;
    return f;
}

QStringList messagesOf(const TScriptedPrompter &p)
{
    QStringList out;
    for (const auto &m : p.messages)
        out << m.kind + QLatin1Char(':') + m.text;
    return out;
}

QStringList rowTexts(const TZoDayItemList &list)
{
    QStringList out;
    for (int i : DayRuleRowOrder(list))
        out << list.Items(i)->DisplayText();
    return out;
}

} // namespace

Q_DECLARE_METATYPE(THolidayForm)
Q_DECLARE_METATYPE(TZoDayItem)
Q_DECLARE_METATYPE(THolidayFormEnabling)

// The rules of the holiday dialogs, without a window: what the rule editor
// shows and writes, its checks, the order of the rows, the questions, and how
// the dialog's OK and the calendar's 休日設定 reach the day files.
class TestHolidayRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void editorShowsTheRule_data();
    void editorShowsTheRule();
    void everyBuiltInRuleSurvivesTheEditor();
    void editorWritesTheKind_data();
    void editorWritesTheKind();
    void editorChecks_data();
    void editorChecks();
    void enabling_data();
    void enabling();
    void rowComparison_data();
    void rowComparison();
    void rowOrderOfAList();
    void deleteQuestion_data();
    void deleteQuestion();
    void dayOffIsAddedAndSaved();
    void dayOffOnADayThatAlreadyIsOne_data();
    void dayOffOnADayThatAlreadyIsOne();
    void dayOffThatCannotBeSavedIsTakenBack();
    void commitWritesStoredOrderAndChangesOnce();
    void commitThatCannotWriteChangesNothing();
    void engineAnnouncesItsChanges();
};

void TestHolidayRules::editorShowsTheRule_data()
{
    QTest::addColumn<TZoDayItem>("rule");
    QTest::addColumn<THolidayForm>("expected");

    THolidayForm f = form(hkDayOfWeek, 2026, 12, 9, QString());
    f.DaysOfWeek = {true, false, false, false, false, false, true};
    QTest::newRow("weekly: the boxes, today elsewhere") << weekly(TZoDaysOfWeek{zodwSaturday, zodwSunday}) << f;

    QTest::newRow("every year, month's last day")
        << TZoDayItem(2, 0, QStringLiteral("月末")) << form(hkMonthDay, 2026, 2, 0, QStringLiteral("月末"));

    f = nthForm(hkMonthDay, 2026, 5, 2, 0);
    f.Day = 9;
    f.Text = QStringLiteral("n");
    QTest::newRow("every year n-th weekday keeps its month")
        << nthRule(dtMonthDayOfWeekNum, 5, TZoDaysOfWeek{zodwSunday}, 2) << f;

    f = nthForm(hkMonthDay, 2026, 1, 5, 1);
    f.Day = 9;
    f.Text = QStringLiteral("n");
    QTest::newRow("two weekdays: the first; 最終 stays 5")
        << nthRule(dtMonthDayOfWeekNum, 1, TZoDaysOfWeek{zodwMonday, zodwWednesday}, 7) << f;

    QTest::newRow("one year") << TZoDayItem(2027, 3, 14, QStringLiteral("x"))
                              << form(hkYearMonthDay, 2027, 3, 14, QStringLiteral("x"));

    QTest::newRow("up to a year")
        << TZoDayItem(1999, ytBeforeThisYear, 1, 15, QStringLiteral("成人の日"))
        << ranged(form(hkYearMonthDay, 1999, 1, 15, QStringLiteral("成人の日")), hyBeforeThisYear, 1999);

    QTest::newRow("from a year, open-ended")
        << TZoDayItem(1949, ytAfterThisYear, 1, 1, QStringLiteral("元日"))
        << ranged(form(hkYearMonthDay, 1949, 1, 1, QStringLiteral("元日")), hyAfterThisYear, 1949);

    TZoDayItem range(1966, ytAfterThisYear, 10, 10, QStringLiteral("体育の日"));
    range.LastYear = 1999;
    QTest::newRow("from a year to a last year")
        << range << ranged(form(hkYearMonthDay, 1966, 10, 10, QStringLiteral("体育の日")), hyRange, 1999);

    f = ranged(nthForm(hkYearMonthDay, 2003, 7, 3, 1), hyRange, 2019);
    f.Day = 9;
    f.Text = QStringLiteral("n");
    QTest::newRow("ranged n-th weekday")
        << nthRule(dtYearMonthDayOfWeekNum, 7, TZoDaysOfWeek{zodwMonday}, 3, 2003, ytAfterThisYear, 2019) << f;

    QTest::newRow("a year outside the field's range is brought into it")
        << TZoDayItem(1800, 6, 1, QString()) << form(hkYearMonthDay, 1900, 6, 1, QString());
}

void TestHolidayRules::editorShowsTheRule()
{
    QFETCH(TZoDayItem, rule);
    QFETCH(THolidayForm, expected);
    const THolidayForm shown = HolidayFormOf(rule, kToday);
    QCOMPARE(shown.Kind, expected.Kind);
    QCOMPARE(shown.UseNumOfDayOfWeek, expected.UseNumOfDayOfWeek);
    QCOMPARE(shown.Year, expected.Year);
    QCOMPARE(shown.YearChoice, expected.YearChoice);
    QCOMPARE(shown.LastYear, expected.LastYear);
    QCOMPARE(shown.Month, expected.Month);
    QCOMPARE(shown.Day, expected.Day);
    QCOMPARE(shown.NumOfDayOfWeek, expected.NumOfDayOfWeek);
    QCOMPARE(shown.DayOfWeek, expected.DayOfWeek);
    QCOMPARE(shown.DaysOfWeek, expected.DaysOfWeek);
    QCOMPARE(shown.Text, expected.Text);
}

// Shown and taken back untouched, every rule of the law's table is the rule
// it was: its end year included.
void TestHolidayRules::everyBuiltInRuleSurvivesTheEditor()
{
    TZoDayItemList table;
    FillBuiltInHolidays(table);
    for (int i = 0; i < table.Count(); ++i) {
        const TZoDayItem &rule = *table.Items(i);
        TZoDayItem copy = rule;
        TScriptedPrompter prompter;
        THolidayFormRefusal refusal;
        QVERIFY(ApplyHolidayForm(HolidayFormOf(rule, kToday), copy, kToday, prompter, refusal));
        QCOMPARE(fields(copy), fields(rule));
        QCOMPARE(prompter.messages.size(), 0);
    }
}

void TestHolidayRules::editorWritesTheKind_data()
{
    QTest::addColumn<THolidayForm>("form");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("written");

    // oddRule: type=3 year=1999 yt=2 last=2001 month=7 day=7 nth=3 dow=8.
    QTest::newRow("every year on a date") << form(hkMonthDay, 2026, 4, 1) << QStringLiteral("04月01日")
                                          << QStringLiteral("type=1 year=1999 yt=2 last=2001 month=4 day=1 nth=3 dow=8 text=休日");
    QTest::newRow("every year on the month's last day")
        << form(hkMonthDay, 2026, 2, 0) << QStringLiteral("02月月末")
        << QStringLiteral("type=1 year=1999 yt=2 last=2001 month=2 day=0 nth=3 dow=8 text=休日");
    QTest::newRow("every year, n-th weekday")
        << nthForm(hkMonthDay, 2026, 5, 2, 0) << QStringLiteral("05月第2日曜日")
        << QStringLiteral("type=2 year=1999 yt=2 last=2001 month=5 day=7 nth=2 dow=1 text=休日");
    QTest::newRow("one year") << form(hkYearMonthDay, 2027, 8, 10) << QStringLiteral("2027年08月10日")
                              << QStringLiteral("type=3 year=2027 yt=0 last=2001 month=8 day=10 nth=3 dow=8 text=休日");
    QTest::newRow("from a year")
        << ranged(form(hkYearMonthDay, 2027, 8, 10), hyAfterThisYear, 2027) << QStringLiteral("2027年以降の08月10日")
        << QStringLiteral("type=3 year=2027 yt=1 last=0 month=8 day=10 nth=3 dow=8 text=休日");
    QTest::newRow("up to a year")
        << ranged(form(hkYearMonthDay, 2027, 8, 10), hyBeforeThisYear, 2027) << QStringLiteral("2027年以前の08月10日")
        << QStringLiteral("type=3 year=2027 yt=2 last=2001 month=8 day=10 nth=3 dow=8 text=休日");
    QTest::newRow("from a year to a last year")
        << ranged(form(hkYearMonthDay, 2020, 8, 10), hyRange, 2029) << QStringLiteral("2020年～2029年の08月10日")
        << QStringLiteral("type=3 year=2020 yt=1 last=2029 month=8 day=10 nth=3 dow=8 text=休日");
    QTest::newRow("the last weekday from a year")
        << ranged(nthForm(hkYearMonthDay, 2030, 11, 5, 4), hyAfterThisYear, 2030)
        << QStringLiteral("2030年以降の11月最終木曜日")
        << QStringLiteral("type=4 year=2030 yt=1 last=0 month=11 day=7 nth=5 dow=16 text=休日");
    QTest::newRow("weekly") << weeklyForm({0, 6}) << QStringLiteral("日土曜日")
                            << QStringLiteral("type=0 year=1999 yt=2 last=2001 month=7 day=7 nth=3 dow=65 text=休日");
    QTest::newRow("weekly with no day ticked") << weeklyForm({}) << QString()
                                               << QStringLiteral("type=0 year=1999 yt=2 last=2001 month=7 day=7 nth=3 dow=0 text=休日");
}

void TestHolidayRules::editorWritesTheKind()
{
    QFETCH(THolidayForm, form);
    QFETCH(QString, display);
    QFETCH(QString, written);
    TZoDayItem rule = oddRule();
    TScriptedPrompter prompter;
    THolidayFormRefusal refusal;
    QVERIFY(ApplyHolidayForm(form, rule, kToday, prompter, refusal));
    QCOMPARE(messagesOf(prompter), QStringList());
    QCOMPARE(rule.DisplayText(), display);
    QCOMPARE(fields(rule), written);
}

void TestHolidayRules::editorChecks_data()
{
    QTest::addColumn<THolidayForm>("form");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("selectFrom");
    QTest::addColumn<int>("selectLength");

    const QString badDate = QStringLiteral("error:不正な日付が指定されています");
    const QString leapQuestion =
        QStringLiteral("confirm:指定された日付が存在しない年もありますが\r\nこのまま登録してもよろしいですか？");
    const int none = THolidayFormRefusal::hfNone, day = THolidayFormRefusal::hfDay;

    QTest::newRow("30 February of a year") << form(hkYearMonthDay, 2026, 2, 30) << QList<bool>() << false
                                           << QStringList{badDate} << day << 0 << 0;
    QTest::newRow("29 February of a common year") << form(hkYearMonthDay, 2026, 2, 29) << QList<bool>() << false
                                                  << QStringList{badDate} << day << 0 << 0;
    QTest::newRow("29 February of a leap year") << form(hkYearMonthDay, 2028, 2, 29) << QList<bool>() << true
                                                << QStringList() << none << 0 << 0;
    QTest::newRow("31 April every year") << form(hkMonthDay, 2026, 4, 31) << QList<bool>() << false
                                         << QStringList{badDate} << day << 0 << 0;
    QTest::newRow("29 February every year, agreed") << form(hkMonthDay, 2026, 2, 29) << QList<bool>{true} << true
                                                    << QStringList{leapQuestion} << none << 0 << 0;
    QTest::newRow("29 February every year, declined") << form(hkMonthDay, 2026, 2, 29) << QList<bool>{false}
                                                      << false << QStringList{leapQuestion} << day << 0 << 0;
    QTest::newRow("the month's last day is never checked") << form(hkYearMonthDay, 2026, 2, 0) << QList<bool>()
                                                           << true << QStringList() << none << 0 << 0;
    QTest::newRow("an n-th weekday has no day to check") << nthForm(hkYearMonthDay, 2026, 2, 1, 1) << QList<bool>()
                                                         << true << QStringList() << none << 0 << 0;
    QTest::newRow("last year before the first")
        << ranged(form(hkYearMonthDay, 2010, 5, 1), hyRange, 2009) << QList<bool>() << false
        << QStringList{QStringLiteral("error:") + LastYearBeforeFirstMessage()} << int(THolidayFormRefusal::hfLastYear)
        << 0 << 0;
    QTest::newRow("a range of one year") << ranged(form(hkYearMonthDay, 2010, 5, 1), hyRange, 2010) << QList<bool>()
                                         << true << QStringList() << none << 0 << 0;
    QTest::newRow("the range of an every-year rule is not used")
        << ranged(form(hkMonthDay, 2010, 5, 1), hyRange, 2009) << QList<bool>() << true << QStringList() << none << 0
        << 0;
    QTest::newRow("text CP932 cannot hold, before any date check")
        << form(hkYearMonthDay, 2026, 2, 30, QStringLiteral("誕生日🎂")) << QList<bool>() << false
        << QStringList{QStringLiteral("error:「🎂」(1行目の4文字目) は保存できません。")}
        << int(THolidayFormRefusal::hfText) << 3 << 2;
    QTest::newRow("empty text") << form(hkYearMonthDay, 2026, 12, 9, QString()) << QList<bool>() << true
                                << QStringList() << none << 0 << 0;
}

void TestHolidayRules::editorChecks()
{
    QFETCH(THolidayForm, form);
    QFETCH(QList<bool>, answers);
    QFETCH(bool, ok);
    QFETCH(QStringList, messages);
    QFETCH(int, field);
    QFETCH(int, selectFrom);
    QFETCH(int, selectLength);
    TZoDayItem rule = oddRule();
    TScriptedPrompter prompter;
    prompter.answers = answers;
    THolidayFormRefusal refusal;
    QCOMPARE(ApplyHolidayForm(form, rule, kToday, prompter, refusal), ok);
    QCOMPARE(messagesOf(prompter), messages);
    QCOMPARE(int(refusal.Field), field);
    QCOMPARE(int(refusal.SelectFrom), selectFrom);
    QCOMPARE(int(refusal.SelectLength), selectLength);
    // Refused text leaves the rule alone; a refused date leaves what was
    // written before the check.
    if (field == THolidayFormRefusal::hfText || field == THolidayFormRefusal::hfLastYear)
        QCOMPARE(fields(rule), fields(oddRule()));
    else
        QCOMPARE(rule.DayText, form.Text);
}

void TestHolidayRules::enabling_data()
{
    QTest::addColumn<THolidayForm>("form");
    QTest::addColumn<THolidayFormEnabling>("expected");
    //                                     page   year   last   check  num    day
    QTest::newRow("year, month, day") << form(hkYearMonthDay, 2026, 1, 1)
                                      << THolidayFormEnabling{false, true, false, true, false, true};
    QTest::newRow("year with n-th weekday") << nthForm(hkYearMonthDay, 2026, 1, 1, 1)
                                            << THolidayFormEnabling{false, true, false, true, true, false};
    QTest::newRow("ranged year") << ranged(form(hkYearMonthDay, 2026, 1, 1), hyRange, 2030)
                                 << THolidayFormEnabling{false, true, true, true, false, true};
    QTest::newRow("every year") << ranged(form(hkMonthDay, 2026, 1, 1), hyRange, 2030)
                                << THolidayFormEnabling{false, false, false, true, false, true};
    QTest::newRow("every year, n-th weekday") << nthForm(hkMonthDay, 2026, 1, 1, 1)
                                              << THolidayFormEnabling{false, false, false, true, true, false};
    THolidayForm weeklyNth = nthForm(hkDayOfWeek, 2026, 1, 1, 1);
    QTest::newRow("weekly") << weeklyNth << THolidayFormEnabling{true, false, false, false, false, false};
}

void TestHolidayRules::enabling()
{
    QFETCH(THolidayForm, form);
    QFETCH(THolidayFormEnabling, expected);
    const THolidayFormEnabling e = HolidayFormEnabling(form);
    QCOMPARE(e.WeekdayPage, expected.WeekdayPage);
    QCOMPARE(e.YearFields, expected.YearFields);
    QCOMPARE(e.LastYear, expected.LastYear);
    QCOMPARE(e.UseNumCheck, expected.UseNumCheck);
    QCOMPARE(e.NumFields, expected.NumFields);
    QCOMPARE(e.DayField, expected.DayField);
}

void TestHolidayRules::rowComparison_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("sign");
    QTest::newRow("dated rules in text order") << QStringLiteral("01月01日") << QStringLiteral("1999年以前の01月15日") << -1;
    QTest::newRow("before and after a year") << QStringLiteral("1999年以前の01月15日")
                                             << QStringLiteral("2000年以降の01月第2月曜日") << -1;
    QTest::newRow("a weekly rule after a dated one") << QStringLiteral("日曜日") << QStringLiteral("12月31日") << 1;
    QTest::newRow("a dated rule before a weekly one") << QStringLiteral("12月31日") << QStringLiteral("土曜日") << -1;
    QTest::newRow("Sunday before Saturday") << QStringLiteral("日曜日") << QStringLiteral("土曜日") << -1;
    QTest::newRow("by the second weekday letter") << QStringLiteral("月水曜日") << QStringLiteral("月火曜日") << 1;
    QTest::newRow("a letter before 曜") << QStringLiteral("日土曜日") << QStringLiteral("日曜日") << -1;
    QTest::newRow("the same weekdays") << QStringLiteral("月曜日") << QStringLiteral("月曜日") << 0;
    QTest::newRow("an empty weekly rule first") << QString() << QStringLiteral("01月01日") << -1;
}

void TestHolidayRules::rowComparison()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, sign);
    const int c = CompareDayRuleRows(a, b);
    QCOMPARE((c > 0) - (c < 0), sign);
    const int r = CompareDayRuleRows(b, a);
    QCOMPARE((r > 0) - (r < 0), -sign);
}

void TestHolidayRules::rowOrderOfAList()
{
    TZoDayItemList list;
    list.Add(weekly(TZoDaysOfWeek{zodwSaturday}));
    list.Add(TZoDayItem(1, 1, QStringLiteral("元日")));
    list.Add(weekly(TZoDaysOfWeek{zodwSunday}));
    list.Add(nthRule(dtYearMonthDayOfWeekNum, 1, TZoDaysOfWeek{zodwMonday}, 2, 2000, ytAfterThisYear));
    list.Add(TZoDayItem(1999, ytBeforeThisYear, 1, 15, QStringLiteral("成人の日")));
    list.Add(weekly(TZoDaysOfWeek{zodwSunday, zodwSaturday}));
    QCOMPARE(rowTexts(list), (QStringList{QStringLiteral("01月01日"), QStringLiteral("1999年以前の01月15日"),
                                          QStringLiteral("2000年以降の01月第2月曜日"), QStringLiteral("日土曜日"),
                                          QStringLiteral("日曜日"), QStringLiteral("土曜日")}));
}

void TestHolidayRules::deleteQuestion_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("question");
    QTest::newRow("one") << QStringList{QStringLiteral("誕生日")}
                         << QStringLiteral("「誕生日」\r\nを削除してもよろしいですか？");
    QTest::newRow("one without a text") << QStringList{QString()}
                                        << QStringLiteral("「」\r\nを削除してもよろしいですか？");
    QTest::newRow("three") << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}
                           << QStringLiteral("選択された3個の項目\r\nを削除してもよろしいですか？");
}

void TestHolidayRules::deleteQuestion()
{
    QFETCH(QStringList, texts);
    QFETCH(QString, question);
    QCOMPARE(DeleteDayRulesQuestion(texts), question);
}

void TestHolidayRules::dayOffIsAddedAndSaved()
{
    TTestHome home;
    TZoDateEx engine;
    engine.HolidayList()->Add(TZoDayItem(1, 1, QStringLiteral("元日")));
    QSignalSpy changed(&engine, &TZoCustomDateEx::Changed);
    TScriptedPrompter prompter;
    QVERIFY(AddDayOff(engine, home.paths(), QDate(2026, 12, 24), prompter));
    QVERIFY(AddDayOff(engine, home.paths(), QDate(2027, 1, 1), prompter));
    QCOMPARE(prompter.messages.size(), 0);
    QVERIFY(changed.count() >= 2);
    QCOMPARE(engine.GetDayText(QDate(2026, 12, 24)), QStringLiteral("休日"));
    // A holiday can be a day off as well.
    QCOMPARE(engine.GetDayText(QDate(2027, 1, 1)), QStringLiteral("元日,休日"));
    QCOMPARE(FileRules(home.paths().DayOffFile()),
             (QStringList{QStringLiteral("2026年12月24日 休日"), QStringLiteral("2027年01月01日 休日")}));
    QVERIFY(!QFileInfo::exists(home.paths().HolidayFile()));
}

void TestHolidayRules::dayOffOnADayThatAlreadyIsOne_data()
{
    QTest::addColumn<TZoDayItem>("existing");
    QTest::newRow("by a rule of that date") << TZoDayItem(2026, 12, 24, QStringLiteral("休日"));
    QTest::newRow("by a weekly rule") << weekly(TZoDaysOfWeek{zodwThursday});
    QTest::newRow("by an every-year rule") << TZoDayItem(12, 24, QStringLiteral("イブ"));
}

void TestHolidayRules::dayOffOnADayThatAlreadyIsOne()
{
    QFETCH(TZoDayItem, existing);
    TTestHome home;
    TZoDateEx engine;
    engine.CustomDayOffList()->Add(existing);
    const QString before = engine.GetDayText(QDate(2026, 12, 24));
    QVERIFY(IsCustomDayOff(engine, QDate(2026, 12, 24)));
    TScriptedPrompter prompter;
    QVERIFY(!AddDayOff(engine, home.paths(), QDate(2026, 12, 24), prompter));
    QCOMPARE(engine.CustomDayOffList()->Count(), 1);
    QCOMPARE(engine.GetDayText(QDate(2026, 12, 24)), before);
    QCOMPARE(prompter.messages.size(), 0);
    QVERIFY(!QFileInfo::exists(home.paths().DayOffFile()));
}

void TestHolidayRules::dayOffThatCannotBeSavedIsTakenBack()
{
    TTestHome home;
    // A folder where the file should be: no write can replace it.
    QVERIFY(QDir().mkpath(home.paths().DayOffFile()));
    TZoDateEx engine;
    TScriptedPrompter prompter;
    QVERIFY(!AddDayOff(engine, home.paths(), QDate(2026, 12, 24), prompter));
    QCOMPARE(engine.CustomDayOffList()->Count(), 0);
    QCOMPARE(prompter.kinds(), QStringList{QStringLiteral("error")});
    QVERIFY2(prompter.messages.first().text.startsWith(DayOffFileSaveError()), qPrintable(prompter.messages.first().text));
}

void TestHolidayRules::commitWritesStoredOrderAndChangesOnce()
{
    TTestHome home;
    TZoDateEx engine;
    // Working lists as the dialog holds them: the stored order reversed.
    TZoDayItemList holidays, daysOff, special;
    holidays.Add(TZoDayItem(2, 11, QStringLiteral("建国記念の日")));
    holidays.Add(TZoDayItem(1, 1, QStringLiteral("元日")));
    daysOff.Add(TZoDayItem(2026, 12, 29, QStringLiteral("added")));
    daysOff.Add(TZoDayItem(2026, 12, 28, QStringLiteral("stored")));
    special.Add(TZoDayItem(5, 5, QStringLiteral("誕生日")));
    QSignalSpy changed(&engine, &TZoCustomDateEx::Changed);
    TScriptedPrompter prompter;
    QVERIFY(CommitDayRules(engine, home.paths(), holidays, daysOff, special, prompter));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(prompter.messages.size(), 0);
    const QStringList storedHolidays{QStringLiteral("01月01日 元日"), QStringLiteral("02月11日 建国記念の日")};
    const QStringList storedDaysOff{QStringLiteral("2026年12月28日 stored"), QStringLiteral("2026年12月29日 added")};
    QCOMPARE(FileRules(home.paths().HolidayFile()), storedHolidays);
    QCOMPARE(FileRules(home.paths().DayOffFile()), storedDaysOff);
    QCOMPARE(FileRules(home.paths().SpecialDayFile()), QStringList{QStringLiteral("05月05日 誕生日")});
    QCOMPARE(RuleTexts(*engine.HolidayList()), storedHolidays);
    QCOMPARE(RuleTexts(*engine.CustomDayOffList()), storedDaysOff);
    QCOMPARE(engine.GetDayText(QDate(2027, 5, 5)), QStringLiteral("誕生日"));
}

void TestHolidayRules::commitThatCannotWriteChangesNothing()
{
    TTestHome home;
    QVERIFY(QDir().mkpath(home.paths().SpecialDayFile()));
    TZoDateEx engine;
    engine.HolidayList()->Add(TZoDayItem(1, 1, QStringLiteral("元日")));
    TZoDayItemList holidays, daysOff, special;
    special.Add(TZoDayItem(5, 5, QStringLiteral("誕生日")));
    QSignalSpy changed(&engine, &TZoCustomDateEx::Changed);
    TScriptedPrompter prompter;
    QVERIFY(!CommitDayRules(engine, home.paths(), holidays, daysOff, special, prompter));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(engine.HolidayList()->Count(), 1);
    QCOMPARE(engine.SpecialDayList()->Count(), 0);
    QCOMPARE(prompter.kinds(), QStringList{QStringLiteral("error")});
    QVERIFY2(prompter.messages.first().text.startsWith(SpecialDayFileSaveError()),
             qPrintable(prompter.messages.first().text));
}

// Views follow the engine alone: every way its answers can change is told.
void TestHolidayRules::engineAnnouncesItsChanges()
{
    TTestHome home;
    TZoDateEx engine;
    QSignalSpy changed(&engine, &TZoCustomDateEx::Changed);
    engine.SpecialDayList()->Add(TZoDayItem(5, 5, QStringLiteral("誕生日")));
    QCOMPARE(changed.count(), 1);
    engine.SpecialDayList()->Delete(0);
    QCOMPARE(changed.count(), 2);
    changed.clear();
    TScriptedPrompter prompter;
    QVERIFY(LoadDayFiles(engine, home.paths(), prompter, TDayFilesAccess::ReadOnly));
    QVERIFY(changed.count() >= 1);
    changed.clear();
    TZoDayItemList a, b, c;
    a.Add(TZoDayItem(1, 1, QStringLiteral("元日")));
    engine.ReplaceRules(a, b, c);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(engine.HolidayList()->Count(), 1);
}

QTEST_GUILESS_MAIN(TestHolidayRules)
#include "test_holidayrules.moc"
