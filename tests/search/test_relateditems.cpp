#include "search/relateditems.h"

#include "support/searchfolder.h"

#include <QtTest>

// What the related-items menu lists for a selected text, store by store, on a
// small folder built in the test.
class TestRelatedItems : public TSearchFolderTest
{
    Q_OBJECT

    // caption|word|what it opens
    QStringList rows(const QList<TRelatedItem> &items) const
    {
        QStringList out;
        for (const TRelatedItem &i : items) {
            QString target;
            switch (i.Target) {
            case TRelatedItem::tgNotebook:
                target = QStringLiteral("notebook");
                break;
            case TRelatedItem::tgDailyMemo:
                target = QStringLiteral("day ") + i.Date.toString(Qt::ISODate);
                break;
            case TRelatedItem::tgMonthlyMemo:
                target = QStringLiteral("month ") + i.Date.toString(Qt::ISODate);
                break;
            case TRelatedItem::tgSchedule:
                target = QStringLiteral("schedule %1").arg(m_alarms.IndexOf(i.Schedule));
                break;
            case TRelatedItem::tgToDo:
                target = QStringLiteral("todo");
                break;
            case TRelatedItem::tgNotePage:
                target = QString(i.Path).replace(data(), QStringLiteral("DATA/"));
                break;
            }
            out << i.Caption + QLatin1Char('|') + i.Word + QLatin1Char('|') + target;
        }
        return out;
    }

private Q_SLOTS:
    void init()
    {
        freshFolder();
        m_alarms.Add(MakeSchedule(atYearly, 0, 12, 5, 18, 30, {QStringLiteral("Meeting")}));

        put(QStringLiteral("Memo/20000315.txt"), Sjis("朝の散歩\r\n午後から会議\r\n会議室の予約\r\n"));
        put(QStringLiteral("Memo/200003.txt"), Sjis("月の予定\r\n会議三回\r\nmeeting\r\n"));
        put(QStringLiteral("Memo/20001340.txt"), Sjis("会議"));
        put(QStringLiteral("Memo/20000102.dat"), Sjis("会議"));
        put(QStringLiteral("todo.dat"), Sjis("0,会議の資料,2000/03/15,10:00\r\n"
                                             "1,買い物,2000/03/15,10:00,,会議室\r\n"
                                             "0,電話\r\n"
                                             "0,\" 会議 会議 \",,\r\n"));
        put(QStringLiteral("Note/仕事/予定.txt"), Sjis("会議\r\n会議\r\n"));
        put(QStringLiteral("Note/仕事/録.txt"), Sjis("なし"));
        put(QStringLiteral("Note/会議/b.txt"), Sjis("今日の会議"));
    }

    void cleanup() { m_home.reset(); }

    void eachStore_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("list");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("memos: every line, days and months by name, the notebook last, other files left out")
            << "会議" << int(rlMemo)
            << QStringList{"<2000/01/01>🍣会議|🍣会議|day 2000-01-01",
                           "<2000/03>会議三回|会議三回|month 2000-03-01",
                           "<2000/03/15>午後から会議|午後から会議|day 2000-03-15",
                           "<2000/03/15>会議室の予約|会議室の予約|day 2000-03-15",
                           "<雑記帳>会議の記録|会議の記録|notebook"};
        QTest::newRow("memos: letter case counts") << "Meeting" << int(rlMemo) << QStringList{};
        QTest::newRow("memos: lower case") << "meeting" << int(rlMemo)
                                           << QStringList{"<2000/03>meeting|meeting|month 2000-03-01"};
        QTest::newRow("memos: the blanks around a selection are dropped")
            << " \t会議三回\r\n" << int(rlMemo) << QStringList{"<2000/03>会議三回|会議三回|month 2000-03-01"};

        QTest::newRow("schedules: every matching line, a zero as a blank")
            << "会議" << int(rlSchedule)
            << QStringList{"<2000/03/15 10:00>会議の準備|会議の準備|schedule 0",
                           "<2000/03/15 10:00>第二会議室|第二会議室|schedule 0",
                           "<毎日 09:00>会議 メモ|会議 メモ|schedule 1"};
        QTest::newRow("schedules: letter case counts") << "meeting" << int(rlSchedule) << QStringList{};
        QTest::newRow("schedules: Meeting") << "Meeting" << int(rlSchedule)
                                            << QStringList{"<毎年12/05 18:30>Meeting|Meeting|schedule 2"};

        QTest::newRow("ToDo: a match in any field gives the item's text, trimmed")
            << "会議" << int(rlToDo) << QStringList{"会議の資料|会議の資料|todo", "買い物|買い物|todo", "会議 会議|会議 会議|todo"};
        QTest::newRow("ToDo: a date field matches too") << "2000/03/15" << int(rlToDo)
                                                        << QStringList{"会議の資料|会議の資料|todo", "買い物|買い物|todo"};
        QTest::newRow("ToDo: nothing") << "散歩" << int(rlToDo) << QStringList{};

        QTest::newRow("notes: the note by name, then pages by title or text, once a page")
            << "会議" << int(rlNote)
            << QStringList{"<会議>|会議|DATA/Note/会議/", "<会議>b|会議|DATA/Note/会議/b.txt",
                           "<仕事>会議メモ|会議|DATA/Note/仕事/会議メモ.txt", "<仕事>予定|会議|DATA/Note/仕事/予定.txt"};
        QTest::newRow("notes: a title") << "録" << int(rlNote) << QStringList{"<仕事>録|録|DATA/Note/仕事/録.txt"};
        QTest::newRow("notes: a page's text") << "議題" << int(rlNote)
                                              << QStringList{"<仕事>会議メモ|議題|DATA/Note/仕事/会議メモ.txt"};
    }

    void eachStore()
    {
        QFETCH(QString, text);
        QFETCH(int, list);
        const TRelatedItems items = FindRelatedItems(text, RelatedSourcesOf(m_home->paths()), m_alarms);
        QCOMPARE(items.Error, QString());
        QTEST(rows(items.Lists[list]), "expected");
    }

    void emptySelectionFindsNothing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("blanks and a line break") << " \r\n ";
    }

    void emptySelectionFindsNothing()
    {
        QFETCH(QString, text);
        const TRelatedItems items = FindRelatedItems(text, RelatedSourcesOf(m_home->paths()), m_alarms);
        for (const QList<TRelatedItem> &list : items.Lists)
            QVERIFY(list.isEmpty());
    }

    void missingStoresGiveNoItems()
    {
        QFile::remove(data() + QStringLiteral("todo.dat"));
        QDir(data() + QStringLiteral("Note")).removeRecursively();
        const TRelatedItems items =
            FindRelatedItems(QStringLiteral("会議"), RelatedSourcesOf(m_home->paths()), m_alarms);
        QCOMPARE(items.Error, QString());
        QCOMPARE(items.Lists[rlToDo].size(), 0);
        QCOMPARE(items.Lists[rlNote].size(), 0);
        QCOMPARE(items.Lists[rlMemo].size(), 5);
    }

    void listsStopAtTheLimit_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<QList<int>>("sizes");
        QTest::addColumn<QList<bool>>("more");
        QTest::newRow("none") << 0 << QList<int>{5, 3, 3, 4} << QList<bool>{false, false, false, false};
        QTest::newRow("2") << 2 << QList<int>{2, 2, 2, 2} << QList<bool>{true, true, true, true};
        QTest::newRow("exactly as many as there are") << 5 << QList<int>{5, 3, 3, 4} << QList<bool>{false, false, false, false};
        QTest::newRow("4") << 4 << QList<int>{4, 3, 3, 4} << QList<bool>{true, false, false, false};
    }

    void listsStopAtTheLimit()
    {
        QFETCH(int, limit);
        const TRelatedItems items =
            FindRelatedItems(QStringLiteral("会議"), RelatedSourcesOf(m_home->paths()), m_alarms, limit);
        QList<int> sizes;
        QList<bool> more;
        for (int l = 0; l < rlListCount; ++l) {
            sizes << int(items.Lists[l].size());
            more << items.More[l];
        }
        QTEST(sizes, "sizes");
        QTEST(more, "more");
        // What a cut list holds is the beginning of the whole list.
        const TRelatedItems all = FindRelatedItems(QStringLiteral("会議"), RelatedSourcesOf(m_home->paths()), m_alarms);
        QCOMPARE(rows(items.Lists[rlMemo]), rows(all.Lists[rlMemo].mid(0, items.Lists[rlMemo].size())));
    }

    void unreadableFileEndsTheCollection()
    {
        // A memo that is listed but cannot be opened (a link to nowhere).
        QVERIFY(QFile::link(data() + QStringLiteral("nowhere"), data() + QStringLiteral("Memo/20000316.txt")));
        const TRelatedItems items =
            FindRelatedItems(QStringLiteral("会議"), RelatedSourcesOf(m_home->paths()), m_alarms);
        QCOMPARE(items.Error, QStringLiteral("ファイル %1 を開けません").arg(data() + QStringLiteral("Memo/20000316.txt")));
        QCOMPARE(items.Lists[rlMemo].size(), 4); // the days before it
        for (int list = rlSchedule; list < rlListCount; ++list)
            QVERIFY(items.Lists[list].isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestRelatedItems)
#include "test_relateditems.moc"
