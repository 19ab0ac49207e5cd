#pragma once

#include "search/schedulemanager.h"

#include <QWidget>

#include <array>
#include <functional>

class QAbstractButton;
class QAction;
class QMenu;
class QPlainTextEdit;
class QSplitter;
class QTreeView;
class TAlarm2;
class TItemNavigator;
class TOpenDataFolder;
class TPrompter;
class TScheduleColorMenu;
class TScheduleManagerModel;

// The schedule manager page (スケジュールマネージャ): every schedule, daily
// memo or monthly memo of the open folder in one sortable list with several
// rows selectable, and the selected item's text beside it, edited in place.
// The list follows the stores; its commands change the stores, which save.
class TScheduleManagerView : public QWidget
{
    Q_OBJECT
public:
    // Everything given outlives the view.
    TScheduleManagerView(TOpenDataFolder &folder, TItemNavigator &navigator, TPrompter &prompter,
                         QWidget *parent = nullptr);
    ~TScheduleManagerView() override;

    // The page was chosen from the menu: the current mode read afresh, or
    // the schedules the first time; a first click on "日付" then sorts
    // descending. The list gets the focus.
    void Open();
    // Empties the text box and the list and reads the rows of `mode` under
    // the busy pointer, showing them as they come; then sorts by date.
    void ShowMode(TManagerMode mode);
    void Refill() { ShowMode(mode()); }
    // A click on a column's header: sorts by it in its current direction,
    // which then turns round.
    void SortByColumn(int column);
    // Deletes the selected rows' schedules or memo files, asking first when
    // DeleteMessage says so; false when nothing was deleted.
    bool DeleteSelected();
    // Goes to the one selected item where it belongs.
    void ShowSelectedItem();
    // Colours the selected schedules with ScheduleColors()[index].
    void ColorSelected(int index);
    // Writes the text box into the item it shows when it was changed. False
    // when the text was refused or could not be saved: the item stays shown.
    bool SaveText();
    // The folder went: nothing listed, nothing shown.
    void Clear();

    TManagerMode mode() const;
    int direction(int column) const { return m_directions[size_t(column)]; }
    QString statusText() const { return m_statusText; }

    QTreeView *list() const { return m_list; }
    QPlainTextEdit *editor() const { return m_editor; }
    QSplitter *splitter() const { return m_splitter; }
    // With no widths of its own in the settings, each list fits its date
    // (and a schedule's time) to what it shows.
    void SetFitColumns(bool fit) { m_fitColumns = fit; }
    // The panel and column widths as the settings keep them; saved only once
    // the page has been laid out on screen.
    void RestoreLayout();
    void SaveLayout() const;
    TScheduleManagerModel *model() const { return m_model; }
    QMenu *popupMenu() const { return m_popup; }
    TScheduleColorMenu *colorMenu() const { return m_colors; }
    QAction *modeAction(TManagerMode mode) const { return m_modeActions[size_t(mode - 1)]; }
    QAction *deleteAction() const { return m_acDelete; }
    QAction *showAction() const { return m_acShow; }

Q_SIGNALS:
    // For the status bar; empty when the page is left.
    void statusTextChanged(const QString &text);
    // The page was left: the other views may show memos it changed.
    void left();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The item the text box holds: a schedule or a memo file.
    struct TShownItem
    {
        TAlarm2 *Schedule = nullptr;
        QString FileName;
        bool Valid = false;
    };

    void buildWidgets();
    void buildPopupMenu();
    void selectionChanged();
    void showSelection();
    void selectShownAgain();
    void setStatusText(const QString &text);
    void setEditorText(const QString &text);
    void fillEditor(const std::function<void()> &fill);
    void popupAt(const QPoint &viewportPos);
    QList<int> selectedRows() const;
    bool deleteMemoFiles(const QStringList &paths);

    TOpenDataFolder &m_folder;
    TItemNavigator &m_navigator;
    TPrompter &m_prompter;
    TScheduleManagerModel *m_model = nullptr;
    QTreeView *m_list = nullptr;
    QPlainTextEdit *m_editor = nullptr;
    QSplitter *m_splitter = nullptr;
    std::array<QAbstractButton *, 3> m_modeButtons{};
    std::array<QAction *, 3> m_modeActions{};
    QAction *m_acDelete = nullptr;
    QAction *m_acShow = nullptr;
    QMenu *m_popup = nullptr;
    TScheduleColorMenu *m_colors = nullptr;
    std::array<int, 3> m_directions{1, 1, 1};
    QString m_statusText;
    TShownItem m_shown;
    // Selection changes the view makes itself, and those while rows are
    // being deleted, show nothing and save nothing.
    bool m_quiet = false;
    bool m_fitColumns = true;
    bool m_savingText = false;
};
