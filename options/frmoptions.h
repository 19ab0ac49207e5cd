#pragma once

#include "options/optionvalues.h"

#include <QDialog>
#include <functional>

class QListWidget;
class QPushButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TFontPreview;
class TOptionsTarget;
class TPrompter;

// "オプション設定": a category tree, the page of the chosen category under a
// gradient title, and OK, キャンセル, 適用 and ヘルプ. The dialog edits a copy
// of the options; nothing reaches settings.cnf or the main window before an
// apply, and a cancel gives the hot key back.
class TfrmOptions : public QDialog
{
    Q_OBJECT
public:
    // `target` and `prompter` outlive the dialog.
    TfrmOptions(TOptionsTarget &target, TPrompter &prompter, QWidget *parent = nullptr);
    ~TfrmOptions() override;

    const TOptionValues &Values() const { return m_values; }
    // Applies what the dialog shows; false when a text cannot be stored.
    bool Apply();
    // Shows the page of the tree node with that caption.
    void ShowPage(const QString &caption);
    QTreeWidget *tree() const { return m_tree; }
    QPushButton *applyButton() const { return m_btnApply; }

    // The font dialog, the colour dialog and the sound file dialog; tests
    // answer in their place. Each returns false (or an empty name) when
    // cancelled.
    std::function<bool(TFontSpec &font)> ChooseFont;
    std::function<bool(TColor &color)> ChooseColor;
    std::function<QString(const QString &current)> ChooseSoundFile;

public Q_SLOTS:
    void done(int result) override;

private:
    void changed();
    QWidget *addPage(const QString &caption, QWidget *page);

    // Pages (optionspages_general.cpp, optionspages_colors.cpp).
    QWidget *buildGeneralPage();
    QWidget *buildStartupPage();
    QWidget *buildShortcutPage();
    QWidget *buildSchedulePage();
    QWidget *buildToDoPage();
    QWidget *buildAlarmPage();
    QWidget *buildDisplayPage();
    QWidget *buildViewColorsPage();
    QWidget *buildDialogColorsPage();
    QWidget *buildCalendarColorsPage();
    QWidget *buildDayKindPage();
    QWidget *buildCalendarPage();
    QWidget *buildEditorPage();
    // A page's check boxes from the table of switches.
    void addSwitches(QLayout *layout, const char *page);
    // A preview row with "フォント..." and, when `color` is given, "背景色...".
    void addFontRow(class QGridLayout *grid, int row, const QString &caption, const QString &name, TFontSpec *font,
                    TColor *color, TFontPreview *preview);
    bool pickFont(TFontSpec &font);
    bool pickColor(TColor &color);
    void showCalendarFont(int row);
    void showDayKind(int kind);

    TOptionsTarget &m_target;
    TPrompter &m_prompter;
    TOptionValues m_values;
    bool m_filling = true;
    QTreeWidget *m_tree = nullptr;
    QStackedWidget *m_pages = nullptr;
    class TOptionsTitle *m_title = nullptr;
    QPushButton *m_btnApply = nullptr;
    QList<QPair<QTreeWidgetItem *, QWidget *>> m_nodes;
    // Page 3's font list and preview; page 4's kind list and its previews.
    QListWidget *m_calendarFontList = nullptr;
    TFontPreview *m_calendarFontPreview = nullptr;
    TFontPreview *m_dateColorPanel = nullptr;
    TFontPreview *m_weekdayColorPanel = nullptr;
    QListWidget *m_dayKindList = nullptr;
    TFontPreview *m_dayKindDate = nullptr;
    TFontPreview *m_dayKindText = nullptr;
    TFontPreview *m_dayKindColor = nullptr;
};
