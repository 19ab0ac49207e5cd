#pragma once

#include "schedule/alarm.h"
#include "schedule/scheduleform.h"

#include <QDate>
#include <QDialog>

#include <array>

class QAbstractButton;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTabWidget;
class TPrompter;

// The schedule editor (予定の追加・編集). It works on its own copy of a
// schedule; OK writes the fields into that copy after the checks, and the
// caller decides what becomes of it.
class TfrmNewSchedule : public QDialog
{
    Q_OBJECT
public:
    // `today` gives the year a yearly date is checked in.
    TfrmNewSchedule(TPrompter &prompter, const QDate &today, QWidget *parent = nullptr);

    // The working copy; SetRecord copies `source` into it.
    void SetRecord(const TAlarm2 &source);
    TAlarm2 &Record() { return m_work; }

    void SetForm(const TScheduleForm &form);
    TScheduleForm Form() const;

    QPlainTextEdit *memMemo() const { return m_memMemo; }
    QTabWidget *tabs() const { return m_tabs; }

    void accept() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyKind();
    void applyNotice();
    void chooseFile();
    void showFileLabel();
    void focusAfterRefusal(TFormFocus focus);
    QSpinBox *numberField(const char *name, int least, int greatest);

    TPrompter &m_prompter;
    QDate m_today;
    TAlarm2 m_work;
    QPlainTextEdit *m_memMemo;
    QLabel *m_lblExecFileName;
    QTabWidget *m_tabs;
    std::array<QRadioButton *, 6> m_dateKinds{};
    QStackedWidget *m_datePages;
    QSpinBox *m_year;
    QSpinBox *m_month;
    QSpinBox *m_day;
    std::array<QCheckBox *, 7> m_weekdays{};
    QSpinBox *m_hour;
    QSpinBox *m_minute;
    QCheckBox *m_chkNoTime;
    std::array<QRadioButton *, 4> m_notices{};
    std::array<QSpinBox *, 3> m_amounts{};
    QCheckBox *m_chkHide;
};
