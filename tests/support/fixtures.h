#pragma once

#include "core/cp932.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// The CP932 bytes of a fixture text written in this source's UTF-8.
inline QByteArray Sjis(const char *utf8)
{
    QByteArray bytes;
    if (!cp932::encode(QString::fromUtf8(utf8), bytes))
        qFatal("fixture not in CP932");
    return bytes;
}

// Writes a fixture file whole, replacing what was there.
[[nodiscard]] inline bool WriteFixture(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Every name in a folder, hidden ones included: what a command that only
// reads must leave as it found it.
inline QStringList FolderEntries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}
