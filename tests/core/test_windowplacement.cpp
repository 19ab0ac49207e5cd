#include "core/windowplacement.h"

#include <QtTest>

// Where the main window goes on a first start and after the screens changed.
class TestWindowPlacement : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void firstStartTakesTwoThirdsCentred_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("full hd") << QRect(0, 0, 1920, 1050) << QRect(320, 175, 1280, 700);
        QTest::newRow("panel on the left") << QRect(64, 0, 1536, 1000) << QRect(64 + 256, 167, 1024, 666);
        QTest::newRow("second origin") << QRect(-1280, 24, 1280, 776) << QRect(-1280 + 213, 24 + 129, 853, 517);
    }
    void firstStartTakesTwoThirdsCentred()
    {
        QFETCH(QRect, available);
        QFETCH(QRect, expected);
        QCOMPARE(FirstStartGeometry(available), expected);
    }

    void keptOrBroughtBack_data()
    {
        QTest::addColumn<QRect>("stored");
        QTest::addColumn<QList<QRect>>("screens");
        QTest::addColumn<QRect>("expected");
        const QRect primary(0, 0, 1600, 1000);
        const QRect right(1600, 0, 1920, 1080);
        QTest::newRow("on the primary") << QRect(100, 100, 800, 600) << QList<QRect>{primary} << QRect(100, 100, 800, 600);
        QTest::newRow("on the second screen") << QRect(2000, 50, 800, 600) << QList<QRect>{primary, right}
                                              << QRect(2000, 50, 800, 600);
        QTest::newRow("second screen gone") << QRect(2000, 50, 800, 600) << QList<QRect>{primary}
                                            << QRect(400, 200, 800, 600);
        QTest::newRow("far left of every screen") << QRect(-3000, -3000, 640, 480) << QList<QRect>{primary, right}
                                                  << QRect(480, 260, 640, 480);
        QTest::newRow("below every screen") << QRect(100, 5000, 640, 480) << QList<QRect>{primary, right}
                                            << QRect(480, 260, 640, 480);
        QTest::newRow("title bar just reachable, moved to show whole")
            << QRect(1500, 985, 800, 600) << QList<QRect>{primary} << QRect(800, 400, 800, 600);
        QTest::newRow("only a sliver left") << QRect(1590, 100, 800, 600) << QList<QRect>{primary}
                                            << QRect(400, 200, 800, 600);
        QTest::newRow("larger than the screen it is brought to")
            << QRect(5000, 0, 2000, 1200) << QList<QRect>{primary} << QRect(0, 0, 1600, 1000);
        QTest::newRow("larger than its own screen")
            << QRect(1700, 10, 3000, 2000) << QList<QRect>{primary, right} << QRect(1600, 0, 1920, 1080);
        // Height=999999, Left=-99999 in a damaged settings file.
        QTest::newRow("damaged height and left") << QRect(-99999, 50, 800, 999999) << QList<QRect>{primary, right}
                                                 << QRect(400, 0, 800, 1000);
        QTest::newRow("damaged height on the screen") << QRect(100, 50, 800, 999999) << QList<QRect>{primary}
                                                      << QRect(100, 0, 800, 1000);
        QTest::newRow("no size at all") << QRect(100, 100, 0, -5) << QList<QRect>{primary} << QRect(640, 380, 320, 240);
        QTest::newRow("no screens at all") << QRect(100, 100, 800, 600) << QList<QRect>{} << QRect(400, 200, 800, 600);
    }
    void keptOrBroughtBack()
    {
        QFETCH(QRect, stored);
        QFETCH(QList<QRect>, screens);
        QFETCH(QRect, expected);
        QCOMPARE(KeepOnScreens(stored, screens, QRect(0, 0, 1600, 1000)), expected);
    }

    void classicDefaultCentres()
    {
        // The screen's own size, not its free area, as the classic defaults did.
        QCOMPARE(CentredLeft(QRect(0, 0, 1600, 1000), 628), 800 - 314);
        QCOMPARE(CentredTop(QRect(0, 0, 1600, 1000), 443), 500 - 221);
    }
};

QTEST_GUILESS_MAIN(TestWindowPlacement)
#include "test_windowplacement.moc"
