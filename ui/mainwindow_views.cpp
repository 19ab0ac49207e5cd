#include "ui/mainwindow.h"

#include "ui/scheduleflows.h"

#include "folder/opendatafolder.h"
#include "calendar/dateex.h"
#include "calendar/zocalendarcontrol.h"
#include "core/prompter.h"
#include "schedule/alarmtimer.h"
#include "schedule/dayschedulemodel.h"
#include "widgets/editorhelpers.h"
#include "notes/notesview.h"
#include "search/schedulemanagerview.h"
#include "todo/todoview.h"
#include "ui/titleband.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QTreeView>
#include <QTreeWidget>

namespace {

struct TViewLook
{
    const char *title; // nullptr: the date title
    TColor start;
    TColor end;
};

TViewLook lookOf(TMainView view)
{
    switch (view) {
    case mvToDo:
        return {"備忘録", 0x8000FF, 0xF0E1FF};
    case mvNote:
        return {"ノート", 0x008000, 0xDBFFDB};
    case mvScheduleManager:
        return {"スケジュールマネージャ", 0x800000, 0xFFE8E8};
    default:
        return {nullptr, 0x800000, 0xFFE8E8};
    }
}

} // namespace

TMainView TfrmQuillmereMainWindow::currentView() const
{
    QWidget *page = m_pages->currentWidget();
    if (page == m_toDoView)
        return mvToDo;
    if (page == m_notesView)
        return mvNote;
    if (page == m_scheduleManager)
        return mvScheduleManager;
    return static_cast<TMainView>(m_calendarPage->currentTab());
}

void TfrmQuillmereMainWindow::ShowView(TMainView view)
{
    const TViewLook look = lookOf(view);
    if (view <= mvNotebook) {
        if (m_pages->currentWidget() != m_calendarPage) {
            m_pages->setCurrentWidget(m_calendarPage);
            UpdateDateTitles();
            m_titleBand->setColors(look.start, look.end);
        }
        m_calendarPage->ShowTab(static_cast<TCalendarPage::TTab>(view));
        UpdateNavigationState();
        QPlainTextEdit *editor = view == mvScheduleMemo ? memMemo() : view == mvMonthlyMemo ? memMonthlyMemo() : memNotebook();
        if (editor->isVisible())
            editor->setFocus();
        QTextCursor cursor = editor->textCursor();
        cursor.movePosition(QTextCursor::Start);
        editor->setTextCursor(cursor);
    } else {
        if (view == mvNote)
            EnsureNotesLoaded();
        QWidget *page = view == mvToDo ? toDoPage() : view == mvNote ? notesView() : scheduleManagerPage();
        const bool opening = m_pages->currentWidget() != page;
        if (opening && view == mvScheduleManager) {
            // It lists what is on disk: the unsaved texts and schedules first.
            SaveData();
            SaveScheduleFile();
        }
        if (opening) {
            m_pages->setCurrentWidget(page);
            m_titleBand->setText(QString::fromUtf8(look.title));
            m_titleBand->setColors(look.start, look.end);
            if (view == mvScheduleManager)
                m_scheduleManager->Open();
        }
        if (view == mvNote)
            m_notesView->SelectFirstPageIfNone();
        UpdateNavigationState();
    }
    markViewButton();
    UpdateCommandStates();
}

void TfrmQuillmereMainWindow::markViewButton()
{
    const TMainView view = currentView();
    for (size_t i = 0; i < m_viewButtons.size(); ++i)
        if (m_viewButtons[i])
            m_viewButtons[i]->setChecked(size_t(view) == i);
}

void TfrmQuillmereMainWindow::UpdateCommandStates()
{
    if (!m_startupFinished || m_closing)
        return;
    QWidget *page = m_pages->currentWidget();
    const bool calendar = page == m_calendarPage;
    const bool todo = page == m_toDoView;
    const bool notes = page == m_notesView;
    const bool schedule = calendar && m_calendarPage->hasSelectedSchedule();
    const bool todoItem = todo && toDoHasSelection();
    const bool hasNote = notes && m_notesView->noteCount() > 0 && m_notesView->hasSelectedNote();
    const bool hasPage = notes && m_notesView->hasSelectedPage();
    const std::pair<const char *, bool> states[] = {
        {"acNewSchedule", !m_scheduleFlows->EditorOpen()},
        {"acNewToDo", true},
        {"acNewNoteCategory", true},
        {"acNewNoteItem", true},
        {"acEditSchedule", schedule},
        {"acDeleteSchedule", schedule},
        {"acEditToDo", todoItem},
        {"acDeleteToDo", todoItem},
        {"acDeleteCheckedToDo", todo && toDoHasTicked()},
        {"acEditNoteCategory", hasNote},
        // A name being typed in place is not deleted from under the editor.
        {"acDeleteNoteCategory", hasNote && !m_notesView->isEditingName()},
        {"acCopyNotebookToNoteItem", notes && m_notesView->noteCount() > 0},
        {"acEditNoteItem", hasPage},
        {"acDeleteNoteItem", hasPage && !m_notesView->isEditingName()},
        {"acLoadNoteTemplate", hasPage},
    };
    for (const auto &[name, on] : states) {
        QAction *a = action(QString::fromLatin1(name));
        a->setEnabled(on && !a->property("unavailable").toBool());
    }
}

void TfrmQuillmereMainWindow::UpdateNavigationState()
{
    const bool calendar = m_pages->currentWidget() == m_calendarPage;
    for (const char *name : {"acPrevYear", "acPrevMonth", "acPrevDay", "acToday", "acNextDay", "acNextMonth", "acNextYear"})
        action(QString::fromLatin1(name))->setEnabled(calendar);
    m_calendarPage->EnableYearMonthBoxes(calendar);
}

void TfrmQuillmereMainWindow::UpdateSaveStatus()
{
    const bool modified = m_calendarPage->hasUnsavedTexts() || (m_scheduleManager && m_scheduleManager->editor()->document()->isModified())
        || (m_notesView && m_notesView->isModified());
    action(QStringLiteral("acSaveData"))->setEnabled(modified);
    if (modified) {
        if (m_unsavedIcon.isNull())
            m_unsavedIcon = style()->standardIcon(QStyle::SP_DialogSaveButton).pixmap(16, 16);
        m_statusUnsaved->setPixmap(m_unsavedIcon);
        m_statusUnsaved->setToolTip(QStringLiteral("未保存のデータがあります"));
        m_statusUnsaved->setProperty("unsavedMark", QStringLiteral("*"));
    } else {
        m_statusUnsaved->clear();
        m_statusUnsaved->setToolTip(QString());
        m_statusUnsaved->setProperty("unsavedMark", QString());
    }
}

void TfrmQuillmereMainWindow::ShowStatusMessage(const QString &text)
{
    m_statusInfo->setText(text);
}

QString TfrmQuillmereMainWindow::statusMessage() const
{
    return m_statusInfo->text();
}

void TfrmQuillmereMainWindow::SaveData()
{
    if (m_calendarPage->isSavingTexts())
        return;
    SaveAllMemos();
    if (m_scheduleManager)
        m_scheduleManager->SaveText();
    if (m_startupFinished && m_notesView)
        m_calendarPage->WhileSavingTexts([this] { m_notesView->SaveCommittedText(); });
    calendar()->update();
    UpdateSaveStatus();
}

void TfrmQuillmereMainWindow::ShowErrorNumber(int number, const QString &text)
{
    m_prompter.Error(QStringLiteral("Error #") + QString::number(number) + QStringLiteral("\r\n") + text);
}

bool TfrmQuillmereMainWindow::pasteAsPlainText(QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const bool ctrlV = event->key() == Qt::Key_V && mods == Qt::ControlModifier;
    const bool shiftIns = event->key() == Qt::Key_Insert && mods == Qt::ShiftModifier;
    if (!ctrlV && !shiftIns)
        return false;
    QWidget *focus = QApplication::focusWidget();
    if (auto *editor = qobject_cast<QPlainTextEdit *>(focus)) {
        if (editor->isReadOnly())
            return false;
        editor->insertPlainText(QApplication::clipboard()->text());
        return true;
    }
    if (auto *field = qobject_cast<QLineEdit *>(focus)) {
        if (field->isReadOnly())
            return false;
        QString text = QApplication::clipboard()->text();
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
        field->insert(text);
        return true;
    }
    return false;
}

bool TfrmQuillmereMainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_statusUnsaved && event->type() == QEvent::MouseButtonPress) {
        if (m_statusUnsaved->property("unsavedMark").toString() == QLatin1String("*"))
            SaveData();
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (pasteAsPlainText(key))
            return true;
    }
    if (event->type() == QEvent::FocusOut) {
        // Leaving a text area saves what was typed in it.
        if (m_startupFinished && !m_closing && qobject_cast<QPlainTextEdit *>(watched))
            SaveData();
    }
    if (event->type() == QEvent::FocusIn && qobject_cast<QPlainTextEdit *>(watched))
        SetImeOn(static_cast<QWidget *>(watched));
    return QMainWindow::eventFilter(watched, event);
}

void TfrmQuillmereMainWindow::ShowAboutBox(TAboutBox::TAboutPage first)
{
    SaveAllMemos();
    TAboutBox box(
        m_prompter, [this] { return CountUsage(m_folder->Paths(), m_folder->Schedules().AlarmList().Count()); }, first,
        this);
    box.exec();
}
