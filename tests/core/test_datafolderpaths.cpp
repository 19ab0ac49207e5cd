#include "core/datafolderpaths.h"

#include <QtTest>

// The name of every file and sub-folder of a data folder.
class TestDataFolderPaths : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void paths_data();
    void paths();
    void noFolder();
};

namespace {
using TPathOf = QString (TDataFolderPaths::*)() const;
}
Q_DECLARE_METATYPE(TPathOf)

void TestDataFolderPaths::paths_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<TPathOf>("path");
    QTest::addColumn<QString>("expected");
    const QString data = QStringLiteral("/d/データ/");
    const struct
    {
        const char *name;
        TPathOf path;
        const char *relative;
    } files[] = {
        {"schedules", &TDataFolderPaths::ScheduleFile, "schedule.dat"},
        {"todo", &TDataFolderPaths::ToDoFile, "todo.dat"},
        {"holidays", &TDataFolderPaths::HolidayFile, "holidays.dat"},
        {"days off", &TDataFolderPaths::DayOffFile, "daysoff.dat"},
        {"special days", &TDataFolderPaths::SpecialDayFile, "spcldays.dat"},
        {"memos", &TDataFolderPaths::MemoFolder, "Memo/"},
        {"notes", &TDataFolderPaths::NoteFolder, "Note/"},
        {"templates", &TDataFolderPaths::TemplateFolder, "Templates/"},
    };
    for (const auto &file : files)
        QTest::newRow(file.name) << data << file.path << data + QLatin1String(file.relative);
    // A registered path without its separator still names files inside it.
    QTest::newRow("no separator") << QStringLiteral("/d/x") << TPathOf(&TDataFolderPaths::ScheduleFile)
                                  << QStringLiteral("/d/x/schedule.dat");
    QTest::newRow("root") << QStringLiteral("/") << TPathOf(&TDataFolderPaths::MemoFolder) << QStringLiteral("/Memo/");
}

void TestDataFolderPaths::paths()
{
    QFETCH(QString, folder);
    QFETCH(TPathOf, path);
    QFETCH(QString, expected);
    const TDataFolderPaths paths(folder);
    QCOMPARE((paths.*path)(), expected);
    QVERIFY(paths.Folder().endsWith(QLatin1Char('/')));
    QVERIFY(expected.startsWith(paths.Folder()));
}

void TestDataFolderPaths::noFolder()
{
    const TDataFolderPaths none;
    QVERIFY(none.IsEmpty());
    QCOMPARE(none.Folder(), QString());
    QVERIFY(TDataFolderPaths(QStringLiteral("/d/x")) == TDataFolderPaths(QStringLiteral("/d/x/")));
    QVERIFY(!(TDataFolderPaths(QStringLiteral("/d/x")) == none));
}

QTEST_GUILESS_MAIN(TestDataFolderPaths)
#include "test_datafolderpaths.moc"
