#include "calendar/dateex.h"
#include "calendar/dayitemlist.h"
#include "core/appglobal.h"
#include "core/clock.h"
#include "core/datafolderpaths.h"
#include "core/datafolders.h"
#include "core/datetime.h"
#include "core/global.h"
#include "core/safefile.h"
#include "core/timedstore.h"
#include "folder/opendatafolder.h"
#include "notes/memostore.h"
#include "notes/notestore.h"
#include "schedule/alarmtimer.h"
#include "schedule/schedulefile.h"
#include "support/scriptedprompter.h"
#include "support/testhome.h"
#include "todo/todofile.h"
#include "todo/todotimer.h"

#include <QDirIterator>
#include <QMap>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

const QDateTime kNow(QDate(2024, 5, 6), QTime(9, 30));

// What a folder holds, for building it and for comparing with the stores.
struct TFolderContents
{
    QStringList schedules;
    QStringList toDos;
    QStringList holidays; // empty: no holidays.dat (the built-in table is written)
    QStringList daysOff;
    QStringList specialDays;
    QByteArray notebook; // empty: no Memo/notebook.txt
    QStringList notes;
};

TAlarm2 schedule(const QString &title)
{
    TAlarm2 a;
    a.AlarmType = atDate;
    a.AlarmDateTime = {2024, 5, 20, 8, 0, 0x01};
    a.Lines = {title};
    return a;
}

void writeDayFile(const QString &path, const QStringList &texts)
{
    TZoDayItemList list;
    int day = 1;
    for (const QString &t : texts)
        list.Add(TZoDayItem(7, day++, t));
    QVERIFY(list.SaveToFile(path).ok);
}

// Every file goes through the program's own writers, so the fixtures are
// exactly what a save of the program leaves behind.
void buildFolder(const QString &folder, const TFolderContents &c)
{
    QVERIFY(QDir().mkpath(folder));
    if (!c.schedules.isEmpty()) {
        TAlarmTimer timer;
        for (const QString &s : c.schedules)
            timer.AlarmList().Add(schedule(s));
        QVERIFY(timer.SaveToFile(TDataFolderPaths(folder).ScheduleFile()).ok);
    }
    if (!c.toDos.isEmpty()) {
        TToDoList list;
        for (const QString &t : c.toDos) {
            auto item = std::make_unique<TToDo>(qmdt::fromDateTime(kNow));
            item->Text = t;
            list.Add(std::move(item));
        }
        QVERIFY(SaveToDoList(TDataFolderPaths(folder).ToDoFile(), list).ok);
    }
    if (!c.holidays.isEmpty())
        writeDayFile(folder + QStringLiteral("holidays.dat"), c.holidays);
    if (!c.daysOff.isEmpty())
        writeDayFile(folder + QStringLiteral("daysoff.dat"), c.daysOff);
    if (!c.specialDays.isEmpty())
        writeDayFile(folder + QStringLiteral("spcldays.dat"), c.specialDays);
    if (!c.notebook.isEmpty()) {
        QVERIFY(QDir().mkpath(folder + QStringLiteral("Memo")));
        QFile f(folder + QStringLiteral("Memo/notebook.txt"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(c.notebook);
    }
    for (const QString &n : c.notes)
        QVERIFY(QDir().mkpath(folder + QStringLiteral("Note/") + n));
}

QStringList scheduleTitles(const TAlarmTimer &timer)
{
    QStringList out;
    for (int i = 0; i < timer.AlarmList().Count(); ++i)
        out << timer.AlarmList().Items(i)->Lines.value(0);
    return out;
}

QStringList toDoTexts(TToDoTimer &timer)
{
    QStringList out;
    for (const TToDo *t : timer.Items().Display)
        out << t->Text;
    return out;
}

QStringList dayTexts(const TZoDayItemList &list)
{
    QStringList out;
    for (int i = 0; i < list.Count(); ++i)
        out << list.Items(i)->DayText;
    return out;
}

// Every entry under `root` (hidden ones too) with its bytes; folders as a mark.
QMap<QString, QByteArray> listing(const QString &root)
{
    QMap<QString, QByteArray> out;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info = it.nextFileInfo();
        const QString name = QDir(root).relativeFilePath(info.filePath());
        if (info.isDir()) {
            out.insert(name + QLatin1Char('/'), QByteArray("<folder>"));
        } else {
            QFile f(info.filePath());
            out.insert(name, f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>"));
        }
    }
    return out;
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The deferred save is queued for after the current event.
void finishEvent()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

const QString kMissingFolderText =
    QStringLiteral("データフォルダが見つかりません。\r\nデフォルトのデータフォルダを使用します。");

// One test's world: a private home, a scripted prompter, a fixed clock and
// the object under test.
struct TWorld
{
    TTestHome home;
    TScriptedPrompter prompter;
    TFixedClock clock{kNow};
    TOpenDataFolder folder{prompter, clock};

    QString folderA() const { return home.root() + QStringLiteral("A/"); }
    QString folderB() const { return home.root() + QStringLiteral("B/"); }
};

const TFolderContents kContentsA{
    {QStringLiteral("A会議"), QStringLiteral("A歯医者")},
    {QStringLiteral("A買い物"), QStringLiteral("A電話")},
    {QStringLiteral("A祝日")},
    {QStringLiteral("A休日")},
    {QStringLiteral("A記念日")},
    QByteArray("A notebook\r\n"),
    {QStringLiteral("Aノート")},
};

const TFolderContents kContentsB{
    {QStringLiteral("B出張")},
    {QStringLiteral("B返却")},
    {QStringLiteral("B祝日")},
    {QStringLiteral("B休日"), QStringLiteral("B休日2")},
    {QStringLiteral("B記念日")},
    QByteArray("B notebook\r\n"),
    {QStringLiteral("Bノート")},
};

} // namespace

Q_DECLARE_METATYPE(TOpenDataFolder::TAccess)

class TestOpenDataFolder : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void openReadsEveryStoreOfTheFolder()
    {
        TWorld w;
        buildFolder(w.folderA(), kContentsA);
        QSignalSpy opened(&w.folder, &TOpenDataFolder::Opened);

        w.folder.Open(w.folderA());

        QCOMPARE(w.prompter.texts(), QStringList());
        QCOMPARE(opened.count(), 1);
        QVERIFY(w.folder.IsOpen());
        QCOMPARE(w.folder.Folder(), w.folderA());
        QCOMPARE(w.folder.Paths(), TDataFolderPaths(w.folderA()));
        QCOMPARE(w.folder.Memos().MemoFolder(), w.folderA() + QStringLiteral("Memo/"));
        QCOMPARE(w.folder.Notes().NoteFolder(), w.folderA() + QStringLiteral("Note/"));
        QCOMPARE(scheduleTitles(w.folder.Schedules()), kContentsA.schedules);
        QCOMPARE(toDoTexts(w.folder.ToDo()), kContentsA.toDos);
        QCOMPARE(dayTexts(*w.folder.DayRules().HolidayList()), kContentsA.holidays);
        QCOMPARE(dayTexts(*w.folder.DayRules().CustomDayOffList()), kContentsA.daysOff);
        QCOMPARE(dayTexts(*w.folder.DayRules().SpecialDayList()), kContentsA.specialDays);
        // The memo and note stores read through Global(), so they see the
        // folder just opened.
        QCOMPARE(w.folder.Memos().Load(mkNotebook, QDate()).text, QStringLiteral("A notebook\n"));
        QCOMPARE(w.folder.Notes().NoteList(), kContentsA.notes);
        for (const char *sub : {"Memo", "Note", "Templates"})
            QVERIFY2(QFileInfo(w.folderA() + QLatin1String(sub)).isDir(), sub);
        QCOMPARE(fileBytes(w.folderA() + QStringLiteral("Templates/") + kAddressBookTemplateName), AddressBookTemplate());
        // Opening is not starting: the timers wait for StartTimers.
        QVERIFY(!w.folder.Schedules().Enabled());
        QVERIFY(!w.folder.ToDo().Enabled());
        QVERIFY(!w.folder.Ticker().Timer().isActive());
    }

    // A full disk on a folder's first use: the template cannot be written,
    // the folder is read and shown all the same.
    void fullFolderIsReadAllTheSame()
    {
        TWorld w;
        buildFolder(w.folderA(), kContentsA);
        const TWriteFailureScope full(w.folderA());
        w.folder.Open(w.folderA());
        const QString templateFile = w.folderA() + QStringLiteral("Templates/") + kAddressBookTemplateName;
        QCOMPARE(w.prompter.texts(), QStringList{templateFile + QStringLiteral(" に書き込めません")});
        QVERIFY(w.folder.IsOpen());
        QCOMPARE(scheduleTitles(w.folder.Schedules()), kContentsA.schedules);
        QCOMPARE(toDoTexts(w.folder.ToDo()), kContentsA.toDos);
    }

    void missingFolderFallsBackToTheProgramFolder_data()
    {
        QTest::addColumn<QString>("path"); // relative to the test root; "-" for empty
        QTest::newRow("missing folder") << QStringLiteral("gone/");
        QTest::newRow("no folder named") << QStringLiteral("-");
        QTest::newRow("a file, not a folder") << QStringLiteral("plain.txt");
    }
    void missingFolderFallsBackToTheProgramFolder()
    {
        QFETCH(QString, path);
        TWorld w;
        w.home.write(w.home.root() + QStringLiteral("plain.txt"), "not a folder");
        TFolderContents home;
        home.schedules = {QStringLiteral("ホームの予定")};
        buildFolder(w.home.programFolder(), home);

        w.folder.Open(path == QLatin1String("-") ? QString() : w.home.root() + path);

        QCOMPARE(w.prompter.kinds(), QStringList{QStringLiteral("error")});
        QCOMPARE(w.prompter.texts(), QStringList{kMissingFolderText});
        QCOMPARE(w.folder.Folder(), w.home.programFolder());
        QCOMPARE(scheduleTitles(w.folder.Schedules()), home.schedules);
        QVERIFY(QFileInfo(w.home.programFolder() + QStringLiteral("Memo")).isDir());
        QVERIFY(!QFileInfo::exists(w.home.root() + QStringLiteral("gone")));
    }

    void damagedScheduleFile_data()
    {
        QTest::addColumn<TOpenDataFolder::TAccess>("access");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("badHeader");
        QTest::addColumn<QString>("kind");

        // An unknown version word, then nothing a reader could trust.
        const QByteArray badHeader = QByteArray::fromHex("5858585801000000");
        // The right version and one record announced, but the file ends there.
        const QByteArray cutShort = QByteArray::fromHex("38362d01" "01000000" "03");
        QTest::newRow("read-write, unknown header") << TOpenDataFolder::ReadWrite << badHeader << true << "error";
        QTest::newRow("read-write, cut short") << TOpenDataFolder::ReadWrite << cutShort << false << "info";
        QTest::newRow("read-only, unknown header") << TOpenDataFolder::ReadOnly << badHeader << true << "error";
        QTest::newRow("read-only, cut short") << TOpenDataFolder::ReadOnly << cutShort << false << "error";
    }
    void damagedScheduleFile()
    {
        QFETCH(TOpenDataFolder::TAccess, access);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, badHeader);
        QFETCH(QString, kind);
        TWorld w;
        // No holidays.dat and no sub-folders either: a read-write open would
        // write them, a read-only one must not.
        TFolderContents c;
        c.toDos = {QStringLiteral("残る")};
        buildFolder(w.folderA(), c);
        const QString path = TDataFolderPaths(w.folderA()).ScheduleFile();
        w.home.write(path, bytes);
        const QMap<QString, QByteArray> before = listing(w.home.root());

        w.folder.Open(w.folderA(), access);

        QString text = badHeader ? ScheduleHeaderErrorText(path) : ScheduleReadErrorText();
        if (access == TOpenDataFolder::ReadWrite)
            text += QStringLiteral("\r\n") + DamagedCopyNote(path + QStringLiteral(".damaged"));
        QCOMPARE(w.prompter.texts(), QStringList{text});
        QCOMPARE(w.prompter.kinds(), QStringList{kind});
        QCOMPARE(w.folder.Schedules().AlarmList().Count(), 0);
        QCOMPARE(toDoTexts(w.folder.ToDo()), c.toDos);
        QCOMPARE(fileBytes(path), bytes);
        if (access == TOpenDataFolder::ReadOnly) {
            QCOMPARE(listing(w.home.root()), before);
        } else {
            QCOMPARE(fileBytes(path + QStringLiteral(".damaged")), bytes);
            QVERIFY(QFileInfo::exists(w.folderA() + QStringLiteral("holidays.dat")));
        }
    }

    void readOnlyOpenOfAnIntactFolderWritesNothing()
    {
        TWorld w;
        TFolderContents c = kContentsA;
        c.holidays.clear(); // a read-write open would write the built-in table
        buildFolder(w.folderA(), c);
        const QMap<QString, QByteArray> before = listing(w.home.root());

        w.folder.Open(w.folderA(), TOpenDataFolder::ReadOnly);

        QCOMPARE(w.prompter.texts(), QStringList());
        QCOMPARE(listing(w.home.root()), before);
        QCOMPARE(scheduleTitles(w.folder.Schedules()), c.schedules);
        QCOMPARE(toDoTexts(w.folder.ToDo()), c.toDos);
        QVERIFY(w.folder.DayRules().HolidayList()->Count() > 0);
    }

    void everyStoreAnnouncesLoadAndCloseOnce_data()
    {
        QTest::addColumn<QString>("folder"); // "full", "empty" or "damaged"
        QTest::addColumn<TOpenDataFolder::TAccess>("access");
        // Schedules, ToDo, holidays, days off, special days. A day list that
        // was empty and stays empty has nothing to announce.
        QTest::addColumn<QList<int>>("onOpen");
        QTest::addColumn<QList<int>>("afterClose");
        QTest::newRow("every file") << "full" << TOpenDataFolder::ReadWrite << QList<int>{1, 1, 1, 1, 1} << QList<int>{2, 2, 2, 2, 2};
        QTest::newRow("every file, read-only") << "full" << TOpenDataFolder::ReadOnly << QList<int>{1, 1, 1, 1, 1} << QList<int>{2, 2, 2, 2, 2};
        // The built-in holiday table is one change, not one per holiday.
        QTest::newRow("no files") << "empty" << TOpenDataFolder::ReadWrite << QList<int>{1, 1, 1, 0, 0} << QList<int>{2, 2, 2, 0, 0};
        QTest::newRow("damaged schedule file") << "damaged" << TOpenDataFolder::ReadWrite << QList<int>{1, 1, 1, 1, 1} << QList<int>{2, 2, 2, 2, 2};
    }
    void everyStoreAnnouncesLoadAndCloseOnce()
    {
        QFETCH(QString, folder);
        QFETCH(TOpenDataFolder::TAccess, access);
        QFETCH(QList<int>, onOpen);
        QFETCH(QList<int>, afterClose);
        TWorld w;
        buildFolder(w.folderA(), folder == QLatin1String("empty") ? TFolderContents{} : kContentsA);
        if (folder == QLatin1String("damaged"))
            w.home.write(TDataFolderPaths(w.folderA()).ScheduleFile(), QByteArray::fromHex("38362d01"
                                                                                           "05000000"));
        TZoDateEx &rules = w.folder.DayRules();
        QSignalSpy schedules(&w.folder.Schedules(), &TAlarmTimer::Changed);
        QSignalSpy toDo(&w.folder.ToDo(), &TToDoTimer::Changed);
        QSignalSpy holidays(rules.HolidayList(), &TZoDayItemList::OnChange);
        QSignalSpy daysOff(rules.CustomDayOffList(), &TZoDayItemList::OnChange);
        QSignalSpy specialDays(rules.SpecialDayList(), &TZoDayItemList::OnChange);
        QSignalSpy opened(&w.folder, &TOpenDataFolder::Opened);
        QSignalSpy closed(&w.folder, &TOpenDataFolder::Closed);
        const QList<QSignalSpy *> stores{&schedules, &toDo, &holidays, &daysOff, &specialDays};
        auto counts = [&stores] {
            QList<int> out;
            for (const QSignalSpy *s : stores)
                out << int(s->count());
            return out;
        };

        w.folder.Open(w.folderA(), access);
        QCOMPARE(counts(), onOpen);
        QCOMPARE(opened.count(), 1);
        QCOMPARE(closed.count(), 0);

        w.folder.Close();
        QCOMPARE(counts(), afterClose);
        QCOMPARE(opened.count(), 1);
        QCOMPARE(closed.count(), 1);
    }

    void closeEmptiesTheStoresAndLeavesTheFiles()
    {
        TWorld w;
        buildFolder(w.folderA(), kContentsA);
        w.folder.Open(w.folderA());
        w.folder.StartTimers();
        const QMap<QString, QByteArray> before = listing(w.home.root());

        w.folder.Close();

        QVERIFY(!w.folder.IsOpen());
        QCOMPARE(w.folder.Schedules().AlarmList().Count(), 0);
        QCOMPARE(w.folder.ToDo().Items().Count(), 0);
        QVERIFY(w.folder.ToDo().Items().Display.isEmpty());
        QCOMPARE(w.folder.DayRules().HolidayList()->Count(), 0);
        QCOMPARE(w.folder.DayRules().CustomDayOffList()->Count(), 0);
        QCOMPARE(w.folder.DayRules().SpecialDayList()->Count(), 0);
        QVERIFY(!w.folder.Schedules().Enabled());
        QVERIFY(!w.folder.ToDo().Enabled());
        QVERIFY(!w.folder.Ticker().Timer().isActive());
        QCOMPARE(listing(w.home.root()), before);
        QCOMPARE(w.prompter.texts(), QStringList());
    }

    void saveAllWritesTheSettingThenTheTextsThenTheSchedules()
    {
        TWorld w;
        w.home.setSettings("[SETTINGS]\r\nDataFolder=/old/\r\n");
        buildFolder(w.folderA(), kContentsA);
        w.folder.Open(w.folderA());
        const QString path = w.home.root() + QStringLiteral("A/schedule.dat");
        const QByteArray oldBytes = fileBytes(path);
        w.folder.Schedules().Add(schedule(QStringLiteral("新しい予定")));

        QByteArray settingsDuringTexts;
        QByteArray scheduleDuringTexts;
        int textSaves = 0;
        connect(&w.folder, &TOpenDataFolder::SavingTexts, this, [&] {
            ++textSaves;
            settingsDuringTexts = w.home.settings();
            scheduleDuringTexts = fileBytes(path);
        });

        w.folder.SaveAll();

        const QByteArray setting = "[SETTINGS]\r\nDataFolder=" + w.folderA().toUtf8() + "\r\n";
        QCOMPARE(textSaves, 1);
        QCOMPARE(settingsDuringTexts, setting);
        QCOMPARE(scheduleDuringTexts, oldBytes);
        QCOMPARE(w.home.settings(), setting);
        TAlarmTimer reread;
        QCOMPARE(reread.LoadFromFile(path, false).state, TScheduleLoadResult::Loaded);
        QCOMPARE(scheduleTitles(reread), kContentsA.schedules + QStringList{QStringLiteral("新しい予定")});
        QCOMPARE(w.prompter.texts(), QStringList());
    }

    void saveAllNamesTheProgramFolderWhenTheFolderIsGone()
    {
        TWorld w;
        buildFolder(w.folderA(), kContentsA);
        w.folder.Open(w.folderA());
        // Any edit marks the schedules for the exit's save.
        QVERIFY(w.folder.Schedules().Modify(w.folder.Schedules().AlarmList().Items(0), [](TAlarm2 &) {}));
        QVERIFY(QDir(w.folderA()).removeRecursively());

        w.folder.SaveAll();

        QCOMPARE(w.home.settings(), "[SETTINGS]\r\nDataFolder=" + w.home.programFolder().toUtf8() + "\r\n");
        // The schedules are not quietly written somewhere else.
        QCOMPARE(w.prompter.texts(), QStringList{ScheduleSaveErrorText()});
        QVERIFY(!QFileInfo::exists(w.folderA()));
        QVERIFY(!QFileInfo::exists(TDataFolderPaths(w.home.programFolder()).ScheduleFile()));
    }

    // An exit rewrites schedule.dat only when something in it changed: a
    // folder that cannot be written then costs no message of its own.
    void saveAllLeavesUnchangedSchedulesAlone_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("written");
        QTest::newRow("nothing") << QString() << false;
        QTest::newRow("an edit") << QStringLiteral("edit") << true;
        QTest::newRow("saved since the edit") << QStringLiteral("edit+save") << false;
    }
    void saveAllLeavesUnchangedSchedulesAlone()
    {
        QFETCH(QString, change);
        QFETCH(bool, written);
        TWorld w;
        buildFolder(w.folderA(), kContentsA);
        w.folder.Open(w.folderA());
        const QString path = TDataFolderPaths(w.folderA()).ScheduleFile();
        if (change.startsWith(QLatin1String("edit"))) {
            w.folder.Schedules().Add(schedule(QStringLiteral("新しい予定")));
        }
        if (change == QLatin1String("edit+save"))
            QVERIFY(w.folder.SaveSchedules());
        QVERIFY(!fileBytes(path).isEmpty());
        QVERIFY(QFile::remove(path));

        w.folder.SaveAll();

        QCOMPARE(QFileInfo::exists(path), written);
        QCOMPARE(w.prompter.texts(), QStringList());
    }

    void saveAllAfterCloseKeepsTheScheduleFile()
    {
        TWorld w;
        buildFolder(w.folderA(), kContentsA);
        w.folder.Open(w.folderA());
        w.folder.Close();
        const QString path = TDataFolderPaths(w.folderA()).ScheduleFile();
        const QByteArray bytes = fileBytes(path);
        QVERIFY(!bytes.isEmpty());

        w.folder.SaveAll();

        QCOMPARE(fileBytes(path), bytes);
        QVERIFY(!QFileInfo::exists(BackupFileName(path)));
        QCOMPARE(w.prompter.texts(), QStringList());
    }

    void scheduleSaveRequestsOfOneEventWriteOnce()
    {
        TWorld w;
        buildFolder(w.folderA(), kContentsA);
        w.folder.Open(w.folderA());
        const QString path = w.folder.Paths().ScheduleFile();
        const QByteArray oldBytes = fileBytes(path);
        w.folder.Schedules().AlarmList().Items(0)->LastAlarmed = qmdt::fromDateTime(kNow);

        for (int i = 0; i < 3; ++i)
            w.folder.RequestScheduleSave();
        QCOMPARE(fileBytes(path), oldBytes);
        finishEvent();

        QByteArray expected;
        QVERIFY(WriteScheduleStream(w.folder.Schedules().AlarmList(), w.folder.Schedules().Tail(), expected));
        QCOMPARE(fileBytes(path), expected);
        // Each save retires the version it replaces to the back-up: after a
        // single write that is still the file as it was opened.
        QCOMPARE(fileBytes(BackupFileName(path)), oldBytes);
        QCOMPARE(w.prompter.texts(), QStringList());
    }

    void scheduleSaveAttemptsPerEvent_data()
    {
        QTest::addColumn<int>("requests");
        QTest::newRow("one") << 1;
        QTest::newRow("two") << 2;
        QTest::newRow("seven") << 7;
    }
    void scheduleSaveAttemptsPerEvent()
    {
        QFETCH(int, requests);
        TWorld w;
        buildFolder(w.folderA(), kContentsA);
        w.folder.Open(w.folderA());
        // A folder where schedule.dat should be: every save attempt fails
        // with its message, so the messages count the attempts.
        const QString path = w.folder.Paths().ScheduleFile();
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir().mkpath(path + QStringLiteral("/inside")));

        for (int i = 0; i < requests; ++i)
            w.folder.RequestScheduleSave();
        finishEvent();
        QCOMPARE(w.prompter.texts(), QStringList{ScheduleSaveErrorText()});

        // The next event's requests are not swallowed by the last one.
        for (int i = 0; i < requests; ++i)
            w.folder.RequestScheduleSave();
        finishEvent();
        QCOMPARE(w.prompter.texts(), QStringList(2, ScheduleSaveErrorText()));
    }

    void scheduleSaveRequestDroppedByClose_data()
    {
        QTest::addColumn<bool>("openAnother");
        QTest::newRow("closed") << false;
        QTest::newRow("closed and another opened") << true;
    }
    void scheduleSaveRequestDroppedByClose()
    {
        QFETCH(bool, openAnother);
        TWorld w;
        buildFolder(w.folderA(), kContentsA);
        buildFolder(w.folderB(), kContentsB);
        w.folder.Open(w.folderA());
        w.folder.Schedules().AlarmList().Items(0)->LastAlarmed = qmdt::fromDateTime(kNow);
        const QMap<QString, QByteArray> before = listing(w.home.root());

        w.folder.RequestScheduleSave();
        w.folder.Close();
        if (openAnother) {
            w.folder.Open(w.folderB());
            QVERIFY(w.folder.Schedules().AlarmList().Count() > 0);
        }
        finishEvent();

        // Opening B writes its sub-folders and template; neither schedule
        // file changes, and no back-up says a save happened.
        const QMap<QString, QByteArray> after = listing(w.home.root());
        for (const QString &name : {QStringLiteral("A/schedule.dat"), QStringLiteral("B/schedule.dat")})
            QCOMPARE(after.value(name), before.value(name));
        for (const QString &name : after.keys())
            QVERIFY2(!name.endsWith(QLatin1String(".bak")), qPrintable(name));
        QCOMPARE(w.prompter.texts(), QStringList());
    }

    void switchingLeavesOnlyTheNewFolderInTheStores_data()
    {
        QTest::addColumn<bool>("bHasFiles");
        QTest::newRow("B with its own files") << true;
        QTest::newRow("B empty") << false;
    }
    void switchingLeavesOnlyTheNewFolderInTheStores()
    {
        QFETCH(bool, bHasFiles);
        TWorld w;
        buildFolder(w.folderA(), kContentsA);
        const TFolderContents b = bHasFiles ? kContentsB : TFolderContents{};
        buildFolder(w.folderB(), b);
        w.folder.Open(w.folderA());
        QCOMPARE(scheduleTitles(w.folder.Schedules()), kContentsA.schedules);

        w.folder.SaveAll();
        w.folder.Close();
        w.folder.Open(w.folderB());

        QCOMPARE(w.prompter.texts(), QStringList());
        QCOMPARE(w.folder.Folder(), w.folderB());
        // The stores follow the switch: nothing is read from or written to A.
        QCOMPARE(w.folder.Memos().MemoFolder(), w.folderB() + QStringLiteral("Memo/"));
        QCOMPARE(w.folder.Notes().NoteFolder(), w.folderB() + QStringLiteral("Note/"));
        QCOMPARE(scheduleTitles(w.folder.Schedules()), b.schedules);
        QCOMPARE(toDoTexts(w.folder.ToDo()), b.toDos);
        QCOMPARE(dayTexts(*w.folder.DayRules().CustomDayOffList()), b.daysOff);
        QCOMPARE(dayTexts(*w.folder.DayRules().SpecialDayList()), b.specialDays);
        const QStringList holidays = dayTexts(*w.folder.DayRules().HolidayList());
        QVERIFY(!holidays.contains(kContentsA.holidays.first()));
        if (bHasFiles)
            QCOMPARE(holidays, b.holidays);
        else
            QVERIFY(!holidays.isEmpty()); // the built-in table
        QCOMPARE(w.folder.Memos().Load(mkNotebook, QDate()).text, QString::fromLatin1(b.notebook).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        QCOMPARE(w.folder.Notes().NoteList(), b.notes);
        // A's files are A's as they were saved; nothing of A went into B.
        TAlarmTimer a;
        QCOMPARE(a.LoadFromFile(TDataFolderPaths(w.folderA()).ScheduleFile(), false).state,
                 TScheduleLoadResult::Loaded);
        QCOMPARE(scheduleTitles(a), kContentsA.schedules);
        if (!bHasFiles)
            QVERIFY(!QFileInfo::exists(TDataFolderPaths(w.folderB()).ScheduleFile()));
    }

    void timersRunOnlyBetweenStartAndStop()
    {
        TWorld w;
        buildFolder(w.folderA(), kContentsA);
        buildFolder(w.folderB(), kContentsB);
        auto running = [&w] {
            const bool s = w.folder.Schedules().Enabled();
            const bool t = w.folder.ToDo().Enabled();
            const bool c = w.folder.Ticker().Timer().isActive();
            // The three always agree; a mix is reported as such.
            return s == t && t == c ? int(s) : -1;
        };
        QCOMPARE(running(), 0);
        w.folder.Open(w.folderA());
        QCOMPARE(running(), 0);

        w.folder.StartTimers();
        QCOMPARE(running(), 1);
        QCOMPARE(w.folder.Ticker().Timer().interval(), 10000);
        QCOMPARE(w.folder.ToDo().Interval(), 20000u);

        w.folder.StopTimers();
        QCOMPARE(running(), 0);

        // Closing and opening another folder stops them too; the owner starts
        // them again once the new folder is shown.
        w.folder.StartTimers();
        w.folder.Close();
        QCOMPARE(running(), 0);
        w.folder.StartTimers();
        w.folder.Open(w.folderB());
        QCOMPARE(running(), 0);

        // Each store's own switch and interval drive the one clock, as the
        // window's menu does: the ToDo check alone beats every 20 seconds.
        w.folder.StartTimers();
        w.folder.Schedules().SetEnabled(false);
        QCOMPARE(w.folder.Ticker().Timer().interval(), 20000);
        w.folder.ToDo().SetEnabled(false);
        QVERIFY(!w.folder.Ticker().Timer().isActive());
        w.folder.Schedules().SetInterval(5000);
        w.folder.Schedules().SetEnabled(true);
        QCOMPARE(w.folder.Ticker().Timer().interval(), 5000);
    }
};

QTEST_GUILESS_MAIN(TestOpenDataFolder)
#include "test_opendatafolder.moc"
