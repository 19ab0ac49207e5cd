#include "todo/todorules.h"

#include "core/cp932.h"
#include "core/datetime.h"

#include <algorithm>
#include <vector>

namespace {

int compareBytes(QByteArrayView x, QByteArrayView y)
{
    const qsizetype n = std::min(x.size(), y.size());
    for (qsizetype i = 0; i < n; ++i) {
        const auto a = static_cast<unsigned char>(x[i]);
        const auto b = static_cast<unsigned char>(y[i]);
        if (a != b)
            return a < b ? -1 : 1;
    }
    return x.size() == y.size() ? 0 : (x.size() < y.size() ? -1 : 1);
}

int compareReal(double a, double b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

// True before false.
int firstWhen(bool a, bool b)
{
    return a == b ? 0 : (a ? -1 : 1);
}

bool showsCompletion(const TToDo &t)
{
    return t.Checked && t.CheckedDateTime != 0;
}

// An item with the CP932 form of its text, made once for a whole sort:
// encoding inside the comparison would encode every text some twenty times.
struct TKeyed
{
    TToDo *item;
    QByteArrayView text;
};

int byText(const TKeyed &a, const TKeyed &b)
{
    return compareBytes(a.text, b.text);
}

int byMarks(const TKeyed &a, const TKeyed &b)
{
    if (int c = firstWhen(a.item->Urgent, b.item->Urgent))
        return c;
    if (int c = firstWhen(a.item->Important, b.item->Important))
        return c;
    return byText(a, b);
}

int byLimitTime(const TKeyed &a, const TKeyed &b)
{
    if (int c = firstWhen(a.item->UseTime, b.item->UseTime))
        return c;
    if (a.item->UseTime)
        if (int c = compareReal(a.item->LimitDateTime, b.item->LimitDateTime))
            return c;
    return byMarks(a, b);
}

int byLimit(const TKeyed &a, const TKeyed &b)
{
    if (int c = firstWhen(a.item->UseDate, b.item->UseDate))
        return c;
    if (a.item->UseDate)
        if (int c = compareReal(a.item->LimitDateTime, b.item->LimitDateTime))
            return c;
    return byLimitTime(a, b);
}

// The completed column orders by what it shows, the completion stamp;
// items without one follow, in the order of their limits.
int byCompletion(const TKeyed &a, const TKeyed &b)
{
    const bool sa = showsCompletion(*a.item);
    const bool sb = showsCompletion(*b.item);
    if (int c = firstWhen(sa, sb))
        return c;
    if (sa)
        if (int c = compareReal(a.item->CheckedDateTime, b.item->CheckedDateTime))
            return c;
    return byLimit(a, b);
}

int byCheck(const TKeyed &a, const TKeyed &b)
{
    if (int c = firstWhen(!a.item->Checked, !b.item->Checked))
        return c;
    return byLimit(a, b);
}

int compareKeyed(int section, const TKeyed &a, const TKeyed &b)
{
    switch (section) {
    case tsCheck:
        return byCheck(a, b);
    case tsMarks:
        return byMarks(a, b);
    case tsLimit:
        return byLimit(a, b);
    case tsCompleted:
        return byCompletion(a, b);
    default:
        return byText(a, b);
    }
}

// The CP932 forms of all texts, encoded in one pass over the joined texts
// (one converter for the whole list). A text holding the separator itself
// is encoded on its own.
std::vector<QByteArray> encodeTexts(const QList<TToDo *> &items)
{
    const QChar separator(u'\n');
    QString joined;
    qsizetype length = 0;
    for (const TToDo *t : items)
        length += t->Text.size() + 1;
    joined.reserve(length);
    for (const TToDo *t : items) {
        joined += t->Text;
        joined += separator;
    }
    const QByteArray bytes = cp932::encodeLossy(joined);
    std::vector<QByteArray> out;
    out.reserve(size_t(items.size()));
    qsizetype from = 0;
    for (const TToDo *t : items) {
        const qsizetype end = bytes.indexOf('\n', from);
        if (t->Text.contains(separator) || end < 0) {
            out.push_back(cp932::encodeLossy(t->Text));
            // Past this text's own separators as well.
            for (qsizetype n = t->Text.count(separator) + 1; n > 0 && from <= bytes.size(); --n) {
                const qsizetype at = bytes.indexOf('\n', from);
                from = at < 0 ? bytes.size() + 1 : at + 1;
            }
            continue;
        }
        out.push_back(bytes.mid(from, end - from));
        from = end + 1;
    }
    return out;
}

} // namespace

int CompareToDo(int section, const TToDo &a, const TToDo &b)
{
    const QByteArray ta = cp932::encodeLossy(a.Text);
    const QByteArray tb = cp932::encodeLossy(b.Text);
    return compareKeyed(section, TKeyed{const_cast<TToDo *>(&a), ta}, TKeyed{const_cast<TToDo *>(&b), tb});
}

void SortToDoDisplay(QList<TToDo *> &display, int section, int &sortIndex)
{
    std::reverse(display.begin(), display.end());
    if (section == sortIndex)
        return;
    sortIndex = section;
    const std::vector<QByteArray> texts = encodeTexts(display);
    std::vector<TKeyed> keyed;
    keyed.reserve(texts.size());
    for (qsizetype i = 0; i < display.size(); ++i)
        keyed.push_back({display[i], texts[size_t(i)]});
    std::stable_sort(keyed.begin(), keyed.end(),
                     [section](const TKeyed &a, const TKeyed &b) { return compareKeyed(section, a, b) < 0; });
    for (qsizetype i = 0; i < display.size(); ++i)
        display[i] = keyed[size_t(i)].item;
}

void TickToDo(TToDo &item, bool checked, double now)
{
    if (checked && !item.Checked)
        item.CheckedDateTime = now;
    item.Checked = checked;
}

QString ToDoLimitColumnText(const TToDo &item)
{
    if (!item.UseDate)
        return {};
    return todofmt::Moment(item.LimitDateTime)
        .toString(item.UseTime ? QStringLiteral("yyyy/MM/dd HH:mm") : QStringLiteral("yyyy/MM/dd"));
}

QString ToDoCompletedColumnText(const TToDo &item)
{
    if (!showsCompletion(item))
        return {};
    return todofmt::Moment(item.CheckedDateTime).toString(QStringLiteral("yyyy/MM/dd HH:mm"));
}

bool IsToDoOverdue(const TToDo &item, const QDateTime &now)
{
    if (item.Checked || !item.UseDate)
        return false;
    const QDateTime limit = todofmt::Moment(item.LimitDateTime);
    if (!item.UseTime)
        return limit.date() < now.date();
    // The limit's minute is still on time.
    return limit.addSecs(60) <= now;
}

int FindToDoByText(const QList<TToDo *> &display, const QString &text)
{
    for (qsizetype i = 0; i < display.size(); ++i)
        if (display[i]->Text.contains(text))
            return int(i);
    return -1;
}

int CountCheckedToDo(const QList<TToDo *> &display)
{
    return int(std::count_if(display.begin(), display.end(), [](const TToDo *t) { return t->Checked; }));
}
