#include "calendar/holidayediting.h"

#include "calendar/dateex.h"
#include "calendar/dayfiles.h"
#include "core/cp932.h"
#include "core/datafolderpaths.h"
#include "core/prompter.h"

#include <algorithm>
#include <numeric>

namespace {

constexpr int kNotAWeekday = 7;

int weekdayOfLetter(QChar c)
{
    static const char16_t letters[] = u"日月火水木金土";
    for (int w = 0; w < 7; ++w)
        if (c.unicode() == letters[w])
            return w;
    return kNotAWeekday;
}

void reportSaveFailure(TPrompter &prompter, const QString &message, const TSaveResult &saved)
{
    prompter.Error(saved.error.isEmpty() ? message : message + QStringLiteral("\r\n") + saved.error);
}

// A working list is the stored one reversed; it is turned back before it is
// written.
bool saveInStoredOrder(const TZoDayItemList &working, const QString &path, const QString &message,
                       TPrompter &prompter)
{
    TZoDayItemList stored;
    stored.CopyFrom(working);
    const TSaveResult saved = stored.SaveToFile(path);
    if (!saved.ok)
        reportSaveFailure(prompter, message, saved);
    return saved.ok;
}

} // namespace

THolidayTabTexts HolidayTabTexts(THolidayTab tab)
{
    switch (tab) {
    case htDaysOff:
        return {QStringLiteral("  休日 "), QStringLiteral("休日の追加"), QStringLiteral("休日"),
                QStringLiteral("休日の設定")};
    case htSpecialDays:
        return {QStringLiteral("特別な日・記念日・誕生日"), QStringLiteral("特別な日・記念日・誕生日の追加"),
                QStringLiteral("記念日"), QStringLiteral("特別な日・記念日・誕生日の設定")};
    case htHolidays:
        break;
    }
    return {QStringLiteral(" 祝祭日 "), QStringLiteral("祝祭日の追加"), QStringLiteral("祝祭日"),
            QStringLiteral("祝祭日の設定")};
}

int CompareDayRuleRows(const QString &a, const QString &b)
{
    const int wa = a.isEmpty() ? kNotAWeekday : weekdayOfLetter(a[0]);
    const int wb = b.isEmpty() ? kNotAWeekday : weekdayOfLetter(b[0]);
    if (wa == kNotAWeekday && wb == kNotAWeekday)
        return cp932::compare(a, b);
    if (wb == kNotAWeekday)
        return 1;
    if (wa == kNotAWeekday)
        return -1;
    for (qsizetype i = 0; i < a.size() && i < b.size(); ++i) {
        const int ca = weekdayOfLetter(a[i]), cb = weekdayOfLetter(b[i]);
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return 0;
}

std::vector<int> DayRuleRowOrder(const TZoDayItemList &list)
{
    QStringList texts;
    texts.reserve(list.Count());
    for (int i = 0; i < list.Count(); ++i)
        texts << list.Items(i)->DisplayText();
    std::vector<int> order(size_t(list.Count()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&texts](int x, int y) { return CompareDayRuleRows(texts[x], texts[y]) < 0; });
    return order;
}

QString DeleteDayRulesQuestion(const QStringList &dayTexts)
{
    const QString tail = QStringLiteral("\r\nを削除してもよろしいですか？");
    if (dayTexts.size() == 1)
        return QStringLiteral("「") + dayTexts.first() + QStringLiteral("」") + tail;
    return QStringLiteral("選択された") + QString::number(dayTexts.size()) + QStringLiteral("個の項目") + tail;
}

QString DefaultHolidaysQuestion()
{
    return QStringLiteral("現在設定されている祝祭日をすべて削除して、\r\n日本の祝祭日に設定しなおします\r\n\r\nよろしいですか？");
}

QString DefaultHolidaysHint()
{
    return QStringLiteral("現在設定されている祝祭日をすべて\r\n削除して、日本の祝祭日に設定しな\r\nおします。");
}

bool IsCustomDayOff(const TZoCustomDateEx &dateEx, const QDate &date)
{
    const TZoDayItemList &list = *dateEx.CustomDayOffList();
    for (int i = 0; i < list.Count(); ++i)
        if (list.Items(i)->Matches(date))
            return true;
    return false;
}

bool AddDayOff(TZoCustomDateEx &dateEx, const TDataFolderPaths &folder, const QDate &date, TPrompter &prompter)
{
    if (!date.isValid() || IsCustomDayOff(dateEx, date))
        return false;
    TZoDayItemList &list = *dateEx.CustomDayOffList();
    const int index = list.Add(TZoDayItem(date.year(), date.month(), date.day(), QStringLiteral("休日")));
    const TSaveResult saved = list.SaveToFile(folder.DayOffFile());
    if (saved.ok)
        return true;
    list.Delete(index);
    reportSaveFailure(prompter, DayOffFileSaveError(), saved);
    return false;
}

bool CommitDayRules(TZoCustomDateEx &dateEx, const TDataFolderPaths &folder, const TZoDayItemList &holidays,
                    const TZoDayItemList &daysOff, const TZoDayItemList &specialDays, TPrompter &prompter)
{
    if (!saveInStoredOrder(holidays, folder.HolidayFile(), HolidayFileSaveError(), prompter) ||
        !saveInStoredOrder(daysOff, folder.DayOffFile(), DayOffFileSaveError(), prompter) ||
        !saveInStoredOrder(specialDays, folder.SpecialDayFile(), SpecialDayFileSaveError(), prompter))
        return false;
    dateEx.ReplaceRules(holidays, daysOff, specialDays);
    return true;
}
