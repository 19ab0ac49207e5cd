#pragma once

#include <QString>

class TClock;
class TOpenDataFolder;

// The two iCalendar commands of the ファイル menu over the open data folder:
// what they do and what they say; the window part only asks for the file and
// shows the busy cursor (icalmenu.h).
class TIcsCommands
{
public:
    // Both outlive this object.
    TIcsCommands(TOpenDataFolder &folder, const TClock &clock) : m_folder(folder), m_clock(clock) {}

    struct TOutcome
    {
        bool ok = false;
        QString message; // the summary, or what went wrong
    };

    // Every schedule, ToDo item and daily memo of the folder into `path`.
    TOutcome Export(const QString &path) const;
    // Adds what `path` holds through the stores, which announce it to the
    // views, then saves the files that changed. Nothing is added unless the
    // whole file was read without error.
    TOutcome Import(const QString &path);

    // The file name a save dialog proposes.
    static QString DefaultFileName();

private:
    TOpenDataFolder &m_folder;
    const TClock &m_clock;
};
