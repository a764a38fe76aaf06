#pragma once

#include "platform.h"
#include "qtkorvanel.h"

#include <QTimer>

#include <memory>
#include <vector>

class QOpenGLFramebufferObject;

namespace platform {
class HostCanvas;
}

// The window of preview mode: a child of the host's preview window (the
// Control Panel's preview box on Windows, an X window on Linux) at the
// host's size. It closes itself, and so ends the program, once the host
// window is gone.
//
// Where the system offers a canvas in the host (X11), the view itself is
// never shown on screen: each frame is drawn offscreen, read back and put
// into the canvas, so that no OpenGL drawing ever depends on a window that
// another program may destroy.
class Preview : public QtKorvanel
{
    Q_OBJECT

public:
    explicit Preview(platform::HostHandle host, QWidget *parent = nullptr);
    ~Preview() override;

    // Whether the host took the preview as its child. An unhosted preview
    // is never shown; preview mode then ends at once.
    bool isHosted() const { return m_hosted; }

protected:
    void showEvent(QShowEvent *event) override;
    void nextFrame() override;

private:
    // Draws the next frame of the sequence and reads what it changed into
    // the canvas's frame, top row first; returns that box of the frame.
    QRect readFrame(QImage &frame);

    platform::HostHandle m_host;
    bool m_hosted = false;
    QTimer m_hostTimer; // checks once a second that the host exists
    std::unique_ptr<platform::HostCanvas> m_canvas;
    // The frame resolved from the view's multisampled framebuffer, and one
    // row of pixels, for turning a frame upside down where the driver
    // cannot read it that way.
    std::unique_ptr<QOpenGLFramebufferObject> m_resolved;
    std::vector<uchar> m_row;
    QSize m_stillSize; // the size the still picture was last painted at
    // The view's size when a frame was last read into the canvas's frame,
    // and that frame's size: while both stay, the frame holds the last
    // frame, and only what changed is read.
    QSize m_readSize;
    QSize m_frameSize;
};
