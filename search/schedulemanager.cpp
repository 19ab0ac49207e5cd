#include "search/schedulemanager.h"

#include "core/cp932.h"
#include "core/textfile.h"
#include "schedule/alarm.h"

#include <QFile>

#include <algorithm>
#include <numeric>

namespace {

const QString kWeekdays = QStringLiteral("日月火水木金土");

QString itemName(TManagerMode mode)
{
    switch (mode) {
    case mmSchedules:
        return QStringLiteral("予定");
    case mmDailyMemos:
        return QStringLiteral("メモ");
    case mmMonthlyMemos:
        break;
    }
    return QStringLiteral("今月のメモ");
}

} // namespace

QStringList ManagerColumnCaptions(TManagerMode mode)
{
    if (mode == mmSchedules)
        return {QStringLiteral("日付"), QStringLiteral("時間"), QStringLiteral("内容")};
    return {QStringLiteral("日付"), QStringLiteral("内容"), QStringLiteral("ファイル名")};
}

QString ManagerStatusText(TManagerMode mode, int count)
{
    return itemName(mode) + QStringLiteral("：%1 件").arg(count);
}

QString ManagerDeleteQuestion(TManagerMode mode, int count)
{
    return QStringLiteral("選択された%1個の").arg(count) + itemName(mode) + QStringLiteral("をすべて削除しますか?");
}

QString ManagerDeleteFailedMessage(TManagerMode mode)
{
    return itemName(mode) + QStringLiteral("の削除に失敗しました。");
}

TManagerRow ScheduleManagerRow(TAlarm2 &schedule)
{
    TManagerRow row;
    row.Schedule = &schedule;
    row.Texts[0] = schedule.DateText();
    row.Texts[1] = schedule.TimeText();
    if (schedule.ExecuteType == etShellExecute)
        row.Texts[1] += QLatin1Char('*');
    row.Texts[2] = schedule.Lines.value(0);
    row.UseColor = schedule.UseColor != 0;
    row.Color = schedule.Color;
    return row;
}

TManagerRow MemoManagerRow(TManagerMode mode, const QString &path)
{
    TManagerRow row;
    row.FileName = path;
    row.Texts[0] = MemoFileCaption(MemoKindOf(mode), path.mid(path.lastIndexOf(QLatin1Char('/')) + 1));
    row.Texts[1] = ReadFirstLine(path);
    row.Texts[2] = path;
    return row;
}

QStringList ManagerMemoFiles(TManagerMode mode, const QString &memoFolder)
{
    QStringList paths;
    if (memoFolder.isEmpty())
        return paths;
    const QString folder = memoFolder.endsWith(QLatin1Char('/')) ? memoFolder : memoFolder + QLatin1Char('/');
    const TMemoKind kind = MemoKindOf(mode);
    for (const QString &name : MemoFolderTextFiles(folder))
        if (IsMemoFileNameOf(kind, name))
            paths << folder + name;
    return paths;
}

QString ReadFirstLine(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Most first lines are short: a small read usually finds the line end.
    QByteArray bytes;
    qsizetype end = -1;
    qint64 chunk = 256;
    // One byte past the limit tells a line that goes on from one that ends there.
    while (bytes.size() <= kFirstLineLimit) {
        const QByteArray more = file.read(std::min<qint64>(chunk, kFirstLineLimit + 1 - qint64(bytes.size())));
        if (more.isEmpty())
            break;
        const qsizetype from = bytes.size();
        bytes += more;
        for (qsizetype i = from; i < bytes.size(); ++i) {
            if (bytes[i] == '\r' || bytes[i] == '\n') {
                end = i;
                break;
            }
        }
        if (end >= 0)
            break;
        chunk *= 4;
    }
    if (end >= 0) {
        bytes.truncate(end);
    } else if (bytes.size() > kFirstLineLimit) {
        // Cut on a whole character of either form.
        if (HasUtf8ByteOrderMark(bytes)) {
            qsizetype cut = kFirstLineLimit;
            while (cut > 0 && (static_cast<unsigned char>(bytes[cut]) & 0xC0) == 0x80)
                --cut;
            bytes.truncate(cut);
        } else {
            bytes = cp932::truncate(bytes, int(kFirstLineLimit));
        }
    }
    return DecodeText(bytes);
}

namespace {

// A caption's place in a column's order, worked out once per row so that
// sorting thousands of rows compares bytes only.
struct TSortKey
{
    bool Weekday = false;
    QByteArray Bytes;
};

TSortKey sortKey(const QString &caption, int column)
{
    TSortKey key;
    key.Weekday = column == 0 && !caption.isEmpty() && kWeekdays.contains(caption[0]);
    if (!key.Weekday)
        return key; // its bytes come with the others'
    key.Bytes.reserve(caption.size());
    for (const QChar c : caption) {
        const qsizetype day = kWeekdays.indexOf(c);
        key.Bytes.append(char(day < 0 ? 7 : day));
    }
    return key;
}

int compareKeys(const TSortKey &a, const TSortKey &b)
{
    if (a.Weekday != b.Weekday)
        return a.Weekday ? 1 : -1;
    return a.Bytes.compare(b.Bytes);
}

// The CP932 forms of many texts through one converter: opening one costs far
// more than converting a caption. The texts are joined by a line break (a
// byte no two-byte character holds) and the bytes split there again; a
// text holding a line break itself falls back to one conversion each.
QList<QByteArray> encodeEach(const QStringList &texts)
{
    QList<QByteArray> bytes = cp932::encodeLossy(texts.join(QLatin1Char('\n'))).split('\n');
    if (bytes.size() != texts.size()) {
        bytes.clear();
        for (const QString &text : texts)
            bytes << cp932::encodeLossy(text);
    }
    return bytes;
}

} // namespace

std::vector<int> ManagerSortOrder(const QStringList &captions, int column, int direction)
{
    std::vector<TSortKey> keys;
    keys.reserve(size_t(captions.size()));
    QStringList plain;
    for (const QString &caption : captions) {
        keys.push_back(sortKey(caption, column));
        if (!keys.back().Weekday)
            plain << caption;
    }
    const QList<QByteArray> bytes = encodeEach(plain);
    qsizetype next = 0;
    for (TSortKey &key : keys)
        if (!key.Weekday)
            key.Bytes = bytes.value(next++);
    std::vector<int> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    const int d = direction < 0 ? -1 : 1;
    std::stable_sort(order.begin(), order.end(), [&keys, d](int a, int b) {
        return d * compareKeys(keys[size_t(a)], keys[size_t(b)]) < 0;
    });
    return order;
}
