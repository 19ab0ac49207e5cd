#include "widgets/zocolorpickcombobox.h"

#include <QSignalSpy>
#include <QtTest>

// The colour picker of the options' editor page.
class TestColorPickComboBox : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void listsTheSixteenColours()
    {
        TZoColorPickComboBox box;
        QCOMPARE(box.count(), 16);
        QCOMPARE(box.itemData(9).toInt(), 0x0000FF);
        QCOMPARE(box.itemText(9), QStringLiteral("赤"));
        QCOMPARE(box.itemText(1), QString());
        QCOMPARE(box.itemText(15), QStringLiteral("白"));
        QCOMPARE(box.ColorValue(), 0);
        QCOMPARE(box.currentIndex(), 0);
        QCOMPARE(box.sizeHint(), QSize(145, 25));
        QVERIFY(!box.DisplayNames());
    }

    void colourOutsideTheListSelectsNothing()
    {
        TZoColorPickComboBox box;
        QSignalSpy changes(&box, &TZoColorPickComboBox::OnChange);
        box.SetColorValue(0x123456);
        QCOMPARE(box.currentIndex(), -1);
        QCOMPARE(box.ColorValue(), 0x123456);
        QCOMPARE(changes.count(), 1);
        box.SetColorValue(0x0000FF);
        QCOMPARE(box.currentText(), QStringLiteral("赤"));
        QCOMPARE(box.ColorValue(), 0x0000FF);
        QCOMPARE(changes.count(), 2);
        // The same value again is no change.
        box.SetColorValue(0x0000FF);
        QCOMPARE(changes.count(), 2);
    }

    void choosingAnItemSetsTheValue()
    {
        TZoColorPickComboBox box;
        QSignalSpy changes(&box, &TZoColorPickComboBox::OnChange);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        box.setFocus();
        QTest::keyClick(&box, Qt::Key_Down);
        QCOMPARE(box.ColorValue(), 0x000080);
        QCOMPARE(changes.count(), 1);
    }

    void swatchGeometry()
    {
        TZoColorPickComboBox box;
        QCOMPARE(box.SwatchRect(QRect(0, 0, 145, 18)), QRect(2, 2, 140, 14));
        box.SetDisplayNames(true);
        QCOMPARE(box.SwatchRect(QRect(0, 0, 145, 18)), QRect(2, 2, 22, 14));
    }

    void closedBoxShowsTheSwatch()
    {
        TZoColorPickComboBox box;
        box.SetColorValue(0x00FF00); // green in the stored order: red is the low byte
        box.resize(145, 25);
        const QImage shot = box.grab().toImage();
        QCOMPARE(shot.pixelColor(20, 12), QColor(0, 255, 0));
    }
};

QTEST_MAIN(TestColorPickComboBox)
#include "test_colorpickcombobox.moc"
