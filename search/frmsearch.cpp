#include "search/frmsearch.h"
#include "search/kindicon.h"

#include "core/errors.h"
#include "core/helptopics.h"
#include "core/prompter.h"
#include "core/settingskeys.h"
#include "schedule/alarmtimer.h"
#include "search/itemnavigator.h"
#include "search/searchhistory.h"
#include "widgets/helpcontext.h"
#include "widgets/zoautocompletecombobox.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <array>

namespace {

enum TRowRole { rrKind = Qt::UserRole, rrReference, rrSchedule };

QComboBox *numberBox(QWidget *parent, const QString &name, int from, int to)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    for (int n = from; n <= to; ++n)
        box->addItem(QString::number(n), n);
    return box;
}

void selectNumber(QComboBox *box, int n)
{
    const int index = box->findData(n);
    if (index >= 0)
        box->setCurrentIndex(index);
}

struct TTargetDef
{
    const char *name;
    const char *caption;
};
// In the order of TSearchTarget.
constexpr TTargetDef kTargets[stTargetCount] = {
    {"chkSchedule", "予定(&Y)"},        {"chkMemo", "メモ(&M)"}, {"chkMonthlyMemo", "今月のメモ(&G)"},
    {"chkNotebook", "雑記帳(&D)"},       {"chkToDo", "備忘録(&B)"}, {"chkNote", "ノート(&N)"},
};

} // namespace

TfrmSearch::TfrmSearch(TAlarmTimer &schedules, const TDataFolderPaths &folder, TItemNavigator &navigator,
                       TPrompter &prompter, const QDate &selectedDate, QWidget *parent)
    : QDialog(parent), m_schedules(schedules), m_folder(folder), m_navigator(navigator), m_prompter(prompter)
{
    setObjectName(QStringLiteral("frmSearch"));
    setWindowTitle(QStringLiteral("検索"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    // Drawn once; a search may list thousands of rows.
    for (size_t k = 0; k < m_icons.size(); ++k)
        m_icons[k] = SearchKindIcon(TSearchKind(k));
    buildWidgets(selectedDate);
    m_history = TSearchHistory::Read();
    m_cmbSearchText->addItems(m_history);
    m_cmbSearchText->setEditText(QString());
    readSettings();
    applyAlwaysOnTop();
    connect(&m_schedules, &TAlarmTimer::Changed, this, &TfrmSearch::forgetDeletedSchedules);
}

TfrmSearch::~TfrmSearch()
{
    stopSearch();
    // A stopped search looks at its flag before every item; it ends at once.
    for (QThread *thread : std::as_const(m_threads)) {
        thread->wait();
        delete thread;
    }
}

void TfrmSearch::buildWidgets(const QDate &selectedDate)
{
    auto *layout = new QVBoxLayout(this);

    auto *top = new QHBoxLayout;
    auto *fields = new QVBoxLayout;
    auto *wordRow = new QHBoxLayout;
    m_cmbSearchText = new TZoAutoCompleteComboBox(this);
    m_cmbSearchText->setObjectName(QStringLiteral("cmbSearchText"));
    m_cmbSearchText->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *wordLabel = new QLabel(QStringLiteral("検索する語(&T)："), this);
    wordLabel->setBuddy(m_cmbSearchText);
    wordRow->addWidget(wordLabel);
    wordRow->addWidget(m_cmbSearchText, 1);
    fields->addLayout(wordRow);

    auto *boxes = new QHBoxLayout;
    auto *options = new QGroupBox(QStringLiteral("ｵﾌﾟｼｮﾝ"), this);
    auto *optionsLayout = new QVBoxLayout(options);
    m_chkMatchCase = new QCheckBox(QStringLiteral("大・小文字の区別(&O)"), options);
    m_chkMatchCase->setObjectName(QStringLiteral("chkMatchCase"));
    m_chkWholeWord = new QCheckBox(QStringLiteral("完全に一致する単語(&W)"), options);
    m_chkWholeWord->setObjectName(QStringLiteral("chkWholeWord"));
    optionsLayout->addWidget(m_chkMatchCase);
    optionsLayout->addWidget(m_chkWholeWord);
    optionsLayout->addStretch(1);
    boxes->addWidget(options);
    auto *targets = new QGroupBox(QStringLiteral("検索対象"), this);
    auto *targetsLayout = new QGridLayout(targets);
    for (int t = 0; t < stTargetCount; ++t) {
        m_chkTargets[t] = new QCheckBox(QString::fromUtf8(kTargets[t].caption), targets);
        m_chkTargets[t]->setObjectName(QString::fromLatin1(kTargets[t].name));
        targetsLayout->addWidget(m_chkTargets[t], t / 3, t % 3);
    }
    boxes->addWidget(targets, 1);
    fields->addLayout(boxes);

    auto *periodRow = new QHBoxLayout;
    m_chkPeriod = new QCheckBox(QStringLiteral("期間"), this);
    m_chkPeriod->setObjectName(QStringLiteral("chkPeriod"));
    m_cmbStartYear = numberBox(this, QStringLiteral("cmbStartYear"), 1900, 2099);
    m_cmbStartMonth = numberBox(this, QStringLiteral("cmbStartMonth"), 1, 12);
    m_cmbEndYear = numberBox(this, QStringLiteral("cmbEndYear"), 1900, 2099);
    m_cmbEndMonth = numberBox(this, QStringLiteral("cmbEndMonth"), 1, 12);
    for (QComboBox *box : {m_cmbStartYear, m_cmbEndYear})
        selectNumber(box, selectedDate.year());
    for (QComboBox *box : {m_cmbStartMonth, m_cmbEndMonth})
        selectNumber(box, selectedDate.month());
    periodRow->addWidget(m_chkPeriod);
    periodRow->addWidget(m_cmbStartYear);
    periodRow->addWidget(new QLabel(QStringLiteral("年"), this));
    periodRow->addWidget(m_cmbStartMonth);
    periodRow->addWidget(new QLabel(QStringLiteral("月 ～ "), this));
    periodRow->addWidget(m_cmbEndYear);
    periodRow->addWidget(new QLabel(QStringLiteral("年"), this));
    periodRow->addWidget(m_cmbEndMonth);
    periodRow->addWidget(new QLabel(QStringLiteral("月"), this));
    periodRow->addStretch(1);
    m_chkAlwaysOnTop = new QCheckBox(QStringLiteral("常に手前に表示(&A)"), this);
    m_chkAlwaysOnTop->setObjectName(QStringLiteral("chkAlwaysOnTop"));
    periodRow->addWidget(m_chkAlwaysOnTop);
    fields->addLayout(periodRow);
    top->addLayout(fields, 1);

    auto *buttons = new QVBoxLayout;
    m_btnSearch = new QPushButton(QStringLiteral("検索開始(&F)"), this);
    m_btnSearch->setObjectName(QStringLiteral("btnSearch"));
    m_btnSearch->setDefault(true);
    m_btnOK = new QPushButton(QStringLiteral("閉じる(&C)"), this);
    m_btnOK->setObjectName(QStringLiteral("btnOK"));
    m_btnHelp = new QPushButton(QStringLiteral("ﾍﾙﾌﾟ(&H)"), this);
    m_btnHelp->setObjectName(QStringLiteral("btnHelp"));
    ConnectHelpButton(m_btnHelp, htSearch);
    buttons->addWidget(m_btnSearch);
    buttons->addWidget(m_btnOK);
    buttons->addWidget(m_btnHelp);
    buttons->addStretch(1);
    top->addLayout(buttons);
    layout->addLayout(top);

    auto *resultRow = new QHBoxLayout;
    auto *resultLabel = new QLabel(QStringLiteral("検索結果一覧(&I)："), this);
    m_searching = new QLabel(QStringLiteral("検索中…"), this);
    m_searching->setObjectName(QStringLiteral("lblSearching"));
    m_searching->setVisible(false);
    resultRow->addWidget(resultLabel);
    resultRow->addStretch(1);
    resultRow->addWidget(m_searching);
    layout->addLayout(resultRow);
    m_lvSearchResult = new QTreeWidget(this);
    m_lvSearchResult->setObjectName(QStringLiteral("lvSearchResult"));
    m_lvSearchResult->setHeaderLabels({QStringLiteral("項目"), QStringLiteral("内容")});
    m_lvSearchResult->setRootIsDecorated(false);
    m_lvSearchResult->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lvSearchResult->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lvSearchResult->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lvSearchResult->setUniformRowHeights(true);
    m_lvSearchResult->setColumnWidth(0, 200);
    m_lvSearchResult->setContextMenuPolicy(Qt::CustomContextMenu);
    resultLabel->setBuddy(m_lvSearchResult);
    layout->addWidget(m_lvSearchResult, 1);

    m_acShowItem = new QAction(QStringLiteral("表示(&S)"), this);
    m_acShowItem->setObjectName(QStringLiteral("pmnuShow"));
    m_acShowItem->setEnabled(false);
    connect(m_acShowItem, &QAction::triggered, this, &TfrmSearch::ShowSelectedItem);
    connect(m_lvSearchResult, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        QMenu menu(this);
        menu.addAction(m_acShowItem);
        menu.setDefaultAction(m_acShowItem);
        menu.exec(m_lvSearchResult->viewport()->mapToGlobal(at));
    });
    connect(m_lvSearchResult, &QTreeWidget::itemSelectionChanged, this,
            [this] { m_acShowItem->setEnabled(!m_lvSearchResult->selectedItems().isEmpty()); });
    connect(m_lvSearchResult, &QTreeWidget::itemDoubleClicked, this, [this] { ShowSelectedItem(); });
    connect(m_lvSearchResult, &QTreeWidget::itemActivated, this, [this] { ShowSelectedItem(); });

    connect(m_btnSearch, &QPushButton::clicked, this, &TfrmSearch::StartSearch);
    connect(m_btnOK, &QPushButton::clicked, this, &TfrmSearch::reject);
    connect(m_cmbSearchText, &QComboBox::editTextChanged, this, &TfrmSearch::textChanged);
    connect(m_chkPeriod, &QCheckBox::toggled, this, &TfrmSearch::periodToggled);
    connect(m_chkAlwaysOnTop, &QCheckBox::clicked, this, &TfrmSearch::applyAlwaysOnTop);
    resize(560, 420);
}

void TfrmSearch::readSettings()
{
    m_chkMatchCase->setChecked(setting::SearchMatchCase());
    m_chkWholeWord->setChecked(setting::SearchWholeWord());
    m_chkTargets[stSchedule]->setChecked(setting::SearchSchedules());
    m_chkTargets[stMemo]->setChecked(setting::SearchMemos());
    m_chkTargets[stMonthlyMemo]->setChecked(setting::SearchMonthlyMemos());
    m_chkTargets[stNotebook]->setChecked(setting::SearchNotebook());
    m_chkTargets[stToDo]->setChecked(setting::SearchToDo());
    m_chkTargets[stNote]->setChecked(setting::SearchNote());
    m_chkPeriod->setChecked(setting::SearchPeriod());
    periodToggled(m_chkPeriod->isChecked());
    m_chkAlwaysOnTop->setChecked(setting::SearchAlwaysOnTop());
}

void TfrmSearch::writeSettings()
{
    TSearchHistory::Write(m_history);
    setting::SetSearchMatchCase(m_chkMatchCase->isChecked());
    setting::SetSearchWholeWord(m_chkWholeWord->isChecked());
    setting::SetSearchSchedules(m_chkTargets[stSchedule]->isChecked());
    setting::SetSearchMemos(m_chkTargets[stMemo]->isChecked());
    setting::SetSearchMonthlyMemos(m_chkTargets[stMonthlyMemo]->isChecked());
    setting::SetSearchNotebook(m_chkTargets[stNotebook]->isChecked());
    setting::SetSearchToDo(m_chkTargets[stToDo]->isChecked());
    setting::SetSearchNote(m_chkTargets[stNote]->isChecked());
    setting::SetSearchPeriod(m_chkPeriod->isChecked());
    setting::SetSearchAlwaysOnTop(m_chkAlwaysOnTop->isChecked());
}

void TfrmSearch::applyAlwaysOnTop()
{
    const bool on = m_chkAlwaysOnTop->isChecked();
    if (bool(windowFlags() & Qt::WindowStaysOnTopHint) == on)
        return;
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (visible)
        show(); // changing the flags hides a shown window
}

void TfrmSearch::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    applyAlwaysOnTop();
    m_btnSearch->setEnabled(!m_cmbSearchText->currentText().isEmpty());
    m_cmbSearchText->setFocus();
}

void TfrmSearch::textChanged(const QString &text)
{
    stopSearch();
    m_lvSearchResult->clear();
    m_btnSearch->setEnabled(!text.isEmpty());
}

void TfrmSearch::periodToggled(bool on)
{
    for (QComboBox *box : {m_cmbStartYear, m_cmbStartMonth, m_cmbEndYear, m_cmbEndMonth})
        box->setEnabled(on);
}

TSearchRequest TfrmSearch::request() const
{
    TSearchRequest r = SearchRequestForFolder(m_folder, m_cmbSearchText->currentText(),
                                              {m_chkMatchCase->isChecked(), m_chkWholeWord->isChecked()});
    for (int t = 0; t < stTargetCount; ++t)
        r.Targets[t] = m_chkTargets[t]->isChecked();
    if (m_chkPeriod->isChecked())
        r.Period = TSearchPeriod{m_cmbStartYear->currentData().toInt(), m_cmbStartMonth->currentData().toInt(),
                                 m_cmbEndYear->currentData().toInt(), m_cmbEndMonth->currentData().toInt()};
    return r;
}

void TfrmSearch::StartSearch()
{
    const QString word = m_cmbSearchText->currentText();
    if (word.isEmpty())
        return;
    const TSearchRequest r = request();
    if (!AnyTarget(r)) {
        m_prompter.Info(QString::fromUtf8(kNoTargetMessage));
        return;
    }
    TSearchHistory::Remember(m_history, word);
    {
        const QSignalBlocker quiet(m_cmbSearchText);
        m_cmbSearchText->clear();
        m_cmbSearchText->addItems(m_history);
        m_cmbSearchText->setCurrentIndex(0);
    }
    m_navigator.SaveUnsavedTexts();

    stopSearch();
    m_lvSearchResult->clear();
    m_found = 0;
    setCursor(Qt::WaitCursor);
    m_searching->setVisible(true);

    const quint64 generation = ++m_generation;
    m_stop = std::make_shared<std::atomic<bool>>(false);
    const QList<TScheduleSnapshot> schedules = r.Targets[stSchedule] ? SnapshotSchedules(m_schedules.AlarmList())
                                                                     : QList<TScheduleSnapshot>();
    QPointer<TfrmSearch> self(this);
    QThread *thread = QThread::create([r, schedules, stop = m_stop, generation, self] {
        RunSearch(r, schedules, [&](TSearchTarget, QList<TSearchRow> rows) {
            if (rows.isEmpty())
                return;
            // Queued to the window's thread; a window already gone gets nothing.
            QMetaObject::invokeMethod(self.data(), [self, generation, rows = std::move(rows)] {
                if (self)
                    self->appendRows(generation, rows);
            }, Qt::QueuedConnection);
        }, stop.get());
    });
    connect(thread, &QThread::finished, this, [this, thread, generation] {
        m_threads.removeOne(thread);
        thread->deleteLater();
        searchEnded(generation);
    });
    m_threads << thread;
    m_running = thread;
    thread->start();
}

void TfrmSearch::appendRows(quint64 generation, const QList<TSearchRow> &rows)
{
    if (generation != m_generation)
        return;
    QList<QTreeWidgetItem *> items;
    items.reserve(rows.size());
    for (const TSearchRow &row : rows) {
        auto *item = new QTreeWidgetItem({row.Caption, row.Content});
        item->setIcon(0, m_icons[size_t(row.Kind)]);
        item->setData(0, rrKind, int(row.Kind));
        item->setData(0, rrReference, row.Reference);
        // A schedule deleted while the search ran is already forgotten.
        const bool alive = row.Schedule && m_schedules.AlarmList().IndexOf(row.Schedule) >= 0;
        item->setData(0, rrSchedule, alive ? quintptr(row.Schedule) : quintptr(0));
        items << item;
    }
    m_lvSearchResult->addTopLevelItems(items);
    m_found += int(items.size());
}

void TfrmSearch::searchEnded(quint64 generation)
{
    if (generation != m_generation || !m_running)
        return;
    m_running = nullptr;
    unsetCursor();
    m_searching->setVisible(false);
    const bool stopped = m_stop && m_stop->load();
    Q_EMIT SearchFinished();
    if (!stopped && m_found == 0)
        m_prompter.Info(QString::fromUtf8(kNotFoundMessage));
}

void TfrmSearch::stopSearch()
{
    if (!m_running)
        return;
    m_stop->store(true);
    ++m_generation; // what the stopped search still sends is dropped
    m_running = nullptr;
    unsetCursor();
    m_searching->setVisible(false);
}

const TAlarm2 *TfrmSearch::RowSchedule(const QTreeWidgetItem *item)
{
    return item ? reinterpret_cast<const TAlarm2 *>(item->data(0, rrSchedule).value<quintptr>()) : nullptr;
}

void TfrmSearch::ForgetSchedule(const TAlarm2 *schedule)
{
    for (int i = 0; i < m_lvSearchResult->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = m_lvSearchResult->topLevelItem(i);
        if (schedule && RowSchedule(item) == schedule)
            item->setData(0, rrSchedule, quintptr(0));
    }
}

void TfrmSearch::forgetDeletedSchedules()
{
    const TAlarmList &list = m_schedules.AlarmList();
    for (int i = 0; i < m_lvSearchResult->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = m_lvSearchResult->topLevelItem(i);
        const TAlarm2 *schedule = RowSchedule(item);
        if (schedule && list.IndexOf(schedule) < 0)
            item->setData(0, rrSchedule, quintptr(0));
    }
}

void TfrmSearch::ShowSelectedItem()
{
    QTreeWidgetItem *item = m_lvSearchResult->currentItem();
    if (!item || !item->isSelected())
        return;
    const QString word = m_cmbSearchText->currentText();
    const TFindOptions options{m_chkMatchCase->isChecked(), m_chkWholeWord->isChecked()};
    const QString reference = item->data(0, rrReference).toString();
    switch (TSearchKind(item->data(0, rrKind).toInt())) {
    case skDailyMemo:
        m_navigator.ShowDay(QDate::fromString(reference, QStringLiteral("yyyy/MM/dd")), word, options);
        break;
    case skMonthlyMemo:
        m_navigator.ShowMonthlyMemo(QDate::fromString(reference, QStringLiteral("yyyy/MM/dd")), word, options);
        break;
    case skNotebook:
        m_navigator.ShowNotebook(word, options);
        break;
    case skToDo:
        m_navigator.ShowToDo(item->text(1));
        break;
    case skNote:
        m_navigator.ShowNotePage(reference, word, options);
        break;
    case skSchedule:
        m_navigator.ShowSchedule(RowSchedule(item), word, options);
        break;
    }
    m_lvSearchResult->setCurrentItem(item);
    item->setSelected(true);
    m_lvSearchResult->scrollToItem(item);
}

void TfrmSearch::reject()
{
    // "閉じる(&C)" and Esc: the word and the rows go, then the window.
    stopSearch();
    {
        const QSignalBlocker quiet(m_cmbSearchText);
        m_cmbSearchText->setEditText(QString());
    }
    m_lvSearchResult->clear();
    close();
}

void TfrmSearch::closeEvent(QCloseEvent *event)
{
    stopSearch();
    try {
        writeSettings();
    } catch (const ESettingsWriteError &e) {
        m_prompter.Error(e.message());
    }
    // Not QDialog's: it would reject, and rejecting here closes.
    event->accept();
}
