#pragma once

#include "ical/icalcommands.h"

#include <QObject>

#include <functional>

class QAction;
class QMenu;
class QWidget;
class TPrompter;

// The ファイル menu's iCalendar items: asks for the file, runs the command
// under the busy cursor, and shows what came of it.
class TIcsMenu : public QObject
{
    Q_OBJECT
public:
    TIcsMenu(TOpenDataFolder &folder, TPrompter &prompter, const TClock &clock, QWidget *window);

    // Appends "iCalendar形式で書き出し(&I)..." and
    // "iCalendar形式のファイルを読み込む(&M)..." to `menu`.
    void AddTo(QMenu *menu);
    QAction *ExportAction() const { return m_export; }
    QAction *ImportAction() const { return m_import; }

    // The file dialog; tests answer it themselves. Empty: cancelled.
    enum TChoice
    {
        chSave,
        chOpen
    };
    std::function<QString(TChoice)> ChooseFile;

private:
    void run(TChoice choice);

    TIcsCommands m_commands;
    TPrompter &m_prompter;
    QWidget *m_window;
    QAction *m_export;
    QAction *m_import;
};
