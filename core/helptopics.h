#pragma once

#include <QList>
#include <QString>
#include <QUrl>

// The help pages installed with the program. A topic number names a page
// (`12.html`) or a place inside one (`12.html#68`); windows ask for the
// numbers below and never for file names.
enum THelpTopic : int {
    htContents = 0, // the contents page with its search box
    htCalendar = 8,
    htDailyMemo = 9,
    htSchedule = 12,
    htToDo = 13,
    htNote = 14,
    htOptions = 15,
    htKeyWords = 16,
    htSentences = 17,
    htSearch = 20,
    htScheduleManager = 22,
    htQuestions = 55,
    htDataFolders = 56,
    htNoTime = 68,
    htHolidayDialogs = 77,
};

struct THelpTopicEntry
{
    int Number;
    int Page;      // the topic whose page holds it: itself, or the page it is a place in
    QString Title; // as the contents page lists it
};

// Every topic, in the contents page's order.
const QList<THelpTopicEntry> &HelpTopics();

// "12.html", "12.html#68"; an unknown number is the contents page, so a
// window that names a topic the pages lack still lands somewhere useful.
QString HelpTopicTarget(int topic);
QUrl HelpTopicUrl(const QString &folder, int topic);
QString HelpContentsFile();

// Where the pages are: beside an installed program (../share/quillmere/help),
// in the build tree (../help), else the desktop's data folders. Empty when
// none holds the contents page.
QString FindHelpFolder(const QString &programDir);

struct THelpHit
{
    QString File;    // "12.html"
    QString Title;   // the page's <title>
    QString Excerpt; // plain text around the first match
};

// Pages of `folder` whose text holds every word of `words` (blank-separated,
// case-insensitive, tags and entities ignored), in the contents page's order.
QList<THelpHit> SearchHelp(const QString &folder, const QString &words);

// The text a person reads on a page: tags, the head, scripts and the
// navigation links dropped, the few entities the pages use decoded, runs of
// white space made one blank.
QString HelpPlainText(const QString &html);
