#include "search/searchhistory.h"

#include "support/testhome.h"

#include <QtTest>

// The search history in the settings file: its order and its read limit.
class TestSearchHistory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rememberMovesOrInserts_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("new word on top") << QStringList{"b", "c"} << "a" << QStringList{"a", "b", "c"};
        QTest::newRow("known word moves up") << QStringList{"a", "b", "c"} << "c" << QStringList{"c", "a", "b"};
        QTest::newRow("case counts") << QStringList{"abc"} << "ABC" << QStringList{"ABC", "abc"};
        QTest::newRow("top stays") << QStringList{"会議", "b"} << "会議" << QStringList{"会議", "b"};
    }

    void rememberMovesOrInserts()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, word);
        QFETCH(QStringList, after);
        TSearchHistory::Remember(before, word);
        QCOMPARE(before, after);
    }

    void writtenWholeReadBackThirtyTwo()
    {
        TTestHome home;
        QStringList words;
        for (int i = 0; i < 40; ++i)
            words << QStringLiteral("語%1").arg(i);
        TSearchHistory::Write(words);
        const QByteArray stored = home.settings();
        QVERIFY(stored.startsWith("[SearchStrings]\r\n0="));
        QVERIFY(stored.contains("\r\n39="));
        QCOMPARE(TSearchHistory::Read(), words.mid(0, 32));
    }

    // What was read is what a save writes back: a gap in a hand-edited file
    // leaves no old entry behind, and a quoted word keeps its quotes.
    void writeGivesBackWhatWasRead_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QString>("searched");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("gap in the file") << QByteArray("[SearchStrings]\r\n0=a\r\n1=\r\n2=b\r\n") << QString()
                                         << QStringList{"a", "b"};
        QTest::newRow("gap, then a search") << QByteArray("[SearchStrings]\r\n0=\r\n1=a\r\n2=b\r\n") << "b"
                                            << QStringList{"b", "a"};
        QTest::newRow("quoted word") << QByteArray() << QStringLiteral("\"会議\"") << QStringList{"\"会議\""};
        QTest::newRow("quoted in the file") << QByteArray("[SearchStrings]\r\n0=\"\"x\"\"\r\n") << "y"
                                            << QStringList{"y", "\"x\""};
    }

    void writeGivesBackWhatWasRead()
    {
        QFETCH(QByteArray, settings);
        QFETCH(QString, searched);
        QFETCH(QStringList, after);
        TTestHome home;
        home.setSettings(settings);
        QStringList entries = TSearchHistory::Read();
        if (!searched.isEmpty())
            TSearchHistory::Remember(entries, searched);
        TSearchHistory::Write(entries);
        QCOMPARE(TSearchHistory::Read(), after);
    }

    void emptyValuesSkipped()
    {
        TTestHome home;
        home.setSettings("[SearchStrings]\r\n0=a\r\n1=\r\n2=\"\"\r\n3=d\r\n31=last\r\n32=beyond\r\n");
        QCOMPARE(TSearchHistory::Read(), QStringList({"a", "d", "last"}));
    }
};

QTEST_GUILESS_MAIN(TestSearchHistory)
#include "test_searchhistory.moc"
