#pragma once

// What GL receives from a drawing, observed through the feedback render
// mode: every polygon that survives clipping, with its vertices in window
// coordinates, their colour and their texture coordinates. Nothing is
// rasterised while feedback is on, so a capture leaves the framebuffer alone.

#include <QMatrix4x4>
#include <QOpenGLWidget>
#include <QVector3D>
#include <QVector4D>
#include <QVector>
#include <QtGlobal>
#include <qopengl.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace korvanel::test {

struct FeedbackVertex
{
    QVector3D window;   // x, y in pixels from the lower left; z is the depth 0..1
    QVector4D colour;   // the current colour, alpha included
    QVector4D texCoord; // s, t, r, q
};

using FeedbackPolygon = QVector<FeedbackVertex>;

// Runs draw() with feedback on and returns the polygons it produced.
template<typename Draw>
QVector<FeedbackPolygon> captureFeedback(Draw draw)
{
    std::vector<GLfloat> buffer(1 << 16);
    glFeedbackBuffer(GLsizei(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint used = glRenderMode(GL_RENDER);

    QVector<FeedbackPolygon> polygons;
    const int stride = 3 + 4 + 4;
    for (GLint i = 0; i < used;) {
        const GLenum token = GLenum(buffer[size_t(i++)]);
        if (token == GL_PASS_THROUGH_TOKEN) {
            ++i;
            continue;
        }
        int count = 0;
        if (token == GL_POLYGON_TOKEN)
            count = int(buffer[size_t(i++)]);
        else if (token == GL_POINT_TOKEN || token == GL_BITMAP_TOKEN || token == GL_DRAW_PIXEL_TOKEN
                 || token == GL_COPY_PIXEL_TOKEN)
            count = 1;
        else
            count = 2; // line tokens
        FeedbackPolygon polygon;
        for (int v = 0; v < count; ++v, i += stride) {
            const GLfloat *f = &buffer[size_t(i)];
            polygon.append({QVector3D(f[0], f[1], f[2]), QVector4D(f[3], f[4], f[5], f[6]),
                            QVector4D(f[7], f[8], f[9], f[10])});
        }
        if (token == GL_POLYGON_TOKEN)
            polygons.append(polygon);
    }
    return polygons;
}

// The bounds of all vertices of some polygons, in window coordinates.
struct FeedbackBounds
{
    float left = 1e30f, right = -1e30f, bottom = 1e30f, top = -1e30f;
    float nearest = 1e30f, farthest = -1e30f;
    float sMin = 1e30f, sMax = -1e30f;
    float tMin = 1e30f, tMax = -1e30f;

    explicit FeedbackBounds(const QVector<FeedbackPolygon> &polygons)
    {
        for (const FeedbackPolygon &polygon : polygons)
            for (const FeedbackVertex &v : polygon) {
                left = std::min(left, v.window.x());
                right = std::max(right, v.window.x());
                bottom = std::min(bottom, v.window.y());
                top = std::max(top, v.window.y());
                nearest = std::min(nearest, v.window.z());
                farthest = std::max(farthest, v.window.z());
                sMin = std::min(sMin, v.texCoord.x());
                sMax = std::max(sMax, v.texCoord.x());
                tMin = std::min(tMin, v.texCoord.y());
                tMax = std::max(tMax, v.texCoord.y());
            }
    }
    float width() const { return right - left; }
    float height() const { return top - bottom; }
};

// The colour the polygons were drawn with (all the same); -1s when none.
inline QVector4D feedbackColour(const QVector<FeedbackPolygon> &polygons)
{
    return polygons.isEmpty() || polygons.first().isEmpty() ? QVector4D(-1, -1, -1, -1) : polygons.first().first().colour;
}

// Its alpha.
inline float feedbackAlpha(const QVector<FeedbackPolygon> &polygons)
{
    return feedbackColour(polygons).w();
}

// Whether the polygons of a picture drawn flat and opaque were drawn at the
// opacity given: its colours times the opacity, its alpha 1, so that the
// frame stays opaque.
inline bool drawnFlatAt(const QVector<FeedbackPolygon> &polygons, double opacity)
{
    const QVector4D colour = feedbackColour(polygons);
    const auto near = [](double a, double b) { return std::abs(a - b) <= 1e-6; };
    return near(colour.x(), opacity) && near(colour.y(), opacity) && near(colour.z(), opacity) && colour.w() == 1;
}

// The distinct vertices of some polygons, as window x and y.
inline QVector<QPointF> feedbackCorners(const QVector<FeedbackPolygon> &polygons)
{
    QVector<QPointF> corners;
    for (const FeedbackPolygon &polygon : polygons)
        for (const FeedbackVertex &v : polygon) {
            const QPointF p(v.window.x(), v.window.y());
            const bool known = std::any_of(corners.begin(), corners.end(), [&](const QPointF &c) {
                return std::abs(c.x() - p.x()) < 1e-3 && std::abs(c.y() - p.y()) < 1e-3;
            });
            if (!known)
                corners.append(p);
        }
    return corners;
}

// The vertices of some polygons back in eye space, given the projection
// and the viewport size they were drawn with.
inline QVector<QVector3D> feedbackEyeSpace(const QVector<FeedbackPolygon> &polygons, const QMatrix4x4 &projection,
                                           const QSize &viewport)
{
    const QMatrix4x4 inverse = projection.inverted();
    QVector<QVector3D> points;
    for (const FeedbackPolygon &polygon : polygons)
        for (const FeedbackVertex &v : polygon) {
            const QVector4D ndc(2 * v.window.x() / viewport.width() - 1, 2 * v.window.y() / viewport.height() - 1,
                                2 * v.window.z() - 1, 1);
            const QVector4D eye = inverse * ndc;
            points.append(eye.toVector3D() / eye.w());
        }
    return points;
}

// The perspective the visuals draw the logo and the text with, for a view of
// the given size.
inline QMatrix4x4 perspectiveFor(const QSize &view)
{
    QMatrix4x4 projection;
    const float y = 0.2f * view.height() / view.width();
    projection.frustum(-0.2f, 0.2f, -y, y, 0.1f, 1000000.0f);
    return projection;
}

// Where the text's square is and how it is stretched, from its drawn
// corners: the centre in eye space and the proportion (height / width) of
// the picture it was stretched to.
struct TextPlacement
{
    QVector3D centre;
    double proportion = 0;
    float alpha = -1;
};

inline TextPlacement feedbackTextPlacement(const QVector<FeedbackPolygon> &polygons, const QSize &view)
{
    TextPlacement placement;
    const QVector<QVector3D> points = feedbackEyeSpace(polygons, perspectiveFor(view), view);
    if (points.isEmpty())
        return placement;
    float yMin = 1e30f, yMax = -1e30f, xMin = 1e30f, xMax = -1e30f, zMin = 1e30f, zMax = -1e30f;
    for (const QVector3D &p : points) {
        yMin = std::min(yMin, p.y()), yMax = std::max(yMax, p.y());
        xMin = std::min(xMin, p.x()), xMax = std::max(xMax, p.x());
        zMin = std::min(zMin, p.z()), zMax = std::max(zMax, p.z());
    }
    placement.centre = QVector3D((xMin + xMax) / 2, (yMin + yMax) / 2, (zMin + zMax) / 2);
    // Tipped back by 85 degrees, the square keeps cos(85 degrees) of its
    // height, which the proportion stretches.
    placement.proportion = (yMax - yMin) / (2 * std::cos(85 * M_PI / 180));
    placement.alpha = feedbackAlpha(polygons);
    return placement;
}

} // namespace korvanel::test
