// Icons of the dialogs' buttons. The two drawn ones are painted pixel by
// pixel, once for 16 x 16 and once for 32 x 32 (the @2x file of high-dpi
// screens): every pixel lies wholly inside or outside a shape, so the edges
// stay sharp at the size the button shows them.

#include "artwork.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <functional>

namespace artwork {

namespace {

// The colour of the pixel at column x, row y of the icon; an invalid colour
// leaves the pixel as it is.
using PixelColour = std::function<QColor(int x, int y)>;

// Whether the pixel at column x, row y belongs to a shape.
using Inside = std::function<bool(int x, int y)>;

// Paints the pixels of a shape. Those within borderWidth pixels of the
// shape's edge (counted along rows and columns) take the border colour, if
// there is one; the others the fill.
void paintShape(QImage &image, const Inside &inside, const PixelColour &fill, const PixelColour &border = nullptr,
                int borderWidth = 1)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (!inside(x, y))
                continue;
            bool edge = false;
            for (int d = 1; d <= borderWidth && border && !edge; ++d)
                edge = !inside(x - d, y) || !inside(x + d, y) || !inside(x, y - d) || !inside(x, y + d);
            const QColor colour = edge ? border(x, y) : fill(x, y);
            if (colour.isValid())
                image.setPixelColor(x, y, colour);
        }
}

PixelColour solid(const QColor &colour)
{
    return [colour](int, int) { return colour; };
}

QColor mix(const QColor &a, const QColor &b, double t)
{
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t);
}

QImage transparentImage(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// A sheet with five lines of text and a pencil lying across its lower right
// corner, its point near the foot of the sheet. k is 1 for 16 pixels, 2 for 32.
QImage drawEditText(int k)
{
    QImage image = transparentImage(16 * k);

    // The sheet: columns k..12k-1, rows k..15k-1, with a one-pixel rim.
    const QRect sheet(k, k, 11 * k, 14 * k);
    paintShape(image, [&](int x, int y) { return sheet.contains(x, y); },
               solid(QColor(255, 255, 255)), solid(QColor(110, 122, 140)));

    // Lines of text, k pixels thick, every other row at 16 pixels.
    const int lineEnds[] = {9, 8, 9, 6, 4}; // last column at 16 pixels
    for (int i = 0; i < 5; ++i) {
        const QRect line(3 * k, (3 + 2 * i) * k, (lineEnds[i] - 2) * k, k);
        paintShape(image, [&](int x, int y) { return line.contains(x, y); }, solid(QColor(70, 88, 112)));
    }

    // The pencil lies on the diagonal x + y = axis, its point at the lower
    // left. Along it, u = x - y grows from the point to the eraser; across
    // it, v = x + y - axis runs from -2k (upper left edge) to 2k.
    const int axis = 19 * k + (k - 1);
    const int point = -7 * k;
    const int end = 11 * k;
    const int halfWidth = 2 * k;
    const auto across = [&](int u) {
        // The sharpened cone widens over the first 4k steps.
        return std::min(halfWidth, int(std::floor((u - point + 1) * 0.6)));
    };
    const auto inPencil = [&](int x, int y) {
        const int u = x - y;
        const int v = x + y - axis;
        return x >= 0 && y >= 0 && x < image.width() && y < image.height() && u >= point && u <= end
            && std::abs(v) <= across(u);
    };
    const auto pencilColour = [&](int x, int y) {
        const int u = x - y;
        const int v = x + y - axis;
        if (u < point + 2 * k)
            return QColor(48, 48, 52); // graphite
        if (u < point + 4 * k)
            return QColor(244, 206, 150); // bare wood
        if (u >= end - 3 * k)
            return QColor(240, 128, 146); // eraser
        if (u >= end - 5 * k)
            return v < 0 ? QColor(214, 218, 224) : QColor(160, 166, 176); // metal band
        // The painted body, lit from the upper left.
        if (v < -halfWidth / 2)
            return QColor(255, 222, 110);
        if (v > halfWidth / 2)
            return QColor(222, 146, 0);
        return QColor(248, 184, 0);
    };
    // The rim takes the colour of the part it surrounds; the graphite has
    // none.
    const auto pencilRim = [&](int x, int y) {
        const int u = x - y;
        if (u < point + 2 * k)
            return QColor(48, 48, 52);
        if (u >= end - 3 * k)
            return QColor(150, 52, 70);
        if (u >= end - 5 * k)
            return QColor(84, 90, 102);
        return QColor(120, 72, 10);
    };
    paintShape(image, inPencil, pencilColour, pencilRim);
    return image;
}

// A portrait: a head and shoulders in a framed blue picture. k is 1 for 16
// pixels, 2 for 32.
QImage drawCharacter(int k)
{
    QImage image = transparentImage(16 * k);

    // The picture: columns and rows k..15k-1, a frame k pixels wide, the
    // blue lighter at the top.
    const QRect picture(k, k, 14 * k, 14 * k);
    const double top = picture.top();
    const double height = picture.height();
    paintShape(image, [&](int x, int y) { return picture.contains(x, y); },
               [&](int, int y) { return mix(QColor(120, 170, 230), QColor(50, 100, 180), (y - top) / height); },
               solid(QColor(30, 58, 104)), k);

    // Inside the frame only.
    const QRect inner = picture.adjusted(k, k, -k, -k);
    // Pixel centres against circles and ellipses in pixel units.
    const auto centre = [](int c) { return c + 0.5; };
    const auto inHead = [&](int x, int y) {
        const double dx = centre(x) - 8.0 * k;
        const double dy = centre(y) - 6.0 * k;
        return dx * dx + dy * dy <= 3.2 * k * 3.2 * k;
    };
    const auto inShoulders = [&](int x, int y) {
        const double dx = (centre(x) - 8.0 * k) / (5.5 * k);
        const double dy = (centre(y) - 15.5 * k) / (5.0 * k);
        return inner.contains(x, y) && dx * dx + dy * dy <= 1.0;
    };
    const QColor figure(246, 248, 252);
    const QColor shade(206, 216, 232);
    // The figure is lit from the left: its right side in shade.
    const auto figureColour = [&](int x, int) { return centre(x) > 9.5 * k ? shade : figure; };
    paintShape(image, inHead, figureColour);
    paintShape(image, inShoulders, figureColour);
    return image;
}

} // namespace

void drawButtonIcons(const QDir &resources)
{
    for (int k : {1, 2}) {
        const QString suffix = k == 2 ? QStringLiteral("@2x") : QString();
        save(drawEditText(k), resources, QStringLiteral("icon/edittext%1.png").arg(suffix));
        save(drawCharacter(k), resources, QStringLiteral("icon/character%1.png").arg(suffix));
    }
    QImage qt(QStringLiteral(":/qt-project.org/qmessagebox/images/qtlogo-64.png"));
    save(qt, resources, QStringLiteral("icon/qt.png"));
}

} // namespace artwork
