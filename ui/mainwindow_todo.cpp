// The ToDo page in the main window: its commands, the page made when first
// shown, the tray's new-item entry while the dialog is open, and going to
// an item found by the search.
#include "ui/mainwindow.h"

#include "core/appglobal.h"
#include "core/clock.h"
#include "core/datetime.h"
#include "core/errors.h"
#include "core/prompter.h"
#include "core/settingskeys.h"
#include "folder/opendatafolder.h"
#include "todo/todofile.h"
#include "todo/todotimer.h"
#include "todo/todoview.h"
#include "todo/zochecklistbox.h"
#include "ui/tray.h"
#include "widgets/editorhelpers.h"

#include <QAction>
#include <QMenu>
#include <QStackedWidget>

namespace {

struct TToDoCommandDef
{
    const char *name;
    const char *hint;
};

constexpr TToDoCommandDef kToDoCommands[] = {
    {"acNewToDo", "新しい備忘録を作成"},
    {"acEditToDo", "選択されている備忘録の内容を編集"},
    {"acDeleteToDo", "選択されている備忘録を削除"},
    {"acDeleteCheckedToDo", "チェックがついている備忘録を削除"},
};

const QString kTrayNewToDo = QStringLiteral("備忘録新規作成(B)...");

} // namespace

void TfrmQuillmereMainWindow::createToDoCommands()
{
    for (const TToDoCommandDef &c : kToDoCommands) {
        QAction *a = action(QString::fromLatin1(c.name));
        a->setProperty("unavailable", false);
        a->setToolTip(QString::fromUtf8(c.hint));
        a->setStatusTip(QString::fromUtf8(c.hint));
    }
    action(QStringLiteral("acNewToDo"))->setEnabled(true);
    connect(action(QStringLiteral("acNewToDo")), &QAction::triggered, this, &TfrmQuillmereMainWindow::NewToDo);
    const auto onPage = [this](const char *name, const std::function<void(TToDoView &)> &run) {
        connect(action(QString::fromLatin1(name)), &QAction::triggered, this, [this, run] {
            if (!m_toDoView || m_pages->currentWidget() != m_toDoView)
                return;
            run(*m_toDoView);
            UpdateCommandStates();
        });
    };
    onPage("acEditToDo", [](TToDoView &v) { v.EditToDo(); });
    onPage("acDeleteToDo", [](TToDoView &v) { v.DeleteToDo(); });
    onPage("acDeleteCheckedToDo", [](TToDoView &v) { v.DeleteCheckedToDo(); });

    // Its menu entries are not shown; the options dialog runs it.
    QAction *hide = action(QStringLiteral("acHideCheckedItem"));
    hide->setProperty("unavailable", false);
    hide->setEnabled(true);
    hide->setCheckable(true);
    hide->setChecked(setting::HideCheckedToDoItems());
    connect(hide, &QAction::triggered, this, [this](bool on) {
        try {
            setting::SetHideCheckedToDoItems(on);
        } catch (const EQuillmereError &) {
            // The list is reloaded all the same.
        }
        const double now = qmdt::fromDateTime(m_clock.now());
        m_folder->ToDo().Rewrite(
            [&](TToDoList &items) { LoadToDoList(m_folder->Paths().ToDoFile(), items, now, m_prompter); });
    });

    // A list read afresh is in the file's order, sorted by nothing.
    connect(m_folder, &TOpenDataFolder::Opened, this, [this] {
        if (m_toDoView)
            m_toDoView->commands().ForgetSort();
    });
}

QWidget *TfrmQuillmereMainWindow::toDoPage()
{
    return toDoView();
}

TToDoView *TfrmQuillmereMainWindow::toDoView()
{
    if (m_toDoView)
        return m_toDoView;
    m_toDoView = new TToDoView(
        m_folder->ToDo(), m_prompter, m_clock, [this] { return m_folder->SaveToDo(); }, this);
    m_toDoView->SetActions(action(QStringLiteral("acNewToDo")), action(QStringLiteral("acEditToDo")),
                           action(QStringLiteral("acDeleteToDo")), action(QStringLiteral("acDeleteCheckedToDo")));
    m_toDoView->SetTextEditMenu(m_textEditMenu);
    m_toDoView->ApplySettings();
    SetBackgroundColor(m_toDoView->chklstToDo(), Global().ViewColors[4]);
    connect(m_toDoView, &TToDoView::commandStatesChanged, this, &TfrmQuillmereMainWindow::UpdateCommandStates);
    connect(m_toDoView, &TToDoView::newRequested, action(QStringLiteral("acNewToDo")), &QAction::trigger);
    connect(m_toDoView, &TToDoView::editRequested, action(QStringLiteral("acEditToDo")), &QAction::trigger);
    connect(m_toDoView, &TToDoView::newDialogOpen, this, [this](bool open) {
        // The tray cannot start a second new item over the open dialog.
        if (!m_tray)
            return;
        for (QAction *item : m_tray->menu()->actions())
            if (item->text() == kTrayNewToDo)
                item->setEnabled(!open && action(QStringLiteral("acNewToDo"))->isEnabled());
    });
    m_pages->addWidget(m_toDoView);
    return m_toDoView;
}

void TfrmQuillmereMainWindow::NewToDo()
{
    if (!m_startupFinished || m_closing)
        return;
    if (m_inTray || isMinimized())
        RestoreMainWindow();
    ShowView(mvToDo);
    toDoView()->NewToDo();
    UpdateCommandStates();
}

bool TfrmQuillmereMainWindow::toDoHasSelection() const
{
    return m_toDoView && m_toDoView->HasSelection();
}

bool TfrmQuillmereMainWindow::toDoHasTicked() const
{
    return m_toDoView && m_toDoView->HasChecked();
}

void TfrmQuillmereMainWindow::GoToToDo(const QString &text)
{
    ShowView(mvToDo);
    if (toDoView()->GoToText(text))
        activateWindow();
}
