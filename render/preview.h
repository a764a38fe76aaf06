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
    explicit Preview(platform::HostHandle host, QWidget *parent = nullptr);

    // Whether the host took the preview as its child. An unhosted preview
    // is never shown; preview mode then ends at once.
    bool isHosted() const { return m_hosted; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    platform::HostHandle m_host;
    bool m_hosted = false;
    QTimer m_hostTimer; // checks once a second that the host exists
};
