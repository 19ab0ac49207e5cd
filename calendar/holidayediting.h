#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

class TDataFolderPaths;
class TPrompter;
class TZoCustomDateEx;
class TZoDayItemList;

// The rules of the holiday dialog: its tabs' texts, the order of its rows,
// its questions, and the two ways its changes reach the data folder.

// The tabs, in the dialog's order.
enum THolidayTab { htDaysOff, htSpecialDays, htHolidays };
inline constexpr int kHolidayTabCount = 3;

struct THolidayTabTexts
{
    QString Caption;
    QString AddTitle;    // the editor's title when adding
    QString NewRuleText; // the text a new rule starts with
    QString EditTitle;   // the editor's title when editing
};
THolidayTabTexts HolidayTabTexts(THolidayTab tab);

// The order of two rows by their "日付" texts: dated and every-year rules
// first, in text order, then the weekly rules by their weekday letters.
int CompareDayRuleRows(const QString &a, const QString &b);
// The rules' indexes in `list` in row order (equal rows keep list order).
std::vector<int> DayRuleRowOrder(const TZoDayItemList &list);

// The question before deleting the rules with these texts (one or several).
QString DeleteDayRulesQuestion(const QStringList &dayTexts);
QString DefaultHolidaysQuestion();
QString DefaultHolidaysHint();

// "休日設定" of the calendar's menu: `date` becomes a day off named "休日" and
// daysoff.dat of `folder` is saved. A date that already is a day off gets no second rule
// (its name would read 休日,休日); false then, and nothing is written. False
// also when the file cannot be written, after the message; the rule is then
// taken back, so that the calendar never shows what the file does not hold.
bool AddDayOff(TZoCustomDateEx &dateEx, const TDataFolderPaths &folder, const QDate &date, TPrompter &prompter);
bool IsCustomDayOff(const TZoCustomDateEx &dateEx, const QDate &date);

// The dialog's OK: the working lists, which hold the rules in reverse order,
// are written to holidays.dat, daysoff.dat and spcldays.dat of `folder` in stored order,
// and only when all three are on disk do they replace the engine's rules.
// False after the message of the first file that could not be written.
bool CommitDayRules(TZoCustomDateEx &dateEx, const TDataFolderPaths &folder, const TZoDayItemList &holidays,
                    const TZoDayItemList &daysOff, const TZoDayItemList &specialDays, TPrompter &prompter);
