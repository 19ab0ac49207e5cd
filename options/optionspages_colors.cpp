// The colour and font pages: 色・フォント１ to ４.
#include "options/frmoptions.h"

#include "options/fontpreview.h"
#include "options/optionsapply.h"
#include "widgets/fontconv.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton *button(QWidget *parent, const QString &name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

// A font page ends with its "デフォルトに戻す" at the right, the rest of the
// page left empty below.
void endWithResetButton(QVBoxLayout *layout, QPushButton *reset)
{
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(reset);
    layout->addLayout(row);
    layout->addStretch(1);
}

// The dialog's own font, the font "デフォルトに戻す" gives back.
TFontSpec dialogFont(const QWidget *dialog, int points, TColor color)
{
    TFontSpec font = QFontToFontSpec(dialog->font(), color);
    if (points > 0)
        font.size = points;
    return font;
}

} // namespace

void TfrmOptions::addFontRow(QGridLayout *grid, int row, const QString &caption, const QString &name, TFontSpec *font,
                             TColor *color, TFontPreview *preview)
{
    QWidget *page = grid->parentWidget();
    auto *label = new QLabel(caption, page);
    preview->setObjectName(QStringLiteral("pv") + name);
    preview->SetFontSpec(*font);
    if (color)
        preview->SetBackground(*color);
    grid->addWidget(label, row, 0, Qt::AlignVCenter);
    grid->addWidget(preview, row, 1);
    auto *fontButton = button(page, QStringLiteral("btnFont") + name, QStringLiteral("フォント..."));
    grid->addWidget(fontButton, row, 2, Qt::AlignVCenter);
    connect(fontButton, &QPushButton::clicked, this, [this, font, preview] {
        if (pickFont(*font))
            preview->SetFontSpec(*font);
    });
    if (color) {
        auto *colorButton = button(page, QStringLiteral("btnColor") + name, QStringLiteral("背景色..."));
        grid->addWidget(colorButton, row, 3, Qt::AlignVCenter);
        connect(colorButton, &QPushButton::clicked, this, [this, color, preview] {
            if (pickColor(*color))
                preview->SetBackground(*color);
        });
    }
}

QWidget *TfrmOptions::buildViewColorsPage()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(8, 8, 8, 8);
    auto *grid = new QGridLayout;
    grid->setVerticalSpacing(4);
    grid->setColumnStretch(1, 1);
    const QString captions[] = {QStringLiteral("メモ"),         QStringLiteral("予定一覧"),
                                QStringLiteral("今月のメモ"),   QStringLiteral("雑記帳"),
                                QStringLiteral("備忘録"),       QStringLiteral("ノート名\r\n一覧"),
                                QStringLiteral("ノート\r\nページ名一覧"), QStringLiteral("ノート\r\nページ内容"),
                                QStringLiteral("タイトル")};
    const char *names[] = {"Memo", "Schedule", "MonthlyMemo", "Notebook", "ToDo", "NoteCategories", "NoteItems",
                           "NoteContents", "Title"};
    layout->addLayout(grid);
    std::array<TFontPreview *, 9> previews{};
    for (int i = 0; i < 9; ++i) {
        QString caption = captions[i];
        caption.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        previews[i] = new TFontPreview(i == 8 ? TFontPreview::fpTitle : TFontPreview::fpSample, page);
        if (i == 8)
            previews[i]->SetText(QStringLiteral("Quillmere"));
        addFontRow(grid, i, caption, QString::fromLatin1(names[i]), &m_values.ViewFonts[i],
                   i < 8 ? &m_values.ViewColors[i] : nullptr, previews[i]);
    }
    auto *reset = button(page, QStringLiteral("btnDefaultViews"), QStringLiteral("デフォルトに戻す"));
    connect(reset, &QPushButton::clicked, this, [this, previews] {
        const std::array<TColor, 8> colors = DefaultViewColors();
        for (int i = 0; i < 8; ++i) {
            m_values.ViewFonts[i] = dialogFont(this, 0, clr::clWindowText);
            m_values.ViewColors[i] = colors[i];
            previews[i]->SetFontSpec(m_values.ViewFonts[i]);
            previews[i]->SetBackground(colors[i]);
        }
        m_values.ViewFonts[8] = dialogFont(this, 20, 0xFFFFFF);
        previews[8]->SetFontSpec(m_values.ViewFonts[8]);
        changed();
    });
    endWithResetButton(layout, reset);
    return page;
}

QWidget *TfrmOptions::buildDialogColorsPage()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(8, 8, 8, 8);
    auto *grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    const QString captions[] = {QStringLiteral("今後の予定"), QStringLiteral("予定通知"), QStringLiteral("事前通知")};
    const char *names[] = {"ScheduleList", "Alarm", "Alert"};
    std::array<TFontPreview *, 3> previews{};
    for (int i = 0; i < 3; ++i) {
        previews[i] = new TFontPreview(TFontPreview::fpSample, page);
        addFontRow(grid, i, captions[i], QString::fromLatin1(names[i]), &m_values.DialogFonts[i],
                   &m_values.DialogColors[i], previews[i]);
    }
    layout->addLayout(grid);
    auto *reset = button(page, QStringLiteral("btnDefaultDialogs"), QStringLiteral("デフォルトに戻す"));
    connect(reset, &QPushButton::clicked, this, [this, previews] {
        const std::array<TColor, 3> colors = DefaultDialogColors();
        for (int i = 0; i < 3; ++i) {
            m_values.DialogFonts[i] = dialogFont(this, 0, clr::clWindowText);
            m_values.DialogColors[i] = colors[i];
            previews[i]->SetFontSpec(m_values.DialogFonts[i]);
            previews[i]->SetBackground(colors[i]);
        }
        changed();
    });
    endWithResetButton(layout, reset);
    return page;
}

QWidget *TfrmOptions::buildCalendarColorsPage()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(8, 8, 8, 8);
    auto *grid = new QGridLayout;
    const std::pair<QString, TColor *> rows[] = {
        {QStringLiteral("今日の日付の背景色:"), &m_values.BkColorCalendarToday},
        {QStringLiteral("日付の背景色:"), &m_values.BkColorCalendarDate},
        {QStringLiteral("曜日の背景色:"), &m_values.BkColorCalendarDayOfWeek},
        {QStringLiteral("余白の背景色:"), &m_values.BkColorCalendarNeighbor},
    };
    const char *names[] = {"Today", "Date", "DayOfWeek", "Neighbor"};
    for (int i = 0; i < 4; ++i) {
        TColor *color = rows[i].second;
        auto *panel = new TFontPreview(TFontPreview::fpColor, page);
        panel->setObjectName(QStringLiteral("pnl") + QString::fromLatin1(names[i]));
        panel->SetBackground(*color);
        panel->setFixedWidth(120);
        if (i == 1)
            m_dateColorPanel = panel;
        if (i == 2)
            m_weekdayColorPanel = panel;
        auto *set = button(page, QStringLiteral("btnColor") + QString::fromLatin1(names[i]), QStringLiteral("設定"));
        grid->addWidget(new QLabel(rows[i].first, page), i, 0);
        grid->addWidget(panel, i, 1);
        grid->addWidget(set, i, 2);
        connect(set, &QPushButton::clicked, this, [this, color, panel] {
            if (!pickColor(*color))
                return;
            panel->SetBackground(*color);
            // The date and weekday backgrounds show behind the font preview.
            showCalendarFont(m_calendarFontList->currentRow());
        });
    }
    grid->setColumnStretch(3, 1);
    layout->addLayout(grid);

    auto *group = new QGroupBox(QStringLiteral("フォント:"), page);
    auto *groupLayout = new QGridLayout(group);
    m_calendarFontList = new QListWidget(group);
    m_calendarFontList->setObjectName(QStringLiteral("lstCalendarFonts"));
    m_calendarFontList->addItems({QStringLiteral("カレンダー上の予定内容の文字"), QStringLiteral("曜日"),
                                  QStringLiteral("土曜日"), QStringLiteral("日曜日"), QStringLiteral("平日"),
                                  QStringLiteral("メモが存在するときの文字"), QStringLiteral("予定が存在するときの文字")});
    m_calendarFontList->setMinimumWidth(m_calendarFontList->sizeHintForColumn(0) + 12);
    m_calendarFontList->setFixedHeight(m_calendarFontList->sizeHintForRow(0) * 7 + 6);
    m_calendarFontPreview = new TFontPreview(TFontPreview::fpText, group);
    m_calendarFontPreview->setObjectName(QStringLiteral("pvCalendarFont"));
    m_calendarFontPreview->setMinimumHeight(60);
    auto *set = button(group, QStringLiteral("btnCalendarFont"), QStringLiteral("設定"));
    groupLayout->addWidget(m_calendarFontList, 0, 0, 2, 1);
    groupLayout->addWidget(m_calendarFontPreview, 0, 1);
    groupLayout->addWidget(set, 1, 1, Qt::AlignRight | Qt::AlignTop);
    groupLayout->setColumnStretch(1, 1);
    connect(m_calendarFontList, &QListWidget::currentRowChanged, this, &TfrmOptions::showCalendarFont);
    connect(set, &QPushButton::clicked, this, [this] {
        const int row = m_calendarFontList->currentRow();
        if (row >= 0 && pickFont(m_values.CalendarFonts[row]))
            showCalendarFont(row);
    });
    m_calendarFontList->setCurrentRow(0);
    layout->addWidget(group);
    layout->addStretch(1);
    return page;
}

void TfrmOptions::showCalendarFont(int row)
{
    if (row < 0 || !m_calendarFontPreview)
        return;
    m_calendarFontPreview->SetFontSpec(m_values.CalendarFonts[row]);
    // The weekday header on its own background; the marks as they are typed.
    if (row == 1) {
        m_calendarFontPreview->SetText(QStringLiteral("日月火水木金土"));
        m_calendarFontPreview->SetBackground(m_values.BkColorCalendarDayOfWeek);
        return;
    }
    m_calendarFontPreview->SetBackground(m_values.BkColorCalendarDate);
    if (row >= 2 && row <= 4)
        m_calendarFontPreview->SetText(QStringLiteral("1234567890"));
    else if (row == 5)
        m_calendarFontPreview->SetText(m_values.CalendarMemoString);
    else if (row == 6)
        m_calendarFontPreview->SetText(m_values.CalendarScheduleString);
    else
        m_calendarFontPreview->SetText(QStringLiteral("123ABCあいう"));
}

QWidget *TfrmOptions::buildDayKindPage()
{
    auto *page = new QWidget(this);
    auto *layout = new QHBoxLayout(page);
    layout->setContentsMargins(8, 8, 8, 8);
    m_dayKindList = new QListWidget(page);
    m_dayKindList->setObjectName(QStringLiteral("lstDayKinds"));
    m_dayKindList->addItems({QStringLiteral("休日"), QStringLiteral("特別な日"), QStringLiteral("祝祭日")});
    m_dayKindList->setFixedWidth(m_dayKindList->sizeHintForColumn(0) + 40);
    layout->addWidget(m_dayKindList, 0, Qt::AlignTop);
    m_dayKindList->setFixedHeight(m_dayKindList->sizeHintForRow(0) * 3 + 6);

    auto *grid = new QGridLayout;
    m_dayKindDate = new TFontPreview(TFontPreview::fpText, page);
    m_dayKindDate->setObjectName(QStringLiteral("pvDayKindDate"));
    m_dayKindDate->SetText(QStringLiteral("1234567890"));
    m_dayKindText = new TFontPreview(TFontPreview::fpText, page);
    m_dayKindText->setObjectName(QStringLiteral("pvDayKindText"));
    m_dayKindText->SetText(QStringLiteral("123ABCあいう"));
    m_dayKindColor = new TFontPreview(TFontPreview::fpColor, page);
    m_dayKindColor->setObjectName(QStringLiteral("pnlDayKindColor"));
    m_dayKindColor->setFixedWidth(120);
    const std::pair<QString, QWidget *> rows[] = {{QStringLiteral("日付のフォント:"), m_dayKindDate},
                                                  {QStringLiteral("文字のフォント:"), m_dayKindText},
                                                  {QStringLiteral("背景色:"), m_dayKindColor}};
    const char *names[] = {"btnDayKindDate", "btnDayKindText", "btnDayKindColor"};
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(new QLabel(rows[i].first, page), i * 2, 0, 1, 2);
        grid->addWidget(rows[i].second, i * 2 + 1, 0);
        auto *set = button(page, QString::fromLatin1(names[i]), QStringLiteral("設定"));
        grid->addWidget(set, i * 2 + 1, 1, Qt::AlignVCenter);
        connect(set, &QPushButton::clicked, this, [this, i] {
            const int kind = m_dayKindList->currentRow();
            if (kind < 0)
                return;
            TOptionValues::TDayKindLook &look = m_values.DayKinds[kind];
            const bool picked = i == 0 ? pickFont(look.DateFont) : i == 1 ? pickFont(look.TextFont) : pickColor(look.Color);
            if (picked)
                showDayKind(kind);
        });
    }
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(6, 1);
    layout->addLayout(grid, 1);
    connect(m_dayKindList, &QListWidget::currentRowChanged, this, &TfrmOptions::showDayKind);
    m_dayKindList->setCurrentRow(0);
    return page;
}

void TfrmOptions::showDayKind(int kind)
{
    if (kind < 0 || kind > 2)
        return;
    const TOptionValues::TDayKindLook &look = m_values.DayKinds[kind];
    m_dayKindDate->SetFontSpec(look.DateFont);
    m_dayKindText->SetFontSpec(look.TextFont);
    for (TFontPreview *p : {m_dayKindDate, m_dayKindText, m_dayKindColor})
        p->SetBackground(look.Color);
}
