#pragma once

// Every key of settings.cnf, declared once: the accessor's name, the section,
// the key as stored, its kind, its default in the stored form and whether the
// program writes it. The catalogue table and the typed accessors of
// settingskeys.h are both built from this list, so a key cannot be read with
// one default in one place and another elsewhere.
//
// X(name, section, key, kind, default, access)
//   kind    Integer, Boolean, String, Color, Font, Shortcut; IntegerByReader and
//           StringByReader for keys whose default depends on the screen or a
//           window: their getter takes that default as its argument.
//   access  RW, or RO for keys the program only reads (no setter).
//
// The order is the documented order of the keys; AllSettingKeys() keeps it.
#define QM_SETTING_KEYS(X) \
    X(DataFolder, "SETTINGS", "DataFolder", StringByReader, nullptr, RW) \
    X(ShowSprash, "SETTINGS", "ShowSprash", Boolean, "1", RW) \
    X(ShowScheduleOnStartUp, "SETTINGS", "ShowScheduleOnStartUp", Boolean, "1", RW) \
    X(OnClose, "SETTINGS", "OnClose", Boolean, "0", RW) \
    X(ShowMinimize, "SETTINGS", "ShowMinimize", Boolean, "0", RW) \
    X(DeleteMessage, "SETTINGS", "DeleteMessage", Boolean, "1", RW) \
    X(UseRecycleBin, "SETTINGS", "UseRecycleBin", Boolean, "0", RW) \
    X(NoBackupFiles, "SETTINGS", "NoBackupFiles", Boolean, "0", RW) \
    X(HotKey, "SETTINGS", "HotKey", Shortcut, "Ctrl+F1", RW) \
    X(TextSaveDir, "SETTINGS", "TextSaveDir", String, "", RW) \
    X(WordWrapMemo, "SETTINGS", "WordWrapMemo", Boolean, "0", RW) \
    X(WordWrapMonthlyMemo, "SETTINGS", "WordWrapMonthlyMemo", Boolean, "0", RW) \
    X(WordWrapNotebook, "SETTINGS", "WordWrapNotebook", Boolean, "0", RW) \
    X(WordWrapNote, "SETTINGS", "WordWrapNote", Boolean, "0", RW) \
    X(WordWrapScheduleManager, "SETTINGS", "WordWrapScheduleManager", Boolean, "0", RW) \
    X(IMEAutoOn, "SETTINGS", "IMEAutoOn", Boolean, "0", RW) \
    X(IMEHenkanForegroundColor, "SETTINGS", "IMEHenkanForegroundColor", Color, "0xFFFFFF", RW) \
    X(IMEHenkanBackgroundColor, "SETTINGS", "IMEHenkanBackgroundColor", Color, "0x800000", RW) \
    X(StartOfWeek, "SETTINGS", "StartOfWeek", Integer, "0", RW) \
    X(CalendarStyle, "SETTINGS", "CalendarStyle", Integer, "0", RW) \
    X(CalendarDaysToShow, "SETTINGS", "CalendarDaysToShow", Integer, "7", RW) \
    X(CalendarPos, "SETTINGS", "CalendarPos", Integer, "1", RW) \
    X(ShowContentsOnCalendarClick, "SETTINGS", "ShowContentsOnCalendarClick", Boolean, "1", RW) \
    X(ShowScheduleOnCalendar, "SETTINGS", "ShowScheduleOnCalendar", Boolean, "1", RW) \
    X(ShowOnlyFirstLineOnCalendar, "SETTINGS", "ShowOnlyFirstLineOnCalendar", Boolean, "1", RW) \
    X(NoTimeOnCalendar, "SETTINGS", "NoTimeOnCalendar", Boolean, "1", RW) \
    X(ShowNeighborMonths, "SETTINGS", "ShowNeighborMonths", Boolean, "1", RW) \
    X(ShowCalendarGrid, "SETTINGS", "ShowCalendarGrid", Boolean, "1", RW) \
    X(ShowDayText, "SETTINGS", "ShowDayText", Boolean, "1", RW) \
    X(ShowRokuyo, "SETTINGS", "ShowRokuyo", Boolean, "0", RW) \
    X(ShowKyureki, "SETTINGS", "ShowKyureki", Boolean, "0", RW) \
    X(ShowSolarTerms, "SETTINGS", "ShowSolarTerms", Boolean, "1", RW) \
    X(CalendarMemoString, "SETTINGS", "CalendarMemoString", String, "□", RW) \
    X(CalendarScheduleString, "SETTINGS", "CalendarScheduleString", String, "■", RW) \
    X(EQUINOX, "SETTINGS", "EQUINOX", Boolean, "1", RO) \
    X(FURIKAE, "SETTINGS", "FURIKAE", Boolean, "1", RO) \
    X(KOKUMIN, "SETTINGS", "KOKUMIN", Boolean, "1", RO) \
    X(PopupWindowRoundRectWidth, "SETTINGS", "PopupWindowRoundRectWidth", Integer, "10", RO) \
    X(DefaultScheduleDateSetting, "SETTINGS", "DefaultScheduleDateSetting", Integer, "1", RW) \
    X(DefaultScheduleTimeSetting, "SETTINGS", "DefaultScheduleTimeSetting", Integer, "1", RW) \
    X(DefaultScheduleSpecificHour, "SETTINGS", "DefaultScheduleSpecificHour", Integer, "0", RW) \
    X(DefaultScheduleSpecificMinute, "SETTINGS", "DefaultScheduleSpecificMinute", Integer, "0", RW) \
    X(DefaultSchedulePrevHour, "SETTINGS", "DefaultSchedulePrevHour", Integer, "0", RW) \
    X(DefaultSchedulePrevMinute, "SETTINGS", "DefaultSchedulePrevMinute", Integer, "0", RW) \
    X(DefaultAlertMinutes, "SETTINGS", "DefaultAlertMinutes", Integer, "10", RW) \
    X(DefaultAlertDays, "SETTINGS", "DefaultAlertDays", Integer, "3", RW) \
    X(DoSound, "SETTINGS", "DoSound", Boolean, "1", RW) \
    X(AlarmSoundFileName, "SETTINGS", "AlarmSoundFileName", String, "", RW) \
    X(ScratchOutCheckedToDoItems, "SETTINGS", "ScratchOutCheckedToDoItems", Boolean, "0", RW) \
    X(HideCheckedToDoItems, "SETTINGS", "HideCheckedToDoItems", Boolean, "0", RW) \
    X(SearchMatchCase, "SETTINGS", "SearchMatchCase", Boolean, "0", RW) \
    X(SearchWholeWord, "SETTINGS", "SearchWholeWord", Boolean, "0", RW) \
    X(SearchSchedules, "SETTINGS", "SearchSchedules", Boolean, "1", RW) \
    X(SearchMemos, "SETTINGS", "SearchMemos", Boolean, "1", RW) \
    X(SearchMonthlyMemos, "SETTINGS", "SearchMonthlyMemos", Boolean, "1", RW) \
    X(SearchNotebook, "SETTINGS", "SearchNotebook", Boolean, "1", RW) \
    X(SearchToDo, "SETTINGS", "SearchToDo", Boolean, "1", RW) \
    X(SearchNote, "SETTINGS", "SearchNote", Boolean, "1", RW) \
    X(SearchPeriod, "SETTINGS", "SearchPeriod", Boolean, "0", RW) \
    X(SearchAlwaysOnTop, "SETTINGS", "SearchAlwaysOnTop", Boolean, "1", RW) \
    X(WindowState, "SETTINGS", "WindowState", Integer, "0", RW) \
    X(Width, "SETTINGS", "Width", Integer, "628", RW) \
    X(Height, "SETTINGS", "Height", Integer, "443", RW) \
    X(Left, "SETTINGS", "Left", IntegerByReader, nullptr, RW) \
    X(Top, "SETTINGS", "Top", IntegerByReader, nullptr, RW) \
    X(ActivePage, "SETTINGS", "ActivePage", Integer, "1", RW) \
    X(NoteSeparatorPos, "SETTINGS", "NoteSeparatorPos", IntegerByReader, nullptr, RW) \
    X(NotePageWidth, "SETTINGS", "NotePageWidth", IntegerByReader, nullptr, RW) \
    X(NoteHeaderTitleWidth, "SETTINGS", "NoteHeaderTitleWidth", IntegerByReader, nullptr, RW) \
    X(ScheduleHeaderTimeWidth, "SETTINGS", "ScheduleHeaderTimeWidth", IntegerByReader, nullptr, RW) \
    X(ScheduleHeaderContentsWidth, "SETTINGS", "ScheduleHeaderContentsWidth", IntegerByReader, nullptr, RW) \
    X(ToDoHeaderLimitDateWidth, "SETTINGS", "ToDoHeaderLimitDateWidth", Integer, "100", RW) \
    X(ToDoHeaderLimitTimeWidth, "SETTINGS", "ToDoHeaderLimitTimeWidth", Integer, "100", RW) \
    X(ToDoHeaderCheckedDateTimeWidth, "SETTINGS", "ToDoHeaderCheckedDateTimeWidth", Integer, "100", RW) \
    X(CalendarWidth, "SETTINGS", "CalendarWidth", Integer, "320", RW) \
    X(CalendarHeight, "SETTINGS", "CalendarHeight", Integer, "320", RW) \
    X(MemoWidth, "SETTINGS", "MemoWidth", Integer, "314", RW) \
    X(MemoHeight, "SETTINGS", "MemoHeight", Integer, "135", RW) \
    X(ScheduleManagerPanelWidth, "SETTINGS", "ScheduleManagerPanelWidth", Integer, "200", RW) \
    X(ScheduleManagerHeaderFirstColWidth, "SETTINGS", "ScheduleManagerHeaderFirstColWidth", Integer, "50", RW) \
    X(ScheduleManagerHeaderSecondColWidth, "SETTINGS", "ScheduleManagerHeaderSecondColWidth", Integer, "50", RW) \
    X(ScheduleManagerHeaderThirdColWidth, "SETTINGS", "ScheduleManagerHeaderThirdColWidth", Integer, "93", RW) \
    X(ShowViewToolBar, "SETTINGS", "ShowViewToolBar", Boolean, "1", RW) \
    X(ShowTitle, "SETTINGS", "ShowTitle", Boolean, "1", RW) \
    X(ShowScheduleToolBar, "SETTINGS", "ShowScheduleToolBar", Boolean, "1", RW) \
    X(ShowToDoToolBar, "SETTINGS", "ShowToDoToolBar", Boolean, "1", RW) \
    X(ShowNoteToolBar, "SETTINGS", "ShowNoteToolBar", Boolean, "1", RW) \
    X(ShowWin95Toolbar, "SETTINGS", "ShowWin95Toolbar", Boolean, "0", RW) \
    X(BkColorCalendarDate, "COLORS", "BkColorCalendarDate", Color, "0x80000018", RW) \
    X(BkColorCalendarToday, "COLORS", "BkColorCalendarToday", Color, "0xC0DCC0", RW) \
    X(BkColorCalendarDayOfWeek, "COLORS", "BkColorCalendarDayOfWeek", Color, "0x000000", RW) \
    X(BkColorCalendarNeighbor, "COLORS", "BkColorCalendarNeighbor", Color, "0x8000000F", RW) \
    X(BkColorCalendarContents, "COLORS", "BkColorCalendarContents", Color, "0x80000018", RO) \
    X(BkColorCalendarDayOff, "COLORS", "BkColorCalendarDayOff", Color, "0xF0F0FF", RW) \
    X(BkColorCalendarHoliday, "COLORS", "BkColorCalendarHoliday", Color, "0xF0F0FF", RW) \
    X(BkColorCalendarSpecialDay, "COLORS", "BkColorCalendarSpecialDay", Color, "0xFF80FF", RW) \
    X(BkColorMemo, "COLORS", "BkColorMemo", Color, "0x80000005", RW) \
    X(BkColorSchedule, "COLORS", "BkColorSchedule", Color, "0x80000005", RW) \
    X(BkColorMonthlyMemo, "COLORS", "BkColorMonthlyMemo", Color, "0xEBFFFF", RW) \
    X(BkColorNotebook, "COLORS", "BkColorNotebook", Color, "0xF0FFF0", RW) \
    X(BkColorToDo, "COLORS", "BkColorToDo", Color, "0x80000005", RW) \
    X(BkColorNoteCategories, "COLORS", "BkColorNoteCategories", Color, "0x80000005", RW) \
    X(BkColorNoteItems, "COLORS", "BkColorNoteItems", Color, "0x80000005", RW) \
    X(BkColorNoteContents, "COLORS", "BkColorNoteContents", Color, "0x80000005", RW) \
    X(BkColorScheduleList, "COLORS", "BkColorScheduleList", Color, "0xE1FFFF", RW) \
    X(BkColorAlarm, "COLORS", "BkColorAlarm", Color, "0xFFE1FF", RW) \
    X(BkColorAlert, "COLORS", "BkColorAlert", Color, "0xF0FFF0", RW) \
    X(BkColorPopupWindow, "COLORS", "BkColorPopupWindow", Color, "0x80000018", RO) \
    X(MemoFont, "FONTS", "MemoFont", Font, "", RW) \
    X(MonthlyMemoFont, "FONTS", "MonthlyMemoFont", Font, "", RW) \
    X(NotebookFont, "FONTS", "NotebookFont", Font, "", RW) \
    X(NoteContentsFont, "FONTS", "NoteContentsFont", Font, "", RW) \
    X(ScheduleFont, "FONTS", "ScheduleFont", Font, "", RW) \
    X(ToDoListFont, "FONTS", "ToDoListFont", Font, "", RW) \
    X(NoteFont, "FONTS", "NoteFont", Font, "", RW) \
    X(NoteListFont, "FONTS", "NoteListFont", Font, "", RW) \
    X(TitleFont, "FONTS", "TitleFont", Font, "", RW) \
    X(ScheduleListFont, "FONTS", "ScheduleListFont", Font, "", RW) \
    X(AlarmFont, "FONTS", "AlarmFont", Font, "", RW) \
    X(AlertFont, "FONTS", "AlertFont", Font, "", RW) \
    X(CalendarWeekDay, "FONTS", "CalendarWeekDay", Font, "", RW) \
    X(CalendarSaturday, "FONTS", "CalendarSaturday", Font, "", RW) \
    X(CalendarSunday, "FONTS", "CalendarSunday", Font, "", RW) \
    X(CalendarDayOfWeek, "FONTS", "CalendarDayOfWeek", Font, "", RW) \
    X(CalendarHolidayDateFont, "FONTS", "CalendarHolidayDateFont", Font, "", RW) \
    X(CalendarSpecialDayDateFont, "FONTS", "CalendarSpecialDayDateFont", Font, "", RW) \
    X(CalendarDayOffDateFont, "FONTS", "CalendarDayOffDateFont", Font, "", RW) \
    X(CalendarHolidayTextFont, "FONTS", "CalendarHolidayTextFont", Font, "", RW) \
    X(CalendarSpecialDayTextFont, "FONTS", "CalendarSpecialDayTextFont", Font, "", RW) \
    X(CalendarDayOffTextFont, "FONTS", "CalendarDayOffTextFont", Font, "", RW) \
    X(CalendarScheduleSign, "FONTS", "CalendarScheduleSign", Font, "", RW) \
    X(CalendarMemoSign, "FONTS", "CalendarMemoSign", Font, "", RW) \
    X(LargeCalendarFont, "FONTS", "LargeCalendarFont", Font, "", RW) \
    /* The dockable bars; Top and Left default to the bar's built-in place. */ \
    X(ToolBarGeneralDocking, "ToolBar_tbGeneral", "Docking", Boolean, "1", RW) \
    X(ToolBarGeneralTop, "ToolBar_tbGeneral", "Top", IntegerByReader, nullptr, RW) \
    X(ToolBarGeneralLeft, "ToolBar_tbGeneral", "Left", IntegerByReader, nullptr, RW) \
    X(ToolBarGeneralVisible, "ToolBar_tbGeneral", "Visible", Boolean, "1", RW) \
    X(ToolBarYMDChangeDocking, "ToolBar_tbYMDChange", "Docking", Boolean, "1", RW) \
    X(ToolBarYMDChangeTop, "ToolBar_tbYMDChange", "Top", IntegerByReader, nullptr, RW) \
    X(ToolBarYMDChangeLeft, "ToolBar_tbYMDChange", "Left", IntegerByReader, nullptr, RW) \
    X(ToolBarYMDChangeVisible, "ToolBar_tbYMDChange", "Visible", Boolean, "1", RW) \
    X(ToolBarYMChangeDocking, "ToolBar_tbYMChange", "Docking", Boolean, "1", RW) \
    X(ToolBarYMChangeTop, "ToolBar_tbYMChange", "Top", IntegerByReader, nullptr, RW) \
    X(ToolBarYMChangeLeft, "ToolBar_tbYMChange", "Left", IntegerByReader, nullptr, RW) \
    X(ToolBarYMChangeVisible, "ToolBar_tbYMChange", "Visible", Boolean, "1", RW)

// What each kind is in C++: the getter's result, the setter's argument, the
// catalogue type. Colours are the stored 32-bit value, fonts and shortcuts the
// stored text.
#define QM_SETTING_VALUE_Integer int
#define QM_SETTING_VALUE_IntegerByReader int
#define QM_SETTING_VALUE_Boolean bool
#define QM_SETTING_VALUE_Color qint32
#define QM_SETTING_VALUE_String QString
#define QM_SETTING_VALUE_StringByReader QString
#define QM_SETTING_VALUE_Font QString
#define QM_SETTING_VALUE_Shortcut QString

#define QM_SETTING_ARG_Integer int
#define QM_SETTING_ARG_IntegerByReader int
#define QM_SETTING_ARG_Boolean bool
#define QM_SETTING_ARG_Color qint32
#define QM_SETTING_ARG_String const QString &
#define QM_SETTING_ARG_StringByReader const QString &
#define QM_SETTING_ARG_Font const QString &
#define QM_SETTING_ARG_Shortcut const QString &

// The getter's parameter list: empty, or the default the reader computed.
#define QM_SETTING_PARAMS_Integer
#define QM_SETTING_PARAMS_IntegerByReader int def
#define QM_SETTING_PARAMS_Boolean
#define QM_SETTING_PARAMS_Color
#define QM_SETTING_PARAMS_String
#define QM_SETTING_PARAMS_StringByReader const QString &def
#define QM_SETTING_PARAMS_Font
#define QM_SETTING_PARAMS_Shortcut

#define QM_SETTING_TYPE_Integer stInteger
#define QM_SETTING_TYPE_IntegerByReader stInteger
#define QM_SETTING_TYPE_Boolean stBoolean
#define QM_SETTING_TYPE_Color stColor
#define QM_SETTING_TYPE_String stString
#define QM_SETTING_TYPE_StringByReader stString
#define QM_SETTING_TYPE_Font stFont
#define QM_SETTING_TYPE_Shortcut stShortcut

#define QM_SETTING_WRITTEN_RW true
#define QM_SETTING_WRITTEN_RO false

// A setter exists only for keys the program writes.
#define QM_SETTING_DECLARE_SET_RW(name, kind) void Set##name(QM_SETTING_ARG_##kind value);
#define QM_SETTING_DECLARE_SET_RO(name, kind)
#define QM_SETTING_DECLARE(name, section, key, kind, def, access) \
    QM_SETTING_VALUE_##kind name(QM_SETTING_PARAMS_##kind); \
    bool Has##name(); \
    QM_SETTING_DECLARE_SET_##access(name, kind)
