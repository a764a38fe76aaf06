#include "preview.h"

#include "hostcanvas.h"

namespace {
constexpr int hostCheckInterval = 1000; // ms
} // namespace

Preview::Preview(platform::HostHandle host, QWidget *parent)
    : QtKorvanel(parent, Qt::SubWindow | Qt::FramelessWindowHint)
    , m_host(host)
{
    setObjectName(QStringLiteral("Preview"));

    drawInto(platform::openHostCanvas(m_host));
    if (canvas()) {
        // Shown for the toolkit, which then lays the view out and makes its
        // context and framebuffer, but never mapped: the canvas shows it.
        setAttribute(Qt::WA_DontShowOnScreen);
        m_hosted = true;
    } else {
        // winId() creates the native window that becomes the host's child.
        // A host that does not take it (a handle that names no window, a
        // window that cannot hold children, any host on X11 that takes no
        // canvas) leaves the preview unhosted, and it must not be shown: it
        // would sit on the desktop as a window of its own.
        m_hosted = platform::reparentIntoHost(winId(), m_host);
    }
    const QSize client = platform::hostClientSize(m_host);
    move(0, 0);
    resize(client);

    connect(&m_hostTimer, &QTimer::timeout, this, [this] {
        // The canvas goes with its host, and when the host destroys the
        // windows inside it; the host's id alone may name another client's
        // window by then.
        if (!platform::hostExists(m_host) || (canvas() && !canvas()->exists())) {
            close();
            return;
        }
        // The host's box may change size with its window: the preview keeps
        // filling it. Its origin is given again: the toolkit counts the
        // position of a window it made as a top-level one from the screen's
        // corner, and would move it by the host's own offset.
        const QSize client = platform::hostClientSize(m_host);
        if (client.isEmpty() || client == size())
            return;
        if (canvas())
            canvas()->resize(client);
        setGeometry(QRect(QPoint(0, 0), client));
    });
}

void Preview::showEvent(QShowEvent *event)
{
    QtKorvanel::showEvent(event);
    m_hostTimer.start(hostCheckInterval);
}
