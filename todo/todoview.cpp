#include "todo/todoview.h"

#include "core/clock.h"
#include "core/datetime.h"
#include "core/settingskeys.h"
#include "todo/frmtodo.h"
#include "todo/todoitemdrawer.h"
#include "todo/todolistmodel.h"
#include "todo/todorules.h"
#include "todo/todotimer.h"
#include "todo/zochecklistbox.h"
#include "widgets/fontconv.h"
#include "widgets/panellayout.h"

#include <algorithm>

#include <QAction>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The limit and completed columns before the user sizes them.
constexpr int kInitialColumnWidth = 100;

} // namespace

TToDoView::TToDoView(TToDoTimer &store, TPrompter &prompter, const TClock &clock, std::function<bool()> save,
                     QWidget *parent)
    : QWidget(parent), m_store(store), m_prompter(prompter), m_clock(clock),
      // The list's picture is brought up to date before the file is written:
      // a sort or a tick shows at once, not after the disk.
      m_commands(store, prompter, clock, [this, save = std::move(save)] {
          if (m_list && m_list->isVisible())
              QCoreApplication::sendPostedEvents(m_list->window(), QEvent::UpdateRequest);
          return save ? save() : true;
      })
{
    setObjectName(QStringLiteral("pgToDo"));
    RunDialog = [](TfrmToDo &dialog) { return dialog.exec() == QDialog::Accepted; };

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    m_buttons = new QWidget(this);
    m_buttons->setObjectName(QStringLiteral("pnlToDoButtons"));
    layout->addWidget(m_buttons);

    m_list = new TZoCheckListBox(this);
    m_list->setObjectName(QStringLiteral("chklstToDo"));
    m_list->header()->setObjectName(QStringLiteral("hdrToDo"));
    // The extent is the ToDo columns' and the widest text's, set below.
    m_list->AutoResize = false;
    m_model = new TToDoListModel(store, this);
    m_list->setModel(m_model);
    m_drawer = std::make_unique<TToDoItemDrawer>(*m_list, *m_model, clock);
    m_list->OnDrawItem = [this](QPainter &p, const QRect &r, const QModelIndex &i, bool selected) {
        m_drawer->Draw(p, r, i, selected);
    };
    layout->addWidget(m_list, 1);

    QHeaderView *header = m_list->header();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(false);
    header->setMinimumSectionSize(8);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    fixedSections();
    header->setSectionResizeMode(tsLimit, QHeaderView::Interactive);
    header->setSectionResizeMode(tsCompleted, QHeaderView::Interactive);
    // A limit or stamp with its time fits whole at first, whatever the font.
    const int stampWidth = m_list->fontMetrics().horizontalAdvance(QStringLiteral("0000/00/00 00:00")) + 12;
    header->resizeSection(tsLimit, std::max(kInitialColumnWidth, stampWidth));
    header->resizeSection(tsCompleted, std::max(kInitialColumnWidth, stampWidth));
    connect(header, &QHeaderView::sectionClicked, this, [this](int section) {
        m_commands.Sort(section);
        Q_EMIT commandStatesChanged();
    });
    connect(header, &QHeaderView::sectionResized, this, [this](int section) {
        if (section == tsLimit || section == tsCompleted) {
            updateExtent();
            m_list->viewport()->update();
        }
    });

    connect(m_list, &TZoCheckListBox::OnClickCheck, this, [this](int row) {
        if (TToDo *item = m_model->itemAt(row)) {
            m_commands.SetChecked(*item, !item->Checked);
            Q_EMIT commandStatesChanged();
        }
    });
    // The selection is the item's, not the row's: it stays on the item when
    // the list is sorted or another item is added.
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, [this] { m_keepSelected = m_current; });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        requestMeasure();
        if (m_keepSelected && m_model->rowOf(m_keepSelected) >= 0)
            SelectItem(m_keepSelected);
        m_keepSelected = nullptr;
        Q_EMIT commandStatesChanged();
    });
    connect(m_model, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &from) {
        // An edited text may be the widest now.
        if (const TToDo *item = m_model->itemAt(from.row())) {
            const int width = m_list->fontMetrics().horizontalAdvance(item->Text + QLatin1Char('x'));
            if (width > m_widestText) {
                m_widestText = width;
                updateExtent();
            }
        }
    });
    // Taken when the selection moves, not when the list is about to change:
    // by then the rows may already stand for other items.
    connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &current) {
        m_current = m_model->itemAt(current.row());
        Q_EMIT commandStatesChanged();
    });
    connect(m_list, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            Q_EMIT editRequested();
    });
    m_list->viewport()->installEventFilter(this);
    m_list->installEventFilter(this);
    requestMeasure();

    // A limit passes while the list is up: its row turns red within the
    // minute, without anything else happening.
    auto *minute = new QTimer(this);
    minute->setInterval(30000);
    connect(minute, &QTimer::timeout, this, [this] {
        if (m_list->isVisible())
            m_list->viewport()->update();
    });
    minute->start();
}

TToDoView::~TToDoView() = default;

void TToDoView::SetActions(QAction *acNew, QAction *acEdit, QAction *acDelete, QAction *acDeleteChecked)
{
    auto *row = new QHBoxLayout(m_buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    const std::pair<QAction *, const char *> buttons[] = {{acNew, "新規作成"}, {acEdit, "編集"}, {acDelete, "削除"}};
    for (const auto &entry : buttons) {
        // A plain name, not a structured binding: clang before 16 cannot
        // capture one in the lambda below.
        QAction *const command = entry.first;
        // The button's own caption; it follows the command's state.
        auto *proxy = new QAction(QString::fromUtf8(entry.second), m_buttons);
        proxy->setToolTip(command->toolTip());
        proxy->setEnabled(command->isEnabled());
        connect(proxy, &QAction::triggered, command, &QAction::trigger);
        connect(command, &QAction::changed, proxy, [proxy, command] {
            proxy->setEnabled(command->isEnabled());
            proxy->setToolTip(command->toolTip());
        });
        auto *button = new QToolButton(m_buttons);
        button->setObjectName(QStringLiteral("btn_") + command->objectName());
        button->setDefaultAction(proxy);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setMinimumWidth(72);
        row->addWidget(button);
    }
    row->addStretch(1);

    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("pmnuToDo"));
    m_popup->addAction(acNew);
    m_popup->addAction(acEdit);
    m_popup->addSeparator();
    m_popup->addAction(acDelete);
    m_popup->addAction(acDeleteChecked);
    connect(m_popup, &QMenu::aboutToShow, this, [this] { Q_EMIT commandStatesChanged(); });
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_list, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { m_popup->popup(m_list->viewport()->mapToGlobal(pos)); });
}

void TToDoView::RestoreLayout()
{
    QHeaderView *header = m_list->header();
    if (header->count() > 4) {
        // The page starts its two date columns as wide as a date and time in
        // its font; a stored width narrower than that would cut every
        // deadline short, as the default of 100 does in a CJK font.
        header->resizeSection(2, std::max(setting::ToDoHeaderLimitDateWidth(), header->sectionSize(2)));
        header->resizeSection(3, std::max(setting::ToDoHeaderLimitTimeWidth(), header->sectionSize(3)));
        header->resizeSection(4, setting::ToDoHeaderCheckedDateTimeWidth());
    }
    ApplyStoredFont(m_list, setting::ToDoListFont());
    WatchLayout(m_list, this);
}

void TToDoView::SaveLayout() const
{
    if (!LaidOut(m_list) || m_list->header()->count() <= 4)
        return;
    setting::SetToDoHeaderLimitDateWidth(m_list->header()->sectionSize(2));
    setting::SetToDoHeaderLimitTimeWidth(m_list->header()->sectionSize(3));
    setting::SetToDoHeaderCheckedDateTimeWidth(m_list->header()->sectionSize(4));
}

void TToDoView::ApplySettings()
{
    QFont font = m_list->font();
    QColor color = m_list->palette().color(QPalette::Text);
    const QString stored = setting::ToDoListFont();
    int height = 20;
    if (ApplyFontSetting(stored, font, color)) {
        m_list->setFont(font);
        QPalette p = m_list->palette();
        p.setColor(QPalette::Text, color);
        m_list->setPalette(p);
        height = QFontMetrics(font).boundingRect(QStringLiteral("むWg")).height();
    }
    // The marks and the text always fit, whatever the font.
    height = std::max({height, TToDoItemDrawer::kMarkHeight + 4, m_list->fontMetrics().height() + 2});
    m_list->SetItemHeight(height);
    m_drawer->ScratchOut = setting::ScratchOutCheckedToDoItems();
    fixedSections();
    m_measured.clear(); // another font, other widths
    requestMeasure();
    m_list->viewport()->update();
}

void TToDoView::fixedSections()
{
    QHeaderView *header = m_list->header();
    header->setSectionResizeMode(tsCheck, QHeaderView::Fixed);
    header->setSectionResizeMode(tsMarks, QHeaderView::Fixed);
    header->resizeSection(tsCheck, m_list->CheckWidth() + 4);
    header->resizeSection(tsMarks, TToDoItemDrawer::kMarkWidth * 2 + 4);
}

void TToDoView::requestMeasure()
{
    // Two thousand texts take longer to measure than the page takes to
    // show: they are measured just after the list's next picture, and the
    // scroll extent follows a moment later.
    m_measurePending = true;
    m_list->viewport()->update();
}

void TToDoView::measureTexts()
{
    m_measurePending = false;
    // Each text is measured once for as long as it stays: a sort, a tick or
    // another item's change measures nothing again.
    const QFontMetrics fm = m_list->fontMetrics();
    QHash<const TToDo *, TMeasured> measured;
    measured.reserve(m_store.Items().Display.size());
    int widest = 0;
    for (const TToDo *item : m_store.Items().Display) {
        const auto known = m_measured.constFind(item);
        const TMeasured m = known != m_measured.cend() && known->text == item->Text
                                ? *known
                                : TMeasured{item->Text, fm.horizontalAdvance(item->Text + QLatin1Char('x'))};
        measured.insert(item, m);
        widest = std::max(widest, m.width);
    }
    m_measured.swap(measured);
    m_widestText = widest;
    updateExtent();
}

void TToDoView::updateExtent()
{
    const QHeaderView *header = m_list->header();
    int columns = 0;
    for (int i = 0; i < tsText; ++i)
        columns += header->sectionSize(i);
    m_list->SetHorizontalExtent(columns + m_widestText);
}

TToDo *TToDoView::SelectedItem() const
{
    const QModelIndex current = m_list->currentIndex();
    if (!current.isValid() || !m_list->selectionModel()->isSelected(current))
        return nullptr;
    return m_model->itemAt(current.row());
}

void TToDoView::SelectItem(TToDo *item)
{
    const int row = m_model->rowOf(item);
    if (row < 0)
        return;
    const QModelIndex index = m_model->index(row, 0);
    m_list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_list->scrollTo(index);
}

bool TToDoView::HasChecked() const
{
    return CountCheckedToDo(m_store.Items().Display) > 0;
}

bool TToDoView::GoToText(const QString &text)
{
    const int row = FindToDoByText(m_store.Items().Display, text);
    if (row < 0)
        return false;
    SelectItem(m_model->itemAt(row));
    m_list->setFocus();
    return true;
}

int TToDoView::LimitWidth() const
{
    return m_list->header()->sectionSize(tsLimit);
}

int TToDoView::CompletedWidth() const
{
    return m_list->header()->sectionSize(tsCompleted);
}

void TToDoView::SetColumnWidths(int limit, int completed)
{
    m_list->header()->resizeSection(tsLimit, std::max(limit, 8));
    m_list->header()->resizeSection(tsCompleted, std::max(completed, 8));
}

bool TToDoView::runDialog(TfrmToDo &dialog)
{
    return RunDialog ? RunDialog(dialog) : dialog.exec() == QDialog::Accepted;
}

bool TToDoView::NewToDo()
{
    TfrmToDo dialog(m_prompter, m_textEditMenu, window());
    dialog.setWindowTitle(QStringLiteral("備忘録の新規作成"));
    dialog.SetEntry(NewToDoEntry(m_clock.now().date()));
    Q_EMIT newDialogOpen(true);
    const bool ok = runDialog(dialog);
    Q_EMIT newDialogOpen(false);
    if (ok)
        SelectItem(m_commands.Add(dialog.Entry()));
    Q_EMIT commandStatesChanged();
    return ok;
}

bool TToDoView::EditToDo()
{
    TToDo *item = SelectedItem();
    if (!item)
        return NewToDo();
    TfrmToDo dialog(m_prompter, m_textEditMenu, window());
    dialog.setWindowTitle(QStringLiteral("備忘録の編集"));
    dialog.SetEntry(ToDoEntryOf(*item, m_clock.now().date()));
    const bool ok = runDialog(dialog);
    // The item may have gone while the dialog was open (a reload).
    if (ok && m_model->rowOf(item) >= 0)
        m_commands.Edit(*item, dialog.Entry());
    Q_EMIT commandStatesChanged();
    return ok;
}

bool TToDoView::DeleteToDo()
{
    const bool deleted = m_commands.Delete(SelectedItem());
    Q_EMIT commandStatesChanged();
    return deleted;
}

int TToDoView::DeleteCheckedToDo()
{
    const int deleted = m_commands.DeleteChecked();
    Q_EMIT commandStatesChanged();
    return deleted;
}

bool TToDoView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list->viewport()) {
        if (event->type() == QEvent::Paint && m_measurePending && !m_measureScheduled) {
            m_measureScheduled = true;
            QTimer::singleShot(0, this, [this] {
                m_measureScheduled = false;
                if (m_measurePending)
                    measureTexts();
            });
        }
        if (event->type() == QEvent::MouseButtonDblClick) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton && !m_list->indexAt(mouse->position().toPoint()).isValid()) {
                Q_EMIT newRequested();
                return true;
            }
        }
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)
            Q_EMIT commandStatesChanged();
    }
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
            DeleteToDo();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
