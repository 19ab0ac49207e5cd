#include "options/frmoptions.h"

#include "core/cp932.h"
#include "core/helptopics.h"
#include "core/prompter.h"
#include "options/fontdialog.h"
#include "options/optionsapply.h"
#include "widgets/dialogparts.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

// The strip above a page: two blanks and the node's text on a gradient.
class TOptionsTitle : public QWidget
{
public:
    explicit TOptionsTitle(QWidget *parent) : QWidget(parent)
    {
        QFont f = font();
        f.setBold(true);
        f.setPointSize(f.pointSize() + 2);
        setFont(f);
        setFixedHeight(fontMetrics().height() + 10);
    }
    void setText(const QString &text)
    {
        m_text = text;
        update();
    }
    QString text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QLinearGradient g(0, 0, width(), 0);
        g.setColorAt(0, QColor(0, 0, 0x80));
        g.setColorAt(1, QColor(0xE8, 0xE8, 0xFF));
        p.fillRect(rect(), g);
        p.setPen(Qt::white);
        p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_text);
    }

private:
    QString m_text;
};

TfrmOptions::TfrmOptions(TOptionsTarget &target, TPrompter &prompter, QWidget *parent)
    : QDialog(parent), m_target(target), m_prompter(prompter)
{
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("オプション設定"));
    ChooseFont = [this](TFontSpec &font) { return ChooseFontWithColor(this, font); };
    ChooseColor = [this](TColor &color) { return ChooseColorValue(this, color); };
    ChooseSoundFile = [this](const QString &current) { return ChooseSoundFileName(this, current); };

    m_values = ReadOptionValues(m_target);

    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("tvOptions"));
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(true);
    m_pages = new QStackedWidget(this);
    m_title = new TOptionsTitle(this);

    // The tree, fully expanded; each node shows the page of its name.
    const auto node = [this](QTreeWidgetItem *parentItem, const QString &caption, QWidget *page) {
        auto *item = parentItem ? new QTreeWidgetItem(parentItem, {caption}) : new QTreeWidgetItem(m_tree, {caption});
        m_nodes.append({item, addPage(caption, page)});
        return item;
    };
    QTreeWidgetItem *general = node(nullptr, QStringLiteral("詳細設定"), buildGeneralPage());
    node(general, QStringLiteral("起動時設定"), buildStartupPage());
    node(general, QStringLiteral("ショートカット"), buildShortcutPage());
    node(general, QStringLiteral("予定"), buildSchedulePage());
    node(general, QStringLiteral("備忘録"), buildToDoPage());
    node(nullptr, QStringLiteral("アラーム"), buildAlarmPage());
    QTreeWidgetItem *display = node(nullptr, QStringLiteral("表示"), buildDisplayPage());
    node(display, QStringLiteral("色・フォント１"), buildViewColorsPage());
    node(display, QStringLiteral("色・フォント２ 【ダイアログ関連】"), buildDialogColorsPage());
    node(display, QStringLiteral("色・フォント３ 【カレンダー関連】"), buildCalendarColorsPage());
    node(display, QStringLiteral("色・フォント４ 【休日関連】"), buildDayKindPage());
    node(display, QStringLiteral("カレンダー"), buildCalendarPage());
    node(display, QStringLiteral("エディタ"), buildEditorPage());
    m_tree->expandAll();
    // Wide enough for the longest node, fully expanded.
    int widest = 0;
    for (const auto &[item, page] : m_nodes)
        widest = std::max(widest, m_tree->fontMetrics().horizontalAdvance(item->text(0))
                                      + (item->parent() ? 2 : 1) * m_tree->indentation());
    m_tree->setMinimumWidth(widest + 24);
    m_tree->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *current) {
        for (const auto &[item, page] : m_nodes)
            if (item == current) {
                m_pages->setCurrentWidget(page);
                m_title->setText(QStringLiteral("  ") + item->text(0));
            }
    });
    m_tree->setCurrentItem(general);

    const TDialogButtons row = OkCancelHelpButtons(this, htOptions);
    QDialogButtonBox *buttons = row.box;
    m_btnApply = buttons->addButton(QStringLiteral("適用(&A)"), QDialogButtonBox::ApplyRole);
    m_btnApply->setObjectName(QStringLiteral("btnApply"));
    connect(row.ok, &QPushButton::clicked, this, [this] {
        if (Apply())
            accept();
    });
    connect(row.cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_btnApply, &QPushButton::clicked, this, [this] {
        if (Apply())
            m_btnApply->setEnabled(false);
    });

    auto *right = new QVBoxLayout;
    right->setSpacing(6);
    right->addWidget(m_title);
    right->addWidget(m_pages, 1);
    auto *body = new QHBoxLayout;
    body->addWidget(m_tree);
    body->addLayout(right, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addWidget(buttons);

    // The key typed in the field must not bring the program forward while
    // it is being chosen.
    m_target.ReleaseHotKey();
    m_btnApply->setEnabled(false);
    m_filling = false;
}

TfrmOptions::~TfrmOptions() = default;

QWidget *TfrmOptions::addPage(const QString &caption, QWidget *page)
{
    page->setProperty("pageCaption", caption);
    m_pages->addWidget(page);
    return page;
}

void TfrmOptions::ShowPage(const QString &caption)
{
    for (const auto &[item, page] : m_nodes)
        if (item->text(0) == caption)
            m_tree->setCurrentItem(item);
}

void TfrmOptions::changed()
{
    if (!m_filling)
        m_btnApply->setEnabled(true);
}

bool TfrmOptions::Apply()
{
    for (const QString &text : {m_values.CalendarMemoString, m_values.CalendarScheduleString, m_values.AlarmSoundFileName}) {
        if (const auto bad = FirstCp932Unencodable(text)) {
            m_prompter.Error(UnencodableMessage(*bad));
            return false;
        }
    }
    ApplyOptions(m_values, m_target);
    return true;
}

void TfrmOptions::done(int result)
{
    // Closed without an apply: the stored key is taken again.
    if (result == QDialog::Rejected)
        m_target.RegisterHotKey();
    QDialog::done(result);
}

bool TfrmOptions::pickFont(TFontSpec &font)
{
    TFontSpec chosen = font;
    if (!ChooseFont(chosen))
        return false;
    font = chosen;
    changed();
    return true;
}

bool TfrmOptions::pickColor(TColor &color)
{
    TColor chosen = color;
    if (!ChooseColor(chosen))
        return false;
    color = chosen;
    changed();
    return true;
}
