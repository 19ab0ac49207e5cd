#pragma once

#include <array>

class QCheckBox;
class QDialogButtonBox;
class QGridLayout;
class QPushButton;
class QWidget;

// The row most of the program's dialogs end with: "OK" (the default button),
// "キャンセル" and "ヘルプ(&H)", which opens `helpTopic`'s page (F1 in the
// dialog too). OK and Cancel are left for the dialog to connect.
struct TDialogButtons
{
    QDialogButtonBox *box = nullptr;
    QPushButton *ok = nullptr;
    QPushButton *cancel = nullptr;
    QPushButton *help = nullptr;
};
TDialogButtons OkCancelHelpButtons(QWidget *parent, int helpTopic);

// The seven weekday boxes "日曜日" (red) ... "土曜日" (blue), chkSunday ...
// chkSaturday, four to a row of `grid`.
std::array<QCheckBox *, 7> AddWeekdayBoxes(QWidget *parent, QGridLayout *grid);
