#include "core/profile.h"
#include "notes/memostore.h"
#include "support/scriptedprompter.h"
#include "support/testhome.h"

#include <QSignalSpy>
#include <QtTest>

class TestMemoStore : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void fileNames();
    void namesAreEmptyWithoutMemoFolder();
    void hasDailyMemoIsFileExistence();
    void saveWritesCp932CrLf_data();
    void saveWritesCp932CrLf();
    void textCp932LacksIsKeptAsUtf8_data();
    void textCp932LacksIsKeptAsUtf8();
    void loadReadsBothForms_data();
    void loadReadsBothForms();
    void blankTextRemovesFile_data();
    void blankTextRemovesFile();
    void unmodifiedTextIsNeverWritten();
    void failureKeepsModifiedAndShowsMessage_data();
    void failureKeepsModifiedAndShowsMessage();
    void failedWriteLeavesPreviousFile();
    void notebookSaveMakesMissingFolder();
    void busyFlagOnlyDuringSave();
    void loadOfAnyBytes();
    void saveTextAsWritesAndRemembersFolder();
    void saveTextAsKeepsEveryCharacter();
    void filesByNameAnnounceTheirDay_data();
    void filesByNameAnnounceTheirDay();
};

namespace {
// 寿司🍣です / 𠮷田 / 한: an emoji, a kanji beyond the BMP and Hangul, none of
// which CP932 holds, as the UTF-8 file keeps them.
const QString kBeyondCp932 = QStringLiteral("寿司🍣です\n𠮷田\n한");
const QByteArray kBeyondCp932File("\xEF\xBB\xBF"
                                  "\xE5\xAF\xBF\xE5\x8F\xB8\xF0\x9F\x8D\xA3\xE3\x81\xA7\xE3\x81\x99\r\n"
                                  "\xF0\xA0\xAE\xB7\xE7\x94\xB0\r\n"
                                  "\xED\x95\x9C");
} // namespace

void TestMemoStore::fileNames()
{
    TTestHome home;
    QDir().mkpath(home.dataFolder() + "Memo");
    const QString memo = home.dataFolder() + "Memo/";
    QCOMPARE(DailyMemoFileName(home.memoFolder(), QDate(2001, 3, 7)), memo + "20010307.txt");
    QCOMPARE(MonthlyMemoFileName(home.memoFolder(), QDate(2001, 3, 7)), memo + "200103.txt");
    QCOMPARE(DailyMemoFileName(home.memoFolder(), QDate(2001, 12, 31)), memo + "20011231.txt");
    QCOMPARE(NotebookFileName(home.memoFolder()), memo + "notebook.txt");
}

void TestMemoStore::namesAreEmptyWithoutMemoFolder()
{
    TTestHome home;
    QCOMPARE(DailyMemoFileName(home.memoFolder(), QDate(2001, 3, 7)), QString());
    QCOMPARE(MonthlyMemoFileName(home.memoFolder(), QDate(2001, 3, 7)), QString());
    QCOMPARE(NotebookFileName(home.memoFolder()), QString());
    QCOMPARE(HasDailyMemo(home.memoFolder(), QDate(2001, 3, 7)), false);
}

void TestMemoStore::hasDailyMemoIsFileExistence()
{
    TTestHome home;
    QDir().mkpath(home.dataFolder() + "Memo");
    home.write(home.dataFolder() + "Memo/20010307.txt", "");
    home.write(home.dataFolder() + "Memo/20010308.bak", "text");
    QCOMPARE(HasDailyMemo(home.memoFolder(), QDate(2001, 3, 7)), true);  // even an empty file counts
    QCOMPARE(HasDailyMemo(home.memoFolder(), QDate(2001, 3, 8)), false); // a back-up does not
}

void TestMemoStore::saveWritesCp932CrLf_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("file");
    QTest::newRow("daily") << int(mkDailyMemo) << "20010307.txt";
    QTest::newRow("monthly") << int(mkMonthlyMemo) << "200103.txt";
    QTest::newRow("notebook") << int(mkNotebook) << "notebook.txt";
}

void TestMemoStore::saveWritesCp932CrLf()
{
    QFETCH(int, kind);
    QFETCH(QString, file);
    TTestHome home;
    QDir().mkpath(home.dataFolder() + "Memo");
    TMemoStore store;
    store.SetFolder(home.paths());
    TScriptedPrompter prompter;
    bool modified = true;
    bool keptAsUtf8 = true;
    QVERIFY(store.Save(TMemoKind(kind), QDate(2001, 3, 7), QStringLiteral("会議～\n二行目"), modified, prompter,
                       &keptAsUtf8));
    QCOMPARE(modified, false);
    QCOMPARE(keptAsUtf8, false);
    QCOMPARE(store.LastSaveKeptUtf8(), false);
    QCOMPARE(home.read(home.dataFolder() + "Memo/" + file),
             QByteArray("\x89\xEF\x8B\x63\x81\x60\r\n\x93\xF1\x8D\x73\x96\xDA"));
    QVERIFY(prompter.messages.isEmpty());
    const TTextLoad back = store.Load(TMemoKind(kind), QDate(2001, 3, 7));
    QCOMPARE(back.text, QStringLiteral("会議～\n二行目"));
}

void TestMemoStore::textCp932LacksIsKeptAsUtf8_data()
{
    saveWritesCp932CrLf_data();
}

void TestMemoStore::textCp932LacksIsKeptAsUtf8()
{
    QFETCH(int, kind);
    QFETCH(QString, file);
    TTestHome home;
    QDir().mkpath(home.dataFolder() + "Memo");
    const QString path = home.dataFolder() + "Memo/" + file;
    TMemoStore store;
    store.SetFolder(home.paths());
    TScriptedPrompter prompter;
    bool modified = true;
    bool keptAsUtf8 = false;
    QVERIFY(store.Save(TMemoKind(kind), QDate(2001, 3, 7), kBeyondCp932, modified, prompter, &keptAsUtf8));
    QCOMPARE(modified, false);
    QCOMPARE(keptAsUtf8, true);
    QCOMPARE(store.LastSaveKeptUtf8(), true);
    QVERIFY(prompter.messages.isEmpty());
    QCOMPARE(home.read(path), kBeyondCp932File);
    const TTextLoad back = store.Load(TMemoKind(kind), QDate(2001, 3, 7));
    QVERIFY(back.ok);
    QCOMPARE(back.utf8, true);
    QCOMPARE(back.text, kBeyondCp932);

    // Once the last such character is gone, the file is CP932 again and
    // nothing more is said; the UTF-8 version is retired like any other.
    modified = true;
    QVERIFY(store.Save(TMemoKind(kind), QDate(2001, 3, 7), QStringLiteral("寿司です"), modified, prompter));
    QCOMPARE(store.LastSaveKeptUtf8(), false);
    QCOMPARE(home.read(path), QByteArray("\x8E\xF5\x8E\x69\x82\xC5\x82\xB7"));
    QCOMPARE(home.read(home.dataFolder() + "Memo/" + QFileInfo(file).completeBaseName() + ".bak"), kBeyondCp932File);
}

void TestMemoStore::loadReadsBothForms_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("utf8");
    QTest::newRow("utf-8 with mark") << kBeyondCp932File << kBeyondCp932 << true;
    QTest::newRow("cp932") << QByteArray("\x89\xEF\x8B\x63\x81\x60\r\n\x93\xF1") << QStringLiteral("会議～\n二")
                           << false;
    QTest::newRow("damaged utf-8 after the mark")
        << QByteArray("\xEF\xBB\xBF") + "a\xFF\r\nb" << QStringLiteral("a\uFFFD\nb") << true;
    QTest::newRow("mark only") << QByteArray("\xEF\xBB\xBF") << QString() << true;
}

void TestMemoStore::loadReadsBothForms()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(bool, utf8);
    TTestHome home;
    QDir().mkpath(home.dataFolder() + "Memo");
    home.write(home.dataFolder() + "Memo/20010307.txt", bytes);
    TMemoStore store;
    store.SetFolder(home.paths());
    const TTextLoad load = store.Load(mkDailyMemo, QDate(2001, 3, 7));
    QVERIFY(load.ok);
    QCOMPARE(load.utf8, utf8);
    QCOMPARE(load.text, text);
    // The calendar's and the pop-up's reading of the same file.
    const QString lines = text.isEmpty() ? QString() : QString(text).replace("\n", "\r\n") + "\r\n";
    QCOMPARE(DailyMemoLinesText(home.memoFolder(), QDate(2001, 3, 7)), lines);
}

void TestMemoStore::blankTextRemovesFile_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("blanks and breaks") << QStringLiteral("  \n\t\n ");
}

void TestMemoStore::blankTextRemovesFile()
{
    QFETCH(QString, text);
    TTestHome home;
    QDir().mkpath(home.dataFolder() + "Memo");
    const QString path = home.dataFolder() + "Memo/20010307.txt";
    home.write(path, "old");
    TMemoStore store;
    store.SetFolder(home.paths());
    TScriptedPrompter prompter;
    bool modified = true;
    QVERIFY(store.Save(mkDailyMemo, QDate(2001, 3, 7), text, modified, prompter));
    QVERIFY(!QFileInfo::exists(path));
    QCOMPARE(HasDailyMemo(home.memoFolder(), QDate(2001, 3, 7)), false);
    QCOMPARE(home.read(home.dataFolder() + "Memo/20010307.bak"), QByteArray("old"));
    // Nothing to remove is no failure either, not even without the Memo folder.
    modified = true;
    QVERIFY(store.Save(mkDailyMemo, QDate(2001, 3, 8), text, modified, prompter));
    QDir(home.dataFolder() + "Memo").removeRecursively();
    modified = true;
    QVERIFY(store.Save(mkDailyMemo, QDate(2001, 3, 8), text, modified, prompter));
    QCOMPARE(modified, false);
    QVERIFY(prompter.messages.isEmpty());
}

void TestMemoStore::unmodifiedTextIsNeverWritten()
{
    TTestHome home;
    QDir().mkpath(home.dataFolder() + "Memo");
    const QString path = home.dataFolder() + "Memo/200103.txt";
    home.write(path, "keep");
    TMemoStore store;
    store.SetFolder(home.paths());
    TScriptedPrompter prompter;
    bool modified = false;
    QVERIFY(store.Save(mkMonthlyMemo, QDate(2001, 3, 1), QString(), modified, prompter));
    QCOMPARE(home.read(path), QByteArray("keep"));
    QVERIFY(!QFileInfo::exists(home.dataFolder() + "Memo/200103.bak"));
}

void TestMemoStore::failureKeepsModifiedAndShowsMessage_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("daily, no Memo folder") << int(mkDailyMemo) << "memo"
                                           << "メモの保存に失敗しました。";
    QTest::newRow("monthly, no Memo folder") << int(mkMonthlyMemo) << "memo"
                                             << "今月のメモの保存に失敗しました。";
    // Half a surrogate pair: no encoding holds it.
    QTest::newRow("notebook, not storable")
        << int(mkNotebook) << QString(QChar(0xD83C)) << "雑記帳の保存に失敗しました。";
}

void TestMemoStore::failureKeepsModifiedAndShowsMessage()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(QString, message);
    TTestHome home;
    TMemoStore store;
    store.SetFolder(home.paths());
    TScriptedPrompter prompter;
    bool modified = true;
    QVERIFY(!store.Save(TMemoKind(kind), QDate(2001, 3, 7), text, modified, prompter));
    QCOMPARE(modified, true);
    QCOMPARE(prompter.kinds(), QStringList{"error"});
    QCOMPARE(prompter.texts(), QStringList{message});
    QCOMPARE(store.Busy(TMemoKind(kind)), false);
}

void TestMemoStore::failedWriteLeavesPreviousFile()
{
    TTestHome home;
    QDir().mkpath(home.dataFolder() + "Memo");
    const QString path = home.dataFolder() + "Memo/notebook.txt";
    home.write(path, "previous");
    TMemoStore store;
    store.SetFolder(home.paths());
    TScriptedPrompter prompter;
    bool modified = true;
    QVERIFY(!store.Save(mkNotebook, {}, QStringLiteral("new ") + QChar(0xD83C), modified, prompter));
    QCOMPARE(home.read(path), QByteArray("previous"));
}

void TestMemoStore::notebookSaveMakesMissingFolder()
{
    TTestHome home;
    TMemoStore store;
    store.SetFolder(home.paths());
    TScriptedPrompter prompter;
    bool modified = true;
    QVERIFY(store.Save(mkNotebook, {}, QStringLiteral("note"), modified, prompter));
    QCOMPARE(home.read(home.dataFolder() + "Memo/notebook.txt"), QByteArray("note"));
    QVERIFY(prompter.messages.isEmpty());
}

void TestMemoStore::busyFlagOnlyDuringSave()
{
    TTestHome home;
    TMemoStore store;
    store.SetFolder(home.paths());
    // The prompter's box is shown while the save is still under way.
    class TBusyProbe final : public TPrompter
    {
    public:
        explicit TBusyProbe(TMemoStore &s) : store(s) {}
        void Error(const QString &, const QString &) override { busyDuringBox = store.Busy(mkDailyMemo); }
        void Info(const QString &, const QString &) override {}
        bool Confirm(const QString &, const QString &) override { return false; }
        TMemoStore &store;
        bool busyDuringBox = false;
    } probe(store);
    bool modified = true;
    QVERIFY(!store.Save(mkDailyMemo, QDate(2001, 3, 7), QStringLiteral("x"), modified, probe));
    QCOMPARE(probe.busyDuringBox, true);
    QCOMPARE(store.Busy(mkDailyMemo), false);
}

void TestMemoStore::loadOfAnyBytes()
{
    TTestHome home;
    QDir().mkpath(home.dataFolder() + "Memo");
    home.write(home.dataFolder() + "Memo/20010307.txt", QByteArray("ok\x81\r\n\xFF\x00z", 8));
    TMemoStore store;
    store.SetFolder(home.paths());
    const TTextLoad load = store.Load(mkDailyMemo, QDate(2001, 3, 7));
    QVERIFY(load.ok);
    QVERIFY(load.text.startsWith(QStringLiteral("ok")));
    QVERIFY(load.text.contains(QChar(0xFFFD)));
    QVERIFY(load.text.endsWith(QLatin1Char('z')));
    const TTextLoad missing = store.Load(mkDailyMemo, QDate(2001, 3, 8));
    QVERIFY(missing.ok);
    QCOMPARE(missing.exists, false);
    QCOMPARE(missing.text, QString());
}

void TestMemoStore::saveTextAsWritesAndRemembersFolder()
{
    TTestHome home;
    QCOMPARE(TextSaveDir(), QString());
    const QString folder = home.root() + "export/";
    QDir().mkpath(folder);
    home.write(folder + "out.txt", "replaced without asking");
    QVERIFY(SaveTextAs(folder + "out.txt", QStringLiteral("雑記\nline")).ok);
    QCOMPARE(home.read(folder + "out.txt"), QByteArray("\x8E\x47\x8B\x4C\r\nline"));
    QCOMPARE(TextSaveDir(), folder);
    QVERIFY(!QFileInfo::exists(folder + "out.bak"));
    QVERIFY(!SaveTextAs(home.root() + "missing/out.txt", QStringLiteral("x")).ok);
    QCOMPARE(TextSaveDir(), folder);
}

void TestMemoStore::saveTextAsKeepsEveryCharacter()
{
    TTestHome home;
    const QString path = home.root() + "out.txt";
    const TSaveResult saved = SaveTextAs(path, kBeyondCp932);
    QVERIFY(saved.ok);
    QCOMPARE(saved.keptAsUtf8, true);
    QCOMPARE(home.read(path), kBeyondCp932File);
    const TSaveResult plain = SaveTextAs(path, QStringLiteral("雑記"));
    QVERIFY(plain.ok);
    QCOMPARE(plain.keptAsUtf8, false);
    QCOMPARE(home.read(path), QByteArray("\x8E\x47\x8B\x4C"));
}

void TestMemoStore::filesByNameAnnounceTheirDay_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QDate>("date");
    QTest::newRow("daily memo") << int(mkDailyMemo) << "20010307.txt" << QDate(2001, 3, 7);
    QTest::newRow("monthly memo") << int(mkMonthlyMemo) << "200103.txt" << QDate(2001, 3, 1);
    QTest::newRow("a name that is no date") << int(mkDailyMemo) << "abcdefgh.txt" << QDate();
}

// A memo named by its file: written, emptied away and removed, each through
// the back-up settings, each announced with the day its name stands for.
void TestMemoStore::filesByNameAnnounceTheirDay()
{
    QFETCH(int, kind);
    QFETCH(QString, name);
    QFETCH(QDate, date);
    TTestHome home;
    QDir().mkpath(home.dataFolder() + "Memo");
    const QString path = home.dataFolder() + "Memo/" + name;
    const QString backup = home.dataFolder() + "Memo/" + name.chopped(4) + ".bak";
    home.write(path, "old");
    TMemoStore store;
    store.SetFolder(home.paths());
    TScriptedPrompter prompter;
    QSignalSpy changed(&store, &TMemoStore::Changed);

    QVERIFY(store.SaveFile(TMemoKind(kind), path, QStringLiteral("新\n二行目"), prompter));
    QCOMPARE(home.read(path), QByteArray("\x90\x56\r\n\x93\xF1\x8D\x73\x96\xDA"));
    QCOMPARE(home.read(backup), QByteArray("old"));
    QVERIFY(store.SaveFile(TMemoKind(kind), path, QStringLiteral(" \n"), prompter));
    QVERIFY(!QFileInfo::exists(path));
    home.write(path, "again");
    QVERIFY(store.RemoveFile(TMemoKind(kind), path));
    QVERIFY(!QFileInfo::exists(path));
    QCOMPARE(home.read(backup), QByteArray("again"));
    QCOMPARE(changed.size(), 3);
    for (const QList<QVariant> &signal : changed) {
        QCOMPARE(signal.at(0).value<TMemoKind>(), TMemoKind(kind));
        QCOMPARE(signal.at(1).toDate(), date);
    }
    QVERIFY(prompter.messages.isEmpty());
}

QTEST_GUILESS_MAIN(TestMemoStore)
#include "test_memostore.moc"
