#pragma once

#include "qtvisual.h"

#include <memory>

class QtTexture;

// The star field behind the logo and the text: drawn flat under the
// orthographic set-up, as high as the view and as many times its width as
// the picture is wider than high, so that a wide picture shows its middle
// part. Fades in over one second after each start and never finishes.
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
