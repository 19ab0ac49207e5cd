#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

// A date's Japanese era: its name and the year within it (1 in the era's
// first year). Dates before the first era of the table carry "西暦" and the
// Western year, so a date form never comes out blank.
struct TJapaneseEraYear
{
    QString Name;
    int Year = 0;
    bool InTable = false;
};

// From the built-in table: 明治 (from 1868-10-23), 大正 (1912-07-30), 昭和
// (1926-12-25), 平成 (1989-01-08), 令和 (2019-05-01).
TJapaneseEraYear JapaneseEraOf(const QDate &date);

// Writes a moment by a pattern in which each name in braces stands for a
// field and every other character stands for itself:
//   {Y} four-digit year, {M} month and {D} day without leading zero,
//   {W} short weekday name (日 … 土), {WW} long one (日曜日 … 土曜日),
//   {E} era name, {e} year within the era without leading zero, written 元 in
//   an era's first year, {ee} the same with two digits (01 in the first year:
//   the form asks for two digits),
//   {h} two-digit hour, on the 12-hour clock (0 shown as 12) only where {P}
//   follows later in the pattern, {n} two-digit minute,
//   {P} AM/PM, {Q} 午前/午後.
QString FormatDateForm(const QString &pattern, const QDateTime &moment);

// The date and time forms of the text editing menu, each group in its order.
QStringList DateOnlyPatterns();    // 日付のみ: six
QStringList TimeOnlyPatterns();    // 時刻のみ: three
QStringList DateAndTimePatterns(); // after the separator: six

// The groups written for `moment`.
QStringList DateOnlyTexts(const QDateTime &moment);
QStringList TimeOnlyTexts(const QDateTime &moment);
QStringList DateAndTimeTexts(const QDateTime &moment);
