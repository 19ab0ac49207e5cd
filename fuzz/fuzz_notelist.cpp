// The note and page lists on names taken from arbitrary bytes: every note
// folder and page file is listed once under its own name, in the shared order
// of names, and the page to select after a reload is the first that fits.
#include "core/cp932.h"
#include "core/datafolderpaths.h"
#include "core/global.h"
#include "core/prompter.h"
#include "fuzz/fuzzsupport.h"
#include "notes/notestore.h"

#include <QSet>

namespace {

QStringList namesOf(const QByteArray &bytes)
{
    QStringList names;
    for (const QByteArray &line : bytes.split('\n')) {
        const QString name = cp932::decode(line);
        // What the note view lets a user type; the file system's limit
        // counts the page's ".txt" too.
        if (name.isEmpty() || !IsValidFileName(name) || name.toUtf8().size() > 250 || names.contains(name))
            continue;
        names << name;
        if (names.size() == 8)
            break;
    }
    return names;
}

bool touch(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzz::Bytes(data, size);
    const QString noteFolder = TDataFolderPaths(fuzz::Folder()).NoteFolder();
    fuzz::Check(QDir(noteFolder).removeRecursively() && QDir().mkpath(noteFolder), "an empty note folder");
    const QStringList names = namesOf(bytes);
    if (names.isEmpty())
        return 0;
    const QString note = names.first();
    for (const QString &name : names)
        fuzz::Check(QDir().mkdir(noteFolder + name), "a note folder is made");
    TStderrPrompter prompter;
    TNoteStore store(prompter);
    store.SetFolder(TDataFolderPaths(fuzz::Folder()));
    for (const QString &name : names)
        fuzz::Check(touch(store.PagePath(note, name)), "a page file is made");

    const QStringList notes = store.NoteList();
    fuzz::Check(QSet<QString>(notes.begin(), notes.end()) == QSet<QString>(names.begin(), names.end()) &&
                    notes.size() == names.size(),
                "every note listed once");
    for (qsizetype i = 1; i < notes.size(); ++i)
        fuzz::Check(cp932::compare(notes[i - 1], notes[i]) <= 0, "notes in the order of names");

    const QList<TNotePage> pages = store.PageList(note);
    QStringList titles;
    for (const TNotePage &page : pages) {
        titles << page.Title;
        fuzz::Check(page.Path == store.PagePath(note, page.Title), "a page's path is its title's");
    }
    fuzz::Check(QSet<QString>(titles.begin(), titles.end()) == QSet<QString>(names.begin(), names.end()) &&
                    titles.size() == names.size(),
                "every page listed once");
    for (qsizetype i = 1; i < titles.size(); ++i)
        fuzz::Check(cp932::compare(titles[i - 1], titles[i]) <= 0, "pages in the order of names");

    const QString prefix = names.last().left(names.last().size() / 2);
    const int selected = TNoteStore::PageToSelect(pages, prefix);
    qsizetype first = 0;
    while (first < titles.size() && !titles[first].startsWith(prefix))
        ++first;
    fuzz::Check(selected == (first < titles.size() ? int(first) : 0), "the first page that fits is selected");
    return 0;
}
