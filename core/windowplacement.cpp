#include "core/windowplacement.h"

#include <algorithm>

namespace {
// How much of the top edge must be on a screen for the window to be grabbed
// and moved there by hand.
constexpr int kGrabWidth = 80;
constexpr int kGrabHeight = 20;
constexpr int kGrabMinHeight = 10;
// Below this a window shows nothing useful; a damaged setting asks for less.
constexpr int kMinWidth = 320;
constexpr int kMinHeight = 240;

QRect centredIn(const QRect &area, QSize size)
{
    const int left = size.width() <= area.width() ? area.left() + (area.width() - size.width()) / 2 : area.left();
    const int top = size.height() <= area.height() ? area.top() + (area.height() - size.height()) / 2 : area.top();
    return QRect(QPoint(left, top), size);
}
} // namespace

QRect FirstStartGeometry(const QRect &primaryAvailable)
{
    const QSize size(primaryAvailable.width() * 2 / 3, primaryAvailable.height() * 2 / 3);
    return centredIn(primaryAvailable, size);
}

QRect KeepOnScreens(const QRect &stored, const QList<QRect> &available, const QRect &primaryAvailable)
{
    const QRect grabBand(stored.left(), stored.top(), stored.width(), qMin(kGrabHeight, stored.height()));
    const QRect *home = nullptr;
    for (const QRect &screen : available) {
        if (stored.width() <= 0 || stored.height() <= 0)
            break;
        const QRect shown = screen.intersected(grabBand);
        if (shown.width() >= qMin(kGrabWidth, stored.width()) && shown.height() >= qMin(kGrabMinHeight, grabBand.height())) {
            home = &screen;
            break;
        }
    }
    const QRect screen = home ? *home : primaryAvailable;
    const QSize size(std::clamp(stored.width(), qMin(kMinWidth, screen.width()), screen.width()),
                     std::clamp(stored.height(), qMin(kMinHeight, screen.height()), screen.height()));
    if (!home)
        return centredIn(screen, size);
    // Every edge within reach: the status bar and the memo too, not only the
    // title bar.
    const QPoint topLeft(std::clamp(stored.left(), screen.left(), screen.left() + screen.width() - size.width()),
                         std::clamp(stored.top(), screen.top(), screen.top() + screen.height() - size.height()));
    return QRect(topLeft, size);
}

int CentredLeft(const QRect &screen, int width)
{
    return screen.width() / 2 - width / 2;
}

int CentredTop(const QRect &screen, int height)
{
    return screen.height() / 2 - height / 2;
}
