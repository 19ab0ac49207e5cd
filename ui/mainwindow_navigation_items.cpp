#include "ui/mainwindow.h"

#include "core/clock.h"
#include "core/prompter.h"
#include "folder/opendatafolder.h"
#include "notes/notesview.h"
#include "schedule/alarmtimer.h"
#include "search/frmsearch.h"
#include "search/itemnavigator.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QCoreApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTreeView>
#include <QTreeWidget>

namespace {

// Find-and-select: the first occurrence of the word by the search's rules,
// selected in the editor, which gets the focus when it can take it.
void findAndSelect(QPlainTextEdit *editor, const QString &word, TFindOptions options)
{
    if (word.isEmpty())
        return;
    const qsizetype at = TWordFinder(word, options).Find(editor->toPlainText());
    if (at < 0)
        return;
    if (editor->isVisible())
        editor->setFocus();
    QTextCursor cursor(editor->document());
    cursor.setPosition(int(at));
    cursor.setPosition(int(at + word.size()), QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
    editor->ensureCursorVisible();
}

// Everything a view has posted for itself (its list rebuilds) done now, so
// that the lists are those of the note just chosen.
void settle(QObject *view)
{
    QCoreApplication::sendPostedEvents(view, QEvent::MetaCall);
}

class TMainWindowNavigator final : public QObject, public TItemNavigator
{
public:
    TMainWindowNavigator(TfrmQuillmereMainWindow &window, TPrompter &prompter, const TClock &clock)
        : QObject(&window), m_w(window), m_prompter(prompter), m_clock(clock)
    {
    }

    void SaveUnsavedTexts() override { m_w.SaveAllMemos(); }

    void ShowDay(const QDate &date, const QString &word, TFindOptions options) override
    {
        showMemo(mvScheduleMemo, date, m_w.memMemo(), word, options);
    }

    void ShowMonthlyMemo(const QDate &date, const QString &word, TFindOptions options) override
    {
        showMemo(mvMonthlyMemo, QDate(date.year(), date.month(), 1), m_w.memMonthlyMemo(), word, options);
    }

    void ShowNotebook(const QString &word, TFindOptions options) override
    {
        m_w.SaveData();
        m_w.ShowView(mvNotebook);
        findAndSelect(m_w.memNotebook(), word, options);
    }

    void ShowToDo(const QString &text) override { m_w.GoToToDo(text); }

    void ShowSchedule(const TAlarm2 *schedule, const QString &, TFindOptions) override
    {
        if (!schedule || m_w.alarmTimer()->AlarmList().IndexOf(schedule) < 0) {
            m_prompter.Info(QString::fromUtf8(kDeletedItemMessage));
            return;
        }
        const QDate date = ScheduleDateToShow(*schedule, m_clock.now().date());
        m_w.ShowView(mvScheduleMemo);
        m_w.GoToDate(date);
        m_w.dayPane()->setCurrentIndex(mvScheduleMemo);
        QTreeView *list = m_w.dayScheduleList();
        const QAbstractItemModel *model = list->model();
        QStringList times, contents;
        for (int row = 0; row < model->rowCount(); ++row) {
            times << model->index(row, 0).data().toString();
            contents << model->index(row, 1).data().toString();
        }
        const int row = FindScheduleRow(*schedule, times, contents);
        if (row >= 0) {
            const QModelIndex index = model->index(row, 0);
            list->setCurrentIndex(index);
            list->scrollTo(index);
        }
        list->setFocus();
    }

    void ShowNotePage(const QString &path, const QString &word, TFindOptions options) override
    {
        m_w.ShowView(mvNote);
        TNotesView *view = m_w.notesView();
        settle(view);
        // The lists and the editor change several times on the way; they are
        // drawn once, at the end.
        view->setUpdatesEnabled(false);
        openNotePage(*view, SplitNotePath(path), word, options);
        view->setUpdatesEnabled(true);
    }

private:
    void showMemo(TMainView kind, const QDate &date, QPlainTextEdit *editor, const QString &word, TFindOptions options)
    {
        m_w.SaveData();
        m_w.ShowView(kind);
        if (date.isValid())
            m_w.GoToDate(date);
        findAndSelect(editor, word, options);
        editor->setFocus();
    }

    void openNotePage(TNotesView &view, const TNotePathParts &parts, const QString &word, TFindOptions options)
    {
        const QList<QListWidgetItem *> notes = view.tvNoteCategories()->findItems(parts.Note, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (notes.isEmpty()) {
            m_prompter.Error(QString::fromUtf8(kNoteNotFoundMessage));
            return;
        }
        view.SelectNote(parts.Note);
        settle(&view);
        QTreeWidget *pages = view.lvNoteItems();
        if (pages->topLevelItemCount() > 0)
            pages->setCurrentItem(pages->topLevelItem(0));
        pages->setFocus();
        if (!parts.Page.isEmpty()) {
            const int row = FindFromSecondRow(pages->topLevelItemCount(),
                                              [&](int r) { return pages->topLevelItem(r)->text(0).startsWith(parts.Page); });
            if (row < 0) {
                m_prompter.Error(QString::fromUtf8(kNoteNotFoundMessage));
                return;
            }
            QTreeWidgetItem *item = pages->topLevelItem(row);
            pages->clearSelection();
            pages->setCurrentItem(item);
            item->setSelected(true);
            pages->scrollToItem(item);
            settle(&view);
            findAndSelect(view.memNote(), word, options);
        }
        view.memNote()->setFocus();
    }

    TfrmQuillmereMainWindow &m_w;
    TPrompter &m_prompter;
    const TClock &m_clock;
};

} // namespace

TItemNavigator &TfrmQuillmereMainWindow::navigator()
{
    if (!m_navigator)
        m_navigator = new TMainWindowNavigator(*this, m_prompter, m_clock);
    return *m_navigator;
}

void TfrmQuillmereMainWindow::createSearchCommand()
{
    QAction *find = action(QStringLiteral("acFind"));
    find->setProperty("unavailable", false);
    find->setEnabled(true);
    connect(find, &QAction::triggered, this, &TfrmQuillmereMainWindow::ShowSearch);
}

void TfrmQuillmereMainWindow::ShowSearch()
{
    if (!m_startupFinished || m_closing)
        return;
    BringToFront();
    if (!m_search) {
        m_search = new TfrmSearch(*alarmTimer(), m_folder->Paths(), navigator(), m_prompter, currentDate(), this);
        useTypingAidsIn(m_search);
    }
    m_search->show();
    m_search->raise();
    m_search->activateWindow();
}

TfrmSearch *TfrmQuillmereMainWindow::searchWindow() const
{
    return m_search;
}
