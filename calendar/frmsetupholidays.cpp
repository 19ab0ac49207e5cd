#include "calendar/frmsetupholidays.h"

#include "calendar/dayitem.h"
#include "core/helptopics.h"
#include "widgets/dialogparts.h"
#include "widgets/editorhelpers.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

enum TDatePage { pgYearMonthDay, pgDayOfWeek };

QSpinBox *numberField(QWidget *parent, const char *name, int least, int greatest)
{
    auto *field = new QSpinBox(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setRange(least, greatest);
    field->setAlignment(Qt::AlignRight);
    return field;
}

QComboBox *fixedList(QWidget *parent, const char *name, const QStringList &items)
{
    auto *list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->addItems(items);
    return list;
}

QLabel *unit(QWidget *parent, const char *text)
{
    return new QLabel(QString::fromUtf8(text), parent);
}

} // namespace

TfrmSetupHolidays::TfrmSetupHolidays(TPrompter &prompter, const QDate &today, QWidget *parent)
    : QDialog(parent), m_prompter(prompter), m_today(today)
{
    setObjectName(QStringLiteral("TfrmSetupHolidays"));

    auto *group = new QGroupBox(QStringLiteral("日付指定"), this);
    auto *kindRow = new QHBoxLayout;
    const char *kindNames[] = {"rdoYearMonthDay", "rdoMonthDay", "rdoDayOfWeek"};
    const char *kindCaptions[] = {"年月日(&Y)", "月日（毎年）(&M)", "曜日（毎週）(&W)"};
    auto *kindGroup = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        m_kinds[size_t(i)] = new QRadioButton(QString::fromUtf8(kindCaptions[i]), group);
        m_kinds[size_t(i)]->setObjectName(QString::fromLatin1(kindNames[i]));
        kindGroup->addButton(m_kinds[size_t(i)], i);
        kindRow->addWidget(m_kinds[size_t(i)]);
    }
    kindRow->addStretch(1);
    connect(kindGroup, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            applyEnabling();
    });
    m_chkUseNumOfDayOfWeek = new QCheckBox(QStringLiteral("曜日指定(&N)"), group);
    m_chkUseNumOfDayOfWeek->setObjectName(QStringLiteral("chkUseNumOfDayOfWeek"));
    connect(m_chkUseNumOfDayOfWeek, &QCheckBox::toggled, this, &TfrmSetupHolidays::applyEnabling);

    m_nbSelectDate = new QStackedWidget(group);
    m_nbSelectDate->setObjectName(QStringLiteral("nbSelectDate"));
    auto *dates = new QWidget;
    dates->setObjectName(QStringLiteral("pgYearMonthDay"));
    auto *dateGrid = new QGridLayout(dates);
    dateGrid->setContentsMargins(0, 0, 0, 0);
    m_sedtYear = numberField(dates, "sedtYear", kHolidayYearMin, kHolidayYearMax);
    m_cmbYearType = fixedList(dates, "cmbYearType", HolidayYearChoiceTexts());
    connect(m_cmbYearType, &QComboBox::currentIndexChanged, this, &TfrmSetupHolidays::applyEnabling);
    m_sedtLastYear = numberField(dates, "sedtLastYear", kHolidayYearMin, kHolidayYearMax);
    m_sedtMonth = numberField(dates, "sedtMonth", 1, 12);
    m_sedtDay = numberField(dates, "sedtDay", kHolidayDayMin, kHolidayDayMax);
    // 0 is the month's last day.
    m_sedtDay->setSpecialValueText(QStringLiteral("月末"));
    m_sedtNumOfDayOfWeek = numberField(dates, "sedtNumOfDayOfWeek", kHolidayNumMin, kHolidayNumMax);
    m_cmbDayOfWeek = fixedList(dates, "cmbDayOfWeek", HolidayWeekdayNames());
    auto *yearRow = new QHBoxLayout;
    yearRow->addWidget(m_sedtYear);
    yearRow->addWidget(unit(dates, "年"));
    yearRow->addWidget(m_cmbYearType);
    yearRow->addWidget(m_sedtLastYear);
    yearRow->addWidget(unit(dates, "年まで"));
    yearRow->addStretch(1);
    auto *dayRow = new QHBoxLayout;
    dayRow->addWidget(m_sedtMonth);
    dayRow->addWidget(unit(dates, "月"));
    dayRow->addWidget(m_sedtDay);
    dayRow->addWidget(unit(dates, "日"));
    dayRow->addSpacing(16);
    dayRow->addWidget(unit(dates, "第"));
    dayRow->addWidget(m_sedtNumOfDayOfWeek);
    dayRow->addWidget(m_cmbDayOfWeek);
    dayRow->addStretch(1);
    dateGrid->addLayout(yearRow, 0, 0);
    dateGrid->addLayout(dayRow, 1, 0);

    auto *weekdays = new QWidget;
    weekdays->setObjectName(QStringLiteral("pgDayOfWeek"));
    auto *weekdayGrid = new QGridLayout(weekdays);
    weekdayGrid->setContentsMargins(0, 0, 0, 0);
    m_weekdays = AddWeekdayBoxes(weekdays, weekdayGrid);
    m_nbSelectDate->addWidget(dates);
    m_nbSelectDate->addWidget(weekdays);

    auto *groupLayout = new QVBoxLayout(group);
    groupLayout->addLayout(kindRow);
    groupLayout->addWidget(m_chkUseNumOfDayOfWeek);
    groupLayout->addWidget(m_nbSelectDate);

    auto *textLabel = new QLabel(QStringLiteral("内容(&C)："), this);
    m_edtHolidayText = new QLineEdit(this);
    m_edtHolidayText->setObjectName(QStringLiteral("edtHolidayText"));
    textLabel->setBuddy(m_edtHolidayText);
    TrackImeComposition(m_edtHolidayText);
    auto *textRow = new QHBoxLayout;
    textRow->addWidget(textLabel);
    textRow->addWidget(m_edtHolidayText, 1);

    const TDialogButtons buttons = OkCancelHelpButtons(this, htHolidayDialogs);
    connect(buttons.ok, &QPushButton::clicked, this, &TfrmSetupHolidays::pressOK);
    connect(buttons.cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(textRow);
    layout->addStretch(1);
    layout->addWidget(buttons.box);

    THolidayForm blank;
    blank.Year = blank.LastYear = m_today.year();
    blank.Month = m_today.month();
    blank.Day = m_today.day();
    SetForm(blank);
}

void TfrmSetupHolidays::SetRule(TZoDayItem *rule)
{
    m_rule = rule;
    if (rule)
        SetForm(HolidayFormOf(*rule, m_today));
}

int TfrmSetupHolidays::exec()
{
    if (!m_rule)
        return Rejected;
    return QDialog::exec();
}

void TfrmSetupHolidays::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The kind comes first; for a new rule that is the first radio button.
    for (QRadioButton *kind : m_kinds)
        if (kind->isChecked())
            kind->setFocus(Qt::TabFocusReason);
}

THolidayForm TfrmSetupHolidays::Form() const
{
    THolidayForm f;
    f.Kind = m_kinds[hkDayOfWeek]->isChecked() ? hkDayOfWeek
             : m_kinds[hkMonthDay]->isChecked() ? hkMonthDay
                                                : hkYearMonthDay;
    f.UseNumOfDayOfWeek = m_chkUseNumOfDayOfWeek->isChecked();
    f.Year = m_sedtYear->value();
    f.YearChoice = THolidayYearChoice(m_cmbYearType->currentIndex());
    f.LastYear = m_sedtLastYear->value();
    f.Month = m_sedtMonth->value();
    f.Day = m_sedtDay->value();
    f.NumOfDayOfWeek = m_sedtNumOfDayOfWeek->value();
    f.DayOfWeek = m_cmbDayOfWeek->currentIndex();
    for (size_t w = 0; w < 7; ++w)
        f.DaysOfWeek[w] = m_weekdays[w]->isChecked();
    f.Text = m_edtHolidayText->text();
    return f;
}

void TfrmSetupHolidays::SetForm(const THolidayForm &f)
{
    m_kinds[size_t(f.Kind)]->setChecked(true);
    m_chkUseNumOfDayOfWeek->setChecked(f.UseNumOfDayOfWeek);
    m_sedtYear->setValue(f.Year);
    m_cmbYearType->setCurrentIndex(f.YearChoice);
    m_sedtLastYear->setValue(f.LastYear);
    m_sedtMonth->setValue(f.Month);
    m_sedtDay->setValue(f.Day);
    m_sedtNumOfDayOfWeek->setValue(f.NumOfDayOfWeek);
    m_cmbDayOfWeek->setCurrentIndex(f.DayOfWeek);
    for (size_t w = 0; w < 7; ++w)
        m_weekdays[w]->setChecked(f.DaysOfWeek[w]);
    m_edtHolidayText->setText(f.Text);
    applyEnabling();
}

void TfrmSetupHolidays::applyEnabling()
{
    const THolidayFormEnabling e = HolidayFormEnabling(Form());
    m_nbSelectDate->setCurrentIndex(e.WeekdayPage ? pgDayOfWeek : pgYearMonthDay);
    m_chkUseNumOfDayOfWeek->setEnabled(e.UseNumCheck);
    ShowFieldEnabled(m_sedtYear, e.YearFields);
    ShowFieldEnabled(m_cmbYearType, e.YearFields);
    ShowFieldEnabled(m_sedtLastYear, e.LastYear);
    ShowFieldEnabled(m_sedtDay, e.DayField);
    ShowFieldEnabled(m_sedtNumOfDayOfWeek, e.NumFields);
    ShowFieldEnabled(m_cmbDayOfWeek, e.NumFields);
}

void TfrmSetupHolidays::pressOK()
{
    if (!m_rule)
        return reject();
    CommitImeComposition(m_edtHolidayText);
    THolidayFormRefusal refusal;
    if (ApplyHolidayForm(Form(), *m_rule, m_today, m_prompter, refusal)) {
        accept();
        return;
    }
    switch (refusal.Field) {
    case THolidayFormRefusal::hfText:
        m_edtHolidayText->setFocus();
        m_edtHolidayText->setSelection(int(refusal.SelectFrom), int(refusal.SelectLength));
        break;
    case THolidayFormRefusal::hfDay:
        m_sedtDay->setFocus();
        m_sedtDay->selectAll();
        break;
    case THolidayFormRefusal::hfLastYear:
        m_sedtLastYear->setFocus();
        m_sedtLastYear->selectAll();
        break;
    case THolidayFormRefusal::hfNone:
        break;
    }
}
