#pragma once

#include "qtvisualpicture.h"

// The star field behind the logo and the text: drawn flat under the
// orthographic set-up, covering the whole view at the picture's own
// proportions, so that the view shows its middle part (the sides of a view
// narrower than the picture are cut off, the top and bottom of a wider one).
// Fades in over one second after each start and never finishes.
//
// GL state: the view's on entry and on exit (see QtVisual), under the
// orthographic set-up, which it sets itself; blending and multisampling are
// off while it draws (QtVisualPicture::drawFlat()). The crawl limits it with
// the scissor test to where the star field needs drawing again.
class QtVisualSpace : public QtVisualPicture
{
    Q_OBJECT

public:
    QtVisualSpace(QtGeometrySquare *geometry, QOpenGLWidget *view);

    void paintGL() override;
    // What paintGL() draws, where the owner limits it (the crawl: the
    // scissor and stencil tests, over a kept frame), giving every pixel it
    // draws the depth of a cleared buffer back.
    void paintOver();

    // Whether the last frame drew the star field faded in, and it still is
    // (a clock set back can return to the fade): a frame now at the same
    // size looks the same.
    bool isSteady() const { return m_steady && localTime() >= fadeIn; }

private:
    void paint(Depth depth);

    static constexpr float fadeIn = 1000; // ms from a start to full strength
    bool m_steady = false;
};
