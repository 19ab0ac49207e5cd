#include "search/findline.h"

#include <QtTest>

// How a word is found in Japanese and Latin text under the two options.
class TestFindLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void findLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<bool>("wholeWord");
        QTest::addColumn<QString>("line"); // null: not found

        const QString jp = QStringLiteral("今日は定例会議\n会議です\n明日も会議");
        QTest::newRow("first line holding the word") << jp << QStringLiteral("会議") << false << false << QStringLiteral("今日は定例会議");
        QTest::newRow("kanji inside kanji is no whole word") << jp << QStringLiteral("会議") << false << true << QStringLiteral("会議です");
        QTest::newRow("colon ends a word") << QStringLiteral("定例会議\n定例：会議") << QStringLiteral("会議") << false << true
                                           << QStringLiteral("定例：会議");
        QTest::newRow("katakana ends before kanji") << QStringLiteral("メモリ\nメモ帳") << QStringLiteral("メモ") << false << true
                                                   << QStringLiteral("メモ帳");
        QTest::newRow("latin before kanji") << QStringLiteral("ProjectX会議") << QStringLiteral("ProjectX") << true << true
                                            << QStringLiteral("ProjectX会議");
        QTest::newRow("not found") << jp << QStringLiteral("打ち合わせ") << false << false << QString();

        const QString latin = QStringLiteral("Meeting at ten\nmeeting again");
        QTest::newRow("case off") << latin << QStringLiteral("MEETING") << false << false << QStringLiteral("Meeting at ten");
        QTest::newRow("case on") << latin << QStringLiteral("meeting") << true << false << QStringLiteral("meeting again");
        QTest::newRow("case on, no such case") << latin << QStringLiteral("MEETING") << true << false << QString();
        QTest::newRow("whole word latin") << QStringLiteral("abc def\nab-c") << QStringLiteral("ab") << false << true
                                          << QStringLiteral("ab-c");
        QTest::newRow("digits join letters") << QStringLiteral("ab1\nab 1") << QStringLiteral("ab") << false << true
                                             << QStringLiteral("ab 1");

        // Full-width letters have case; width itself is never folded.
        const QString wide = QStringLiteral("ＡＢＣ会\nabc");
        QTest::newRow("half-width word, full-width text") << wide << QStringLiteral("ABC") << false << false << QStringLiteral("abc");
        QTest::newRow("full-width case off") << wide << QStringLiteral("ａｂｃ") << false << false << QStringLiteral("ＡＢＣ会");
        QTest::newRow("full-width case on") << wide << QStringLiteral("ａｂｃ") << true << false << QString();
        QTest::newRow("full-width letters are one kind with half-width") << QStringLiteral("ａｂc\nａｂ") << QStringLiteral("ａｂ") << false
                                                                         << true << QStringLiteral("ａｂ");
        QTest::newRow("half-width katakana differs") << QStringLiteral("ｶﾚｰ") << QStringLiteral("カレー") << false << false << QString();

        QTest::newRow("CR LF lines") << QStringLiteral("a\r\nb会議\r\nc") << QStringLiteral("会議") << false << false
                                     << QStringLiteral("b会議");
    }

    void findLine()
    {
        QFETCH(QString, text);
        QFETCH(QString, word);
        QFETCH(bool, matchCase);
        QFETCH(bool, wholeWord);
        QFETCH(QString, line);
        const std::optional<QString> found = FindLine(text, word, {matchCase, wholeWord});
        QCOMPARE(found.has_value(), !line.isNull());
        if (found)
            QCOMPARE(*found, line);
    }

    // The files' bytes give the same lines as their decoded texts, whether
    // the bytes are searched first or not.
    void findLineInFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<bool>("wholeWord");
        QTest::addColumn<QString>("line");

        // ア is 83 41: its second byte is "A".
        QTest::newRow("bytes across two characters") << QByteArray("\x83\x41\r\nxA\r\n") << QStringLiteral("A") << true << false
                                                     << QStringLiteral("xA");
        // ∵ is stored as 81 E6 and, by NEC's table, as 87 9A.
        QTest::newRow("second code of a character") << QByteArray("x\r\n\x87\x9a\r\n") << QStringLiteral("∵") << false << false
                                                    << QStringLiteral("∵");
        // 会議 is 89 EF 8B 63.
        QTest::newRow("cp932 whole word on the second hit") << QByteArray("\x92\xe8\x97\xe1\x89\xef\x8b\x63\r\n\x89\xef\x8b\x63\x82\xc5\r\n")
                                                            << QStringLiteral("会議") << false << true << QStringLiteral("会議で");
        QTest::newRow("utf-8 with a mark") << QByteArray("\xef\xbb\xbf\xf0\x9f\x8d\xa3\r\n\xe4\xbc\x9a\xe8\xad\xb0!\r\n")
                                           << QStringLiteral("会議") << false << false << QStringLiteral("会議!");
        QTest::newRow("case off decodes every line") << QByteArray("x\r\n\x82\x60\x82\x61\r\n") << QStringLiteral("ａｂ") << false
                                                     << false << QStringLiteral("ＡＢ");
        QTest::newRow("lone CR ends a line") << QByteArray("a\rb\x89\xef\x8b\x63\rc") << QStringLiteral("会議") << false << false
                                             << QStringLiteral("b会議");
        QTest::newRow("absent") << QByteArray("abc\r\n") << QStringLiteral("会議") << false << false << QString();
    }

    void findLineInFile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, word);
        QFETCH(bool, matchCase);
        QFETCH(bool, wholeWord);
        QFETCH(QString, line);
        const std::optional<QString> found = TWordFinder(word, {matchCase, wholeWord}).FindLineInFile(bytes);
        QCOMPARE(found.has_value(), !line.isNull());
        if (found)
            QCOMPARE(*found, line);
    }

    void everyMatchingLineOnce()
    {
        QStringList lines;
        TWordFinder(QStringLiteral("会議"), {}).ForEachMatchingLine(
            QByteArray("\x89\xef\x8b\x63\x89\xef\x8b\x63\r\nno\r\n\x89\xef\x8b\x63\r\n"), [&lines](const QString &line) {
                lines << line;
                return true;
            });
        QCOMPARE(lines, QStringList({QStringLiteral("会議会議"), QStringLiteral("会議")}));
    }

    void selectionPosition()
    {
        const TWordFinder finder(QStringLiteral("abc"), {});
        QCOMPARE(finder.Find(QStringLiteral("xx ABC abc")), 3);
        QCOMPARE(finder.Find(QStringLiteral("xx ABC abc"), 4), 7);
        QCOMPARE(TWordFinder(QString(), {}).Find(QStringLiteral("abc")), -1);
    }
};

QTEST_APPLESS_MAIN(TestFindLine)
#include "test_findline.moc"
