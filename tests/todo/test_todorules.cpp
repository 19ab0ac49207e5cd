// The ToDo list's rules without a window: each header section's order, the
// second-click reverse, the completion stamp, and the dialog's defaults,
// enabled states, switches and check on OK.
#include "core/datetime.h"
#include "todo/todoentry.h"
#include "todo/todorules.h"

#include <QtTest>

namespace {

// An item as a table row describes it.
struct TSpec
{
    TSpec(const QString &t = {}) : text(t) {}
    QString text;
    bool checked = false;
    bool urgent = false;
    bool important = false;
    QString limit; // "yyyy/MM/dd" or "yyyy/MM/dd HH:mm"; empty: none
    QString done;  // completion stamp "yyyy/MM/dd HH:mm"; empty: 0
};

// Picks the parse format by length: "2026/12/01" has 10 characters and uses the date-only format
// (midnight), while "2026/12/10 09:00" has 16 and also reads hour and minute. The parsed moment is
// then turned into the double that TToDo fields hold.
double at(const QString &text)
{
    const QDateTime moment = QDateTime::fromString(text, text.size() > 10 ? QStringLiteral("yyyy/MM/dd HH:mm")
                                                                          : QStringLiteral("yyyy/MM/dd"));
    return qmdt::fromDateTime(moment);
}

// Every item gets the same constructor argument, so only the fields taken from the spec differ
// between the two sides of a comparison. A limit turns on UseDate, and UseTime follows the same
// length rule as at(). An empty done string leaves CheckedDateTime at its default.
TToDo make(const TSpec &s)
{
    TToDo t(at(QStringLiteral("2026/12/01")));
    t.Text = s.text;
    t.Checked = s.checked;
    t.Urgent = s.urgent;
    t.Important = s.important;
    if (!s.limit.isEmpty()) {
        t.UseDate = true;
        t.UseTime = s.limit.size() > 10;
        t.LimitDateTime = at(s.limit);
    }
    if (!s.done.isEmpty())
        t.CheckedDateTime = at(s.done);
    return t;
}

// Only the direction of a comparison is tested, so any negative or positive magnitude from
// CompareToDo folds to -1 or 1.
int sign(int v)
{
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

// Lists the texts in the list's current order, so a sort result can be compared with one
// QStringList.
QStringList texts(const QList<TToDo *> &list)
{
    QStringList out;
    for (const TToDo *t : list)
        out << t->Text;
    return out;
}

} // namespace

// Needed before TSpec can be a column type in addColumn and a type read by QFETCH.
Q_DECLARE_METATYPE(TSpec)

class TestToDoRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void eachSectionComparesItsWay_data();
    void eachSectionComparesItsWay();
    void aSecondClickReversesUnlessSomethingChanged_data();
    void aSecondClickReversesUnlessSomethingChanged();
    void tickingStampsTheCompletion_data();
    void tickingStampsTheCompletion();
    void columnsShowLimitAndCompletion();
    void overdueIsPastTheLimitsMinuteOrDay_data();
    void overdueIsPastTheLimitsMinuteOrDay();
    void findsTheFirstItemHoldingTheText();

    void dialogDefaultsAndFilling();
    void enabledStatesFollowTheBoxes_data();
    void enabledStatesFollowTheBoxes();
    void switchingBoxesOffClearsWhatDependsOnThem_data();
    void switchingBoxesOffClearsWhatDependsOnThem();
    void okIsRefusedForMissingOrUnstorableText_data();
    void okIsRefusedForMissingOrUnstorableText();
    void theChoiceBecomesTheItem_data();
    void theChoiceBecomesTheItem();
};

void TestToDoRules::eachSectionComparesItsWay_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<TSpec>("a");
    QTest::addColumn<TSpec>("b");
    QTest::addColumn<int>("expected");

    const auto S = [](const char *text) { return TSpec{QString::fromUtf8(text)}; };
    TSpec doneEarly = S("済");
    doneEarly.checked = true;
    doneEarly.limit = QStringLiteral("2026/01/01");
    TSpec openLate = S("未");
    openLate.limit = QStringLiteral("2027/01/01");
    // Section 0 puts an open item first even though its limit, 2027/01/01, is a year after the
    // done item's limit.
    QTest::newRow("0: open before done, whatever the limits") << int(tsCheck) << openLate << doneEarly << -1;
    TSpec open = S("あ");
    // When both items are open, the one with a limit comes first.
    QTest::newRow("0: both open, a limit date first") << int(tsCheck) << openLate << open << -1;

    TSpec urgent = S("い");
    urgent.urgent = true;
    TSpec important = S("あ");
    important.important = true;
    QTest::newRow("1: urgent before important") << int(tsMarks) << urgent << important << -1;
    QTest::newRow("1: important before none") << int(tsMarks) << important << S("あ") << -1;
    TSpec urgentA = S("あ");
    urgentA.urgent = true;
    // Both items are urgent, so the text decides, and あ comes before い.
    QTest::newRow("1: two urgent ones by text") << int(tsMarks) << urgentA << urgent << -1;
    TSpec both = S("う");
    both.urgent = both.important = true;
    // Having both marks ranks above having only the urgent mark. The text would put あ first, so
    // the marks must be what decides here.
    QTest::newRow("1: urgent and important before urgent") << int(tsMarks) << both << urgentA << -1;

    TSpec dated = S("う");
    dated.limit = QStringLiteral("2026/12/10");
    QTest::newRow("2: a limit date before none") << int(tsLimit) << dated << S("あ") << -1;
    TSpec earlier = S("え");
    earlier.limit = QStringLiteral("2026/12/09 23:59");
    QTest::newRow("2: the earlier limit first") << int(tsLimit) << earlier << dated << -1;
    TSpec timed = S("あ");
    timed.limit = QStringLiteral("2026/12/10 09:00");
    // A date with no time counts as 00:00 of that day, so 2026/12/10 comes before 2026/12/10
    // 09:00, even though う would sort after あ by text.
    QTest::newRow("2: a day's date alone is its midnight") << int(tsLimit) << dated << timed << -1;
    TSpec sameUrgent = S("ん");
    sameUrgent.limit = timed.limit;
    sameUrgent.urgent = true;
    // The limits are equal, so the urgent mark puts ん ahead of あ, against the text order.
    QTest::newRow("2: the same limit, then the marks") << int(tsLimit) << sameUrgent << timed << -1;
    QTest::newRow("2: no limits, then the text") << int(tsLimit) << S("あ") << S("い") << -1;
    // Identical specs compare as 0 in both directions; the sort check below is skipped for this
    // row.
    QTest::newRow("2: equal") << int(tsLimit) << S("あ") << S("あ") << 0;

    TSpec stampedLate = S("あ");
    stampedLate.checked = true;
    stampedLate.done = QStringLiteral("2026/12/08 10:00");
    TSpec stampedEarly = S("い");
    stampedEarly.checked = true;
    stampedEarly.done = QStringLiteral("2026/12/01 10:00");
    QTest::newRow("3: a completion stamp before none") << int(tsCompleted) << stampedLate << dated << -1;
    QTest::newRow("3: the earlier stamp first") << int(tsCompleted) << stampedEarly << stampedLate << -1;
    TSpec unstampedTick = S("あ");
    unstampedTick.checked = true;
    // A ticked item without a stamp sorts like one without a completion.
    QTest::newRow("3: ticked without a stamp shows none") << int(tsCompleted) << stampedLate << unstampedTick << -1;
    TSpec untickedWithStamp = S("あ");
    untickedWithStamp.done = QStringLiteral("2026/12/01 10:00");
    // The unticked item's stamp, 12/01, is earlier than 12/08, yet it still comes second: a stamp
    // only counts while the item is ticked.
    QTest::newRow("3: an unticked item's old stamp is not shown")
        << int(tsCompleted) << stampedLate << untickedWithStamp << -1;
    // With no stamps on either side, the limit breaks the tie and the dated item comes first.
    QTest::newRow("3: no stamps, then the limit") << int(tsCompleted) << dated << S("あ") << -1;

    // The text comparison is case-sensitive by character code: 'B' (0x42) comes before 'a' (0x61).
    QTest::newRow("4: upper case before lower case") << int(tsText) << S("B") << S("a") << -1;
    QTest::newRow("4: hiragana before katakana") << int(tsText) << S("あ") << S("ア") << -1;
    QTest::newRow("4: by bytes, kanji before half-width kana") << int(tsText) << S("亜") << S("ｱ") << -1;
    // Text is compared character by character, not as numbers, so '1' < '9' puts "10" first.
    QTest::newRow("4: digits as characters") << int(tsText) << S("10") << S("9") << -1;
    // Only the text counts in section 4, so い sorts after the urgent あ and the result is 1.
    QTest::newRow("4: marks do not count") << int(tsText) << S("い") << urgentA << 1;
}

void TestToDoRules::eachSectionComparesItsWay()
{
    QFETCH(int, section);
    QFETCH(TSpec, a);
    QFETCH(TSpec, b);
    QFETCH(int, expected);
    const TToDo x = make(a);
    const TToDo y = make(b);
    // Swapping the arguments must flip the sign, so each row checks both orders.
    QCOMPARE(sign(CompareToDo(section, x, y)), expected);
    QCOMPARE(sign(CompareToDo(section, y, x)), -expected);

    // A sort of the two puts them in that order.
    QList<TToDo *> list{const_cast<TToDo *>(&y), const_cast<TToDo *>(&x)};
    // sortIndex starts at kNoToDoSort, so this first sort is ascending; the call must store the
    // section it sorted by.
    int sortIndex = kNoToDoSort;
    SortToDoDisplay(list, section, sortIndex);
    QCOMPARE(sortIndex, section);
    // The list starts as y, x, so for expected -1 the sort must move x to the front. Rows
    // expecting 0 or 1 check only the comparisons.
    if (expected < 0)
        QCOMPARE(list.first(), &x);
}

void TestToDoRules::aSecondClickReversesUnlessSomethingChanged_data()
{
    QTest::addColumn<QList<int>>("clicks"); // kNoToDoSort stands for a tick in between
    QTest::addColumn<QStringList>("expected");
    const int none = kNoToDoSort;
    // Ascending by limit: 早 (12/01 08:00), 中 (12/10), 遅 (12/20), and 無, which has no limit, comes
    // last.
    QTest::newRow("one click sorts ascending") << QList<int>{tsLimit} << QStringList{"早", "中", "遅", "無"};
    // The reverse flips the whole ascending order, which moves the item without a limit to the
    // front.
    QTest::newRow("a second click reverses") << QList<int>{tsLimit, tsLimit} << QStringList{"無", "遅", "中", "早"};
    QTest::newRow("a third click reverses back")
        << QList<int>{tsLimit, tsLimit, tsLimit} << QStringList{"早", "中", "遅", "無"};
    QTest::newRow("a change in between sorts ascending again")
        << QList<int>{tsLimit, tsLimit, none, tsLimit} << QStringList{"早", "中", "遅", "無"};
    // A click on a different section than the one in sortIndex sorts that section ascending
    // instead of reversing.
    QTest::newRow("another section sorts by its own")
        << QList<int>{tsLimit, tsText} << QStringList{"早", "遅", "中", "無"};
}

void TestToDoRules::aSecondClickReversesUnlessSomethingChanged()
{
    QFETCH(QList<int>, clicks);
    QFETCH(QStringList, expected);
    TSpec late{QStringLiteral("遅")}, early{QStringLiteral("早")}, middle{QStringLiteral("中")};
    late.limit = QStringLiteral("2026/12/20");
    early.limit = QStringLiteral("2026/12/01 08:00");
    middle.limit = QStringLiteral("2026/12/10");
    // The items start out of order on purpose, with the no-limit item second, so the first click
    // has to move everything.
    TToDo items[] = {make(late), make(TSpec{QStringLiteral("無")}), make(early), make(middle)};
    QList<TToDo *> list;
    for (TToDo &t : items)
        list << &t;
    // sortIndex carries the last sorted section from one click to the next. This is how
    // SortToDoDisplay tells a repeated click from a new one.
    int sortIndex = kNoToDoSort;
    for (int section : clicks) {
        if (section == kNoToDoSort)
            sortIndex = kNoToDoSort; // what a tick, an add or an edit does
        else
            SortToDoDisplay(list, section, sortIndex);
    }
    QCOMPARE(texts(list), expected);
}

void TestToDoRules::tickingStampsTheCompletion_data()
{
    QTest::addColumn<bool>("wasChecked");
    QTest::addColumn<QString>("oldStamp");
    QTest::addColumn<bool>("tick");
    QTest::addColumn<QString>("expectedStamp");
    const QString old = QStringLiteral("2026/11/30 18:00");
    const QString now = QStringLiteral("2026/12/09 09:30");
    // Ticking sets the stamp to the given now, whether or not an old stamp is there.
    QTest::newRow("ticking an open item stamps now") << false << QString() << true << now;
    QTest::newRow("ticking again after an untick stamps anew") << false << old << true << now;
    // Unticking leaves CheckedDateTime alone; the completion column hides it, as the column test
    // shows.
    QTest::newRow("unticking keeps the old stamp") << true << old << false << old;
    // Ticking an item that is already ticked does not restamp it.
    QTest::newRow("a tick of a done item keeps its stamp") << true << old << true << old;
}

void TestToDoRules::tickingStampsTheCompletion()
{
    QFETCH(bool, wasChecked);
    QFETCH(QString, oldStamp);
    QFETCH(bool, tick);
    QFETCH(QString, expectedStamp);
    TSpec s{QStringLiteral("買い物")};
    s.checked = wasChecked;
    s.done = oldStamp;
    TToDo item = make(s);
    // Now is passed in, so the expected stamp is fixed and does not depend on the clock.
    TickToDo(item, tick, at(QStringLiteral("2026/12/09 09:30")));
    QCOMPARE(item.Checked, tick);
    // The stamp is compared as text to the minute, which is the precision the rows give.
    QCOMPARE(todofmt::Moment(item.CheckedDateTime).toString(QStringLiteral("yyyy/MM/dd HH:mm")), expectedStamp);
}

void TestToDoRules::columnsShowLimitAndCompletion()
{
    TSpec s{QStringLiteral("a")};
    // An item without a limit shows an empty limit column.
    QCOMPARE(ToDoLimitColumnText(make(s)), QString());
    s.limit = QStringLiteral("2026/12/10");
    // A date-only limit shows without a time, because make leaves UseTime false for a 10-character
    // limit.
    QCOMPARE(ToDoLimitColumnText(make(s)), QStringLiteral("2026/12/10"));
    s.limit = QStringLiteral("2026/12/10 07:05");
    QCOMPARE(ToDoLimitColumnText(make(s)), QStringLiteral("2026/12/10 07:05"));

    s.done = QStringLiteral("2026/12/09 21:40");
    // A stamp alone is not enough; the column also needs the tick.
    QCOMPARE(ToDoCompletedColumnText(make(s)), QString()); // not ticked
    s.checked = true;
    QCOMPARE(ToDoCompletedColumnText(make(s)), QStringLiteral("2026/12/09 21:40"));
    s.done.clear();
    // A ticked item with a zero stamp shows an empty column, not a zero date.
    QCOMPARE(ToDoCompletedColumnText(make(s)), QString()); // ticked in a file that kept no stamp
}

void TestToDoRules::overdueIsPastTheLimitsMinuteOrDay_data()
{
    QTest::addColumn<QString>("limit");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("overdue");
    // Now is 2026/12/09 09:30:20.
    QTest::newRow("the limit's minute is still on time") << "2026/12/09 09:30" << false << false;
    QTest::newRow("a minute later it is overdue") << "2026/12/09 09:29" << false << true;
    // A date-only limit is compared by day, not against its 00:00 moment, so it is on time all
    // day.
    QTest::newRow("today's date is on time all day") << "2026/12/09" << false << false;
    QTest::newRow("yesterday's date is overdue") << "2026/12/08" << false << true;
    QTest::newRow("a done item is never overdue") << "2026/12/08" << true << false;
    // An empty limit leaves UseDate false in make, and such an item is never overdue.
    QTest::newRow("no limit, never overdue") << "" << false << false;
}

void TestToDoRules::overdueIsPastTheLimitsMinuteOrDay()
{
    QFETCH(QString, limit);
    QFETCH(bool, checked);
    QFETCH(bool, overdue);
    TSpec s{QStringLiteral("a")};
    s.limit = limit;
    s.checked = checked;
    QCOMPARE(IsToDoOverdue(make(s), QDateTime(QDate(2026, 12, 9), QTime(9, 30, 20))), overdue);
}

void TestToDoRules::findsTheFirstItemHoldingTheText()
{
    // Both texts contain 資料, so the search must return the first match.
    TToDo a = make({QStringLiteral("会議の資料")}), b = make({QStringLiteral("資料の印刷")});
    const QList<TToDo *> list{&a, &b};
    // FindToDoByText gives the list index of the first item whose text contains the string, or -1
    // if none does.
    QCOMPARE(FindToDoByText(list, QStringLiteral("資料")), 0);
    QCOMPARE(FindToDoByText(list, QStringLiteral("印刷")), 1);
    QCOMPARE(FindToDoByText(list, QStringLiteral("ない")), -1);
    a.Checked = true;
    // Only a's tick was set, so the count is 1 out of 2.
    QCOMPARE(CountCheckedToDo(list), 1);
}

void TestToDoRules::dialogDefaultsAndFilling()
{
    const QDate today(2026, 12, 9);
    // A new entry starts empty and unmarked, with no limit and no notice; its date field is preset
    // to the given day and its time to 0:00.
    const TToDoEntry fresh = NewToDoEntry(today);
    QCOMPARE(fresh.Text, QString());
    QVERIFY(!fresh.Urgent && !fresh.Important && !fresh.UseDate && !fresh.UseTime);
    QCOMPARE(fresh.Date, today);
    QCOMPARE(fresh.Hour, 0);
    QCOMPARE(fresh.Minute, 0);
    QCOMPARE(fresh.Notice, TToDoEntry::enNone);

    TSpec s{QStringLiteral("歯医者")};
    s.urgent = true;
    s.limit = QStringLiteral("2026/12/24 15:45");
    TToDo item = make(s);
    item.PrevAlert.Kind = AlertByMinutes;
    item.PrevAlert.Amount = 15;
    // The entry takes the limit apart into Date, Hour and Minute, and turns the item's alert kind
    // into a notice choice: AlertByMinutes with 15 gives enByMinutes with 15 minutes.
    const TToDoEntry filled = ToDoEntryOf(item, today);
    QCOMPARE(filled.Text, QStringLiteral("歯医者"));
    QVERIFY(filled.Urgent && !filled.Important && filled.UseDate && filled.UseTime);
    QCOMPARE(filled.Date, QDate(2026, 12, 24));
    QCOMPARE(filled.Hour, 15);
    QCOMPARE(filled.Minute, 45);
    QCOMPARE(filled.Notice, TToDoEntry::enByMinutes);
    QCOMPARE(filled.Minutes, 15);

    // Without a limit the date field shows today, the time 0:00.
    const TToDoEntry noLimit = ToDoEntryOf(make({QStringLiteral("x")}), today);
    QCOMPARE(noLimit.Date, today);
    QCOMPARE(noLimit.Hour, 0);
    item.PrevAlert.Kind = AlertByDays;
    item.PrevAlert.Amount = 300; // beyond what the field holds
    // An alert amount larger than the days field can hold is clamped to kToDoMaxAlertDays.
    QCOMPARE(ToDoEntryOf(item, today).Days, kToDoMaxAlertDays);
}

void TestToDoRules::enabledStatesFollowTheBoxes_data()
{
    QTest::addColumn<bool>("useDate");
    QTest::addColumn<bool>("useTime");
    QTest::addColumn<int>("notice");
    // date field, time box, hour/minute, by days, by minutes, days field, minutes field
    QTest::addColumn<QList<bool>>("enabled");
    // With no date, everything that depends on it is disabled, whatever the notice.
    QTest::newRow("no limit") << false << false << int(TToDoEntry::enNone)
                              << QList<bool>{false, false, false, false, false, false, false};
    // A date enables the time box and the by-days choice. By-minutes stays off until a time is
    // set, and each amount field is on only while its own notice kind is chosen.
    QTest::newRow("a date") << true << false << int(TToDoEntry::enNone)
                            << QList<bool>{true, true, false, true, false, false, false};
    QTest::newRow("a date, notice by days")
        << true << false << int(TToDoEntry::enByDays) << QList<bool>{true, true, false, true, false, true, false};
    QTest::newRow("date and time") << true << true << int(TToDoEntry::enNone)
                                   << QList<bool>{true, true, true, true, true, false, false};
    QTest::newRow("date and time, by minutes")
        << true << true << int(TToDoEntry::enByMinutes) << QList<bool>{true, true, true, true, true, false, true};
    QTest::newRow("date and time, by days")
        << true << true << int(TToDoEntry::enByDays) << QList<bool>{true, true, true, true, true, true, false};
}

void TestToDoRules::enabledStatesFollowTheBoxes()
{
    QFETCH(bool, useDate);
    QFETCH(bool, useTime);
    QFETCH(int, notice);
    QFETCH(QList<bool>, enabled);
    TToDoEntry e;
    e.UseDate = useDate;
    e.UseTime = useTime;
    e.Notice = TToDoEntry::TNotice(notice);
    const TToDoEnables on = ToDoEnables(e);
    // The fields are listed in the same order as the column comment above, so each row's booleans
    // line up with them.
    QCOMPARE((QList<bool>{on.Date, on.UseTime, on.Time, on.ByDays, on.ByMinutes, on.DaysField, on.MinutesField}),
             enabled);
}

void TestToDoRules::switchingBoxesOffClearsWhatDependsOnThem_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("on");
    QTest::addColumn<int>("noticeBefore");
    QTest::addColumn<bool>("useTimeAfter");
    QTest::addColumn<int>("noticeAfter");
    QTest::newRow("date off: no time, no notice")
        << "date" << false << int(TToDoEntry::enByMinutes) << false << int(TToDoEntry::enNone);
    QTest::newRow("date on keeps the rest")
        << "date" << true << int(TToDoEntry::enByDays) << true << int(TToDoEntry::enByDays);
    // Without a time, a notice in minutes cannot be kept, so it becomes a notice in days.
    QTest::newRow("time off: by minutes becomes by days")
        << "time" << false << int(TToDoEntry::enByMinutes) << false << int(TToDoEntry::enByDays);
    QTest::newRow("time off keeps by days")
        << "time" << false << int(TToDoEntry::enByDays) << false << int(TToDoEntry::enByDays);
    QTest::newRow("time off keeps no notice")
        << "time" << false << int(TToDoEntry::enNone) << false << int(TToDoEntry::enNone);
}

void TestToDoRules::switchingBoxesOffClearsWhatDependsOnThem()
{
    QFETCH(QString, box);
    QFETCH(bool, on);
    QFETCH(int, noticeBefore);
    QFETCH(bool, useTimeAfter);
    QFETCH(int, noticeAfter);
    TToDoEntry e;
    // Both boxes start on, so each row shows only what the one switch changes.
    e.UseDate = e.UseTime = true;
    e.Notice = TToDoEntry::TNotice(noticeBefore);
    if (box == QLatin1String("date"))
        SwitchToDoUseDate(e, on);
    else
        SwitchToDoUseTime(e, on);
    QCOMPARE(e.UseTime, useTimeAfter);
    QCOMPARE(int(e.Notice), noticeAfter);
}

void TestToDoRules::okIsRefusedForMissingOrUnstorableText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message"); // empty: accepted
    QTest::addColumn<bool>("information");
    QTest::addColumn<int>("selectFrom");
    QTest::addColumn<int>("selectLength");
    const QString missing = QStringLiteral("備忘録に登録する文章を入力してください");
    // A missing text gives an information message with an empty selection.
    QTest::newRow("empty") << "" << missing << true << 0 << 0;
    // Blanks and tabs alone count as missing, so the check looks at the trimmed text.
    QTest::newRow("blanks and a tab") << " \t " << missing << true << 0 << 0;
    // Surrounding blanks are allowed if something else is left; the text itself is not changed, as
    // the last test shows.
    QTest::newRow("a text") << " 牛乳を買う "
                            << "" << true << 0 << 0;
    // selectFrom and selectLength count UTF-16 units: the emoji starts at index 2 and takes 2
    // units as a surrogate pair. The message gives its position counted from 1.
    QTest::newRow("an emoji CP932 cannot hold")
        << QStringLiteral("寿司🍣を予約") << QStringLiteral("「🍣」(1行目の3文字目) は保存できません。") << false << 2
        << 2;
    QTest::newRow("a character outside CP932")
        << QStringLiteral("Ærø") << QStringLiteral("「Æ」(1行目の1文字目) は保存できません。") << false << 0 << 1;
}

void TestToDoRules::okIsRefusedForMissingOrUnstorableText()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(bool, information);
    QFETCH(int, selectFrom);
    QFETCH(int, selectLength);
    TToDoEntry e;
    e.Text = text;
    const std::optional<TToDoEntryProblem> problem = CheckToDoEntry(e);
    // An empty message column means the entry must be accepted, with no problem returned.
    QCOMPARE(problem.has_value(), !message.isEmpty());
    if (!problem)
        return;
    QCOMPARE(problem->message, message);
    // Missing text is information, while an unstorable character is not, so the dialog can show
    // them in different ways.
    QCOMPARE(problem->information, information);
    QCOMPARE(int(problem->selectFrom), selectFrom);
    QCOMPARE(int(problem->selectLength), selectLength);
}

void TestToDoRules::theChoiceBecomesTheItem_data()
{
    QTest::addColumn<bool>("editing");
    QTest::addColumn<bool>("useTime");
    QTest::addColumn<int>("notice");
    QTest::addColumn<int>("expectedKind");
    QTest::addColumn<int>("expectedAmount");
    QTest::addColumn<QString>("expectedLimit");
    // The item had a 2-day notice before.
    QTest::newRow("new, no notice") << false << true << int(TToDoEntry::enNone) << int(NoAlert) << 2
                                    << "2026/12/24 15:45";
    // Without a time, the limit becomes 00:00 of the date. The hour and minute the entry holds are
    // dropped.
    QTest::newRow("new, by days") << false << false << int(TToDoEntry::enByDays) << int(AlertByDays) << 7
                                  << "2026/12/24 00:00";
    QTest::newRow("new, by minutes") << false << true << int(TToDoEntry::enByMinutes) << int(AlertByMinutes) << 15
                                     << "2026/12/24 15:45";
    QTest::newRow("edit, by minutes with a time")
        << true << true << int(TToDoEntry::enByMinutes) << int(AlertByMinutes) << 15 << "2026/12/24 15:45";
    // When editing, a by-minutes choice without a time does not apply, and the item keeps its
    // earlier 2-day notice. A new item takes the choice instead.
    QTest::newRow("edit, by minutes without a time keeps the notice")
        << true << false << int(TToDoEntry::enByMinutes) << int(AlertByDays) << 2 << "2026/12/24 00:00";
}

void TestToDoRules::theChoiceBecomesTheItem()
{
    QFETCH(bool, editing);
    QFETCH(bool, useTime);
    QFETCH(int, notice);
    QFETCH(int, expectedKind);
    QFETCH(int, expectedAmount);
    QFETCH(QString, expectedLimit);
    TSpec s{QStringLiteral("古い")};
    s.checked = true;
    s.done = QStringLiteral("2026/12/01 12:00");
    TToDo item = make(s);
    // The item starts ticked and stamped, with an earlier alert and alarm time set, so the test
    // can see what the apply step clears and what it keeps.
    item.PrevAlert.Kind = AlertByDays;
    item.PrevAlert.Amount = 2;
    item.PrevAlert.LastAlerted = at(QStringLiteral("2026/12/08 09:00"));
    item.AlarmedDateTime = at(QStringLiteral("2026/12/08 09:00"));

    TToDoEntry e;
    e.Text = QStringLiteral(" 新しい ");
    e.Important = true;
    e.UseDate = true;
    e.Date = QDate(2026, 12, 24);
    e.UseTime = useTime;
    e.Hour = 15;
    e.Minute = 45;
    e.Notice = TToDoEntry::TNotice(notice);
    e.Days = 7;
    e.Minutes = 15;
    // editing decides how the notice choice is applied, as the rows show.
    ApplyToDoEntry(e, item, editing);

    // The entry's text is stored as it was typed, blanks included, even though the check trims
    // before testing.
    QCOMPARE(item.Text, QStringLiteral(" 新しい ")); // as typed, not trimmed
    QVERIFY(item.Important && !item.Urgent && item.UseDate);
    QCOMPARE(item.UseTime, useTime);
    QCOMPARE(todofmt::Moment(item.LimitDateTime).toString(QStringLiteral("yyyy/MM/dd HH:mm")), expectedLimit);
    QCOMPARE(int(item.PrevAlert.Kind), expectedKind);
    QCOMPARE(item.PrevAlert.Amount, expectedAmount);
    // It may alarm and notify again; its tick is the user's, not the dialog's.
    QCOMPARE(item.AlarmedDateTime, 0.0);
    QCOMPARE(item.PrevAlert.LastAlerted, 0.0);
    QVERIFY(item.Checked);
    // The completion stamp is kept exactly, together with the tick.
    QCOMPARE(item.CheckedDateTime, at(QStringLiteral("2026/12/01 12:00")));
}

// Runs the tests with a non-GUI application object, since none of these rules needs a window.
QTEST_GUILESS_MAIN(TestToDoRules)
#include "test_todorules.moc"
