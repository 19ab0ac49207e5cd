#include "core/cp932.h"
#include "core/global.h"
#include "core/textfile.h"
#include "support/testhome.h"

#include <QtTest>

// Text files as every editor loads and saves them: CP932 with CR LF on disk,
// or UTF-8 after a byte-order mark when CP932 cannot hold the text; '\n' in
// memory, and the size above which loading shows the busy cursor.
class TestTextFile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void encodeText_data();
    void encodeText();
    void encodeTextFile_data();
    void encodeTextFile();
    void encodeTextFileRefusesHalfAPair();
    void decodeText_data();
    void decodeText();
    void loadBothForms_data();
    void loadBothForms();
    void saveTextFileSaysWhenKeptAsUtf8();
    void busyThreshold_data();
    void busyThreshold();
    void loadMissing();
    void loadRoundTrip();
    void loadDamagedBytes();
    void damagedFileKeptOnce();
    void loadFolderIsAnError();
};

void TestTextFile::encodeText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("lf becomes crlf") << "a\nb\n" << QByteArray("a\r\nb\r\n");
    QTest::newRow("crlf stays single") << "a\r\nb" << QByteArray("a\r\nb");
    QTest::newRow("blank lines") << "\n\n" << QByteArray("\r\n\r\n");
    QTest::newRow("japanese") << QStringLiteral("予定\nメモ") << QByteArray("\x97\x5c\x92\xe8\r\n\x83\x81\x83\x82");
    QTest::newRow("empty") << "" << QByteArray();
}

void TestTextFile::encodeText()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QByteArray out;
    QVERIFY(EncodeText(text, out));
    QCOMPARE(out, bytes);
}

void TestTextFile::encodeTextFile_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("utf8");
    // Whatever CP932 holds is written exactly as before.
    QTest::newRow("cp932 as before") << QStringLiteral("予定\nメモ～")
                                     << QByteArray("\x97\x5c\x92\xe8\r\n\x83\x81\x83\x82\x81\x60") << false;
    QTest::newRow("ascii") << "a\r\nb\n" << QByteArray("a\r\nb\r\n") << false;
    QTest::newRow("empty") << "" << QByteArray() << false;
    QTest::newRow("emoji") << QStringLiteral("寿司🍣\n")
                           << QByteArray("\xEF\xBB\xBF\xE5\xAF\xBF\xE5\x8F\xB8\xF0\x9F\x8D\xA3\r\n") << true;
    QTest::newRow("kanji beyond the BMP")
        << QStringLiteral("𠮷\r\n田") << QByteArray("\xEF\xBB\xBF\xF0\xA0\xAE\xB7\r\n\xE7\x94\xB0") << true;
    QTest::newRow("hangul") << QStringLiteral("한\n") << QByteArray("\xEF\xBB\xBF\xED\x95\x9C\r\n") << true;
    // CP932 bytes E5 AF BF E5 8F B8 would read back as UTF-8 (寿司): the
    // text goes out as UTF-8 so that it reads back as it was.
    QTest::newRow("cp932 that would read as utf-8")
        << QStringLiteral("蟇ｿ蜿ｸ") << QByteArray("\xEF\xBB\xBF\xE8\x9F\x87\xEF\xBD\xBF\xE8\x9C\xBF\xEF\xBD\xB8") << true;
    // A cent sign read from a UTF-8 file is stored as the code page's twin.
    QTest::newRow("cent sign") << QStringLiteral("\u00A2") << QByteArray("\x81\x91") << false;
    // In UTF-8 the wave dash is kept as typed, not as its Windows twin.
    QTest::newRow("wave dash beside hangul")
        << QStringLiteral("〜한") << QByteArray("\xEF\xBB\xBF\xE3\x80\x9C\xED\x95\x9C") << true;
}

void TestTextFile::encodeTextFile()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, utf8);
    TEncodedText encoded;
    encoded.utf8 = !utf8;
    QVERIFY(EncodeTextFile(text, encoded));
    QCOMPARE(encoded.bytes, bytes);
    QCOMPARE(encoded.utf8, utf8);
    QString lf = text;
    lf.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QCOMPARE(DecodeText(encoded.bytes), utf8 ? lf : cp932::windowsForms(lf));
}

void TestTextFile::encodeTextFileRefusesHalfAPair()
{
    TEncodedText encoded;
    QVERIFY(!EncodeTextFile(QStringLiteral("a") + QChar(0xDFA3), encoded));
    QVERIFY(encoded.bytes.isEmpty());
}

void TestTextFile::decodeText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("crlf") << QByteArray("a\r\nb\r\n") << "a\nb\n";
    QTest::newRow("lf only") << QByteArray("a\nb") << "a\nb";
    QTest::newRow("lone cr") << QByteArray("a\rb") << "a\nb";
    QTest::newRow("cr cr lf") << QByteArray("a\r\r\nb") << "a\n\nb";
    QTest::newRow("so with trail backslash") << QByteArray("\x83\x5c\x83\x74\x83\x67") << QStringLiteral("ソフト");
    QTest::newRow("utf-8 after the mark")
        << QByteArray("\xEF\xBB\xBF\xF0\x9F\x8D\xA3\r\n\xED\x95\x9C\r") << QStringLiteral("🍣\n한\n");
    QTest::newRow("mark alone") << QByteArray("\xEF\xBB\xBF") << "";
    // One mark says UTF-8; a second is a character of the text (a zero-width
    // no-break space), kept so that a save writes the file back as it was.
    QTest::newRow("mark twice") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF") + "a" << QStringLiteral("\uFEFFa");
    QTest::newRow("damaged utf-8 after the mark") << QByteArray("\xEF\xBB\xBF") + "a\xC3" << QStringLiteral("a\uFFFD");
    // Only the whole mark makes a file UTF-8; EF BB is no CP932 character,
    // so the EF is damage and the BB a half-width katakana of its own.
    QTest::newRow("part of a mark") << QByteArray("\xEF\xBB") + "a" << QStringLiteral("\uFFFDｻa");
}

void TestTextFile::decodeText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(DecodeText(bytes), text);
    // What reads as a text reads the same after it is saved.
    TEncodedText saved;
    QVERIFY(EncodeTextFile(text, saved));
    QCOMPARE(DecodeText(saved.bytes), text);
}

void TestTextFile::loadBothForms_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("utf8");
    QTest::addColumn<bool>("damaged");
    QTest::newRow("utf-8 with mark") << QByteArray(
                                            "\xEF\xBB\xBF\xE5\xAF\xBF\xE5\x8F\xB8\xF0\x9F\x8D\xA3\r\n\xF0\xA0\xAE\xB7")
                                     << QStringLiteral("寿司🍣\n𠮷") << true << false;
    QTest::newRow("cp932") << QByteArray("\x8E\xF5\x8E\x69\r\n\x81\x60") << QStringLiteral("寿司\n～") << false << false;
    // Another editor's file: as CP932 these bytes would read 蟇ｿ蜿ｸ.
    QTest::newRow("utf-8 without mark") << QByteArray("\xE5\xAF\xBF\xE5\x8F\xB8\r\n") << QStringLiteral("寿司\n") << true
                                        << false;
    // Half-width kana that happen to be valid UTF-8 (as UTF-8: ã) stay CP932,
    // so that a save gives back the same bytes.
    QTest::newRow("half-width kana that also read as utf-8")
        << QByteArray("\xC3\xA3\r\n") << QStringLiteral("ﾃ｣\n") << false << false;
    QTest::newRow("a second mark after the first is text")
        << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF" "a") << QStringLiteral("\uFEFFa") << true << false;
    QTest::newRow("plain ascii") << QByteArray("memo\r\n") << QStringLiteral("memo\n") << false << false;
    QTest::newRow("cp932 cut inside a character") << QByteArray("\x8E\xF5\x8E") << QStringLiteral("寿\uFFFD") << false
                                                  << true;
    QTest::newRow("damaged utf-8 after the mark")
        << QByteArray("\xEF\xBB\xBF" "a\xC3") << QStringLiteral("a\uFFFD") << true << true;
}

void TestTextFile::loadBothForms()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(bool, utf8);
    QFETCH(bool, damaged);
    TTestHome home;
    const QString path = home.dataFolder() + QStringLiteral("20240101.txt");
    home.write(path, bytes);
    const TTextLoad load = LoadTextFile(path);
    QVERIFY(load.ok);
    QCOMPARE(load.utf8, utf8);
    QCOMPARE(load.text, text);
    QCOMPARE(load.damaged, damaged);
    QCOMPARE(load.bytes, damaged ? bytes : QByteArray());
}

// A damaged file is kept byte for byte before anything can be saved over it,
// and said once: a later load of the same bytes finds its copy.
void TestTextFile::damagedFileKeptOnce()
{
    TTestHome home;
    const QString path = home.dataFolder() + QStringLiteral("20240101.txt");
    const QByteArray bytes("ok\r\n\xFF\x82");
    home.write(path, bytes);
    const QString told = QStringLiteral("20240101.txt に読めない文字がありました（� で表示しています）。");
    QCOMPARE(KeepDamagedTextFile(path, LoadTextFile(path)), told + DamagedCopyNote(path + QStringLiteral(".damaged")));
    QCOMPARE(home.read(path + QStringLiteral(".damaged")), bytes);
    QCOMPARE(KeepDamagedTextFile(path, LoadTextFile(path)), QString());
    QVERIFY(!QFileInfo::exists(path + QStringLiteral(".damaged-2")));
    // Other damage is another copy.
    home.write(path, "\x81");
    QCOMPARE(KeepDamagedTextFile(path, LoadTextFile(path)), told + DamagedCopyNote(path + QStringLiteral(".damaged-2")));
    // A clean file keeps nothing.
    home.write(path, "\x8E\xF5");
    QCOMPARE(KeepDamagedTextFile(path, LoadTextFile(path)), QString());
    // No room for the copy: the message says to put the file aside first.
    home.write(path, "\x82");
    const TWriteFailureScope full(home.dataFolder());
    QCOMPARE(KeepDamagedTextFile(path, LoadTextFile(path)), told + DamagedCopyNote(QString()));
}

void TestTextFile::saveTextFileSaysWhenKeptAsUtf8()
{
    TTestHome home;
    const QString path = home.dataFolder() + QStringLiteral("notebook.txt");
    home.write(path, "old");
    const TSaveResult utf8 = SaveTextFile(path, QStringLiteral("한"), TBackupRule{false, true});
    QVERIFY(utf8.ok);
    QCOMPARE(utf8.keptAsUtf8, true);
    QCOMPARE(home.read(path), QByteArray("\xEF\xBB\xBF\xED\x95\x9C"));
    QCOMPARE(home.read(home.dataFolder() + QStringLiteral("notebook.bak")), QByteArray("old"));
    const TSaveResult cp932 = SaveTextFile(path, QStringLiteral("寿司"), TBackupRule{});
    QVERIFY(cp932.ok);
    QCOMPARE(cp932.keptAsUtf8, false);
    QCOMPARE(home.read(path), QByteArray("\x8E\xF5\x8E\x69"));
    // A failed write says nothing was kept, whatever the text.
    const TSaveResult failed =
        SaveTextFile(home.dataFolder() + QStringLiteral("no/such/folder.txt"), QStringLiteral("한"), TBackupRule{});
    QVERIFY(!failed.ok);
    QCOMPARE(failed.keptAsUtf8, false);
    const TSaveResult halfPair = SaveTextFile(path, QString(QChar(0xD83C)), TBackupRule{});
    QVERIFY(!halfPair.ok);
    QCOMPARE(halfPair.error, QStringLiteral("このファイルに保存できない文字が含まれています。"));
    QCOMPARE(home.read(path), QByteArray("\x8E\xF5\x8E\x69"));
}

void TestTextFile::busyThreshold_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("busy");
    QTest::newRow("51200 bytes") << 51200 << false;
    QTest::newRow("51201 bytes") << 51201 << true;
    QTest::newRow("empty") << 0 << false;
}

void TestTextFile::busyThreshold()
{
    QFETCH(int, size);
    QFETCH(bool, busy);
    TTestHome home;
    const QString path = home.dataFolder() + QStringLiteral("notebook.txt");
    home.write(path, QByteArray(size, 'x'));
    const TTextLoad load = LoadTextFile(path);
    QVERIFY(load.exists);
    QVERIFY(load.ok);
    QCOMPARE(load.busy, busy);
    QCOMPARE(load.text.size(), size);
}

void TestTextFile::loadMissing()
{
    TTestHome home;
    const TTextLoad load = LoadTextFile(home.dataFolder() + QStringLiteral("none.txt"));
    QVERIFY(!load.exists);
    QVERIFY(load.ok);
    QVERIFY(load.text.isEmpty());
    QVERIFY(load.error.isEmpty());
}

void TestTextFile::loadRoundTrip()
{
    TTestHome home;
    const QString path = home.dataFolder() + QStringLiteral("20240101.txt");
    const QString text = QStringLiteral("今日の予定\n\n① 会議 10時～12時\nｶﾀｶﾅ\n");
    QByteArray bytes;
    QVERIFY(EncodeText(text, bytes));
    home.write(path, bytes);
    const TTextLoad load = LoadTextFile(path);
    QVERIFY(load.ok);
    QCOMPARE(load.text, text);
}

void TestTextFile::loadDamagedBytes()
{
    TTestHome home;
    const QString path = home.dataFolder() + QStringLiteral("damaged.txt");
    home.write(path, QByteArray("ok\r\n\xff\x82"));
    const TTextLoad load = LoadTextFile(path);
    QVERIFY(load.ok);
    QVERIFY(load.text.startsWith(QStringLiteral("ok\n")));
    QVERIFY(load.text.contains(QChar(0xFFFD)));
}

void TestTextFile::loadFolderIsAnError()
{
    TTestHome home;
    const TTextLoad load = LoadTextFile(home.dataFolder());
    QVERIFY(load.exists);
    QVERIFY(!load.ok);
    QVERIFY(!load.error.isEmpty());
}

QTEST_GUILESS_MAIN(TestTextFile)
#include "test_textfile.moc"
