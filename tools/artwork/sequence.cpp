// Pictures of the title sequence. Placeholders until the artwork is drawn.

#include "artwork.h"

#include <QPainter>

namespace artwork {

static QImage placeholder(int width, int height, QImage::Format format, const QColor &fill)
{
    QImage image(width, height, format);
    image.fill(fill);
    return image;
}

void drawSequencePictures(const QDir &resources)
{
    save(placeholder(1454, 818, QImage::Format_RGB32, Qt::darkBlue), resources, QStringLiteral("image/intro.png"));
    save(placeholder(2000, 855, QImage::Format_ARGB32, Qt::yellow), resources, QStringLiteral("image/korvanel.png"));
    save(placeholder(1920, 1080, QImage::Format_RGB32, Qt::darkGray), resources, QStringLiteral("image/space.png"));
}

} // namespace artwork
