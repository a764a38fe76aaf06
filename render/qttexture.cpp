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
    const QImage scaled = image.scaled(largest, largest, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return scaled.format() == image.format() ? scaled : scaled.convertToFormat(image.format());
}

} // namespace

QtTexture::QtTexture(const QImage &image, float anisotropy)
    : QOpenGLTexture(QOpenGLTexture::Target2D)
{
    const QImage picture = fitted(image);
    if (picture.format() == QImage::Format_Alpha8 && !picture.isNull()) {
        // Coverage only: one byte a pixel instead of four. The rows of the
        // image are padded to 4 bytes, as GL's default unpack alignment
        // expects.
        setFormat(QOpenGLTexture::AlphaFormat);
        setSize(picture.width(), picture.height());
        setMipLevels(maximumMipLevels());
        allocateStorage(QOpenGLTexture::Alpha, QOpenGLTexture::UInt8);
        setData(0, QOpenGLTexture::Alpha, QOpenGLTexture::UInt8, picture.constBits());
        generateMipMaps();
    } else {
        setData(picture, QOpenGLTexture::GenerateMipMaps);
    }
    setBorderColor(Qt::transparent);
    // Trilinear: a picture drawn smaller than it is (the receding logo, the
    // distant text) samples the mipmap level of its size and stays steady
    // from frame to frame instead of shimmering.
    setMinificationFilter(QOpenGLTexture::LinearMipMapLinear);
    setMagnificationFilter(QOpenGLTexture::Linear);
    if (anisotropy > 1 && hasFeature(QOpenGLTexture::AnisotropicFiltering))
        setMaximumAnisotropy(anisotropy);
    setWrapMode(QOpenGLTexture::ClampToEdge);
}
