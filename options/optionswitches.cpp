#include "options/optionvalues.h"

namespace {

using V = TOptionValues;

constexpr TOptionSwitch kSwitches[] = {
    {"詳細設定", "chkDeleteMessage", "削除の確認メッセージを表示(&M)", "DeleteMessage", &V::DeleteMessage, false, false, 7},
    {"詳細設定", "chkOnClose", "終了時に今後の予定を表示する(&K)", "OnClose", &V::OnClose, false, false, 7},
    {"詳細設定", "chkUseRecycleBin", "更新・削除されたデータファイルをゴミ箱に入れる(&R)", "UseRecycleBin",
     &V::UseRecycleBin, false, false, 7},
    {"詳細設定", "chkNoBackupFiles", "バックアップファイルを作成しない(&B)", "NoBackupFiles", &V::NoBackupFiles, false,
     false, 7},
    {"起動時設定", "chkShowMinimize", "アイコン状態で起動(&I)", "ShowMinimize", &V::ShowMinimize, false, false, 7},
    {"起動時設定", "chkShowScheduleOnStartUp", "起動時に今後の予定を表示する(&K)", "ShowScheduleOnStartUp",
     &V::ShowScheduleOnStartUp, false, false, 7},
    {"備忘録", "chkScratchOutCheckedToDoItems", "チェックした項目は線で消す(&L)", "ScratchOutCheckedToDoItems",
     &V::ScratchOutCheckedToDoItems, false, false, 7},
    {"備忘録", "chkHideCheckedToDoItems", "チェックした項目を表示しない(&H)", "HideCheckedToDoItems",
     &V::HideCheckedToDoItems, false, false, 8},
    {"アラーム", "chkDoSound", "アラーム音を鳴らす(&A)", "DoSound", &V::DoSound, false, false, 7},
    {"表示", "chkShowScheduleToolBar", "予定ツールバーの表示(&Y)", "ShowScheduleToolBar", &V::ShowScheduleToolBar,
     false, true, 7},
    {"表示", "chkShowToDoToolBar", "備忘録ツールバーの表示(&B)", "ShowToDoToolBar", &V::ShowToDoToolBar, false, true, 7},
    {"表示", "chkShowNoteToolBar", "ノートツールバーの表示(&N)", "ShowNoteToolBar", &V::ShowNoteToolBar, false, true, 7},
    {"表示", "chkShowWin95Toolbar", "メインツールバーを旧形式で表示(&M)", "ShowWin95Toolbar", &V::ShowWin95Toolbar,
     false, true, 9},
    {"カレンダー", "chkNoTimeOnCalendar", "カレンダーに予定の時刻を表示しない(&J)", "NoTimeOnCalendar",
     &V::NoTimeOnCalendar, false, false, 7},
    {"カレンダー", "chkShowContentsOnCalendarClick", "カレンダーで予定とメモをポップアップ表示する(&L)",
     "ShowContentsOnCalendarClick", &V::ShowContentsOnCalendarClick, false, false, 7},
    {"カレンダー", "chkShowNeighborMonths", "カレンダーの余白に前後の月を表示する(&Ｙ)", "ShowNeighborMonths",
     &V::ShowNeighborMonths, false, true, 9},
    {"カレンダー", "chkShowCalendarGrid", "グリッド表示(&R)", "ShowCalendarGrid", &V::ShowCalendarGrid, false, true, 9},
    {"カレンダー", "chkShowDayText", "祝日・休日の文字を表示しない(&D)", "ShowDayText", &V::ShowDayText, true, true, 9},
    {"カレンダー", "chkShowScheduleOnCalendar", "カレンダーに予定とメモを表示する(&M) (カレンダー形式時)",
     "ShowScheduleOnCalendar", &V::ShowScheduleOnCalendar, false, true, 9},
    {"カレンダー", "chkShowOnlyFirstLineOnCalendar", "予定とメモは最初の１行のみ表示(&S)",
     "ShowOnlyFirstLineOnCalendar", &V::ShowOnlyFirstLineOnCalendar, false, true, 9},
    {"カレンダー", "chkShowRokuyo", "六曜を表示する(&K)", "ShowRokuyo", &V::ShowRokuyo, false, false, 9},
    {"カレンダー", "chkShowKyureki", "旧暦を表示する(&Q)", "ShowKyureki", &V::ShowKyureki, false, false, 9},
    {"カレンダー", "chkShowSolarTerms", "二十四節気を表示する(&T)", "ShowSolarTerms", &V::ShowSolarTerms, false, false, 9},
    {"エディタ", "chkIMEAutoOn", "かな漢字変換を制御する(&I)", "IMEAutoOn", &V::IMEAutoOn, false, false, 9},
};

} // namespace

std::span<const TOptionSwitch> OptionSwitches()
{
    return kSwitches;
}
