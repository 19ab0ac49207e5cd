#pragma once

#include <QString>
#include <array>

// The one process-wide record: where the program keeps its settings and help,
// its name and version, and the colours applied at its load. The open data
// folder and its files' paths belong to TOpenDataFolder.
struct TGlobal
{
    QString ProgramFolder; // ends in '/'; home of settings.cnf
    QString AppTitle = QStringLiteral("Quillmere");
    QString VersionInfo = QStringLiteral(QM_VERSION);
    // Daily memo, day schedule list, monthly memo, notebook, ToDo list, note
    // list, page list, page text, upcoming-schedules window, alarm window,
    // advance-notice window.
    std::array<qint32, 11> ViewColors{};

    QString SettingsFile() const { return ProgramFolder + QStringLiteral("settings.cnf"); }
    QString HelpFile() const { return ProgramFolder + QStringLiteral("quillmere.hlp"); }
};

TGlobal &Global();

// $QUILLMERE_HOME, else $XDG_DATA_HOME/quillmere/, else ~/.local/share/quillmere/;
// always with a trailing '/'.
QString DefaultProgramFolder();
// Appends '/' when missing.
QString WithTrailingSlash(const QString &path);
