#include "search/kindicon.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>

QIcon SearchKindIcon(TSearchKind kind)
{
    struct TLook
    {
        const char *glyph;
        QRgb colour;
    };
    // In the order of TSearchKind.
    static const TLook looks[] = {
        {"日", 0x3070b0}, // daily memo
        {"予", 0xb03030}, // schedule
        {"備", 0x8000c0}, // ToDo
        {"ノ", 0x208020}, // note or page
        {"雑", 0x607020}, // notebook
        {"月", 0xc07000}, // monthly memo
    };
    const TLook &look = looks[kind];
    QIcon icon;
    for (const int size : {16, 32}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(look.colour));
        p.drawRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), size / 5.0, size / 5.0);
        QFont font = QApplication::font();
        font.setPixelSize(size * 3 / 4);
        font.setBold(true);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QString::fromUtf8(look.glyph));
        icon.addPixmap(pixmap);
    }
    return icon;
}
