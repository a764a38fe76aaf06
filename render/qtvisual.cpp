#include "qtvisual.h"

#include "glfunctions.h"
#include "qtgeometrysquare.h"

#include <QImage>
#include <QMatrix4x4>

#include <algorithm>
#include <cmath>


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
    m_startTime = qtApp->elapsedMs();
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
    const QMatrix4x4 toClip = projection * modelView;

    // The square's corners in clip space, in order around it, cut by the
    // near plane (z >= -w): a square that reaches behind the eye, as the
    // text does when it starts, keeps only the part in front of it. A flat
    // square gains at most one corner; room for two a corner all the same,
    // for matrices gone wrong (infinite or not a number).
    const QVector4D corners[4] = {toClip * QVector4D(-1, -1, 0, 1), toClip * QVector4D(1, -1, 0, 1),
                                  toClip * QVector4D(1, 1, 0, 1), toClip * QVector4D(-1, 1, 0, 1)};
    QVector4D kept[8];
    int count = 0;
    for (int i = 0; i < 4; ++i) {
        const QVector4D &a = corners[i];
        const QVector4D &b = corners[(i + 1) % 4];
        const float da = a.z() + a.w(), db = b.z() + b.w();
        if (da >= 0)
            kept[count++] = a;
        if ((da >= 0) != (db >= 0))
            kept[count++] = a + (b - a) * (da / (da - db));
    }

    float left = INFINITY, bottom = INFINITY, right = -INFINITY, top = -INFINITY;
    for (int i = 0; i < count; ++i) {
        // On the near plane w is 0.1 at least, so the division is safe.
        const float x = viewport[0] + (kept[i].x() / kept[i].w() + 1) * 0.5f * viewport[2];
        const float y = viewport[1] + (kept[i].y() / kept[i].w() + 1) * 0.5f * viewport[3];
        left = std::min(left, x);
        right = std::max(right, x);
        bottom = std::min(bottom, y);
        top = std::max(top, y);
    }
    const QRect view(viewport[0], viewport[1], viewport[2], viewport[3]);
    if (count == 0) {
        m_drawnRect = QRect(); // wholly behind the eye
    } else if (!(left <= right && bottom <= top)) {
        m_drawnRect = view; // no corner is a number: where it fell is unknown
    } else {
        const int x0 = int(std::floor(std::max(left, float(view.left()) - 2))) - 1;
        const int y0 = int(std::floor(std::max(bottom, float(view.top()) - 2))) - 1;
        const int x1 = int(std::ceil(std::min(right, float(view.right()) + 2))) + 1;
        const int y1 = int(std::ceil(std::min(top, float(view.bottom()) + 2))) + 1;
        m_drawnRect = QRect(QPoint(x0, y0), QPoint(x1, y1)).intersected(view);
    }
    m_geometry->paintGL();
}
