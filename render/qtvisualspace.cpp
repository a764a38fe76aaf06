#include "qtvisualspace.h"

QtVisualSpace::QtVisualSpace(QtGeometrySquare *geometry, QOpenGLWidget *view)
    : QtVisualPicture(geometry, view, QStringLiteral(":/image/space.png"), Placement::Cover)
{
    setObjectName(QStringLiteral("QtVisualSpace"));
}

void QtVisualSpace::paintGL()
{
    paint(Depth::Untouched);
}

void QtVisualSpace::paintOver()
{
    paint(Depth::Cleared);
}

void QtVisualSpace::paint(Depth depth)
{
    const float t = localTime();
    QtTexture *texture = picture();
    m_steady = texture && t >= fadeIn;
    if (!texture)
        return;
    // The background, first: on the cleared black frame while it fades in,
    // over itself once it has (the crawl keeps it between frames).
    drawFlat(texture, t < fadeIn ? t / fadeIn : 1, depth);
}
