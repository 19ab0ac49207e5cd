#include "search/relateditems.h"

#include "core/appglobal.h"
#include "core/cp932.h"
#include "schedule/alarmlist.h"
#include "search/findline.h"
#include "search/wholefile.h"
#include "todo/commatext.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

QString cannotOpen(const QString &path)
{
    return QStringLiteral("ファイル %1 を開けません").arg(path);
}

// Names in the order the program lists names everywhere.
void sortNames(QStringList &names)
{
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) { return cp932::compare(a, b) < 0; });
}

QStringList entries(const QString &folder, QDir::Filters filters)
{
    QStringList names = QDir(folder).entryList(filters | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    sortNames(names);
    return names;
}

// An item's text loses the blanks and control characters around it when it
// is read; an ideographic space stays.
QString trimBlanks(const QString &text)
{
    qsizetype b = 0, e = text.size();
    while (b < e && text[b].unicode() <= 32)
        ++b;
    while (e > b && text[e - 1].unicode() <= 32)
        --e;
    return text.mid(b, e - b);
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

bool findMemos(const TWordFinder &finder, const TRelatedSources &sources, QList<TRelatedItem> &found, QString &error)
{
    QByteArray bytes;
    for (const QString &name : entries(sources.MemoFolder, QDir::Files)) {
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
            found << item;
            return true;
        });
    }
    return true;
}

void findSchedules(const TWordFinder &finder, const TAlarmList &schedules, QList<TRelatedItem> &found)
{
    for (int i = 0; i < schedules.Count(); ++i) {
        const TAlarm2 *schedule = schedules.Items(i);
        QString where;
        for (QString line : schedule->Lines) {
            // A zero character in a stored text reads as a blank.
            line.replace(QChar(0), QLatin1Char(' '));
            if (finder.Find(line) < 0)
                continue;
            if (where.isEmpty())
                where = QLatin1Char('<') + schedule->DateText() + QLatin1Char(' ') + schedule->TimeText() + QLatin1Char('>');
            TRelatedItem item;
            item.Target = TRelatedItem::tgSchedule;
            item.Caption = where + line;
            item.Word = line;
            item.Schedule = schedule;
            found << item;
        }
    }
}

bool findToDo(const TWordFinder &finder, const TRelatedSources &sources, QList<TRelatedItem> &found, QString &error)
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
        item.Caption = fields.size() > 1 ? trimBlanks(cp932::decode(fields[1])) : QString();
        item.Word = item.Caption;
        found << item;
        return true;
    });
    return true;
}

bool findNotes(const TWordFinder &finder, const TRelatedSources &sources, QList<TRelatedItem> &found, QString &error)
{
    QByteArray bytes;
    for (const QString &note : entries(sources.NoteFolder, QDir::Dirs)) {
        const QString folder = sources.NoteFolder + note + QLatin1Char('/');
        TRelatedItem item;
        item.Target = TRelatedItem::tgNotePage;
        item.Word = finder.Word();
        if (finder.Find(note) >= 0) {
            item.Caption = QLatin1Char('<') + note + QLatin1Char('>');
            item.Path = folder;
            found << item;
        }
        for (const QString &page : entries(folder, QDir::Files)) {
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
            found << item;
        }
    }
    return true;
}

} // namespace

TRelatedSources RelatedSourcesOfCurrentFolder()
{
    return {Global().MemoFolder(), Global().ToDoFile(), Global().NoteFolder()};
}

TRelatedItems FindRelatedItems(const QString &selected, const TRelatedSources &sources, const TAlarmList &schedules)
{
    TRelatedItems items;
    const QString text = trimBlanks(selected);
    if (text.isEmpty())
        return items;
    const TWordFinder finder(text, {true, false});
    if (!findMemos(finder, sources, items.Lists[rlMemo], items.Error))
        return items;
    findSchedules(finder, schedules, items.Lists[rlSchedule]);
    if (!findToDo(finder, sources, items.Lists[rlToDo], items.Error))
        return items;
    findNotes(finder, sources, items.Lists[rlNote], items.Error);
    return items;
}
