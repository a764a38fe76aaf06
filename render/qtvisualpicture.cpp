#include "qtvisualpicture.h"

#include "glfunctions.h"
#include "qttexture.h"

#include <QImageReader>
#include <QOpenGLWidget>
#include <QScreen>

#include <algorithm>
#include <cmath>

QtVisualPicture::QtVisualPicture(QtGeometrySquare *geometry, QOpenGLWidget *view, const QString &path,
                                 Placement placement)
    : QtVisual(geometry, view)
    , m_path(path)
    , m_placement(placement)
{
}

QtVisualPicture::~QtVisualPicture()
{
    // The texture is freed in the view's context.
    m_view->makeCurrent();
}

void QtVisualPicture::initializeGL()
{
    // A new context: the old texture belongs to the old one.
    m_texture.reset();
    m_loaded = false;
    start();
}

QSizeF QtVisualPicture::flatScale() const
{
    return orthographicScale(m_aspect, m_placement == Placement::Contain ? Fit::Contain : Fit::Cover);
}

QSizeF QtVisualPicture::drawnSize() const
{
    const QSizeF scale = flatScale();
    const qreal ratio = m_view->devicePixelRatioF();
    return QSizeF(scale.width() * m_view->width() * ratio, scale.height() * m_view->height() * ratio);
}

QSize QtVisualPicture::textureSize(const QSize &picture) const
{
    if (picture.isEmpty())
        return picture;
    double scale = 1;
    if (m_placement == Placement::Receding) {
        // As wide as the screen: the logo is that wide five seconds in, and
        // larger only while it bursts into view.
        const QScreen *screen = m_view->screen();
        if (screen)
            scale = screen->size().width() * screen->devicePixelRatio() / picture.width();
    } else {
        const QSizeF drawn = drawnSize();
        if (drawn.width() >= 1)
            scale = drawn.width() / picture.width();
    }
    // Never enlarged: a picture drawn larger than it is is magnified by GL.
    if (scale >= 1)
        return picture;
    return QSize(std::max(1, int(std::lround(picture.width() * scale))),
                 std::max(1, int(std::lround(picture.height() * scale))));
}

void QtVisualPicture::loadPicture()
{
    if (m_loaded)
        return;
    m_loaded = true;
    QImageReader reader(m_path);
    m_pictureSize = reader.size();
    m_aspect = m_pictureSize.isEmpty() ? 1.0 : double(m_pictureSize.width()) / m_pictureSize.height();
    m_textureSize = textureSize(m_pictureSize);
    QtTexture::Filter filter = QtTexture::Filter::Mipmaps;
    if (m_placement != Placement::Receding)
        filter = m_textureSize == m_pictureSize && drawnSize().width() > m_pictureSize.width() + 0.5
                     ? QtTexture::Filter::Linear
                     : QtTexture::Filter::Nearest;
    if (m_textureSize != m_pictureSize)
        reader.setScaledSize(m_textureSize);
    m_texture = textureOf(reader.read(), filter);
    if (!m_texture)
        m_aspect = 1.0;
}

void QtVisualPicture::freePicture()
{
    m_texture.reset();
    m_loaded = false;
}

QtTexture *QtVisualPicture::picture()
{
    loadPicture();
    // A flat picture follows the view: resized, it gets the picture at its
    // new size.
    if (m_placement != Placement::Receding && m_texture && textureSize(m_pictureSize) != m_textureSize) {
        freePicture();
        loadPicture();
    }
    return m_texture.get();
}

void QtVisualPicture::drawFlat(QtTexture *texture, float opacity, Depth depth)
{
    setOrthographic();
    QOpenGLFunctions_1_5 *gl = fixedFunctions(m_view);
    if (depth == Depth::Cleared) {
        gl->glEnable(GL_DEPTH_TEST); // depth is written only with the test on
        gl->glDepthFunc(GL_ALWAYS);
        gl->glDepthRange(1, 1);
    }
    // Drawn first, on the cleared black frame or over the picture itself:
    // blending would give the picture times its opacity, which the colour
    // gives without reading the frame. Flat and texel for pixel, it has no
    // edges for multisampling to smooth; but where it gives the depth back
    // it keeps multisampling on, so that each sample is tested and written
    // (the logo's and the text's edges marked some samples of a pixel and
    // left their depth in those alone).
    gl->glDisable(GL_BLEND);
    if (depth == Depth::Untouched)
        gl->glDisable(GL_MULTISAMPLE);
    // The pictures drawn flat are opaque: the frame stays so (setBaseState()).
    gl->glColor4f(opacity, opacity, opacity, 1);
    texture->bind();
    const QSizeF scale = flatScale();
    Pose pose;
    pose.scaleX = scale.width();
    pose.scaleY = scale.height();
    paintSquare(pose);
    texture->release();
    gl->glEnable(GL_MULTISAMPLE);
    gl->glEnable(GL_BLEND);
    if (depth == Depth::Cleared) {
        gl->glDepthRange(0, 1);
        gl->glDepthFunc(GL_LESS);
        gl->glDisable(GL_DEPTH_TEST);
    }
}
