#pragma once

#include <QString>

// Where one data folder keeps each of its files: the one place that knows
// their names. The folder always ends in '/', so a name is simply appended.
class TDataFolderPaths
{
public:
    TDataFolderPaths() = default;
    explicit TDataFolderPaths(const QString &folder);

    // Empty for a default-made value: no folder is open.
    const QString &Folder() const { return m_folder; }
    bool IsEmpty() const { return m_folder.isEmpty(); }

    QString ScheduleFile() const { return m_folder + QStringLiteral("schedule.dat"); }
    QString ToDoFile() const { return m_folder + QStringLiteral("todo.dat"); }
    QString HolidayFile() const { return m_folder + QStringLiteral("holidays.dat"); }
    QString DayOffFile() const { return m_folder + QStringLiteral("daysoff.dat"); }
    QString SpecialDayFile() const { return m_folder + QStringLiteral("spcldays.dat"); }
    QString MemoFolder() const { return m_folder + QStringLiteral("Memo/"); }
    QString NoteFolder() const { return m_folder + QStringLiteral("Note/"); }
    QString TemplateFolder() const { return m_folder + QStringLiteral("Templates/"); }

    friend bool operator==(const TDataFolderPaths &, const TDataFolderPaths &) = default;

private:
    QString m_folder;
};
