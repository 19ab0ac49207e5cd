#pragma once

#include <QIcon>

// The program's mark at the sizes trays, title bars and the about box ask
// for: the desktop's icon for the program where one is installed, else drawn.
QIcon ProgramIcon();
