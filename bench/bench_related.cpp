// Usage: bench_related FOLDER   (a folder written by quillmere-gendata)
// Opening "関連項目(&K)" in the real window's text editing menu: the four
// lists looked for over the whole folder and filled, and the lists drawn as
// they are opened. The target is 150 ms; the yardstick is reading every file
// the lists look through, once, in the same run.
#include "bench/benchreport.h"
#include "core/appglobal.h"
#include "core/clock.h"
#include "core/prompter.h"
#include "search/wholefile.h"
#include "ui/application.h"
#include "ui/mainwindow.h"
#include "widgets/texteditmenu.h"

#include <QDirIterator>
#include <QLineEdit>

#include <cstdio>

namespace {

// The files the lists read: memos, todo.dat, every note page.
QStringList filesLookedThrough(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder + QStringLiteral("Memo"), {QStringLiteral("*.txt")}, QDir::Files,
                    QDirIterator::NoIteratorFlags);
    while (it.hasNext())
        files << it.next();
    files << folder + QStringLiteral("todo.dat");
    QDirIterator pages(folder + QStringLiteral("Note"), {QStringLiteral("*.txt")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (pages.hasNext())
        files << pages.next();
    return files;
}

} // namespace

int main(int argc, char **argv)
{
    TQuillmereApplication app(argc, argv);
    const QString folder = BenchDataFolder(argc, argv, "bench_related");
    if (folder.isEmpty())
        return 2;
    const QStringList files = filesLookedThrough(folder);
    if (files.size() < 7300) {
        std::fprintf(stderr, "no large folder in %s\n", qPrintable(folder));
        return 1;
    }
    TStderrPrompter prompter;
    TFixedClock clock(QDateTime(QDate(2025, 5, 13), QTime(9, 0)));
    TfrmQuillmereMainWindow window(prompter, clock);
    window.show();
    QCoreApplication::processEvents();
    TTextEditMenu *menu = window.textEditMenu();
    QLineEdit field(&window);

    std::printf("%lld files\n", static_cast<long long>(files.size()));
    QByteArray bytes;
    const double yardstick = BenchReport("reading every file once (yardstick)", 7, [&] {
        for (const QString &f : files)
            ReadWholeFile(f, bytes);
    });
    const char *const words[] = {"ピアノ", "誕生日の件について", "会議"};
    for (const char *word : words) {
        field.setText(QString::fromUtf8(word));
        field.selectAll();
        menu->Prepare(&field);
        const QString label = QStringLiteral("関連項目 for %1").arg(QString::fromUtf8(word));
        const double ms = BenchReport(label.toUtf8().constData(), 7, [&] {
            menu->FillRelatedItems();
            // Each list as it opens: laid out and drawn once.
            for (int l = 0; l < 4; ++l) {
                QMenu *list = menu->relatedList(l);
                list->popup(QPoint(0, 0));
                list->repaint();
                list->hide();
            }
        });
        int entries = 0;
        for (int l = 0; l < 4; ++l)
            entries += int(menu->relatedList(l)->actions().size());
        std::printf("  %d entries, ratio to the yardstick %.2f, target 150 ms: %s\n", entries, ms / yardstick,
                    ms <= 150 ? "met" : "MISSED");
    }
    return 0;
}
