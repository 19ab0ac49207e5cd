#pragma once

#include "calendar/daycell.h"

// Plain types shared by the calendar control and the code that answers its
// requests; nothing here needs a window.

enum TZoQuillmereCalendarStyle { csMonthly1, csMonthly2, csVertical1 };

enum TZoTodaySign { ttsNone, ttsSquare };
