#include "qttexture.h"

#include <QHash>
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

std::shared_ptr<QtTexture> QtTexture::shared(const QString &key, const std::function<QImage()> &picture,
                                             float anisotropy)
{
    using Name = QPair<const QOpenGLContextGroup *, QString>;
    static QHash<Name, std::weak_ptr<QtTexture>> made;
    const Name name(QOpenGLContext::currentContext()->shareGroup(), key);
    if (std::shared_ptr<QtTexture> texture = made.value(name).lock())
        return texture;
    for (auto it = made.begin(); it != made.end();)
        it = it->expired() ? made.erase(it) : std::next(it);
    const QImage image = picture();
    if (image.isNull())
        return nullptr;
    auto texture = std::make_shared<QtTexture>(image, anisotropy);
    made.insert(name, texture);
    return texture;
}
