// Icons of the dialogs' buttons. Placeholders until they are drawn.

#include "artwork.h"

#include <QPainter>

namespace artwork {

void drawButtonIcons(const QDir &resources)
{
    for (const char *name : {"edittext", "character"}) {
        for (int scale : {1, 2}) {
            QImage image(16 * scale, 16 * scale, QImage::Format_ARGB32);
            image.fill(Qt::gray);
            save(image, resources, QStringLiteral("icon/%1%2.png").arg(QLatin1String(name), scale == 2 ? QStringLiteral("@2x") : QString()));
        }
    }
    QImage qt(QStringLiteral(":/qt-project.org/qmessagebox/images/qtlogo-64.png"));
    save(qt, resources, QStringLiteral("icon/qt.png"));
}

} // namespace artwork
