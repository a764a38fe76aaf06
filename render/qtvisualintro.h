#pragma once

#include "qtvisual.h"

#include <memory>

class QtTexture;

// The opening picture: drawn flat, whole and at its own proportions, as
// large as the view allows (bands at the sides or at the top and bottom
// where the view's shape differs), fading in and out again over nine
// seconds, then finished. Sets its own orthographic projection.
class QtVisualIntro : public QtVisual
{
    Q_OBJECT

public:
    QtVisualIntro(QtGeometrySquare *geometry, QOpenGLWidget *view);
    ~QtVisualIntro() override;

    void initializeGL() override;
    void paintGL() override;

private:
    float m_duration = 9000;   // ms
    double m_proportion = 1.0; // height / width of the picture
    std::unique_ptr<QtTexture> m_texture;
};
