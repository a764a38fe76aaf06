#include "qtkorvanel.h"

#include "glfunctions.h"
#include "hostcanvas.h"
#include "platform.h"
#include "qtapplication.h"
#include "qtgeometrysquare.h"
#include "qtstillpicture.h"
#include "qtvisualcrawl.h"

#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFramebufferObject>
#include <QPainter>
#include <QScreen>
#include <QWindow>
#include <QtMath>

#include <cstring>
#include <utility>

namespace {

// Rows read top row first (GL_MESA_pack_invert).
constexpr GLenum packInvertMesa = 0x8758;

// So many logical inches high, with the proportions of the widget's screen.
QSize inchesHigh(const QWidget *widget, int inches)
{
    const QSize screenSize = widget->screen()->size();
    return QSize(widget->logicalDpiX() * screenSize.width() / screenSize.height(), widget->logicalDpiY()) * inches;
}

QString cannotPlayMessage()
{
    return QtKorvanel::tr("This computer's OpenGL cannot play the live view.");
}

} // namespace

QtKorvanel::QtKorvanel(QWidget *parent, Qt::WindowFlags flags, const DrawingProfile &profile)
    : QOpenGLWidget(parent, flags)
    , m_profile(profile)
{
    setObjectName(QStringLiteral("QtKorvanel"));
    // No version or profile is asked for, so the context keeps the
    // fixed-function pipeline. Samples smooth the edges of the receding
    // logo and the tilted text; every picture's edge is a transparent border
    // of its texture, so they smooth almost nothing that is seen, and a
    // renderer on the processor goes without them.
    QSurfaceFormat surfaceFormat = format();
    surfaceFormat.setSamples(m_profile.samples);
    setFormat(surfaceFormat);
    // The toolkit lays the window's other widgets over the view through the
    // alpha of its backing store, and a screen of fewer than 24 bits (16 on
    // an old X server) gives the store no alpha: the view would stay black
    // under it. There the view goes on top, opaque as everywhere.
    if (screen()->depth() < 24)
        setAttribute(Qt::WA_AlwaysStackOnTop);
    m_square = new QtGeometrySquare(this);
    m_crawl = new QtVisualCrawl(m_square, this, m_profile);
    // The view's first frame on screen lets the clock start: until then
    // it stands at 0, so that the intro begins at its beginning in front of
    // the user, however slow the start (the driver's first shaders included).
    // The first frame goes out before any picture is decoded (the intro is
    // black at 0); the intro's is loaded as soon as it is out.
    connect(this, &QOpenGLWidget::frameSwapped, this, [this] {
        if (std::exchange(m_framePresented, true))
            return;
        qtApp->releaseClock(this);
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!m_playable || !context())
                    return;
                makeCurrent();
                m_crawl->loadPictures();
                doneCurrent();
            },
            Qt::QueuedConnection);
    });
    // The framebuffer keeps the last frame, where the crawl leaves most of
    // the star field as it is (a driver may otherwise discard it between
    // frames); a framebuffer made anew holds nothing of it.
    setUpdateBehavior(QOpenGLWidget::PartialUpdate);
    connect(this, &QOpenGLWidget::resized, m_crawl, &QtVisualCrawl::redrawAll);
}

QtKorvanel::~QtKorvanel()
{
    // The crawl's textures and the square's buffers go in this view's
    // context; the crawl first, since its visuals draw on the square.
    makeCurrent();
    m_resolved.reset();
    delete m_crawl;
    delete m_square;
    doneCurrent();
    qtApp->releaseClock(this);
}

QWidget *QtKorvanel::createLiveView(QWidget *parent)
{
    if (openGLRenderer().available)
        return new QtKorvanel(parent);
    qWarning("Korvanel: no OpenGL context could be made: the live view cannot play");
    auto *still = new QtStillPicture(cannotPlayMessage(), parent);
    still->setFixedSize(inchesHigh(still, 2));
    return still;
}

QSize QtKorvanel::minimumSizeHint() const
{
    return inchesHigh(this, 1);
}

QSize QtKorvanel::sizeHint() const
{
    return inchesHigh(this, 2);
}

bool QtKorvanel::isSeen() const
{
    const QWindow *shown = window()->windowHandle();
    return shown && shown->isExposed() && platform::windowSeen(window()->winId()) && platform::displayPoweredOn();
}

void QtKorvanel::timerEvent(QTimerEvent *event)
{
    QOpenGLWidget::timerEvent(event);
    nextFrame();
}

void QtKorvanel::drawInto(std::unique_ptr<platform::HostCanvas> canvas)
{
    m_canvas = std::move(canvas);
    m_canvasDamage.lose();
}

void QtKorvanel::resizeCanvas(const QSize &size, const QSize &frameSize)
{
    if (!m_canvas)
        return;
    // The canvas may make its frame anew, black: the next is read whole.
    m_canvas->resize(size, frameSize);
    m_canvasDamage.lose();
}

QSize QtKorvanel::logicalSizeFor(const QSize &pixels) const
{
    // Before the view has a window of its own the toolkit gives the largest
    // ratio of any screen, and never less than 1: the screen's is the one
    // the window will have.
    const QWindow *window = windowHandle();
    const qreal ratio = window ? window->devicePixelRatio() : screen()->devicePixelRatio();
    return QSize(qCeil(pixels.width() / ratio), qCeil(pixels.height() / ratio));
}

void QtKorvanel::nextFrame()
{
    if (m_canvas) {
        nextCanvasFrame();
        return;
    }
    // Whatever the timer: the toolkit merges the updates into one paint. A
    // frame nobody can see is not drawn; the ticks go on, so the first one
    // after the view can be seen again draws the moment the clock gives.
    if (m_playable && isSeen())
        update();
}

void QtKorvanel::showEvent(QShowEvent *event)
{
    QOpenGLWidget::showEvent(event);
    // The toolkit makes the view's context as it shows the view. Without
    // one (an X server without GLX, say) no frame can be drawn, and asking
    // for them would only repeat the toolkit's complaint at every frame:
    // the ticks then ask for none.
    if (!isValid() && !size().isEmpty() && m_playable) {
        m_playable = false;
        static bool told = false;
        if (!std::exchange(told, true))
            qWarning("Korvanel: no OpenGL context could be made: the sequence cannot play");
        showStillPicture();
    }
    if (m_playable && !m_framePresented)
        qtApp->holdClock(this);
    else
        qtApp->releaseClock(this);
    platform::watchDisplayPower(window()->winId());
    // About 25 frames a second, from one timer however often the view is
    // shown: the animation follows the clock, not the frames.
    if (!m_frameTimer)
        m_frameTimer = startTimer(40, Qt::CoarseTimer);
}

void QtKorvanel::initializeGL()
{
    initializeOpenGLFunctions();
    // The visuals draw with the fixed-function pipeline and the buffer
    // objects of OpenGL 1.5. An older context (Windows' own renderer on a
    // machine without a graphics driver offers 1.1) gets a still picture,
    // painted without OpenGL, and a view that asks for no more frames.
    if (!fixedFunctions(this)) {
        m_playable = false;
        qtApp->releaseClock(this);
        qWarning("Korvanel: this computer's OpenGL %s cannot play the sequence (it needs OpenGL 1.5)",
                 reinterpret_cast<const char *>(glGetString(GL_VERSION)));
        // Not from inside the paint that initialises GL.
        QMetaObject::invokeMethod(this, &QtKorvanel::showStillPicture, Qt::QueuedConnection);
        return;
    }
    // The state every visual finds on entry and leaves on exit, and the
    // square they all draw on, made ready here alone.
    setBaseState(this);
    m_square->initializeGL();
    m_crawl->initializeGL();
}

void QtKorvanel::showStillPicture()
{
    // The live view of the settings dialog says why it stands still.
    const QString message = isWindow() ? QString() : cannotPlayMessage();
    auto *still = new QtStillPicture(message, this);
    // Without any context, the view's window goes unseen: the toolkit
    // composes it with OpenGL. A view on top would hide the picture. A
    // native window of the picture's own is flushed as it is, above.
    if (!isValid() || testAttribute(Qt::WA_AlwaysStackOnTop))
        still->setAttribute(Qt::WA_NativeWindow);
    still->setGeometry(rect());
    still->show();
}

void QtKorvanel::resizeEvent(QResizeEvent *event)
{
    QOpenGLWidget::resizeEvent(event);
    if (auto *still = findChild<QtStillPicture *>(QString(), Qt::FindDirectChildrenOnly))
        still->setGeometry(rect());
}

void QtKorvanel::paintGL()
{
    // A frame drawn for the toolkit to show, over the whole framebuffer
    // (device pixels, counted as the toolkit counts them); the canvas's copy
    // does not get it.
    m_canvasDamage.lose();
    paintFrame(QRect(0, 0, int(width() * devicePixelRatioF()), int(height() * devicePixelRatioF())));
}

void QtKorvanel::paintFrame(const QRect &viewport)
{
    glViewport(viewport.x(), viewport.y(), viewport.width(), viewport.height());
    // The crawl clears what it needs to (the depth the logo and the text
    // left included); the framebuffer keeps the last frame for the star
    // field it can keep.
    if (m_playable) {
        m_crawl->setViewport(viewport);
        m_crawl->paintGL();
    } else {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
}

void QtKorvanel::nextCanvasFrame()
{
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
            m_canvasDamage.lose();
            changed = frame.rect();
        }
    }
    m_canvas->present(changed);
    // The frame is on screen (the sequence's clock starts with the first).
    emit frameSwapped();
}

QRect QtKorvanel::readFrame(QImage &frame)
{
    makeCurrent();
    QOpenGLExtraFunctions *gl = context()->extraFunctions();
    const int width = std::min(frame.width(), int(this->width() * devicePixelRatioF()));
    const int height = std::min(frame.height(), int(this->height() * devicePixelRatioF()));
    const QRect viewport(0, 0, width, height);
    paintFrame(viewport);

    // Only what the frame changed is read, where the canvas's frame holds
    // the rest from the last one (read at this size); in GL's pixels, from
    // the bottom left.
    const bool whole = m_canvasDamage.begin(viewport);
    const QRect read = whole || !m_playable ? viewport : m_crawl->changedRect();
    m_canvasDamage.end(read, QRect());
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
