#include "qtvisualintro.h"

#include "glfunctions.h"
#include "qtgeometrysquare.h"
#include "qttexture.h"

#include <QOpenGLWidget>
#include <QtMath>

QtVisualIntro::QtVisualIntro(QtGeometrySquare *geometry, QOpenGLWidget *view)
    : QtVisualPicture(geometry, view, QStringLiteral(":/image/intro.png"), Placement::Contain)
{
    setObjectName(QStringLiteral("QtVisualIntro"));
}

void QtVisualIntro::paintGL()
{
    const float t = localTime();
    if (!(m_duration > t)) {
        emit finished();
        return;
    }
    QtTexture *texture = picture();
    if (!texture)
        return;
    setOrthographic();
    // Half a sine: 0 at the start, 1 half-way, 0 again at the end.
    const float alpha = float(std::sin(double(t) * M_PI / double(m_duration)));
    QOpenGLFunctions_1_5 *gl = fixedFunctions(m_view);
    // Alone on the cleared black frame: blending would give the picture
    // times its opacity, which the colour gives without reading the frame.
    // Flat and texel for pixel, it has no edges for multisampling to smooth.
    gl->glDisable(GL_BLEND);
    gl->glDisable(GL_MULTISAMPLE);
    gl->glColor4d(alpha, alpha, alpha, alpha);
    texture->bind();
    gl->glPushMatrix();
    // Whole, at its own proportions, as large as the view allows.
    const QSizeF scale = orthographicScale(aspect(), Fit::Contain);
    gl->glScaled(scale.width(), scale.height(), 1);
    m_geometry->paintGL();
    gl->glPopMatrix();
    texture->release();
    gl->glEnable(GL_MULTISAMPLE);
    gl->glEnable(GL_BLEND);
}
