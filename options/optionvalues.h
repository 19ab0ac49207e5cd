#pragma once

#include "core/font.h"

#include <QString>
#include <array>
#include <span>

// Everything the options dialog edits, as values: what it reads when it opens
// (from settings.cnf, or from the main window for what the window shows), what
// the user changes, and what an apply writes and gives back to the window.
struct TOptionValues
{
    // 詳細設定, 起動時設定, ショートカット
    QString HotKey;
    bool DeleteMessage = true;
    bool OnClose = false;
    bool UseRecycleBin = false;
    bool NoBackupFiles = false;
    bool ShowMinimize = false;
    bool ShowScheduleOnStartUp = true;
    bool StartupLink = false;
    bool DesktopLink = false;

    // 予定, 備忘録, アラーム
    int DefaultScheduleDateSetting = 1;
    int DefaultScheduleTimeSetting = 1;
    int DefaultScheduleSpecificHour = 0;
    int DefaultScheduleSpecificMinute = 0;
    bool ScratchOutCheckedToDoItems = false;
    bool HideCheckedToDoItems = false;
    bool DoSound = true;
    QString AlarmSoundFileName;

    // 表示
    bool ShowScheduleToolBar = true;
    bool ShowToDoToolBar = true;
    bool ShowNoteToolBar = true;
    bool ShowWin95Toolbar = false;

    // 色・フォント１: the views in the page's row order (メモ, 予定一覧, 今月のメモ,
    // 雑記帳, 備忘録, ノート名一覧, ページ名一覧, ページ内容, タイトル); the title
    // has a font only.
    std::array<TFontSpec, 9> ViewFonts{};
    std::array<TColor, 8> ViewColors{};

    // 色・フォント２: 今後の予定, 予定通知, 事前通知.
    std::array<TFontSpec, 3> DialogFonts{};
    std::array<TColor, 3> DialogColors{};

    // 色・フォント３
    TColor BkColorCalendarToday = 0;
    TColor BkColorCalendarDate = 0;
    TColor BkColorCalendarDayOfWeek = 0;
    TColor BkColorCalendarNeighbor = 0;
    // In the list's order: calendar fonts 13, 3, 1, 2, 0, 12, 11.
    std::array<TFontSpec, 7> CalendarFonts{};

    // 色・フォント４: 休日, 特別な日, 祝祭日.
    struct TDayKindLook
    {
        TFontSpec DateFont;
        TFontSpec TextFont;
        TColor Color = 0;
        bool operator==(const TDayKindLook &) const = default;
    };
    std::array<TDayKindLook, 3> DayKinds{};

    // カレンダー
    int StartOfWeek = 0;
    QString CalendarMemoString;
    QString CalendarScheduleString;
    bool NoTimeOnCalendar = true;
    bool ShowContentsOnCalendarClick = true;
    bool ShowNeighborMonths = true;
    bool ShowCalendarGrid = true;
    bool ShowDayText = true;
    bool ShowScheduleOnCalendar = true;
    bool ShowOnlyFirstLineOnCalendar = true;
    bool ShowRokuyo = false;
    bool ShowKyureki = false;
    bool ShowSolarTerms = true;

    // エディタ: 今日のメモ, 今月のメモ, 雑記帳, スケジュールマネージャ, ノート.
    std::array<bool, 5> WordWrap{};
    bool IMEAutoOn = false;
    TColor IMEHenkanBackgroundColor = 0x800000;
    TColor IMEHenkanForegroundColor = 0xFFFFFF;

    bool operator==(const TOptionValues &) const = default;
};

// The calendar font numbers behind the font list of 色・フォント３, and the
// names the list shows.
inline constexpr std::array<int, 7> kCalendarFontListIndexes{13, 3, 1, 2, 0, 12, 11};
// The calendar font numbers of the three day kinds: date font, text font.
inline constexpr std::array<std::array<int, 2>, 3> kDayKindFontIndexes{{{6, 10}, {5, 9}, {4, 8}}};

// A check box of the dialog bound to one key. `fromWindow` boxes show what the
// main window shows when the dialog opens; the others show the stored key.
// `applyStep` is the step of the apply that writes the key.
struct TOptionSwitch
{
    const char *page;
    const char *control; // the box's object name
    const char *caption;
    const char *key;
    bool TOptionValues::*value;
    bool inverted; // ticked means the key is 0
    bool fromWindow;
    int applyStep;
};

// Every check box of the dialog that stands for one boolean key, page by page.
std::span<const TOptionSwitch> OptionSwitches();
