// Usage: bench_manager FOLDER   (a folder written by quillmere-gendata)
// The schedule manager page on the folder's 10,000 schedules and 7,300 daily
// memos: how long each mode takes to be listed and drawn, and a sort of each
// column both ways. The yardstick, measured in the same run, is reading the
// first line of every daily memo file with QFile::readLine: the least any
// listing of the memos has to do.
// Targets: each mode under 500 ms, a sort of 10,000 rows under 100 ms.
#include "bench/benchreport.h"
#include "core/clock.h"
#include "core/prompter.h"
#include "folder/opendatafolder.h"
#include "schedule/alarmtimer.h"
#include "search/itemnavigator.h"
#include "search/schedulemanagermodel.h"
#include "search/schedulemanagerview.h"

#include <QApplication>
#include <QFile>
#include <QTest>
#include <QTreeView>

#include <cstdio>

namespace {

class TNowhere final : public TItemNavigator
{
public:
    void SaveUnsavedTexts() override {}
    void ShowSchedule(const TAlarm2 *, const QString &, TFindOptions) override {}
    void ShowDay(const QDate &, const QString &, TFindOptions) override {}
    void ShowMonthlyMemo(const QDate &, const QString &, TFindOptions) override {}
    void ShowNotebook(const QString &, TFindOptions) override {}
    void ShowToDo(const QString &) override {}
    void ShowNotePage(const QString &, const QString &, TFindOptions) override {}
};

// Drawn: the list's picture is on screen.
void settle(QTreeView &list)
{
    list.viewport()->repaint();
    QCoreApplication::processEvents();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString folder = BenchDataFolder(argc, argv, "bench_manager");
    if (folder.isEmpty())
        return 2;
    TFixedClock clock(QDateTime(QDate(2025, 3, 10), QTime(9, 0)));
    TStderrPrompter prompter;
    TOpenDataFolder data(prompter, clock);
    data.Open(folder, TOpenDataFolder::ReadOnly);
    TNowhere nowhere;
    TScheduleManagerView view(data, nowhere, prompter);
    view.resize(1000, 700);
    view.show();
    if (!QTest::qWaitForWindowExposed(&view))
        std::fprintf(stderr, "the window was never shown\n");

    const QStringList memos = ManagerMemoFiles(mmDailyMemos, data.Paths().MemoFolder());
    std::printf("%d schedules, %d daily memos in %s\n", data.Schedules().AlarmList().Count(), int(memos.size()),
                qPrintable(folder));
    const double yardstick = BenchReport("first lines by QFile::readLine (yardstick)", 7, [&] {
        qsizetype bytes = 0;
        for (const QString &path : memos) {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                bytes += file.readLine().size();
        }
        if (bytes == 0)
            std::printf("no memo text\n");
    });

    // The rows alone, without a window: what the fill itself costs.
    TScheduleManagerModel rowsOnly(data.Schedules(), data.Memos());
    const double rows = BenchReport("daily memo rows read (no window)", 7, [&] { rowsOnly.Fill(mmDailyMemos); });
    BenchRatio("daily memo rows read (no window)", rows, yardstick, 500);

    const struct
    {
        TManagerMode mode;
        const char *name;
    } modes[] = {{mmSchedules, "schedules listed and drawn"}, {mmDailyMemos, "daily memos listed and drawn"},
                 {mmMonthlyMemos, "monthly memos listed and drawn"}};
    for (const auto &m : modes) {
        const double ms = BenchReport(m.name, 7, [&] {
            view.ShowMode(m.mode);
            settle(*view.list());
        });
        std::printf("  %d rows\n", view.model()->rowCount());
        BenchRatio(m.name, ms, yardstick, 500);
    }

    view.ShowMode(mmSchedules);
    const char *columns[] = {"sort 10,000 schedules by date", "sort 10,000 schedules by time",
                             "sort 10,000 schedules by contents"};
    for (int column = 0; column < 3; ++column) {
        // Each run sorts the other way round from the one before.
        const double ms = BenchReport(columns[column], 10, [&] {
            view.SortByColumn(column);
            settle(*view.list());
        });
        BenchRatio(columns[column], ms, yardstick, 100);
    }
    return 0;
}
