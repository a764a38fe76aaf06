#include "preview.h"

#include "glfunctions.h"
#include "hostcanvas.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace {
constexpr int hostCheckInterval = 1000; // ms
} // namespace

Preview::Preview(platform::HostHandle host, QWidget *parent, const DrawingProfile &profile)
    : QtKorvanel(parent, Qt::SubWindow | Qt::FramelessWindowHint, profile)
    , m_host(host)
{
    setObjectName(QStringLiteral("Preview"));

    m_hostSize = platform::hostClientSize(m_host);
    const QSize frame = frameSizeHere(m_hostSize);
    drawInto(platform::openHostCanvas(m_host, frame));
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
    // The host's box and the frame are in the display's pixels.
    move(0, 0);
    resize(logicalSizeFor(canvas() ? frame : m_hostSize));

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
        if (client.isEmpty() || client == m_hostSize)
            return;
        m_hostSize = client;
        QSize drawn = client;
        if (canvas()) {
            drawn = frameSizeHere(client);
            resizeCanvas(client, drawn);
        }
        setGeometry(QRect(QPoint(0, 0), logicalSizeFor(drawn)));
    });
}

QSize Preview::frameSize(const QSize &host, const QSize &largestScreen, int maxSide)
{
    if (host.isEmpty())
        return host;
    // In doubles: a host may be 32767 pixels a side, and its area overflows
    // an int.
    double scale = 1;
    const double pixels = double(host.width()) * host.height();
    const double room = largestScreen.isEmpty() ? pixels : double(largestScreen.width()) * largestScreen.height();
    if (pixels > room)
        scale = std::sqrt(room / pixels);
    if (maxSide > 0)
        scale = std::min({scale, double(maxSide) / host.width(), double(maxSide) / host.height()});
    if (scale >= 1)
        return host;
    return QSize(std::max(1, int(host.width() * scale)), std::max(1, int(host.height() * scale)));
}

QSize Preview::frameSizeHere(const QSize &host)
{
    QSize largest;
    for (const QScreen *screen : QGuiApplication::screens()) {
        const QSize pixels = screen->size() * screen->devicePixelRatio();
        if (qint64(pixels.width()) * pixels.height() > qint64(largest.width()) * largest.height())
            largest = pixels;
    }
    return frameSize(host, largest, openGLRenderer().maxSide);
}

void Preview::showEvent(QShowEvent *event)
{
    QtKorvanel::showEvent(event);
    m_hostTimer.start(hostCheckInterval);
}
