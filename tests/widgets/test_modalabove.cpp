#include "widgets/modalabove.h"

#include <QDialog>
#include <memory>
#include <QTimer>
#include <QWindow>
#include <QtTest>

// What the window manager is told when a modal dialog comes up: above the
// other windows exactly while a window that stays on top is on screen.
class TestModalAbove : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void modalDialogJoinsTheWindowsOnTop_data()
    {
        QTest::addColumn<bool>("noticeUp");
        QTest::addColumn<bool>("modal");
        QTest::addColumn<bool>("above");
        QTest::newRow("modal, notice up") << true << true << true;
        QTest::newRow("modal, no notice") << false << true << false;
        QTest::newRow("modeless, notice up") << true << false << false;
    }
    void modalDialogJoinsTheWindowsOnTop()
    {
        QFETCH(bool, noticeUp);
        QFETCH(bool, modal);
        QFETCH(bool, above);
        TModalDialogsAbove filter;
        QDialog notice(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint);
        if (noticeUp)
            notice.show();
        QDialog dialog;
        dialog.setModal(modal);
        dialog.show();
        QVERIFY(dialog.windowHandle());
        QCOMPARE(dialog.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint), above);
        // Its own flags are untouched: nothing is re-created behind its back.
        QVERIFY(!dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }

    void aDialogShownAgainWithoutNoticesGoesBackDown()
    {
        TModalDialogsAbove filter;
        auto notice = std::make_unique<QDialog>(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint);
        notice->show();
        QDialog dialog;
        dialog.setModal(true);
        dialog.show();
        QVERIFY(dialog.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
        dialog.hide();
        notice.reset();
        dialog.show();
        QVERIFY(!dialog.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    }

    void execFromAnAlarmIsAbove()
    {
        // The ordinary road: exec() makes the dialog application-modal.
        TModalDialogsAbove filter;
        QDialog notice(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint);
        notice.show();
        QDialog options;
        bool above = false;
        QTimer::singleShot(0, &options, [&] {
            above = options.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
            options.reject();
        });
        options.exec();
        QVERIFY(above);
    }
};

QTEST_MAIN(TestModalAbove)
#include "test_modalabove.moc"
