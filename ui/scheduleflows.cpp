#include "ui/scheduleflows.h"

#include "core/clock.h"
#include "core/global.h"
#include "core/prompter.h"
#include "core/settingskeys.h"
#include "folder/opendatafolder.h"
#include "schedule/alarmtimer.h"
#include "schedule/scheduledrop.h"
#include "schedule/scheduleeditor.h"
#include "widgets/texteditmenu.h"

#include <QPlainTextEdit>

#include <exception>

namespace {

// The editor's figures are remembered for the next schedule; a settings file
// that cannot be written only loses that convenience, never the schedule.
template <typename TWrite>
void remember(TWrite write)
{
    try {
        write();
    } catch (const std::exception &) {
    }
}

void rememberAlertFields(const TScheduleForm &form)
{
    remember([&] {
        setting::SetDefaultAlertMinutes(form.AlertMinutes);
        setting::SetDefaultAlertDays(form.AlertDays);
    });
}

} // namespace

TScheduleFlows::TScheduleFlows(TOpenDataFolder &folder, TPrompter &prompter, TClock &clock, QWidget *window)
    : QObject(window), m_folder(folder), m_prompter(prompter), m_clock(clock), m_window(window)
{
}

bool TScheduleFlows::runEditor(TfrmNewSchedule &editor)
{
    if (m_textMenu)
        UseTextEditMenu(editor.memMemo(), m_textMenu);
    m_editor = &editor;
    Q_EMIT EditorOpenChanged(true);
    const bool ok = RunEditor ? RunEditor(editor) : editor.exec() == QDialog::Accepted;
    m_editor = nullptr;
    Q_EMIT EditorOpenChanged(false);
    return ok;
}

bool TScheduleFlows::save()
{
    return m_folder.SaveSchedules();
}

bool TScheduleFlows::New(const QDate &day)
{
    if (EditorOpen())
        return false;
    const QDateTime now = m_clock.now();
    TfrmNewSchedule editor(m_prompter, now.date(), m_window);
    editor.setWindowTitle(QStringLiteral("予定の新規作成"));
    TAlarm2 record;
    record.AlarmDateTime.Year = quint16(day.year());
    record.AlarmDateTime.Month = quint16(day.month());
    record.AlarmDateTime.Day = quint16(day.day());
    editor.SetRecord(record);
    editor.SetForm(NewScheduleForm(day, now.time(), TNewScheduleDefaults::FromSettings()));
    if (!runEditor(editor))
        return false;
    const TAlarm2 *added = m_folder.Schedules().Add(editor.Record());
    save();
    const TScheduleForm form = editor.Form();
    rememberAlertFields(form);
    remember([&] {
        setting::SetDefaultSchedulePrevHour(added->AlarmDateTime.Hour);
        setting::SetDefaultSchedulePrevMinute(added->AlarmDateTime.Minute);
    });
    return true;
}

bool TScheduleFlows::Edit(TAlarm2 *schedule)
{
    if (!schedule)
        return false;
    if (m_editor && m_editor->isVisible()) {
        m_prompter.Info(QStringLiteral("現在予定を編集中なので編集できません。"));
        return false;
    }
    TfrmNewSchedule editor(m_prompter, m_clock.now().date(), m_window);
    editor.setWindowTitle(QStringLiteral("予定の編集"));
    editor.SetRecord(*schedule);
    editor.SetForm(EditScheduleForm(*schedule, editor.Form(), setting::DefaultAlertDays(), setting::DefaultAlertMinutes()));
    if (!runEditor(editor))
        return false;
    // The schedule may have gone while the editor was open (its notice's
    // delete button, another flow); the edit then has nothing to change.
    const TAlarm2 edited = editor.Record();
    const bool changed = m_folder.Schedules().Modify(schedule, [&edited](TAlarm2 &s) {
        s.Assign(edited);
        // An edited schedule may fire again the same day.
        s.LastAlarmed = 0;
        s.PreviouseAlert.LastAlerted = 0;
    });
    if (!changed)
        return false;
    save();
    rememberAlertFields(editor.Form());
    return true;
}

bool TScheduleFlows::Delete(TAlarm2 *schedule, bool ask)
{
    if (!schedule)
        return false;
    if (ask && GetDeleteMessage() && !m_prompter.Confirm(QStringLiteral("選択された予定を削除しますか?")))
        return false;
    TAlarmTimer &schedules = m_folder.Schedules();
    const int index = schedules.AlarmList().IndexOf(schedule);
    if (index < 0)
        return false;
    const TAlarm2 kept = *schedule;
    schedules.Remove(schedule);
    const bool saved = save();
    if (!saved) {
        // The file still holds it; so must the list, or the next save would
        // drop it without the user having been told it was kept. Every
        // byte comes back, the reserved ones too.
        *schedules.Insert(index, kept) = kept;
    }
    return saved;
}

void TScheduleFlows::SetColor(TAlarm2 *schedule, bool useColor, qint32 color)
{
    // Written with the next save, at the latest when the program closes.
    m_folder.Schedules().Modify(schedule, [useColor, color](TAlarm2 &s) {
        s.UseColor = useColor ? 1 : 0;
        if (useColor)
            s.Color = color;
    });
}

bool TScheduleFlows::Drop(TAlarm2 *schedule, const QDate &day, bool copy)
{
    TAlarmTimer &schedules = m_folder.Schedules();
    if (!schedule || !day.isValid() || schedules.AlarmList().IndexOf(schedule) < 0)
        return false;
    if (!m_prompter.Confirm(DropQuestion(*schedule, day, copy)))
        return false;
    // The question's own event loop may have let the schedule go.
    if (schedules.AlarmList().IndexOf(schedule) < 0)
        return false;
    schedules.Drop(schedule, day, copy);
    save();
    return true;
}
