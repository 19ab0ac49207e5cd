#include "core/cp932.h"
#include "core/datafolders.h"
#include "core/settingskeys.h"
#include "core/typingaids.h"
#include "search/searchhistory.h"
#include "support/testhome.h"

#include <QtTest>

#include <functional>

// The list-valued sections of settings.cnf (keywords, sentences, the words
// searched, the registered data folders) as a user's file holds them: what
// each list reads out of it, and the exact bytes each save leaves. The file
// has the quirks a hand-edited or older file brings: quoted texts, gaps, a
// section name in other case, a place past what is read, a slot with a blank
// title.
class TestSettingLists : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readsWhatTheFileHolds();
    void savesLeaveExactBytes_data();
    void savesLeaveExactBytes();
    void typedRoundTripKeepsEveryByte();
    void catalogueMatchesTheLists();
};

using TSave = std::function<void()>;
Q_DECLARE_METATYPE(TSave)

namespace {
QByteArray cnf(const QStringList &lines)
{
    return cp932::encodeLossy(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

const QStringList kSettings{QStringLiteral("[SETTINGS]"), QStringLiteral("Width=800"), QString()};
const QStringList kKeyWords{QStringLiteral("[KeyWords]"),
                            QStringLiteral("0=会議"),
                            QStringLiteral("1=\"  先頭に空白\""),
                            QStringLiteral("2=\"\"引用\"\""),
                            QStringLiteral("3=末尾"),
                            QStringLiteral("5=飛び"),
                            QString()};
const QStringList kSentences{QStringLiteral("[Sentences]"), QStringLiteral("0=よろしくお願いします。"),
                             QStringLiteral("13=\"  字下げ\""), QStringLiteral("47=最後"), QString()};
const QStringList kSearchStrings{QStringLiteral("[searchstrings]"), QStringLiteral("0=議事録"),
                                 QStringLiteral("2=予定"),          QStringLiteral("31=三十一"),
                                 QStringLiteral("32=読まれない"),   QString()};
const QStringList kDataFolders{QStringLiteral("[DataFolders]"),
                               QStringLiteral("DataFolderTitle1=既定"),
                               QStringLiteral("DataFolderName1=/home/u/Quillmere/"),
                               QStringLiteral("DataFolderTitle3=仕事"),
                               QStringLiteral("DataFolderName3=/srv/仕事/"),
                               QStringLiteral("DataFolderTitle2="),
                               QStringLiteral("DataFolderName2=/old/"),
                               QString()};
const QStringList kColors{QStringLiteral("[COLORS]"), QStringLiteral("BkColorMemo=123")};

QByteArray userFile(const QStringList &keyWords = kKeyWords, const QStringList &sentences = kSentences,
                    const QStringList &searchStrings = kSearchStrings, const QStringList &dataFolders = kDataFolders)
{
    return cnf(kSettings + keyWords + sentences + searchStrings + dataFolders + kColors);
}

// Empty places "first" to "last" as a save appends them.
QStringList emptyPlaces(int first, int last)
{
    QStringList lines;
    for (int i = first; i <= last; ++i)
        lines << QString::number(i) + QLatin1Char('=');
    return lines;
}
} // namespace

void TestSettingLists::readsWhatTheFileHolds()
{
    TTestHome home;
    home.setSettings(userFile());
    QCOMPARE(ReadKeyWords(), QStringList({QStringLiteral("会議"), QStringLiteral("  先頭に空白"),
                                          QStringLiteral("\"引用\""), QStringLiteral("末尾")}));
    QCOMPARE(ReadSentence(0), QStringLiteral("よろしくお願いします。"));
    QCOMPARE(ReadSentence(13), QStringLiteral("  字下げ"));
    QCOMPARE(ReadSentence(47), QStringLiteral("最後"));
    QCOMPARE(ReadSentence(1), QString());
    QCOMPARE(TSearchHistory::Read(),
             QStringList({QStringLiteral("議事録"), QStringLiteral("予定"), QStringLiteral("三十一")}));
    const QList<TDataFolderEntry> folders = ReadDataFolderEntries();
    QCOMPARE(folders.size(), 2);
    QCOMPARE(folders[0].slot, 1);
    QCOMPARE(folders[0].title, QStringLiteral("既定"));
    QCOMPARE(folders[0].path, QStringLiteral("/home/u/Quillmere/"));
    QCOMPARE(folders[1].slot, 3);
    QCOMPARE(folders[1].path, QStringLiteral("/srv/仕事/"));
    QCOMPARE(FindDataFolderPath(QStringLiteral("仕事")), QStringLiteral("/srv/仕事/"));
    QCOMPARE(FindDataFolderTitle(QStringLiteral("/old/")), QString());
    // Reading leaves the file alone.
    QCOMPARE(home.settings(), userFile());
}

void TestSettingLists::savesLeaveExactBytes_data()
{
    QTest::addColumn<TSave>("save");
    QTest::addColumn<QByteArray>("bytes");

    // A place is rewritten where it stands; a new one goes after the last
    // line of its section, in the order written.
    QTest::newRow("keywords saved as read")
        << TSave([] { WriteKeyWords(ReadKeyWords()); })
        << userFile(QStringList(kKeyWords.mid(0, 5)) << QStringLiteral("5=") << QStringLiteral("4=")
                    << emptyPlaces(6, 127) << QString());
    QTest::newRow("a sentence saved as read") << TSave([] { WriteSentence(13, ReadSentence(13)); }) << userFile();
    QTest::newRow("a new sentence")
        << TSave([] { WriteSentence(1, QStringLiteral("新しい")); })
        << userFile(kKeyWords, QStringList(kSentences.mid(0, 4)) << QStringLiteral("1=新しい") << QString());
    QTest::newRow("a sentence with blanks around it")
        << TSave([] { WriteSentence(0, QStringLiteral(" 前後に空白 ")); })
        << userFile(kKeyWords, QStringList{kSentences[0], QStringLiteral("0=\" 前後に空白 \"")} + kSentences.mid(2));
    QTest::newRow("a word searched again")
        << TSave([] {
               QStringList words = TSearchHistory::Read();
               TSearchHistory::Remember(words, QStringLiteral("予定"));
               TSearchHistory::Write(words);
           })
        << userFile(kKeyWords, kSentences,
                    QStringList{kSearchStrings[0], QStringLiteral("0=予定"), QStringLiteral("2=三十一"),
                                QStringLiteral("31="), QStringLiteral("32=読まれない"), QStringLiteral("1=議事録")}
                        + emptyPlaces(3, 30) + QStringList{QString()});
    QTest::newRow("folders saved as read")
        << TSave([] { RewriteDataFolderEntries(ReadDataFolderEntries()); })
        << userFile(kKeyWords, kSentences, kSearchStrings,
                    QStringList{kDataFolders[0], kDataFolders[1], kDataFolders[2],
                                QStringLiteral("DataFolderTitle2=仕事"), QStringLiteral("DataFolderName2=/srv/仕事/"),
                                QString()});
    // The slot with a blank title is taken: its key is there.
    QTest::newRow("a folder registered")
        << TSave([] { QVERIFY(StoreDataFolderEntry(QStringLiteral("私用"), QStringLiteral("/home/u/私用/"))); })
        << userFile(kKeyWords, kSentences, kSearchStrings,
                    QStringList(kDataFolders.mid(0, 7)) << QStringLiteral("DataFolderTitle4=私用")
                                                        << QStringLiteral("DataFolderName4=/home/u/私用/") << QString());
    QTest::newRow("a folder unregistered")
        << TSave([] { DeleteDataFolderSlot(QStringLiteral("仕事")); })
        << userFile(kKeyWords, kSentences, kSearchStrings,
                    QStringList{kDataFolders[0], kDataFolders[1], kDataFolders[2], kDataFolders[5], kDataFolders[6],
                                QString()});
}

void TestSettingLists::savesLeaveExactBytes()
{
    QFETCH(TSave, save);
    QFETCH(QByteArray, bytes);
    TTestHome home;
    home.setSettings(userFile());
    save();
    QCOMPARE(home.settings(), bytes);
}

void TestSettingLists::typedRoundTripKeepsEveryByte()
{
    TTestHome home;
    // A file as the program leaves it: every list saved once over the user's.
    home.setSettings(userFile());
    WriteKeyWords(ReadKeyWords());
    TSearchHistory::Write(TSearchHistory::Read());
    RewriteDataFolderEntries(ReadDataFolderEntries());
    const QByteArray saved = home.settings();

    // Every place read through the typed accessors and written back as read.
    const QStringList keyWords = setting::KeyWords();
    QCOMPARE(keyWords.size(), kKeyWordLimit);
    setting::SetKeyWords(keyWords);
    const QStringList searched = setting::SearchStrings();
    QCOMPARE(searched.size(), TSearchHistory::kReadLimit);
    setting::SetSearchStrings(searched);
    for (int place = 0; place < kSentenceKeyCount; ++place)
        if (!setting::Sentence(place).isEmpty())
            setting::SetSentence(place, setting::Sentence(place));
    QList<std::pair<QString, QString>> folders;
    for (const setting::TDataFolderPlace &place : setting::DataFolderPlaces())
        if (place.stored)
            folders.append({place.title, place.path});
    setting::SetDataFolderPlaces(folders);
    QCOMPARE(home.settings(), saved);
    QCOMPARE(saved, userFile(QStringList(kKeyWords.mid(0, 5)) << QStringLiteral("5=") << QStringLiteral("4=")
                                                             << emptyPlaces(6, 127) << QString(),
                             kSentences,
                             QStringList{kSearchStrings[0], QStringLiteral("0=議事録"), QStringLiteral("2=三十一"),
                                         QStringLiteral("31="), QStringLiteral("32=読まれない"),
                                         QStringLiteral("1=予定")}
                                 + emptyPlaces(3, 30) + QStringList{QString()},
                             QStringList{kDataFolders[0], kDataFolders[1], kDataFolders[2],
                                         QStringLiteral("DataFolderTitle2=仕事"),
                                         QStringLiteral("DataFolderName2=/srv/仕事/"), QString()}));
}

void TestSettingLists::catalogueMatchesTheLists()
{
    QMap<QString, int> places;
    for (const TSettingList &list : AllSettingLists()) {
        places.insert(QString::fromLatin1(list.section), list.places);
        // A list section is no section of single keys.
        for (const TSettingKey &key : AllSettingKeys())
            QVERIFY2(QString::fromLatin1(key.section).compare(QLatin1String(list.section), Qt::CaseInsensitive) != 0,
                     list.section);
    }
    QCOMPARE(places.value(QStringLiteral("KeyWords")), kKeyWordLimit);
    QCOMPARE(places.value(QStringLiteral("Sentences")), kSentenceKeyCount);
    QCOMPARE(places.value(QStringLiteral("SearchStrings")), TSearchHistory::kReadLimit);
    QCOMPARE(places.value(QStringLiteral("DataFolders")), kDataFolderSlots);
}

QTEST_GUILESS_MAIN(TestSettingLists)
#include "test_settinglists.moc"
