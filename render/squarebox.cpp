#include "squarebox.h"

#include <QVector4D>

#include <algorithm>
#include <cmath>

QRect squareBox(const QMatrix4x4 &toClip, const QRect &viewport)
{
    // The square's corners in clip space, in order around it, cut by the
    // near plane (z >= -w). A flat square gains at most one corner; room for
    // two a corner all the same, for matrices gone wrong (infinite or not a
    // number).
    const QVector4D corners[4] = {toClip * QVector4D(-1, -1, 0, 1), toClip * QVector4D(1, -1, 0, 1),
                                  toClip * QVector4D(1, 1, 0, 1), toClip * QVector4D(-1, 1, 0, 1)};
    QVector4D kept[8];
    int count = 0;
    for (int i = 0; i < 4; ++i) {
        const QVector4D &a = corners[i];
        const QVector4D &b = corners[(i + 1) % 4];
        const float da = a.z() + a.w(), db = b.z() + b.w();
        if (da >= 0)
            kept[count++] = a;
        if ((da >= 0) != (db >= 0))
            kept[count++] = a + (b - a) * (da / (da - db));
    }

    float left = INFINITY, bottom = INFINITY, right = -INFINITY, top = -INFINITY;
    for (int i = 0; i < count; ++i) {
        // In front of the near plane w is 1 under the orthographic set-up
        // and 0.1 at least under the perspective one; what another matrix
        // gives beyond numbers is dealt with below.
        const float x = viewport.x() + (kept[i].x() / kept[i].w() + 1) * 0.5f * viewport.width();
        const float y = viewport.y() + (kept[i].y() / kept[i].w() + 1) * 0.5f * viewport.height();
        left = std::min(left, x);
        right = std::max(right, x);
        bottom = std::min(bottom, y);
        top = std::max(top, y);
    }
    if (count == 0)
        return QRect(); // nothing in front of the near plane
    if (!(left <= right && bottom <= top))
        return viewport; // no corner's place is a number: where it fell is unknown
    // Every edge within two pixels of the viewport, on either side, so that
    // a square reaching far past it (the text near the eye, a square far
    // beyond an edge or at infinity) stays within int.
    const auto within = [](float edge, int low, int high) {
        return std::clamp(edge, float(low) - 2, float(high) + 2);
    };
    const int x0 = int(std::floor(within(left, viewport.left(), viewport.right()))) - 1;
    const int y0 = int(std::floor(within(bottom, viewport.top(), viewport.bottom()))) - 1;
    const int x1 = int(std::ceil(within(right, viewport.left(), viewport.right()))) + 1;
    const int y1 = int(std::ceil(within(top, viewport.top(), viewport.bottom()))) + 1;
    return QRect(QPoint(x0, y0), QPoint(x1, y1)).intersected(viewport);
}
