#pragma once

#include "qtvisualpicture.h"

// The logo: starts at the eye and recedes with constant acceleration under
// the perspective set-up, asks for the text with startText() once per start
// (6 s in), fades out between 20 and 22 s and is finished from then on.
//
// GL state: the view's on entry and on exit (see QtVisual), under the
// perspective set-up, which it sets itself; the alpha test is on while it
// draws (drawSquare()).
class QtVisualKorvanel : public QtVisualPicture
{
    Q_OBJECT

public:
    QtVisualKorvanel(QtGeometrySquare *geometry, QOpenGLWidget *view);

    void paintGL() override;

    // The crawl clears the flag before each start, so that startText() comes
    // once per start.
    void setTextStarted(bool started) { m_textStarted = started; }

signals:
    void startText();

private:
    float m_acceleration = 0.00000002f; // k in the distance k t^2 (eye-space units, t in ms)
    float m_duration = 40000;           // ms; the fade begins at half, startText() at 0.15 of it
    bool m_textStarted = false;
};
