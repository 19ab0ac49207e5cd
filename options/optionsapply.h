#pragma once

#include "options/optionvalues.h"

// What the options reach in the main window. The dialog knows the window only
// through this, so that the order of an apply and what it writes are checked
// without a window.
class TOptionsTarget
{
public:
    virtual ~TOptionsTarget() = default;

    // The dialog opens: what the window shows (fonts and colours of the views
    // and the calendar, tool-bar rows, calendar switches, word wrap).
    virtual void ReadWindowState(TOptionValues &values) = 0;
    // The font of the main window and the marks the calendar draws now: the
    // defaults of keys not stored yet.
    virtual TFontSpec MainWindowFont() const = 0;
    virtual QString CurrentMemoMark() const = 0;
    virtual QString CurrentScheduleMark() const = 0;

    // The hot key is let go while the dialog is open and taken again after.
    virtual void ReleaseHotKey() = 0;
    virtual void RegisterHotKey() = 0;
    // "テスト再生": the file when it exists, else the desktop's information sound.
    virtual void TestSound(const QString &fileName) = 0;

    // The steps of an apply, in the order ApplyOptions calls them.
    virtual void ApplyContentsOnClick(bool on) = 0;                 // 1
    virtual void ApplyFonts(const TOptionValues &values) = 0;       // 2
    virtual void ApplyColors(const TOptionValues &values) = 0;      // 3
    virtual void ApplyCalendarFonts(const TOptionValues &values) = 0; // 4
    virtual void ApplyStartOfWeek(int day) = 0;                     // 5
    virtual void ApplyMarksRowsAndWrap(const TOptionValues &values) = 0; // 7
    virtual void RunHideCheckedCommand() = 0;                       // 8
    virtual void ApplyDisplay(const TOptionValues &values) = 0;     // 9
    virtual void ApplyImeColors() = 0;                              // 10
    virtual void RepaintCalendar() = 0;                             // 13
};

// Fills what the dialog shows from settings.cnf, and from the window where
// the window decides (ReadWindowState), and whether the two shortcuts exist.
TOptionValues ReadOptionValues(TOptionsTarget &target);

// The apply, in its order: the calendar's pop-up switch; fonts; colours;
// calendar fonts; first weekday; the two shortcuts; the stored switches with
// marks, tool-bar rows and word wrap; the hidden ToDo switch and the ToDo
// command; display switches; the input method's colours; the hot key; a
// repaint. Each step writes its keys and then gives the window the values.
// An error (a key or a shortcut that cannot be written) ends the apply at
// that step; what was written before stays.
void ApplyOptions(const TOptionValues &values, TOptionsTarget &target);

// The defaults "デフォルトに戻す" gives the rows of 色・フォント１ and ２.
std::array<TColor, 8> DefaultViewColors();
std::array<TColor, 3> DefaultDialogColors();
