#pragma once

#include <QString>

class TDataFolderPaths;
class TZoCustomDateEx;
class TPrompter;

enum class TDayFilesAccess
{
    ReadWrite, // the program: writes the built-in table, upgrades, keeps damaged copies
    ReadOnly,  // the command-line tool: everything in memory only
};

// Fills the engine's three lists from the files of `folder` and applies
// the EQUINOX, FURIKAE and KOKUMIN settings. A file that fails shows its
// message and does not stop the others. Returns false when any file failed.
bool LoadDayFiles(TZoCustomDateEx &dateEx, const TDataFolderPaths &folder, TPrompter &prompter,
                  TDayFilesAccess access = TDayFilesAccess::ReadWrite);

// Sets AutoEquinox, AutoFurikae and AutoKokumin from settings.cnf.
void ApplyDaySettings(TZoCustomDateEx &dateEx);

QString HolidayFileLoadError();    // 祝日の設定ファイル...
QString DayOffFileLoadError();     // 休日設定ファイル...
QString SpecialDayFileLoadError(); // 特別な日設定ファイル...
QString HolidayFileSaveError();    // 祝日の設定ファイルの保存...
QString DayOffFileSaveError();     // 休日設定ファイルの保存...
QString SpecialDayFileSaveError(); // 特別な日設定ファイルの保存...
