#include "calendar/zocalendarcontrol.h"
#include "core/appglobal.h"
#include "core/clock.h"
#include "core/profile.h"
#include "core/settingskeys.h"
#include "notes/notesview.h"
#include "support/scriptedprompter.h"
#include "support/startedwindow.h"
#include "support/testhome.h"
#include "ui/mainwindow.h"
#include "ui/titleband.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeView>
#include <QTreeWidget>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Every key the layout writes, by section.
QStringList layoutKeys()
{
    return {QStringLiteral("WindowState"), QStringLiteral("Left"), QStringLiteral("Top"), QStringLiteral("Width"),
            QStringLiteral("Height"), QStringLiteral("ActivePage"), QStringLiteral("NoteSeparatorPos"),
            QStringLiteral("NotePageWidth"), QStringLiteral("ScheduleHeaderTimeWidth"),
            QStringLiteral("ScheduleHeaderContentsWidth"), QStringLiteral("NoteHeaderTitleWidth"),
            QStringLiteral("ToDoHeaderLimitDateWidth"), QStringLiteral("ToDoHeaderLimitTimeWidth"),
            QStringLiteral("ToDoHeaderCheckedDateTimeWidth"), QStringLiteral("CalendarWidth"),
            QStringLiteral("CalendarHeight"), QStringLiteral("MemoWidth"), QStringLiteral("MemoHeight"),
            QStringLiteral("ScheduleManagerPanelWidth"), QStringLiteral("ScheduleManagerHeaderFirstColWidth"),
            QStringLiteral("ScheduleManagerHeaderSecondColWidth"), QStringLiteral("ScheduleManagerHeaderThirdColWidth"),
            QStringLiteral("CalendarPos"), QStringLiteral("CalendarStyle"), QStringLiteral("CalendarDaysToShow")};
}
QStringList barSections()
{
    return {QStringLiteral("ToolBar_tbGeneral"), QStringLiteral("ToolBar_tbYMDChange"), QStringLiteral("ToolBar_tbYMChange")};
}

// All the layout's values as stored, "section/key=value".
QStringList storedLayout(const TTestHome &home)
{
    const TProfileFile file(home.settingsFile());
    QStringList out;
    for (const QString &key : layoutKeys())
        out << QStringLiteral("SETTINGS/") + key + QLatin1Char('=')
                + (file.keyExists(QStringLiteral("SETTINGS"), key) ? file.readString(QStringLiteral("SETTINGS"), key, {})
                                                                   : QStringLiteral("(none)"));
    for (const QString &section : barSections())
        for (const QString &key : {QStringLiteral("Docking"), QStringLiteral("Top"), QStringLiteral("Left"),
                                   QStringLiteral("Visible")})
            out << section + QLatin1Char('/') + key + QLatin1Char('=') + file.readString(section, key, QStringLiteral("(none)"));
    return out;
}

struct TWindow : TShownWindow
{
    // Every page laid out once, then back to `view`.
    void visitEveryView(TMainView view)
    {
        for (TMainView v : {mvScheduleMemo, mvToDo, mvNote, mvScheduleManager, view}) {
            w->ShowView(v);
            QCoreApplication::processEvents();
        }
    }
    void close()
    {
        w->close();
        w.reset();
    }
};

QRect primaryAvailable()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

} // namespace

class TestLayout : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void roundTripKeepsEveryKey()
    {
        TTestHome home;
        home.setSettings("[SETTINGS]\r\nWidth=900\r\nHeight=620\r\nLeft=40\r\nTop=30\r\nActivePage=5\r\n"
                         "CalendarPos=0\r\nCalendarHeight=150\r\nMemoWidth=180\r\nNotePageWidth=150\r\n"
                         "NoteSeparatorPos=120\r\nScheduleHeaderTimeWidth=70\r\nScheduleManagerPanelWidth=230\r\n"
                         "ScheduleManagerHeaderFirstColWidth=61\r\nToDoHeaderLimitDateWidth=180\r\n"
                         "CalendarStyle=2\r\nCalendarDaysToShow=9\r\nShowTitle=0\r\nShowViewToolBar=0\r\n"
                         "[ToolBar_tbYMDChange]\r\nVisible=0\r\n");
        {
            TWindow first;
            TfrmQuillmereMainWindow &w = *first.w;
            QCOMPARE(w.size(), QSize(900, 620));
            QCOMPARE(w.pos(), QPoint(40, 30));
            QCOMPARE(w.currentView(), mvNote);
            QCOMPARE(w.calendarPos(), TCalendarPage::cpTop);
            QCOMPARE(w.dayPane()->tabPosition(), QTabWidget::West);
            QVERIFY(w.titleBand()->isHidden());
            QVERIFY(w.dateStepBar()->isHidden());
            QVERIFY(!w.action(QStringLiteral("acShowYMDChangeToolBar"))->isChecked());
            QCOMPARE(w.calendar()->CalendarStyle(), csVertical1);
            first.visitEveryView(mvNote);
            QCOMPARE(w.dayPane()->height(), 150);
            QCOMPARE(w.memMemo()->parentWidget()->width(), 180);
            QCOMPARE(w.notesView()->noteSplitter()->sizes().value(0), 150);
            QCOMPARE(w.notesView()->pageSplitter()->sizes().value(0), 120);
            QCOMPARE(w.dayScheduleList()->header()->sectionSize(0), 70);
            w.SaveAll();
            first.close();
        }
        const QStringList saved = storedLayout(home);
        QVERIFY(saved.contains(QStringLiteral("SETTINGS/ActivePage=5")));
        QVERIFY(saved.contains(QStringLiteral("SETTINGS/CalendarPos=0")));
        QVERIFY(saved.contains(QStringLiteral("SETTINGS/CalendarHeight=150")));
        QVERIFY(saved.contains(QStringLiteral("SETTINGS/ScheduleManagerPanelWidth=230")));
        QVERIFY(saved.contains(QStringLiteral("SETTINGS/ScheduleManagerHeaderFirstColWidth=61")));
        QVERIFY(saved.contains(QStringLiteral("SETTINGS/ToDoHeaderLimitDateWidth=180")));
        QVERIFY(saved.contains(QStringLiteral("SETTINGS/CalendarStyle=2")));
        QVERIFY(saved.contains(QStringLiteral("SETTINGS/CalendarDaysToShow=9")));
        QVERIFY(saved.contains(QStringLiteral("ToolBar_tbYMDChange/Visible=0")));
        QVERIFY(!saved.join(QLatin1Char(' ')).contains(QStringLiteral("(none)")));
        {
            TWindow second;
            second.visitEveryView(mvNote);
            second.w->SaveAll();
            second.close();
        }
        QCOMPARE(storedLayout(home), saved);
    }

    void placeOnTheScreensOrBackOnThePrimary_data()
    {
        QTest::addColumn<QPoint>("stored");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("on the second screen") << QPoint(2000, 100) << QPoint(2000, 100);
        QTest::newRow("left of every screen") << QPoint(-6000, 100) << QPoint(400, 250);
        QTest::newRow("below every screen") << QPoint(300, 4000) << QPoint(400, 250);
        QTest::newRow("beyond the second screen") << QPoint(3000, 100) << QPoint(400, 250);
        QTest::newRow("under the second screen's lower edge") << QPoint(2000, 900) << QPoint(400, 250);
    }
    void placeOnTheScreensOrBackOnThePrimary()
    {
        QFETCH(QPoint, stored);
        QFETCH(QPoint, expected);
        TTestHome home;
        home.setSettings(QStringLiteral("[SETTINGS]\r\nWidth=800\r\nHeight=500\r\nLeft=%1\r\nTop=%2\r\n")
                             .arg(stored.x())
                             .arg(stored.y())
                             .toLatin1());
        TWindow window;
        QCOMPARE(window.w->size(), QSize(800, 500));
        QCOMPARE(window.w->pos(), expected);
        QCOMPARE(QGuiApplication::screenAt(window.w->geometry().center())->geometry().contains(expected), true);
    }

    // Values no window could have come back within the screen and the
    // window, and are written back as they are now, so the next start is
    // whole again.
    void damagedPlaceAndSizesFitTheScreen()
    {
        TTestHome home;
        home.setSettings("[SETTINGS]\r\nWidth=900\r\nHeight=999999\r\nLeft=-99999\r\nTop=abc\r\nCalendarPos=1\r\n"
                         "CalendarWidth=-400\r\nMemoHeight=999999\r\n");
        const QRect available = primaryAvailable();
        {
            TWindow window;
            TfrmQuillmereMainWindow &w = *window.w;
            QVERIFY(available.contains(w.geometry()));
            QCOMPARE(w.height(), available.height());
            QCOMPARE(w.width(), 900);
            window.visitEveryView(mvScheduleMemo);
            for (QWidget *part : {static_cast<QWidget *>(w.calendar()), static_cast<QWidget *>(w.dayPane()),
                                  static_cast<QWidget *>(w.memMemo())}) {
                const QRect inWindow(part->mapTo(&w, QPoint(0, 0)), part->size());
                QVERIFY2(w.rect().contains(inWindow), qPrintable(part->objectName()));
                QVERIFY2(part->width() > 0 && part->height() > 0, qPrintable(part->objectName()));
            }
            w.SaveAll();
            window.close();
        }
        QCOMPARE(setting::Height(), available.height());
        QVERIFY(setting::Left(0) >= available.left());
    }

    void firstStartTakesTwoThirdsAndStoresIt()
    {
        TTestHome home;
        TWindow window;
        const QRect available = primaryAvailable();
        const QSize expected(available.width() * 2 / 3, available.height() * 2 / 3);
        QCOMPARE(window.w->size(), expected);
        QCOMPARE(window.w->geometry().center().x() / 4, available.center().x() / 4);
        // Stored at once, before any exit.
        QCOMPARE(setting::Width(), expected.width());
        QCOMPARE(setting::Height(), expected.height());
        // No placement stored: the calendar on the left, 予定とメモ, the month grid, all bars.
        QCOMPARE(window.w->calendarPos(), TCalendarPage::cpLeft);
        QCOMPARE(window.w->currentView(), mvScheduleMemo);
        QCOMPARE(window.w->calendar()->CalendarStyle(), csMonthly2);
        for (QToolBar *bar : {window.w->generalBar(), window.w->dateStepBar(), window.w->yearMonthBar()})
            QVERIFY(bar->isVisible());
    }

    void storedSizeIsHonoured()
    {
        TTestHome home;
        home.setSettings("[SETTINGS]\r\nWidth=628\r\nHeight=443\r\n");
        TWindow window;
        QCOMPARE(window.w->size(), QSize(628, 443));
        // Left and Top default to the classic centre of the screen.
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QCOMPARE(window.w->pos(), QPoint(screen.width() / 2 - 314, screen.height() / 2 - 221));
    }

    void maximisedWithAnyPlace()
    {
        TTestHome home;
        home.setSettings("[SETTINGS]\r\nWindowState=2\r\nWidth=800\r\nHeight=500\r\nLeft=12345\r\nTop=-999\r\nActivePage=3\r\n");
        TWindow window;
        QVERIFY(window.w->isMaximized());
        QCOMPARE(window.w->currentView(), mvScheduleMemo);
    }

    void unknownPlacementWritesNothing()
    {
        TTestHome home;
        home.setSettings("[SETTINGS]\r\nWidth=800\r\nHeight=500\r\nCalendarPos=5\r\n");
        TWindow window;
        QCOMPARE(window.w->calendarPos(), TCalendarPage::cpBuiltIn);
        window.w->SaveLayout();
        QCOMPARE(setting::CalendarPos(), 5);
        // Placing it by hand is stored.
        window.w->PlaceCalendarLeft();
        window.w->SaveLayout();
        QCOMPARE(setting::CalendarPos(), 1);
    }

    void scheduleManagerKeepsTheStoredView()
    {
        TTestHome home;
        home.setSettings("[SETTINGS]\r\nWidth=800\r\nHeight=500\r\nActivePage=2\r\n");
        TWindow window;
        QCOMPARE(window.w->currentView(), mvNotebook);
        window.w->ShowView(mvScheduleManager);
        window.w->SaveLayout();
        QCOMPARE(setting::ActivePage(), 2);
    }

    void placementsRearrangeTheCalendarPage()
    {
        TTestHome home;
        home.setSettings("[SETTINGS]\r\nWidth=800\r\nHeight=500\r\nCalendarPos=1\r\n");
        TWindow window;
        TfrmQuillmereMainWindow &w = *window.w;
        auto *split = w.findChild<QSplitter *>();
        QVERIFY(split);
        w.PlaceCalendarTop();
        QCoreApplication::processEvents();
        QCOMPARE(w.calendarPos(), TCalendarPage::cpTop);
        QCOMPARE(w.dayPane()->tabPosition(), QTabWidget::West);
        QVERIFY(w.calendar()->y() < w.dayPane()->y());
        QVERIFY(w.isEnabled());
        w.PlaceCalendarLeft();
        QCoreApplication::processEvents();
        QCOMPARE(w.dayPane()->tabPosition(), QTabWidget::North);
        QVERIFY(w.calendar()->x() < w.dayPane()->x());
        // A small window keeps a part of the calendar on screen.
        w.resize(300, 250);
        QCoreApplication::processEvents();
        QVERIFY(w.calendar()->width() > 0);
        QVERIFY(w.calendar()->isVisible());
    }

    void floatingBarComesBackFloating()
    {
        TTestHome home;
        home.setSettings("[SETTINGS]\r\nWidth=800\r\nHeight=500\r\n"
                         "[ToolBar_tbYMChange]\r\nDocking=0\r\nLeft=210\r\nTop=160\r\nVisible=1\r\n");
        TWindow window;
        QToolBar *bar = window.w->yearMonthBar();
        QVERIFY(bar->isFloating());
        QCOMPARE(bar->pos(), QPoint(210, 160));
        QVERIFY(bar->isVisible());
        window.w->SaveLayout();
        QCOMPARE(setting::ToolBarYMChangeDocking(), false);
        QCOMPARE(setting::ToolBarYMChangeLeft(0), 210);
        QCOMPARE(setting::ToolBarYMChangeTop(0), 160);
    }

    void barCommandWritesItsSectionAtOnce()
    {
        TTestHome home;
        home.setSettings("[SETTINGS]\r\nWidth=800\r\nHeight=500\r\n");
        TWindow window;
        QAction *general = window.w->action(QStringLiteral("acShowGeneralToolBar"));
        QVERIFY(general->isChecked());
        general->trigger();
        QVERIFY(window.w->generalBar()->isHidden());
        QCOMPARE(setting::ToolBarGeneralVisible(), false);
        QVERIFY(TProfileFile(home.settingsFile()).keyExists(QStringLiteral("ToolBar_tbGeneral"), QStringLiteral("Docking")));
        general->trigger();
        QCOMPARE(setting::ToolBarGeneralVisible(), true);
    }

    void docksInTheStoredOrder()
    {
        TTestHome home;
        // The year-month bar first, the general bar on a row of its own below.
        home.setSettings("[SETTINGS]\r\nWidth=900\r\nHeight=500\r\n"
                         "[ToolBar_tbYMChange]\r\nTop=0\r\nLeft=0\r\n"
                         "[ToolBar_tbYMDChange]\r\nTop=0\r\nLeft=300\r\n"
                         "[ToolBar_tbGeneral]\r\nTop=40\r\nLeft=0\r\n");
        TWindow window;
        TfrmQuillmereMainWindow &w = *window.w;
        QCOMPARE(w.yearMonthBar()->y(), w.dateStepBar()->y());
        QVERIFY(w.yearMonthBar()->x() < w.dateStepBar()->x());
        QVERIFY(w.generalBar()->y() > w.dateStepBar()->y());
    }
};

// Two screens side by side: a primary of 1600 x 1000 and a second one of
// 1280 x 800 to its right.
int main(int argc, char **argv)
{
    QTemporaryDir dir;
    const QString config = dir.path() + QStringLiteral("/screens.json");
    QFile f(config);
    if (!f.open(QIODevice::WriteOnly))
        return 1;
    f.write(R"({"windowFrameMargins": false, "screens": [
        {"name": "A", "x": 0, "y": 0, "width": 1600, "height": 1000, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
        {"name": "B", "x": 1600, "y": 0, "width": 1280, "height": 800, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    f.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toUtf8());
    QApplication app(argc, argv);
    TestLayout test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_layout.moc"
