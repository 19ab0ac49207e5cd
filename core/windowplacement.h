#pragma once

#include <QList>
#include <QRect>

// Where the main window goes on the screens there are now. Sizes and places
// are the stored ones (client size, frame position), in desktop pixels.

// The size of a first start, when nothing is stored: about two thirds of the
// primary screen's free area, centred in it. The classic 628 x 443 would show
// the calendar's cells one line high on any screen of today.
QRect FirstStartGeometry(const QRect &primaryAvailable);

// A stored place that no longer shows on any screen (a monitor was taken
// away, or the resolution went down) comes back onto the primary screen's
// free area: centred there when it fits, else at its top left corner. The
// stored size is always kept. A window is taken as shown when a band of its
// top edge, where the title bar is grabbed, lies on some screen.
QRect KeepOnScreens(const QRect &stored, const QList<QRect> &available, const QRect &primaryAvailable);

// The classic default place: centred on the screen with the given size.
int CentredLeft(const QRect &screen, int width);
int CentredTop(const QRect &screen, int height);
