#include "ui/programicon.h"

#include <QString>

QIcon ProgramIcon()
{
    // The pictures installed in the desktop's icon theme, by the name the
    // desktop and autostart entries give; the same pictures are built into
    // the program for a run from the build or a desktop that lacks them.
    QIcon builtIn;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256})
        builtIn.addFile(QStringLiteral(":/icons/%1x%1/apps/quillmere.png").arg(size), QSize(size, size));
    return QIcon::fromTheme(QStringLiteral("quillmere"), builtIn);
}
