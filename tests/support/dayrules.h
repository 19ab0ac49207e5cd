#pragma once

#include "calendar/dayitemlist.h"

#include <QStringList>

// Each rule of a list as the holiday dialog's row shows it: "日付 内容".
inline QStringList RuleTexts(const TZoDayItemList &list)
{
    QStringList out;
    for (int i = 0; i < list.Count(); ++i)
        out << list.Items(i)->DisplayText() + QLatin1Char(' ') + list.Items(i)->DayText;
    return out;
}

// The rules of a day file the same way; "unreadable" when it cannot be read.
inline QStringList FileRules(const QString &path)
{
    TZoDayItemList list;
    return list.LoadFromFile(path).ok ? RuleTexts(list) : QStringList{QStringLiteral("unreadable")};
}
