#include "texts/daypopuptext.h"

#include "calendar/almanac.h"
#include "calendar/dateex.h"
#include "core/settingskeys.h"
#include "core/textfile.h"
#include "notes/memostore.h"
#include "notes/tnote.h"
#include "schedule/alarmtimer.h"

namespace {
const QString kCrLf = QStringLiteral("\r\n");
}

QString DailyMemoPopupText(const QString &memoFolder, const QDate &day)
{
    return DailyMemoLinesText(memoFolder, day);
}

QString DayPopupText(const QDate &day, const TZoCustomDateEx &dateEx, const QString &memoFolder,
                     const TAlarmTimer &alarms)
{
    QString memo = DailyMemoPopupText(memoFolder, day);
    if (memo.isEmpty())
        memo = QStringLiteral("なし");
    // The old calendar's words follow the calendar's switches, read when the pop-up opens like its other settings.
    const TAlmanacShow show{setting::ShowRokuyo(), setting::ShowKyureki(), setting::ShowSolarTerms()};
    QString heading = dateEx.GetDayText(day);
    const QString almanac = AlmanacDayText(SharedAlmanac().Day(day), show);
    if (!almanac.isEmpty())
        heading += (heading.isEmpty() ? QString() : QStringLiteral(" ")) + almanac;
    return day.toString(QStringLiteral("yyyy/MM/dd")) + QLatin1Char(' ') + heading + kCrLf +
           QStringLiteral("【予定】") + kCrLf + alarms.ScheduleText(day) + kCrLf + QStringLiteral("【メモ】") + kCrLf +
           memo;
}
