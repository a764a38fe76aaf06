#include "qtvisualintro.h"

#include "glfunctions.h"
#include "qtgeometrysquare.h"
#include "qttexture.h"

#include <QImage>
#include <QOpenGLWidget>
#include <QtMath>

QtVisualIntro::QtVisualIntro(QtGeometrySquare *geometry, QOpenGLWidget *view)
    : QtVisual(geometry, view)
{
    setObjectName(QStringLiteral("QtVisualIntro"));
}

QtVisualIntro::~QtVisualIntro()
{
    // The texture is freed in the view's context.
    m_view->makeCurrent();
}

void QtVisualIntro::initializeGL()
{
    m_geometry->initializeGL();
    const QImage image(QStringLiteral(":/image/intro.png"));
    m_proportion = image.isNull() ? 1.0 : double(image.height()) / image.width();
    m_texture = textureOf(image);
    start();
}

void QtVisualIntro::paintGL()
{
    const float t = localTime();
    if (!(m_duration > t)) {
        emit finished();
        return;
    }
    if (!m_texture)
        return;
    setOrthographic();
    // Half a sine: 0 at the start, 1 half-way, 0 again at the end.
    const float alpha = float(std::sin(double(t) * M_PI / double(m_duration)));
    QOpenGLFunctions_1_5 *gl = fixedFunctions(m_view);
    gl->glColor4d(1, 1, 1, alpha);
    m_texture->bind();
    gl->glPushMatrix();
    // Whole, at its own proportions, as large as the view allows.
    const QSizeF scale = orthographicScale(1 / m_proportion, Fit::Contain);
    gl->glScaled(scale.width(), scale.height(), 1);
    m_geometry->paintGL();
    gl->glPopMatrix();
    m_texture->release();
}
