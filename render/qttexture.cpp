#include "qttexture.h"

#include <QImage>
#include <QOpenGLContext>
#include <QOpenGLFunctions>

namespace {

QImage fitted(const QImage &image)
{
    GLint largest = 0;
    // Through the current context (the view's) like every GL call here.
    QOpenGLContext::currentContext()->functions()->glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    if (largest <= 0 || (image.width() <= largest && image.height() <= largest))
        return image;
    return image.scaled(largest, largest, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace

QtTexture::QtTexture(const QImage &image)
    : QOpenGLTexture(fitted(image), QOpenGLTexture::GenerateMipMaps)
{
    setBorderColor(Qt::transparent);
    // Linear in both directions: the mipmaps exist but are not sampled.
    setMinificationFilter(QOpenGLTexture::Linear);
    setMagnificationFilter(QOpenGLTexture::Linear);
    setWrapMode(QOpenGLTexture::ClampToEdge);
}
