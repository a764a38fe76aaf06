#pragma once

#include <QOpenGLTexture>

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
    ~QtTexture();
};
