// The ToDo list's commands on the store: what each changes, which change
// signal it gives, that todo.dat is written at once, and the questions of
// the deletions.
#include "core/appglobal.h"
#include "core/clock.h"
#include "core/cp932.h"
#include "core/datetime.h"
#include "core/settingskeys.h"
#include "support/scriptedprompter.h"
#include "support/testhome.h"
#include "todo/todocommands.h"
#include "todo/todofile.h"
#include "todo/todorules.h"
#include "todo/todotimer.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// A store of three items (one ticked) saved in a private data folder.
struct TFixture
{
    TTestHome home;
    TScriptedPrompter prompter;
    TFixedClock clock{QDateTime(QDate(2026, 12, 9), QTime(9, 30))};
    TToDoTimer store;
    int saves = 0;
    TToDoCommands commands{store, prompter, clock, [this] {
                               ++saves;
                               return SaveToDoList(home.paths().ToDoFile(), store.Items()).ok;
                           }};

    explicit TFixture(bool askBeforeDelete = true)
    {
        setting::SetDeleteMessage(askBeforeDelete);
        for (const char *text : {"牛乳", "会議の資料", "年賀状"}) {
            auto t = std::make_unique<TToDo>(0);
            t->Text = QString::fromUtf8(text);
            store.Items().Add(std::move(t));
        }
        store.Items().Display[1]->Checked = true;
        store.Items().Display[1]->CheckedDateTime = qmdt::fromDateTime(QDateTime(QDate(2026, 12, 1), QTime(8, 0)));
    }
    QStringList shown() const
    {
        QStringList out;
        for (const TToDo *t : store.Items().Display)
            out << t->Text;
        return out;
    }
    QStringList fileLines() const
    {
        QStringList lines = cp932::decode(home.read(home.paths().ToDoFile())).split(QStringLiteral("\r\n"));
        lines.removeLast(); // after the last line end
        return lines;
    }
};

} // namespace

class TestToDoCommands : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void deletingAsksWhenTheSettingSaysSo_data();
    void deletingAsksWhenTheSettingSaysSo();
    void addingAppendsAndSaves();
    void editingChangesTheItemInPlace();
    void tickingChangesOneItemAndStampsIt();
    void sortingSavesTheNewOrder();
    void aChangeForgetsTheSort_data();
    void aChangeForgetsTheSort();
};

void TestToDoCommands::deletingAsksWhenTheSettingSaysSo_data()
{
    QTest::addColumn<bool>("checkedOnes"); // delete-checked, else the selected (first) item
    QTest::addColumn<bool>("ask");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QStringList>("questions");
    QTest::addColumn<QStringList>("left");
    const QString one = QStringLiteral("選択された備忘録を削除しますか?");
    const QString all = QStringLiteral("チェックされた備忘録項目を全部削除しますか?");
    QTest::newRow("delete, asked, yes") << false << true << true << QStringList{one}
                                        << QStringList{"会議の資料", "年賀状"};
    QTest::newRow("delete, asked, no") << false << true << false << QStringList{one}
                                       << QStringList{"牛乳", "会議の資料", "年賀状"};
    QTest::newRow("delete, not asked") << false << false << false << QStringList{}
                                       << QStringList{"会議の資料", "年賀状"};
    QTest::newRow("delete checked, asked, yes")
        << true << true << true << QStringList{all} << QStringList{"牛乳", "年賀状"};
    QTest::newRow("delete checked, asked, no")
        << true << true << false << QStringList{all} << QStringList{"牛乳", "会議の資料", "年賀状"};
    QTest::newRow("delete checked, not asked")
        << true << false << false << QStringList{} << QStringList{"牛乳", "年賀状"};
}

void TestToDoCommands::deletingAsksWhenTheSettingSaysSo()
{
    QFETCH(bool, checkedOnes);
    QFETCH(bool, ask);
    QFETCH(bool, answer);
    QFETCH(QStringList, questions);
    QFETCH(QStringList, left);
    TFixture f(ask);
    f.prompter.answers << answer;
    QSignalSpy changed(&f.store, &TToDoTimer::Changed);
    if (checkedOnes)
        f.commands.DeleteChecked();
    else
        QCOMPARE(f.commands.Delete(f.store.Items().Display.first()), left.size() == 2);
    QCOMPARE(f.prompter.texts(), questions);
    QCOMPARE(f.prompter.kinds(), QStringList(questions.size(), QStringLiteral("confirm")));
    QCOMPARE(f.shown(), left);
    const bool deleted = left.size() == 2;
    // The timer watches exactly what the list shows; the file has it at once.
    QCOMPARE(f.store.Items().Count(), int(left.size()));
    QCOMPARE(changed.size(), deleted ? 1 : 0);
    QCOMPARE(f.saves, deleted ? 1 : 0);
    if (deleted) {
        QCOMPARE(f.fileLines().size(), 2);
        QVERIFY(f.fileLines().first().contains(left.first()));
    }
}

void TestToDoCommands::addingAppendsAndSaves()
{
    TFixture f;
    QSignalSpy changed(&f.store, &TToDoTimer::Changed);
    TToDoEntry e = NewToDoEntry(QDate(2026, 12, 9));
    e.Text = QStringLiteral("電話, \"折り返し\"");
    e.Urgent = true;
    e.UseDate = e.UseTime = true;
    e.Hour = 9;
    e.Minute = 32;
    TToDo *added = f.commands.Add(e);
    QCOMPARE(f.store.Items().Display.last(), added);
    QCOMPARE(f.store.Items().Count(), 4);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(f.saves, 1);
    QCOMPARE(f.fileLines().last(),
             QStringLiteral("0,\"電話, \"\"折り返し\"\"\",2026/12/09,09:32:00,0,,,,1899/12/30,00:00:00,1,0,"));
}

void TestToDoCommands::editingChangesTheItemInPlace()
{
    TFixture f;
    TToDo *meeting = f.store.Items().Display[1];
    meeting->AlarmedDateTime = 1;
    QSignalSpy changed(&f.store, &TToDoTimer::Changed);
    QSignalSpy one(&f.store, &TToDoTimer::ItemChanged);
    TToDoEntry e = ToDoEntryOf(*meeting, QDate(2026, 12, 9));
    e.Text = QStringLiteral("会議の資料を印刷");
    f.commands.Edit(*meeting, e);
    QCOMPARE(f.shown(), (QStringList{"牛乳", "会議の資料を印刷", "年賀状"}));
    QCOMPARE(changed.size(), 0);
    QCOMPARE(one.size(), 1);
    QCOMPARE(one.first().first().value<TToDo *>(), meeting);
    QCOMPARE(meeting->AlarmedDateTime, 0.0);
    QVERIFY(meeting->Checked);
    QCOMPARE(f.fileLines()[1], QStringLiteral("1,会議の資料を印刷,,,0,,,,,,0,0,\"2026/12/01 08:00\""));
}

void TestToDoCommands::tickingChangesOneItemAndStampsIt()
{
    TFixture f;
    TToDo *milk = f.store.Items().Display[0];
    QSignalSpy changed(&f.store, &TToDoTimer::Changed);
    QSignalSpy one(&f.store, &TToDoTimer::ItemChanged);
    f.commands.SetChecked(*milk, true);
    QCOMPARE(changed.size(), 0); // not the whole list
    QCOMPARE(one.size(), 1);
    QVERIFY(f.fileLines()[0].endsWith(QStringLiteral(",\"2026/12/09 09:30\"")));

    f.clock.advanceSecs(3600);
    f.commands.SetChecked(*milk, false);
    QCOMPARE(f.fileLines()[0], QStringLiteral("0,牛乳,,,0,,,,,,0,0,"));
    f.commands.SetChecked(*milk, true);
    QVERIFY(f.fileLines()[0].endsWith(QStringLiteral(",\"2026/12/09 10:30\"")));
    QCOMPARE(f.saves, 3);
}

void TestToDoCommands::sortingSavesTheNewOrder()
{
    TFixture f;
    QSignalSpy changed(&f.store, &TToDoTimer::Changed);
    f.commands.Sort(tsCheck);
    QCOMPARE(f.shown(), (QStringList{"牛乳", "年賀状", "会議の資料"}));
    QCOMPARE(f.commands.SortIndex(), int(tsCheck));
    QCOMPARE(changed.size(), 1);
    QVERIFY(f.fileLines()[2].startsWith(QStringLiteral("1,会議の資料,")));
    f.commands.Sort(tsCheck);
    QCOMPARE(f.shown(), (QStringList{"会議の資料", "年賀状", "牛乳"}));
    // A section that is not there changes nothing.
    f.commands.Sort(kToDoSectionCount);
    QCOMPARE(f.saves, 2);
}

void TestToDoCommands::aChangeForgetsTheSort_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("add") << "add";
    QTest::newRow("edit") << "edit";
    QTest::newRow("tick") << "tick";
    QTest::newRow("untick") << "untick";
}

void TestToDoCommands::aChangeForgetsTheSort()
{
    QFETCH(QString, change);
    TFixture f;
    f.commands.Sort(tsText);
    QCOMPARE(f.commands.SortIndex(), int(tsText));
    TToDo *first = f.store.Items().Display[0];
    if (change == QLatin1String("add"))
        f.commands.Add(NewToDoEntry(QDate(2026, 12, 9)));
    else if (change == QLatin1String("edit"))
        f.commands.Edit(*first, ToDoEntryOf(*first, QDate(2026, 12, 9)));
    else
        f.commands.SetChecked(*f.store.Items().Display[1], change == QLatin1String("tick"));
    QCOMPARE(f.commands.SortIndex(), kNoToDoSort);
    // So the next click on the same section sorts instead of reversing.
    f.commands.Sort(tsText);
    QCOMPARE(f.commands.SortIndex(), int(tsText));
}

QTEST_GUILESS_MAIN(TestToDoCommands)
#include "test_todocommands.moc"
