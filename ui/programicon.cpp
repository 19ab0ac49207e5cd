#include "ui/programicon.h"

#include <qapplicationstatic.h>
#include <QString>

namespace {

QIcon buildProgramIcon()
{
    // The pictures installed in the desktop's icon theme, by the name the
    // desktop and autostart entries give; the same pictures are built into
    // the program for a run from the build or a desktop that lacks them.
    QIcon builtIn;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256})
        builtIn.addFile(QStringLiteral(":/icons/%1x%1/apps/quillmere.png").arg(size), QSize(size, size));
    return QIcon::fromTheme(QStringLiteral("quillmere"), builtIn);
}

// Built once and shared by the window, the tray and the about box: each
// icon built holds every size decoded. It goes with the application object,
// before the pictures' platform does.
Q_APPLICATION_STATIC(QIcon, g_programIcon, buildProgramIcon())

} // namespace

QIcon ProgramIcon()
{
    return *g_programIcon;
}
