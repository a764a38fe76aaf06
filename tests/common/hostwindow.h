#pragma once

// A window of the test standing in for the screen-saver host's preview box:
// an X window on a connection of its own, as another client owns it, on the
// given display (the default one when empty).

#include <QImage>
#include <QList>
#include <QRect>
#include <QSize>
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
    // Moves the window, its corner to (x, y) of the screen (off the screen
    // where negative).
    void move(int x, int y)
    {
        const quint32 position[] = {quint32(x), quint32(y)};
        xcb_configure_window(m_connection, m_window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, position);
        sync();
    }
    // The screen's root window, which shows whatever is on screen.
    quint32 root() const { return xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root; }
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

    // The size of a window on this display; empty if it is gone.
    QSize sizeOf(quint32 window)
    {
        xcb_get_geometry_reply_t *geometry
            = xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr);
        const QSize size = geometry ? QSize(geometry->width, geometry->height) : QSize();
        std::free(geometry);
        return size;
    }

    // What the window shows now, its children's pixels included, in 8 bits
    // a colour whatever the screen's format (true colour of 16 or 32 bits a
    // pixel, in this machine's byte order: 5-6-5, 5-5-5, 8-8-8, 10-10-10);
    // a null image if it cannot be read.
    QImage picture() { return pictureOf(m_window, QSize(m_width, m_height)); }

    // The same of any window on this display, of that size from its corner.
    QImage pictureOf(quint32 window, const QSize &size)
    {
        const int width = size.width(), height = size.height();
        const xcb_setup_t *setup = xcb_get_setup(m_connection);
        const xcb_screen_t *screen = xcb_setup_roots_iterator(setup).data;
        const xcb_visualtype_t *visual = nullptr;
        for (auto depths = xcb_screen_allowed_depths_iterator(screen); depths.rem && !visual; xcb_depth_next(&depths))
            for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem; xcb_visualtype_next(&visuals))
                if (visuals.data->visual_id == screen->root_visual)
                    visual = visuals.data;
        xcb_get_image_reply_t *image = xcb_get_image_reply(
            m_connection,
            xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, quint16(width), quint16(height), ~0u),
            nullptr);
        if (!image || !visual)
            return std::free(image), QImage();
        const int bytesPerPixel = xcb_get_image_data_length(image) / (width * height) >= 4 ? 4 : 2;
        const int bytesPerLine = (width * bytesPerPixel + 3) & ~3;
        const quint8 *data = xcb_get_image_data(image);
        const auto channel = [](quint32 value, quint32 mask) {
            const int shift = __builtin_ctz(mask);
            return int((value & mask) >> shift) * 255 / int(mask >> shift);
        };
        QImage picture(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                quint32 value = 0;
                std::memcpy(&value, data + y * bytesPerLine + x * bytesPerPixel, size_t(bytesPerPixel));
                picture.setPixel(x, y, qRgb(channel(value, visual->red_mask), channel(value, visual->green_mask),
                                            channel(value, visual->blue_mask)));
            }
        std::free(image);
        return picture;
    }

    // The brightest colour channel (0..255) of the pixels the window shows
    // now, its children's included; -1 if it cannot be read.
    int brightest() { return brightestOf(m_window, QSize(m_width, m_height)); }

    // The same of any window on this display, of that size from its corner.
    int brightestOf(quint32 window, const QSize &size)
    {
        const QImage shown = pictureOf(window, size);
        if (shown.isNull())
            return -1;
        int brightest = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QRgb pixel = shown.pixel(x, y);
                brightest = std::max({brightest, qRed(pixel), qGreen(pixel), qBlue(pixel)});
            }
        return brightest;
    }

    // Destroys the windows inside this one, as a host that clears its box
    // would, and stays.
    void destroyChildren()
    {
        xcb_destroy_subwindows(m_connection, m_window);
        sync();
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

    // Shows a window of this client over part of this one, in one colour
    // (0xrrggbb on a 24-bit screen), and takes it away again, as another
    // program's window passing over the host would; area is in this
    // window's pixels. The server then tells the windows under it to paint
    // that part again.
    void passOver(const QRect &area, quint32 colour)
    {
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        xcb_translate_coordinates_reply_t *corner = xcb_translate_coordinates_reply(
            m_connection, xcb_translate_coordinates(m_connection, m_window, screen->root, 0, 0), nullptr);
        if (!corner)
            return;
        const xcb_window_t over = xcb_generate_id(m_connection);
        // Placed by this client alone: no window manager moves or frames it.
        const quint32 values[] = {colour, 1};
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, over, screen->root, qint16(corner->dst_x + area.x()),
                          qint16(corner->dst_y + area.y()), quint16(area.width()), quint16(area.height()), 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                          XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
        std::free(corner);
        xcb_map_window(m_connection, over);
        sync();
        xcb_destroy_window(m_connection, over);
        sync();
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

