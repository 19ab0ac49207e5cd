#pragma once

#include "core/datafolderpaths.h"

#include <QString>
#include <array>

// The one process-wide record: where the program keeps its settings, which data
// folder is open, and the colours applied at its load.
struct TGlobal
{
    QString ProgramFolder;          // ends in '/'; home of settings.cnf
    QString CurrentDataFolder;      // ends in '/' when the setting did
    QString CurrentDataFolderTitle;
    QString AppTitle = QStringLiteral("Quillmere");
    QString VersionInfo = QStringLiteral(QM_VERSION);
    // Daily memo, day schedule list, monthly memo, notebook, ToDo list, note
    // list, page list, page text, upcoming-schedules window, alarm window,
    // advance-notice window.
    std::array<qint32, 11> ViewColors{};

    QString SettingsFile() const { return ProgramFolder + QStringLiteral("settings.cnf"); }
    QString HelpFile() const { return ProgramFolder + QStringLiteral("quillmere.hlp"); }

    TDataFolderPaths DataPaths() const { return TDataFolderPaths(CurrentDataFolder); }
    QString ScheduleFile() const { return DataPaths().ScheduleFile(); }
    QString ToDoFile() const { return DataPaths().ToDoFile(); }
    QString HolidayFile() const { return DataPaths().HolidayFile(); }
    QString DayOffFile() const { return DataPaths().DayOffFile(); }
    QString SpecialDayFile() const { return DataPaths().SpecialDayFile(); }
    QString MemoFolder() const { return DataPaths().MemoFolder(); }
    QString NoteFolder() const { return DataPaths().NoteFolder(); }
    QString TemplateFolder() const { return DataPaths().TemplateFolder(); }
};

TGlobal &Global();

// $QUILLMERE_HOME, else $XDG_DATA_HOME/quillmere/, else ~/.local/share/quillmere/;
// always with a trailing '/'.
QString DefaultProgramFolder();
// Appends '/' when missing.
QString WithTrailingSlash(const QString &path);
