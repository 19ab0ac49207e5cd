#pragma once

#include "todo/todoentry.h"

#include <QDialog>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class TPrompter;
class TTextEditMenu;

// "備忘録の追加・編集": one item's text, marks, limit and advance notice on
// two pages. The rules of what is enabled and what OK accepts are the
// entry's (todoentry.h); this window shows them.
class TfrmToDo : public QDialog
{
    Q_OBJECT
public:
    // `menu` is the text editing menu of the program, for the text field.
    TfrmToDo(TPrompter &prompter, TTextEditMenu *menu, QWidget *parent = nullptr);

    void SetEntry(const TToDoEntry &entry);
    TToDoEntry Entry() const;

    // Checks the choice; closes with OK only when it can be stored.
    void accept() override;

    QTabWidget *pages() const { return m_pages; }
    QLineEdit *edtToDo() const { return m_edtToDo; }
    QCheckBox *chkUrgent() const { return m_chkUrgent; }
    QCheckBox *chkImportant() const { return m_chkImportant; }
    QCheckBox *chkUseDate() const { return m_chkUseDate; }
    QDateEdit *DateEdit1() const { return m_DateEdit1; }
    QCheckBox *chkUseTime() const { return m_chkUseTime; }
    QSpinBox *sedtHour() const { return m_sedtHour; }
    QSpinBox *sedtMinute() const { return m_sedtMinute; }
    QRadioButton *rdoNoAlert() const { return m_rdoNoAlert; }
    QRadioButton *rdoAlertByDays() const { return m_rdoAlertByDays; }
    QRadioButton *rdoAlertByMinutes() const { return m_rdoAlertByMinutes; }
    QSpinBox *sedtAlertDays() const { return m_sedtAlertDays; }
    QSpinBox *sedtAlertMinutes() const { return m_sedtAlertMinutes; }
    QPushButton *btnOK() const { return m_btnOK; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *createToDoPage();
    QWidget *createNoticePage();
    // Shows `m_entry` in the controls, with the enabled states its rules give.
    void showEntry();
    // A box or radio changed: the rules act on the entry, then it is shown.
    void changed(const std::function<void(TToDoEntry &)> &rule);

    TPrompter &m_prompter;
    TToDoEntry m_entry;
    bool m_showing = false;

    QTabWidget *m_pages = nullptr;
    QLineEdit *m_edtToDo = nullptr;
    QCheckBox *m_chkUrgent = nullptr;
    QCheckBox *m_chkImportant = nullptr;
    QCheckBox *m_chkUseDate = nullptr;
    QDateEdit *m_DateEdit1 = nullptr;
    QCheckBox *m_chkUseTime = nullptr;
    QSpinBox *m_sedtHour = nullptr;
    QSpinBox *m_sedtMinute = nullptr;
    QRadioButton *m_rdoNoAlert = nullptr;
    QRadioButton *m_rdoAlertByDays = nullptr;
    QRadioButton *m_rdoAlertByMinutes = nullptr;
    QSpinBox *m_sedtAlertDays = nullptr;
    QSpinBox *m_sedtAlertMinutes = nullptr;
    QPushButton *m_btnOK = nullptr;
    QPushButton *m_btnCancel = nullptr;
    QPushButton *m_btnHelp = nullptr;
};
