#include "calendar/zocalendarcontrol.h"
#include "core/appglobal.h"
#include "core/profile.h"
#include "core/safefile.h"
#include "folder/opendatafolder.h"
#include "notes/memostore.h"
#include "schedule/showschedules.h"
#include "support/startedwindow.h"
#include "ui/application.h"
#include "ui/mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTimer>
#include <QtTest>

namespace {


QPlainTextEdit *editorOf(const TStartedWindow &s, const QString &kind)
{
    return kind == QLatin1String("monthly") ? s.w->memMonthlyMemo() : s.w->memMemo();
}

// Moves the calendar or the folder the way `path` says.
void leaveBy(TStartedWindow &s, const QString &path)
{
    if (path == QLatin1String("click"))
        s.w->calendar()->SetCurrentDate(QDate(2026, 12, 14));
    else if (path == QLatin1String("folder"))
        s.w->dataFolderMenu()->actions().last()->trigger();
    else
        s.w->action(path)->trigger();
}

} // namespace

class TestSaveFailure : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void leavingKeepsTextThatCannotBeSaved_data();
    void leavingKeepsTextThatCannotBeSaved();
    void exitAsksBeforeDroppingUnsavedText_data();
    void exitAsksBeforeDroppingUnsavedText();
    void unattendedExitKeepsUnsavedTextForTheNextStart();
    void closingSchedulesOutliveTheQuitAtExit();
};

void TestSaveFailure::leavingKeepsTextThatCannotBeSaved_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<bool>("stays");
    const QString day = QStringLiteral("20261209.txt");
    const QString month = QStringLiteral("202612.txt");
    const QString dayFailed = QStringLiteral("メモの保存に失敗しました。");
    const QString monthFailed = QStringLiteral("今月のメモの保存に失敗しました。");
    QTest::newRow("daily memo, 翌日") << "daily" << "acNextDay" << day << dayFailed << true;
    QTest::newRow("daily memo, calendar click") << "daily" << "click" << day << dayFailed << true;
    QTest::newRow("daily memo, 翌月") << "daily" << "acNextMonth" << day << dayFailed << true;
    QTest::newRow("daily memo, folder switch") << "daily" << "folder" << day << dayFailed << true;
    QTest::newRow("monthly memo, 翌月") << "monthly" << "acNextMonth" << month << monthFailed << true;
    QTest::newRow("monthly memo, folder switch") << "monthly" << "folder" << month << monthFailed << true;
    // The month's memo stays in its editor on another day of the month.
    QTest::newRow("monthly memo, 翌日") << "monthly" << "acNextDay" << month << monthFailed << false;
}

// A day, month or folder change while the memo cannot be written (a full
// disk) would load another file over the typed text: the window stays where
// the text is and says why; once space is back the same step saves and moves.
void TestSaveFailure::leavingKeepsTextThatCannotBeSaved()
{
    QFETCH(QString, kind);
    QFETCH(QString, path);
    QFETCH(QString, file);
    QFETCH(QString, failure);
    QFETCH(bool, stays);
    TStartedWindow s([](TTestHome &home) {
        RegisterTwoFolders(home);
        TProfileFile(home.settingsFile()).writeString(QStringLiteral("SETTINGS"), QStringLiteral("ShowScheduleOnStartUp"),
                                                      QStringLiteral("0"));
    });
    QPlainTextEdit *editor = editorOf(s, kind);
    editor->setPlainText(QStringLiteral("書いた"));
    editor->document()->setModified(true);
    const QDate today(2026, 12, 9);
    {
        const TWriteFailureScope full(s.home.programFolder() + QStringLiteral("Memo"));
        leaveBy(s, path);
        QCOMPARE(s.prompter.texts().value(0), failure);
        QCOMPARE(editor->toPlainText(), QStringLiteral("書いた"));
        QVERIFY(editor->document()->isModified());
        QVERIFY(!QFileInfo::exists(s.memo(file)));
        QCOMPARE(s.w->calendar()->CurrentDate() == today, stays);
        if (stays) {
            QCOMPARE(s.w->dataFolder().Folder(), s.home.programFolder());
            QCOMPARE(s.w->statusMessage(), UnsavedTextStaysNote());
        }
    }
    if (!stays)
        return;
    s.prompter.clear();
    leaveBy(s, path);
    QCOMPARE(s.readMemo(file), QStringLiteral("書いた"));
    QCOMPARE(s.prompter.texts(), QStringList());
    QVERIFY(s.w->calendar()->CurrentDate() != today || s.w->dataFolder().Folder() == s.home.dataFolder());
    QVERIFY(!editor->document()->isModified());
}

void TestSaveFailure::exitAsksBeforeDroppingUnsavedText_data()
{
    QTest::addColumn<bool>("answer");
    QTest::newRow("いいえ stays") << false;
    QTest::newRow("はい ends") << true;
}

// 終了 with a memo that cannot be written asks first; No (the default, and
// what a closed box answers) keeps the window and the text.
void TestSaveFailure::exitAsksBeforeDroppingUnsavedText()
{
    QFETCH(bool, answer);
    TStartedWindow s;
    QSignalSpy finished(s.w.get(), &TfrmQuillmereMainWindow::exitFinished);
    s.w->memMemo()->setPlainText(QStringLiteral("書いた"));
    s.w->memMemo()->document()->setModified(true);
    const TWriteFailureScope full(s.home.programFolder() + QStringLiteral("Memo"));
    s.prompter.answers = {answer};
    s.w->findChild<QAction *>(QStringLiteral("acExit"))->trigger(); // ファイル → 終了
    QCOMPARE(s.prompter.texts(), (QStringList{QStringLiteral("メモの保存に失敗しました。"),
                                              QStringLiteral("保存できないメモがあります。保存せずに終了しますか？")}));
    QCOMPARE(s.prompter.kinds().value(1), QStringLiteral("confirm"));
    QCOMPARE(finished.size(), answer ? 1 : 0);
    QCOMPARE(s.w->isVisible(), !answer);
    QCOMPARE(s.w->isEnabled(), !answer);
    QCOMPARE(s.w->isClosing(), answer);
    QCOMPARE(s.w->memMemo()->toPlainText(), QStringLiteral("書いた"));
    if (!answer)
        QVERIFY(s.w->memMemo()->document()->isModified());
}

// At a logout or a termination signal nobody answers: what cannot be saved
// goes to a recovery file, and the exit goes on.
void TestSaveFailure::unattendedExitKeepsUnsavedTextForTheNextStart()
{
    TStartedWindow s;
    const QString state = s.home.root() + QStringLiteral("state");
    qputenv("XDG_STATE_HOME", state.toUtf8());
    QSignalSpy finished(s.w.get(), &TfrmQuillmereMainWindow::exitFinished);
    s.w->memMemo()->setPlainText(QStringLiteral("書いた"));
    s.w->memMemo()->document()->setModified(true);
    s.w->setUnattended(true);
    {
        const TWriteFailureScope full(s.home.programFolder() + QStringLiteral("Memo"));
        s.w->close();
    }
    qunsetenv("XDG_STATE_HOME");
    QCOMPARE(finished.size(), 1);
    QCOMPARE(s.prompter.kinds(), QStringList{QStringLiteral("error")}); // the failed save only
    const QStringList kept = QDir(state + QStringLiteral("/quillmere")).entryList(QDir::Files);
    QCOMPARE(kept.size(), 1);
    QCOMPARE(QString::fromUtf8(s.home.read(state + QStringLiteral("/quillmere/") + kept.first())),
             QStringLiteral("---- %1\n書いた\n").arg(s.memo(QStringLiteral("20261209.txt"))));
}

// The upcoming schedules shown at the exit run their own event loop while
// the program's quit waits for the exit to finish.
void TestSaveFailure::closingSchedulesOutliveTheQuitAtExit()
{
    TStartedWindow s([](TTestHome &home) {
        home.setSettings("[SETTINGS]\r\nShowScheduleOnStartUp=0\r\nOnClose=1\r\n");
        WriteDentistDueNow(home);
    });
    int quits = 0;
    QuitAfterMainWindow(*s.w, [&quits] { ++quits; });
    bool shownAfterEvents = false;
    int quitsWhileShown = -1;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<TfrmShowSchedules *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QTest::qWait(50);
        shownAfterEvents = dialog->isVisible();
        quitsWhileShown = quits;
        dialog->btnOK()->click();
    });
    s.w->close();
    QVERIFY(shownAfterEvents);
    QCOMPARE(quitsWhileShown, 0);
    QTRY_COMPARE(quits, 1);
}

QTEST_MAIN(TestSaveFailure)
#include "test_savefailure.moc"
