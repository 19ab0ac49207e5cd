#include "core/recovery.h"
#include "core/safefile.h"
#include "support/testhome.h"

#include <QtTest>

#include <optional>

// Texts kept at an exit nobody could answer, and the start that names them.
class TestRecovery : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void keptWhereTheFirstFolderTakesIt_data();
    void keptWhereTheFirstFolderTakesIt();
    void namedOnceAtTheNextStart();
};

void TestRecovery::keptWhereTheFirstFolderTakesIt_data()
{
    QTest::addColumn<bool>("stateFull");
    QTest::addColumn<bool>("programFull");
    QTest::addColumn<QString>("where"); // "state", "program" or "" for none
    QTest::newRow("the state folder") << false << false << "state";
    QTest::newRow("state folder full: the program folder") << true << false << "program";
    QTest::newRow("both full") << true << true << "";
}

void TestRecovery::keptWhereTheFirstFolderTakesIt()
{
    QFETCH(bool, stateFull);
    QFETCH(bool, programFull);
    QFETCH(QString, where);
    TTestHome home;
    const QString state = home.root() + QStringLiteral("state");
    qputenv("XDG_STATE_HOME", state.toUtf8());
    std::optional<TWriteFailureScope> fullState, fullProgram;
    if (stateFull)
        fullState.emplace(state);
    if (programFull)
        fullProgram.emplace(home.programFolder());
    const QList<TUnsavedText> texts{{QStringLiteral("/d/Memo/20261209.txt"), QStringLiteral("買い物\n牛乳")},
                                    {QStringLiteral("/d/Note/仕事/議事録.txt"), QStringLiteral("決定事項\n")}};
    const QString path = WriteRecoveryFile(texts, QDateTime(QDate(2026, 12, 9), QTime(9, 30, 5)));
    const QString folder = where == QLatin1String("state") ? state + QStringLiteral("/quillmere/") : home.programFolder();
    QCOMPARE(path, where.isEmpty() ? QString() : folder + QStringLiteral("unsaved-20261209-093005.txt"));
    if (!where.isEmpty())
        QCOMPARE(home.read(path), QStringLiteral("---- /d/Memo/20261209.txt\n買い物\n牛乳\n"
                                                 "---- /d/Note/仕事/議事録.txt\n決定事項\n")
                                      .toUtf8());
    qunsetenv("XDG_STATE_HOME");
}

void TestRecovery::namedOnceAtTheNextStart()
{
    TTestHome home;
    const QString state = home.root() + QStringLiteral("state");
    qputenv("XDG_STATE_HOME", state.toUtf8());
    const QDateTime now(QDate(2026, 12, 9), QTime(9, 30, 5));
    const QString first = WriteRecoveryFile({{QStringLiteral("a"), QStringLiteral("1")}}, now);
    // The same second again is another file, never the first one replaced.
    const QString second = WriteRecoveryFile({{QStringLiteral("b"), QStringLiteral("2")}}, now);
    QCOMPARE(second, state + QStringLiteral("/quillmere/unsaved-20261209-093005-2.txt"));
    const QStringList taken = TakeNewRecoveryFiles();
    const QString folder = state + QStringLiteral("/quillmere/");
    QCOMPARE(taken, (QStringList{folder + QStringLiteral("recovered-20261209-093005-2.txt"),
                                 folder + QStringLiteral("recovered-20261209-093005.txt")}));
    QCOMPARE(home.read(taken.last()), QByteArray("---- a\n1\n"));
    QVERIFY(!QFileInfo::exists(first));
    QCOMPARE(TakeNewRecoveryFiles(), QStringList());
    QCOMPARE(RecoveryFilesMessage(taken),
             QStringLiteral("前回の終了時に保存できなかった文章を次のファイルに残しました。\r\n") + taken.join(QStringLiteral("\r\n")));
    qunsetenv("XDG_STATE_HOME");
}

QTEST_GUILESS_MAIN(TestRecovery)
#include "test_recovery.moc"
