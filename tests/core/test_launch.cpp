// Starting what a schedule names: which failure each case gives, the message
// for it, and that a command line reaches the program as written.
#include "core/alarmparts.h"
#include "core/launch.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A desktop that records what it was asked to start.
struct TFakeDesktop
{
    QStringList started; // program, then each argument, then the folder
    QList<QUrl> opened;
    QStringList typesWithOpener{QStringLiteral("text/plain"), QStringLiteral("x-scheme-handler/https")};
    bool programStarts = true;

    TLaunchSystem system()
    {
        TLaunchSystem s;
        s.StartProgram = [this](const QString &program, const QStringList &arguments, const QString &folder) {
            started << program << arguments << folder;
            return programStarts;
        };
        s.OpenUrl = [this](const QUrl &url) {
            opened << url;
            return true;
        };
        s.HasOpener = [this](const QString &type) { return typesWithOpener.contains(type); };
        s.FindProgram = [](const QString &) { return QString(); };
        return s;
    }
};

void writeFile(const QString &path, const QByteArray &bytes, QFile::Permissions permissions)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    QVERIFY(f.setPermissions(permissions));
}

constexpr QFile::Permissions kReadWrite = QFile::ReadOwner | QFile::WriteOwner;
constexpr QFile::Permissions kExecutable = kReadWrite | QFile::ExeOwner;

} // namespace

class TestLaunch : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void failures_data();
    void failures();
    void commandLineReachesTheProgramAsWritten();
    void documentGoesToItsOpener();
    void addresses_data();
    void addresses();
    void messages_data();
    void messages();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString path(const char *name) const { return m_dir->filePath(QString::fromUtf8(name)); }
};

void TestLaunch::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    writeFile(path("run.sh"), "#!/bin/sh\nexit 0\n", kExecutable);
    writeFile(path("copied-tool"), "\x7f" "ELF\x02\x01\x01", kReadWrite);
    writeFile(path("script-without-x"), "#!/bin/sh\n", kReadWrite);
    writeFile(path("notes.txt"), "memo\n", kReadWrite);
    writeFile(path("drawing.xyzunknown"), "\x01\x02\x03", kReadWrite);
}

void TestLaunch::failures_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<int>("failure");
    QTest::newRow("missing file") << "missing.txt" << "" << int(lfNotFound);
    QTest::newRow("missing start folder") << "run.sh" << "no-such-folder" << int(lfNotFound);
    QTest::newRow("program without execute permission") << "copied-tool" << "" << int(lfAccessDenied);
    QTest::newRow("script without execute permission") << "script-without-x" << "" << int(lfAccessDenied);
    QTest::newRow("type nothing opens") << "drawing.xyzunknown" << "" << int(lfNoAssociation);
    QTest::newRow("document") << "notes.txt" << "" << int(lfNone);
    QTest::newRow("program") << "run.sh" << "" << int(lfNone);
}

void TestLaunch::failures()
{
    QFETCH(QString, file);
    QFETCH(QString, folder);
    QFETCH(int, failure);
    TFakeDesktop desktop;
    TShellExecute shell;
    shell.FileName = m_dir->filePath(file);
    shell.Directory = folder.isEmpty() ? QString() : m_dir->filePath(folder);
    QCOMPARE(int(Launch(shell, desktop.system())), failure);
}

void TestLaunch::commandLineReachesTheProgramAsWritten()
{
    TFakeDesktop desktop;
    TShellExecute shell;
    shell.FileName = path("run.sh");
    shell.Parameters = QStringLiteral("\"my file.txt\" a;rm -rf x 'quoted arg' $HOME");
    shell.Directory = m_dir->path();
    QCOMPARE(int(Launch(shell, desktop.system())), int(lfNone));
    QCOMPARE(desktop.started,
             (QStringList{path("run.sh"), QStringLiteral("my file.txt"), QStringLiteral("a;rm"), QStringLiteral("-rf"),
                          QStringLiteral("x"), QStringLiteral("'quoted"), QStringLiteral("arg'"), QStringLiteral("$HOME"),
                          m_dir->path()}));

    // A program the system cannot run is a bad format, not a success.
    desktop.programStarts = false;
    QCOMPARE(int(Launch(shell, desktop.system())), int(lfBadFormat));
}

void TestLaunch::documentGoesToItsOpener()
{
    TFakeDesktop desktop;
    TShellExecute shell;
    shell.FileName = QStringLiteral("notes.txt"); // found in the start folder
    shell.Directory = m_dir->path();
    QCOMPARE(int(Launch(shell, desktop.system())), int(lfNone));
    QCOMPARE(desktop.opened, QList<QUrl>{QUrl::fromLocalFile(path("notes.txt"))});
    QVERIFY(desktop.started.isEmpty());
}

void TestLaunch::addresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("failure");
    QTest::newRow("web page") << "https://example.org/a?b=1" << int(lfNone);
    QTest::newRow("scheme nothing handles") << "gopher://example.org/" << int(lfNoAssociation);
}

void TestLaunch::addresses()
{
    QFETCH(QString, address);
    QFETCH(int, failure);
    TFakeDesktop desktop;
    TShellExecute shell;
    shell.FileName = address;
    QCOMPARE(int(Launch(shell, desktop.system())), failure);
    QCOMPARE(int(LaunchAddress(address, desktop.system())), failure);
    QCOMPARE(desktop.opened.size(), failure == lfNone ? 2 : 0);
}

void TestLaunch::messages_data()
{
    QTest::addColumn<int>("failure");
    QTest::addColumn<QString>("schedule");
    QTest::addColumn<QString>("about");
    QTest::newRow("none") << int(lfNone) << "" << "";
    QTest::newRow("not found") << int(lfNotFound) << "a.txtが見つかりません" << "a.txtが見つかりません";
    QTest::newRow("denied") << int(lfAccessDenied) << "a.txtにアクセスできません" << "a.txtにアクセスできません";
    QTest::newRow("bad format") << int(lfBadFormat) << "ERROR_BAD_FORMAT" << "不正な形式です";
    QTest::newRow("no opener") << int(lfNoAssociation) << "a.txtの関連付けに不具合があります"
                               << "a.txtの関連付けに不具合があります";
}

void TestLaunch::messages()
{
    QFETCH(int, failure);
    QFETCH(QString, schedule);
    QFETCH(QString, about);
    QCOMPARE(LaunchFailureMessage(TLaunchFailure(failure), QStringLiteral("a.txt")), schedule);
    QCOMPARE(AddressFailureMessage(TLaunchFailure(failure), QStringLiteral("a.txt")), about);
}

QTEST_GUILESS_MAIN(TestLaunch)
#include "test_launch.moc"
