#include "search/relateditems.h"

#include "core/textfile.h"

#include "core/cp932.h"
#include "core/datafolderpaths.h"
#include "schedule/alarmlist.h"
#include "search/findline.h"
#include "search/wholefile.h"
#include "todo/commatext.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <algorithm>
#include <vector>

namespace {

// One list being filled, up to its limit.
class TCollector
{
public:
    TCollector(QList<TRelatedItem> &list, bool &more, int limit) : m_list(list), m_more(more), m_limit(limit) {}
    // False once the list is full: the item did not fit, and looking further
    // is of no use.
    bool add(const TRelatedItem &item)
    {
        if (full()) {
            m_more = true;
            return false;
        }
        m_list << item;
        return true;
    }
    bool full() const { return m_limit > 0 && m_list.size() >= m_limit; }
    bool done() const { return m_more; }

private:
    QList<TRelatedItem> &m_list;
    bool &m_more;
    int m_limit;
};

QString cannotOpen(const QString &path)
{
    return QStringLiteral("ファイル %1 を開けません").arg(path);
}

// Names in the order the program lists names everywhere, each name
// converted once rather than at every comparison.
QStringList entries(const QString &folder, QDir::Filters filters)
{
    std::vector<std::pair<QByteArray, QString>> keyed;
    QDirIterator it(folder, filters | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QString name = it.fileName();
        keyed.emplace_back(cp932::encodeLossy(name), name);
    }
    std::sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QStringList names;
    names.reserve(qsizetype(keyed.size()));
    for (auto &k : keyed)
        names << std::move(k.second);
    return names;
}


bool isText(const QString &name)
{
    return name.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive);
}

// A memo file's item, or nothing for a file that is no memo of the program.
bool memoTarget(const QString &name, TRelatedItem &item, QString &label)
{
    if (name.compare(QLatin1String("notebook.txt"), Qt::CaseInsensitive) == 0) {
        item.Target = TRelatedItem::tgNotebook;
        label = QStringLiteral("雑記帳");
        return true;
    }
    const QString stem = name.left(name.size() - 4);
    const bool daily = stem.size() == 8;
    if ((!daily && stem.size() != 6) || !std::all_of(stem.begin(), stem.end(), [](QChar c) { return c.isDigit(); }))
        return false;
    const QDate date(stem.left(4).toInt(), stem.mid(4, 2).toInt(), daily ? stem.mid(6, 2).toInt() : 1);
    if (!date.isValid())
        return false;
    item.Target = daily ? TRelatedItem::tgDailyMemo : TRelatedItem::tgMonthlyMemo;
    item.Date = date;
    label = stem.left(4) + QLatin1Char('/') + stem.mid(4, 2);
    if (daily)
        label += QLatin1Char('/') + stem.mid(6, 2);
    return true;
}

bool findMemos(const TWordFinder &finder, const TRelatedSources &sources, TCollector &found, QString &error)
{
    QByteArray bytes;
    for (const QString &name : entries(sources.MemoFolder, QDir::Files)) {
        if (found.done())
            return true;
        TRelatedItem item;
        QString label;
        if (!isText(name) || !memoTarget(name, item, label))
            continue;
        const QString path = sources.MemoFolder + name;
        if (!ReadWholeFile(path, bytes)) {
            error = cannotOpen(path);
            return false;
        }
        finder.ForEachMatchingLine(bytes, [&](const QString &line) {
            item.Caption = QLatin1Char('<') + label + QLatin1Char('>') + line;
            item.Word = line;
            return found.add(item);
        });
    }
    return true;
}

void findSchedules(const TWordFinder &finder, const TAlarmList &schedules, TCollector &found)
{
    for (int i = 0; i < schedules.Count() && !found.done(); ++i) {
        const TAlarm2 *schedule = schedules.Items(i);
        QString where;
        for (QString line : schedule->Lines) {
            // A zero character in a stored text reads as a blank.
            line.replace(QChar(0), QLatin1Char(' '));
            if (finder.Find(line) < 0)
                continue;
            if (where.isEmpty())
                where = QLatin1Char('<') + schedule->DateText() + QLatin1Char(' ') + schedule->TimeText() +
                        QLatin1Char('>');
            TRelatedItem item;
            item.Target = TRelatedItem::tgSchedule;
            item.Caption = where + line;
            item.Word = line;
            item.Schedule = schedule;
            if (!found.add(item))
                return;
        }
    }
}

bool findToDo(const TWordFinder &finder, const TRelatedSources &sources, TCollector &found, QString &error)
{
    if (!QFileInfo::exists(sources.ToDoFile))
        return true;
    QByteArray bytes;
    if (!ReadWholeFile(sources.ToDoFile, bytes)) {
        error = cannotOpen(sources.ToDoFile);
        return false;
    }
    finder.ForEachMatchingLine(bytes, [&found](const QString &line) {
        const QList<QByteArray> fields = SplitCommaText(cp932::encodeLossy(line), QByteArrayLiteral(","));
        TRelatedItem item;
        item.Target = TRelatedItem::tgToDo;
        // The item's text as the list shows it, so that opening finds it.
        item.Caption = fields.size() > 1 ? TrimBlanks(cp932::decode(fields[1])) : QString();
        item.Word = item.Caption;
        return found.add(item);
    });
    return true;
}

bool findNotes(const TWordFinder &finder, const TRelatedSources &sources, TCollector &found, QString &error)
{
    QByteArray bytes;
    for (const QString &note : entries(sources.NoteFolder, QDir::Dirs)) {
        if (found.done())
            return true;
        const QString folder = sources.NoteFolder + note + QLatin1Char('/');
        TRelatedItem item;
        item.Target = TRelatedItem::tgNotePage;
        item.Word = finder.Word();
        if (finder.Find(note) >= 0) {
            item.Caption = QLatin1Char('<') + note + QLatin1Char('>');
            item.Path = folder;
            if (!found.add(item))
                return true;
        }
        for (const QString &page : entries(folder, QDir::Files)) {
            if (found.done())
                return true;
            if (!isText(page))
                continue;
            const QString title = page.left(page.size() - 4);
            const QString path = folder + page;
            bool holds = finder.Find(title) >= 0;
            if (!holds) {
                if (!ReadWholeFile(path, bytes)) {
                    error = cannotOpen(path);
                    return false;
                }
                holds = finder.FindLineInFile(bytes).has_value();
            }
            if (!holds)
                continue;
            item.Caption = QLatin1Char('<') + note + QLatin1Char('>') + title;
            item.Path = path;
            found.add(item);
        }
    }
    return true;
}

} // namespace

TRelatedSources RelatedSourcesOf(const TDataFolderPaths &folder)
{
    return {folder.MemoFolder(), folder.ToDoFile(), folder.NoteFolder()};
}

TRelatedItems FindRelatedItems(const QString &selected, const TRelatedSources &sources, const TAlarmList &schedules,
                               int limit)
{
    TRelatedItems items;
    const QString text = TrimBlanks(selected);
    if (text.isEmpty())
        return items;
    const TWordFinder finder(text, {true, false});
    const auto list = [&](TRelatedList l) { return TCollector(items.Lists[l], items.More[l], limit); };
    TCollector memos = list(rlMemo);
    if (!findMemos(finder, sources, memos, items.Error))
        return items;
    TCollector schedulesFound = list(rlSchedule);
    findSchedules(finder, schedules, schedulesFound);
    TCollector toDo = list(rlToDo);
    if (!findToDo(finder, sources, toDo, items.Error))
        return items;
    TCollector notes = list(rlNote);
    findNotes(finder, sources, notes, items.Error);
    return items;
}
