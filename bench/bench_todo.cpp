// Usage: bench_todo FOLDER   (a folder written by quillmere-gendata)
// The ToDo page of the real window on the folder's 2,000 items: how long the
// page takes to show the first time it is chosen, a sort by each header
// section, and how many rows a tick repaints. Each figure is printed with a
// ratio against a yardstick measured in the same run: Qt's own list widget
// doing the same with the same texts.
// Targets: the page under 100 ms, a sort under 20 ms, a tick one row. The
// list is painted before todo.dat is written, so a sort's figure is up to
// its picture; the write that follows is timed on its own.
#include "bench/benchreport.h"
#include "core/appglobal.h"
#include "core/clock.h"
#include "core/prompter.h"
#include "folder/opendatafolder.h"
#include "todo/todocommands.h"
#include "todo/todofile.h"
#include "todo/todolistmodel.h"
#include "todo/todorules.h"
#include "todo/todotimer.h"
#include "todo/todoview.h"
#include "todo/zochecklistbox.h"
#include "ui/application.h"
#include "ui/mainwindow.h"

#include <QElapsedTimer>
#include <QHeaderView>
#include <QListWidget>
#include <QStackedWidget>
#include <QTest>

#include <cstdio>

namespace {

void waitExposed(QWidget &window)
{
    if (!QTest::qWaitForWindowExposed(&window))
        std::fprintf(stderr, "the window was never shown\n");
}

double msSince(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// The page chosen in a window that has not shown it yet, up to its first
// picture; and, as the yardstick, a plain list widget of the same texts put
// on the same page area and painted.
void pageShows(TPrompter &prompter, TClock &clock)
{
    std::vector<double> page, plain;
    for (int run = 0; run < 5; ++run) {
        TfrmQuillmereMainWindow window(prompter, clock);
        window.show();
        waitExposed(window);
        QCoreApplication::processEvents();

        QElapsedTimer t;
        t.start();
        window.ShowView(mvToDo);
        window.pages()->currentWidget()->repaint();
        page.push_back(msSince(t));
        if (run == 0)
            std::printf("items on the page: %d\n", window.toDoView()->chklstToDo()->model()->rowCount());

        QStringList texts;
        for (const TToDo *item : window.toDoTimer()->Items().Display)
            texts << item->Text;
        t.restart();
        auto *list = new QListWidget(window.pages());
        list->addItems(texts);
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setCheckState(Qt::Unchecked);
        window.pages()->addWidget(list);
        window.pages()->setCurrentWidget(list);
        list->repaint();
        plain.push_back(msSince(t));
    }
    std::sort(page.begin(), page.end());
    std::sort(plain.begin(), plain.end());
    BenchRatio("ToDo page chosen, to its first picture", page[page.size() / 2], plain[plain.size() / 2], 100);
}

// Each section's click: the order, the list told, its picture; todo.dat is
// written on the way, as the click does.
void sorts(TPrompter &prompter, TClock &clock)
{
    TfrmQuillmereMainWindow window(prompter, clock);
    window.show();
    waitExposed(window);
    window.ShowView(mvToDo);
    TToDoView *view = window.toDoView();
    TZoCheckListBox *list = view->chklstToDo();
    QCoreApplication::processEvents();

    QStringList texts;
    for (const TToDo *item : window.toDoTimer()->Items().Display)
        texts << item->Text;
    QListWidget plain;
    plain.addItems(texts);
    plain.resize(list->size());
    plain.show();
    QCoreApplication::processEvents();
    Qt::SortOrder order = Qt::AscendingOrder;
    const double yardstick = BenchReport("yardstick: QListWidget::sortItems + picture", 20, [&] {
        plain.sortItems(order);
        order = order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
        plain.repaint();
    });

    // Up to the sorted picture, which the list paints before the file is
    // written: what the user waits for. Then the same with the write.
    const char *names[] = {"box", "marks", "limit", "completed", "text"};
    TToDoCommands unsaved(*window.toDoTimer(), prompter, clock, {});
    for (int section = 0; section < kToDoSectionCount; ++section) {
        const QByteArray what =
            QByteArray("sort by section ") + QByteArray::number(section) + " (" + names[section] + "), to its picture";
        const double ms = BenchReport(what.constData(), 20, [&] {
            unsaved.Sort(section);
            list->repaint();
        });
        BenchRatio(what.constData(), ms, yardstick, 20);
    }
    BenchReport("sort by section 2 with the write of todo.dat", 20, [&] {
        view->commands().Sort(tsLimit);
        list->repaint();
    });
    // Its parts: the order alone, and the list told of a change and painted.
    QList<TToDo *> copy = window.toDoTimer()->Items().Display;
    int index = kNoToDoSort;
    BenchReport("the order alone (section 2)", 20, [&] {
        index = kNoToDoSort;
        SortToDoDisplay(copy, tsLimit, index);
    });
    BenchReport("todo.dat's bytes", 20, [&] {
        QByteArray bytes;
        QString why;
        ToDoFileBytes(window.toDoTimer()->Items(), bytes, why);
    });
    BenchReport("todo.dat written", 20, [&] { window.dataFolder().SaveToDo(); });
    BenchReport("the list told and painted", 20, [&] {
        window.toDoTimer()->Rewrite([](TToDoList &) {});
        list->repaint();
    });
}

// A tick of the selected item: how many rows its picture repaints.
void tick(TPrompter &prompter, TClock &clock)
{
    TfrmQuillmereMainWindow window(prompter, clock);
    window.show();
    waitExposed(window);
    window.ShowView(mvToDo);
    TToDoView *view = window.toDoView();
    TZoCheckListBox *list = view->chklstToDo();
    // What the window does once after its first picture (the notebook, the
    // notes, the tray) lays it out again; that picture is not the tick's.
    QTest::qWait(1500);
    list->setFocus();
    const QRect row = list->visualRect(view->model()->index(3, 0));
    const QPoint box = list->CheckRect(QRect(0, row.top(), 10, row.height())).center();
    // The row chosen first with a click beside its box: that click brings the
    // focus, whose picture is the whole list's and not the tick's.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    QTest::qWait(100);
    std::vector<double> ms;
    int rows = 0;
    for (int i = 0; i < 10; ++i) {
        list->ResetPaintedRows();
        QElapsedTimer t;
        t.start();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, box);
        QCoreApplication::processEvents();
        ms.push_back(msSince(t));
        rows = std::max(rows, list->PaintedRows());
    }
    std::sort(ms.begin(), ms.end());
    list->ResetPaintedRows();
    QElapsedTimer t;
    t.start();
    list->viewport()->repaint();
    const double whole = msSince(t);
    std::printf("a tick repaints at most %d row(s); %.3f ms median with the write of todo.dat\n"
                "yardstick, the whole list's picture: %d rows, %.3f ms\n",
                rows, ms[ms.size() / 2], list->PaintedRows(), whole);
}

} // namespace

int main(int argc, char **argv)
{
    TQuillmereApplication app(argc, argv);
    const QString folder = BenchDataFolder(argc, argv, "bench_todo");
    if (folder.isEmpty())
        return 2;
    TStderrPrompter prompter;
    TFixedClock clock(QDateTime(QDate(2025, 5, 13), QTime(9, 0)));
    pageShows(prompter, clock);
    sorts(prompter, clock);
    tick(prompter, clock);
    return 0;
}
