#pragma once

#include "qtvisual.h"

#include <memory>

class QtTexture;

// The star field behind the logo and the text: drawn flat under the
// orthographic set-up, covering the whole view at the picture's own
// proportions, so that the view shows its middle part (the sides of a view
// narrower than the picture are cut off, the top and bottom of a wider one).
// Fades in over one second after each start and never finishes.
class QtVisualSpace : public QtVisual
{
    Q_OBJECT

public:
    QtVisualSpace(QtGeometrySquare *geometry, QOpenGLWidget *view);
    ~QtVisualSpace() override;

    void initializeGL() override;
    void paintGL() override;

private:
    double m_proportion = 1.0; // width / height of the picture
    std::unique_ptr<QtTexture> m_texture;
};
