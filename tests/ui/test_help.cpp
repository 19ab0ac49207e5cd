#include "core/helptopics.h"
#include "core/typingaids.h"
#include "options/frmoptions.h"
#include "options/recordingtarget.h"
#include "schedule/execfiledialog.h"
#include "schedule/scheduleeditor.h"
#include "search/frmsearch.h"
#include "support/scriptedprompter.h"
#include "support/startedwindow.h"
#include "todo/frmtodo.h"
#include "ui/aboutbox.h"
#include "ui/helpopener.h"
#include "ui/helpwindow.h"
#include "widgets/frmkeywords.h"
#include "widgets/frmsentences.h"
#include "widgets/texteditmenu.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

// The pages as `cmake --install` put them (the test's fixture installs them).
QString installedHelp()
{
    return qEnvironmentVariable("QM_HELP_INSTALLED");
}

// A desktop whose browser takes every page and remembers it.
struct TRecordingDesktop
{
    bool hasBrowser = true;
    bool opens = true;
    int asked = 0;
    QList<QUrl> opened;

    THelpOpener::TDesktop desktop()
    {
        return {[this] {
                    ++asked;
                    return hasBrowser;
                },
                [this](const QUrl &url) {
                    opened << url;
                    return opens;
                }};
    }
};

using TFactory = std::function<QWidget *(TPrompter &, TTextEditMenu &)>;

} // namespace

Q_DECLARE_METATYPE(TFactory)

// Every help button and F1 lands on an installed page of the right topic.
class TestHelp : public QObject
{
    Q_OBJECT

    // The page exists where the install put it and holds the topic's anchor.
    static void verifyInstalledPage(const QUrl &url, int topic)
    {
        QVERIFY2(url.isLocalFile(), qPrintable(url.toString()));
        QFile page(url.toLocalFile());
        QVERIFY2(page.open(QIODevice::ReadOnly), qPrintable(url.toLocalFile()));
        const QString html = QString::fromUtf8(page.readAll());
        QVERIFY2(html.contains(QStringLiteral("<a name=\"%1\"></a>").arg(topic)), qPrintable(url.toString()));
        QCOMPARE(url, HelpTopicUrl(installedHelp(), topic));
    }

    // F1 as a person presses it: on the focused widget of the active window.
    static void pressF1On(QWidget *target)
    {
        target->window()->activateWindow();
        target->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), target);
        QTest::keyClick(target, Qt::Key_F1);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY2(QFileInfo::exists(installedHelp() + QStringLiteral("/index.html")), qPrintable(installedHelp())); }

    void dialogHelpOpensItsTopic_data()
    {
        QTest::addColumn<TFactory>("make");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("topic");
        QTest::newRow("schedule editor") << TFactory([](TPrompter &p, TTextEditMenu &) -> QWidget * {
            return new TfrmNewSchedule(p, QDate(2026, 12, 9));
        }) << "btnHelp" << 12;
        QTest::newRow("file to start") << TFactory([](TPrompter &, TTextEditMenu &) -> QWidget * { return new TfrmExecFile; })
                                       << "btnHelp" << 12;
        QTest::newRow("ToDo dialog") << TFactory([](TPrompter &p, TTextEditMenu &m) -> QWidget * { return new TfrmToDo(p, &m); })
                                     << "btnHelp" << 13;
        QTest::newRow("keywords") << TFactory([](TPrompter &p, TTextEditMenu &m) -> QWidget * { return new TfrmKeyWords(p, m); })
                                  << "btnHelp" << 16;
        QTest::newRow("sentences") << TFactory([](TPrompter &p, TTextEditMenu &m) -> QWidget * { return new TfrmSentences(p, &m); })
                                   << "btnHelp" << 17;
        QTest::newRow("options") << TFactory([](TPrompter &p, TTextEditMenu &) -> QWidget * {
            static TRecordingTarget target;
            return new TfrmOptions(target, p);
        }) << "btnHelp" << 15;
        QTest::newRow("about box questions") << TFactory([](TPrompter &p, TTextEditMenu &) -> QWidget * {
            return new TAboutBox(p, [] { return TUsageCounts{}; }, TAboutBox::apContact);
        }) << "btnQuestion" << 55;
    }

    void dialogHelpOpensItsTopic()
    {
        QFETCH(TFactory, make);
        QFETCH(QString, button);
        QFETCH(int, topic);
        TTestHome home;
        TScriptedPrompter prompter;
        TRecordingDesktop desktop;
        THelpOpener opener(installedHelp(), desktop.desktop(), prompter);
        TTextEditMenu menu;
        std::unique_ptr<QWidget> dialog(make(prompter, menu));
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));

        auto *help = dialog->findChild<QPushButton *>(button);
        QVERIFY(help);
        QVERIFY(help->isEnabled());
        QTest::mouseClick(help, Qt::LeftButton);
        QCOMPARE(desktop.opened.size(), 1);
        verifyInstalledPage(desktop.opened.first(), topic);

        // F1 wherever the focus is in the dialog means the same page, except
        // where a part has a topic of its own.
        dialog->activateWindow();
        QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : dialog.get();
        QTest::keyClick(focus, Qt::Key_F1);
        QCOMPARE(desktop.opened.size(), 2);
        QCOMPARE(desktop.opened.last(), desktop.opened.first());
        QCOMPARE(prompter.texts(), QStringList());
    }

    // The schedule editor's no-time box has a short topic of its own, a place
    // inside the schedule page, on F1 and in its menu.
    void noTimeBoxHasItsOwnTopic()
    {
        TTestHome home;
        TScriptedPrompter prompter;
        TRecordingDesktop desktop;
        THelpOpener opener(installedHelp(), desktop.desktop(), prompter);
        TfrmNewSchedule editor(prompter, QDate(2026, 12, 9));
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        auto *box = editor.findChild<QWidget *>(QStringLiteral("chkNoTime"));
        pressF1On(box);
        auto *menuHelp = box->findChild<QAction *>(QStringLiteral("acNoTimeHelp"));
        QCOMPARE(menuHelp->text(), QStringLiteral("ヘルプ(&W)"));
        menuHelp->trigger();
        QCOMPARE(desktop.opened.size(), 2);
        QCOMPARE(desktop.opened.first().fragment(), QStringLiteral("68"));
        QCOMPARE(desktop.opened.last(), desktop.opened.first());
        verifyInstalledPage(desktop.opened.first(), htNoTime);
    }

    void mainWindowF1_data()
    {
        QTest::addColumn<QString>("view");   // the command that shows the part
        QTest::addColumn<QString>("widget"); // the part given the focus
        QTest::addColumn<int>("topic");
        QTest::newRow("daily memo") << "acShowScheduleMemo" << "memMemo" << 9;
        QTest::newRow("day schedule list") << "acShowScheduleMemo" << "lvAlarmSchedules" << 12;
        QTest::newRow("year picker") << "acShowScheduleMemo" << "cmbYear" << 8;
        QTest::newRow("month picker") << "acShowScheduleMemo" << "cmbMonth" << 8;
        QTest::newRow("ToDo list") << "acShowToDo" << "chklstToDo" << 13;
        QTest::newRow("note buttons") << "acShowNote" << "pnlNoteButtons" << 14;
        QTest::newRow("schedule manager") << "acShowScheduleManager" << "lvScheduleManager" << 22;
        // A part without a topic of its own shows the contents.
        QTest::newRow("monthly memo") << "acShowMonthlyMemo" << "memMonthlyMemo" << 0;
    }

    void mainWindowF1()
    {
        QFETCH(QString, view);
        QFETCH(QString, widget);
        QFETCH(int, topic);
        TStartedWindow t;
        TRecordingDesktop desktop;
        THelpOpener opener(installedHelp(), desktop.desktop(), t.prompter);
        // Wide enough that no picker hides in a bar's overflow.
        t.w->resize(1600, 900);
        t.w->findChild<QAction *>(view)->trigger();
        auto *part = t.w->findChild<QWidget *>(widget);
        QVERIFY2(part, qPrintable(widget));
        // A button row takes no focus itself: F1 goes to whatever in it has.
        QWidget *target = part->focusPolicy() == Qt::NoFocus ? part->findChild<QAbstractButton *>() : part;
        if (!target)
            target = part;
        target->setEnabled(true);
        pressF1On(target);
        QCOMPARE(desktop.opened.size(), 1);
        verifyInstalledPage(desktop.opened.first(), topic);
    }

    // F1 is a sentence key too: once the user gives it a sentence, typing
    // into a text field inserts it and opens no help; elsewhere it is help.
    void sentenceOnF1WinsInTextFields()
    {
        TStartedWindow t;
        TRecordingDesktop desktop;
        THelpOpener opener(installedHelp(), desktop.desktop(), t.prompter);
        WriteSentence(0, QStringLiteral("お世話になっております。"));
        t.w->findChild<QAction *>(QStringLiteral("acShowScheduleMemo"))->trigger();
        auto *memo = t.w->findChild<QPlainTextEdit *>(QStringLiteral("memMemo"));
        pressF1On(memo);
        QCOMPARE(memo->toPlainText(), QStringLiteral("お世話になっております。"));
        QVERIFY(desktop.opened.isEmpty());

        auto *list = t.w->findChild<QWidget *>(QStringLiteral("lvAlarmSchedules"));
        pressF1On(list);
        QCOMPARE(desktop.opened.size(), 1);
        verifyInstalledPage(desktop.opened.first(), htSchedule);
    }

    // ヘルプ → トピックの検索 and the search window's help button.
    void mainWindowMenuAndSearchWindow()
    {
        TStartedWindow t;
        TRecordingDesktop desktop;
        THelpOpener opener(installedHelp(), desktop.desktop(), t.prompter);
        auto *topics = t.w->findChild<QAction *>(QStringLiteral("acHelpTopics"));
        QVERIFY(topics->isEnabled());
        topics->trigger();
        t.w->findChild<QAction *>(QStringLiteral("acFind"))->trigger();
        QTRY_VERIFY(t.w->searchWindow());
        auto *help = t.w->searchWindow()->findChild<QPushButton *>(QStringLiteral("btnHelp"));
        QVERIFY(help->isEnabled());
        QTest::mouseClick(help, Qt::LeftButton);
        QCOMPARE(desktop.opened.size(), 2);
        verifyInstalledPage(desktop.opened.at(0), htContents);
        verifyInstalledPage(desktop.opened.at(1), htSearch);
    }

    // Without a browser the pages open in the program's own window, which
    // also searches them; the desktop is asked once, not at every request.
    void ownWindowWithoutBrowser_data()
    {
        QTest::addColumn<bool>("hasBrowser");
        QTest::addColumn<bool>("opens");
        QTest::newRow("no browser set") << false << true;
        QTest::newRow("browser fails to start") << true << false;
    }

    void ownWindowWithoutBrowser()
    {
        QFETCH(bool, hasBrowser);
        QFETCH(bool, opens);
        TTestHome home;
        TScriptedPrompter prompter;
        TRecordingDesktop desktop;
        desktop.hasBrowser = hasBrowser;
        desktop.opens = opens;
        THelpOpener opener(installedHelp(), desktop.desktop(), prompter);
        opener.ShowTopic(htOptions);
        TfrmHelp *window = opener.helpWindow();
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QCOMPARE(window->source(), HelpTopicUrl(installedHelp(), htOptions));
        QVERIFY2(window->shownText().contains(QStringLiteral("ホットキー")), qPrintable(window->shownText()));

        opener.ShowTopic(htContents);
        QCOMPARE(opener.helpWindow(), window);
        QVERIFY(window->shownText().contains(QStringLiteral("よくあるご質問")));
        window->Search(QStringLiteral("ホットキー"));
        QVERIFY2(window->shownText().contains(QStringLiteral("オプション設定")), qPrintable(window->shownText()));
        QVERIFY(window->shownText().contains(QStringLiteral("よくあるご質問")));
        QVERIFY(!window->shownText().contains(QStringLiteral("短文登録")));
        window->Search(QStringLiteral("ホットキー 存在しない言葉"));
        QVERIFY(window->shownText().contains(QStringLiteral("この言葉を含むページはありません。")));

        QCOMPARE(desktop.asked, 1);
        QCOMPARE(desktop.opened.size(), hasBrowser ? 2 : 0);
        QCOMPARE(prompter.texts(), QStringList());
    }

    // Help asked for from a modal dialog must not be blocked by that dialog.
    void ownWindowOverModalDialog()
    {
        TTestHome home;
        TScriptedPrompter prompter;
        TRecordingDesktop desktop;
        desktop.hasBrowser = false;
        THelpOpener opener(installedHelp(), desktop.desktop(), prompter);
        opener.ShowTopic(htContents);
        QPointer<TfrmHelp> first = opener.helpWindow();
        QDialog dialog;
        QPointer<TfrmHelp> over;
        QTimer::singleShot(0, &dialog, [&] {
            opener.ShowTopic(htKeyWords);
            over = opener.helpWindow();
            dialog.reject();
        });
        dialog.exec();
        QVERIFY(first.isNull());
        QVERIFY(over);
        QCOMPARE(over->parentWidget(), &dialog);
        QCOMPARE(over->source(), HelpTopicUrl(installedHelp(), htKeyWords));
    }

    void missingPagesAreReported()
    {
        TTestHome home;
        TScriptedPrompter prompter;
        TRecordingDesktop desktop;
        THelpOpener opener(QString(), desktop.desktop(), prompter);
        opener.ShowTopic(htToDo);
        QCOMPARE(prompter.texts(),
                 QStringList{QStringLiteral("ヘルプのページが見つかりません。\r\nQuillmereをインストールし直してください。")});
        QVERIFY(desktop.opened.isEmpty());
        QVERIFY(!opener.helpWindow());
    }
};

QTEST_MAIN(TestHelp)
#include "test_help.moc"
