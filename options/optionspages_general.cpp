// The pages of plain switches and values: 詳細設定, 起動時設定, ショートカット,
// 予定, 備忘録, アラーム, 表示, カレンダー, エディタ.
#include "options/frmoptions.h"

#include "options/hotkeyedit.h"
#include "options/optionsapply.h"
#include "widgets/zocolorpickcombobox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QVBoxLayout *pageLayout(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(8);
    return layout;
}

QCheckBox *checkBox(QWidget *parent, const char *name, const QString &caption, bool on)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setChecked(on);
    return box;
}

} // namespace

void TfrmOptions::addSwitches(QLayout *layout, const char *page)
{
    for (const TOptionSwitch &s : OptionSwitches()) {
        if (qstrcmp(s.page, page) != 0)
            continue;
        bool &value = m_values.*(s.value);
        auto *box = checkBox(layout->parentWidget(), s.control, QString::fromUtf8(s.caption), s.inverted ? !value : value);
        const bool inverted = s.inverted;
        connect(box, &QCheckBox::toggled, this, [this, &value, inverted](bool on) {
            value = inverted ? !on : on;
            changed();
        });
        layout->addWidget(box);
    }
}

QWidget *TfrmOptions::buildGeneralPage()
{
    auto *page = new QWidget(this);
    auto *layout = pageLayout(page);
    auto *row = new QHBoxLayout;
    auto *label = new QLabel(QStringLiteral("ホットキー(&O):"), page);
    auto *field = new THotKeyEdit(page);
    field->setObjectName(QStringLiteral("edtHotKey"));
    field->SetHotKey(m_values.HotKey);
    field->setMinimumWidth(160);
    label->setBuddy(field);
    // The key alone does not make the options changed.
    connect(field, &THotKeyEdit::hotKeyChanged, this, [this](const QString &text) { m_values.HotKey = text; });
    row->addWidget(label);
    row->addWidget(field);
    row->addStretch(1);
    layout->addLayout(row);
    addSwitches(layout, "詳細設定");
    layout->addStretch(1);
    return page;
}

QWidget *TfrmOptions::buildStartupPage()
{
    auto *page = new QWidget(this);
    auto *layout = pageLayout(page);
    addSwitches(layout, "起動時設定");
    layout->addStretch(1);
    return page;
}

QWidget *TfrmOptions::buildShortcutPage()
{
    auto *page = new QWidget(this);
    auto *layout = pageLayout(page);
    const std::pair<const char *, bool TOptionValues::*> boxes[] = {{"chkStartupLink", &TOptionValues::StartupLink},
                                                                    {"chkDesktopLink", &TOptionValues::DesktopLink}};
    const QString captions[] = {QStringLiteral("スタートアップﾟに登録(&S)"), QStringLiteral("デスクトップに登録(&D)")};
    for (int i = 0; i < 2; ++i) {
        bool &value = m_values.*(boxes[i].second);
        auto *box = checkBox(page, boxes[i].first, captions[i], value);
        connect(box, &QCheckBox::toggled, this, [this, &value](bool on) {
            value = on;
            changed();
        });
        layout->addWidget(box);
    }
    layout->addStretch(1);
    return page;
}

QWidget *TfrmOptions::buildSchedulePage()
{
    auto *page = new QWidget(this);
    auto *layout = pageLayout(page);

    auto *dateGroup = new QGroupBox(QStringLiteral("日付指定"), page);
    auto *dateLayout = new QGridLayout(dateGroup);
    auto *dates = new QButtonGroup(page);
    const QStringList dateCaptions{QStringLiteral("年月日"), QStringLiteral("月日（毎年）"), QStringLiteral("日（毎月）"),
                                   QStringLiteral("曜日（毎週）"), QStringLiteral("毎日"), QStringLiteral("起動時")};
    for (int i = 0; i < dateCaptions.size(); ++i) {
        auto *radio = new QRadioButton(dateCaptions[i], dateGroup);
        radio->setObjectName(QStringLiteral("rbDate%1").arg(i + 1));
        dates->addButton(radio, i + 1);
        dateLayout->addWidget(radio, i % 3, i / 3);
    }
    dates->button(m_values.DefaultScheduleDateSetting)->setChecked(true);
    connect(dates, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on) {
            m_values.DefaultScheduleDateSetting = id;
            changed();
        }
    });
    layout->addWidget(dateGroup);

    auto *timeGroup = new QGroupBox(QStringLiteral("時間指定"), page);
    auto *timeLayout = new QGridLayout(timeGroup);
    auto *times = new QButtonGroup(page);
    const QStringList timeCaptions{QStringLiteral("現在時刻を表示"), QStringLiteral("指定時刻を表示"),
                                   QStringLiteral("前回作成時と同じ時刻を表示"), QStringLiteral("時間を指定しない")};
    auto *hour = new QSpinBox(timeGroup);
    hour->setObjectName(QStringLiteral("speHour"));
    hour->setRange(0, 23);
    hour->setMinimumWidth(56);
    hour->setValue(m_values.DefaultScheduleSpecificHour);
    auto *minute = new QSpinBox(timeGroup);
    minute->setObjectName(QStringLiteral("speMinute"));
    minute->setRange(0, 59);
    minute->setMinimumWidth(56);
    minute->setValue(m_values.DefaultScheduleSpecificMinute);
    for (int i = 0; i < timeCaptions.size(); ++i) {
        auto *radio = new QRadioButton(timeCaptions[i], timeGroup);
        radio->setObjectName(QStringLiteral("rbTime%1").arg(i + 1));
        times->addButton(radio, i + 1);
        timeLayout->addWidget(radio, i, 0);
    }
    auto *spins = new QHBoxLayout;
    spins->addWidget(hour);
    spins->addWidget(new QLabel(QStringLiteral("時"), timeGroup));
    spins->addWidget(minute);
    spins->addWidget(new QLabel(QStringLiteral("分"), timeGroup));
    spins->addStretch(1);
    timeLayout->addLayout(spins, 1, 1);
    timeLayout->setColumnStretch(1, 1);
    times->button(m_values.DefaultScheduleTimeSetting)->setChecked(true);
    // The hour and minute count only for "指定時刻を表示".
    const auto enableSpins = [hour, minute](int id) {
        hour->setEnabled(id == 2);
        minute->setEnabled(id == 2);
    };
    enableSpins(m_values.DefaultScheduleTimeSetting);
    connect(times, &QButtonGroup::idToggled, this, [this, enableSpins](int id, bool on) {
        if (!on)
            return;
        m_values.DefaultScheduleTimeSetting = id;
        enableSpins(id);
        changed();
    });
    connect(hour, &QSpinBox::valueChanged, this, [this](int v) {
        m_values.DefaultScheduleSpecificHour = v;
        changed();
    });
    connect(minute, &QSpinBox::valueChanged, this, [this](int v) {
        m_values.DefaultScheduleSpecificMinute = v;
        changed();
    });
    layout->addWidget(timeGroup);
    layout->addStretch(1);
    return page;
}

QWidget *TfrmOptions::buildToDoPage()
{
    auto *page = new QWidget(this);
    auto *layout = pageLayout(page);
    addSwitches(layout, "備忘録");
    // The hidden switch of the ToDo list's command: kept, never shown.
    page->findChild<QCheckBox *>(QStringLiteral("chkHideCheckedToDoItems"))->setVisible(false);
    layout->addStretch(1);
    return page;
}

QWidget *TfrmOptions::buildAlarmPage()
{
    auto *page = new QWidget(this);
    auto *layout = pageLayout(page);
    addSwitches(layout, "アラーム");
    auto *doSound = page->findChild<QCheckBox *>(QStringLiteral("chkDoSound"));

    auto *label = new QLabel(QStringLiteral("サウンドファイル名(&S)："), page);
    auto *row = new QHBoxLayout;
    auto *file = new QLineEdit(m_values.AlarmSoundFileName, page);
    file->setObjectName(QStringLiteral("edtSoundFile"));
    label->setBuddy(file);
    auto *browse = new QToolButton(page);
    browse->setObjectName(QStringLiteral("btnSoundFile"));
    browse->setText(QStringLiteral("..."));
    browse->setToolTip(QStringLiteral("ファイル指定"));
    auto *test = new QToolButton(page);
    test->setObjectName(QStringLiteral("btnSoundTest"));
    test->setText(QStringLiteral("♪"));
    test->setToolTip(QStringLiteral("テスト再生"));
    row->addWidget(file, 1);
    row->addWidget(browse);
    row->addWidget(test);
    layout->addWidget(label);
    layout->addLayout(row);
    layout->addStretch(1);

    const auto enable = [label, file, browse, test](bool on) {
        for (QWidget *w : {static_cast<QWidget *>(label), static_cast<QWidget *>(file), static_cast<QWidget *>(browse),
                           static_cast<QWidget *>(test)})
            w->setEnabled(on);
    };
    enable(m_values.DoSound);
    connect(doSound, &QCheckBox::toggled, this, enable);
    connect(file, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_values.AlarmSoundFileName = text;
        changed();
    });
    connect(browse, &QToolButton::clicked, this, [this, file] {
        const QString chosen = ChooseSoundFile(file->text());
        if (!chosen.isEmpty())
            file->setText(chosen);
    });
    connect(test, &QToolButton::clicked, this, [this, file] { m_target.TestSound(file->text()); });
    return page;
}

QWidget *TfrmOptions::buildDisplayPage()
{
    auto *page = new QWidget(this);
    auto *layout = pageLayout(page);
    addSwitches(layout, "表示");
    layout->addStretch(1);
    return page;
}

QWidget *TfrmOptions::buildCalendarPage()
{
    auto *page = new QWidget(this);
    auto *layout = pageLayout(page);
    auto *form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    auto *week = new QComboBox(page);
    week->setObjectName(QStringLiteral("cmbStartOfWeek"));
    week->addItems({QStringLiteral("日曜日"), QStringLiteral("月曜日"), QStringLiteral("火曜日"), QStringLiteral("水曜日"),
                    QStringLiteral("木曜日"), QStringLiteral("金曜日"), QStringLiteral("土曜日")});
    week->setCurrentIndex(qBound(0, m_values.StartOfWeek, 6));
    connect(week, &QComboBox::currentIndexChanged, this, [this](int i) {
        m_values.StartOfWeek = i;
        changed();
    });
    form->addRow(QStringLiteral("開始曜日(&Y):"), week);
    const std::pair<const char *, QString TOptionValues::*> marks[] = {
        {"edtMemoMark", &TOptionValues::CalendarMemoString}, {"edtScheduleMark", &TOptionValues::CalendarScheduleString}};
    const QString markCaptions[] = {QStringLiteral("メモがある時に表示する文字(&M):"),
                                    QStringLiteral("予定がある時に表示する文字(&O):")};
    for (int i = 0; i < 2; ++i) {
        QString &value = m_values.*(marks[i].second);
        auto *edit = new QLineEdit(value, page);
        edit->setObjectName(QString::fromLatin1(marks[i].first));
        edit->setMaximumWidth(80);
        connect(edit, &QLineEdit::textChanged, this, [this, &value](const QString &text) {
            value = text;
            changed();
        });
        form->addRow(markCaptions[i], edit);
    }
    layout->addLayout(form);
    addSwitches(layout, "カレンダー");
    // The first line only counts while contents are drawn at all.
    auto *contents = page->findChild<QCheckBox *>(QStringLiteral("chkShowScheduleOnCalendar"));
    auto *firstLine = page->findChild<QCheckBox *>(QStringLiteral("chkShowOnlyFirstLineOnCalendar"));
    firstLine->setEnabled(contents->isChecked());
    connect(contents, &QCheckBox::toggled, firstLine, &QWidget::setEnabled);
    layout->addStretch(1);
    return page;
}

QWidget *TfrmOptions::buildEditorPage()
{
    auto *page = new QWidget(this);
    auto *layout = pageLayout(page);
    auto *wrap = new QGroupBox(QStringLiteral("右端で折り返す"), page);
    auto *wrapLayout = new QVBoxLayout(wrap);
    const char *names[] = {"chkWrapMemo", "chkWrapMonthlyMemo", "chkWrapNotebook", "chkWrapScheduleManager", "chkWrapNote"};
    const QString captions[] = {QStringLiteral("今日のメモ(&M)"), QStringLiteral("今月のメモ(&K)"), QStringLiteral("雑記帳(&Z)"),
                                QStringLiteral("スケジュールマネージャ(&S)"), QStringLiteral("ノート(&N)")};
    for (int i = 0; i < 5; ++i) {
        bool &value = m_values.WordWrap[i];
        auto *box = checkBox(wrap, names[i], captions[i], value);
        connect(box, &QCheckBox::toggled, this, [this, &value](bool on) {
            value = on;
            changed();
        });
        wrapLayout->addWidget(box);
    }
    layout->addWidget(wrap);
    addSwitches(layout, "エディタ");
    auto *form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    const std::pair<const char *, TColor TOptionValues::*> pickers[] = {
        {"cmbImeBackground", &TOptionValues::IMEHenkanBackgroundColor},
        {"cmbImeForeground", &TOptionValues::IMEHenkanForegroundColor}};
    const QString pickerCaptions[] = {QStringLiteral("文字変換中の背景色:"), QStringLiteral("文字変換中の文字色:")};
    for (int i = 0; i < 2; ++i) {
        TColor &value = m_values.*(pickers[i].second);
        auto *picker = new TZoColorPickComboBox(page);
        picker->setObjectName(QString::fromLatin1(pickers[i].first));
        picker->SetColorValue(value);
        connect(picker, &TZoColorPickComboBox::OnChange, this, [this, &value, picker] {
            value = picker->ColorValue();
            changed();
        });
        form->addRow(pickerCaptions[i], picker);
    }
    layout->addLayout(form);
    layout->addStretch(1);
    return page;
}
