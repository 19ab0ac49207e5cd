// The ToDo page in the main window: its commands' enabled states, the new
// item from the menu or the tray (which offers no second one while the
// dialog is open), the header captions, and going to an item found.
#include "core/appglobal.h"
#include "core/clock.h"
#include "core/cp932.h"
#include "folder/opendatafolder.h"
#include "search/itemnavigator.h"
#include "support/fixtures.h"
#include "support/scriptedprompter.h"
#include "support/startedwindow.h"
#include "support/testhome.h"
#include "todo/frmtodo.h"
#include "todo/todotimer.h"
#include "todo/todoview.h"
#include "todo/zochecklistbox.h"
#include "ui/mainwindow.h"
#include "ui/tray.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QStackedWidget>
#include <QtTest>

namespace {

struct TStarted : TStartedWindow
{
    TStarted()
        : TStartedWindow([](TTestHome &home) {
              QVERIFY(WriteFixture(home.programFolder() + QStringLiteral("todo.dat"),
                                   Sjis("0,牛乳,,,0,,,,,,0,0,\r\n1,会議の資料,,,0,,,,,,0,1,2026/12/01 08:00\r\n")));
          })
    {
    }
    bool on(const char *name) const { return w->action(QString::fromLatin1(name))->isEnabled(); }
    QAction *trayNewToDo() const
    {
        for (QAction *a : w->trayIcon()->menu()->actions())
            if (a->text() == QStringLiteral("備忘録新規作成(B)..."))
                return a;
        return nullptr;
    }
    QStringList shown() const
    {
        QStringList out;
        for (const TToDo *t : w->toDoTimer()->Items().Display)
            out << t->Text;
        return out;
    }
};

} // namespace

class TestMainWindowToDo : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void commandsAreEnabledByTheList();
    void newItemFromTheTrayShowsTheDialogOnTheToDoPage();
    void searchSelectsTheItemFound();
    void aFolderSwitchRefillsTheList();
    void hideCheckedStoresItsStateAndReloads();
};

void TestMainWindowToDo::commandsAreEnabledByTheList()
{
    TStarted s;
    QCOMPARE(s.w->action(QStringLiteral("acNewToDo"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+U")));
    QCOMPARE(s.w->action(QStringLiteral("acNewToDo"))->toolTip(), QStringLiteral("新しい備忘録を作成"));
    QVERIFY(s.on("acNewToDo"));
    for (const char *name : {"acEditToDo", "acDeleteToDo", "acDeleteCheckedToDo"})
        QVERIFY2(!s.on(name), name);

    s.w->ShowView(mvToDo);
    TToDoView *view = s.w->toDoView();
    QCOMPARE(s.w->pages()->currentWidget(), view);
    QVERIFY(!s.on("acEditToDo") && !s.on("acDeleteToDo"));
    QVERIFY(s.on("acDeleteCheckedToDo")); // 会議の資料 is ticked
    view->SelectItem(s.w->toDoTimer()->Items().Display[0]);
    QVERIFY(s.on("acEditToDo") && s.on("acDeleteToDo"));

    // Ticking follows at once; the last tick gone, delete-checked is off.
    view->commands().SetChecked(*s.w->toDoTimer()->Items().Display[1], false);
    Q_EMIT view->commandStatesChanged();
    QVERIFY(!s.on("acDeleteCheckedToDo"));

    // Outside the ToDo page all three are off.
    s.w->ShowView(mvNote);
    for (const char *name : {"acEditToDo", "acDeleteToDo", "acDeleteCheckedToDo"})
        QVERIFY2(!s.on(name), name);
    s.w->action(QStringLiteral("acDeleteToDo"))->trigger(); // nothing happens from here
    QCOMPARE(s.shown().size(), 2);
}

void TestMainWindowToDo::newItemFromTheTrayShowsTheDialogOnTheToDoPage()
{
    TStarted s;
    s.w->TrayAvailable = [] { return true; };
    s.w->MinimizeToTray();
    QAction *tray = s.trayNewToDo();
    QVERIFY(tray && tray->isEnabled());
    bool trayOffMeanwhile = false;
    bool windowBack = false;
    TMainView viewMeanwhile = mvScheduleMemo;
    s.w->toDoView()->RunDialog = [&](TfrmToDo &d) {
        trayOffMeanwhile = !tray->isEnabled();
        windowBack = s.w->isVisible();
        viewMeanwhile = s.w->currentView();
        d.edtToDo()->setText(QStringLiteral("切手を買う"));
        d.accept();
        return d.result() == QDialog::Accepted;
    };
    tray->trigger();
    QVERIFY(trayOffMeanwhile);
    QVERIFY(windowBack);
    QCOMPARE(int(viewMeanwhile), int(mvToDo));
    QVERIFY(tray->isEnabled());
    QCOMPARE(s.shown(), (QStringList{"牛乳", "会議の資料", "切手を買う"}));
    QVERIFY(cp932::decode(s.home.read(s.w->dataFolder().Paths().ToDoFile()))
                .endsWith(QStringLiteral("0,切手を買う,,,0,,,,,,0,0,\r\n")));
    // The new item is selected: edit and delete can act on it.
    QVERIFY(s.on("acEditToDo"));
}

void TestMainWindowToDo::searchSelectsTheItemFound()
{
    TStarted s;
    s.w->navigator().ShowToDo(QStringLiteral("資料"));
    QCOMPARE(int(s.w->currentView()), int(mvToDo));
    QCOMPARE(s.w->toDoView()->SelectedItem()->Text, QStringLiteral("会議の資料"));
    QCOMPARE(s.w->toDoView()->chklstToDo()->currentIndex().row(), 1);
}

void TestMainWindowToDo::aFolderSwitchRefillsTheList()
{
    TStarted s;
    s.w->ShowView(mvToDo);
    TToDoView *view = s.w->toDoView();
    view->commands().Sort(1);
    QCOMPARE(view->commands().SortIndex(), 1);
    s.w->dataFolder().Close();
    QCOMPARE(view->chklstToDo()->model()->rowCount(), 0);
    s.w->dataFolder().Open(QString(s.w->dataFolder().Folder()));
    QCOMPARE(view->chklstToDo()->model()->rowCount(), 2);
    QCOMPARE(view->commands().SortIndex(), -1);
}

void TestMainWindowToDo::hideCheckedStoresItsStateAndReloads()
{
    TStarted s;
    s.w->ShowView(mvToDo);
    // Written behind the list's back: only a reload shows it.
    QVERIFY(WriteFixture(s.w->dataFolder().Paths().ToDoFile(), Sjis("0,郵便局,,,0,,,,,,0,0,\r\n")));
    QAction *hide = s.w->action(QStringLiteral("acHideCheckedItem"));
    QVERIFY(!hide->isChecked());
    hide->trigger();
    QVERIFY(hide->isChecked());
    QVERIFY(s.home.settings().contains("HideCheckedToDoItems=1\r\n"));
    QCOMPARE(s.shown(), QStringList{QStringLiteral("郵便局")});
    QCOMPARE(s.w->toDoView()->chklstToDo()->model()->rowCount(), 1);
}

QTEST_MAIN(TestMainWindowToDo)
#include "test_mainwindow_todo.moc"
