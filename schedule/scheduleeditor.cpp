#include "schedule/scheduleeditor.h"

#include "core/global.h"
#include "core/helptopics.h"
#include "core/prompter.h"
#include "schedule/execfiledialog.h"
#include "widgets/dialogparts.h"
#include "widgets/editorhelpers.h"
#include "widgets/helpcontext.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

enum TDatePage { dpDateFields, dpWeekdays, dpNothing };

} // namespace

QSpinBox *TfrmNewSchedule::numberField(const char *name, int least, int greatest)
{
    auto *field = new QSpinBox(this);
    field->setObjectName(QString::fromLatin1(name));
    field->setRange(least, greatest);
    field->setAlignment(Qt::AlignRight);
    return field;
}

TfrmNewSchedule::TfrmNewSchedule(TPrompter &prompter, const QDate &today, QWidget *parent)
    : QDialog(parent), m_prompter(prompter), m_today(today)
{
    setObjectName(QStringLiteral("TfrmNewSchedule"));
    setWindowTitle(QStringLiteral("予定の追加・編集"));

    auto *textLabel = new QLabel(QStringLiteral("予定内容："), this);
    m_memMemo = new QPlainTextEdit(this);
    m_memMemo->setObjectName(QStringLiteral("memMemo"));
    m_memMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_memMemo->setTabChangesFocus(true);
    textLabel->setBuddy(m_memMemo);

    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(new QLabel(QStringLiteral("起動ﾌｧｲﾙ："), this));
    m_lblExecFileName = new QLabel(this);
    m_lblExecFileName->setObjectName(QStringLiteral("lblExecFileName"));
    fileRow->addWidget(m_lblExecFileName, 1);
    auto *btnExecFile = new QPushButton(QStringLiteral("ﾌｧｲﾙ起動(&F)..."), this);
    btnExecFile->setObjectName(QStringLiteral("btnExecFile"));
    connect(btnExecFile, &QPushButton::clicked, this, &TfrmNewSchedule::chooseFile);
    fileRow->addWidget(btnExecFile);

    m_tabs = new QTabWidget(this);
    // --- 予定日時: the date kind, its fields and the time.
    auto *datePage = new QWidget;
    datePage->setObjectName(QStringLiteral("tsScheduleTime"));
    auto *kindBox = new QGroupBox(QStringLiteral("日付指定(&D)"), datePage);
    auto *kindGrid = new QGridLayout(kindBox);
    const char *kindNames[] = {"rdoYearMonthDay", "rdoMonthDay", "rdoDay", "rdoDayOfWeek", "rdoEveryday", "rdoOnLaunch"};
    const char *kindCaptions[] = {"年月日", "月日（毎年）", "日（毎月）", "曜日（毎週）", "毎日", "起動時"};
    auto *kindGroup = new QButtonGroup(this);
    for (int i = 0; i < 6; ++i) {
        m_dateKinds[size_t(i)] = new QRadioButton(QString::fromUtf8(kindCaptions[i]), kindBox);
        m_dateKinds[size_t(i)]->setObjectName(QString::fromLatin1(kindNames[i]));
        kindGroup->addButton(m_dateKinds[size_t(i)], i);
        kindGrid->addWidget(m_dateKinds[size_t(i)], i % 3, i / 3);
    }
    connect(kindGroup, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            applyKind();
    });

    m_datePages = new QStackedWidget(kindBox);
    auto *fields = new QWidget;
    auto *fieldRow = new QHBoxLayout(fields);
    fieldRow->setContentsMargins(0, 0, 0, 0);
    m_year = numberField("sedtYear", kFormYearMin, kFormYearMax);
    m_month = numberField("sedtMonth", 1, 12);
    m_day = numberField("sedtDay", 1, 31);
    for (auto [field, unit] : {std::pair{m_year, "年"}, std::pair{m_month, "月"}, std::pair{m_day, "日"}}) {
        fieldRow->addWidget(field);
        fieldRow->addWidget(new QLabel(QString::fromUtf8(unit), fields));
    }
    fieldRow->addStretch(1);
    auto *weekdays = new QWidget;
    auto *weekdayGrid = new QGridLayout(weekdays);
    weekdayGrid->setContentsMargins(0, 0, 0, 0);
    m_weekdays = AddWeekdayBoxes(weekdays, weekdayGrid);
    m_datePages->addWidget(fields);
    m_datePages->addWidget(weekdays);
    m_datePages->addWidget(new QWidget);
    kindGrid->addWidget(m_datePages, 3, 0, 1, 2);

    auto *timeBox = new QGroupBox(QStringLiteral("時間指定(&T)"), datePage);
    auto *timeRow = new QHBoxLayout(timeBox);
    m_hour = numberField("sedtHour", 0, 23);
    m_minute = numberField("sedtMinute", 0, 59);
    timeRow->addWidget(m_hour);
    timeRow->addWidget(new QLabel(QStringLiteral("時"), timeBox));
    timeRow->addWidget(m_minute);
    timeRow->addWidget(new QLabel(QStringLiteral("分"), timeBox));
    timeRow->addSpacing(16);
    m_chkNoTime = new QCheckBox(QStringLiteral("時間を指定しない(&N)"), timeBox);
    m_chkNoTime->setObjectName(QStringLiteral("chkNoTime"));
    connect(m_chkNoTime, &QCheckBox::toggled, this, &TfrmNewSchedule::applyKind);
    timeRow->addWidget(m_chkNoTime);
    // The box has a short help of its own, on F1 and in its menu.
    SetHelpContext(m_chkNoTime, htNoTime);
    m_chkNoTime->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *noTimeHelp = new QAction(QStringLiteral("ヘルプ(&W)"), m_chkNoTime);
    noTimeHelp->setObjectName(QStringLiteral("acNoTimeHelp"));
    connect(noTimeHelp, &QAction::triggered, this, [] { ShowHelpTopic(htNoTime); });
    m_chkNoTime->addAction(noTimeHelp);
    timeRow->addStretch(1);
    auto *dateLayout = new QVBoxLayout(datePage);
    dateLayout->addWidget(kindBox);
    dateLayout->addWidget(timeBox);
    dateLayout->addStretch(1);
    m_tabs->addTab(datePage, QStringLiteral("予定日時(&Y)"));

    // --- 事前通知: the unit and its amount.
    auto *alertPage = new QWidget;
    alertPage->setObjectName(QStringLiteral("tsAlert"));
    auto *alertGrid = new QGridLayout(alertPage);
    const char *noticeNames[] = {"rdoNoAlert", "rdoAlertByDays", "rdoAlertByHours", "rdoAlertByMinutes"};
    const char *noticeCaptions[] = {"事前通知なし(&N)", "日単位で通知する(&D)", "時間単位で通知する(&I)", "分単位で通知する(&M)"};
    const char *amountNames[] = {"sedtAlertDays", "sedAlertHours", "sedtAlertMinutes"};
    const char *amountUnits[] = {"日前から通知開始", "時間前に通知", "分前に通知"};
    auto *noticeGroup = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        m_notices[size_t(i)] = new QRadioButton(QString::fromUtf8(noticeCaptions[i]), alertPage);
        m_notices[size_t(i)]->setObjectName(QString::fromLatin1(noticeNames[i]));
        noticeGroup->addButton(m_notices[size_t(i)], i);
        alertGrid->addWidget(m_notices[size_t(i)], i, 0);
        if (i == 0)
            continue;
        QSpinBox *amount = numberField(amountNames[i - 1], kAlertAmountMin, kAlertAmountMax);
        m_amounts[size_t(i - 1)] = amount;
        alertGrid->addWidget(amount, i, 1);
        alertGrid->addWidget(new QLabel(QString::fromUtf8(amountUnits[i - 1]), alertPage), i, 2);
    }
    alertGrid->setColumnStretch(3, 1);
    alertGrid->setRowStretch(4, 1);
    connect(noticeGroup, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            applyNotice();
    });
    m_tabs->addTab(alertPage, QStringLiteral("事前通知(&J)"));

    m_chkHide = new QCheckBox(QStringLiteral("「今後の予定」と「カレンダー」に表示しない(&K)"), this);
    m_chkHide->setObjectName(QStringLiteral("chkHideFromShowSchedule"));

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    ok->setObjectName(QStringLiteral("btnOK"));
    buttons->addButton(QStringLiteral("ｷｬﾝｾﾙ"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("btnCancel"));
    QPushButton *help = buttons->addButton(QStringLiteral("ﾍﾙﾌﾟ(&H)"), QDialogButtonBox::HelpRole);
    help->setObjectName(QStringLiteral("btnHelp"));
    ConnectHelpButton(help, htSchedule);
    connect(buttons, &QDialogButtonBox::accepted, this, &TfrmNewSchedule::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(textLabel);
    layout->addWidget(m_memMemo, 1);
    layout->addLayout(fileRow);
    layout->addWidget(m_tabs);
    layout->addWidget(m_chkHide);
    layout->addWidget(buttons);

    ApplyImeColors(m_memMemo);
    m_memMemo->installEventFilter(this);
    m_memMemo->setFocus();
    SetForm(TScheduleForm{});
    resize(520, 520);
}

void TfrmNewSchedule::SetRecord(const TAlarm2 &source)
{
    m_work.Assign(source);
    showFileLabel();
}

void TfrmNewSchedule::SetForm(const TScheduleForm &f)
{
    m_memMemo->setPlainText(f.Text);
    m_chkHide->setChecked(f.Hide);
    m_year->setValue(f.Year);
    m_month->setValue(f.Month);
    m_day->setValue(f.Day);
    m_hour->setValue(f.Hour);
    m_minute->setValue(f.Minute);
    for (size_t i = 0; i < 7; ++i)
        m_weekdays[i]->setChecked(f.Weekdays[i]);
    {
        const QSignalBlocker block(m_chkNoTime);
        m_chkNoTime->setChecked(f.NoTime);
    }
    m_dateKinds[size_t(f.DateKind)]->setChecked(true);
    m_notices[size_t(f.Notice)]->setChecked(true);
    m_amounts[0]->setValue(f.AlertDays);
    m_amounts[1]->setValue(f.AlertHours);
    m_amounts[2]->setValue(f.AlertMinutes);
    m_tabs->setCurrentIndex(0);
    applyKind();
    applyNotice();
}

TScheduleForm TfrmNewSchedule::Form() const
{
    TScheduleForm f;
    f.Text = m_memMemo->toPlainText();
    f.HasFile = m_work.ExecuteType == etShellExecute;
    f.Hide = m_chkHide->isChecked();
    for (size_t i = 0; i < m_dateKinds.size(); ++i)
        if (m_dateKinds[i]->isChecked())
            f.DateKind = TDateKind(i);
    f.NoTime = m_chkNoTime->isChecked();
    f.Year = m_year->value();
    f.Month = m_month->value();
    f.Day = m_day->value();
    f.Hour = m_hour->value();
    f.Minute = m_minute->value();
    for (size_t i = 0; i < 7; ++i)
        f.Weekdays[i] = m_weekdays[i]->isChecked();
    for (size_t i = 0; i < m_notices.size(); ++i)
        if (m_notices[i]->isChecked())
            f.Notice = TNoticeChoice(i);
    f.AlertDays = m_amounts[0]->value();
    f.AlertHours = m_amounts[1]->value();
    f.AlertMinutes = m_amounts[2]->value();
    return f;
}

void TfrmNewSchedule::applyKind()
{
    TDateKind kind = dkYearMonthDay;
    for (size_t i = 0; i < m_dateKinds.size(); ++i)
        if (m_dateKinds[i]->isChecked())
            kind = TDateKind(i);
    const TFormEnabling e = FormEnabling(kind, m_chkNoTime->isChecked());
    m_datePages->setCurrentIndex(e.DateFields ? dpDateFields : e.WeekdayBoxes ? dpWeekdays : dpNothing);
    ShowFieldEnabled(m_year, e.YearEnabled);
    ShowFieldEnabled(m_month, e.MonthEnabled);
    ShowFieldEnabled(m_day, e.DateFields);
    ShowFieldEnabled(m_hour, e.TimeEnabled);
    ShowFieldEnabled(m_minute, e.TimeEnabled);
    m_chkNoTime->setEnabled(e.NoTimeEnabled);
}

void TfrmNewSchedule::applyNotice()
{
    for (size_t i = 0; i < m_amounts.size(); ++i)
        ShowFieldEnabled(m_amounts[i], m_notices[i + 1]->isChecked());
}

void TfrmNewSchedule::chooseFile()
{
    TfrmExecFile dialog(this);
    dialog.Load(m_work);
    if (dialog.exec() != QDialog::Accepted)
        return;
    dialog.Store(m_work);
    showFileLabel();
}

void TfrmNewSchedule::showFileLabel()
{
    m_lblExecFileName->setText(m_work.ExecuteType == etShellExecute ? QFileInfo(m_work.ShellExecute.FileName).fileName()
                                                                    : QString());
}

void TfrmNewSchedule::focusAfterRefusal(TFormFocus focus)
{
    switch (focus) {
    case ffText:
        m_memMemo->setFocus();
        break;
    case ffDay:
        m_tabs->setCurrentIndex(0);
        m_day->setFocus();
        m_day->selectAll();
        break;
    case ffMinutesNotice:
        m_tabs->setCurrentIndex(1);
        m_notices[ncMinutes]->setFocus();
        break;
    case ffNone:
        break;
    }
}

bool TfrmNewSchedule::eventFilter(QObject *watched, QEvent *event)
{
    // With IMEAutoOn the text field is ready for Japanese each time it is entered.
    if (watched == m_memMemo && event->type() == QEvent::FocusIn)
        SetImeOn(m_memMemo);
    return QDialog::eventFilter(watched, event);
}

void TfrmNewSchedule::accept()
{
    // A word still being converted belongs to the schedule's text.
    CommitImeComposition(m_memMemo);
    TFormFocus focus = ffNone;
    if (!ApplyScheduleForm(Form(), m_work, m_today, m_prompter, focus)) {
        focusAfterRefusal(focus);
        return;
    }
    QDialog::accept();
}
