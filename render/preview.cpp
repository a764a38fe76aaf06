#include "preview.h"

#include <QEvent>
#include <QTimer>

namespace {
constexpr int hostCheckInterval = 1000; // ms
}

Preview::Preview(platform::HostHandle host, QWidget *parent)
    : QtKorvanel(parent, Qt::SubWindow | Qt::FramelessWindowHint)
    , m_host(host)
{
    setObjectName(QStringLiteral("Preview"));

    // winId() creates the native window that becomes the host's child. A
    // host that does not take it (a handle that names no window, a window
    // that cannot hold children) leaves the preview unhosted, and it must
    // not be shown: it would sit on the desktop as a window of its own.
    m_hosted = platform::reparentIntoHost(winId(), m_host);
    const QSize client = platform::hostClientSize(m_host);
    move(0, 0);
    resize(client);

    m_hostTimer = std::make_unique<QTimer>(this);
    connect(m_hostTimer.get(), &QTimer::timeout, this, [this] {
        if (!platform::hostExists(m_host)) {
            close();
            return;
        }
        // The host's box may change size with its window: the preview keeps
        // filling it. Its origin is given again: the toolkit counts the
        // position of a window it made as a top-level one from the screen's
        // corner, and would move it by the host's own offset.
        const QSize client = platform::hostClientSize(m_host);
        if (!client.isEmpty() && client != size())
            setGeometry(QRect(QPoint(0, 0), client));
    });
}

Preview::~Preview()
{
    m_hostTimer.reset();
}

void Preview::showEvent(QShowEvent *event)
{
    QtKorvanel::showEvent(event);
    m_hostTimer->start(hostCheckInterval);
}

bool Preview::event(QEvent *event)
{
    if (event->type() != QEvent::UpdateRequest)
        return QtKorvanel::event(event);
    // Each frame is drawn and put on screen with the host held (see
    // platform::holdHost): a host destroyed in the middle of it would take
    // along the window the driver is drawing into. A host already gone gets
    // no frame; the host check then ends the preview.
    const bool handled = !platform::holdHost(m_host) || QtKorvanel::event(event);
    platform::releaseHost();
    return handled;
}
