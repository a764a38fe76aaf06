#pragma once

#include "qtvisualpicture.h"

// The opening picture: drawn flat, whole and at its own proportions, as
// large as the view allows (bands at the sides or at the top and bottom
// where the view's shape differs), fading in and out again over nine
// seconds, then finished. At the first instant, black, it is not drawn and
// its picture is not needed.
//
// GL state: the view's on entry and on exit (see QtVisual), under the
// orthographic set-up, which it sets itself; blending and multisampling are
// off while it draws (QtVisualPicture::drawFlat()).
class QtVisualIntro : public QtVisualPicture
{
    Q_OBJECT

public:
    QtVisualIntro(QtGeometrySquare *geometry, QOpenGLWidget *view);

    void paintGL() override;

private:
    float m_duration = 9000; // ms
};
