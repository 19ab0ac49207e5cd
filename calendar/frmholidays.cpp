#include "calendar/frmholidays.h"

#include "calendar/dateex.h"
#include "calendar/frmsetupholidays.h"
#include "calendar/holidaytable.h"
#include "core/global.h"
#include "core/helptopics.h"
#include "core/prompter.h"
#include "widgets/dialogparts.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kRuleRole = Qt::UserRole;
constexpr int kDateColumnWidth = 155;

TZoDayItem *ruleOf(const QTreeWidgetItem *item)
{
    return reinterpret_cast<TZoDayItem *>(item->data(0, kRuleRole).value<quintptr>());
}

// Object names of each tab: the page, its view, and its add, edit and delete
// buttons.
const char *const kTabNames[kHolidayTabCount][5] = {
    {"tsDaysOff", "lvDaysOff", "btnAddOffDay", "btnEditOffDay", "btnDeleteOffDay"},
    {"tsSpecialDays", "lvSpecialDays", "btnAddSpecialDay", "btnEditSpecialDay", "btnDeleteSpecialDay"},
    {"tsHolidays", "lvHolidays", "btnAddHoliday", "btnEditHoliday", "btnDeleteHoliday"},
};

} // namespace

TfrmHolidays::TfrmHolidays(TZoCustomDateEx &dateEx, const TDataFolderPaths &folder, TPrompter &prompter,
                           const QDate &today, QWidget *parent)
    : QDialog(parent), m_dateEx(dateEx), m_folder(folder), m_prompter(prompter), m_today(today)
{
    setObjectName(QStringLiteral("TfrmHolidays"));
    setWindowTitle(QStringLiteral("休日・祝日設定"));

    const TZoDayItemList *sources[kHolidayTabCount] = {dateEx.CustomDayOffList(), dateEx.SpecialDayList(),
                                                        dateEx.HolidayList()};
    m_pgHolidays = new QTabWidget(this);
    m_pgHolidays->setObjectName(QStringLiteral("pgHolidays"));
    for (int t = 0; t < kHolidayTabCount; ++t) {
        const auto tab = THolidayTab(t);
        m_tabs[size_t(t)].list = new TZoDayItemList(this);
        // The copy is reversed; OK reverses it back.
        m_tabs[size_t(t)].list->CopyFrom(*sources[t]);
        m_pgHolidays->addTab(createTab(tab, kTabNames[t]), HolidayTabTexts(tab).Caption);
    }

    const TDialogButtons buttons = OkCancelHelpButtons(this, htHolidayDialogs);
    connect(buttons.ok, &QPushButton::clicked, this, &TfrmHolidays::pressOK);
    connect(buttons.cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pgHolidays, 1);
    layout->addWidget(buttons.box);

    for (int t = 0; t < kHolidayTabCount; ++t)
        fillView(THolidayTab(t));
    m_pgHolidays->setCurrentIndex(htDaysOff);
    m_tabs[htDaysOff].view->setFocus();
    resize(600, 420);
}

TfrmHolidays::~TfrmHolidays() = default;

QWidget *TfrmHolidays::createTab(THolidayTab tab, const char *const names[5])
{
    auto *page = new QWidget;
    page->setObjectName(QString::fromLatin1(names[0]));
    TTab &t = m_tabs[size_t(tab)];

    t.view = new QTreeWidget(page);
    t.view->setObjectName(QString::fromLatin1(names[1]));
    t.view->setColumnCount(2);
    t.view->setHeaderLabels({QStringLiteral("日付"), QStringLiteral("内容")});
    t.view->setRootIsDecorated(false);
    t.view->setItemsExpandable(false);
    t.view->setUniformRowHeights(true);
    t.view->setAllColumnsShowFocus(true);
    t.view->setSelectionBehavior(QAbstractItemView::SelectRows);
    t.view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    t.view->header()->setSectionsClickable(false);
    t.view->header()->setSectionsMovable(false);
    t.view->setColumnWidth(0, kDateColumnWidth);
    t.view->setColumnWidth(1, 120);
    // The selection stays visible while a button has the focus.
    QPalette pal = t.view->palette();
    pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Highlight));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText, pal.color(QPalette::Active, QPalette::HighlightedText));
    t.view->setPalette(pal);
    connect(t.view, &QTreeWidget::itemDoubleClicked, this, [this, tab] { editRule(tab); });

    auto makeButton = [page](const char *name, const char *caption) {
        auto *button = new QPushButton(QString::fromUtf8(caption), page);
        button->setObjectName(QString::fromLatin1(name));
        button->setAutoDefault(false);
        return button;
    };
    t.add = makeButton(names[2], "追加(&A)");
    t.edit = makeButton(names[3], "編集(&E)");
    t.remove = makeButton(names[4], "削除(&D)");
    connect(t.add, &QPushButton::clicked, this, [this, tab] { addRule(tab); });
    connect(t.edit, &QPushButton::clicked, this, [this, tab] { editRule(tab); });
    connect(t.remove, &QPushButton::clicked, this, [this, tab] { deleteRules(tab); });

    auto *buttonColumn = new QVBoxLayout;
    buttonColumn->addWidget(t.add);
    buttonColumn->addWidget(t.edit);
    buttonColumn->addWidget(t.remove);
    if (tab == htHolidays) {
        QPushButton *defaults = makeButton("btnDefaultHolidays", "デフォルト(&F)");
        defaults->setToolTip(DefaultHolidaysHint().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        connect(defaults, &QPushButton::clicked, this, &TfrmHolidays::restoreDefaults);
        buttonColumn->addSpacing(12);
        buttonColumn->addWidget(defaults);
    }
    buttonColumn->addStretch(1);

    auto *layout = new QHBoxLayout(page);
    layout->addWidget(t.view, 1);
    layout->addLayout(buttonColumn);
    return page;
}

TZoDayItemList &TfrmHolidays::WorkingList(THolidayTab tab) const
{
    return *m_tabs[size_t(tab)].list;
}

TZoDayItem *TfrmHolidays::RuleAt(THolidayTab tab, int row) const
{
    const QTreeWidgetItem *item = m_tabs[size_t(tab)].view->topLevelItem(row);
    return item ? ruleOf(item) : nullptr;
}

void TfrmHolidays::fillView(THolidayTab tab)
{
    QTreeWidget *view = m_tabs[size_t(tab)].view;
    const TZoDayItemList &list = WorkingList(tab);
    // The row that was selected, or the first; none in an empty view.
    int position = view->topLevelItemCount() == 0 ? -1 : 0;
    if (position == 0) {
        const QList<QTreeWidgetItem *> selected = view->selectedItems();
        if (!selected.isEmpty())
            position = view->indexOfTopLevelItem(selected.first());
    }
    view->clear();
    QList<QTreeWidgetItem *> rows;
    for (int i : DayRuleRowOrder(list)) {
        TZoDayItem *rule = list.Items(i);
        auto *row = new QTreeWidgetItem({rule->DisplayText(), rule->DayText});
        row->setData(0, kRuleRole, QVariant::fromValue(reinterpret_cast<quintptr>(rule)));
        rows << row;
    }
    view->addTopLevelItems(rows);
    // A rule with a last year writes a longer date than the column's usual
    // width holds.
    view->resizeColumnToContents(0);
    view->setColumnWidth(0, std::max(kDateColumnWidth, view->columnWidth(0) + 8));
    if (position != -1 && !rows.isEmpty()) {
        QTreeWidgetItem *row = rows[std::min(position, int(rows.size()) - 1)];
        view->setCurrentItem(row);
        view->scrollToItem(row);
    }
    view->setFocus();
}

int TfrmHolidays::runEditor(TfrmSetupHolidays &editor)
{
    const int result = RunEditor ? RunEditor(editor) : editor.exec();
    // Some window managers hand the focus to the main window when the editor
    // closes, where this dialog blocks every key; the user goes on here.
    activateWindow();
    return result;
}

void TfrmHolidays::addRule(THolidayTab tab)
{
    const THolidayTabTexts texts = HolidayTabTexts(tab);
    TZoDayItem rule(m_today.year(), m_today.month(), m_today.day(), texts.NewRuleText);
    TfrmSetupHolidays editor(m_prompter, m_today, this);
    editor.setWindowTitle(texts.AddTitle);
    editor.SetRule(&rule);
    if (runEditor(editor) == QDialog::Accepted)
        WorkingList(tab).Add(rule);
    fillView(tab);
}

void TfrmHolidays::editRule(THolidayTab tab)
{
    QTreeWidget *view = m_tabs[size_t(tab)].view;
    const QList<QTreeWidgetItem *> selected = view->selectedItems();
    if (selected.isEmpty())
        return;
    QTreeWidgetItem *item = selected.contains(view->currentItem()) ? view->currentItem() : selected.first();
    TfrmSetupHolidays editor(m_prompter, m_today, this);
    editor.setWindowTitle(HolidayTabTexts(tab).EditTitle);
    editor.SetRule(ruleOf(item));
    runEditor(editor);
    fillView(tab);
}

void TfrmHolidays::deleteRules(THolidayTab tab)
{
    QTreeWidget *view = m_tabs[size_t(tab)].view;
    QList<TZoDayItem *> rules;
    QStringList texts;
    for (int row = 0; row < view->topLevelItemCount(); ++row) {
        QTreeWidgetItem *item = view->topLevelItem(row);
        if (item->isSelected()) {
            rules << ruleOf(item);
            texts << rules.last()->DayText;
        }
    }
    if (rules.isEmpty())
        return;
    if (GetDeleteMessage() && !m_prompter.Confirm(DeleteDayRulesQuestion(texts)))
        return;
    TZoDayItemList &list = WorkingList(tab);
    for (auto it = rules.crbegin(); it != rules.crend(); ++it)
        list.Remove(*it);
    fillView(tab);
}

void TfrmHolidays::restoreDefaults()
{
    if (!m_prompter.Confirm(DefaultHolidaysQuestion()))
        return;
    // Reversed like every working list, so that OK stores the table in the
    // order a new data folder gets it.
    TZoDayItemList table;
    FillBuiltInHolidays(table);
    WorkingList(htHolidays).CopyFrom(table);
    fillView(htHolidays);
}

void TfrmHolidays::pressOK()
{
    if (CommitDayRules(m_dateEx, m_folder, WorkingList(htHolidays), WorkingList(htDaysOff), WorkingList(htSpecialDays),
                       m_prompter))
        accept();
}
