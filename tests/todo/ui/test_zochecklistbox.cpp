// The check list control on its own: the extent it keeps for its widest
// text, the events it gives for added, inserted, deleted and emptied rows,
// and the box clicks it reports instead of applying.
#include "todo/zochecklistbox.h"

#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

namespace {

int widthOf(const TZoCheckListBox &list, const QString &text)
{
    return list.fontMetrics().horizontalAdvance(text + QLatin1Char('x')) + list.CheckWidth();
}

} // namespace

class TestZoCheckListBox : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void keepsTheWidestTextsExtent_data();
    void keepsTheWidestTextsExtent();
    void reportsBoxClicksWithoutApplyingThem();
};

void TestZoCheckListBox::keepsTheWidestTextsExtent_data()
{
    QTest::addColumn<bool>("sizeAfterDel");
    QTest::newRow("measured again after a delete") << true;
    QTest::newRow("kept after a delete") << false;
}

void TestZoCheckListBox::keepsTheWidestTextsExtent()
{
    QFETCH(bool, sizeAfterDel);
    TZoCheckListBox list;
    list.SizeAfterDel = sizeAfterDel;
    QStandardItemModel model;
    list.setModel(&model);
    QSignalSpy added(&list, &TZoCheckListBox::OnAddString);
    QSignalSpy inserted(&list, &TZoCheckListBox::OnInsertString);
    QSignalSpy deleted(&list, &TZoCheckListBox::OnDeleteString);
    QSignalSpy emptied(&list, &TZoCheckListBox::OnResetContent);

    const QString shortText = QStringLiteral("牛乳");
    const QString longText = QStringLiteral("会議の資料を印刷して部長に渡す");
    model.appendRow(new QStandardItem(shortText));
    QCOMPARE(list.HorizontalExtent(), widthOf(list, shortText));
    model.insertRow(0, new QStandardItem(longText));
    QCOMPARE(list.HorizontalExtent(), widthOf(list, longText));
    QCOMPARE(added.size(), 1);
    QCOMPARE(inserted.size(), 1);

    model.removeRow(0);
    QCOMPARE(deleted.size(), 1);
    QCOMPARE(list.HorizontalExtent(), widthOf(list, sizeAfterDel ? shortText : longText));

    model.clear();
    QCOMPARE(emptied.size(), 1);
    QCOMPARE(list.HorizontalExtent(), 0);
}

void TestZoCheckListBox::reportsBoxClicksWithoutApplyingThem()
{
    TZoCheckListBox list;
    QStandardItemModel model;
    for (const char *text : {"a", "b"}) {
        auto *item = new QStandardItem(QString::fromLatin1(text));
        item->setCheckState(Qt::Unchecked);
        model.appendRow(item);
    }
    list.setModel(&model);
    list.resize(300, 200);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QSignalSpy clicks(&list, &TZoCheckListBox::OnClickCheck);
    const QRect row = list.visualRect(model.index(1, 0));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                      list.CheckRect(QRect(0, row.top(), 10, row.height())).center());
    QCOMPARE(clicks.size(), 1);
    QCOMPARE(clicks.first().first().toInt(), 1);
    QCOMPARE(model.item(1)->checkState(), Qt::Unchecked); // the owner decides
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, row.center() + QPoint(40, 0));
    QCOMPARE(clicks.size(), 1);
    QTest::keyClick(&list, Qt::Key_Space);
    QCOMPARE(clicks.size(), 2);
    QCOMPARE(list.currentIndex().row(), 1);
}

QTEST_MAIN(TestZoCheckListBox)
#include "test_zochecklistbox.moc"
