#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

struct TShellExecute;

// Why a file, program or address could not be started, in the terms of the
// program's messages.
enum TLaunchFailure {
    lfNone,
    lfNotFound,      // the file or the start folder does not exist
    lfAccessDenied,  // a program without execute permission, an unreadable file
    lfBadFormat,     // marked executable, but the system cannot run it
    lfNoAssociation, // nothing on the desktop opens this kind of file or address
};

// The desktop's ways of starting things, replaced in tests.
struct TLaunchSystem
{
    // Starts `program` with `arguments` in `folder` (empty: the current one)
    // without waiting for it; false when it could not be started.
    std::function<bool(const QString &program, const QStringList &arguments, const QString &folder)> StartProgram;
    // Hands a document or address to the desktop's opener.
    std::function<bool(const QUrl &url)> OpenUrl;
    // Whether some program is registered to open `mimeType` (for addresses
    // "x-scheme-handler/<scheme>").
    std::function<bool(const QString &mimeType)> HasOpener;
    // Finds a program named without a folder on the search path.
    std::function<QString(const QString &name)> FindProgram;
};

// Starts what a schedule names: an address through the opener, a program
// with its command line split into arguments (never through a shell, so a
// ";" or quotes in a name or argument reach the program as written), and any
// other file through the opener of its type.
TLaunchFailure Launch(const TShellExecute &shell, const TLaunchSystem &system);
// Hands an address (web page, mail) to the desktop.
TLaunchFailure LaunchAddress(const QString &address, const TLaunchSystem &system);

// The schedule launcher's message for a failure ("…が見つかりません"); empty
// for lfNone.
QString LaunchFailureMessage(TLaunchFailure failure, const QString &fileName);
// The about box's wording for the same failures about `text`.
QString AddressFailureMessage(TLaunchFailure failure, const QString &text);
