#include "core/profile.h"
#include "folder/datafolderlist.h"
#include "support/registeredfolders.h"
#include "support/scriptedprompter.h"
#include "support/testhome.h"

#include <QtTest>

namespace {

const QString DF = QStringLiteral("DataFolders");
const QString kNote = QStringLiteral("（注）このフォルダは削除はされません。\r\nこのフォルダが必要なければ、エクスプロ"
                                     "\r\nーラなどを使って削除してください。\r\n");

// Three registered folders: the program folder, the folder in use ("仕事")
// and another ("Travel"), each of which exists.
struct TThreeFolders
{
    TTestHome home;
    QString travel = home.root() + QStringLiteral("travel/");

    TThreeFolders()
    {
        QDir().mkpath(travel);
        RegisterTwoFolders(home);
        TProfileFile(home.settingsFile())
            .writeStrings(DF, {{QStringLiteral("DataFolderTitle3"), QStringLiteral("Travel")},
                               {QStringLiteral("DataFolderName3"), travel}});
    }
    QString slot(const char *key) const
    {
        return TProfileFile(home.settingsFile()).readString(DF, QString::fromLatin1(key), QStringLiteral("<none>"));
    }
};

QList<TDataFolderEntry> rowsOf(const TDataFolderList &list)
{
    QList<TDataFolderEntry> rows;
    for (qsizetype i = 0; i < list.count(); ++i)
        rows << list.row(i);
    return rows;
}

QStringList titlesOf(const TDataFolderList &list)
{
    QStringList titles;
    for (const TDataFolderEntry &row : rowsOf(list))
        titles << row.title;
    return titles;
}

} // namespace

class TestDataFolderList : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void registeringIsRefusedAtTen_data();
    void registeringIsRefusedAtTen();
    void entryChecksInOrder_data();
    void entryChecksInOrder();
    void registerAsksForAMissingFolder_data();
    void registerAsksForAMissingFolder();
    void protectedRowsKeepTheirPath_data();
    void protectedRowsKeepTheirPath();
    void pathChangeAsksFirst_data();
    void pathChangeAsksFirst();
    void unregister_data();
    void unregister();
    void moving_data();
    void moving();
    void closingRenumbersTheSlots();
    void aMissingFolderIsShownAndNeverMade();
};

void TestDataFolderList::registeringIsRefusedAtTen_data()
{
    QTest::addColumn<int>("registered");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("nine") << 9 << true;
    QTest::newRow("ten") << 10 << false;
}

void TestDataFolderList::registeringIsRefusedAtTen()
{
    QFETCH(int, registered);
    QFETCH(bool, allowed);
    QList<TDataFolderEntry> rows;
    for (int n = 1; n <= registered; ++n)
        rows.append({n, QStringLiteral("F%1").arg(n), QStringLiteral("/f%1/").arg(n)});
    const TDataFolderList list(rows, QStringLiteral("/home/"), QStringLiteral("/f1/"));
    TScriptedPrompter prompter;
    QCOMPARE(list.CanRegister(prompter), allowed);
    if (allowed)
        QCOMPARE(prompter.messages.size(), 0);
    else
        QCOMPARE(prompter.texts(), QStringList{QStringLiteral("データフォルダは10個までしか登録できません。")});
}

void TestDataFolderList::entryChecksInOrder_data()
{
    QTest::addColumn<int>("editedRow");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("onTitle");
    QTest::addColumn<int>("selectFrom");
    QTest::addColumn<int>("selectLength");

    const QString taken = QStringLiteral("この名称はすでに登録されています。");
    const QString folderTaken = QStringLiteral("このフォルダはすでに登録されています。");
    const QString fresh = QStringLiteral("/srv/新規/");
    const QString work = QStringLiteral("/data/");
    const QString travel = QStringLiteral("/travel/");
    // Registering.
    QTest::newRow("title taken") << -1 << "仕事" << fresh << taken << true << 0 << -1;
    QTest::newRow("title differing only in case") << -1 << "TRAVEL" << fresh << taken << true << 0 << -1;
    QTest::newRow("title taken but for blanks") << -1 << " 仕事 " << fresh << taken << true << 0 << -1;
    QTest::newRow("title checked before folder") << -1 << "仕事" << travel << taken << true << 0 << -1;
    QTest::newRow("folder taken") << -1 << "新規" << travel << folderTaken << false << 0 << -1;
    QTest::newRow("title empty before folder empty") << -1 << ""
                                                     << ""
                                                     << "名称を設定してください。" << true << 0 << -1;
    QTest::newRow("title only blanks") << -1 << "　 " << fresh << "名称を設定してください。" << true << 0 << -1;
    QTest::newRow("folder empty") << -1 << "新規"
                                  << "  "
                                  << "データフォルダを設定してください。" << false << 0 << -1;
    QTest::newRow("folder a dash") << -1 << "新規"
                                   << "-"
                                   << "不正な名称です。" << false << 0 << -1;
    QTest::newRow("title CP932 cannot hold")
        << -1 << "寿司🍣と鮨" << fresh
        << "名称の3文字目の「🍣」は設定ファイルに保存できない文字です。\r\n別の文字に置き換えてください。" << true << 2
        << 2;
    QTest::newRow("folder name CP932 cannot hold") << -1 << "新規" << QStringLiteral("/srv/cafe☃/")
                                                   << "フォルダ名の10文字目の「☃」は設定ファイルに保存できない文字です"
                                                      "。\r\nこの文字を含まない名前のフォルダを指定してください。"
                                                   << false << 0 << -1;
    QTest::newRow("folder name with a line break")
        << -1 << "新規" << QStringLiteral("/srv/a\nb/")
        << "フォルダ名の7文字目の「改行」は設定ファイルに保存できない文字です。\r\n"
           "この文字を含まない名前のフォルダを指定してください。"
        << false << 0 << -1;
    QTest::newRow("register passes") << -1 << "新規" << fresh << "" << true << 0 << -1;
    // Editing row 1 ("仕事", /data/).
    QTest::newRow("edit unchanged") << 1 << "仕事" << work << "" << true << 0 << -1;
    QTest::newRow("edit to another row's title") << 1 << "travel" << work << taken << true << 0 << -1;
    QTest::newRow("edit to another row's folder") << 1 << "仕事" << travel << folderTaken << false << 0 << -1;
    QTest::newRow("edit only the letter case") << 2 << "TRAVEL" << travel << "" << true << 0 << -1;
    QTest::newRow("edit title emptied") << 1 << "" << work << "名称を設定してください。" << true << 0 << -1;
}

void TestDataFolderList::entryChecksInOrder()
{
    QFETCH(int, editedRow);
    QFETCH(QString, title);
    QFETCH(QString, path);
    QFETCH(QString, message);
    QFETCH(bool, onTitle);
    QFETCH(int, selectFrom);
    QFETCH(int, selectLength);
    const TDataFolderList list({{1, QStringLiteral("既定"), QStringLiteral("/home/")},
                                {2, QStringLiteral("仕事"), QStringLiteral("/data/")},
                                {3, QStringLiteral("Travel"), QStringLiteral("/travel/")}},
                               QStringLiteral("/home/"), QStringLiteral("/data/"));
    const auto failure = list.CheckEntry(title, path, editedRow);
    if (message.isEmpty()) {
        QVERIFY2(!failure, qPrintable(failure ? failure->message : QString()));
        return;
    }
    QVERIFY(failure);
    QCOMPARE(failure->message, message);
    QCOMPARE(failure->field, onTitle ? TDataFolderList::dfTitle : TDataFolderList::dfPath);
    QCOMPARE(failure->selectFrom, selectFrom);
    QCOMPARE(failure->selectLength, selectLength);
}

void TestDataFolderList::registerAsksForAMissingFolder_data()
{
    QTest::addColumn<QString>("relative");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QStringList>("kinds");
    QTest::addColumn<bool>("registered");
    QTest::newRow("existing folder") << "other/" << QList<bool>{} << QStringList{} << true;
    QTest::newRow("missing, made") << "new/deep/" << QList<bool>{true} << QStringList{"confirm"} << true;
    QTest::newRow("missing, declined") << "new/deep/" << QList<bool>{false} << QStringList{"confirm"} << false;
    // Its parent is a file: the answer is yes, but there is no folder.
    QTest::newRow("missing, cannot be made")
        << "plain/sub/" << QList<bool>{true} << QStringList{"confirm", "error"} << false;
}

void TestDataFolderList::registerAsksForAMissingFolder()
{
    QFETCH(QString, relative);
    QFETCH(QList<bool>, answers);
    QFETCH(QStringList, kinds);
    QFETCH(bool, registered);
    TThreeFolders f;
    f.home.write(f.home.root() + QStringLiteral("plain"), "a file");
    QDir().mkpath(f.home.root() + QStringLiteral("other"));
    TDataFolderList list = TDataFolderList::Read(f.home.dataFolder());
    const QByteArray before = f.home.settings();
    TScriptedPrompter prompter;
    prompter.answers = answers;
    const QString path = f.home.root() + relative;
    const qsizetype row = list.Register(prompter, QStringLiteral(" 旅行 "), path);
    QCOMPARE(prompter.kinds(), kinds);
    QCOMPARE(QFileInfo(path).isDir(), registered);
    if (!registered) {
        QCOMPARE(row, -1);
        QCOMPARE(list.count(), 3);
        QCOMPARE(f.home.settings(), before);
        return;
    }
    QCOMPARE(row, list.count() - 1);
    QCOMPARE(list.row(row).title, QStringLiteral("旅行"));
    QCOMPARE(list.row(row).path, path);
    // Written at once, into the first slot whose title key is missing.
    QCOMPARE(f.slot("DataFolderTitle4"), QStringLiteral("旅行"));
    QCOMPARE(f.slot("DataFolderName4"), path);
}

void TestDataFolderList::protectedRowsKeepTheirPath_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<bool>("pathKept");
    QTest::newRow("program folder") << 0 << "このフォルダはデフォルトフォルダなので変更できません。" << true;
    QTest::newRow("folder in use") << 1 << "このフォルダはアクティブフォルダなので変更できません。" << true;
    QTest::newRow("another folder") << 2 << "" << false;
}

void TestDataFolderList::protectedRowsKeepTheirPath()
{
    QFETCH(int, row);
    QFETCH(QString, warning);
    QFETCH(bool, pathKept);
    TThreeFolders f;
    const QString elsewhere = f.home.root() + QStringLiteral("elsewhere/");
    QDir().mkpath(elsewhere);
    TDataFolderList list = TDataFolderList::Read(f.home.dataFolder());
    QCOMPARE(list.ProtectionWarning(row), warning);
    const QString oldPath = list.row(row).path;
    TScriptedPrompter prompter;
    prompter.answers = {true};
    list.Edit(prompter, row, QStringLiteral("新しい名称"), elsewhere);
    QCOMPARE(list.row(row).title, QStringLiteral("新しい名称"));
    QCOMPARE(list.row(row).path, pathKept ? oldPath : elsewhere);
    QCOMPARE(prompter.messages.size(), pathKept ? 0 : 1);
}

void TestDataFolderList::pathChangeAsksFirst_data()
{
    QTest::addColumn<QString>("target"); // "home" for the program folder
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QStringList>("kinds");
    QTest::addColumn<bool>("changed");
    QTest::newRow("to the program folder") << "home" << QList<bool>{} << QStringList{"error"} << false;
    QTest::newRow("declined") << "elsewhere/" << QList<bool>{false} << QStringList{"confirm"} << false;
    QTest::newRow("accepted") << "elsewhere/" << QList<bool>{true} << QStringList{"confirm"} << true;
    QTest::newRow("accepted, folder made")
        << "new/" << QList<bool>{true, true} << QStringList{"confirm", "confirm"} << true;
    QTest::newRow("accepted, making declined")
        << "new/" << QList<bool>{true, false} << QStringList{"confirm", "confirm"} << false;
}

void TestDataFolderList::pathChangeAsksFirst()
{
    QFETCH(QString, target);
    QFETCH(QList<bool>, answers);
    QFETCH(QStringList, kinds);
    QFETCH(bool, changed);
    TThreeFolders f;
    QDir().mkpath(f.home.root() + QStringLiteral("elsewhere/"));
    const QString path = target == QLatin1String("home") ? f.home.programFolder() : f.home.root() + target;
    TDataFolderList list = TDataFolderList::Read(f.home.dataFolder());
    const QByteArray before = f.home.settings();
    TScriptedPrompter prompter;
    prompter.answers = answers;
    list.Edit(prompter, 2, QStringLiteral("旅"), path);

    QCOMPARE(prompter.kinds(), kinds);
    if (kinds.first() == QLatin1String("error")) {
        QCOMPARE(prompter.texts(), QStringList{QStringLiteral("デフォルトフォルダは変更できません。")});
    } else {
        QCOMPARE(prompter.messages.first().caption, QStringLiteral("データフォルダの変更の確認"));
        QCOMPARE(prompter.texts().first(), QStringLiteral("このデータフォルダを\r\n\"") + f.travel +
                                               QStringLiteral("\" から\r\n\"") + path +
                                               QStringLiteral("\" に\r\n変更してもよろしいですか？\r\n\r\n") + kNote);
    }
    // A changed title stays whatever happens to the path.
    QCOMPARE(list.row(2).title, QStringLiteral("旅"));
    QCOMPARE(list.row(2).path, changed ? path : f.travel);
    // Nothing reaches the settings before the manager closes.
    QCOMPARE(f.home.settings(), before);
}

void TestDataFolderList::unregister_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("removed");
    const QString question =
        QStringLiteral("データフォルダ：Travel\r\nを登録解除してもよろしいですか？\r\n\r\n") + kNote;
    QTest::newRow("nothing selected") << -1 << true << "登録解除する項目を選択してください。" << false;
    QTest::newRow("program folder") << 0 << true << "デフォルトフォルダは登録解除できません。" << false;
    QTest::newRow("folder in use") << 1 << true << "仕事は現在使用している\r\nデータフォルダなので登録解除できません。"
                                   << false;
    QTest::newRow("declined") << 2 << false << question << false;
    QTest::newRow("accepted") << 2 << true << question << true;
}

void TestDataFolderList::unregister()
{
    QFETCH(int, row);
    QFETCH(bool, answer);
    QFETCH(QString, message);
    QFETCH(bool, removed);
    TThreeFolders f;
    TDataFolderList list = TDataFolderList::Read(f.home.dataFolder());
    TScriptedPrompter prompter;
    prompter.answers = {answer};
    QCOMPARE(list.Unregister(prompter, row), removed);
    QCOMPARE(prompter.texts(), QStringList{message});
    if (prompter.kinds().first() == QLatin1String("confirm"))
        QCOMPARE(prompter.messages.first().caption, QStringLiteral("データフォルダの登録削除の確認"));
    QCOMPARE(list.count(), removed ? 2 : 3);
    // The slot goes at once; the folder itself stays.
    QCOMPARE(f.slot("DataFolderTitle3"), removed ? QStringLiteral("<none>") : QStringLiteral("Travel"));
    QCOMPARE(f.slot("DataFolderName3"), removed ? QStringLiteral("<none>") : f.travel);
    QVERIFY(QFileInfo(f.travel).isDir());
}

void TestDataFolderList::moving_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("up");
    QTest::addColumn<int>("now");
    QTest::addColumn<QString>("order");
    QTest::newRow("first up stays") << 0 << true << 0 << "A B C";
    QTest::newRow("last down stays") << 2 << false << 2 << "A B C";
    QTest::newRow("middle up") << 1 << true << 0 << "B A C";
    QTest::newRow("middle down") << 1 << false << 2 << "A C B";
    QTest::newRow("none selected") << -1 << true << -1 << "A B C";
}

void TestDataFolderList::moving()
{
    QFETCH(int, row);
    QFETCH(bool, up);
    QFETCH(int, now);
    QFETCH(QString, order);
    TDataFolderList list({{1, QStringLiteral("A"), QStringLiteral("/a/")},
                          {2, QStringLiteral("B"), QStringLiteral("/b/")},
                          {3, QStringLiteral("C"), QStringLiteral("/c/")}},
                         QStringLiteral("/a/"), QStringLiteral("/a/"));
    QCOMPARE(up ? list.MoveUp(row) : list.MoveDown(row), qsizetype(now));
    QCOMPARE(titlesOf(list).join(QLatin1Char(' ')), order);
    for (const TDataFolderEntry &e : rowsOf(list))
        QCOMPARE(e.path, QLatin1Char('/') + e.title.toLower() + QLatin1Char('/'));
}

void TestDataFolderList::closingRenumbersTheSlots()
{
    TTestHome home;
    // Slots 2, 5 and 9 in use, slot 7 with a blank title, keys out of order,
    // and sections around that must come through unchanged.
    home.setSettings(
        "[SETTINGS]\r\nDataFolder=/b/\r\n\r\n"
        "[DataFolders]\r\nDataFolderTitle9=C\r\nDataFolderName9=/c/\r\nDataFolderTitle2=A\r\nDataFolderName2=/a/\r\n"
        "DataFolderTitle7= \r\nDataFolderName7=/old/\r\nDataFolderTitle5=B\r\nDataFolderName5=/b/\r\n\r\n"
        "[KeyWords]\r\n0=\x82\xa0\r\n");
    TDataFolderList list = TDataFolderList::Read(home.dataFolder());
    QCOMPARE(titlesOf(list), (QStringList{"A", "B", "C"}));
    QCOMPARE(list.MoveDown(0), 1);
    QDir().mkpath(home.root() + QStringLiteral("d"));
    TScriptedPrompter prompter;
    // Written at once into slot 1, the first whose title key is missing.
    QCOMPARE(list.Register(prompter, QStringLiteral("D"), home.root() + QStringLiteral("d/")), 3);
    QCOMPARE(TProfileFile(home.settingsFile()).readString(DF, QStringLiteral("DataFolderTitle1"), {}),
             QStringLiteral("D"));

    list.WriteBack();
    const TProfileFile settings(home.settingsFile());
    const QStringList expected{"B", "A", "C", "D"};
    for (int n = 1; n <= 10; ++n) {
        const QString title =
            settings.readString(DF, QStringLiteral("DataFolderTitle%1").arg(n), QStringLiteral("<none>"));
        const QString path =
            settings.readString(DF, QStringLiteral("DataFolderName%1").arg(n), QStringLiteral("<none>"));
        QCOMPARE(title, n <= 4 ? expected[n - 1] : QStringLiteral("<none>"));
        if (n <= 3)
            QCOMPARE(path, QLatin1Char('/') + title.toLower() + QLatin1Char('/'));
        else
            QCOMPARE(path, n == 4 ? home.root() + QStringLiteral("d/") : QStringLiteral("<none>"));
    }
    QCOMPARE(settings.readKeys(DF).size(), 8);
    const QByteArray after = home.settings();
    QVERIFY(after.startsWith("[SETTINGS]\r\nDataFolder=/b/\r\n\r\n[DataFolders]\r\n"));
    QVERIFY(after.endsWith("\r\n\r\n[KeyWords]\r\n0=\x82\xa0\r\n"));
    QVERIFY(prompter.messages.isEmpty());
}

void TestDataFolderList::aMissingFolderIsShownAndNeverMade()
{
    TThreeFolders f;
    QVERIFY(QDir(f.travel).removeRecursively());
    TDataFolderList list = TDataFolderList::Read(f.home.dataFolder());
    QCOMPARE(list.IsMissing(0), false);
    QCOMPARE(list.IsMissing(1), false);
    QCOMPARE(list.IsMissing(2), true);
    // A new title and the closing rewrite keep it registered, still missing.
    TScriptedPrompter prompter;
    list.Edit(prompter, 2, QStringLiteral("旅"), f.travel);
    list.WriteBack();
    QVERIFY(prompter.messages.isEmpty());
    QVERIFY(!QFileInfo::exists(f.travel));
    QCOMPARE(f.slot("DataFolderTitle3"), QStringLiteral("旅"));
    // And it can be unregistered.
    prompter.answers = {true};
    QVERIFY(list.Unregister(prompter, 2));
    QCOMPARE(f.slot("DataFolderName3"), QStringLiteral("<none>"));
    QVERIFY(!QFileInfo::exists(f.travel));
}

QTEST_GUILESS_MAIN(TestDataFolderList)
#include "test_datafolderlist.moc"
