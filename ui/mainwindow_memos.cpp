#include "ui/mainwindow.h"

#include "folder/opendatafolder.h"
#include "calendar/zocalendarcontrol.h"
#include "core/clock.h"
#include "core/prompter.h"
#include "core/recovery.h"
#include "widgets/editorhelpers.h"
#include "notes/notesview.h"
#include "widgets/texteditmenu.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScopedValueRollback>

QPlainTextEdit *TfrmQuillmereMainWindow::memoEditor(TMemoKind kind) const
{
    return kind == mkDailyMemo ? m_memMemo : kind == mkMonthlyMemo ? m_memMonthlyMemo : m_memNotebook;
}

void TfrmQuillmereMainWindow::saveMemoEditor(TMemoKind kind)
{
    QPlainTextEdit *editor = memoEditor(kind);
    // A save asked for while this text is being saved is not waited for: the
    // text stays modified and the next chance saves it.
    if (m_folder->Memos().Busy(kind))
        return;
    bool modified = editor->document()->isModified();
    const QDate date = kind == mkNotebook ? QDate() : m_memoDate[kind];
    // A failure's message waits until the save is over and its busy state
    // cleared: the box's own event loop must find no save half done.
    TDeferredPrompter messages(m_prompter);
    bool keptAsUtf8 = false;
    m_folder->Memos().Save(kind, date, editor->toPlainText(), modified, messages, &keptAsUtf8);
    editor->document()->setModified(modified);
    UpdateSaveStatus();
    messages.Flush();
    // Said once a file, not at every save of it.
    const QString path = TMemoStore::FileName(kind, date);
    if (keptAsUtf8 && !m_toldUtf8.contains(path)) {
        m_toldUtf8.insert(path);
        ShowStatusMessage(QStringLiteral("%1 はShift_JISにない文字を含むため、UTF-8で保存しました。")
                              .arg(QFileInfo(path).fileName()));
    }
}

void TfrmQuillmereMainWindow::loadMemoEditor(TMemoKind kind)
{
    QPlainTextEdit *editor = memoEditor(kind);
    if (kind != mkNotebook)
        m_memoDate[kind] = currentDate();
    const QDate date = kind == mkNotebook ? QDate() : m_memoDate[kind];
    const QString path = TMemoStore::FileName(kind, date);
    const TTextLoad load = [&] {
        const QScopedValueRollback loading(m_loadingText, true);
        return LoadTextIntoRichEdit(path, editor);
    }();
    if (!load.ok)
        m_prompter.Info(load.error);
    if (const QString kept = KeepDamagedTextFile(path, load); !kept.isEmpty())
        m_prompter.Info(kept);
    QTextCursor cursor = editor->textCursor();
    cursor.movePosition(QTextCursor::Start);
    editor->setTextCursor(cursor);
    editor->document()->setModified(false);
    UpdateSaveStatus();
}

void TfrmQuillmereMainWindow::createTextEditMenu()
{
    m_textEditMenu = new TTextEditMenu(this);
    m_textEditMenu->OnSaveTextAs = [this](QPlainTextEdit *editor) { SaveTextAs(editor); };
    for (QPlainTextEdit *editor : {m_memMemo, m_memMonthlyMemo, m_memNotebook, m_memScheduleManager})
        if (editor)
            UseTextEditMenu(editor, m_textEditMenu);
    if (m_notesView)
        UseTextEditMenu(m_notesView->memNote(), m_textEditMenu);
    AskSaveFileName = [this](const QString &startFolder) {
        QFileDialog dialog(this, QString(), startFolder,
                           QStringLiteral("テキストファイル(*.txt);;すべてのファイル(*.*)"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("txt"));
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().constFirst()
                                                                                       : QString();
    };
    createTypingAids();
}

void TfrmQuillmereMainWindow::SaveTextAs(QPlainTextEdit *editor)
{
    if (!editor || !AskSaveFileName)
        return;
    const QString path = AskSaveFileName(TextSaveDir());
    if (path.isEmpty())
        return;
    const TSaveResult result = ::SaveTextAs(path, editor->toPlainText());
    if (!result.ok) {
        QString text = QStringLiteral("%1 に保存できませんでした。").arg(path);
        if (!result.error.isEmpty())
            text += QStringLiteral("\r\n") + result.error;
        m_prompter.Error(text);
    }
}

void TfrmQuillmereMainWindow::SaveAllMemos()
{
    // A save started while another runs (a focus change caused by its error
    // box) waits for the next chance; the texts stay modified meanwhile.
    if (!m_startupFinished || m_savingTexts)
        return;
    const QScopedValueRollback saving(m_savingTexts, true);
    // The documents hold only committed text; a composition in progress stays
    // in the editor, untouched, and is saved once committed.
    for (TMemoKind kind : {mkDailyMemo, mkMonthlyMemo, mkNotebook})
        if (memoEditor(kind)->document()->isModified())
            saveMemoEditor(kind);
}

bool TfrmQuillmereMainWindow::hasUnsavedTexts() const
{
    for (TMemoKind kind : {mkDailyMemo, mkMonthlyMemo, mkNotebook})
        if (memoEditor(kind)->document()->isModified())
            return true;
    return m_notesView && m_notesView->isModified();
}

bool TfrmQuillmereMainWindow::canLeaveMemoDay(const QDate &to)
{
    const QDate from = m_calendar->CurrentDate();
    const bool otherMonth = to.year() != from.year() || to.month() != from.month();
    // The save before the change failed: its message has been shown, and
    // loading the other day's file would throw the typed text away.
    if (!m_memMemo->document()->isModified() && !(otherMonth && m_memMonthlyMemo->document()->isModified())) {
        if (statusMessage() == UnsavedTextStaysNote())
            ShowStatusMessage(QString());
        return true;
    }
    ShowStatusMessage(UnsavedTextStaysNote());
    return false;
}

bool TfrmQuillmereMainWindow::mayExitWithUnsavedTexts()
{
    if (!hasUnsavedTexts())
        return true;
    if (!m_unattended)
        return m_prompter.Confirm(UnsavedTextsExitQuestion());
    // Nobody can answer: the texts go to a recovery file the next start names.
    QList<TUnsavedText> texts;
    for (TMemoKind kind : {mkDailyMemo, mkMonthlyMemo, mkNotebook})
        if (memoEditor(kind)->document()->isModified())
            texts.append({TMemoStore::FileName(kind, kind == mkNotebook ? QDate() : m_memoDate[kind]),
                          memoEditor(kind)->toPlainText()});
    if (m_notesView && m_notesView->isModified())
        texts.append({m_notesView->editorPath(), m_notesView->memNote()->toPlainText()});
    if (WriteRecoveryFile(texts, m_clock.now()).isEmpty())
        m_prompter.Error(QStringLiteral("保存できなかった文章を残すファイルも書けませんでした。"));
    return true;
}

void TfrmQuillmereMainWindow::CommitCompositions()
{
    for (QPlainTextEdit *editor : {m_memMemo, m_memMonthlyMemo, m_memNotebook})
        CommitImeComposition(editor);
    if (m_notesView)
        CommitImeComposition(m_notesView->memNote());
}

void TfrmQuillmereMainWindow::LoadDailyMemo()
{
    if (m_started)
        loadMemoEditor(mkDailyMemo);
}

void TfrmQuillmereMainWindow::LoadMonthlyMemo()
{
    if (m_started)
        loadMemoEditor(mkMonthlyMemo);
}

void TfrmQuillmereMainWindow::LoadNotebook()
{
    m_notebookPending = false;
    loadMemoEditor(mkNotebook);
}

void TfrmQuillmereMainWindow::EnsureNotesLoaded()
{
    if (!std::exchange(m_notesPending, false))
        return;
    TNotesView *notes = notesView();
    notes->ReloadNoteList();
    if (notes->noteCount() > 0)
        notes->SelectNote(notes->tvNoteCategories()->item(0)->text());
    // The note's pages are listed by a posted request; the view being shown
    // right now needs them in place before it picks the first page.
    QCoreApplication::sendPostedEvents(notes);
}

void TfrmQuillmereMainWindow::EnsureNotebookLoaded()
{
    if (!m_notebookPending)
        return;
    // Whatever was typed meanwhile is never replaced by the file.
    if (m_memNotebook->document()->isModified())
        m_notebookPending = false;
    else
        LoadNotebook();
}

void TfrmQuillmereMainWindow::onCalendarBeforeDayChange()
{
    // Whatever was typed belongs to the day it was typed on: a word still
    // being converted goes into that day's text before anything moves.
    CommitCompositions();
    SaveAllMemos();
}

void TfrmQuillmereMainWindow::onCalendarYearMonthChange()
{
    // The calendar asks for the month's marks itself (OnSetupScheduleSign).
    LoadMonthlyMemo();
}

void TfrmQuillmereMainWindow::onCalendarDayChange()
{
    if (!m_started)
        return;
    UpdateDateTitles();
    LoadDailyMemo();
    FillDaySchedules();
    UpdateNavigationHints();
    selectYearMonthBoxes(currentDate());
}
