#pragma once

#include "platform.h"

#include <QImage>
#include <QRect>
#include <QSize>

#include <memory>

namespace platform {

// A window of ours inside the preview's host that shows frames handed to it
// as pixels, where a view must not draw into the host with OpenGL itself.
//
// On X11 the host belongs to another program, which may destroy it, and
// every window inside it with it, at any moment. Mesa's software GLX asks
// the server for the size of the window it draws into at every frame, and
// when that request fails (the window is gone) goes on with a size it never
// set. So on X11 the view draws offscreen, into drawables of its own, and
// the canvas puts each finished frame into its window with one request
// (through shared memory where the server offers it). When the host goes,
// that request fails and nothing else does; no other program ever waits for
// a frame.
class HostCanvas
{
public:
    virtual ~HostCanvas() = default;

    // Makes the canvas this size (the host's client size) and its frames
    // frameSize, at most as large: smaller frames are scaled up to fill the
    // canvas, so that a host larger than any screen costs no more than a
    // screen. An empty size changes nothing.
    virtual void resize(const QSize &size, const QSize &frameSize) = 0;
    void resize(const QSize &size) { resize(size, size); }

    // Whether the canvas can be seen: shown with its host and not wholly
    // covered. False once it is gone with its host.
    virtual bool isSeen() = 0;

    // Whether the canvas's window still exists (one round trip). It goes
    // with its host, and when the host destroys the windows inside it; the
    // window's id is ours alone, so no other program's window can take its
    // place.
    virtual bool exists() = 0;

    // The next frame to fill: the frames' size in pixels, top row first,
    // in QImage::Format_RGB16 on a screen of 5-6-5 colour, otherwise in
    // Format_RGB32 (the canvas converts it for screens of other formats,
    // 10 bits a colour or 15 bits a pixel). The frame shown last is left in
    // it, and it is never written while the server still reads it. It is
    // written only between this call and present(), in one call chain: in
    // between, as the event loop runs, the canvas paints what another window
    // uncovers again from the frame shown last.
    virtual QImage &frame() = 0;

    // Shows the frame in the canvas: the part of it that changed since the
    // last one (in the frame's pixels), and all of it where the canvas needs
    // that (made anew).
    virtual void present(const QRect &changed) = 0;
};

// A canvas inside the host, at the host's size, with frames of frameSize (the
// host's size where empty). Null where a view draws into the host's window
// with OpenGL itself (Windows, where the system keeps a window that is drawn
// into alive), and where the host takes none: a handle that names no window,
// an input-only window, a screen without a true-colour format of 16 or 32
// bits a pixel (said on standard error).
std::unique_ptr<HostCanvas> openHostCanvas(HostHandle host, const QSize &frameSize = QSize());

} // namespace platform
