#pragma once

#include <QOpenGLTexture>

#include <QString>

#include <functional>
#include <memory>

class QImage;

// A 2D texture made from a picture, clamped to its edges with a transparent
// border. The view's context must be current while it is made and
// destroyed.
//
// A picture in QImage::Format_Alpha8 becomes an alpha-only texture, whose
// colour is the current GL colour under the default modulation; any other
// picture an RGBA one.
//
// A picture larger than the GL implementation accepts is scaled down
// uniformly until it fits, so its proportions stay and nothing is cut.
class QtTexture : public QOpenGLTexture
{
public:
    // How the texture is read. Mipmaps: trilinearly from its mipmaps, for a
    // picture drawn at any size (and anisotropically where asked and the
    // driver can). Nearest: texel for pixel, for a picture drawn at exactly
    // its own size. Linear: between neighbouring texels, for a picture drawn
    // larger than it is. The last two keep no mipmaps.
    enum class Filter { Mipmaps, Nearest, Linear };

    // anisotropy: samples taken along the line of sight for a picture seen
    // at a grazing angle (1 = none); used where the driver offers
    // anisotropic filtering, and ignored elsewhere.
    explicit QtTexture(const QImage &image, Filter filter = Filter::Mipmaps, float anisotropy = 1);

    // The texture named key, read as filter says, in the current context:
    // the one made earlier while anyone still holds it, else one made now
    // from picture() (called only then), so that the same picture asked for
    // again (the same text after a change that changed nothing) is not made
    // twice. Not shared between contexts, even contexts that share objects:
    // a QOpenGLTexture is freed through the context it was made in, and a
    // view's context goes with the view. Freed with its last holder. Null
    // for an empty picture.
    static std::shared_ptr<QtTexture> shared(const QString &key, const std::function<QImage()> &picture,
                                             Filter filter = Filter::Mipmaps, float anisotropy = 1);
};
