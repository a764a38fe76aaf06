// The program's icon: the logo's K, in the logo's colours, over a small
// star field, drawn anew at every size so that the small images stay crisp.

#include "artwork.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QtEndian>

#include <algorithm>
#include <cstdio>

namespace artwork {

// The K of the logo: the leftmost outline of its lettering (the K has no
// counter, so it is a single outline).
static QPainterPath logoK()
{
    const QList<QPolygonF> outlines = logoLettering().toSubpathPolygons();
    const auto k = std::min_element(outlines.begin(), outlines.end(), [](const QPolygonF &a, const QPolygonF &b) {
        return a.boundingRect().left() < b.boundingRect().left();
    });
    QPainterPath path;
    path.addPolygon(*k);
    path.closeSubpath();
    return path;
}

// The K's stem width: the distance from its left edge to the next long
// vertical edge.
static qreal stemWidth(const QPolygonF &outline)
{
    const QRectF box = outline.boundingRect();
    qreal right = box.right();
    for (int i = 1; i < outline.size(); ++i) {
        const QPointF a = outline[i - 1], b = outline[i];
        if (qAbs(a.x() - b.x()) < 0.5 && qAbs(a.y() - b.y()) > box.height() * 0.2 && a.x() > box.left() + 1)
            right = qMin(right, a.x());
    }
    return right - box.left();
}

// Places the K in a size x size image, its cap height about two thirds of
// the icon. Up to 48 pixels the placement is hinted: top, bottom and the
// stem's edges fall on pixel edges and the stem is a whole number of pixels
// wide, so that the letter stays sharp where a pixel is a large part of it;
// the stem is at least two pixels and about a seventh of the letter's
// height wide, the letter widened with it, since the logo's narrow K would
// otherwise shrink to hairlines there.
static QPainterPath placedK(int size)
{
    const QPainterPath k = logoK();
    const QRectF box = k.boundingRect();
    const qreal capHeight = size * 0.66;
    qreal scaleY = capHeight / box.height();
    qreal scaleX = scaleY;
    qreal left = (size - box.width() * scaleX) / 2;
    qreal top = (size - capHeight) / 2;
    if (size <= 48) {
        const int height = qRound(capHeight);
        scaleY = height / box.height();
        const qreal stem = stemWidth(k.toFillPolygon());
        scaleX = qMax(qMax(2, qRound(height * 0.15)), qRound(stem * scaleY)) / stem;
        left = qRound((size - box.width() * scaleX) / 2);
        top = qRound((size - height) / 2.0);
    }
    QTransform place;
    place.translate(left, top);
    place.scale(scaleX, scaleY);
    place.translate(-box.left(), -box.top());
    return place.map(k);
}

static QImage drawIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.save();
    p.scale(size / 256.0, size / 256.0); // the sky is drawn in a 256 x 256 design space

    // Rounded dark sky.
    QRadialGradient sky(QPointF(128, 150), 180);
    sky.setColorAt(0, QColor(28, 34, 78));
    sky.setColorAt(1, QColor(6, 8, 22));
    p.setPen(Qt::NoPen);
    p.setBrush(sky);
    p.drawRoundedRect(QRectF(8, 8, 240, 240), 44, 44);

    // A few stars; fewer at the small sizes, where they would be noise.
    QRandomGenerator stars(1977);
    const int count = size >= 48 ? 40 : 8;
    for (int i = 0; i < count; ++i) {
        const QPointF at(24 + stars.bounded(208.0), 24 + stars.bounded(208.0));
        const double radius = 0.8 + stars.bounded(2.2);
        p.setBrush(QColor(255, 255, 255, 120 + stars.bounded(135)));
        p.drawEllipse(at, radius, radius);
    }
    p.restore();

    // The K as on the logo: a dark band edged by a yellow line around the
    // letter, the letter yellow and warmer towards the bottom, and a thin
    // darker line inside it. The widths follow the logo's in proportion to
    // the letter, rounded to whole pixels and never below one, so that the
    // band's straight edges stay on pixel edges like the hinted letter's;
    // the inner line shows only where it is at least a pixel wide. Up to 32
    // pixels the letter stands alone on the dark sky: a rim there would fill
    // the notch between the K's arms and blur the letter into a block.
    const QPainterPath letter = placedK(size);
    const QRectF box = letter.boundingRect();
    const qreal unit = box.height() / 425; // the logo's letters are 425 pixels tall
    if (size > 32) {
        drawLogoRim(p, letter, qMax(2, qRound(22 * unit)), qMax(1, qRound(8 * unit)));
    }
    QLinearGradient fill(0, box.top(), 0, box.bottom());
    fill.setColorAt(0, QColor(255, 236, 70));
    fill.setColorAt(1, QColor(255, 196, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(letter);
    if (5 * unit >= 1) {
        p.setBrush(Qt::NoBrush);
        p.setClipPath(letter);
        p.setPen(QPen(QColor(150, 96, 0), 10 * unit, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.drawPath(letter);
    }
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

// A Windows icon group: the 256-pixel image as PNG, the others as 32-bit
// DIBs with their AND mask, as the shell expects them.
static QByteArray icoFile(const QList<QImage> &images)
{
    QList<QByteArray> payloads;
    for (const QImage &image : images) {
        QByteArray data;
        if (image.width() >= 256) {
            QBuffer buffer(&data);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
        } else {
            const int w = image.width();
            const int h = image.height();
            const int maskStride = ((w + 31) / 32) * 4;
            QByteArray header(40, '\0');
            uchar *hd = reinterpret_cast<uchar *>(header.data());
            qToLittleEndian<quint32>(40, hd);
            qToLittleEndian<qint32>(w, hd + 4);
            qToLittleEndian<qint32>(2 * h, hd + 8); // colour rows and mask rows
            qToLittleEndian<quint16>(1, hd + 12);
            qToLittleEndian<quint16>(32, hd + 14);
            qToLittleEndian<quint32>(w * h * 4 + maskStride * h, hd + 20);
            data += header;
            for (int y = h - 1; y >= 0; --y) // bottom row first, BGRA
                for (int x = 0; x < w; ++x) {
                    const QRgb c = image.pixel(x, y);
                    data += char(qBlue(c));
                    data += char(qGreen(c));
                    data += char(qRed(c));
                    data += char(qAlpha(c));
                }
            for (int y = h - 1; y >= 0; --y) {
                QByteArray row(maskStride, '\0');
                for (int x = 0; x < w; ++x)
                    if (qAlpha(image.pixel(x, y)) == 0)
                        row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
                data += row;
            }
        }
        payloads << data;
    }

    QByteArray file(6 + 16 * images.size(), '\0');
    uchar *d = reinterpret_cast<uchar *>(file.data());
    qToLittleEndian<quint16>(1, d + 2); // type: icon
    qToLittleEndian<quint16>(quint16(images.size()), d + 4);
    quint32 offset = quint32(file.size());
    for (int i = 0; i < images.size(); ++i) {
        uchar *entry = d + 6 + 16 * i;
        entry[0] = uchar(images[i].width() >= 256 ? 0 : images[i].width()); // 0 means 256
        entry[1] = uchar(images[i].height() >= 256 ? 0 : images[i].height());
        qToLittleEndian<quint16>(1, entry + 4);  // planes
        qToLittleEndian<quint16>(32, entry + 6); // bits per pixel
        qToLittleEndian<quint32>(quint32(payloads[i].size()), entry + 8);
        qToLittleEndian<quint32>(offset, entry + 12);
        offset += quint32(payloads[i].size());
    }
    for (const QByteArray &payload : payloads)
        file += payload;
    return file;
}

void drawAppIcon(const QDir &resources)
{
    QList<QImage> images;
    for (int size : {256, 128, 64, 48, 32, 16})
        images << drawIcon(size);
    save(images.first(), resources, QStringLiteral("icon/korvanel.png"));
    QFile ico(resources.filePath(QStringLiteral("icon/korvanel.ico")));
    if (ico.open(QIODevice::WriteOnly) && ico.write(icoFile(images)) > 0)
        std::printf("icon/korvanel.ico 6 images\n");
    else
        std::fprintf(stderr, "error: cannot write %s\n", qPrintable(ico.fileName()));
}

} // namespace artwork
