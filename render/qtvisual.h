#pragma once

#include "qtapplication.h"
#include "qttexture.h"

#include <QMatrix4x4>
#include <QObject>
#include <QRect>
#include <QSizeF>

#include <memory>

class QImage;
class QOpenGLWidget;
class QtGeometrySquare;

// Base of the animated elements of the title sequence. A visual draws its
// textures on the view's shared square, keeps its own start time on the
// application clock and announces with finished() that its time is over;
// from then on every paintGL() emits finished() again and draws nothing
// until the owner restarts it or stops drawing it.
//
// The square is the view's: the view makes it ready (its initializeGL())
// before it initialises the visuals, which only draw on it.
//
// The GL state every visual finds on entering paintGL() and leaves on
// exit is the view's fixed state, which the view sets once
// (setBaseState() in glfunctions.h): blending on with SRC_ALPHA /
// ONE_MINUS_SRC_ALPHA, multisampling and polygon smoothing on, 2D
// texturing on; the alpha test off and no texture bound, as GL starts;
// the model-view matrix the current one. Each visual sets the projection
// it draws under (setOrthographic() or setPerspective(), which also switch
// the depth test and load an identity model-view) and its colour, and
// leaves them so; a visual's class comment says what else it changes while
// it draws. The owner may limit where a visual draws with the scissor test.
//
// The visual keeps the projection it set and the viewport its owner gave
// (setViewport()), so it knows where its square falls without asking GL.
class QtVisual : public QObject
{
    Q_OBJECT

public:
    QtVisual(QtGeometrySquare *geometry, QOpenGLWidget *view);

    // Creates the GL resources and starts the clock; the view's context must
    // be current.
    virtual void initializeGL() = 0;
    // Draws one frame, or emits finished() once the visual's time is over.
    virtual void paintGL() = 0;
    // Restarts the clock now, or from the given moment (ms of the application
    // clock); the textures are kept.
    void start();
    void start(qint64 at) { m_startTime = at; }

    // Where the frames are drawn: GL's viewport (framebuffer pixels from the
    // bottom left), which the owner has set. Where the square falls is
    // worked out within it.
    virtual void setViewport(const QRect &viewport) { m_viewport = viewport; }

    // Depth test on, a frustum as wide as 0.2 at the near plane (0.1) and as
    // high as the view's proportions demand; eye at the origin looking down -z.
    void setPerspective();
    // Depth test off, -1..1 in x, y and z: the square fills the viewport.
    void setOrthographic();

    // How a picture meets the view in the orthographic set-up: whole and as
    // large as fits (Contain), or covering the whole view with what does not
    // fit cut off (Cover). Either way it keeps its own proportions.
    enum class Fit { Contain, Cover };
    // The x and y scales of the square that show a picture of the given
    // width / height ratio on this view as fit says.
    QSizeF orthographicScale(double pictureAspect, Fit fit) const;

    // Where the square fell in the visual's last frame: the bounding box, in
    // framebuffer pixels counted from the bottom left as GL counts them, of
    // what its last paintGL() drew, one pixel larger all round for edges
    // that smoothing spreads; empty if it drew nothing.
    QRect drawnRect() const { return m_drawnRect; }

signals:
    void finished();

protected:
    // The texture of a picture read as filter says, or none for an empty
    // picture (a resource that failed to load, an empty text): a visual
    // without texture draws nothing.
    static std::unique_ptr<QtTexture> textureOf(const QImage &image, QtTexture::Filter filter,
                                                float anisotropy = 1);

    // Milliseconds since the last start(). The difference is taken in 64 bits
    // and only then converted, so it stays exact however long the program runs.
    float localTime() const { return float(qtApp->elapsedMs() - m_startTime); }

    // Where the square is drawn, in eye space under the projection set: its
    // vertices (-1..1 in x and y) tipped back about the x axis by tilt
    // degrees (negative: the top away from the eye), then stretched by the
    // scales, then moved by the offset.
    struct Pose
    {
        double x = 0, y = 0, z = 0; // the offset
        double scaleX = 1, scaleY = 1;
        double tilt = 0;
        // The model-view matrix of the pose, as GL composes it.
        QMatrix4x4 matrix() const;
    };

    // Draws the shared square in the pose given and keeps where it fell
    // (drawnRect()), worked out from the pose, the projection and the
    // viewport. A visual's paintGL() empties m_drawnRect first, so that a
    // frame in which it draws nothing leaves it empty. The fragments the
    // texture leaves wholly transparent are dropped before blending, which
    // would leave the frame as it is there (the alpha test, on for this draw
    // alone); the depth they no longer write is the caller's to answer for.
    void drawSquare(const Pose &pose);
    // Draws the shared square in the pose given, and nothing more: the
    // model-view matrix is as before afterwards.
    void paintSquare(const Pose &pose);

    QRect m_drawnRect;
    QRect m_viewport;         // GL's viewport, as the owner set it
    QMatrix4x4 m_projection;  // the projection the visual set last

    QtGeometrySquare *m_geometry;
    QOpenGLWidget *m_view;
    qint64 m_startTime = 0; // application clock at the last start(), in ms
};
