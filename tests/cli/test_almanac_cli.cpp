#include "support/clitest.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

// `quillmere-cli almanac`, run as a user runs it.
class TestAlmanacCli : public TCliTest
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QDir().mkpath(m_dir.path() + QStringLiteral("/data"));
        QDir().mkpath(m_dir.path() + QStringLiteral("/home"));
    }

    // The days around 春分 2023, when the leap 2nd month began.
    void linesAroundALeapMonth()
    {
        const TCliRun r = cli({QStringLiteral("almanac"), QStringLiteral("2023-03-20"), QStringLiteral("2023-03-23")});
        QCOMPARE(r.err, QString());
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out.toUtf8(), QByteArray("2023-03-20\t2/29\t\xe8\xb5\xa4\xe5\x8f\xa3\t\n"
                                            "2023-03-21\t2/30\t\xe5\x85\x88\xe5\x8b\x9d\t\xe6\x98\xa5\xe5\x88\x86\n"
                                            "2023-03-22\t\xe9\x96\x8f" "2/1\t\xe5\x8f\x8b\xe5\xbc\x95\t\n"
                                            "2023-03-23\t\xe9\x96\x8f" "2/2\t\xe5\x85\x88\xe8\xb2\xa0\t\n"));
    }

    void wrongUse_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("one date") << QStringList{QStringLiteral("2023-03-20")};
        QTest::newRow("not a date") << QStringList{QStringLiteral("2023-03-20"), QStringLiteral("2023-02-30")};
        QTest::newRow("backwards") << QStringList{QStringLiteral("2023-03-20"), QStringLiteral("2023-03-19")};
        QTest::newRow("too early") << QStringList{QStringLiteral("1899-12-31"), QStringLiteral("1900-01-01")};
        QTest::newRow("too late") << QStringList{QStringLiteral("2100-12-31"), QStringLiteral("2101-01-01")};
    }

    void wrongUse()
    {
        QFETCH(QStringList, args);
        const TCliRun r = cli(QStringList{QStringLiteral("almanac")} + args);
        QCOMPARE(r.code, 2);
        QCOMPARE(r.out, QString());
        QVERIFY(r.err.contains(QStringLiteral("almanac FROM TO")));
    }
};

QTEST_GUILESS_MAIN(TestAlmanacCli)
#include "test_almanac_cli.moc"
