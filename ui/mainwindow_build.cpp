#include "ui/mainwindow.h"

#include "folder/frmdatafolder.h"
#include "folder/opendatafolder.h"

#include "calendar/frmholidays.h"
#include "calendar/zocalendarcontrol.h"
#include "core/appglobal.h"
#include "core/clock.h"
#include "core/datafolders.h"
#include "core/helptopics.h"
#include "core/settingskeys.h"
#include "ical/icalmenu.h"
#include "schedule/dayschedulemodel.h"
#include "search/schedulemanagerview.h"
#include "todo/todoview.h"
#include "widgets/editorhelpers.h"
#include "widgets/fontconv.h"
#include "widgets/helpcontext.h"
#include "widgets/panellayout.h"
#include "notes/notesview.h"
#include "widgets/statusclock.h"
#include "widgets/texteditmenu.h"
#include "ui/mainwindowhelp.h"
#include "ui/titleband.h"

#include <QAction>
#include <QActionGroup>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

struct TCommandDef
{
    const char *name;
    const char *caption;
    const char *shortcut;
};

// The window's commands with their captions and shortcuts.
constexpr TCommandDef kCommands[] = {
    {"acShowScheduleMemo", "予定とメモ(&Y)", "Ctrl+Y"},
    {"acShowMonthlyMemo", "今月のメモ(&K)", "Ctrl+M"},
    {"acShowNotebook", "雑記帳(&Z)", "Ctrl+G"},
    {"acShowToDo", "備忘録(&B)", "Ctrl+B"},
    {"acShowNote", "ノート(&O)", "Ctrl+O"},
    {"acShowScheduleManager", "スケジュールマネージャ(&S)", ""},
    {"acDisplayToolBar", "表示切替ツールバー", "Ctrl+J"},
    {"acShowTitle", "タイトル(&T)", ""},
    {"acShowGeneralToolBar", "一般(&I)", ""},
    {"acShowYMDChangeToolBar", "年月日移動(&N)", ""},
    {"acShowYMChangeToolBar", "年月指定(&G)", ""},
    {"acSaveData", "未保存データ強制保存(&S)", "Ctrl+S"},
    {"acFind", "検索(&F)", "Ctrl+F"},
    {"acKeyWords", "キーワードの登録・編集(&K)", "Ctrl+K"},
    {"acNewSchedule", "新規作成(&N)...", "Ctrl+N"},
    {"acEditSchedule", "編集(&E)...", "Ctrl+E"},
    {"acDeleteSchedule", "削除(&D)", ""},
    {"acPrevYear", "前年", "Ctrl+Alt+Q"},
    {"acPrevMonth", "先月", "Ctrl+Alt+A"},
    {"acPrevDay", "前日", "Ctrl+Alt+Z"},
    {"acToday", "今日に戻す(&Q)", "Ctrl+Q"},
    {"acNextDay", "翌日", "Ctrl+Alt+X"},
    {"acNextMonth", "翌月", "Ctrl+Alt+S"},
    {"acNextYear", "翌年", "Ctrl+Alt+W"},
    {"acNewToDo", "新規作成(&N)...", "Ctrl+U"},
    {"acEditToDo", "編集(&E)...", ""},
    {"acDeleteToDo", "削除(&D)", ""},
    {"acDeleteCheckedToDo", "チェック項目の削除(&A)", ""},
    {"acHideCheckedItem", "チェック項目を非表示(&H)", ""},
    {"acNewNoteCategory", "新規作成(&N)", ""},
    {"acEditNoteCategory", "名前の変更(&M)", ""},
    {"acDeleteNoteCategory", "削除(&D)", ""},
    {"acNewNoteItem", "新規作成(&N)", ""},
    {"acEditNoteItem", "名前の変更(&E)", ""},
    {"acDeleteNoteItem", "削除(&D)", ""},
    {"acLoadNoteTemplate", "テンプレート読み込み(&T)", ""},
    {"acCopyNotebookToNoteItem", "雑記帳の取り込み(&Z)", ""},
    {"acShowDataFolderManager", "データフォルダマネージャ(&M)", ""},
};

} // namespace

QAction *TfrmQuillmereMainWindow::addCommand(const QString &name, const QString &caption, const QString &shortcut)
{
    auto *a = new QAction(caption, this);
    a->setObjectName(name);
    if (!shortcut.isEmpty())
        a->setShortcut(QKeySequence(shortcut, QKeySequence::PortableText));
    a->setShortcutContext(Qt::WindowShortcut);
    addAction(a);
    m_actions << a;
    return a;
}

QAction *TfrmQuillmereMainWindow::action(const QString &name) const
{
    for (QAction *a : m_actions)
        if (a->objectName() == name)
            return a;
    return nullptr;
}

void TfrmQuillmereMainWindow::createActions()
{
    for (const TCommandDef &c : kCommands)
        addCommand(QString::fromLatin1(c.name), QString::fromUtf8(c.caption), QString::fromLatin1(c.shortcut));

    // Commands whose dialogs and lists are not part of this build yet are
    // present, with their captions, but cannot be chosen.
    for (const char *name : {"acFind", "acKeyWords", "acNewToDo", "acEditToDo", "acDeleteToDo", "acDeleteCheckedToDo", "acHideCheckedItem",
                             "acShowGeneralToolBar", "acShowYMDChangeToolBar",
                             "acShowYMChangeToolBar"}) {
        action(QString::fromLatin1(name))->setEnabled(false);
        action(QString::fromLatin1(name))->setProperty("unavailable", true);
    }
    createSearchCommand();
    createToDoCommands();

    const std::pair<const char *, TMainView> views[] = {
        {"acShowScheduleMemo", mvScheduleMemo}, {"acShowMonthlyMemo", mvMonthlyMemo}, {"acShowNotebook", mvNotebook},
        {"acShowToDo", mvToDo}, {"acShowNote", mvNote}, {"acShowScheduleManager", mvScheduleManager},
    };
    for (const auto &[name, view] : views)
        connect(action(QString::fromLatin1(name)), &QAction::triggered, this, [this, view = view] { ShowView(view); });

    QAction *viewBar = action(QStringLiteral("acDisplayToolBar"));
    viewBar->setCheckable(true);
    viewBar->setChecked(setting::ShowViewToolBar());
    connect(viewBar, &QAction::toggled, this, [this](bool on) {
        m_viewBar->setVisible(on);
        setting::SetShowViewToolBar(on);
    });
    QAction *title = action(QStringLiteral("acShowTitle"));
    title->setCheckable(true);
    title->setChecked(setting::ShowTitle());
    connect(title, &QAction::toggled, this, [this](bool on) {
        m_titleBand->setVisible(on);
        setting::SetShowTitle(on);
    });

    connect(action(QStringLiteral("acSaveData")), &QAction::triggered, this, &TfrmQuillmereMainWindow::SaveData);
    action(QStringLiteral("acSaveData"))->setEnabled(false);

    const std::tuple<const char *, int, int> steps[] = {
        {"acPrevYear", -12, 0}, {"acPrevMonth", -1, 0}, {"acPrevDay", 0, -1},
        {"acNextDay", 0, 1},    {"acNextMonth", 1, 0},  {"acNextYear", 12, 0},
    };
    for (const auto &[name, months, days] : steps)
        connect(action(QString::fromLatin1(name)), &QAction::triggered, this,
                [this, months = months, days = days] { stepDate(months, days); });
    connect(action(QStringLiteral("acToday")), &QAction::triggered, this, &TfrmQuillmereMainWindow::goToday);

    // Every note command first shows the notes.
    const auto noteCommand = [this](const char *name, const std::function<void()> &run) {
        connect(action(QString::fromLatin1(name)), &QAction::triggered, this, [this, run] {
            ShowView(mvNote);
            run();
        });
    };
    noteCommand("acNewNoteCategory", [this] { notesView()->CreateNote(); });
    noteCommand("acEditNoteCategory", [this] { notesView()->RenameSelectedNote(); });
    noteCommand("acDeleteNoteCategory", [this] { notesView()->DeleteNote(); });
    noteCommand("acNewNoteItem", [this] { notesView()->CreatePage(); });
    noteCommand("acEditNoteItem", [this] { notesView()->RenameSelectedPage(); });
    noteCommand("acDeleteNoteItem", [this] { notesView()->DeletePages(); });
    noteCommand("acLoadNoteTemplate", [this] { notesView()->InsertTemplate(); });
    connect(action(QStringLiteral("acCopyNotebookToNoteItem")), &QAction::triggered, this, [this] {
        ShowView(mvNote);
        notesView()->ImportNotebook(m_calendarPage->memNotebook()->toPlainText());
    });
}

void TfrmQuillmereMainWindow::createMenus()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    m_dataFolderMenu = file->addMenu(QStringLiteral("データフォルダ(&D)"));
    m_dataFolderMenu->addAction(action(QStringLiteral("acShowDataFolderManager")));
    m_dataFolderMenu->addSeparator();
    m_dataFolderGroup = new QActionGroup(this);
    m_dataFolderGroup->setExclusive(true);
    connect(m_dataFolderGroup, &QActionGroup::triggered, this, &TfrmQuillmereMainWindow::SwitchDataFolder);
    connect(action(QStringLiteral("acShowDataFolderManager")), &QAction::triggered, this, [this] {
        TfrmDataFolder manager(m_prompter, m_folder->Folder(), this);
        manager.exec();
        RebuildDataFolderMenu();
        // A new title of the folder in use shows at once, as in the menu.
        if (const QString title = FindDataFolderTitle(m_folder->Folder()); !title.isEmpty()) {
            m_folder->SetTitle(title);
            setWindowTitle(Global().AppTitle + QStringLiteral(" - ") + title);
        }
    });
    file->addSeparator();
    (new TIcsMenu(*m_folder, m_prompter, m_clock, this))->AddTo(file);
    file->addSeparator();
    file->addAction(action(QStringLiteral("acSaveData")));
    m_acExit = file->addAction(QStringLiteral("終了(&X)"));
    m_acExit->setObjectName(QStringLiteral("acExit"));
    m_acExit->setEnabled(false); // until start-up has finished
    connect(m_acExit, &QAction::triggered, this, &QWidget::close);

    menuBar()->addMenu(QStringLiteral("検索(&S)"))->addAction(action(QStringLiteral("acFind")));

    QMenu *view = menuBar()->addMenu(QStringLiteral("表示(&V)"));
    for (const char *name : {"acShowScheduleMemo", "acShowMonthlyMemo", "acShowNotebook", "acShowToDo", "acShowNote"})
        view->addAction(action(QString::fromLatin1(name)));
    view->addSeparator();
    m_calendarMenu = view->addMenu(QStringLiteral("カレンダー(&C)"));
    view->addSeparator();
    QMenu *bars = view->addMenu(QStringLiteral("ツールバー(&T)"));
    for (const char *name : {"acShowGeneralToolBar", "acShowYMDChangeToolBar", "acShowYMChangeToolBar"})
        bars->addAction(action(QString::fromLatin1(name)));
    view->addAction(action(QStringLiteral("acShowTitle")));
    view->addSeparator();
    view->addAction(action(QStringLiteral("acShowScheduleManager")));
    view->addSeparator();
    view->addAction(action(QStringLiteral("acDisplayToolBar")));
    connect(view, &QMenu::aboutToShow, this,
            [this] { m_calendarMenu->setEnabled(m_pages->currentWidget() == m_calendarPage); });

    // The calendar menu repeats the step commands under keys of its own.
    auto menuStep = [this](const char *name, const QString &caption, const char *key) {
        QAction *target = action(QString::fromLatin1(name));
        auto *item = m_calendarMenu->addAction(caption.isEmpty() ? target->text() : caption);
        item->setShortcut(QKeySequence(QString::fromLatin1(key), QKeySequence::PortableText));
        connect(item, &QAction::triggered, target, &QAction::trigger);
        connect(target, &QAction::enabledChanged, item, &QAction::setEnabled);
        addAction(item);
    };
    menuStep("acToday", QString(), "Ctrl+Shift+Space");
    m_calendarMenu->addSeparator();
    menuStep("acPrevYear", QString(), "Ctrl+Alt+Left");
    menuStep("acPrevMonth", QStringLiteral("前月"), "Alt+Left");
    menuStep("acPrevDay", QString(), "Ctrl+Left");
    menuStep("acNextDay", QString(), "Ctrl+Right");
    menuStep("acNextMonth", QString(), "Alt+Right");
    menuStep("acNextYear", QString(), "Ctrl+Alt+Right");
    m_calendarMenu->addSeparator();
    connect(m_calendarMenu->addAction(QStringLiteral("左に配置(&H)")), &QAction::triggered, this,
            &TfrmQuillmereMainWindow::PlaceCalendarLeft);
    connect(m_calendarMenu->addAction(QStringLiteral("上に配置(&U)")), &QAction::triggered, this,
            &TfrmQuillmereMainWindow::PlaceCalendarTop);
    m_calendarMenu->addSeparator();
    QAction *monthly = m_calendarMenu->addAction(QStringLiteral("内容表示（カレンダー形式）"));
    monthly->setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+D")));
    connect(monthly, &QAction::triggered, this, [this] { SetCalendarListStyle(false); });
    QAction *vertical = m_calendarMenu->addAction(QStringLiteral("内容表示（縦一覧形式）"));
    vertical->setShortcut(QKeySequence(QStringLiteral("Ctrl+D")));
    connect(vertical, &QAction::triggered, this, [this] { SetCalendarListStyle(true); });
    addAction(monthly);
    addAction(vertical);

    QMenu *schedule = menuBar()->addMenu(QStringLiteral("予定(&Y)"));
    schedule->addAction(action(QStringLiteral("acNewSchedule")));
    schedule->addAction(action(QStringLiteral("acEditSchedule")));
    schedule->addSeparator();
    schedule->addAction(action(QStringLiteral("acDeleteSchedule")));

    QMenu *todo = menuBar()->addMenu(QStringLiteral("備忘録(&B)"));
    todo->addAction(action(QStringLiteral("acNewToDo")));
    todo->addAction(action(QStringLiteral("acEditToDo")));
    todo->addSeparator();
    todo->addAction(action(QStringLiteral("acDeleteToDo")));
    todo->addAction(action(QStringLiteral("acDeleteCheckedToDo")));

    QMenu *note = menuBar()->addMenu(QStringLiteral("ノート(&N)"));
    auto noteItem = [this, note](const char *name, const QString &caption) {
        QAction *target = action(QString::fromLatin1(name));
        QAction *item = note->addAction(caption);
        item->setEnabled(target->isEnabled());
        connect(item, &QAction::triggered, target, &QAction::trigger);
        connect(target, &QAction::enabledChanged, item, &QAction::setEnabled);
    };
    noteItem("acNewNoteItem", QStringLiteral("ページの新規作成(&N)"));
    noteItem("acEditNoteItem", QStringLiteral("ページ名の変更(&E)"));
    noteItem("acDeleteNoteItem", QStringLiteral("ページの削除(&D)"));
    note->addSeparator();
    noteItem("acNewNoteCategory", QStringLiteral("ノートの新規作成(&O)"));
    noteItem("acEditNoteCategory", QStringLiteral("ノート名の変更(&M)"));
    noteItem("acDeleteNoteCategory", QStringLiteral("ノート削除(&D)"));
    note->addSeparator();
    note->addAction(action(QStringLiteral("acCopyNotebookToNoteItem")));
    for (QMenu *m : {schedule, todo, note})
        connect(m, &QMenu::aboutToShow, this, &TfrmQuillmereMainWindow::UpdateCommandStates);

    QMenu *settings = menuBar()->addMenu(QStringLiteral("設定(&O)"));
    QAction *options = settings->addAction(QStringLiteral("オプション(&O)..."));
    options->setObjectName(QStringLiteral("acOptions"));
    connect(options, &QAction::triggered, this, &TfrmQuillmereMainWindow::ShowOptions);
    settings->addSeparator();
    QAction *holidays = settings->addAction(QStringLiteral("休日・祝日設定(&H)..."));
    holidays->setObjectName(QStringLiteral("mnuHolidays"));
    connect(holidays, &QAction::triggered, this, [this] {
        TfrmHolidays dialog(m_folder->DayRules(), m_folder->Paths(), m_prompter, m_clock.now().date(), this);
        dialog.exec();
    });
    settings->addAction(action(QStringLiteral("acSentences")));
    settings->addAction(action(QStringLiteral("acKeyWords")));

    QMenu *help = menuBar()->addMenu(QStringLiteral("ヘルプ(&H)"));
    QAction *topics = help->addAction(QStringLiteral("トピックの検索(&H)"));
    topics->setObjectName(QStringLiteral("acHelpTopics"));
    connect(topics, &QAction::triggered, this, [] { ShowHelpTopic(htContents); });
    SetHelpContextsByName(this, MainWindowHelpContexts());
    help->addSeparator();
    QAction *contact = help->addAction(QStringLiteral("作者連絡先・ホームページ(&S)"));
    contact->setObjectName(QStringLiteral("acShowContact"));
    connect(contact, &QAction::triggered, this, [this] { ShowAboutBox(TAboutBox::apContact); });
    QAction *about = help->addAction(QStringLiteral("Quillmere情報(&A)..."));
    about->setObjectName(QStringLiteral("acShowAbout"));
    connect(about, &QAction::triggered, this, [this] { ShowAboutBox(TAboutBox::apVersion); });
}

void TfrmQuillmereMainWindow::createToolBars()
{
    m_viewBar = new QToolBar(QStringLiteral("表示切替"), this);
    m_viewBar->setObjectName(QStringLiteral("tbViews"));
    m_viewBar->setMovable(false);
    m_viewBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const char *names[] = {"acShowScheduleMemo", "acShowMonthlyMemo", "acShowNotebook", "acShowToDo", "acShowNote"};
    const char *captions[] = {"予定とメモ", "今月のメモ", "雑記帳", "備忘録", "ノート"};
    auto *group = new QActionGroup(this);
    // The schedule manager has no button: then none is down.
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (int i = 0; i < 5; ++i) {
        auto *button = new QToolButton(m_viewBar);
        auto *a = new QAction(QString::fromUtf8(captions[i]), group);
        a->setCheckable(true);
        a->setData(i + 1);
        connect(a, &QAction::triggered, action(QString::fromLatin1(names[i])), &QAction::trigger);
        m_viewButtons[i] = a;
        button->setDefaultAction(a);
        button->setMinimumSize(72, 44);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        m_viewBar->addWidget(button);
    }
    addToolBar(Qt::LeftToolBarArea, m_viewBar);
    // The date bars first: at the default width the general bar's commands,
    // which the menus also hold, are the ones to fold away.
    createNavigationBars();
    createGeneralBar();
    m_viewBar->setVisible(action(QStringLiteral("acDisplayToolBar"))->isChecked());
}

void TfrmQuillmereMainWindow::createGeneralBar()
{
    // Several commands share the caption "新規作成": the buttons say what
    // they make, and the hint names the command.
    struct TButton
    {
        const char *command;
        const char *text;
        const char *hint;
    };
    static constexpr TButton kButtons[] = {
        {"acNewSchedule", "予定", "予定の新規作成"},
        {"acNewToDo", "備忘録", "備忘録の新規作成"},
        {"acNewNoteItem", "ページ", "ページの新規作成"},
        {"acFind", "検索", "検索"},
        {"acKeyWords", "キーワード", "キーワードの登録・編集"},
        {"acShowScheduleManager", "スケジュール", "スケジュールマネージャ"},
        {"acDisplayToolBar", "表示切替", "表示切替ツールバー"},
    };
    m_tbGeneral = new QToolBar(QStringLiteral("一般"), this);
    m_tbGeneral->setObjectName(QStringLiteral("tbGeneral"));
    m_tbGeneral->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (const TButton &b : kButtons) {
        QAction *command = action(QString::fromLatin1(b.command));
        auto *button = new QAction(QString::fromUtf8(b.text), m_tbGeneral);
        button->setObjectName(QStringLiteral("tb_") + QString::fromLatin1(b.command));
        button->setToolTip(QString::fromUtf8(b.hint));
        button->setCheckable(command->isCheckable());
        connect(button, &QAction::triggered, command, [command] { command->trigger(); });
        const auto follow = [button, command] {
            button->setEnabled(command->isEnabled());
            button->setChecked(command->isChecked());
        };
        connect(command, &QAction::changed, button, follow);
        follow();
        m_tbGeneral->addAction(button);
    }
    addToolBar(Qt::TopToolBarArea, m_tbGeneral);
    connectBarToggle("acShowGeneralToolBar", m_tbGeneral);
}

TNotesView *TfrmQuillmereMainWindow::notesView()
{
    if (m_notesView)
        return m_notesView;
    // Most starts open on the calendar; built with the window, the page's
    // widgets would be made and measured before the first picture all the
    // same.
    m_notesView = new TNotesView(m_folder->Notes(), m_prompter, m_clock, this);
    m_notesView->setObjectName(QStringLiteral("pgNote"));
    connect(m_notesView, &TNotesView::modifiedChanged, this, &TfrmQuillmereMainWindow::UpdateSaveStatus);
    connect(m_notesView, &TNotesView::saveAllRequested, this, &TfrmQuillmereMainWindow::SaveData);
    connect(m_notesView, &TNotesView::commandStatesChanged, this, &TfrmQuillmereMainWindow::UpdateCommandStates);
    m_notesView->memNote()->installEventFilter(this);
    if (m_textEditMenu)
        UseTextEditMenu(m_notesView->memNote(), m_textEditMenu);
    m_notesView->ApplyColors();
    m_notesView->ApplyFontsAndWrap();
    m_pages->addWidget(m_notesView);
    return m_notesView;
}

TScheduleManagerView *TfrmQuillmereMainWindow::scheduleManager()
{
    scheduleManagerPage();
    return m_scheduleManager;
}

QWidget *TfrmQuillmereMainWindow::scheduleManagerPage()
{
    if (m_scheduleManager)
        return m_scheduleManager;
    auto *page = new TScheduleManagerView(*m_folder, navigator(), m_prompter, this);
    page->setObjectName(QStringLiteral("pgScheduleManager"));
    connect(page, &TScheduleManagerView::statusTextChanged, this, &TfrmQuillmereMainWindow::ShowStatusMessage);
    connect(page, &TScheduleManagerView::left, this, [this] {
        // The memos it changed may be the ones these editors hold; an editor
        // with text of its own keeps it.
        if (m_closing)
            return;
        if (!m_calendarPage->memMemo()->document()->isModified())
            m_calendarPage->LoadDailyMemo();
        if (!m_calendarPage->memMonthlyMemo()->document()->isModified())
            m_calendarPage->LoadMonthlyMemo();
    });
    m_scheduleManager = page;
    SetRichEditWordWrap(page->editor(), setting::WordWrapScheduleManager());
    trackEditor(page->editor());
    if (m_textEditMenu)
        UseTextEditMenu(page->editor(), m_textEditMenu);
    m_pages->addWidget(page);
    return page;
}

void TfrmQuillmereMainWindow::createWidgets()
{
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_titleBand = new TTitleBand(central);
    m_titleBand->setObjectName(QStringLiteral("pnlTitle"));
    m_titleBand->setVisible(action(QStringLiteral("acShowTitle"))->isChecked());
    layout->addWidget(m_titleBand);
    m_pages = new QStackedWidget(central);
    m_calendarPage = new TCalendarPage(*m_folder, m_prompter, m_clock,
                                       {action(QStringLiteral("acNewSchedule")), action(QStringLiteral("acEditSchedule")),
                                        action(QStringLiteral("acDeleteSchedule"))},
                                       central);
    m_pages->addWidget(m_calendarPage);
    // The other pages are built when first shown and take their stored sizes then.
    WatchWidgetsAdded(m_pages, this, [this](QWidget *page) { restorePageLayout(page); });
    layout->addWidget(m_pages, 1);
    setCentralWidget(central);

    m_statusUnsaved = new QLabel(this);
    m_statusUnsaved->setObjectName(QStringLiteral("StatusBarUnsaved"));
    m_statusUnsaved->setAlignment(Qt::AlignCenter);
    m_statusUnsaved->setFixedWidth(qRound(16 * 1.5) + 6);
    m_statusUnsaved->installEventFilter(this);
    m_statusClock = new TStatusClock(m_clock, this);
    m_statusInfo = new QLabel(this);
    statusBar()->addWidget(m_statusUnsaved);
    statusBar()->addWidget(m_statusClock);
    statusBar()->addWidget(m_statusInfo, 1);

    connectCalendarPage();
}

// The page tells the frame what the frame shows: the unsaved mark, the
// status bar's notes, the title, the step commands' hints and states.
void TfrmQuillmereMainWindow::connectCalendarPage()
{
    TCalendarPage *page = m_calendarPage;
    for (QPlainTextEdit *e : {page->memMemo(), page->memMonthlyMemo(), page->memNotebook()})
        watchEditor(e);
    connect(page, &TCalendarPage::modifiedChanged, this, &TfrmQuillmereMainWindow::UpdateSaveStatus);
    connect(page, &TCalendarPage::statusMessage, this, &TfrmQuillmereMainWindow::ShowStatusMessage);
    connect(page, &TCalendarPage::unsavedTextKept, this, [this](bool kept) {
        if (kept)
            ShowStatusMessage(UnsavedTextStaysNote());
        else if (statusMessage() == UnsavedTextStaysNote())
            ShowStatusMessage(QString());
    });
    connect(page, &TCalendarPage::dayChanging, this, &TfrmQuillmereMainWindow::CommitCompositions);
    connect(page, &TCalendarPage::currentDateChanged, this, &TfrmQuillmereMainWindow::UpdateNavigationHints);
    connect(page, &TCalendarPage::dateTitleChanged, this, [this](const QString &title) {
        if (m_pages->currentWidget() == m_calendarPage)
            m_titleBand->setText(title);
    });
    connect(page, &TCalendarPage::tabChanged, this, [this] {
        markViewButton();
        if (m_startupFinished)
            SaveData();
        UpdateCommandStates();
    });
    connect(page, &TCalendarPage::saveRequested, this, &TfrmQuillmereMainWindow::SaveData);
    connect(page, &TCalendarPage::commandStatesChanged, this, &TfrmQuillmereMainWindow::UpdateCommandStates);
    connect(page, &TCalendarPage::dayStepRequested, this, [this](int step) {
        action(step < 0 ? QStringLiteral("acPrevDay") : step > 0 ? QStringLiteral("acNextDay") : QStringLiteral("acToday"))->trigger();
    });
}

TZoCheckListBox *TfrmQuillmereMainWindow::toDoList() const
{
    return m_toDoView ? m_toDoView->chklstToDo() : nullptr;
}

QTreeView *TfrmQuillmereMainWindow::scheduleManagerList() const
{
    return m_scheduleManager ? m_scheduleManager->list() : nullptr;
}

QPlainTextEdit *TfrmQuillmereMainWindow::scheduleManagerEditor() const
{
    return m_scheduleManager ? m_scheduleManager->editor() : nullptr;
}

void TfrmQuillmereMainWindow::watchEditor(QPlainTextEdit *editor)
{
    editor->installEventFilter(this);
    ApplyImeColors(editor);
}

void TfrmQuillmereMainWindow::trackEditor(QPlainTextEdit *editor)
{
    watchEditor(editor);
    connect(editor, &QPlainTextEdit::modificationChanged, this, &TfrmQuillmereMainWindow::UpdateSaveStatus);
}
