#pragma once

#include <QDialog>
#include <QQueue>

#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class TAlarm2;
class TPrompter;

// One notification: an alarm or an advance notice, of a schedule or a ToDo item.
struct TNotice
{
    enum Kind { nkAlarm, nkAlert };
    Kind kind = nkAlarm;
    QString caption;
    QString title;
    QString text;
    // The schedule it is about, which the window offers to edit or delete;
    // none for a ToDo item or a message.
    TAlarm2 *schedule = nullptr;
};

// The small always-on-top window that tells the user about alarms and notices.
// Notices that arrive while one is shown wait their turn, so none is lost and
// no timer tick ever waits on the user.
class TfrmNotify : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmNotify(TPrompter &prompter, QWidget *parent = nullptr);

    void Enqueue(const TNotice &notice);
    int pending() const { return static_cast<int>(m_queue.size()); }
    const TNotice &current() const { return m_current; }
    // Drops the references to schedules that are gone (`exists` says false):
    // their notices are still shown, without the buttons that would act on them.
    void ForgetMissing(const std::function<bool(const TAlarm2 *)> &exists);

    QPushButton *btnEditSchedule() const { return m_btnEdit; }
    QPushButton *btnDelete() const { return m_btnDelete; }
    QPushButton *btnClose() const { return m_btnClose; }

Q_SIGNALS:
    // A notice has just come up; the sound goes with it.
    void Shown(const TNotice &notice);
    // The user asked to edit the schedule shown; the window is hidden while
    // the editor is open and closed after it.
    void EditRequested(TAlarm2 *schedule);
    // The user asked (and, with DeleteMessage on, confirmed) to delete it.
    void DeleteRequested(TAlarm2 *schedule);

protected:
    void done(int result) override;

private:
    void showNext();
    void edit();
    void deleteSchedule();
    void showButtons();

    TPrompter &m_prompter;
    QLabel *m_icon = nullptr;
    QLabel *m_lblTitle;
    QPlainTextEdit *m_memMemo;
    QPushButton *m_btnEdit;
    QPushButton *m_btnDelete;
    QPushButton *m_btnClose;
    QQueue<TNotice> m_queue;
    TNotice m_current;
    // While the editor runs for the notice shown, the window is hidden but
    // still taken: a notice arriving then waits.
    bool m_held = false;
};
