#include "qtvisualspace.h"

#include "glfunctions.h"
#include "qtgeometrysquare.h"
#include "qttexture.h"

#include <QOpenGLWidget>

QtVisualSpace::QtVisualSpace(QtGeometrySquare *geometry, QOpenGLWidget *view)
    : QtVisualPicture(geometry, view, QStringLiteral(":/image/space.png"), Placement::Cover)
{
    setObjectName(QStringLiteral("QtVisualSpace"));
}

void QtVisualSpace::paintGL()
{
    const float t = localTime();
    const float alpha = t < fadeIn ? t / fadeIn : 1;
    QtTexture *texture = picture();
    m_steady = texture && t >= fadeIn;
    if (!texture)
        return;
    QOpenGLFunctions_1_5 *gl = fixedFunctions(m_view);
    // The background, first: on the cleared black frame while it fades in,
    // over itself once it has (the crawl keeps it between frames). Blending
    // would give the picture times its opacity, which the colour gives
    // without reading the frame. Flat and texel for pixel over the whole
    // view, it has no edges for multisampling to smooth.
    gl->glDisable(GL_BLEND);
    gl->glDisable(GL_MULTISAMPLE);
    gl->glColor4f(alpha, alpha, alpha, alpha);
    texture->bind();
    gl->glPushMatrix();
    // Round stars on any view: the picture covers the view, cropped.
    const QSizeF scale = orthographicScale(aspect(), Fit::Cover);
    gl->glScaled(scale.width(), scale.height(), 1);
    m_geometry->paintGL();
    gl->glPopMatrix();
    texture->release();
    gl->glEnable(GL_MULTISAMPLE);
    gl->glEnable(GL_BLEND);
}
