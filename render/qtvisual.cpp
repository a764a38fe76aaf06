#include "qtvisual.h"

#include "qttexture.h"

#include <QImage>
#include <QOpenGLWidget>
// Matrix stacks and the depth test switch are OpenGL 1.1 entry points that
// every compatibility context exports directly.
#include <qopengl.h>

QtVisual::QtVisual(QtGeometrySquare *geometry, QOpenGLWidget *view)
    : QObject(view)
    , m_geometry(geometry)
    , m_view(view)
{
    setObjectName(QStringLiteral("QtVisual"));
}

std::unique_ptr<QtTexture> QtVisual::textureOf(const QImage &image)
{
    return image.isNull() ? nullptr : std::make_unique<QtTexture>(image);
}

void QtVisual::start()
{
    m_startTime = qtApp->elapsedMs();
}

void QtVisual::setPerspective()
{
    // Widget pixels, not device pixels: only the proportion matters.
    const double y = 0.2 * m_view->height() / m_view->width();
    glEnable(GL_DEPTH_TEST);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-0.2, 0.2, -y, y, 0.1, 1000000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void QtVisual::setOrthographic()
{
    glDisable(GL_DEPTH_TEST);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-1, 1, -1, 1, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}
