#pragma once

#include "support/clirun.h"
#include "support/fixtures.h"

#include <QObject>
#include <QTemporaryDir>
#include <QtTest>

// What every test of the command-line tool stands on: a private root with
// the tool's program folder under "home/" and the data folder "data/".
class TCliTest : public QObject
{
protected:
    QTemporaryDir m_dir;

    QString home() const { return m_dir.path() + QStringLiteral("/home/"); }
    QString data() const { return m_dir.path() + QStringLiteral("/data/"); }

    // One run of the tool over data().
    TCliRun cli(const QStringList &args) const
    {
        return RunCli(QStringLiteral(QM_CLI_PATH), m_dir.path(), data(), args);
    }

    // Writes a fixture file whole; a write that fails fails the test.
    void write(const QString &path, const QByteArray &bytes) { QVERIFY(WriteFixture(path, bytes)); }

    QStringList dataFiles() const { return FolderEntries(data()); }
};
