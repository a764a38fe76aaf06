#include "preview.h"

#include "hostcanvas.h"
#include "qtstillpicture.h"

#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFramebufferObject>
#include <QPainter>

#include <cstring>

namespace {
constexpr int hostCheckInterval = 1000; // ms
// Rows read top row first (GL_MESA_pack_invert).
constexpr GLenum packInvertMesa = 0x8758;
} // namespace

Preview::Preview(platform::HostHandle host, QWidget *parent)
    : QtKorvanel(parent, Qt::SubWindow | Qt::FramelessWindowHint)
    , m_host(host)
{
    setObjectName(QStringLiteral("Preview"));

    m_canvas = platform::openHostCanvas(m_host);
    if (m_canvas) {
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
        if (!platform::hostExists(m_host) || (m_canvas && !m_canvas->exists())) {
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
        if (m_canvas)
            m_canvas->resize(client);
        setGeometry(QRect(QPoint(0, 0), client));
    });
}

Preview::~Preview()
{
    if (m_resolved) {
        makeCurrent();
        m_resolved.reset();
        doneCurrent();
    }
}

void Preview::showEvent(QShowEvent *event)
{
    QtKorvanel::showEvent(event);
    m_hostTimer.start(hostCheckInterval);
}

void Preview::nextFrame()
{
    if (!m_canvas) {
        QtKorvanel::nextFrame();
        return;
    }
    if (!m_canvas->isSeen() || !platform::displayPoweredOn())
        return;
    QImage &frame = m_canvas->frame();
    QRect changed;
    if (isPlayable()) {
        changed = readFrame(frame);
    } else if (frame.size() != m_stillSize) {
        // What stands in for the sequence, painted once for each size; the
        // canvas keeps it.
        if (auto *still = findChild<QtStillPicture *>(QString(), Qt::FindDirectChildrenOnly)) {
            QPainter painter(&frame);
            still->render(&painter);
            m_stillSize = frame.size();
            m_readSize = QSize();
            changed = frame.rect();
        }
    }
    m_canvas->present(changed);
    // The frame is on screen (the sequence's clock starts with the first).
    emit frameSwapped();
}

QRect Preview::readFrame(QImage &frame)
{
    makeCurrent();
    QOpenGLExtraFunctions *gl = context()->extraFunctions();
    const int width = std::min(frame.width(), int(this->width() * devicePixelRatioF()));
    const int height = std::min(frame.height(), int(this->height() * devicePixelRatioF()));
    glViewport(0, 0, width, height);
    paintGL();

    // Only what the frame changed is read, where the canvas's frame holds
    // the rest from the last one (read at this size); in GL's pixels, from
    // the bottom left.
    const QRect viewport(0, 0, width, height);
    const bool kept = m_readSize == QSize(width, height) && frame.size() == m_frameSize;
    const QRect read = kept ? changedRect(viewport) : viewport;
    m_readSize = QSize(width, height);
    m_frameSize = frame.size();
    if (read.isEmpty()) {
        doneCurrent();
        return QRect();
    }

    // A multisampled framebuffer cannot be read: its samples are resolved
    // into one of single samples first.
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    if (samples > 0) {
        if (!m_resolved || m_resolved->size() != QSize(width, height))
            m_resolved = std::make_unique<QOpenGLFramebufferObject>(width, height);
        gl->glBindFramebuffer(GL_READ_FRAMEBUFFER, defaultFramebufferObject());
        gl->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_resolved->handle());
        gl->glBlitFramebuffer(read.left(), read.top(), read.right() + 1, read.bottom() + 1, read.left(), read.top(),
                              read.right() + 1, read.bottom() + 1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        gl->glBindFramebuffer(GL_FRAMEBUFFER, m_resolved->handle());
    }

    // The rows go where they lie in the frame, top row first: the read
    // box's top row is the frame's row height - 1 - read.bottom(). Rows as
    // long as the frame's, which are padded to 4 bytes.
    const QRect target(read.left(), height - 1 - read.bottom(), read.width(), read.height());
    const bool rgb32 = frame.format() == QImage::Format_RGB32;
    const int bytesPerPixel = rgb32 ? 4 : 2;
    uchar *first = frame.scanLine(target.top()) + target.left() * bytesPerPixel;
    const bool invert = context()->hasExtension(QByteArrayLiteral("GL_MESA_pack_invert"));
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ROW_LENGTH, frame.bytesPerLine() / bytesPerPixel);
    if (invert)
        glPixelStorei(packInvertMesa, GL_TRUE);
    glReadPixels(read.left(), read.top(), read.width(), read.height(), rgb32 ? GL_BGRA : GL_RGB,
                 rgb32 ? GL_UNSIGNED_INT_8_8_8_8_REV : GL_UNSIGNED_SHORT_5_6_5, first);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    if (invert)
        glPixelStorei(packInvertMesa, GL_FALSE);
    gl->glBindFramebuffer(GL_FRAMEBUFFER, defaultFramebufferObject());
    doneCurrent();

    if (!invert) {
        // OpenGL gives the bottom row first.
        const std::size_t bytes = std::size_t(target.width() * bytesPerPixel);
        const std::size_t offset = std::size_t(target.left() * bytesPerPixel);
        m_row.resize(bytes);
        for (int top = target.top(), bottom = target.bottom(); top < bottom; ++top, --bottom) {
            std::memcpy(m_row.data(), frame.scanLine(top) + offset, bytes);
            std::memcpy(frame.scanLine(top) + offset, frame.scanLine(bottom) + offset, bytes);
            std::memcpy(frame.scanLine(bottom) + offset, m_row.data(), bytes);
        }
    }
    return target;
}
