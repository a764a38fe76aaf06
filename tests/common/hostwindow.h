#pragma once

// A window of the test standing in for the screen-saver host's preview box:
// an X window on a connection of its own, as another client owns it, on the
// given display (the default one when empty).

#include <QList>
#include <QString>

#include <xcb/xcb.h>

#include <cstdlib>

class HostWindow
{
public:
    HostWindow(const QString &display, int width, int height, xcb_window_class_t kind = XCB_WINDOW_CLASS_INPUT_OUTPUT)
        : m_connection(xcb_connect(display.isEmpty() ? nullptr : display.toLatin1().constData(), nullptr))
    {
        xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        m_window = xcb_generate_id(m_connection);
        const quint32 black = screen->black_pixel;
        // An input-only window takes no background and, as a parent, no
        // window that shows anything.
        const bool output = kind == XCB_WINDOW_CLASS_INPUT_OUTPUT;
        xcb_create_window(m_connection, output ? XCB_COPY_FROM_PARENT : 0, m_window, screen->root, 40, 30,
                          quint16(width), quint16(height), 0, kind, output ? screen->root_visual : XCB_COPY_FROM_PARENT,
                          output ? XCB_CW_BACK_PIXEL : 0, output ? &black : nullptr);
        xcb_map_window(m_connection, m_window);
        sync();
    }
    ~HostWindow()
    {
        destroy();
        xcb_disconnect(m_connection);
    }
    quint32 id() const { return m_window; }
    void destroy()
    {
        if (m_window) {
            xcb_destroy_window(m_connection, m_window);
            m_window = 0;
            sync();
        }
    }
    QList<quint32> children()
    {
        QList<quint32> ids;
        xcb_query_tree_reply_t *tree = xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, m_window), nullptr);
        if (tree) {
            const xcb_window_t *child = xcb_query_tree_children(tree);
            for (int i = 0; i < xcb_query_tree_children_length(tree); ++i)
                ids << child[i];
            std::free(tree);
        }
        return ids;
    }

    // The parent of window, as this client sees it.
    xcb_window_t parentOf(xcb_window_t window)
    {
        xcb_query_tree_reply_t *reply = xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, window), nullptr);
        const xcb_window_t parent = reply ? reply->parent : 0;
        std::free(reply);
        return parent;
    }

private:
    // A round trip: every request so far has reached the server.
    void sync() { std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr)); }

    xcb_connection_t *m_connection;
    xcb_window_t m_window = 0;
};

