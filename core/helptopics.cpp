#include "core/helptopics.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

const QList<THelpTopicEntry> &HelpTopics()
{
    static const QList<THelpTopicEntry> topics = {
        {htCalendar, htCalendar, QStringLiteral("カレンダー")},
        {htDailyMemo, htDailyMemo, QStringLiteral("予定とメモ・今月のメモ・雑記帳")},
        {htSchedule, htSchedule, QStringLiteral("予定の作成と編集")},
        {htNoTime, htSchedule, QStringLiteral("時間を指定しない予定")},
        {htToDo, htToDo, QStringLiteral("備忘録")},
        {htNote, htNote, QStringLiteral("ノート")},
        {htScheduleManager, htScheduleManager, QStringLiteral("スケジュールマネージャ")},
        {htSearch, htSearch, QStringLiteral("検索")},
        {htSentences, htSentences, QStringLiteral("短文登録")},
        {htKeyWords, htKeyWords, QStringLiteral("キーワードの登録・編集")},
        {htHolidayDialogs, htHolidayDialogs, QStringLiteral("休日・祝日設定")},
        {htOptions, htOptions, QStringLiteral("オプション設定")},
        {htDataFolders, htDataFolders, QStringLiteral("データフォルダマネージャ")},
        {htQuestions, htQuestions, QStringLiteral("よくあるご質問")},
    };
    return topics;
}

QString HelpContentsFile()
{
    return QStringLiteral("index.html");
}

QString HelpTopicTarget(int topic)
{
    for (const THelpTopicEntry &t : HelpTopics()) {
        if (t.Number != topic)
            continue;
        const QString page = QString::number(t.Page) + QStringLiteral(".html");
        return t.Page == t.Number ? page : page + QLatin1Char('#') + QString::number(t.Number);
    }
    return HelpContentsFile();
}

QUrl HelpTopicUrl(const QString &folder, int topic)
{
    const QString target = HelpTopicTarget(topic);
    const qsizetype hash = target.indexOf(QLatin1Char('#'));
    QUrl url = QUrl::fromLocalFile(QDir(folder).filePath(hash < 0 ? target : target.left(hash)));
    if (hash >= 0)
        url.setFragment(target.mid(hash + 1));
    return url;
}

QString FindHelpFolder(const QString &programDir)
{
    QStringList candidates = {programDir + QStringLiteral("/../share/quillmere/help"),
                              programDir + QStringLiteral("/../help")};
    for (const QString &dir : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        candidates << dir + QStringLiteral("/quillmere/help");
    for (const QString &c : candidates)
        if (QFileInfo::exists(c + QLatin1Char('/') + HelpContentsFile()))
            return QDir(c).canonicalPath();
    return {};
}

QString HelpPlainText(const QString &html)
{
    static const QRegularExpression hidden(QStringLiteral("<(script|style|head|nav)\\b.*?</\\1\\s*>"),
                                           QRegularExpression::CaseInsensitiveOption
                                               | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QString text = html;
    text.remove(hidden);
    text.replace(tag, QStringLiteral(" "));
    text.replace(QLatin1String("&lt;"), QLatin1String("<"))
        .replace(QLatin1String("&gt;"), QLatin1String(">"))
        .replace(QLatin1String("&quot;"), QLatin1String("\""))
        .replace(QLatin1String("&nbsp;"), QLatin1String(" "))
        .replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text.replace(blanks, QStringLiteral(" ")).trimmed();
}

namespace {

QString pageTitle(const QString &html)
{
    static const QRegularExpression title(QStringLiteral("<title>(.*?)</title>"),
                                          QRegularExpression::CaseInsensitiveOption
                                              | QRegularExpression::DotMatchesEverythingOption);
    return HelpPlainText(title.match(html).captured(1));
}

QString excerptAround(const QString &text, qsizetype at, qsizetype length)
{
    constexpr qsizetype kContext = 40;
    const qsizetype from = qMax<qsizetype>(0, at - kContext);
    const qsizetype to = qMin(text.size(), at + length + kContext);
    return (from > 0 ? QStringLiteral("…") : QString()) + text.mid(from, to - from)
           + (to < text.size() ? QStringLiteral("…") : QString());
}

} // namespace

QList<THelpHit> SearchHelp(const QString &folder, const QString &words)
{
    const QStringList wanted = words.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    if (wanted.isEmpty())
        return {};
    // The contents page lists every title, so it would match every title word.
    QStringList pages;
    for (const THelpTopicEntry &t : HelpTopics())
        if (t.Page == t.Number)
            pages << QString::number(t.Page) + QStringLiteral(".html");
    QList<THelpHit> hits;
    for (const QString &page : pages) {
        QFile file(QDir(folder).filePath(page));
        // The pages are a few kilobytes; anything far larger is not one of ours.
        if (!file.open(QIODevice::ReadOnly) || file.size() > (1 << 20))
            continue;
        const QString html = QString::fromUtf8(file.readAll());
        const QString text = HelpPlainText(html);
        qsizetype first = -1;
        bool all = true;
        for (const QString &w : wanted) {
            const qsizetype at = text.indexOf(w, 0, Qt::CaseInsensitive);
            if (at < 0) {
                all = false;
                break;
            }
            if (first < 0)
                first = at;
        }
        if (all)
            hits << THelpHit{page, pageTitle(html), excerptAround(text, first, wanted.first().size())};
    }
    return hits;
}
