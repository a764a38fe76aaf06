// The preview's canvas on X11: a window of ours inside the host, and the
// frames put into it with MIT-SHM (or plain PutImage where the server shares
// no memory with us, such as a remote display).

#include "hostcanvas.h"
#include "x11.h"

#include <xcb/shm.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

#include <sys/ipc.h>
#include <sys/shm.h>

namespace platform {

namespace {

using x11::connection;
using x11::windowId;

// Frees what xcb hands out with malloc.
struct Freed
{
    void operator()(void *p) const { std::free(p); }
};
template<typename T>
using Reply = std::unique_ptr<T, Freed>;

// True when a checked request failed; frees the error.
bool failed(xcb_connection_t *c, xcb_void_cookie_t cookie)
{
    Reply<xcb_generic_error_t> error(xcb_request_check(c, cookie));
    return error != nullptr;
}

// A visual the frames can be read into as they are: 24-bit colour in 32-bit
// pixels (QImage::Format_RGB32) or 16-bit 5-6-5 colour (Format_RGB16), with
// scan lines padded to 32 bits, in the byte order of this machine.
struct PixelFormat
{
    xcb_visualid_t visual = 0;
    uint8_t depth = 0;
    QImage::Format format = QImage::Format_Invalid;
};

QImage::Format imageFormat(const xcb_setup_t *setup, uint8_t depth, const xcb_visualtype_t &visual)
{
    if (visual._class != XCB_VISUAL_CLASS_TRUE_COLOR)
        return QImage::Format_Invalid;
    const bool ours = setup->image_byte_order
        == (QSysInfo::ByteOrder == QSysInfo::LittleEndian ? XCB_IMAGE_ORDER_LSB_FIRST : XCB_IMAGE_ORDER_MSB_FIRST);
    if (!ours)
        return QImage::Format_Invalid;
    int bitsPerPixel = 0;
    for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem; xcb_format_next(&formats)) {
        if (formats.data->depth == depth && formats.data->scanline_pad == 32)
            bitsPerPixel = formats.data->bits_per_pixel;
    }
    if (depth == 24 && bitsPerPixel == 32 && visual.red_mask == 0xff0000 && visual.green_mask == 0xff00
        && visual.blue_mask == 0xff)
        return QImage::Format_RGB32;
    if (depth == 16 && bitsPerPixel == 16 && visual.red_mask == 0xf800 && visual.green_mask == 0x7e0
        && visual.blue_mask == 0x1f)
        return QImage::Format_RGB16;
    return QImage::Format_Invalid;
}

// The host's own visual where frames fit it, else the screen's first that
// they fit, 24-bit before 16-bit.
PixelFormat choosePixelFormat(const xcb_setup_t *setup, const xcb_screen_t *screen, xcb_visualid_t hostVisual)
{
    PixelFormat chosen;
    for (auto depths = xcb_screen_allowed_depths_iterator(screen); depths.rem; xcb_depth_next(&depths)) {
        for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem; xcb_visualtype_next(&visuals)) {
            const QImage::Format format = imageFormat(setup, depths.data->depth, *visuals.data);
            if (format == QImage::Format_Invalid)
                continue;
            const PixelFormat candidate{visuals.data->visual_id, depths.data->depth, format};
            if (candidate.visual == hostVisual)
                return candidate;
            const bool better = chosen.format == QImage::Format_Invalid
                || (chosen.format == QImage::Format_RGB16 && format == QImage::Format_RGB32);
            if (better)
                chosen = candidate;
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

class X11Canvas final : public HostCanvas
{
public:
    X11Canvas(xcb_connection_t *c, xcb_window_t window, xcb_colormap_t colormap, const PixelFormat &format,
              const QSize &size)
        : m_c(c)
        , m_window(window)
        , m_colormap(colormap)
        , m_format(format)
    {
        m_gc = xcb_generate_id(m_c);
        const uint32_t noExposures = 0;
        xcb_create_gc(m_c, m_gc, m_window, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
        const xcb_query_extension_reply_t *shm = xcb_get_extension_data(m_c, &xcb_shm_id);
        m_shared = shm && shm->present;
        // Requests longer than this are refused: frames without shared
        // memory go in bands of rows that fit (in 4-byte units).
        m_maximumRequestBytes = std::size_t(xcb_get_maximum_request_length(m_c)) * 4;
        makeFrame(size);
    }

    ~X11Canvas() override
    {
        takeBack();
        // The window may be gone with its host: its errors are of no interest.
        xcb_discard_reply(m_c, xcb_destroy_window_checked(m_c, m_window).sequence);
        xcb_free_gc(m_c, m_gc);
        if (m_colormap != XCB_COLORMAP_NONE)
            xcb_free_colormap(m_c, m_colormap);
        freeSegment();
        xcb_flush(m_c);
    }

    void resize(const QSize &size) override
    {
        if (size.isEmpty() || size == m_frame.size())
            return;
        const uint32_t extent[] = {uint32_t(size.width()), uint32_t(size.height())};
        xcb_discard_reply(m_c, xcb_configure_window_checked(m_c, m_window,
                                                            XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                                                            extent).sequence);
        takeBack();
        makeFrame(size);
    }

    bool isSeen() override { return !m_gone && windowSeen(m_window); }

    QImage &frame() override
    {
        takeBack();
        return m_frame;
    }

    void present() override
    {
        if (m_gone || m_frame.isNull())
            return;
        const uint16_t width = uint16_t(m_frame.width());
        const uint16_t height = uint16_t(m_frame.height());
        if (m_segment != 0) {
            m_pending = xcb_shm_put_image_checked(m_c, m_window, m_gc, width, height, 0, 0, width, height, 0, 0,
                                                  m_format.depth, XCB_IMAGE_FORMAT_Z_PIXMAP, 0, m_segment, 0);
        } else {
            // Bands of whole rows, each one request (24 bytes of header).
            const int bytesPerLine = m_frame.bytesPerLine();
            const int rowsPerBand = std::max<int>(1, int((m_maximumRequestBytes - 24) / std::size_t(bytesPerLine)));
            for (int top = 0; top < height; top += rowsPerBand) {
                const int rows = std::min(rowsPerBand, height - top);
                if (m_pending)
                    xcb_discard_reply(m_c, m_pending->sequence);
                m_pending = xcb_put_image_checked(m_c, XCB_IMAGE_FORMAT_Z_PIXMAP, m_window, m_gc, width,
                                                  uint16_t(rows), 0, int16_t(top), 0, m_format.depth,
                                                  uint32_t(rows * bytesPerLine), m_frame.constScanLine(top));
            }
        }
        xcb_flush(m_c);
    }

private:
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

    void makeFrame(const QSize &size)
    {
        freeSegment();
        m_frame = QImage();
        // The scan lines of both formats are padded to 32 bits, as QImage
        // pads them.
        const int bytesPerLine = (size.width() * (m_format.format == QImage::Format_RGB32 ? 4 : 2) + 3) & ~3;
        const std::size_t bytes = std::size_t(bytesPerLine) * std::size_t(size.height());
        if (m_shared && attachSegment(bytes))
            m_frame = QImage(m_memory, size.width(), size.height(), bytesPerLine, m_format.format);
        else
            m_frame = QImage(size, m_format.format);
        m_frame.fill(Qt::black);
    }

    bool attachSegment(std::size_t bytes)
    {
        const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
        if (id == -1)
            return false;
        void *memory = shmat(id, nullptr, 0);
        const xcb_shm_seg_t segment = xcb_generate_id(m_c);
        // A server that is not on this machine cannot attach it.
        const bool attached = memory != reinterpret_cast<void *>(-1)
            && !failed(m_c, xcb_shm_attach_checked(m_c, segment, uint32_t(id), 0));
        // Freed by the system once both sides have let it go.
        shmctl(id, IPC_RMID, nullptr);
        if (!attached) {
            if (memory != reinterpret_cast<void *>(-1))
                shmdt(memory);
            m_shared = false; // never again: plain requests from now on
            return false;
        }
        m_segment = segment;
        m_memory = static_cast<uchar *>(memory);
        return true;
    }

    void freeSegment()
    {
        if (m_segment == 0)
            return;
        xcb_shm_detach(m_c, m_segment);
        shmdt(m_memory);
        m_segment = 0;
        m_memory = nullptr;
    }

    xcb_connection_t *m_c;
    xcb_window_t m_window;
    xcb_colormap_t m_colormap;
    PixelFormat m_format;
    xcb_gcontext_t m_gc = 0;
    bool m_shared = false;
    std::size_t m_maximumRequestBytes = 0;
    xcb_shm_seg_t m_segment = 0;
    uchar *m_memory = nullptr;
    QImage m_frame;
    std::optional<xcb_void_cookie_t> m_pending; // the frame's last request, not yet known done
    bool m_gone = false;
};

} // namespace

std::unique_ptr<HostCanvas> openHostCanvas(HostHandle host)
{
    xcb_connection_t *c = connection();
    const xcb_window_t parent = windowId(host);
    if (!c || parent == XCB_WINDOW_NONE)
        return nullptr;
    Reply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, xcb_get_geometry(c, parent), nullptr));
    Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, parent), nullptr));
    if (!geometry || !attributes || attributes->_class != XCB_WINDOW_CLASS_INPUT_OUTPUT)
        return nullptr;
    const xcb_setup_t *setup = xcb_get_setup(c);
    const xcb_screen_t *screen = screenOf(setup, geometry->root);
    if (!screen)
        return nullptr;
    const PixelFormat format = choosePixelFormat(setup, screen, attributes->visual);
    if (format.format == QImage::Format_Invalid)
        return nullptr;

    // A window of another visual than its parent's needs a colormap and a
    // border pixel of its own. No background: the frames cover it all, and
    // the server does not clear it first.
    xcb_colormap_t colormap = XCB_COLORMAP_NONE;
    if (format.visual != attributes->visual) {
        colormap = xcb_generate_id(c);
        xcb_create_colormap(c, XCB_COLORMAP_ALLOC_NONE, colormap, screen->root, format.visual);
    }
    const xcb_window_t window = xcb_generate_id(c);
    const uint32_t values[] = {XCB_BACK_PIXMAP_NONE, 0, colormap != XCB_COLORMAP_NONE ? colormap : uint32_t(XCB_COPY_FROM_PARENT)};
    const QSize size(geometry->width, geometry->height);
    const bool made = !failed(c, xcb_create_window_checked(c, format.depth, window, parent, 0, 0,
                                                             uint16_t(size.width()), uint16_t(size.height()), 0,
                                                             XCB_WINDOW_CLASS_INPUT_OUTPUT, format.visual,
                                                             XCB_CW_BACK_PIXMAP | XCB_CW_BORDER_PIXEL | XCB_CW_COLORMAP,
                                                             values));
    if (!made) {
        if (colormap != XCB_COLORMAP_NONE)
            xcb_free_colormap(c, colormap);
        return nullptr;
    }
    xcb_map_window(c, window);
    return std::make_unique<X11Canvas>(c, window, colormap, format, size);
}

} // namespace platform
