#pragma once

// What the fuzz targets share: the input as bytes, a failed check that
// libFuzzer keeps as a crash with the reason printed, and a program folder
// of its own on a memory-backed file system for the readers that read
// settings.cnf or a data folder.
#include "core/appglobal.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

inline QByteArray Bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
}

// Aborts with `what` when `ok` is false: the input is then kept as a crash.
inline void Check(bool ok, const char *what)
{
    if (ok)
        return;
    std::fprintf(stderr, "check failed: %s\n", what);
    std::abort();
}

// A program and data folder for this process, made once; Global() names it as
// the program folder.
inline const QString &Folder()
{
    static const QTemporaryDir dir((QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm")
                                                                               : QDir::tempPath()) +
                                   QStringLiteral("/qmfuzz-XXXXXX"));
    Check(dir.isValid(), "temporary folder");
    static const QString path = WithTrailingSlash(dir.path());
    Global().ProgramFolder = path;
    return path;
}

// Writes `bytes` as the file `name` of the folder; its path.
inline QString WriteFile(const QString &name, const QByteArray &bytes)
{
    const QString path = Folder() + name;
    QFile file(path);
    Check(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size(), "write the input");
    return path;
}

} // namespace fuzz
