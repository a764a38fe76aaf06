#pragma once

#include "platform.h"
#include "qtkorvanel.h"

#include <memory>

class QTimer;

// The window of preview mode: a child of the host's preview window (the
// Control Panel's preview box on Windows, an X window on Linux) at the
// host's size. It closes itself, and so ends the program, once the host
// window is gone.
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
    bool event(QEvent *event) override;

private:
    platform::HostHandle m_host;
    bool m_hosted = false;
    std::unique_ptr<QTimer> m_hostTimer; // checks once a second that the host exists
};
