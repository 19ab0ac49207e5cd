#include "todo/todoitem.h"

#include "core/textfile.h"

#include "core/cp932.h"
#include "core/datetime.h"
#include "todo/commatext.h"

#include <cmath>

namespace todofmt {

QDateTime Moment(double value)
{
    const QDateTime moment = qmdt::toDateTime(value);
    if (moment.isValid())
        return moment;
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

namespace {

// The calendar parts of a stored moment as toDateTime reads them; false where
// Moment falls back to the origin or the year needs other than four digits.
bool momentParts(double value, QDate &date, int &hour, int &minute)
{
    if (value == 0.0)
        return false;
    date = qmdt::toDate(value);
    if (!date.isValid() || date.year() < 1 || date.year() > 9999)
        return false;
    const double frac = std::fabs(value - std::trunc(value));
    auto ms = static_cast<qint64>(std::llround(frac * 86400000.0));
    ms = std::min<qint64>(ms, 86400000 - 1);
    hour = int(ms / 3600000);
    minute = int(ms / 60000 % 60);
    return true;
}

void put(char *&at, int value, int digits)
{
    for (int i = digits - 1; i >= 0; --i) {
        at[i] = char('0' + value % 10);
        value /= 10;
    }
    at += digits;
}

} // namespace

QByteArray MomentDate(double value)
{
    QDate date;
    int hour = 0, minute = 0;
    if (!momentParts(value, date, hour, minute))
        return Moment(value).toString(QStringLiteral("yyyy/MM/dd")).toLatin1();
    QByteArray out(10, '/');
    char *at = out.data();
    put(at, date.year(), 4);
    ++at;
    put(at, date.month(), 2);
    ++at;
    put(at, date.day(), 2);
    return out;
}

QByteArray MomentTime(double value)
{
    QDate date;
    int hour = 0, minute = 0;
    if (!momentParts(value, date, hour, minute))
        return Moment(value).toString(QStringLiteral("HH:mm")).toLatin1();
    QByteArray out(5, ':');
    char *at = out.data();
    put(at, hour, 2);
    ++at;
    put(at, minute, 2);
    return out;
}

namespace {

// Reads up to `maxDigits` digits at `pos`; false when there is none.
template <typename Text> bool readNumber(const Text &text, qsizetype &pos, int maxDigits, int &value)
{
    value = 0;
    int digits = 0;
    while (pos < text.size() && digits < maxDigits && QChar(text[pos]) >= QLatin1Char('0') &&
           QChar(text[pos]) <= QLatin1Char('9')) {
        value = value * 10 + (QChar(text[pos]).unicode() - '0');
        ++pos;
        ++digits;
    }
    return digits > 0;
}

// "a<sep>b<sep>c" with the third part optional when `thirdOptional`.
template <typename Text>
bool readTriple(const Text &text, QChar sep, int firstDigits, bool thirdOptional, int (&parts)[3])
{
    const Text t = TrimBlanks(text);
    qsizetype pos = 0;
    parts[2] = 0;
    if (!readNumber(t, pos, firstDigits, parts[0]) || pos >= t.size() || QChar(t[pos++]) != sep ||
        !readNumber(t, pos, 2, parts[1]))
        return false;
    if (pos == t.size())
        return thirdOptional;
    if (QChar(t[pos++]) != sep || !readNumber(t, pos, 2, parts[2]))
        return false;
    return pos == t.size();
}

template <typename Text> QDate parseDate(const Text &text)
{
    int p[3];
    if (!readTriple(text, QLatin1Char('/'), 4, false, p))
        return {};
    return QDate(p[0], p[1], p[2]);
}

template <typename Text> QTime parseTime(const Text &text)
{
    int p[3];
    if (!readTriple(text, QLatin1Char(':'), 2, true, p))
        return {};
    return QTime(p[0], p[1], p[2]);
}

} // namespace

QString TrimControls(const QString &text)
{
    return TrimBlanks(text);
}

QLatin1StringView TrimControls(QLatin1StringView text)
{
    return TrimBlanks(text);
}

QDate ParseDate(const QString &text)
{
    return parseDate(text);
}

QDate ParseDate(QLatin1StringView text)
{
    return parseDate(text);
}

QTime ParseTime(const QString &text)
{
    return parseTime(text);
}

QTime ParseTime(QLatin1StringView text)
{
    return parseTime(text);
}

QDateTime ParseDateTime(const QString &text)
{
    const QString trimmed = text.trimmed();
    const qsizetype blank = trimmed.indexOf(QLatin1Char(' '));
    if (blank < 0) {
        const QDate date = ParseDate(trimmed);
        return date.isValid() ? QDateTime(date, QTime(0, 0)) : QDateTime();
    }
    const QDate date = ParseDate(trimmed.left(blank));
    const QTime time = ParseTime(trimmed.mid(blank + 1));
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time);
}

} // namespace todofmt

namespace {

QByteArray dateField(double value)
{
    return todofmt::MomentDate(value);
}

QByteArray timeField(double value)
{
    return todofmt::MomentTime(value) + ":00";
}

QByteArray flag(bool value)
{
    return value ? QByteArray("1") : QByteArray("0");
}

// One item is one line of the file; a line break typed or pasted into the
// text would cut the item in two, so it is stored as a blank.
QString oneLine(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

} // namespace

QString TToDo::LimitDateText() const
{
    if (!UseDate)
        return QStringLiteral("        ");
    return todofmt::Moment(LimitDateTime).toString(QStringLiteral("yy/MM/dd"));
}

QString TToDo::LimitTimeText() const
{
    if (!UseTime)
        return QStringLiteral("--:--");
    return todofmt::Moment(LimitDateTime).toString(QStringLiteral("HH:mm"));
}

bool TToDo::ToFileLine(QByteArray &line) const
{
    QByteArray text;
    if (!cp932::encode(FileText(), text))
        return false;
    line = FileLine(text);
    return true;
}

QString TToDo::FileText() const
{
    return oneLine(Text);
}

QByteArray TToDo::FileLine(const QByteArray &text) const
{
    QByteArray kind = "0";
    if (PrevAlert.Kind == AlertByDays)
        kind = "1";
    else if (PrevAlert.Kind == AlertByMinutes)
        kind = "2";
    const bool notice = kind != "0";

    QList<QByteArray> fields;
    fields.reserve(13);
    fields << flag(Checked) << text;
    fields << (UseDate ? dateField(LimitDateTime) : QByteArray());
    fields << (UseTime ? timeField(LimitDateTime) : QByteArray());
    fields << kind;
    fields << (notice ? QByteArray::number(PrevAlert.Amount) : QByteArray());
    fields << (notice ? dateField(PrevAlert.LastAlerted) : QByteArray());
    fields << (notice ? timeField(PrevAlert.LastAlerted) : QByteArray());
    fields << (UseDate ? dateField(AlarmedDateTime) : QByteArray());
    fields << (UseTime ? timeField(AlarmedDateTime) : QByteArray());
    fields << flag(Urgent) << flag(Important);
    fields << (Checked ? todofmt::MomentDate(CheckedDateTime) + ' ' + todofmt::MomentTime(CheckedDateTime)
                       : QByteArray());
    return JoinCommaText(fields, ',', QByteArray(" ,"));
}
