#include "folder/frmdatafolder.h"

#include "core/errors.h"
#include "core/helptopics.h"
#include "core/prompter.h"
#include "widgets/helpcontext.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

TfrmDataFolder::TfrmDataFolder(TPrompter &prompter, const QString &currentFolder, QWidget *parent)
    : QDialog(parent), m_prompter(prompter), m_list(TDataFolderList::Read(currentFolder)),
      m_runEntry([](TfrmEditDataFolder &entry) { return entry.exec(); })
{
    setObjectName(QStringLiteral("TfrmDataFolder"));
    setWindowTitle(QStringLiteral("データフォルダマネージャ"));

    m_lvDataFolders = new QTreeWidget(this);
    m_lvDataFolders->setObjectName(QStringLiteral("lvDataFolders"));
    m_lvDataFolders->setHeaderLabels({QStringLiteral("名称"), QStringLiteral("フォルダ名")});
    m_lvDataFolders->setRootIsDecorated(false);
    m_lvDataFolders->setUniformRowHeights(true);
    m_lvDataFolders->setAllColumnsShowFocus(true);
    m_lvDataFolders->header()->setStretchLastSection(true);
    m_lvDataFolders->setMinimumSize(480, 220);
    // A double click, or Return on a row.
    connect(m_lvDataFolders, &QTreeWidget::itemActivated, this, &TfrmDataFolder::EditSelected);

    QPushButton *reg = addButton(QStringLiteral("登録(&R)"), "btnRegister");
    connect(reg, &QPushButton::clicked, this, &TfrmDataFolder::Register);
    QPushButton *edit = addButton(QStringLiteral("編集(&E)"), "btnEdit");
    connect(edit, &QPushButton::clicked, this, &TfrmDataFolder::EditSelected);
    QPushButton *unregister = addButton(QStringLiteral("登録解除(&D)"), "btnUnregister");
    connect(unregister, &QPushButton::clicked, this, &TfrmDataFolder::UnregisterSelected);
    QPushButton *up = addButton(QStringLiteral("上へ(&U)"), "btnUp");
    up->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    connect(up, &QPushButton::clicked, this, &TfrmDataFolder::MoveSelectedUp);
    QPushButton *down = addButton(QStringLiteral("下へ(&N)"), "btnDown");
    down->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    connect(down, &QPushButton::clicked, this, &TfrmDataFolder::MoveSelectedDown);
    QPushButton *close = addButton(QStringLiteral("閉じる(&C)"), "btnClose");
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    QPushButton *help = addButton(QStringLiteral("ヘルプ(&H)"), "btnHelp");
    ConnectHelpButton(help, htDataFolders);

    auto *side = new QVBoxLayout;
    for (QPushButton *b : {reg, edit, unregister})
        side->addWidget(b);
    side->addSpacing(12);
    side->addWidget(up);
    side->addWidget(down);
    side->addStretch(1);
    side->addWidget(close);
    side->addWidget(help);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_lvDataFolders, 1);
    layout->addLayout(side);

    fill(m_list.count() > 0 ? 0 : -1);
    m_lvDataFolders->header()->resizeSection(
        0, m_lvDataFolders->fontMetrics().horizontalAdvance(QStringLiteral("デフォルトデータフォルダ")) + 48);
    m_lvDataFolders->resizeColumnToContents(1);
    m_lvDataFolders->setFocus();
}

QPushButton *TfrmDataFolder::addButton(const QString &text, const char *name)
{
    auto *button = new QPushButton(text, this);
    button->setObjectName(QString::fromLatin1(name));
    // Return belongs to the list: it edits the row.
    button->setAutoDefault(false);
    return button;
}

qsizetype TfrmDataFolder::selectedRow() const
{
    const QList<QTreeWidgetItem *> selected = m_lvDataFolders->selectedItems();
    return selected.isEmpty() ? -1 : m_lvDataFolders->indexOfTopLevelItem(selected.first());
}

void TfrmDataFolder::fill(qsizetype select)
{
    m_lvDataFolders->clear();
    const QIcon folder = style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon missing = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    for (qsizetype i = 0; i < m_list.count(); ++i) {
        const TDataFolderEntry &row = m_list.row(i);
        auto *item = new QTreeWidgetItem(m_lvDataFolders, {row.title, row.path});
        if (m_list.IsMissing(i)) {
            item->setIcon(0, missing);
            item->setText(1, row.path + QStringLiteral("（見つかりません）"));
            item->setForeground(1, palette().brush(QPalette::Disabled, QPalette::Text));
            item->setToolTip(0, datafoldertext::MissingNote());
            item->setToolTip(1, datafoldertext::MissingNote());
        } else {
            item->setIcon(0, folder);
        }
    }
    if (select < 0 || select >= m_list.count())
        return;
    QTreeWidgetItem *item = m_lvDataFolders->topLevelItem(int(select));
    m_lvDataFolders->setCurrentItem(item);
    m_lvDataFolders->scrollToItem(item);
}

void TfrmDataFolder::runEntry(qsizetype editedRow)
{
    TfrmEditDataFolder entry(m_prompter, m_list, editedRow, this);
    if (m_chooseFolder)
        entry.setFolderChooser(m_chooseFolder);
    if (m_runEntry(entry) != QDialog::Accepted)
        return;
    if (editedRow < 0) {
        const qsizetype added = m_list.Register(m_prompter, entry.title(), entry.path());
        fill(added >= 0 ? added : selectedRow());
    } else {
        m_list.Edit(m_prompter, editedRow, entry.title(), entry.path());
        fill(editedRow);
    }
}

void TfrmDataFolder::Register()
{
    if (m_list.CanRegister(m_prompter))
        runEntry(-1);
    m_lvDataFolders->setFocus();
}

void TfrmDataFolder::EditSelected()
{
    const qsizetype row = selectedRow();
    if (row < 0)
        Register();
    else
        runEntry(row);
    m_lvDataFolders->setFocus();
}

void TfrmDataFolder::UnregisterSelected()
{
    const qsizetype row = selectedRow();
    if (m_list.Unregister(m_prompter, row))
        fill(std::min(row, m_list.count() - 1));
    m_lvDataFolders->setFocus();
}

void TfrmDataFolder::MoveSelectedUp()
{
    moveSelected(&TDataFolderList::MoveUp);
}

void TfrmDataFolder::MoveSelectedDown()
{
    moveSelected(&TDataFolderList::MoveDown);
}

void TfrmDataFolder::moveSelected(qsizetype (TDataFolderList::*move)(qsizetype))
{
    const qsizetype row = selectedRow();
    if (row < 0)
        return;
    fill((m_list.*move)(row));
    m_lvDataFolders->setFocus();
}

void TfrmDataFolder::done(int result)
{
    // Escape and the window's close button close it as 閉じる does.
    if (!m_written) {
        m_written = true;
        try {
            m_list.WriteBack();
        } catch (const EQuillmereError &e) {
            m_prompter.Error(e.message());
        }
    }
    QDialog::done(result);
}
