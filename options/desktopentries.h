#pragma once

#include <QByteArray>
#include <QString>

// The program's two shortcuts: an XDG autostart entry, which the desktop
// starts at log-in, and a launcher in the XDG desktop folder.
enum TLinkType { lnkStartup, lnkDesktop };

// One shortcut to write.
struct TShellLink
{
    QString FileName;    // the program file
    QString Description; // the program's title
    QString Arguments;
    QString WorkDir;     // without a trailing '/'
    QString IconName;
    TLinkType LinkType = lnkStartup;
    // Settings kept away from the default place would not be found by a
    // program the desktop starts: the entry passes the folder on.
    QString ProgramHome;
};

// $XDG_CONFIG_HOME/autostart (~/.config/autostart by default), or the
// desktop folder of the user's XDG folders (~/Desktop by default).
QString LinkFolder(TLinkType type);
// The entry's file: "quillmere.desktop" in that folder.
QString LinkPath(TLinkType type);
bool LinkExists(TLinkType type);

// The shortcut to this program: the running program file, the program's title,
// its folder, no arguments, the program's icon.
TShellLink ProgramLink(TLinkType type);

// The desktop entry's text (UTF-8, LF).
QByteArray DesktopEntryText(const TShellLink &link);
// One argument of an Exec line: quoted when it holds a blank or a reserved
// character, with the escapes the desktop entry format asks for.
QString QuoteExecArgument(const QString &argument);

// Writes the entry (a safe write); throws EQuillmereError when the folder
// cannot be made or the file cannot be written.
void CreateLink(const TShellLink &link);
// Throws EQuillmereError when an existing entry cannot be removed.
void DeleteLink(TLinkType type);

// The shortcut boxes' rule: ticked and missing, the entry is written; clear
// and present, it is removed; otherwise nothing is touched.
void ApplyLinkBox(TLinkType type, bool ticked);
