#pragma once

#include "qtvisualpicture.h"

// The opening picture: drawn flat, whole and at its own proportions, as
// large as the view allows (bands at the sides or at the top and bottom
// where the view's shape differs), fading in and out again over nine
// seconds, then finished. Sets its own orthographic projection.
class QtVisualIntro : public QtVisualPicture
{
    Q_OBJECT

public:
    QtVisualIntro(QtGeometrySquare *geometry, QOpenGLWidget *view);

    void paintGL() override;

private:
    float m_duration = 9000; // ms
};
