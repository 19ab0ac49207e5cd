#pragma once

#include <QIcon>

// The program's mark, a month page, at the sizes trays, title bars and the
// about box ask for; named "quillmere" in the desktop's icon theme.
QIcon ProgramIcon();
