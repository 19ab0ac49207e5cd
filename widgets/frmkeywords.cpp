#include "widgets/frmkeywords.h"

#include "core/cp932.h"
#include "core/global.h"
#include "core/helptopics.h"
#include "core/prompter.h"
#include "core/typingaids.h"
#include "widgets/helpcontext.h"
#include "widgets/texteditmenu.h"

#include <QDropEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// While an entry is dragged, a pointer this close to the list's top or
// bottom edge scrolls the list.
constexpr int kScrollMargin = 20;
// The text an entry keeps until an edit is accepted.
constexpr int kCommittedRole = Qt::UserRole;

} // namespace

TZoKeyWordList::TZoKeyWordList(QWidget *parent) : QTreeWidget(parent)
{
    setColumnCount(1);
    setHeaderLabels({QStringLiteral("ｷｰﾜｰﾄﾞ")});
    setRootIsDecorated(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked);
    // The list moves the entry itself when it is dropped; as far as the drag
    // is concerned it is a copy, so nothing is removed once it is over.
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::CopyAction);
    setAutoScroll(true);
    setAutoScrollMargin(kScrollMargin);
    // Entries take no children: a drop lands between them.
    invisibleRootItem()->setFlags(invisibleRootItem()->flags() | Qt::ItemIsDropEnabled);
}

void TZoKeyWordList::MoveEntry(int from, int onto)
{
    const int count = topLevelItemCount();
    if (from < 0 || from >= count)
        return;
    if (onto < 0 || onto >= count)
        onto = count - 1;
    if (onto == from)
        return;
    QTreeWidgetItem *item = takeTopLevelItem(from);
    insertTopLevelItem(onto, item);
    setCurrentItem(item);
}

bool TZoKeyWordList::IsEditing() const
{
    return state() == QAbstractItemView::EditingState;
}

void TZoKeyWordList::CommitEdit()
{
    if (!IsEditing())
        return;
    if (QWidget *editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void TZoKeyWordList::dropEvent(QDropEvent *event)
{
    if (event->source() != this) {
        event->ignore();
        return;
    }
    const int from = currentIndex().row();
    const QModelIndex onto = indexAt(event->position().toPoint());
    MoveEntry(from, onto.isValid() ? onto.row() : -1);
    // The entry has been moved here; the drag must not remove it as well.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

TfrmKeyWords::TfrmKeyWords(TPrompter &prompter, TTextEditMenu &menu, QWidget *parent)
    : QDialog(parent), m_prompter(prompter), m_menu(menu)
{
    setObjectName(QStringLiteral("frmKeyWords"));
    setWindowTitle(QStringLiteral("ｷｰﾜｰﾄﾞ"));

    auto *pages = new QTabWidget(this);
    auto *page = new QWidget(pages);
    auto *pageLayout = new QVBoxLayout(page);
    m_list = new TZoKeyWordList(page);
    m_list->setObjectName(QStringLiteral("lvKeyWords"));
    m_list->installEventFilter(this);
    pageLayout->addWidget(m_list);
    pages->addTab(page, QStringLiteral("追加、編集、削除"));

    m_btnNew = new QPushButton(QStringLiteral("新規作成(&N)"), this);
    m_btnNew->setObjectName(QStringLiteral("btnNew"));
    m_btnEdit = new QPushButton(QStringLiteral("編集(&E)"), this);
    m_btnEdit->setObjectName(QStringLiteral("btnEdit"));
    m_btnDelete = new QPushButton(QStringLiteral("削除(&D)"), this);
    m_btnDelete->setObjectName(QStringLiteral("btnDelete"));
    m_btnClose = new QPushButton(QStringLiteral("閉じる(&C)"), this);
    m_btnClose->setObjectName(QStringLiteral("btnClose"));
    m_btnHelp = new QPushButton(QStringLiteral("ﾍﾙﾌﾟ(&H)"), this);
    m_btnHelp->setObjectName(QStringLiteral("btnHelp"));
    ConnectHelpButton(m_btnHelp, htKeyWords);
    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {m_btnNew, m_btnEdit, m_btnDelete}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addSpacing(12);
    for (QPushButton *b : {m_btnClose, m_btnHelp}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(pages, 1);
    layout->addLayout(buttons);

    connect(m_btnNew, &QPushButton::clicked, this, &TfrmKeyWords::NewEntry);
    connect(m_btnEdit, &QPushButton::clicked, this, &TfrmKeyWords::EditEntry);
    connect(m_btnDelete, &QPushButton::clicked, this, &TfrmKeyWords::DeleteEntry);
    connect(m_btnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_list, &QTreeWidget::itemChanged, this, &TfrmKeyWords::entryEdited);
    // A move by dragging reaches the menu as well.
    connect(m_list->model(), &QAbstractItemModel::rowsMoved, this, &TfrmKeyWords::updateMenu);
    connect(m_list->model(), &QAbstractItemModel::rowsInserted, this, &TfrmKeyWords::updateMenu);
    connect(m_list->model(), &QAbstractItemModel::rowsRemoved, this, &TfrmKeyWords::updateMenu);

    m_menu.LoadKeyWords();
    const QSignalBlocker quiet(m_list->model());
    for (const QString &k : m_menu.KeyWords())
        addEntry(m_list->topLevelItemCount(), k);
    resize(380, 320);
}

QTreeWidgetItem *TfrmKeyWords::addEntry(int at, const QString &text)
{
    auto *item = new QTreeWidgetItem({text});
    item->setData(0, kCommittedRole, text);
    item->setFlags((item->flags() | Qt::ItemIsEditable | Qt::ItemIsDragEnabled) & ~Qt::ItemIsDropEnabled);
    const QSignalBlocker quiet(m_list);
    m_list->insertTopLevelItem(at, item);
    return item;
}

QStringList TfrmKeyWords::Entries() const
{
    QStringList entries;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        entries << m_list->topLevelItem(i)->text(0);
    return entries;
}

void TfrmKeyWords::updateMenu()
{
    m_menu.SetKeyWords(Entries());
}

QTreeWidgetItem *TfrmKeyWords::selectedEntry() const
{
    const QList<QTreeWidgetItem *> selected = m_list->selectedItems();
    return selected.isEmpty() ? nullptr : selected.constFirst();
}

void TfrmKeyWords::NewEntry()
{
    QTreeWidgetItem *item = addEntry(0, QStringLiteral("【未設定】"));
    m_list->clearSelection();
    m_list->setCurrentItem(item);
    item->setSelected(true);
    m_list->setFocus();
    m_list->editItem(item, 0);
}

void TfrmKeyWords::EditEntry()
{
    QTreeWidgetItem *item = selectedEntry();
    if (!item) {
        m_prompter.Info(QStringLiteral("左の一覧から編集したい項目を\r\n選択してから編集ボタンを押してください"));
        return;
    }
    m_list->setFocus();
    m_list->editItem(item, 0);
}

void TfrmKeyWords::DeleteEntry()
{
    QTreeWidgetItem *item = selectedEntry();
    if (!item) {
        m_prompter.Info(QStringLiteral("左の一覧から削除したい項目を\r\n選択してから削除ボタンを押してください"));
        return;
    }
    if (GetDeleteMessage() && !m_prompter.Confirm(QStringLiteral("選択されたキーワードを削除しますか?")))
        return;
    delete m_list->takeTopLevelItem(m_list->indexOfTopLevelItem(item));
}

void TfrmKeyWords::entryEdited(QTreeWidgetItem *item)
{
    if (m_reverting)
        return;
    const QString text = item->text(0);
    if (const std::optional<TUnencodable> bad = FirstCp932Unencodable(text)) {
        m_prompter.Error(UnencodableMessage(*bad));
        const QScopedValueRollback reverting(m_reverting, true);
        item->setText(0, item->data(0, kCommittedRole).toString());
        return;
    }
    {
        const QScopedValueRollback reverting(m_reverting, true);
        item->setData(0, kCommittedRole, text);
    }
    updateMenu();
}

bool TfrmKeyWords::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete && !m_list->IsEditing()) {
        DeleteEntry();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmKeyWords::done(int result)
{
    // An entry still being typed is taken as it stands.
    m_list->CommitEdit();
    updateMenu();
    m_menu.SaveKeyWords();
    m_menu.LoadKeyWords();
    QDialog::done(result);
}
