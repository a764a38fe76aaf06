#pragma once

#include "drawingprofile.h"
#include "framedamage.h"

#include <QOpenGLFunctions>
#include <QOpenGLWidget>

#include <memory>
#include <vector>

class QOpenGLFramebufferObject;

namespace platform {
class HostCanvas;
}

class QtGeometrySquare;
class QtVisualCrawl;

// The OpenGL view that plays the title sequence: the base of the saver and
// preview windows and the live view of the settings dialog. It owns the
// square every visual draws on and the crawl that directs the scene, sets
// the fixed-function state once and repaints every 40 ms; every position and
// opacity follows the application clock, so late frames do not slow the
// sequence down.
//
// How a frame travels, as the view's profile (DrawingProfile) says:
// - The frame timer ticks (timerEvent(), nextFrame()). A frame nobody can
//   see is not drawn.
// - Composed by the toolkit: update() asks for a paint; paintGL() draws
//   the frame into the view's framebuffer (paintFrame()), and the toolkit
//   shows that framebuffer.
// - Through a canvas (platform::HostCanvas): readFrame() draws the frame
//   offscreen, resolves the samples where there are any, and reads the
//   part that changed into the canvas's frame, which present() puts on
//   screen, only that part.
// - Either way the crawl draws the frame (QtVisualCrawl::paintGL()): the
//   star field whole, or only where the logo and the text were, then the
//   logo and the text, each visual working out where its square fell.
//   What the framebuffer keeps and what the frame changed is the crawl's
//   FrameDamage; what the canvas's frame keeps is the view's own.
class QtKorvanel : public QOpenGLWidget, protected QOpenGLFunctions
{
    Q_OBJECT

public:
    // A view drawing as the profile says: the process's own unless given.
    explicit QtKorvanel(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags(),
                        const DrawingProfile &profile = DrawingProfile::chosen());
    ~QtKorvanel() override;

    const DrawingProfile &profile() const { return m_profile; }

    // The live view of a dialog: a view where the system can make an OpenGL
    // context, and the still picture with its line where it cannot. (The
    // toolkit composes a window that holds an OpenGL view with OpenGL: with
    // no context at all, the whole dialog would go unseen.)
    static QWidget *createLiveView(QWidget *parent);

    // One logical inch high with the proportions of the view's screen.
    QSize minimumSizeHint() const override;
    // Two logical inches high with the proportions of the view's screen.
    QSize sizeHint() const override;

    // Whether anyone can see the view's frames: its window shown and not
    // covered, and the displays powered on.
    bool isSeen() const;

protected:
    // Whether the view's OpenGL can play the sequence: otherwise it shows a
    // still picture.
    bool isPlayable() const { return m_playable; }
    // Called at every tick of the frame timer (40 ms): asks for the next
    // frame where anyone can see it.
    void nextFrame();
    // From now on the frames are drawn offscreen, read back and shown in
    // the canvas (see platform::HostCanvas): each time only what changed.
    // Null changes nothing.
    void drawInto(std::unique_ptr<platform::HostCanvas> canvas);
    platform::HostCanvas *canvas() const { return m_canvas.get(); }
    // Resizes the canvas (see platform::HostCanvas::resize()), if any.
    void resizeCanvas(const QSize &size, const QSize &frameSize);
    // The view's size, in the toolkit's logical pixels, whose framebuffer
    // holds at least the given device pixels: where the toolkit scales
    // (QT_SCALE_FACTOR, a screen's device pixel ratio) a logical pixel is
    // more or less than one of the display's.
    QSize logicalSizeFor(const QSize &pixels) const;

    void timerEvent(QTimerEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void initializeGL() override;
    void paintGL() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Draws a frame of the sequence into the viewport given (framebuffer
    // pixels from the bottom left).
    void paintFrame(const QRect &viewport);
    // Shows the still picture where the view cannot play: over a window of
    // its own, in its place in a dialog.
    void showStillPicture();
    // A frame through the canvas: drawn, read and shown where it is seen.
    void nextCanvasFrame();
    // Draws the next frame of the sequence and reads what it changed into
    // the canvas's frame, top row first; returns that box of the frame.
    QRect readFrame(QImage &frame);

    const DrawingProfile m_profile;
    bool m_playable = true;        // whether the view's OpenGL can play the sequence
    bool m_framePresented = false; // whether a frame of the view reached the screen
    int m_frameTimer = 0;          // the 40 ms frame timer's id; 0 before the first show
    QtGeometrySquare *m_square;
    QtVisualCrawl *m_crawl;

    std::unique_ptr<platform::HostCanvas> m_canvas;
    // The frame resolved from a multisampled framebuffer, and one row of
    // pixels, for turning a frame upside down where the driver cannot read
    // it that way.
    std::unique_ptr<QOpenGLFramebufferObject> m_resolved;
    std::vector<uchar> m_row;
    QSize m_stillSize; // the size the still picture was last painted at
    // What the canvas's frame holds: the last frame read, where it was read
    // at the same size and no other frame came between.
    FrameDamage m_canvasDamage;
};
