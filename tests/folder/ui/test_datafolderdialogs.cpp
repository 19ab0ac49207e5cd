#include "core/profile.h"
#include "folder/frmdatafolder.h"
#include "folder/frmeditdatafolder.h"
#include "support/scriptedprompter.h"
#include "support/testhome.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

namespace {

const QString DF = QStringLiteral("DataFolders");

// Registers `count` folders; the first is the program folder, the second
// the folder in use, the rest exist under the test's root.
void registerFolders(const TTestHome &home, int count)
{
    QList<std::pair<QString, QString>> keys;
    for (int n = 1; n <= count; ++n) {
        QString path = home.root() + QStringLiteral("f%1/").arg(n);
        if (n == 1)
            path = home.programFolder();
        else if (n == 2)
            path = home.dataFolder();
        QDir().mkpath(path);
        keys.append({QStringLiteral("DataFolderTitle%1").arg(n), QStringLiteral("F%1").arg(n)});
        keys.append({QStringLiteral("DataFolderName%1").arg(n), path});
    }
    TProfileFile(home.settingsFile()).writeStrings(DF, keys);
}

QStringList column(const QTreeWidget *list, int col)
{
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(col);
    return out;
}

QPushButton *button(const QWidget *w, const char *name)
{
    return w->findChild<QPushButton *>(QString::fromLatin1(name));
}

} // namespace

class TestDataFolderDialogs : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void managerListsTheSlotsInOrder();
    void eleventhIsRefusedBeforeTheEntryOpens();
    void registerThroughTheEntryDialog();
    void programFolderEntryChangesTitleOnly();
    void failedCheckKeepsTheEntryOpen_data();
    void failedCheckKeepsTheEntryOpen();
    void movingTheEndsDoesNothing();
    void escapeClosesAndWritesBack();
};

void TestDataFolderDialogs::managerListsTheSlotsInOrder()
{
    TTestHome home;
    registerFolders(home, 3);
    QVERIFY(QDir(home.root() + QStringLiteral("f3")).removeRecursively());
    TScriptedPrompter prompter;
    TfrmDataFolder manager(prompter, home.dataFolder());
    manager.show();
    QVERIFY(QTest::qWaitForWindowActive(&manager));
    QTreeWidget *list = manager.lvDataFolders();
    QCOMPARE(column(list, 0), (QStringList{"F1", "F2", "F3"}));
    // A folder that is gone is shown as such.
    const QString gone = home.root() + QStringLiteral("f3/");
    QCOMPARE(column(list, 1),
             (QStringList{home.programFolder(), home.dataFolder(), gone + QStringLiteral("（見つかりません）")}));
    QCOMPARE(list->topLevelItem(2)->toolTip(0), QStringLiteral("このフォルダは見つかりません。登録解除できます。"));
    QCOMPARE(manager.selectedRow(), 0);
    QCOMPARE(QApplication::focusWidget(), list);
    QVERIFY(!QFileInfo::exists(gone));
}

void TestDataFolderDialogs::eleventhIsRefusedBeforeTheEntryOpens()
{
    TTestHome home;
    registerFolders(home, 10);
    TScriptedPrompter prompter;
    TfrmDataFolder manager(prompter, home.dataFolder());
    int opened = 0;
    manager.setEntryRunner([&opened](TfrmEditDataFolder &) {
        ++opened;
        return int(QDialog::Rejected);
    });
    button(&manager, "btnRegister")->click();
    QCOMPARE(opened, 0);
    QCOMPARE(prompter.kinds(), QStringList{"error"});
    QCOMPARE(prompter.texts(), QStringList{"データフォルダは10個までしか登録できません。"});
    // Below ten the entry dialog opens, in register mode.
    prompter.answers = {true};
    manager.lvDataFolders()->setCurrentItem(manager.lvDataFolders()->topLevelItem(9));
    button(&manager, "btnUnregister")->click();
    manager.setEntryRunner([&opened](TfrmEditDataFolder &entry) {
        ++opened;
        [&] { QCOMPARE(entry.windowTitle(), QStringLiteral("データフォルダの登録")); }();
        return int(QDialog::Rejected);
    });
    button(&manager, "btnRegister")->click();
    QCOMPARE(opened, 1);
}

void TestDataFolderDialogs::registerThroughTheEntryDialog()
{
    TTestHome home;
    registerFolders(home, 2);
    const QString chosen = home.root() + QStringLiteral("旅行");
    QDir().mkpath(chosen);
    TScriptedPrompter prompter;
    TfrmDataFolder manager(prompter, home.dataFolder());
    manager.show();
    QVERIFY(QTest::qWaitForWindowActive(&manager));
    QString askedCaption;
    manager.setFolderChooser([&](QWidget *, const QString &caption, const QString &) {
        askedCaption = caption;
        return chosen; // without its trailing separator
    });
    manager.setEntryRunner([](TfrmEditDataFolder &entry) {
        entry.show();
        [&] {
            QVERIFY(QTest::qWaitForWindowActive(&entry));
            QTRY_COMPARE(QApplication::focusWidget(), entry.edtTitle());
            QVERIFY(entry.lblWarning()->isHidden());
        }();
        QTest::keyClicks(entry.edtTitle(), QStringLiteral("Trip"));
        entry.btnBrowse()->click();
        QTest::keyClick(entry.edtTitle(), Qt::Key_Return);
        return entry.result();
    });
    button(&manager, "btnRegister")->click();
    QCOMPARE(askedCaption, QStringLiteral("データフォルダの指定"));
    QVERIFY(prompter.messages.isEmpty());
    QCOMPARE(column(manager.lvDataFolders(), 0), (QStringList{"F1", "F2", "Trip"}));
    QCOMPARE(manager.selectedRow(), 2);
    const TProfileFile settings(home.settingsFile());
    QCOMPARE(settings.readString(DF, QStringLiteral("DataFolderName3"), {}), chosen + QLatin1Char('/'));

    // Moved to the top, then closed: the slots follow the list.
    button(&manager, "btnUp")->click();
    button(&manager, "btnUp")->click();
    button(&manager, "btnClose")->click();
    QCOMPARE(manager.result(), int(QDialog::Accepted));
    QCOMPARE(settings.readString(DF, QStringLiteral("DataFolderTitle1"), {}), QStringLiteral("Trip"));
    QCOMPARE(settings.readString(DF, QStringLiteral("DataFolderTitle2"), {}), QStringLiteral("F1"));
    QCOMPARE(settings.readString(DF, QStringLiteral("DataFolderTitle3"), {}), QStringLiteral("F2"));
    QCOMPARE(settings.readString(DF, QStringLiteral("DataFolderName3"), {}), home.dataFolder());
    QVERIFY(!settings.keyExists(DF, QStringLiteral("DataFolderTitle4")));
}

void TestDataFolderDialogs::programFolderEntryChangesTitleOnly()
{
    TTestHome home;
    registerFolders(home, 2);
    TScriptedPrompter prompter;
    TfrmDataFolder manager(prompter, home.dataFolder());
    manager.setEntryRunner([&home](TfrmEditDataFolder &entry) {
        [&] {
            QCOMPARE(entry.windowTitle(), QStringLiteral("データフォルダの編集"));
            QCOMPARE(entry.edtTitle()->text(), QStringLiteral("F1"));
            QCOMPARE(entry.edtPath()->text(), home.programFolder());
            QVERIFY(!entry.edtPath()->isEnabled());
            QVERIFY(!entry.btnBrowse()->isEnabled());
            QVERIFY(!entry.lblWarning()->isHidden());
            QCOMPARE(entry.lblWarning()->text(),
                     QStringLiteral("このフォルダはデフォルトフォルダなので変更できません。"));
        }();
        entry.edtTitle()->setText(QStringLiteral("いつもの"));
        entry.accept();
        return entry.result();
    });
    // Return on the selected row edits it.
    QTest::keyClick(manager.lvDataFolders(), Qt::Key_Return);
    QCOMPARE(column(manager.lvDataFolders(), 0), (QStringList{"いつもの", "F2"}));
    QCOMPARE(manager.list().row(0).path, home.programFolder());
    QVERIFY(prompter.messages.isEmpty());
}

void TestDataFolderDialogs::failedCheckKeepsTheEntryOpen_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focused"); // the field's object name
    QTest::addColumn<QString>("selected");
    QTest::newRow("title taken in other case") << "f2"
                                               << "/srv/new/"
                                               << "この名称はすでに登録されています。"
                                               << "edtTitle"
                                               << "f2";
    QTest::newRow("no folder chosen") << "新規"
                                      << ""
                                      << "データフォルダを設定してください。"
                                      << "edtPath"
                                      << "";
    QTest::newRow("title CP932 cannot hold")
        << "鮨🍣屋"
        << "/srv/new/"
        << "名称の2文字目の「🍣」は設定ファイルに保存できない文字です。\r\n別の文字に置き換えてください。"
        << "edtTitle"
        << "🍣";
}

void TestDataFolderDialogs::failedCheckKeepsTheEntryOpen()
{
    QFETCH(QString, title);
    QFETCH(QString, path);
    QFETCH(QString, message);
    QFETCH(QString, focused);
    QFETCH(QString, selected);
    TTestHome home;
    registerFolders(home, 2);
    TScriptedPrompter prompter;
    const TDataFolderList list = TDataFolderList::Read(home.dataFolder());
    TfrmEditDataFolder entry(prompter, list, -1);
    entry.show();
    QVERIFY(QTest::qWaitForWindowActive(&entry));
    entry.edtTitle()->setText(title);
    entry.edtPath()->setText(path);
    button(&entry, "btnOK")->click();
    QCOMPARE(prompter.texts(), QStringList{message});
    QVERIFY(entry.isVisible());
    QCOMPARE(entry.result(), int(QDialog::Rejected));
    QCOMPARE(QApplication::focusWidget()->objectName(), focused);
    QCOMPARE(qobject_cast<QLineEdit *>(QApplication::focusWidget())->selectedText(), selected);
}

void TestDataFolderDialogs::movingTheEndsDoesNothing()
{
    TTestHome home;
    registerFolders(home, 3);
    TScriptedPrompter prompter;
    TfrmDataFolder manager(prompter, home.dataFolder());
    QTreeWidget *list = manager.lvDataFolders();
    button(&manager, "btnUp")->click();
    QCOMPARE(column(list, 0), (QStringList{"F1", "F2", "F3"}));
    QCOMPARE(manager.selectedRow(), 0);
    list->setCurrentItem(list->topLevelItem(2));
    button(&manager, "btnDown")->click();
    QCOMPARE(column(list, 0), (QStringList{"F1", "F2", "F3"}));
    QCOMPARE(manager.selectedRow(), 2);
    button(&manager, "btnUp")->click();
    QCOMPARE(column(list, 0), (QStringList{"F1", "F3", "F2"}));
    QCOMPARE(manager.selectedRow(), 1);
}

void TestDataFolderDialogs::escapeClosesAndWritesBack()
{
    TTestHome home;
    registerFolders(home, 3);
    TScriptedPrompter prompter;
    TfrmDataFolder manager(prompter, home.dataFolder());
    manager.show();
    QVERIFY(QTest::qWaitForWindowActive(&manager));
    manager.lvDataFolders()->setCurrentItem(manager.lvDataFolders()->topLevelItem(2));
    button(&manager, "btnUp")->click();
    QTest::keyClick(manager.lvDataFolders(), Qt::Key_Escape);
    QVERIFY(!manager.isVisible());
    const TProfileFile settings(home.settingsFile());
    QCOMPARE(settings.readString(DF, QStringLiteral("DataFolderTitle2"), {}), QStringLiteral("F3"));
    QCOMPARE(settings.readString(DF, QStringLiteral("DataFolderTitle3"), {}), QStringLiteral("F2"));
}

QTEST_MAIN(TestDataFolderDialogs)
#include "test_datafolderdialogs.moc"
