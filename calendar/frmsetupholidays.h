#pragma once

#include "calendar/holidayform.h"

#include <QDate>
#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class TPrompter;
class TZoDayItem;

// The editor of one day rule. OK writes into the rule it was given (a rule of
// a working list, or a new one the caller then adds); the rules of what it
// writes are THolidayForm's.
class TfrmSetupHolidays : public QDialog
{
    Q_OBJECT
public:
    TfrmSetupHolidays(TPrompter &prompter, const QDate &today, QWidget *parent = nullptr);

    // Shows `rule` (which outlives the editor) and edits it in place.
    void SetRule(TZoDayItem *rule);
    // Without a rule there is nothing to edit: Rejected at once.
    int exec() override;

    THolidayForm Form() const;
    void SetForm(const THolidayForm &form);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void applyEnabling();
    void pressOK();

    TPrompter &m_prompter;
    QDate m_today;
    TZoDayItem *m_rule = nullptr;

    std::array<QRadioButton *, 3> m_kinds{};
    QCheckBox *m_chkUseNumOfDayOfWeek;
    QStackedWidget *m_nbSelectDate;
    QSpinBox *m_sedtYear;
    QComboBox *m_cmbYearType;
    QSpinBox *m_sedtLastYear;
    QSpinBox *m_sedtMonth;
    QSpinBox *m_sedtDay;
    QSpinBox *m_sedtNumOfDayOfWeek;
    QComboBox *m_cmbDayOfWeek;
    std::array<QCheckBox *, 7> m_weekdays{};
    QLineEdit *m_edtHolidayText;
};
