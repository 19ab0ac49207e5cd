#pragma once

#include <QList>
#include <QRect>

// Where the main window goes on the screens there are now. Sizes and places
// are the stored ones (client size, frame position), in desktop pixels.

// The size of a first start, when nothing is stored: about two thirds of the
// primary screen's free area, centred in it. The classic 628 x 443 would show
// the calendar's cells one line high on any screen of today.
QRect FirstStartGeometry(const QRect &primaryAvailable);

// The stored place on the screens there are now. A window whose title bar
// (a band of its top edge) lies on a screen stays on that screen, moved just
// enough to show whole; one that shows on no screen (a monitor was taken away,
// the resolution went down, a damaged setting) comes back centred on the
// primary screen's free area. Its size is kept within that screen's free area
// and never below a usable minimum.
QRect KeepOnScreens(const QRect &stored, const QList<QRect> &available, const QRect &primaryAvailable);

// The classic default place: centred on the screen with the given size.
int CentredLeft(const QRect &screen, int width);
int CentredTop(const QRect &screen, int height);
