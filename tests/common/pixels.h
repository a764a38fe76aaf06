#pragma once

// What the end-to-end tests look for in a screen grab.

#include <QImage>

namespace korvanel::test {

// Whether a picture shows anything brighter than the darkest greys (grey
// level above 24 of 255): a star, the logo, the text.
inline bool notAllBlack(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) > 24)
                return true;
    return false;
}

} // namespace korvanel::test
