#include "qtkorvanel.h"

#include "glfunctions.h"
#include "platform.h"
#include "qtapplication.h"
#include "qtgeometrysquare.h"
#include "qtstillpicture.h"
#include "qtvisualcrawl.h"

#include <QScreen>
#include <QWindow>

QtKorvanel::QtKorvanel(QWidget *parent, Qt::WindowFlags flags)
    : QOpenGLWidget(parent, flags)
{
    setObjectName(QStringLiteral("QtKorvanel"));
    // Smooth edges for the receding logo and the tilted text. No version or
    // profile is asked for, so the context keeps the fixed-function pipeline.
    QSurfaceFormat surfaceFormat = format();
    surfaceFormat.setSamples(4);
    setFormat(surfaceFormat);
    m_square = new QtGeometrySquare(this);
    m_crawl = new QtVisualCrawl(m_square, this);
    // The first frame on screen in the process starts the clock: until then
    // it stands at 0, so that the intro begins at its beginning in front of
    // the user, however slow the start (the driver's first shaders included).
    connect(this, &QOpenGLWidget::frameSwapped, qtApp, &QtApplication::startClock);
}

QtKorvanel::~QtKorvanel()
{
    // The crawl's textures and the square's buffers go in this view's
    // context; the crawl first, since its visuals draw on the square.
    makeCurrent();
    delete m_crawl;
    delete m_square;
    doneCurrent();
}

QSize QtKorvanel::minimumSizeHint() const
{
    const QSize screenSize = screen()->size();
    return QSize(logicalDpiX() * screenSize.width() / screenSize.height(), logicalDpiY());
}

QSize QtKorvanel::sizeHint() const
{
    return minimumSizeHint() * 2;
}

bool QtKorvanel::isSeen() const
{
    const QWindow *shown = window()->windowHandle();
    return shown && shown->isExposed() && platform::windowSeen(window()->winId()) && platform::displayPoweredOn();
}

void QtKorvanel::timerEvent(QTimerEvent *event)
{
    QOpenGLWidget::timerEvent(event);
    // Whatever the timer: the toolkit merges the updates into one paint. A
    // frame nobody can see is not drawn; the ticks go on, so the first one
    // after the view can be seen again draws the moment the clock gives.
    if (m_playable && isSeen())
        update();
}

void QtKorvanel::showEvent(QShowEvent *event)
{
    QOpenGLWidget::showEvent(event);
    platform::watchDisplayPower(window()->winId());
    // About 25 frames a second. Each show adds a timer; the extra updates
    // merge, and the animation follows the clock, not the frames.
    startTimer(40, Qt::CoarseTimer);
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
        qWarning("Korvanel: this computer's OpenGL %s cannot play the sequence (it needs OpenGL 1.5)",
                 reinterpret_cast<const char *>(glGetString(GL_VERSION)));
        // Not from inside the paint that initialises GL.
        QMetaObject::invokeMethod(this, &QtKorvanel::showStillPicture, Qt::QueuedConnection);
        return;
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_MULTISAMPLE);
    glEnable(GL_POLYGON_SMOOTH);
    glEnable(GL_TEXTURE_2D);
    glHint(GL_POLYGON_SMOOTH_HINT, GL_NICEST);
    m_square->initializeGL();
    m_crawl->initializeGL();
}

void QtKorvanel::showStillPicture()
{
    // The live view of the settings dialog says why it stands still.
    const QString message = isWindow() ? QString() : tr("This computer's OpenGL cannot play the live view.");
    auto *still = new QtStillPicture(message, this);
    still->setGeometry(rect());
    still->show();
}

void QtKorvanel::resizeEvent(QResizeEvent *event)
{
    QOpenGLWidget::resizeEvent(event);
    if (auto *still = findChild<QtStillPicture *>(QString(), Qt::FindDirectChildrenOnly))
        still->setGeometry(rect());
}

void QtKorvanel::resizeGL(int w, int h)
{
    glViewport(0, 0, w, h);
}

void QtKorvanel::paintGL()
{
    // Every frame starts on cleared colour and depth. The toolkit only
    // invalidates its framebuffer before a frame, and a driver may keep the
    // contents (Mesa's software renderers do): the depth of the last frame
    // would then hide the logo and the text wherever they have moved away.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (m_playable)
        m_crawl->paintGL();
}
