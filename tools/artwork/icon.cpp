// The program's icon: a yellow outlined K receding over a small star field,
// drawn anew at every size so that the small images stay crisp.

#include "artwork.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QtEndian>

#include <cstdio>

namespace artwork {

static QImage drawIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 256.0, size / 256.0); // drawn in a 256 x 256 design space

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

    // The K, slightly tipped back like the crawl text.
    QFont font = fontFromFile(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"), 200, QFont::Bold);
    QPainterPath letter;
    letter.addText(0, 0, font, QStringLiteral("K"));
    const QRectF box = letter.boundingRect();
    QTransform place;
    place.translate(128, 134);
    place.scale(1.0, 0.92);
    place.shear(-0.08, 0);
    place.translate(-box.center().x(), -box.center().y());
    letter = place.map(letter);
    p.setBrush(QColor(255, 214, 0));
    p.setPen(QPen(QColor(120, 70, 0), size >= 48 ? 9 : 14, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(letter);
    p.setPen(Qt::NoPen);
    p.drawPath(letter);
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
