#include "qtvisual.h"

#include "glfunctions.h"
#include "qtgeometrysquare.h"
#include "squarebox.h"

#include <QImage>
#include <QMatrix4x4>

QtVisual::QtVisual(QtGeometrySquare *geometry, QOpenGLWidget *view)
    : QObject(view)
    , m_geometry(geometry)
    , m_view(view)
{
    setObjectName(QStringLiteral("QtVisual"));
}

std::unique_ptr<QtTexture> QtVisual::textureOf(const QImage &image, QtTexture::Filter filter, float anisotropy)
{
    return image.isNull() ? nullptr : std::make_unique<QtTexture>(image, filter, anisotropy);
}

void QtVisual::start()
{
    start(qtApp->elapsedMs());
}

void QtVisual::setPerspective()
{
    // Widget pixels, not device pixels: only the proportion matters.
    const double y = 0.2 * m_view->height() / m_view->width();
    QOpenGLFunctions_1_5 *gl = fixedFunctions(m_view);
    gl->glEnable(GL_DEPTH_TEST);
    gl->glMatrixMode(GL_PROJECTION);
    gl->glLoadIdentity();
    gl->glFrustum(-0.2, 0.2, -y, y, 0.1, 1000000);
    gl->glMatrixMode(GL_MODELVIEW);
    gl->glLoadIdentity();
}

QSizeF QtVisual::orthographicScale(double pictureAspect, Fit fit) const
{
    // The square spans the view in both directions whatever the view's
    // shape, so a picture keeps its proportions when its x and y scales
    // relate as its aspect to the view's.
    const double viewAspect = m_view->height() > 0 ? double(m_view->width()) / m_view->height() : 1.0;
    const double relative = pictureAspect > 0 ? pictureAspect / viewAspect : 1.0;
    const bool widerThanTheView = relative >= 1;
    if (widerThanTheView == (fit == Fit::Contain))
        return QSizeF(1, 1 / relative);
    return QSizeF(relative, 1);
}

void QtVisual::setOrthographic()
{
    QOpenGLFunctions_1_5 *gl = fixedFunctions(m_view);
    gl->glDisable(GL_DEPTH_TEST);
    gl->glMatrixMode(GL_PROJECTION);
    gl->glLoadIdentity();
    gl->glOrtho(-1, 1, -1, 1, -1, 1);
    gl->glMatrixMode(GL_MODELVIEW);
    gl->glLoadIdentity();
}

void QtVisual::drawSquare()
{
    QOpenGLFunctions_1_5 *gl = fixedFunctions(m_view);
    // The matrices as GL holds them, column by column as QMatrix4x4 does.
    QMatrix4x4 projection, modelView;
    gl->glGetFloatv(GL_PROJECTION_MATRIX, projection.data());
    gl->glGetFloatv(GL_MODELVIEW_MATRIX, modelView.data());
    GLint viewport[4] = {};
    gl->glGetIntegerv(GL_VIEWPORT, viewport);
    m_drawnRect = squareBox(projection * modelView, QRect(viewport[0], viewport[1], viewport[2], viewport[3]));

    gl->glAlphaFunc(GL_GREATER, 0);
    gl->glEnable(GL_ALPHA_TEST);
    m_geometry->paintGL();
    gl->glDisable(GL_ALPHA_TEST);
}
