// The preview's canvas on X11: a window of ours inside the host, and the
// frames put into it through memory shared with the server by its file
// descriptor (MIT-SHM 1.2), or with plain PutImage where the server takes
// none that way (a remote display, one reached over TCP, an old server).
// Frames smaller than the window go into a pixmap of their size, which the
// server scales up into the window (RENDER): only the pixels that can be
// seen are drawn, however large the window.

#include "hostcanvas.h"
#include "x11.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QRegion>

#include <xcb/render.h>
#include <xcb/shm.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <tuple>
#include <vector>

#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {

using x11::connection;
using x11::failed;
using x11::reply;
using x11::windowId;

// How the pixels of a true-colour visual are laid out, and how the frames
// reach it. The view fills frames of 8 bits a colour (QImage::Format_RGB32),
// or of 5-6-5 colour on such a screen (Format_RGB16); where the visual has
// that very layout the frame is put as it is (direct), otherwise each pixel
// is converted to the visual's masks (10 bits a colour at depth 30, 5-5-5 at
// depth 15, another order of the colours, another byte order).
struct PixelFormat
{
    xcb_visualid_t visual = 0;
    uint8_t depth = 0;
    int bitsPerPixel = 0; // 16 or 32
    int scanlinePad = 32; // rows padded to this many bits
    uint32_t masks[3] = {}; // red, green, blue
    bool swapped = false; // the server's byte order is not ours
    bool direct = false;
    QImage::Format frameFormat = QImage::Format_RGB32;

    int bytesPerLine(int width) const
    {
        const int bits = (width * bitsPerPixel + scanlinePad - 1) / scanlinePad * scanlinePad;
        return bits / 8;
    }
    // A pixel's value stored as the server reads it.
    void store(uchar *at, uint32_t pixel) const
    {
        if (bitsPerPixel == 32) {
            const uint32_t value = swapped ? __builtin_bswap32(pixel) : pixel;
            std::memcpy(at, &value, 4);
        } else {
            const uint16_t value = swapped ? __builtin_bswap16(uint16_t(pixel)) : uint16_t(pixel);
            std::memcpy(at, &value, 2);
        }
    }
};

std::optional<PixelFormat> pixelFormat(const xcb_setup_t *setup, uint8_t depth, const xcb_visualtype_t &visual)
{
    if (visual._class != XCB_VISUAL_CLASS_TRUE_COLOR)
        return std::nullopt;
    PixelFormat format;
    format.visual = visual.visual_id;
    format.depth = depth;
    for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem; xcb_format_next(&formats)) {
        if (formats.data->depth == depth) {
            format.bitsPerPixel = formats.data->bits_per_pixel;
            format.scanlinePad = formats.data->scanline_pad;
        }
    }
    if ((format.bitsPerPixel != 16 && format.bitsPerPixel != 32) || format.scanlinePad < 8)
        return std::nullopt;
    format.masks[0] = visual.red_mask;
    format.masks[1] = visual.green_mask;
    format.masks[2] = visual.blue_mask;
    for (const uint32_t mask : format.masks) {
        if (mask == 0)
            return std::nullopt;
    }
    const bool littleEndian = QSysInfo::ByteOrder == QSysInfo::LittleEndian;
    format.swapped = setup->image_byte_order != (littleEndian ? XCB_IMAGE_ORDER_LSB_FIRST : XCB_IMAGE_ORDER_MSB_FIRST);
    const auto masksAre = [&](uint32_t red, uint32_t green, uint32_t blue) {
        return format.masks[0] == red && format.masks[1] == green && format.masks[2] == blue;
    };
    if (!format.swapped && format.scanlinePad == 32) {
        if (depth == 24 && format.bitsPerPixel == 32 && masksAre(0xff0000, 0xff00, 0xff))
            format.direct = true;
        if (depth == 16 && format.bitsPerPixel == 16 && masksAre(0xf800, 0x7e0, 0x1f)) {
            format.direct = true;
            format.frameFormat = QImage::Format_RGB16;
        }
    }
    return format;
}

// Of the screen's true-colour visuals, one the frames go to as they are
// (24-bit before 16-bit), else the deepest; the host's own among equals, as
// it needs no colormap of its own.
std::optional<PixelFormat> choosePixelFormat(const xcb_setup_t *setup, const xcb_screen_t *screen,
                                             xcb_visualid_t hostVisual)
{
    std::optional<PixelFormat> chosen;
    const auto rank = [hostVisual](const PixelFormat &format) {
        return std::make_tuple(format.direct, format.depth, format.visual == hostVisual);
    };
    for (auto depths = xcb_screen_allowed_depths_iterator(screen); depths.rem; xcb_depth_next(&depths)) {
        for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem; xcb_visualtype_next(&visuals)) {
            const std::optional<PixelFormat> format = pixelFormat(setup, depths.data->depth, *visuals.data);
            // 32-bit visuals carry alpha, which a window of ours would only
            // hand to a compositor.
            if (format && format->depth <= 30 && (!chosen || rank(*format) > rank(*chosen)))
                chosen = format;
        }
    }
    return chosen;
}

const xcb_screen_t *screenOf(const xcb_setup_t *setup, xcb_window_t root)
{
    for (auto screens = xcb_setup_roots_iterator(setup); screens.rem; xcb_screen_next(&screens)) {
        if (screens.data->root == root)
            return screens.data;
    }
    return nullptr;
}

// Whether the connection can carry file descriptors: a local socket.
bool passesDescriptors(xcb_connection_t *c)
{
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    return getsockname(xcb_get_file_descriptor(c), reinterpret_cast<sockaddr *>(&address), &length) == 0
        && address.ss_family == AF_UNIX;
}

// The RENDER picture format of a visual; 0 where the server has no RENDER.
xcb_render_pictformat_t pictureFormat(xcb_connection_t *c, xcb_visualid_t visual)
{
    const xcb_query_extension_reply_t *render = xcb_get_extension_data(c, &xcb_render_id);
    if (!render || !render->present)
        return 0;
    const auto formats = reply(c, xcb_render_query_pict_formats_reply, xcb_render_query_pict_formats(c));
    if (!formats)
        return 0;
    for (auto screens = xcb_render_query_pict_formats_screens_iterator(formats.get()); screens.rem;
         xcb_render_pictscreen_next(&screens))
        for (auto depths = xcb_render_pictscreen_depths_iterator(screens.data); depths.rem;
             xcb_render_pictdepth_next(&depths))
            for (auto visuals = xcb_render_pictdepth_visuals_iterator(depths.data); visuals.rem;
                 xcb_render_pictvisual_next(&visuals))
                if (visuals.data->visual == visual)
                    return visuals.data->format;
    return 0;
}

// A number in RENDER's 16.16 fixed point.
xcb_render_fixed_t fixed(double value)
{
    return xcb_render_fixed_t(value * 65536.0 + 0.5);
}

class X11Canvas final : public HostCanvas, public QAbstractNativeEventFilter
{
public:
    // Takes over the window, its graphics context and its colormap (none
    // where it has its parent's), and frees them when it goes.
    X11Canvas(xcb_connection_t *c, xcb_window_t window, xcb_gcontext_t gc, xcb_colormap_t colormap,
              const PixelFormat &format, const QSize &size, const QSize &frameSize)
        : m_c(c)
        , m_window(window)
        , m_gc(gc)
        , m_colormap(colormap)
        , m_format(format)
        , m_size(size)
    {
        // Memory is shared only by its descriptor (MIT-SHM 1.2): nothing is
        // named by an id that a server in another IPC namespace would take
        // for someone else's segment, and nothing outlives the processes
        // that map it, however they end. A System V segment would be both.
        const xcb_query_extension_reply_t *shm = xcb_get_extension_data(m_c, &xcb_shm_id);
        if (shm && shm->present && passesDescriptors(m_c)) {
            const auto version = reply(m_c, xcb_shm_query_version_reply, xcb_shm_query_version(m_c));
            m_shares = version && (version->major_version > 1 || version->minor_version >= 2);
        }
        // Requests longer than this are refused: frames without shared
        // memory go in bands of rows that fit (in 4-byte units).
        m_maximumRequestBytes = std::size_t(xcb_get_maximum_request_length(m_c)) * 4;
        const auto scale = [](uint32_t mask, std::array<uint32_t, 256> &table) {
            const int shift = __builtin_ctz(mask);
            const uint32_t maximum = mask >> shift;
            for (uint32_t level = 0; level < 256; ++level)
                table[level] = ((level * maximum + 127) / 255) << shift;
        };
        for (int colour = 0; colour < 3; ++colour)
            scale(m_format.masks[colour], m_levels[colour]);
        m_pictureFormat = pictureFormat(m_c, m_format.visual);
        makeFrame(frameSize);
        // For the window's Expose events: see nativeEventFilter().
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    ~X11Canvas() override
    {
        QCoreApplication::instance()->removeNativeEventFilter(this);
        // Nothing is written into the frame again: no need to wait for the
        // server to have read it (it reads shared memory through a mapping
        // of its own, which the detach below ends after the last put).
        forgetPending();
        freeScaling();
        if (m_windowPicture != 0)
            xcb_discard_reply(m_c, xcb_render_free_picture_checked(m_c, m_windowPicture).sequence);
        // The window may be gone with its host: its errors are of no interest.
        xcb_discard_reply(m_c, xcb_destroy_window_checked(m_c, m_window).sequence);
        xcb_free_gc(m_c, m_gc);
        if (m_colormap != XCB_COLORMAP_NONE)
            xcb_free_colormap(m_c, m_colormap);
        m_frame = QImage(); // before the memory under it
        freeShared();
        xcb_flush(m_c);
    }

    void resize(const QSize &size, const QSize &frameSize) override
    {
        if (size.isEmpty() || frameSize.isEmpty() || (size == m_size && frameSize == m_frame.size()))
            return;
        if (size != m_size) {
            const uint32_t extent[] = {uint32_t(size.width()), uint32_t(size.height())};
            xcb_discard_reply(m_c, xcb_configure_window_checked(m_c, m_window,
                                                                XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                                                                extent).sequence);
            m_size = size;
        }
        // The frame is made anew, in memory of its own: the last put is not
        // waited for.
        forgetPending();
        makeFrame(frameSize);
    }

    bool isSeen() override { return !m_gone && windowSeen(m_window); }

    bool exists() override
    {
        if (!m_gone)
            m_gone = reply(m_c, xcb_get_geometry_reply, xcb_get_geometry(m_c, m_window)) == nullptr;
        return !m_gone;
    }

    QImage &frame() override
    {
        takeBack();
        return m_frame;
    }

    void present(const QRect &changed) override
    {
        if (m_gone || m_frame.isNull())
            return;
        const bool whole = m_wholeDue;
        const QRect box = whole ? m_frame.rect() : changed.intersected(m_frame.rect());
        if (box.isEmpty())
            return;
        m_wholeDue = false;
        if (!m_format.direct)
            convert(box);
        if (m_framePicture == 0) {
            put(m_window, box);
            // A frame smaller than the window where the server cannot scale
            // it (no RENDER): the rest of the window is black.
            if (whole)
                blacken(QRegion(0, 0, m_size.width(), m_size.height()).subtracted(m_frame.rect()));
        } else {
            put(m_pixmap, box);
            // The box in the window's pixels, grown by a pixel on each side
            // for the filter, which blends each pixel with its neighbours.
            const double sx = double(m_size.width()) / m_frame.width();
            const double sy = double(m_size.height()) / m_frame.height();
            composite(QRect(QPoint(int(std::floor(box.left() * sx)) - 1, int(std::floor(box.top() * sy)) - 1),
                            QPoint(int(std::ceil((box.right() + 1) * sx)), int(std::ceil((box.bottom() + 1) * sy)))));
        }
        xcb_flush(m_c);
    }

    // The window keeps nothing where it was covered, and has no background
    // for the server to fill that with: what another window left there
    // would stay until the next frame, for good where the picture stands
    // still. So what is uncovered is painted again at once from the frame
    // shown last. Between frames, as here in the event loop, the frame, its
    // converted copy and the pixmap all hold that frame: they are written
    // only between frame() and present().
    bool nativeEventFilter(const QByteArray &eventType, void *message, long *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) != XCB_EXPOSE)
            return false;
        const auto *expose = reinterpret_cast<const xcb_expose_event_t *>(event);
        if (expose->window != m_window)
            return false;
        // The server tells of an uncovered area in rectangles, the last one
        // with a count of 0; the area is painted once, whole.
        m_exposed += QRect(expose->x, expose->y, expose->width, expose->height);
        if (expose->count == 0) {
            repaint(m_exposed);
            m_exposed = QRegion();
        }
        return false;
    }

private:
    // Puts a box of the frame into a drawable of its size: the window, or
    // the pixmap the window is scaled from.
    void put(xcb_drawable_t drawable, const QRect &box)
    {
        const uchar *pixels = m_format.direct ? m_frame.constBits() : m_converted;
        const uint16_t width = uint16_t(m_frame.width());
        const uint16_t height = uint16_t(m_frame.height());
        if (m_segment != 0) {
            pend(xcb_shm_put_image_checked(m_c, drawable, m_gc, width, height, uint16_t(box.x()), uint16_t(box.y()),
                                           uint16_t(box.width()), uint16_t(box.height()), int16_t(box.x()),
                                           int16_t(box.y()), m_format.depth, XCB_IMAGE_FORMAT_Z_PIXMAP, 0, m_segment, 0));
            return;
        }
        // Bands of the box's rows at the frame's whole width, each one
        // request (24 bytes of header).
        const int bytesPerLine = m_format.bytesPerLine(width);
        const int rowsPerBand = std::max<int>(1, int((m_maximumRequestBytes - 24) / std::size_t(bytesPerLine)));
        for (int top = box.top(); top <= box.bottom(); top += rowsPerBand) {
            const int rows = std::min(rowsPerBand, box.bottom() + 1 - top);
            pend(xcb_put_image_checked(m_c, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, m_gc, width, uint16_t(rows), 0,
                                       int16_t(top), 0, m_format.depth, uint32_t(rows * bytesPerLine),
                                       pixels + std::size_t(top) * std::size_t(bytesPerLine)));
        }
    }

    // The frame's latest request, the one frame() waits for. Requests are
    // done in order, so the ones before it need no waiting: their answers
    // (an error where the window went) are dropped unread, or the
    // connection would keep them for good.
    void pend(xcb_void_cookie_t cookie)
    {
        forgetPending();
        m_pending = cookie;
    }

    void forgetPending()
    {
        if (m_pending)
            xcb_discard_reply(m_c, m_pending->sequence);
        m_pending.reset();
    }

    // Paints an area of the window (in its pixels) again with the frame
    // shown last.
    void repaint(const QRegion &area)
    {
        if (m_gone || m_frame.isNull())
            return;
        const QRegion inside = area.intersected(QRect(QPoint(0, 0), m_size));
        if (m_wholeDue) {
            // No frame was shown since the frame was made anew, black: the
            // next one is put whole all the same.
            blacken(inside);
            xcb_flush(m_c);
            return;
        }
        for (const QRect &part : inside) {
            if (m_framePicture == 0) {
                const QRect box = part.intersected(m_frame.rect());
                if (!box.isEmpty())
                    put(m_window, box);
                blacken(QRegion(part).subtracted(m_frame.rect()));
            } else {
                // The pixmap holds the frame: scaled again, nothing is put.
                composite(part);
            }
        }
        xcb_flush(m_c);
    }

    // Scales the pixmap into an area of the window (in its pixels).
    void composite(const QRect &area)
    {
        const QRect inside = area.intersected(QRect(QPoint(0, 0), m_size));
        if (inside.isEmpty())
            return;
        // The source's pixels are found through the picture's transform from
        // the window's: the same origin in both.
        pend(xcb_render_composite_checked(m_c, XCB_RENDER_PICT_OP_SRC, m_framePicture, XCB_RENDER_PICTURE_NONE,
                                          m_windowPicture, int16_t(inside.x()), int16_t(inside.y()), 0, 0,
                                          int16_t(inside.x()), int16_t(inside.y()), uint16_t(inside.width()),
                                          uint16_t(inside.height())));
    }

    // Makes parts of the window black: the graphics context's foreground is
    // 0, black in every true-colour layout.
    void blacken(const QRegion &parts)
    {
        std::vector<xcb_rectangle_t> rectangles;
        for (const QRect &part : parts)
            rectangles.push_back({int16_t(part.x()), int16_t(part.y()), uint16_t(part.width()), uint16_t(part.height())});
        if (!rectangles.empty())
            xcb_poly_fill_rectangle(m_c, m_window, m_gc, uint32_t(rectangles.size()), rectangles.data());
    }

    // Waits until the server has taken the frame last put (done long ago at
    // one frame every 40 ms: one round trip), and learns whether the window
    // was still there.
    void takeBack()
    {
        if (!m_pending)
            return;
        if (failed(m_c, *m_pending))
            m_gone = true;
        m_pending.reset();
    }

    // A box of the frame in the visual's layout, from the view's.
    void convert(const QRect &box)
    {
        const int bytesPerLine = m_format.bytesPerLine(m_frame.width());
        for (int y = box.top(); y <= box.bottom(); ++y) {
            const auto *in = reinterpret_cast<const QRgb *>(m_frame.constScanLine(y));
            uchar *out = m_converted + std::size_t(y) * std::size_t(bytesPerLine);
            const int bytesPerPixel = m_format.bitsPerPixel / 8;
            for (int x = box.left(); x <= box.right(); ++x)
                m_format.store(out + bytesPerPixel * x,
                               m_levels[0][qRed(in[x])] | m_levels[1][qGreen(in[x])] | m_levels[2][qBlue(in[x])]);
        }
    }

    void makeFrame(const QSize &size)
    {
        // The old frame is given back before the new one is made, and the
        // image before the memory under it: never two frames at once.
        m_frame = QImage();
        m_heap = std::vector<uchar>(); // given back, not only emptied
        freeShared();
        freeScaling();
        const int bytesPerLine = m_format.bytesPerLine(size.width());
        const std::size_t bytes = std::size_t(bytesPerLine) * std::size_t(size.height());
        const bool shared = attachShared(bytes);
        if (m_format.direct) {
            m_frame = shared ? QImage(m_shared, size.width(), size.height(), bytesPerLine, m_format.frameFormat)
                             : QImage(size, m_format.frameFormat);
        } else {
            m_frame = QImage(size, m_format.frameFormat);
            if (!shared)
                m_heap.resize(bytes);
            m_converted = shared ? m_shared : m_heap.data();
        }
        m_frame.fill(Qt::black);
        m_wholeDue = true;
        if (size != m_size && m_pictureFormat != 0)
            makeScaling();
    }

    // The pixmap the frames go to, and the pictures that scale it into the
    // window, smoothly (bilinear, the frame's edge pixels repeated outward).
    void makeScaling()
    {
        if (m_windowPicture == 0) {
            m_windowPicture = xcb_generate_id(m_c);
            xcb_render_create_picture(m_c, m_windowPicture, m_window, m_pictureFormat, 0, nullptr);
        }
        m_pixmap = xcb_generate_id(m_c);
        xcb_create_pixmap(m_c, m_format.depth, m_pixmap, m_window, uint16_t(m_frame.width()), uint16_t(m_frame.height()));
        m_framePicture = xcb_generate_id(m_c);
        const uint32_t repeat = XCB_RENDER_REPEAT_PAD;
        xcb_render_create_picture(m_c, m_framePicture, m_pixmap, m_pictureFormat, XCB_RENDER_CP_REPEAT, &repeat);
        // From the window's pixels to the frame's.
        const xcb_render_transform_t transform = {fixed(double(m_frame.width()) / m_size.width()), 0, 0,
                                                  0, fixed(double(m_frame.height()) / m_size.height()), 0,
                                                  0, 0, fixed(1)};
        xcb_render_set_picture_transform(m_c, m_framePicture, transform);
        static const char bilinear[] = "bilinear";
        xcb_render_set_picture_filter(m_c, m_framePicture, uint16_t(sizeof bilinear - 1), bilinear, 0, nullptr);
    }

    void freeScaling()
    {
        if (m_framePicture == 0)
            return;
        xcb_render_free_picture(m_c, m_framePicture);
        xcb_free_pixmap(m_c, m_pixmap);
        m_framePicture = 0;
        m_pixmap = 0;
    }

    bool attachShared(std::size_t bytes)
    {
        if (!m_shares)
            return false;
        const int fd = memfd_create("korvanel-frame", MFD_CLOEXEC);
        if (fd == -1)
            return false;
        // Populated at once: the frame is written whole before it is first
        // shown, and one call makes its pages faster than a fault each
        // (a third of the start's processor time went to page faults).
        void *memory = ftruncate(fd, off_t(bytes)) == 0
                           ? mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, fd, 0)
                           : MAP_FAILED;
        if (memory == MAP_FAILED) {
            close(fd);
            return false;
        }
        const xcb_shm_seg_t segment = xcb_generate_id(m_c);
        // The request carries the descriptor, and xcb closes our copy.
        if (failed(m_c, xcb_shm_attach_fd_checked(m_c, segment, fd, 0))) {
            munmap(memory, bytes);
            return false;
        }
        m_segment = segment;
        m_shared = static_cast<uchar *>(memory);
        m_sharedBytes = bytes;
        return true;
    }

    void freeShared()
    {
        if (m_segment == 0)
            return;
        xcb_shm_detach(m_c, m_segment);
        munmap(m_shared, m_sharedBytes);
        m_segment = 0;
        m_shared = nullptr;
        m_converted = nullptr;
    }

    xcb_connection_t *m_c;
    xcb_window_t m_window;
    xcb_gcontext_t m_gc;
    xcb_colormap_t m_colormap;
    PixelFormat m_format;
    QSize m_size; // the window's, the host's client size
    xcb_render_pictformat_t m_pictureFormat = 0; // the visual's; 0 where the server cannot scale
    xcb_render_picture_t m_windowPicture = 0;
    xcb_pixmap_t m_pixmap = 0;                  // the frame, where it is scaled into the window
    xcb_render_picture_t m_framePicture = 0;    // m_pixmap, scaled to the window's size
    std::array<std::array<uint32_t, 256>, 3> m_levels{}; // red, green, blue: 0..255 in the visual's masks
    bool m_shares = false; // the server takes memory we share by its descriptor
    std::size_t m_maximumRequestBytes = 0;
    xcb_shm_seg_t m_segment = 0;
    uchar *m_shared = nullptr; // memory the server reads, mapped by both
    std::size_t m_sharedBytes = 0;
    QImage m_frame;
    uchar *m_converted = nullptr; // where a frame converted to the visual's layout goes
    std::vector<uchar> m_heap;    // m_converted where no memory is shared
    std::optional<xcb_void_cookie_t> m_pending; // the frame's last request, not yet known done
    bool m_gone = false;
    // The next frame is put whole: the window (or the pixmap it is scaled
    // from) holds none of the frame, which was made anew.
    bool m_wholeDue = true;
    QRegion m_exposed; // uncovered, in the window's pixels, until the server's last Expose of a series
};

} // namespace

std::unique_ptr<HostCanvas> openHostCanvas(HostHandle host, const QSize &frameSize)
{
    xcb_connection_t *c = connection();
    const xcb_window_t parent = windowId(host);
    if (!c || parent == XCB_WINDOW_NONE)
        return nullptr;
    const auto geometry = reply(c, xcb_get_geometry_reply, xcb_get_geometry(c, parent));
    const auto attributes = reply(c, xcb_get_window_attributes_reply, xcb_get_window_attributes(c, parent));
    if (!geometry || !attributes || attributes->_class != XCB_WINDOW_CLASS_INPUT_OUTPUT)
        return nullptr;
    const xcb_setup_t *setup = xcb_get_setup(c);
    const xcb_screen_t *screen = screenOf(setup, geometry->root);
    if (!screen)
        return nullptr;
    const std::optional<PixelFormat> format = choosePixelFormat(setup, screen, attributes->visual);
    if (!format) {
        qWarning("Korvanel: the screen of window 0x%x has no true-colour format of 16 or 32 bits a pixel: "
                 "the preview cannot be shown there",
                 parent);
        return nullptr;
    }

    // A window of another visual than its parent's needs a colormap and a
    // border pixel of its own. No background: the frames cover it all, and
    // the server does not clear it first.
    xcb_colormap_t colormap = XCB_COLORMAP_NONE;
    if (format->visual != attributes->visual) {
        colormap = xcb_generate_id(c);
        xcb_create_colormap(c, XCB_COLORMAP_ALLOC_NONE, colormap, screen->root, format->visual);
    }
    const xcb_window_t window = xcb_generate_id(c);
    const uint32_t values[] = {XCB_BACK_PIXMAP_NONE, 0, XCB_EVENT_MASK_EXPOSURE,
                               colormap != XCB_COLORMAP_NONE ? colormap : uint32_t(XCB_COPY_FROM_PARENT)};
    const QSize size(geometry->width, geometry->height);
    const bool made = !failed(c, xcb_create_window_checked(c, format->depth, window, parent, 0, 0,
                                                             uint16_t(size.width()), uint16_t(size.height()), 0,
                                                             XCB_WINDOW_CLASS_INPUT_OUTPUT, format->visual,
                                                             XCB_CW_BACK_PIXMAP | XCB_CW_BORDER_PIXEL | XCB_CW_EVENT_MASK | XCB_CW_COLORMAP,
                                                             values));
    // What the frames are put with. It asks for no GraphicsExpose events:
    // the canvas copies no area of a drawable.
    const xcb_gcontext_t gc = xcb_generate_id(c);
    const uint32_t noExposures = 0;
    const bool drawable = made && !failed(c, xcb_create_gc_checked(c, gc, window, XCB_GC_GRAPHICS_EXPOSURES, &noExposures));
    // Mapping fails where the host went, and the window with it, meanwhile.
    if (!drawable || failed(c, xcb_map_window_checked(c, window))) {
        if (drawable)
            xcb_free_gc(c, gc);
        if (made)
            xcb_discard_reply(c, xcb_destroy_window_checked(c, window).sequence); // gone already where the host is
        if (colormap != XCB_COLORMAP_NONE)
            xcb_free_colormap(c, colormap);
        xcb_flush(c);
        return nullptr;
    }
    return std::make_unique<X11Canvas>(c, window, gc, colormap, *format, size, frameSize.isEmpty() ? size : frameSize);
}

} // namespace platform
