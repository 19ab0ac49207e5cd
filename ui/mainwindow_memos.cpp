#include "ui/mainwindow.h"

#include "folder/opendatafolder.h"
#include "calendar/zocalendarcontrol.h"
#include "core/clock.h"
#include "core/prompter.h"
#include "core/recovery.h"
#include "widgets/editorhelpers.h"
#include "notes/notesview.h"
#include "widgets/texteditmenu.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPlainTextEdit>

void TfrmQuillmereMainWindow::createTextEditMenu()
{
    m_textEditMenu = new TTextEditMenu(this);
    m_textEditMenu->OnSaveTextAs = [this](QPlainTextEdit *editor) { SaveTextAs(editor); };
    for (QPlainTextEdit *editor : {memMemo(), memMonthlyMemo(), memNotebook(), scheduleManagerEditor()})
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

bool TfrmQuillmereMainWindow::hasUnsavedTexts() const
{
    return m_calendarPage->hasUnsavedTexts() || (m_notesView && m_notesView->isModified());
}

bool TfrmQuillmereMainWindow::mayExitWithUnsavedTexts()
{
    if (!hasUnsavedTexts())
        return true;
    if (!m_unattended)
        return m_prompter.Confirm(UnsavedTextsExitQuestion());
    // Nobody can answer: the texts go to a recovery file the next start names.
    QList<TUnsavedText> texts = m_calendarPage->unsavedTexts();
    if (m_notesView && m_notesView->isModified())
        texts.append({m_notesView->editorPath(), m_notesView->memNote()->toPlainText()});
    if (WriteRecoveryFile(texts, m_clock.now()).isEmpty())
        m_prompter.Error(QStringLiteral("保存できなかった文章を残すファイルも書けませんでした。"));
    return true;
}

void TfrmQuillmereMainWindow::CommitCompositions()
{
    m_calendarPage->CommitCompositions();
    if (m_notesView)
        CommitImeComposition(m_notesView->memNote());
}

void TfrmQuillmereMainWindow::EnsureNotesLoaded()
{
    if (!std::exchange(m_notesPending, false))
        return;
    notesView()->ShowFirstNote();
}

