#include "todo/frmtodo.h"

#include "core/global.h"
#include "core/helptopics.h"
#include "core/prompter.h"
#include "widgets/editorhelpers.h"
#include "widgets/helpcontext.h"
#include "widgets/texteditmenu.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QSpinBox *numberField(const QString &name, int min, int max, QWidget *parent)
{
    auto *field = new QSpinBox(parent);
    field->setObjectName(name);
    field->setRange(min, max);
    field->setAlignment(Qt::AlignRight);
    field->setMinimumWidth(56);
    return field;
}

// A field that cannot be used is shown in the button face colour, one that
// can in the window colour.
void enableField(QWidget *field, bool on)
{
    field->setEnabled(on);
    if (on) {
        field->setPalette(QPalette());
        return;
    }
    QPalette p = field->palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(g, QPalette::Base, p.color(g, QPalette::Button));
    field->setPalette(p);
}

} // namespace

TfrmToDo::TfrmToDo(TPrompter &prompter, TTextEditMenu *menu, QWidget *parent) : QDialog(parent), m_prompter(prompter)
{
    setObjectName(QStringLiteral("TfrmToDo"));
    setWindowTitle(QStringLiteral("備忘録の追加・編集"));
    auto *layout = new QVBoxLayout(this);
    m_pages = new QTabWidget(this);
    m_pages->addTab(createToDoPage(), QStringLiteral("  備忘録  "));
    m_pages->addTab(createNoticePage(), QStringLiteral(" 事前通知 "));
    layout->addWidget(m_pages);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_btnOK = new QPushButton(QStringLiteral("OK"), this);
    m_btnOK->setObjectName(QStringLiteral("btnOK"));
    m_btnOK->setDefault(true);
    m_btnCancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    m_btnHelp = new QPushButton(QStringLiteral("ﾍﾙﾌﾟ(&H)"), this);
    m_btnHelp->setObjectName(QStringLiteral("btnHelp"));
    ConnectHelpButton(m_btnHelp, htToDo);
    for (QPushButton *b : {m_btnOK, m_btnCancel, m_btnHelp})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    connect(m_btnOK, &QPushButton::clicked, this, &TfrmToDo::accept);
    connect(m_btnCancel, &QPushButton::clicked, this, &TfrmToDo::reject);

    if (menu)
        UseTextEditMenu(m_edtToDo, menu);
    // Dates and numbers are typed without the input method when the user
    // wants it switched on and off by itself.
    m_edtToDo->installEventFilter(this);
    if (GetIMEAutoOn())
        for (QWidget *w : std::initializer_list<QWidget *>{m_DateEdit1, m_sedtHour, m_sedtMinute, m_sedtAlertDays,
                                                           m_sedtAlertMinutes})
            w->setAttribute(Qt::WA_InputMethodEnabled, false);

    SetEntry(TToDoEntry{});
}

QWidget *TfrmToDo::createToDoPage()
{
    auto *page = new QWidget(this);
    auto *grid = new QGridLayout(page);
    auto *label = new QLabel(QStringLiteral("内容(&N):"), page);
    m_edtToDo = new QLineEdit(page);
    m_edtToDo->setObjectName(QStringLiteral("edtToDo"));
    m_edtToDo->setMinimumWidth(360);
    label->setBuddy(m_edtToDo);
    grid->addWidget(label, 0, 0, 1, 4);
    grid->addWidget(m_edtToDo, 1, 0, 1, 4);

    m_chkUrgent = new QCheckBox(QStringLiteral("緊急(&K)"), page);
    m_chkUrgent->setObjectName(QStringLiteral("chkUrgent"));
    m_chkImportant = new QCheckBox(QStringLiteral("重要(&J)"), page);
    m_chkImportant->setObjectName(QStringLiteral("chkImportant"));
    auto *marks = new QHBoxLayout;
    marks->addWidget(m_chkUrgent);
    marks->addSpacing(16);
    marks->addWidget(m_chkImportant);
    marks->addStretch(1);
    grid->addLayout(marks, 2, 0, 1, 4);

    m_chkUseDate = new QCheckBox(QStringLiteral("期限を指定(&D)"), page);
    m_chkUseDate->setObjectName(QStringLiteral("chkUseDate"));
    m_DateEdit1 = new QDateEdit(page);
    m_DateEdit1->setObjectName(QStringLiteral("DateEdit1"));
    m_DateEdit1->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    m_DateEdit1->setCalendarPopup(true);
    m_DateEdit1->calendarWidget()->setFirstDayOfWeek(Qt::Sunday);
    m_DateEdit1->calendarWidget()->setWindowTitle(QStringLiteral("日付を選択してください。"));
    m_DateEdit1->calendarWidget()->setToolTip(QStringLiteral("日付を選択してください。"));
    grid->addWidget(m_chkUseDate, 3, 0);
    grid->addWidget(m_DateEdit1, 3, 1);

    m_chkUseTime = new QCheckBox(QStringLiteral("時間を指定"), page);
    m_chkUseTime->setObjectName(QStringLiteral("chkUseTime"));
    m_sedtHour = numberField(QStringLiteral("sedtHour"), 0, 23, page);
    m_sedtMinute = numberField(QStringLiteral("sedtMinute"), 0, 59, page);
    auto *time = new QHBoxLayout;
    time->addWidget(m_sedtHour);
    time->addWidget(new QLabel(QStringLiteral("時"), page));
    time->addWidget(m_sedtMinute);
    time->addWidget(new QLabel(QStringLiteral("分"), page));
    time->addStretch(1);
    grid->addWidget(m_chkUseTime, 4, 0);
    grid->addLayout(time, 4, 1, 1, 3);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(5, 1);

    connect(m_chkUseDate, &QCheckBox::toggled, this,
            [this](bool on) { changed([on](TToDoEntry &e) { SwitchToDoUseDate(e, on); }); });
    connect(m_chkUseTime, &QCheckBox::toggled, this,
            [this](bool on) { changed([on](TToDoEntry &e) { SwitchToDoUseTime(e, on); }); });
    return page;
}

QWidget *TfrmToDo::createNoticePage()
{
    auto *page = new QWidget(this);
    auto *grid = new QGridLayout(page);
    m_rdoNoAlert = new QRadioButton(QStringLiteral("事前通知なし(&N)"), page);
    m_rdoNoAlert->setObjectName(QStringLiteral("rdoNoAlert"));
    m_rdoAlertByDays = new QRadioButton(QStringLiteral("日単位で通知する(&D)"), page);
    m_rdoAlertByDays->setObjectName(QStringLiteral("rdoAlertByDays"));
    m_rdoAlertByMinutes = new QRadioButton(QStringLiteral("分単位で通知する(&M)"), page);
    m_rdoAlertByMinutes->setObjectName(QStringLiteral("rdoAlertByMinutes"));
    m_sedtAlertDays = numberField(QStringLiteral("sedtAlertDays"), 1, kToDoMaxAlertDays, page);
    m_sedtAlertMinutes = numberField(QStringLiteral("sedtAlertMinutes"), 1, kToDoMaxAlertMinutes, page);
    grid->addWidget(m_rdoNoAlert, 0, 0);
    grid->addWidget(m_rdoAlertByDays, 1, 0);
    grid->addWidget(m_sedtAlertDays, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("日前から通知開始"), page), 1, 2);
    grid->addWidget(m_rdoAlertByMinutes, 2, 0);
    grid->addWidget(m_sedtAlertMinutes, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("分前に通知"), page), 2, 2);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(3, 1);
    for (QRadioButton *r : {m_rdoNoAlert, m_rdoAlertByDays, m_rdoAlertByMinutes})
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                changed([](TToDoEntry &) {});
        });
    return page;
}

void TfrmToDo::SetEntry(const TToDoEntry &entry)
{
    m_entry = entry;
    showEntry();
}

TToDoEntry TfrmToDo::Entry() const
{
    TToDoEntry e;
    e.Text = m_edtToDo->text();
    e.Urgent = m_chkUrgent->isChecked();
    e.Important = m_chkImportant->isChecked();
    e.UseDate = m_chkUseDate->isChecked();
    e.Date = m_DateEdit1->date();
    e.UseTime = m_chkUseTime->isChecked();
    e.Hour = m_sedtHour->value();
    e.Minute = m_sedtMinute->value();
    e.Notice = m_rdoAlertByMinutes->isChecked() ? TToDoEntry::enByMinutes
               : m_rdoAlertByDays->isChecked()  ? TToDoEntry::enByDays
                                                : TToDoEntry::enNone;
    e.Days = m_sedtAlertDays->value();
    e.Minutes = m_sedtAlertMinutes->value();
    return e;
}

void TfrmToDo::changed(const std::function<void(TToDoEntry &)> &rule)
{
    if (m_showing)
        return;
    m_entry = Entry();
    rule(m_entry);
    showEntry();
}

void TfrmToDo::showEntry()
{
    m_showing = true;
    const TToDoEntry &e = m_entry;
    m_edtToDo->setText(e.Text);
    m_chkUrgent->setChecked(e.Urgent);
    m_chkImportant->setChecked(e.Important);
    m_chkUseDate->setChecked(e.UseDate);
    if (e.Date.isValid())
        m_DateEdit1->setDate(e.Date);
    m_chkUseTime->setChecked(e.UseTime);
    m_sedtHour->setValue(e.Hour);
    m_sedtMinute->setValue(e.Minute);
    m_rdoNoAlert->setChecked(e.Notice == TToDoEntry::enNone);
    m_rdoAlertByDays->setChecked(e.Notice == TToDoEntry::enByDays);
    m_rdoAlertByMinutes->setChecked(e.Notice == TToDoEntry::enByMinutes);
    m_sedtAlertDays->setValue(e.Days);
    m_sedtAlertMinutes->setValue(e.Minutes);

    const TToDoEnables on = ToDoEnables(e);
    enableField(m_DateEdit1, on.Date);
    m_chkUseTime->setEnabled(on.UseTime);
    enableField(m_sedtHour, on.Time);
    enableField(m_sedtMinute, on.Time);
    m_rdoAlertByDays->setEnabled(on.ByDays);
    m_rdoAlertByMinutes->setEnabled(on.ByMinutes);
    enableField(m_sedtAlertDays, on.DaysField);
    enableField(m_sedtAlertMinutes, on.MinutesField);
    m_showing = false;
}

void TfrmToDo::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_pages->setCurrentIndex(0);
    m_edtToDo->setFocus();
}

bool TfrmToDo::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edtToDo && event->type() == QEvent::FocusIn)
        SetImeOn(m_edtToDo);
    return QDialog::eventFilter(watched, event);
}

void TfrmToDo::accept()
{
    // A date field only ever holds a valid date, so the typed date needs
    // no check of its own here.
    const std::optional<TToDoEntryProblem> problem = CheckToDoEntry(Entry());
    if (problem) {
        if (problem->information)
            m_prompter.Info(problem->message);
        else
            m_prompter.Error(problem->message);
        m_pages->setCurrentIndex(0);
        m_edtToDo->setFocus();
        if (problem->selectLength > 0)
            m_edtToDo->setSelection(int(problem->selectFrom), int(problem->selectLength));
        return;
    }
    QDialog::accept();
}
