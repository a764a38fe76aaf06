#pragma once

#include "platform.h"
#include "qtkorvanel.h"

#include <QTimer>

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
    explicit Preview(platform::HostHandle host, QWidget *parent = nullptr,
                     const DrawingProfile &profile = DrawingProfile::chosen());

    // Whether the host took the preview as its child. An unhosted preview
    // is never shown; preview mode then ends at once.
    bool isHosted() const { return m_hosted; }

    // The size of the frames drawn for a host of this size, in pixels: the
    // host's, made smaller with its proportions kept where it holds more
    // pixels than the largest screen (largestScreen, or none where empty)
    // or is wider or higher than the driver allows (maxSide, or no limit
    // where 0). The canvas scales them up to the host.
    static QSize frameSize(const QSize &host, const QSize &largestScreen, int maxSide);

protected:
    void showEvent(QShowEvent *event) override;

private:
    // frameSize() on this machine: its largest screen, its driver.
    static QSize frameSizeHere(const QSize &host);

    platform::HostHandle m_host;
    QSize m_hostSize; // the host's client size, as last followed
    bool m_hosted = false;
    QTimer m_hostTimer; // checks once a second that the host exists
};
