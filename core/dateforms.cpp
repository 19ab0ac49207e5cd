#include "core/dateforms.h"

#include <array>

namespace {

struct TEraStart
{
    const char16_t *name;
    int year, month, day;
};

// Newest first, so the first era that has begun by a date is its era.
constexpr std::array<TEraStart, 5> kEras{{
    {u"令和", 2019, 5, 1},
    {u"平成", 1989, 1, 8},
    {u"昭和", 1926, 12, 25},
    {u"大正", 1912, 7, 30},
    {u"明治", 1868, 10, 23},
}};

constexpr std::array<const char16_t *, 7> kShortWeekdays{u"月", u"火", u"水", u"木", u"金", u"土", u"日"};

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// The 12-hour clock is used only when an AM/PM field follows the hour.
bool followedByAmPm(const QString &pattern, qsizetype from)
{
    return pattern.indexOf(QLatin1String("{P}"), from) >= 0;
}

QStringList formatAll(const QStringList &patterns, const QDateTime &moment)
{
    QStringList texts;
    for (const QString &p : patterns)
        texts << FormatDateForm(p, moment);
    return texts;
}

} // namespace

TJapaneseEraYear JapaneseEraOf(const QDate &date)
{
    for (const TEraStart &era : kEras) {
        if (date >= QDate(era.year, era.month, era.day))
            return {QString::fromUtf16(era.name), date.year() - era.year + 1, true};
    }
    return {QStringLiteral("西暦"), date.year(), false};
}

QString FormatDateForm(const QString &pattern, const QDateTime &moment)
{
    const QDate date = moment.date();
    const QTime time = moment.time();
    const TJapaneseEraYear era = JapaneseEraOf(date);
    const QString shortDay = QString::fromUtf16(kShortWeekdays[size_t(date.dayOfWeek() - 1)]);
    QString out;
    qsizetype i = 0;
    while (i < pattern.size()) {
        const qsizetype close = pattern.at(i) == QLatin1Char('{') ? pattern.indexOf(QLatin1Char('}'), i) : -1;
        if (close < 0) {
            out += pattern.at(i++);
            continue;
        }
        const QStringView field = QStringView(pattern).sliced(i + 1, close - i - 1);
        i = close + 1;
        if (field == u"Y")
            out += QString::number(date.year());
        else if (field == u"M")
            out += QString::number(date.month());
        else if (field == u"D")
            out += QString::number(date.day());
        else if (field == u"W")
            out += shortDay;
        else if (field == u"WW")
            out += shortDay + QStringLiteral("曜日");
        else if (field == u"E")
            out += era.Name;
        else if (field == u"e")
            out += era.InTable && era.Year == 1 ? QStringLiteral("元") : QString::number(era.Year);
        else if (field == u"ee")
            out += twoDigits(era.Year);
        else if (field == u"h")
            out += twoDigits(followedByAmPm(pattern, i) ? (time.hour() + 11) % 12 + 1 : time.hour());
        else if (field == u"n")
            out += twoDigits(time.minute());
        else if (field == u"P")
            out += time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
        else if (field == u"Q")
            out += time.hour() < 12 ? QStringLiteral("午前") : QStringLiteral("午後");
        else
            out += QStringView(pattern).sliced(close - field.size() - 1, field.size() + 2);
    }
    return out;
}

QStringList DateOnlyPatterns()
{
    return {
        QStringLiteral("{Y}/{M}/{D}"),
        QStringLiteral("{Y}年{M}月{D}日"),
        QStringLiteral("{E}{e}年{M}月{D}日"),
        QStringLiteral("{Y}/{M}/{D} ({W})"),
        QStringLiteral("{Y}年{M}月{D}日 ({WW})"),
        QStringLiteral("{E}{ee}年{M}月{D}日 ({WW})"),
    };
}

QStringList TimeOnlyPatterns()
{
    return {
        QStringLiteral("{h}:{n} {P}"),
        QStringLiteral("{Q} {h}:{n}"),
        QStringLiteral("{h}:{n}"),
    };
}

QStringList DateAndTimePatterns()
{
    return {
        QStringLiteral("{Y}/{M}/{D} ({W}) {h}:{n} {P}"),
        QStringLiteral("{Y}年{M}月{D}日 ({WW}) {Q} {h}時{n}分"),
        QStringLiteral("{E}{e}年{M}月{D}日 ({WW}) {Q} {h}時{n}分"),
        QStringLiteral("{Y}/{M}/{D} ({W}) {h}:{n}"),
        QStringLiteral("{Y}年{M}月{D}日 ({WW}) {h}時{n}分"),
        QStringLiteral("{E}{e}年{M}月{D}日 ({WW}) {h}時{n}分"),
    };
}

QStringList DateOnlyTexts(const QDateTime &moment)
{
    return formatAll(DateOnlyPatterns(), moment);
}

QStringList TimeOnlyTexts(const QDateTime &moment)
{
    return formatAll(TimeOnlyPatterns(), moment);
}

QStringList DateAndTimeTexts(const QDateTime &moment)
{
    return formatAll(DateAndTimePatterns(), moment);
}
