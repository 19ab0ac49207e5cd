#include "core/helptopics.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QString installedHelp()
{
    return qEnvironmentVariable("QM_HELP_INSTALLED");
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

// Topic numbers to pages, finding the installed pages, and searching them.
class TestHelpTopics : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void targets_data()
    {
        QTest::addColumn<int>("topic");
        QTest::addColumn<QString>("target");
        QTest::newRow("a page") << 15 << "15.html";
        QTest::newRow("a place in a page") << 68 << "12.html#68";
        QTest::newRow("the contents") << 0 << "index.html";
        QTest::newRow("unknown number") << 4711 << "index.html";
        QTest::newRow("negative") << -1 << "index.html";
    }

    void targets()
    {
        QFETCH(int, topic);
        QFETCH(QString, target);
        QCOMPARE(HelpTopicTarget(topic), target);
        const QUrl url = HelpTopicUrl(QStringLiteral("/usr/share/quillmere/help"), topic);
        QCOMPARE(url.toString(), QStringLiteral("file:///usr/share/quillmere/help/") + target);
    }

    // Every topic is installed: its page is there, holds its anchor, is
    // listed on the contents page and in the browser's search index.
    void everyTopicIsInstalled_data()
    {
        QTest::addColumn<int>("topic");
        for (const THelpTopicEntry &t : HelpTopics())
            QTest::newRow(qPrintable(t.Title)) << t.Number;
    }

    void everyTopicIsInstalled()
    {
        QFETCH(int, topic);
        const QString folder = installedHelp();
        const QString target = HelpTopicTarget(topic);
        const QString file = target.section(QLatin1Char('#'), 0, 0);
        QFile page(folder + QLatin1Char('/') + file);
        QVERIFY2(page.open(QIODevice::ReadOnly), qPrintable(page.fileName()));
        const QString html = QString::fromUtf8(page.readAll());
        QVERIFY2(html.contains(QStringLiteral("<a name=\"%1\"></a>").arg(topic)), qPrintable(file));
        QVERIFY2(html.contains(QStringLiteral("href=\"index.html\"")), qPrintable(file));

        QFile contents(folder + QStringLiteral("/index.html"));
        QVERIFY(contents.open(QIODevice::ReadOnly));
        QVERIFY2(QString::fromUtf8(contents.readAll()).contains(QStringLiteral("href=\"%1\"").arg(target)), qPrintable(target));
        QFile index(folder + QStringLiteral("/searchindex.js"));
        QVERIFY(index.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(index.readAll()).contains(QStringLiteral("{file: \"%1\"").arg(file)));
    }

    // The pages and what they load, nothing of the build beside them.
    void onlyPagesAreInstalled()
    {
        const QFileInfoList entries = QDir(installedHelp()).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        QVERIFY(entries.size() > HelpTopics().size() / 2);
        for (const QFileInfo &entry : entries) {
            QVERIFY2(entry.isFile(), qPrintable(entry.fileName()));
            QVERIFY2(QStringList({"html", "css", "js"}).contains(entry.suffix()), qPrintable(entry.fileName()));
        }
    }

    // Tags, the head, scripts and the link back to the contents are not
    // words of a page; entities are.
    void plainText()
    {
        QCOMPARE(HelpPlainText(QStringLiteral("<html><head><title>T</title><style>p{}</style></head>"
                                              "<body><nav><a href=\"index.html\">目次</a></nav><h1>見出し</h1>\n<p>a &lt;b&gt; &amp; c</p>"
                                              "<script>var x = 1;</script></body></html>")),
                 QStringLiteral("見出し a <b> & c"));
    }

    void search_data()
    {
        QTest::addColumn<QString>("words");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("one word, both pages") << "アラーム" << QStringList{"8.html", "12.html"};
        QTest::newRow("every word must be there") << "アラーム 時刻" << QStringList{"12.html"};
        QTest::newRow("case does not matter") << "hot KEY" << QStringList{"8.html"};
        QTest::newRow("entity decoded") << "<b>" << QStringList{"8.html"};
        QTest::newRow("markup is not text") << "href" << QStringList();
        QTest::newRow("title alone is not the page") << "題名" << QStringList();
        QTest::newRow("blank") << "  " << QStringList();
        QTest::newRow("the contents are not searched") << "目次" << QStringList();
    }

    void search()
    {
        QFETCH(QString, words);
        QFETCH(QStringList, files);
        QTemporaryDir dir;
        const QString f = dir.path() + QLatin1Char('/');
        QVERIFY(writeFile(f + QStringLiteral("index.html"), "<html><body>目次 アラーム</body></html>"));
        QVERIFY(writeFile(f + QStringLiteral("8.html"), "<html><head><title>題名</title></head><body>"
                                                     "<a href=\"x\">Hot key</a> で アラーム &lt;b&gt;</body></html>"));
        QVERIFY(writeFile(f + QStringLiteral("12.html"), "<html><head><title>予定</title></head><body>"
                                                      "<p>アラームを鳴らす時刻</p></body></html>"));
        QStringList found;
        for (const THelpHit &hit : SearchHelp(dir.path(), words))
            found << hit.File;
        QCOMPARE(found, files);
    }

    void searchHitShowsTitleAndExcerpt()
    {
        QTemporaryDir dir;
        const QByteArray filler(200, 'x');
        QVERIFY(writeFile(dir.path() + QStringLiteral("/12.html"),
                          "<title>予定の作成</title><p>" + filler + " 時刻 " + filler + "</p>"));
        const QList<THelpHit> hits = SearchHelp(dir.path(), QStringLiteral("時刻"));
        QCOMPARE(hits.size(), 1);
        QCOMPARE(hits.first().Title, QStringLiteral("予定の作成"));
        QVERIFY(hits.first().Excerpt.startsWith(QStringLiteral("…")));
        QVERIFY(hits.first().Excerpt.endsWith(QStringLiteral("…")));
        QVERIFY(hits.first().Excerpt.contains(QStringLiteral(" 時刻 ")));
        QVERIFY(hits.first().Excerpt.size() < 100);
    }

    // Installed beside the program, in the build tree, or nowhere.
    void findFolder_data()
    {
        QTest::addColumn<QString>("pages"); // relative to the program's folder; empty: none
        QTest::newRow("installed") << "../share/quillmere/help";
        QTest::newRow("build tree") << "../help";
        QTest::newRow("none") << "";
    }

    void findFolder()
    {
        QFETCH(QString, pages);
        QTemporaryDir dir;
        // The desktop's data folders must not answer for the test.
        qputenv("XDG_DATA_DIRS", dir.path().toUtf8() + "/nowhere");
        qputenv("XDG_DATA_HOME", dir.path().toUtf8() + "/nowhere-either");
        const QString program = dir.path() + QStringLiteral("/bin");
        QDir().mkpath(program);
        if (!pages.isEmpty())
            QVERIFY(writeFile(program + QLatin1Char('/') + pages + QStringLiteral("/index.html"), "<html></html>"));
        const QString expected = pages.isEmpty() ? QString() : QDir(program + QLatin1Char('/') + pages).canonicalPath();
        QCOMPARE(FindHelpFolder(program), expected);
    }
};

QTEST_GUILESS_MAIN(TestHelpTopics)
#include "test_helptopics.moc"
