#include "qtvisual.h"

#include "glfunctions.h"
#include "qtgeometrysquare.h"
#include "squarebox.h"

#include <QImage>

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
    m_projection.setToIdentity();
    m_projection.frustum(-0.2f, 0.2f, float(-y), float(y), 0.1f, 1000000);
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
    // The identity: -1..1 is what the viewport shows.
    m_projection.setToIdentity();
}

QMatrix4x4 QtVisual::Pose::matrix() const
{
    QMatrix4x4 matrix;
    matrix.translate(float(x), float(y), float(z));
    matrix.scale(float(scaleX), float(scaleY));
    if (tilt != 0)
        matrix.rotate(float(tilt), 1, 0, 0);
    return matrix;
}

void QtVisual::paintSquare(const Pose &pose)
{
    // GL composes the same matrix as matrix(), each step in the order
    // above: the vertices meet them in reverse.
    QOpenGLFunctions_1_5 *gl = fixedFunctions(m_view);
    gl->glPushMatrix();
    if (pose.x != 0 || pose.y != 0 || pose.z != 0)
        gl->glTranslated(pose.x, pose.y, pose.z);
    if (pose.scaleX != 1 || pose.scaleY != 1)
        gl->glScaled(pose.scaleX, pose.scaleY, 1);
    if (pose.tilt != 0)
        gl->glRotated(pose.tilt, 1, 0, 0);
    m_geometry->paintGL();
    gl->glPopMatrix();
}

void QtVisual::drawSquare(const Pose &pose)
{
    m_drawnRect = squareBox(m_projection * pose.matrix(), m_viewport);
    QOpenGLFunctions_1_5 *gl = fixedFunctions(m_view);
    gl->glAlphaFunc(GL_GREATER, 0);
    gl->glEnable(GL_ALPHA_TEST);
    paintSquare(pose);
    gl->glDisable(GL_ALPHA_TEST);
}
