/*
 * Paints small button symbols as pixmaps and bundles them into an icon. icon() calls picture()
 * once for each size and colour state, and picture() builds its arrows from triangle(), all in one
 * 16 x 16 coordinate system. The colours are fixed at that moment, so a palette change needs a new
 * icon.
 */
#include "paletteicon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace paletteicon {

namespace {

// A triangle pointing left or right whose base stands at x, in a 16 x 16
// square.
QPainterPath triangle(qreal x, bool right)
{
    // The tip lies 6 units from the base: x = 11 pointing left puts it at 5, one unit clear of the
    // bar ending at 4.
    const qreal tip = right ? x + 6 : x - 6;
    QPainterPath path;
    path.moveTo(x, 3);
    path.lineTo(tip, 8);
    path.lineTo(x, 13);
    path.closeSubpath();
    return path;
}

QPixmap picture(Kind kind, const QColor &colour, int size)
{
    QPixmap pixmap(size, size);
    // A new pixmap's contents are undefined until filled.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // At size 32 the factor is 2, which also widens the cross's pen from 2 to 4 pixels.
    painter.scale(size / 16.0, size / 16.0); // drawn in a 16 x 16 square
    switch (kind) {
    case Kind::SkipBackward:
        painter.fillRect(QRectF(2, 3, 2, 10), colour);
        painter.fillPath(triangle(11, false), colour);
        break;
    case Kind::SeekBackward:
        painter.fillPath(triangle(8, false), colour);
        // This tip reaches 14 - 6 = 8, touching the first triangle's base.
        painter.fillPath(triangle(14, false), colour);
        break;
    case Kind::SeekForward:
        painter.fillPath(triangle(2, true), colour);
        painter.fillPath(triangle(8, true), colour);
        break;
    case Kind::SkipForward:
        painter.fillPath(triangle(5, true), colour);
        painter.fillRect(QRectF(12, 3, 2, 10), colour);
        break;
    case Kind::Close:
        painter.setPen(QPen(colour, 2, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(4, 4), QPointF(12, 12));
        painter.drawLine(QPointF(12, 4), QPointF(4, 12));
        break;
    }
    return pixmap;
}

} // namespace

QIcon icon(Kind kind, const QPalette &palette)
{
    QIcon icon;
    for (const int size : {16, 32}) {
        icon.addPixmap(picture(kind, palette.color(QPalette::Active, QPalette::ButtonText), size), QIcon::Normal);
        icon.addPixmap(picture(kind, palette.color(QPalette::Disabled, QPalette::ButtonText), size), QIcon::Disabled);
    }
    return icon;
}

} // namespace paletteicon
