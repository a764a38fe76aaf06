#pragma once

// A window of the test standing in for the screen-saver host's preview box:
// an X window on a connection of its own, as another client owns it, on the
// given display (the default one when empty).

#include <QList>
#include <QString>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

class HostWindow
{
public:
    HostWindow(const QString &display, int width, int height, xcb_window_class_t kind = XCB_WINDOW_CLASS_INPUT_OUTPUT)
        : m_connection(xcb_connect(display.isEmpty() ? nullptr : display.toLatin1().constData(), nullptr))
        , m_width(quint16(width))
        , m_height(quint16(height))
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
    // Resizes the window, as a user dragging its edge would.
    void resize(int width, int height)
    {
        m_width = quint16(width);
        m_height = quint16(height);
        const quint32 size[] = {m_width, m_height};
        xcb_configure_window(m_connection, m_window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
        sync();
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

    // The brightest colour channel (0..255) of the pixels the window shows
    // now, its children's included; -1 if it cannot be read.
    int brightest()
    {
        xcb_get_image_reply_t *image = xcb_get_image_reply(
            m_connection,
            xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_window, 0, 0, m_width, m_height, ~0u), nullptr);
        if (!image)
            return -1;
        // 24-bit colour comes as 32 bits a pixel: blue, green, red, unused.
        const quint8 *pixels = xcb_get_image_data(image);
        const int length = xcb_get_image_data_length(image);
        int brightest = 0;
        for (int i = 0; i + 3 < length; i += 4)
            brightest = std::max({brightest, int(pixels[i]), int(pixels[i + 1]), int(pixels[i + 2])});
        std::free(image);
        return brightest;
    }

    // The colour the window shows at (x, y), on a 24-bit screen; 0 if it
    // cannot be read.
    quint32 pixel(int x, int y)
    {
        xcb_get_image_reply_t *image = xcb_get_image_reply(
            m_connection, xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_window, qint16(x), qint16(y), 1, 1, ~0u),
            nullptr);
        if (!image)
            return 0;
        quint32 rgb = 0;
        if (xcb_get_image_data_length(image) >= 4)
            std::memcpy(&rgb, xcb_get_image_data(image), 4);
        std::free(image);
        return rgb & 0xffffff;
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
    quint16 m_width;
    quint16 m_height;
    xcb_window_t m_window = 0;
};

