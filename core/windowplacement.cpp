#include "core/windowplacement.h"

namespace {
// How much of the top edge must be on a screen for the window to be grabbed
// and moved there by hand.
constexpr int kGrabWidth = 80;
constexpr int kGrabHeight = 20;
constexpr int kGrabMinHeight = 10;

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
    for (const QRect &screen : available) {
        const QRect shown = screen.intersected(grabBand);
        if (shown.width() >= qMin(kGrabWidth, stored.width()) && shown.height() >= qMin(kGrabMinHeight, grabBand.height()))
            return stored;
    }
    return centredIn(primaryAvailable, stored.size());
}

int CentredLeft(const QRect &screen, int width)
{
    return screen.width() / 2 - width / 2;
}

int CentredTop(const QRect &screen, int height)
{
    return screen.height() / 2 - height / 2;
}
