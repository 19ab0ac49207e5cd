#pragma once

#include <QDate>
#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;
class TAlarm2;
class TClock;
class TOpenDataFolder;
class TPrompter;
class TTextEditMenu;
class TfrmNewSchedule;

// What the user does to schedules by hand: create, edit, delete, colour, and
// drop one onto another day. Each flow changes the list, says so and saves at
// once; the views follow the list's change signal.
class TScheduleFlows : public QObject
{
    Q_OBJECT
public:
    // Everything given outlives this object.
    TScheduleFlows(TOpenDataFolder &folder, TPrompter &prompter, TClock &clock, QWidget *window);

    // The text field's menu in the editor.
    void SetTextEditMenu(TTextEditMenu *menu) { m_textMenu = menu; }
    // Runs the editor modally; tests answer in its place. Returns whether OK
    // closed it.
    std::function<bool(TfrmNewSchedule &editor)> RunEditor;

    // A new schedule on `day`; false when it was cancelled or refused.
    bool New(const QDate &day);
    // Edits `schedule`; false when cancelled, refused, or an editor is open.
    bool Edit(TAlarm2 *schedule);
    // Deletes `schedule`, asking first when `ask` and DeleteMessage say so.
    // A schedule that cannot be saved away stays in the list.
    bool Delete(TAlarm2 *schedule, bool ask);
    // Sets the schedule's text colour (UseColor 0 for the list's own).
    void SetColor(TAlarm2 *schedule, bool useColor, qint32 color);
    // Drops `schedule` on `day`: asks, then copies or moves it there.
    bool Drop(TAlarm2 *schedule, const QDate &day, bool copy);

    bool EditorOpen() const { return !m_editor.isNull(); }

Q_SIGNALS:
    // An editor opened or closed: the new-schedule commands wait meanwhile.
    void EditorOpenChanged(bool open);

private:
    bool runEditor(TfrmNewSchedule &editor);
    bool save();

    TOpenDataFolder &m_folder;
    TPrompter &m_prompter;
    TClock &m_clock;
    QWidget *m_window;
    TTextEditMenu *m_textMenu = nullptr;
    QPointer<TfrmNewSchedule> m_editor;
};
