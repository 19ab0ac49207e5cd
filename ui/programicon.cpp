#include "ui/programicon.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>

QIcon ProgramIcon()
{
    const QIcon appIcon = QApplication::windowIcon();
    if (!appIcon.isNull())
        return appIcon;
    // There are no image files to ship: the mark is a month page drawn in
    // the splash's colours.
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size / 32.0, size / 32.0);
        p.setPen(QColor(0x40, 0x40, 0x60));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(2.5, 3.5, 27, 26), 3, 3);
        p.fillRect(QRectF(3, 4, 26, 8), QColor(0x00, 0x00, 0x80));
        p.setPen(Qt::NoPen);
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 4; ++col) {
                p.setBrush(row == 1 && col == 2 ? QColor(0xC0, 0x20, 0x20) : QColor(0x80, 0x80, 0xA0));
                p.drawRect(QRectF(6 + col * 6, 15 + row * 4.5, 3.5, 3));
            }
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}
