#pragma once

#include <QByteArray>
#include <QString>

// A search opens thousands of small files and reads each once, whole: a
// plain open and read, without the checks and the size query a QFile makes
// for every file, into a buffer reused from file to file. False when the
// file cannot be opened or read.
bool ReadWholeFile(const QString &path, QByteArray &buffer);
