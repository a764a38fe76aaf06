#include "qtvisualspace.h"

#include "glfunctions.h"
#include "qtgeometrysquare.h"
#include "qttexture.h"

#include <QImage>
#include <QOpenGLWidget>

QtVisualSpace::QtVisualSpace(QtGeometrySquare *geometry, QOpenGLWidget *view)
    : QtVisual(geometry, view)
{
    setObjectName(QStringLiteral("QtVisualSpace"));
}

QtVisualSpace::~QtVisualSpace()
{
    // The texture is freed in the view's context.
    m_view->makeCurrent();
}

void QtVisualSpace::initializeGL()
{
    m_geometry->initializeGL();
    const QImage image(QStringLiteral(":/image/space.png"));
    m_proportion = image.isNull() ? 1.0 : double(image.width()) / image.height();
    m_texture = textureOf(image);
    start();
}

void QtVisualSpace::paintGL()
{
    const float t = localTime();
    const float alpha = t * 0.001f < 1 ? t * 0.001f : 1; // one second of fade-in
    if (!m_texture)
        return;
    QOpenGLFunctions_1_5 *gl = fixedFunctions(m_view);
    gl->glColor4f(1, 1, 1, alpha);
    m_texture->bind();
    gl->glPushMatrix();
    // Round stars on any view: the picture covers the view, cropped.
    const QSizeF scale = orthographicScale(m_proportion, Fit::Cover);
    gl->glScaled(scale.width(), scale.height(), 1);
    m_geometry->paintGL();
    gl->glPopMatrix();
    m_texture->release();
}
