#pragma once

// Tells a test when the toolkit's connection has handed on the X server's
// last Expose event for a window: the program's own filters have seen it by
// then, as they see every event in the same dispatch.

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>

#include <xcb/xcb.h>

class ExposeWatch : public QAbstractNativeEventFilter
{
public:
    explicit ExposeWatch(xcb_window_t window) : m_window(window)
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~ExposeWatch() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    ExposeWatch(const ExposeWatch &) = delete;
    ExposeWatch &operator=(const ExposeWatch &) = delete;

    // How many series of Expose events (each ends with a count of 0) the
    // window has had since the watch began.
    int series() const { return m_series; }

    bool nativeEventFilter(const QByteArray &eventType, void *message, long *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) == XCB_EXPOSE) {
            const auto *expose = reinterpret_cast<const xcb_expose_event_t *>(event);
            if (expose->window == m_window && expose->count == 0)
                ++m_series;
        }
        return false;
    }

private:
    xcb_window_t m_window;
    int m_series = 0;
};
