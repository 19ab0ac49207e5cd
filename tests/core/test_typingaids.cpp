#include "core/typingaids.h"

#include "support/testhome.h"

#include <QtTest>

// Function-key sentences and keywords in the settings file.
class TestTypingAids : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void keyIndex_data();
    void keyIndex();
    void keyNames();
    void excludedKeysGiveNothingEvenWhenStored();
    void sentenceForKeyReadsItsPlace();
    void keyWordsLoadUpToTheFirstGap_data();
    void keyWordsLoadUpToTheFirstGap();
    void keyWordsSaveAllPlaces();
    void keyWordsKeepTheFirst128();
    void blankKeyWordsDoNotCutTheList();
    void quotedTextsComeBackQuoted();
};

void TestTypingAids::keyIndex_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("index");
    const int shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier, alt = Qt::AltModifier;
    QTest::newRow("F1") << int(Qt::Key_F1) << 0 << 0;
    QTest::newRow("F2") << int(Qt::Key_F2) << 0 << 1;
    QTest::newRow("F12") << int(Qt::Key_F12) << 0 << 11;
    QTest::newRow("Shift+F1") << int(Qt::Key_F1) << shift << 12;
    QTest::newRow("Shift+F12") << int(Qt::Key_F12) << shift << 23;
    QTest::newRow("Ctrl+F1") << int(Qt::Key_F1) << ctrl << 24;
    QTest::newRow("Alt+F1") << int(Qt::Key_F1) << alt << 36;
    QTest::newRow("Alt+F12") << int(Qt::Key_F12) << alt << 47;
    QTest::newRow("Shift+Ctrl+F1 adds up to Alt+F1") << int(Qt::Key_F1) << (shift | ctrl) << 36;
    QTest::newRow("Shift+Ctrl+F12") << int(Qt::Key_F12) << (shift | ctrl) << 47;
    QTest::newRow("Alt+F10 may carry a sentence") << int(Qt::Key_F10) << alt << 45;
    QTest::newRow("Shift+Ctrl+F10 is Alt+F10's place") << int(Qt::Key_F10) << (shift | ctrl) << 45;
    QTest::newRow("F10 is the menu bar's") << int(Qt::Key_F10) << 0 << -1;
    QTest::newRow("Shift+F10 opens context menus") << int(Qt::Key_F10) << shift << -1;
    QTest::newRow("Ctrl+F10") << int(Qt::Key_F10) << ctrl << -1;
    QTest::newRow("Alt+F4 closes the window") << int(Qt::Key_F4) << alt << -1;
    QTest::newRow("Shift+Alt+F1 is past the 48") << int(Qt::Key_F1) << (shift | alt) << -1;
    QTest::newRow("Ctrl+Alt+F1 is past the 48") << int(Qt::Key_F1) << (ctrl | alt) << -1;
    QTest::newRow("the keypad flag is no modifier") << int(Qt::Key_F3) << int(Qt::KeypadModifier) << 2;
    QTest::newRow("Super+F1 is the desktop's") << int(Qt::Key_F1) << int(Qt::MetaModifier) << -1;
    QTest::newRow("F13 is no sentence key") << int(Qt::Key_F13) << 0 << -1;
    QTest::newRow("a letter") << int(Qt::Key_A) << 0 << -1;
}

void TestTypingAids::keyIndex()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QTEST(SentenceKeyIndex(key, Qt::KeyboardModifiers(modifiers)), "index");
}

void TestTypingAids::keyNames()
{
    QStringList names;
    for (int i = 0; i < kSentenceKeyCount; ++i)
        names << SentenceKeyName(i);
    QCOMPARE(names.size(), 48);
    QCOMPARE(names.mid(0, 2), (QStringList{"F1", "F2"}));
    QCOMPARE(names[11], QStringLiteral("F12"));
    QCOMPARE(names[12], QStringLiteral("Shift + F1"));
    QCOMPARE(names[24], QStringLiteral("Ctrl + F1"));
    QCOMPARE(names[36], QStringLiteral("Alt + F1"));
    QCOMPARE(names[47], QStringLiteral("Alt + F12"));
    QStringList refused;
    for (int i = 0; i < kSentenceKeyCount; ++i)
        if (!SentenceKeyAllowed(i))
            refused << names[i];
    QCOMPARE(refused, (QStringList{"F10", "Shift + F10", "Ctrl + F10", "Alt + F4"}));
    QCOMPARE(SentenceKeyName(48), QString());
}

void TestTypingAids::excludedKeysGiveNothingEvenWhenStored()
{
    TTestHome home;
    home.setSettings("[Sentences]\r\n9=menu\r\n39=close\r\n45=alt ten\r\n");
    QCOMPARE(SentenceForKey(Qt::Key_F10, Qt::NoModifier), QString());
    QCOMPARE(SentenceForKey(Qt::Key_F4, Qt::AltModifier), QString());
    QCOMPARE(SentenceForKey(Qt::Key_F10, Qt::AltModifier), QStringLiteral("alt ten"));
}

void TestTypingAids::sentenceForKeyReadsItsPlace()
{
    TTestHome home;
    QCOMPARE(SentenceForKey(Qt::Key_F2, Qt::NoModifier), QString());
    WriteSentence(1, QStringLiteral("お世話になっております。"));
    WriteSentence(36, QStringLiteral("以上"));
    QCOMPARE(SentenceForKey(Qt::Key_F2, Qt::NoModifier), QStringLiteral("お世話になっております。"));
    QCOMPARE(SentenceForKey(Qt::Key_F1, Qt::ShiftModifier | Qt::ControlModifier), QStringLiteral("以上"));
    QCOMPARE(SentenceForKey(Qt::Key_F1, Qt::AltModifier), QStringLiteral("以上"));
    QVERIFY(home.settings().contains("[Sentences]\r\n1=\x82\xa8"));
}

void TestTypingAids::keyWordsLoadUpToTheFirstGap_data()
{
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QStringList>("keyWords");
    QTest::newRow("none") << QByteArray() << QStringList();
    QTest::newRow("0 and 2, 1 empty: only 0") << QByteArray("0=a\r\n1=\r\n2=c\r\n") << QStringList{"a"};
    QTest::newRow("0, 1 and 3: 3 is after the gap") << QByteArray("0=a\r\n1=b\r\n3=d\r\n") << QStringList{"a", "b"};
    QTest::newRow("no 0: nothing") << QByteArray("1=b\r\n") << QStringList();
    QTest::newRow("in file order or not, by number") << QByteArray("1=b\r\n0=a\r\n") << QStringList{"a", "b"};
    QTest::newRow("CP932 text") << QByteArray("0=\x89\xef\x8b\x63\r\n") << QStringList{"会議"};
}

void TestTypingAids::keyWordsLoadUpToTheFirstGap()
{
    QFETCH(QByteArray, section);
    TTestHome home;
    home.setSettings("[KeyWords]\r\n" + section);
    QTEST(ReadKeyWords(), "keyWords");
}

void TestTypingAids::keyWordsSaveAllPlaces()
{
    TTestHome home;
    home.setSettings("[KeyWords]\r\n0=a\r\n1=b\r\n3=d\r\n");
    WriteKeyWords({QStringLiteral("x"), QStringLiteral("y")});
    const QByteArray settings = home.settings();
    QVERIFY(settings.contains("[KeyWords]\r\n0=x\r\n1=y\r\n3=\r\n2=\r\n4=\r\n"));
    QVERIFY(settings.contains("\r\n127=\r\n"));
    QVERIFY(!settings.contains("128="));
    QCOMPARE(ReadKeyWords(), (QStringList{"x", "y"}));
}

void TestTypingAids::keyWordsKeepTheFirst128()
{
    TTestHome home;
    QStringList many;
    for (int i = 0; i < 130; ++i)
        many << QStringLiteral("語%1").arg(i);
    WriteKeyWords(many);
    QCOMPARE(ReadKeyWords(), many.mid(0, 128));
    // A file written by hand with more is read to the same limit.
    QByteArray section = "[KeyWords]\r\n";
    for (int i = 0; i < 130; ++i)
        section += QByteArray::number(i) + "=k" + QByteArray::number(i) + "\r\n";
    home.setSettings(section);
    QCOMPARE(ReadKeyWords().size(), 128);
    QCOMPARE(ReadKeyWords().constLast(), QStringLiteral("k127"));
}

void TestTypingAids::blankKeyWordsDoNotCutTheList()
{
    TTestHome home;
    WriteKeyWords({QStringLiteral("一"), QString(), QStringLiteral("  "), QStringLiteral("二")});
    QCOMPARE(ReadKeyWords(), (QStringList{"一", "二"}));
}

void TestTypingAids::quotedTextsComeBackQuoted()
{
    TTestHome home;
    WriteKeyWords({QStringLiteral("\"引用\""), QStringLiteral("\"半分")});
    QCOMPARE(ReadKeyWords(), (QStringList{"\"引用\"", "\"半分"}));
    WriteSentence(0, QStringLiteral("\"x\""));
    QCOMPARE(ReadSentence(0), QStringLiteral("\"x\""));
}

QTEST_GUILESS_MAIN(TestTypingAids)
#include "test_typingaids.moc"
