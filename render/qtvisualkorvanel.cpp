#include "qtvisualkorvanel.h"

#include "glfunctions.h"
#include "qtgeometrysquare.h"
#include "qttexture.h"

#include <QImage>
#include <QOpenGLWidget>

QtVisualKorvanel::QtVisualKorvanel(QtGeometrySquare *geometry, QOpenGLWidget *view)
    : QtVisual(geometry, view)
{
    setObjectName(QStringLiteral("QtVisualKorvanel"));
}

QtVisualKorvanel::~QtVisualKorvanel()
{
    // The texture is freed in the view's context.
    m_view->makeCurrent();
}

void QtVisualKorvanel::initializeGL()
{
    m_geometry->initializeGL();
    const QImage image(QStringLiteral(":/image/korvanel.png"));
    m_proportion = image.isNull() ? 1.0 : double(image.height()) / image.width();
    m_texture = textureOf(image);
    start();
}

void QtVisualKorvanel::paintGL()
{
    const float t = localTime();
    const float fade = t - 0.5f * m_duration;
    const float alpha = fade > 0 ? 1 - fade * 0.0005f : 1; // 2 s of fade-out
    if (!m_textStarted && t > 0.15f * m_duration) {
        m_textStarted = true;
        emit startText();
    }
    if (!(alpha > 0)) {
        emit finished();
        return;
    }
    if (!m_texture)
        return;
    QOpenGLFunctions_1_5 *gl = fixedFunctions(m_view);
    gl->glColor4f(1, 1, 1, alpha);
    m_texture->bind();
    gl->glPushMatrix();
    gl->glTranslated(0, 0, -(m_acceleration * t * t));
    gl->glPushMatrix();
    gl->glScaled(1, m_proportion, 1);
    m_geometry->paintGL();
    gl->glPopMatrix();
    gl->glPopMatrix();
    m_texture->release();
}
