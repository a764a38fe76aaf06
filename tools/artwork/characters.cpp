// Pictures of the gallery entries. Placeholders until they are drawn.

#include "artwork.h"

#include "../../gallery/charactertable.h"

#include <QPainter>

namespace artwork {

void drawCharacterPictures(const QDir &resources)
{
    for (std::size_t i = 0; i < characterCount; ++i) {
        QImage image(960, 540, QImage::Format_RGB32);
        image.fill(QColor::fromHsv(int(i * 360 / characterCount), 90, 120));
        save(image, resources, QStringLiteral("image/character%1.png").arg(QString::fromLatin1(characterTable[i].key).toLower()));
    }
}

} // namespace artwork
