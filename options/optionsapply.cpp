#include "options/optionsapply.h"

#include "core/appglobal.h"
#include "core/settingskeys.h"
#include "options/desktopentries.h"

namespace {

// The FONTS and COLORS keys behind the rows of the colour and font pages.
using TFontGetter = QString (*)();
using TFontSetter = void (*)(const QString &);
using TColorSetter = void (*)(qint32);

constexpr TFontSetter kViewFontSetters[9] = {
    &setting::SetMemoFont,     &setting::SetScheduleFont, &setting::SetMonthlyMemoFont,
    &setting::SetNotebookFont, &setting::SetToDoListFont, &setting::SetNoteFont,
    &setting::SetNoteListFont, &setting::SetNoteContentsFont, &setting::SetTitleFont,
};
constexpr TColorSetter kViewColorSetters[8] = {
    &setting::SetBkColorMemo,    &setting::SetBkColorSchedule,       &setting::SetBkColorMonthlyMemo,
    &setting::SetBkColorNotebook, &setting::SetBkColorToDo,          &setting::SetBkColorNoteCategories,
    &setting::SetBkColorNoteItems, &setting::SetBkColorNoteContents,
};
constexpr TFontGetter kDialogFontGetters[3] = {&setting::ScheduleListFont, &setting::AlarmFont, &setting::AlertFont};
constexpr TFontSetter kDialogFontSetters[3] = {&setting::SetScheduleListFont, &setting::SetAlarmFont,
                                               &setting::SetAlertFont};
constexpr TColorSetter kDialogColorSetters[3] = {&setting::SetBkColorScheduleList, &setting::SetBkColorAlarm,
                                                 &setting::SetBkColorAlert};
// In the font list's order: calendar fonts 13, 3, 1, 2, 0, 12, 11.
constexpr TFontSetter kCalendarFontSetters[7] = {
    &setting::SetLargeCalendarFont, &setting::SetCalendarDayOfWeek, &setting::SetCalendarSaturday,
    &setting::SetCalendarSunday,    &setting::SetCalendarWeekDay,   &setting::SetCalendarMemoSign,
    &setting::SetCalendarScheduleSign,
};
// 休日, 特別な日, 祝祭日: date font, text font, colour.
struct TDayKindKeys
{
    TFontSetter date;
    TFontSetter text;
    TColorSetter color;
};
constexpr TDayKindKeys kDayKindKeys[3] = {
    {&setting::SetCalendarDayOffDateFont, &setting::SetCalendarDayOffTextFont, &setting::SetBkColorCalendarDayOff},
    {&setting::SetCalendarSpecialDayDateFont, &setting::SetCalendarSpecialDayTextFont,
     &setting::SetBkColorCalendarSpecialDay},
    {&setting::SetCalendarHolidayDateFont, &setting::SetCalendarHolidayTextFont, &setting::SetBkColorCalendarHoliday},
};

void writeSwitches(const TOptionValues &v, int step)
{
    for (const TOptionSwitch &s : OptionSwitches()) {
        if (s.applyStep != step)
            continue;
        const TSettingKey *key = FindSettingKey(QString::fromLatin1(sk::SETTINGS), QString::fromLatin1(s.key));
        WriteSettingBool(*key, v.*(s.value));
    }
}

void readStoredSwitches(TOptionValues &v)
{
    for (const TOptionSwitch &s : OptionSwitches()) {
        if (s.fromWindow)
            continue;
        const TSettingKey *key = FindSettingKey(QString::fromLatin1(sk::SETTINGS), QString::fromLatin1(s.key));
        v.*(s.value) = ReadSettingBool(*key);
    }
}

} // namespace

TOptionValues ReadOptionValues(TOptionsTarget &target)
{
    TOptionValues v;
    target.ReadWindowState(v);
    const TProfileFile::TReadScope readOnce;
    readStoredSwitches(v);
    v.HotKey = setting::HotKey();
    v.StartupLink = LinkExists(lnkStartup);
    v.DesktopLink = LinkExists(lnkDesktop);
    v.DefaultScheduleDateSetting = setting::DefaultScheduleDateSetting();
    if (v.DefaultScheduleDateSetting < 1 || v.DefaultScheduleDateSetting > 6)
        v.DefaultScheduleDateSetting = 1;
    v.DefaultScheduleTimeSetting = setting::DefaultScheduleTimeSetting();
    if (v.DefaultScheduleTimeSetting < 1 || v.DefaultScheduleTimeSetting > 4)
        v.DefaultScheduleTimeSetting = 1;
    v.DefaultScheduleSpecificHour = setting::DefaultScheduleSpecificHour();
    v.DefaultScheduleSpecificMinute = setting::DefaultScheduleSpecificMinute();
    v.AlarmSoundFileName = setting::AlarmSoundFileName();

    const TFontSpec mainFont = target.MainWindowFont();
    const std::array<qint32, 3> colors{setting::BkColorScheduleList(), setting::BkColorAlarm(), setting::BkColorAlert()};
    for (int i = 0; i < 3; ++i) {
        // A font not stored yet is the main window's own.
        TFontSpec font = mainFont;
        ApplyFontSetting(kDialogFontGetters[i](), font);
        v.DialogFonts[i] = font;
        v.DialogColors[i] = colors[i];
    }

    v.CalendarMemoString = setting::HasCalendarMemoString() ? setting::CalendarMemoString() : target.CurrentMemoMark();
    v.CalendarScheduleString =
        setting::HasCalendarScheduleString() ? setting::CalendarScheduleString() : target.CurrentScheduleMark();
    v.IMEHenkanBackgroundColor = setting::IMEHenkanBackgroundColor();
    v.IMEHenkanForegroundColor = setting::IMEHenkanForegroundColor();
    return v;
}

void ApplyOptions(const TOptionValues &v, TOptionsTarget &target)
{
    // 1. The calendar's pop-up on a click (its key is written with the others).
    target.ApplyContentsOnClick(v.ShowContentsOnCalendarClick);

    // 2. Fonts of the views and dialogs, and the day kinds' fonts.
    for (int i = 0; i < 9; ++i)
        kViewFontSetters[i](FontToString(v.ViewFonts[i]));
    for (int i = 0; i < 3; ++i)
        kDialogFontSetters[i](FontToString(v.DialogFonts[i]));
    for (int i = 0; i < 3; ++i) {
        kDayKindKeys[i].date(FontToString(v.DayKinds[i].DateFont));
        kDayKindKeys[i].text(FontToString(v.DayKinds[i].TextFont));
    }
    target.ApplyFonts(v);

    // 3. Colours; the windows that open later take them from Global().
    for (int i = 0; i < 8; ++i)
        kViewColorSetters[i](v.ViewColors[i]);
    for (int i = 0; i < 3; ++i)
        kDialogColorSetters[i](v.DialogColors[i]);
    setting::SetBkColorCalendarToday(v.BkColorCalendarToday);
    setting::SetBkColorCalendarDate(v.BkColorCalendarDate);
    setting::SetBkColorCalendarDayOfWeek(v.BkColorCalendarDayOfWeek);
    setting::SetBkColorCalendarNeighbor(v.BkColorCalendarNeighbor);
    for (int i = 0; i < 3; ++i)
        kDayKindKeys[i].color(v.DayKinds[i].Color);
    auto &global = Global().ViewColors;
    for (int i = 0; i < 8; ++i)
        global[i] = v.ViewColors[i];
    for (int i = 0; i < 3; ++i)
        global[8 + i] = v.DialogColors[i];
    target.ApplyColors(v);

    // 4. The calendar's own fonts.
    for (int i = 0; i < 7; ++i)
        kCalendarFontSetters[i](FontToString(v.CalendarFonts[i]));
    target.ApplyCalendarFonts(v);

    // 5. The first weekday.
    setting::SetStartOfWeek(v.StartOfWeek);
    target.ApplyStartOfWeek(v.StartOfWeek);

    // 6. The shortcuts: autostart first, then the desktop.
    ApplyLinkBox(lnkStartup, v.StartupLink);
    ApplyLinkBox(lnkDesktop, v.DesktopLink);

    // 7. The stored switches and values, then marks, rows and wrapping.
    writeSwitches(v, 7);
    setting::SetHotKey(v.HotKey);
    setting::SetDefaultScheduleDateSetting(v.DefaultScheduleDateSetting);
    setting::SetDefaultScheduleTimeSetting(v.DefaultScheduleTimeSetting);
    setting::SetDefaultScheduleSpecificHour(v.DefaultScheduleSpecificHour);
    setting::SetDefaultScheduleSpecificMinute(v.DefaultScheduleSpecificMinute);
    setting::SetAlarmSoundFileName(v.AlarmSoundFileName);
    setting::SetCalendarMemoString(v.CalendarMemoString);
    setting::SetCalendarScheduleString(v.CalendarScheduleString);
    setting::SetIMEHenkanBackgroundColor(v.IMEHenkanBackgroundColor);
    setting::SetIMEHenkanForegroundColor(v.IMEHenkanForegroundColor);
    setting::SetWordWrapMemo(v.WordWrap[0]);
    setting::SetWordWrapMonthlyMemo(v.WordWrap[1]);
    setting::SetWordWrapNotebook(v.WordWrap[2]);
    setting::SetWordWrapScheduleManager(v.WordWrap[3]);
    setting::SetWordWrapNote(v.WordWrap[4]);
    target.ApplyMarksRowsAndWrap(v);

    // 8. The hidden ToDo switch, then the ToDo list's own command.
    writeSwitches(v, 8);
    target.RunHideCheckedCommand();

    // 9. Display switches.
    writeSwitches(v, 9);
    target.ApplyDisplay(v);

    // 10. The input method's colours in the text areas.
    target.ApplyImeColors();

    // 11. Every write above is on disk already: the settings file is closed
    // after each access.

    // 12. The hot key, which the dialog let go while it was open.
    target.RegisterHotKey();

    // 13.
    target.RepaintCalendar();
}

std::array<TColor, 8> DefaultViewColors()
{
    return {clr::clWindow, clr::clWindow, 0xEBFFFF, 0xF0FFF0, clr::clWindow, clr::clWindow, clr::clWindow, clr::clWindow};
}

std::array<TColor, 3> DefaultDialogColors()
{
    return {0xE1FFFF, 0xFFE1FF, 0xF0FFF0};
}
