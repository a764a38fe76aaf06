#pragma once

#include "qtvisual.h"

#include <memory>

class QtTexture;

// The logo: starts at the eye and recedes with constant acceleration under
// the perspective set-up, asks for the text with startText() once per start
// (6 s in), fades out between 20 and 22 s and is finished from then on.
class QtVisualKorvanel : public QtVisual
{
    Q_OBJECT

public:
    QtVisualKorvanel(QtGeometrySquare *geometry, QOpenGLWidget *view);
    ~QtVisualKorvanel() override;

    void initializeGL() override;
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
    double m_proportion = 1.0; // height / width of the picture
    std::unique_ptr<QtTexture> m_texture;
};
