#include "qtvisualintro.h"

#include <QtMath>

QtVisualIntro::QtVisualIntro(QtGeometrySquare *geometry, QOpenGLWidget *view)
    : QtVisualPicture(geometry, view, QStringLiteral(":/image/intro.png"), Placement::Contain)
{
    setObjectName(QStringLiteral("QtVisualIntro"));
}

void QtVisualIntro::paintGL()
{
    const float t = localTime();
    if (!(m_duration > t)) {
        emit finished();
        return;
    }
    // Half a sine: 0 at the start, 1 half-way, 0 again at the end. Alone on
    // the cleared black frame, which at 0 it leaves as it is: the view's
    // first frame, drawn while the clock stands at 0, needs no picture.
    const float opacity = float(std::sin(double(t) * M_PI / double(m_duration)));
    if (!(opacity > 0))
        return;
    QtTexture *texture = picture();
    if (!texture)
        return;
    drawFlat(texture, opacity);
}
