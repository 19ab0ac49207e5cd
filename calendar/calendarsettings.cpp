#include "calendar/calendarsettings.h"

#include "calendar/zocalendarcontrol.h"
#include "core/settingskeys.h"

void ApplyCalendarSettings(TZoQuillmereCalendar &calendar)
{
    calendar.BeginUpdate();
    switch (setting::CalendarStyle()) {
    case 0:
    case 1:
        calendar.SetCalendarStyle(csMonthly2);
        break;
    case 2:
        calendar.SetCalendarStyle(csVertical1);
        break;
    default:
        break; // a style this program does not know keeps the built-in one
    }
    calendar.SetDaysToShow(setting::CalendarDaysToShow());
    const int startOfWeek = setting::StartOfWeek();
    if (startOfWeek >= 0 && startOfWeek <= 6)
        calendar.SetStartDayOfWeek(static_cast<TZoDayOfWeek>(startOfWeek));
    const bool neighbours = setting::ShowNeighborMonths();
    calendar.SetShowNeighbor(neighbours);
    calendar.SetNeighborJump(neighbours);
    calendar.SetShowGrid(setting::ShowCalendarGrid());
    calendar.SetShowDayText(setting::ShowDayText());
    calendar.SetShowRokuyo(setting::ShowRokuyo());
    calendar.SetShowKyureki(setting::ShowKyureki());
    calendar.SetShowSolarTerms(setting::ShowSolarTerms());
    calendar.SetShowDayContentsOnCalendar(setting::ShowScheduleOnCalendar());
    calendar.SetShowOnlyFirstLineOnCalendar(setting::ShowOnlyFirstLineOnCalendar());
    calendar.SetMemoSign(setting::CalendarMemoString());
    calendar.SetScheduleSign(setting::CalendarScheduleString());
    calendar.SetShowContentsOnClick(setting::ShowContentsOnCalendarClick());
    calendar.SetAutoEquinox(setting::EQUINOX());
    calendar.SetAutoFurikae(setting::FURIKAE());

    calendar.SetColor(setting::BkColorCalendarDate());
    calendar.SetTodayBkColor(setting::BkColorCalendarToday());
    calendar.SetDayOfWeekBkColor(setting::BkColorCalendarDayOfWeek());
    calendar.SetNeighborBkColor(setting::BkColorCalendarNeighbor());
    calendar.SetDayContentsBkColor(setting::BkColorCalendarContents());
    calendar.SetDaysOffBkColor(setting::BkColorCalendarDayOff());
    calendar.SetHolidayBkColor(setting::BkColorCalendarHoliday());
    calendar.SetSpecialDaysBkColor(setting::BkColorCalendarSpecialDay());

    LoadCalendarFontsFromSettings(calendar.Fonts());
    calendar.EndUpdate();
}
