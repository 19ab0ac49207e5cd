#include "search/search.h"

#include "core/cp932.h"
#include "support/searchfolder.h"

#include <QtTest>

// Every target's rows, captions and order, the period and the ToDo file's
// raw text, on a small folder built in the test.
class TestSearch : public TSearchFolderTest
{
    Q_OBJECT

    QStringList search(TSearchRequest request, const std::atomic<bool> *stop = nullptr)
    {
        QStringList out;
        RunSearch(request, SnapshotSchedules(m_alarms), [&](TSearchTarget, const QList<TSearchRow> &rows) {
            for (const TSearchRow &r : rows) {
                QString reference = r.Reference;
                reference.replace(data(), QStringLiteral("DATA/"));
                out << QStringLiteral("%1|%2|%3|%4%5")
                           .arg(int(r.Kind))
                           .arg(r.Caption, r.Content, reference, r.Schedule ? QStringLiteral("|*") : QString());
            }
        }, stop);
        return out;
    }

    TSearchRequest request(const QString &word = QStringLiteral("会議"))
    {
        return SearchRequestForFolder(m_home->paths(), word, {});
    }

private Q_SLOTS:
    void init()
    {
        freshFolder();
        m_alarms.Add(MakeSchedule(atYearly, 0, 12, 5, 18, 30, {QStringLiteral("忘年会議")}));
        m_alarms.Add(MakeSchedule(atDate, 2001, 1, 1, 0, 0, {QStringLiteral("別件")}));
        put(QStringLiteral("schedule.dat"), "present");

        put(QStringLiteral("Memo/20000315.txt"), Sjis("朝の散歩\r\n午後から会議\r\n"));
        put(QStringLiteral("Memo/20000415.txt"), Sjis("会議なし？会議"));
        put(QStringLiteral("Memo/200003.txt"), Sjis("月の予定\r\n会議三回\r\n"));
        put(QStringLiteral("todo.dat"), Sjis("0,会議の資料\r\n"
                                             "1,買い物,2000/03/15,10:00,会議室\r\n"
                                             "0,電話\r\n"
                                             "0,\"会議 会議\",,\r\n"));
        put(QStringLiteral("Note/仕事/予定.txt"), Sjis("なし"));
        put(QStringLiteral("Note/仕事/会議録.txt"), Sjis("なし"));
    }

    void cleanup() { m_home.reset(); }

    void everyTargetInOrder()
    {
        QCOMPARE(search(request()), QStringList({
                                        QStringLiteral("1|2000/03/15 10:00|会議の準備||*"),
                                        QStringLiteral("1|毎日 09:00|会議 メモ||*"),
                                        QStringLiteral("1|毎年12/05 18:30|忘年会議||*"),
                                        QStringLiteral("0|2000/01/01|🍣会議|2000/01/01"),
                                        QStringLiteral("0|2000/03/15|午後から会議|2000/03/15"),
                                        QStringLiteral("0|2000/04/15|会議なし？会議|2000/04/15"),
                                        QStringLiteral("5|2000/03|会議三回|2000/03/01"),
                                        QStringLiteral("4|雑記帳|会議の記録|"),
                                        QStringLiteral("2|備忘録|会議の資料|"),
                                        QStringLiteral("2|備忘録|買い物|"),
                                        QStringLiteral("2|備忘録|会議 会議|"),
                                        QStringLiteral("3|[会議]||DATA/Note/会議/"),
                                        QStringLiteral("3|[仕事]会議メモ|次の会議|DATA/Note/仕事/会議メモ.txt"),
                                        QStringLiteral("3|[仕事]会議録|会議録|DATA/Note/仕事/会議録.txt"),
                                    }));
    }

    void periodLimitsDatesOnly()
    {
        TSearchRequest r = request();
        r.Period = TSearchPeriod{2000, 3, 2000, 3};
        r.Targets[stToDo] = r.Targets[stNote] = r.Targets[stNotebook] = false;
        QCOMPARE(search(r), QStringList({
                                QStringLiteral("1|2000/03/15 10:00|会議の準備||*"),
                                QStringLiteral("1|毎日 09:00|会議 メモ||*"),
                                QStringLiteral("0|2000/03/15|午後から会議|2000/03/15"),
                                QStringLiteral("5|2000/03|会議三回|2000/03/01"),
                            }));
    }

    void missingFilesAreSkipped()
    {
        QFile::remove(data() + QStringLiteral("schedule.dat"));
        QFile::remove(data() + QStringLiteral("todo.dat"));
        QDir(data() + QStringLiteral("Note")).removeRecursively();
        TSearchRequest r = request(QStringLiteral("会議の"));
        QCOMPARE(search(r), QStringList({QStringLiteral("4|雑記帳|会議の記録|")}));
    }

    void chosenTargetsOnly()
    {
        TSearchRequest r = request(QStringLiteral("メモ"));
        std::fill(std::begin(r.Targets), std::end(r.Targets), false);
        r.Targets[stNote] = true;
        QCOMPARE(search(r), QStringList({QStringLiteral("3|[仕事]会議メモ|会議メモ|DATA/Note/仕事/会議メモ.txt")}));
        r.Targets[stNote] = false;
        QVERIFY(!AnyTarget(r));
    }

    void stopEndsTheSearch()
    {
        std::atomic<bool> stop = false;
        QList<TSearchTarget> seen;
        RunSearch(request(), SnapshotSchedules(m_alarms), [&](TSearchTarget target, const QList<TSearchRow> &) {
            seen << target;
            stop = true;
        }, &stop);
        QCOMPARE(seen, QList<TSearchTarget>({stSchedule}));
    }
};

QTEST_APPLESS_MAIN(TestSearch)
#include "test_search.moc"
