#include "core/appglobal.h"
#include "core/errors.h"
#include "options/desktopentries.h"
#include "options/optionsapply.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// The start-up and desktop shortcuts as XDG entries.
class TestDesktopEntries : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_savedHome;
    QByteArray m_savedConfig;
    QByteArray m_savedQmHome;

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_savedHome = qEnvironmentVariable("HOME");
        m_savedConfig = qgetenv("XDG_CONFIG_HOME");
        m_savedQmHome = qgetenv("QUILLMERE_HOME");
        qputenv("HOME", m_dir.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (m_dir.path() + QStringLiteral("/config")).toUtf8());
        qunsetenv("QUILLMERE_HOME");
    }
    void cleanup()
    {
        qputenv("HOME", m_savedHome.toUtf8());
        qputenv("XDG_CONFIG_HOME", m_savedConfig);
        qputenv("QUILLMERE_HOME", m_savedQmHome);
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(m_dir.path());
    }

    void entriesLiveInTheXdgFolders()
    {
        QCOMPARE(LinkPath(lnkStartup), m_dir.path() + QStringLiteral("/config/autostart/quillmere.desktop"));
        // Without user-dirs.dirs the desktop folder is ~/Desktop.
        QCOMPARE(LinkPath(lnkDesktop), m_dir.path() + QStringLiteral("/Desktop/quillmere.desktop"));
    }

    void desktopFolderFollowsUserDirs()
    {
        QDir().mkpath(m_dir.path() + QStringLiteral("/config"));
        QFile dirs(m_dir.path() + QStringLiteral("/config/user-dirs.dirs"));
        QVERIFY(dirs.open(QIODevice::WriteOnly));
        dirs.write("XDG_DESKTOP_DIR=\"$HOME/デスクトップ\"\n");
        dirs.close();
        QCOMPARE(LinkPath(lnkDesktop), m_dir.path() + QStringLiteral("/デスクトップ/quillmere.desktop"));
    }

    void entryTextByteExact()
    {
        TShellLink link;
        link.FileName = QStringLiteral("/opt/Quillmere 2/bin/quillmere");
        link.Description = QStringLiteral("Quillmere");
        link.WorkDir = QStringLiteral("/opt/Quillmere 2/bin");
        link.IconName = QStringLiteral("quillmere");
        link.LinkType = lnkStartup;
        QCOMPARE(DesktopEntryText(link),
                 QByteArray("[Desktop Entry]\nType=Application\nVersion=1.0\nName=Quillmere\nComment=Quillmere\n"
                            "Exec=\"/opt/Quillmere 2/bin/quillmere\"\nPath=/opt/Quillmere 2/bin\nIcon=quillmere\n"
                            "Terminal=false\nX-GNOME-Autostart-enabled=true\n"));
        link.LinkType = lnkDesktop;
        link.FileName = QStringLiteral("/usr/bin/quillmere");
        link.ProgramHome = QStringLiteral("/home/花子/qm/");
        QCOMPARE(DesktopEntryText(link),
                 QStringLiteral("[Desktop Entry]\nType=Application\nVersion=1.0\nName=Quillmere\nComment=Quillmere\n"
                                "Exec=env QUILLMERE_HOME=/home/花子/qm/ /usr/bin/quillmere\nPath=/opt/Quillmere 2/bin\n"
                                "Icon=quillmere\nTerminal=false\n")
                     .toUtf8());
    }

    void execArgumentsQuoted_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("quoted");
        QTest::newRow("plain") << QStringLiteral("/usr/bin/quillmere") << QStringLiteral("/usr/bin/quillmere");
        QTest::newRow("blank") << QStringLiteral("/a b/q") << QStringLiteral("\"/a b/q\"");
        QTest::newRow("dollar and quote") << QStringLiteral("/a$b\"c") << QStringLiteral("\"/a\\$b\\\"c\"");
        QTest::newRow("backslash") << QStringLiteral("/a\\b") << QStringLiteral("\"/a\\\\b\"");
        QTest::newRow("percent") << QStringLiteral("/100%/q") << QStringLiteral("/100%%/q");
    }
    void execArgumentsQuoted()
    {
        QFETCH(QString, argument);
        QFETCH(QString, quoted);
        QCOMPARE(QuoteExecArgument(argument), quoted);
    }

    void boxesWriteAndRemoveEntries_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("autostart") << int(lnkStartup);
        QTest::newRow("desktop") << int(lnkDesktop);
    }
    void boxesWriteAndRemoveEntries()
    {
        QFETCH(int, type);
        const auto t = TLinkType(type);
        QVERIFY(!LinkExists(t));
        // Clear and missing: nothing happens, no folder is made.
        ApplyLinkBox(t, false);
        QVERIFY(!QFileInfo::exists(LinkFolder(t)));

        ApplyLinkBox(t, true);
        QVERIFY(LinkExists(t));
        QFile f(LinkPath(t));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray text = f.readAll();
        f.close();
        QVERIFY(text.startsWith("[Desktop Entry]\nType=Application\n"));
        QVERIFY(text.contains("\nExec=" + QuoteExecArgument(QCoreApplication::applicationFilePath()).toUtf8() + "\n"));
        QCOMPARE(text.contains("X-GNOME-Autostart-enabled=true"), t == lnkStartup);
        QVERIFY(QFileInfo(LinkPath(t)).isExecutable());

        // Ticked while it exists: the user's own edits of the entry stay.
        QVERIFY(f.open(QIODevice::Append));
        f.write("X-Mine=1\n");
        f.close();
        ApplyLinkBox(t, true);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().endsWith("X-Mine=1\n"));
        f.close();

        ApplyLinkBox(t, false);
        QVERIFY(!LinkExists(t));
        // The other entry was never touched.
        QVERIFY(!LinkExists(t == lnkStartup ? lnkDesktop : lnkStartup));
    }

    void unwritableFolderIsAnError()
    {
        // A file where the autostart folder should be.
        QDir().mkpath(m_dir.path() + QStringLiteral("/config"));
        QFile blocker(m_dir.path() + QStringLiteral("/config/autostart"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        try {
            ApplyLinkBox(lnkStartup, true);
            QFAIL("no error");
        } catch (const EQuillmereError &e) {
            QCOMPARE(e.message(), m_dir.path() + QStringLiteral("/config/autostart に書き込めません"));
        }
    }
};

QTEST_GUILESS_MAIN(TestDesktopEntries)
#include "test_desktopentries.moc"
