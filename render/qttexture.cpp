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

QtTexture::QtTexture(const QImage &image, Filter filter, float anisotropy)
    : QOpenGLTexture(QOpenGLTexture::Target2D)
{
    const QImage picture = fitted(image);
    const bool mipmapped = filter == Filter::Mipmaps;
    // The pixels as they are, where GL reads them so: no converted copy as
    // large as the picture.
    const auto upload = [&](TextureFormat format, PixelFormat pixels, PixelType type) {
        setFormat(format);
        setSize(picture.width(), picture.height());
        setMipLevels(mipmapped ? maximumMipLevels() : 1);
        // The driver is told first how many levels there are: where the
        // storage is made level by level (an unsized format such as alpha),
        // it would make room for the first alone and move it when the
        // second comes (4.5 MiB more for a moment for the crawl text).
        create();
        setMipMaxLevel(mipLevels() - 1);
        allocateStorage(pixels, type);
        setData(0, pixels, type, picture.constBits());
        if (mipmapped)
            generateMipMaps();
    };
    if (picture.format() == QImage::Format_Alpha8 && !picture.isNull()) {
        // Coverage only: one byte a pixel instead of four. The rows of the
        // image are padded to 4 bytes, as GL's default unpack alignment
        // expects.
        upload(QOpenGLTexture::AlphaFormat, QOpenGLTexture::Alpha, QOpenGLTexture::UInt8);
    } else if (picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32) {
        // What PNG decoding gives: 32-bit pixels 0xAARRGGBB, BGRA packed in
        // reverse for GL.
        upload(QOpenGLTexture::RGBA8_UNorm, QOpenGLTexture::BGRA, QOpenGLTexture::UInt32_RGBA8_Rev);
    } else {
        setData(picture, mipmapped ? QOpenGLTexture::GenerateMipMaps : QOpenGLTexture::DontGenerateMipMaps);
    }
    setBorderColor(Qt::transparent);
    switch (filter) {
    case Filter::Mipmaps:
        // Trilinear: a picture drawn smaller than it is (the receding logo,
        // the distant text) samples the mipmap level of its size and stays
        // steady from frame to frame instead of shimmering.
        setMinificationFilter(QOpenGLTexture::LinearMipMapLinear);
        setMagnificationFilter(QOpenGLTexture::Linear);
        break;
    case Filter::Nearest:
        setMinMagFilters(QOpenGLTexture::Nearest, QOpenGLTexture::Nearest);
        break;
    case Filter::Linear:
        setMinMagFilters(QOpenGLTexture::Linear, QOpenGLTexture::Linear);
        break;
    }
    if (anisotropy > 1 && hasFeature(QOpenGLTexture::AnisotropicFiltering))
        setMaximumAnisotropy(anisotropy);
    setWrapMode(QOpenGLTexture::ClampToEdge);
}

QtTexture::~QtTexture()
{
    destroy();
    // The commands queued so far are sent now: a software driver (Mesa's
    // llvmpipe) keeps the storage of the textures its last draws read
    // until then, and a picture freed at the end of its stage would hold
    // its memory well into the next cycle (8 MiB for the logo at 1080p).
    if (QOpenGLContext *current = QOpenGLContext::currentContext())
        current->functions()->glFlush();
}
