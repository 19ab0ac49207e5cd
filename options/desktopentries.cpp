#include "options/desktopentries.h"

#include "core/appglobal.h"
#include "core/errors.h"
#include "core/safefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString kEntryName = QStringLiteral("quillmere.desktop");

QString writeError(const QString &path)
{
    return QStringLiteral("%1 に書き込めません").arg(QDir::toNativeSeparators(path));
}

// Backslashes are escaped once more for the string value of the key.
QString escapeValue(const QString &text)
{
    QString out = text;
    out.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    out.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return out;
}

} // namespace

QString LinkFolder(TLinkType type)
{
    if (type == lnkStartup) {
        QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
        if (config.isEmpty() || !QDir::isAbsolutePath(config))
            config = QDir::homePath() + QStringLiteral("/.config");
        return config + QStringLiteral("/autostart");
    }
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

QString LinkPath(TLinkType type)
{
    return LinkFolder(type) + QLatin1Char('/') + kEntryName;
}

bool LinkExists(TLinkType type)
{
    return QFileInfo::exists(LinkPath(type));
}

TShellLink ProgramLink(TLinkType type)
{
    TShellLink link;
    link.FileName = QCoreApplication::applicationFilePath();
    link.Description = Global().AppTitle;
    link.WorkDir = QCoreApplication::applicationDirPath();
    link.IconName = QStringLiteral("quillmere");
    link.LinkType = type;
    link.ProgramHome = qEnvironmentVariable("QUILLMERE_HOME");
    return link;
}

QString QuoteExecArgument(const QString &argument)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    QString escaped;
    bool quote = argument.isEmpty();
    for (const QChar c : argument) {
        if (reserved.contains(c))
            quote = true;
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    // A field code starts with '%': a literal one is doubled.
    escaped.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return quote ? QLatin1Char('"') + escaped + QLatin1Char('"') : escaped;
}

QByteArray DesktopEntryText(const TShellLink &link)
{
    QString exec;
    if (!link.ProgramHome.isEmpty())
        exec = QStringLiteral("env ") + QuoteExecArgument(QStringLiteral("QUILLMERE_HOME=") + link.ProgramHome)
            + QLatin1Char(' ');
    exec += QuoteExecArgument(link.FileName);
    if (!link.Arguments.isEmpty())
        exec += QLatin1Char(' ') + link.Arguments;
    QString text = QStringLiteral("[Desktop Entry]\n"
                                  "Type=Application\n"
                                  "Version=1.0\n");
    text += QStringLiteral("Name=") + escapeValue(link.Description) + QLatin1Char('\n');
    text += QStringLiteral("Comment=") + escapeValue(link.Description) + QLatin1Char('\n');
    text += QStringLiteral("Exec=") + escapeValue(exec) + QLatin1Char('\n');
    if (!link.WorkDir.isEmpty())
        text += QStringLiteral("Path=") + escapeValue(link.WorkDir) + QLatin1Char('\n');
    if (!link.IconName.isEmpty())
        text += QStringLiteral("Icon=") + escapeValue(link.IconName) + QLatin1Char('\n');
    text += QStringLiteral("Terminal=false\n");
    if (link.LinkType == lnkStartup)
        text += QStringLiteral("X-GNOME-Autostart-enabled=true\n");
    return text.toUtf8();
}

void CreateLink(const TShellLink &link)
{
    const QString folder = LinkFolder(link.LinkType);
    const QString path = LinkPath(link.LinkType);
    if (folder.isEmpty() || !QDir().mkpath(folder))
        throw EQuillmereError(writeError(folder.isEmpty() ? path : folder));
    const TSaveResult saved = WriteFileAtomically(path, DesktopEntryText(link));
    if (!saved.ok)
        throw EQuillmereError(writeError(path));
    // Desktops start only launchers their owner may run.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                    | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
}

void DeleteLink(TLinkType type)
{
    const QString path = LinkPath(type);
    if (QFileInfo::exists(path) && !QFile::remove(path))
        throw EQuillmereError(writeError(path));
}

void ApplyLinkBox(TLinkType type, bool ticked)
{
    const bool exists = LinkExists(type);
    if (ticked && !exists)
        CreateLink(ProgramLink(type));
    else if (!ticked && exists)
        DeleteLink(type);
}
