#include "core/clock.h"
#include "core/cp932.h"
#include "core/typingaids.h"
#include "notes/notesview.h"
#include "schedule/alarmtimer.h"
#include "search/frmsearch.h"
#include "support/fixtures.h"
#include "support/scriptedprompter.h"
#include "support/startedwindow.h"
#include "support/testhome.h"
#include "ui/mainwindow.h"
#include "widgets/texteditmenu.h"

#include <QAction>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <QtTest>

namespace {

// A started window on a fixed 令和 day, past its first minute tick, with a
// folder that mentions 会議 in every store.
struct TTypingWindow : TStartedWindow
{
    TTypingWindow() : TStartedWindow(writeFolder, QDateTime(QDate(2026, 12, 9), QTime(14, 5))) {}

    static void writeFolder(TTestHome &home)
    {
        const QString data = home.programFolder();
        QDir().mkpath(data + QStringLiteral("Memo"));
        QDir().mkpath(data + QStringLiteral("Note/仕事"));
        home.write(data + QStringLiteral("Memo/20261201.txt"), Sjis("朝礼\r\n定例会議の準備\r\n"));
        home.write(data + QStringLiteral("Memo/notebook.txt"), Sjis("会議の記録\r\n"));
        home.write(data + QStringLiteral("todo.dat"), Sjis("0,会議室の予約\r\n"));
        home.write(data + QStringLiteral("Note/仕事/議事録.txt"), Sjis("第一回の会議\r\n"));
        TAlarmTimer store;
        TAlarm2 meeting;
        meeting.AlarmType = atDate;
        meeting.AlarmDateTime = {2026, 12, 15, 10, 0, 0x01};
        meeting.Lines = {QStringLiteral("会議")};
        store.AlarmList().Add(meeting);
        if (!store.SaveToFile(data + QStringLiteral("schedule.dat")).ok)
            qFatal("schedule fixture");
    }

    QStringList related(int list) const
    {
        QStringList captions;
        for (QAction *a : w->textEditMenu()->relatedList(list)->actions())
            captions << a->data().toString();
        return captions;
    }
};

void Select(QPlainTextEdit *editor, const QString &word)
{
    const qsizetype at = editor->toPlainText().indexOf(word);
    QTextCursor c(editor->document());
    c.setPosition(int(at));
    c.setPosition(int(at + word.size()), QTextCursor::KeepAnchor);
    editor->setTextCursor(c);
}

} // namespace

// The typing aids as the main window offers them.
class TestMainWindowTyping : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void commandsAreThere()
    {
        TTypingWindow s;
        QAction *sentences = s.w->action(QStringLiteral("acSentences"));
        QVERIFY(sentences);
        QCOMPARE(sentences->text(), QStringLiteral("短文登録(&T)..."));
        QCOMPARE(sentences->shortcut(), QKeySequence(QStringLiteral("Ctrl+T")));
        QVERIFY(sentences->isEnabled());
        QAction *keyWords = s.w->action(QStringLiteral("acKeyWords"));
        QVERIFY(keyWords->isEnabled());
        QCOMPARE(keyWords->shortcut(), QKeySequence(QStringLiteral("Ctrl+K")));
        QCOMPARE(keyWords->toolTip(), QStringLiteral("キーワードの登録・編集"));
    }

    void functionKeyInTheDailyMemo()
    {
        TTypingWindow s;
        WriteSentence(1, QStringLiteral("お世話になっております。"));
        QPlainTextEdit *memo = s.w->memMemo();
        QApplication::setActiveWindow(s.w.get());
        memo->setFocus();
        QVERIFY(QTest::qWaitForWindowActive(s.w.get()));
        QTRY_COMPARE(QApplication::focusWidget(), memo);
        QTest::keyClicks(memo, QStringLiteral("A"));
        QTest::keyClick(memo, Qt::Key_F2);
        QCOMPARE(memo->toPlainText(), QStringLiteral("Aお世話になっております。"));
    }

    void keyWordsAndDatesFromTheMenu()
    {
        TTypingWindow s;
        WriteKeyWords({QStringLiteral("打ち合わせ")});
        TTextEditMenu *menu = s.w->textEditMenu();
        menu->LoadKeyWords(); // as the keyword dialog leaves it
        QPlainTextEdit *memo = s.w->memMemo();
        menu->Prepare(memo);
        menu->keyWordsMenu()->actions().constFirst()->trigger();
        // The day's date in the era form, from the window's clock.
        QAction *era = menu->dateOnlyMenu()->actions().at(2);
        QCOMPARE(era->text(), QStringLiteral("令和8年12月9日"));
        era->trigger();
        QCOMPARE(memo->toPlainText(), QStringLiteral("打ち合わせ令和8年12月9日"));
    }

    void relatedItemsOpenTheirItems()
    {
        TTypingWindow s;
        s.w->ShowView(mvNotebook);
        QPlainTextEdit *notebook = s.w->memNotebook();
        QTRY_COMPARE(notebook->toPlainText(), QStringLiteral("会議の記録\n"));
        // Typed, not yet saved: the lists are of what the user sees.
        notebook->moveCursor(QTextCursor::End);
        notebook->insertPlainText(QStringLiteral("次の会議"));
        Select(notebook, QStringLiteral("会議"));
        TTextEditMenu *menu = s.w->textEditMenu();
        menu->Prepare(notebook);
        menu->FillRelatedItems();
        QCOMPARE(s.related(0), (QStringList{"<2026/12/01>定例会議の準備", "<雑記帳>会議の記録", "<雑記帳>次の会議"}));
        QCOMPARE(s.related(1), QStringList{"<2026/12/15 10:00>会議"});
        QCOMPARE(s.related(2), QStringList{"会議室の予約"});
        QCOMPARE(s.related(3), QStringList{"<仕事>議事録"});

        menu->relatedList(0)->actions().at(0)->trigger();
        QCOMPARE(int(s.w->currentView()), int(mvScheduleMemo));
        QCOMPARE(s.w->currentDate(), QDate(2026, 12, 1));
        QCOMPARE(s.w->memMemo()->textCursor().selectedText(), QStringLiteral("定例会議の準備"));

        menu->relatedList(3)->actions().at(0)->trigger();
        QCOMPARE(int(s.w->currentView()), int(mvNote));
        QCOMPARE(s.w->notesView()->memNote()->textCursor().selectedText(), QStringLiteral("会議"));

        menu->relatedList(1)->actions().at(0)->trigger();
        QCOMPARE(int(s.w->currentView()), int(mvScheduleMemo));
        QCOMPARE(s.w->currentDate(), QDate(2026, 12, 15));

        menu->relatedList(2)->actions().at(0)->trigger();
        QCOMPARE(int(s.w->currentView()), int(mvToDo));
        QVERIFY(s.prompter.messages.isEmpty());

        // A page being typed is looked through as it stands on the screen.
        menu->relatedList(3)->actions().at(0)->trigger();
        QPlainTextEdit *page = s.w->notesView()->memNote();
        page->moveCursor(QTextCursor::End);
        page->insertPlainText(QStringLiteral("懇親会"));
        Select(page, QStringLiteral("懇親会"));
        menu->Prepare(page);
        menu->FillRelatedItems();
        QCOMPARE(s.related(3), QStringList{"<仕事>議事録"});
    }

    void searchFieldHasTheMenu()
    {
        TTypingWindow s;
        s.w->ShowSearch();
        auto *field = s.w->searchWindow()->findChild<QComboBox *>(QStringLiteral("cmbSearchText"));
        QVERIFY(field);
        QCOMPARE(field->contextMenuPolicy(), Qt::CustomContextMenu);
        s.w->searchWindow()->close();
    }
};

QTEST_MAIN(TestMainWindowTyping)
#include "test_mainwindow_typing.moc"
