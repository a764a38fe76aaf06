#include "mainwindow.h"

#include "hostcanvas.h"
#include "qtapplication.h"

#include <QCursor>

namespace {
// Move events a window tolerates before they end the saver: a window that
// appears under the pointer receives a few without anyone touching the mouse.
constexpr qint32 tolerableMoves = 10;

void endUnlessManualClose()
{
    if (!qtApp->manualClose())
        QCoreApplication::exit(0);
}
} // namespace

MainWindow::MainWindow(QWidget *parent, const DrawingProfile &profile)
    : QtKorvanel(parent, Qt::WindowStaysOnTopHint, profile)
{
    setObjectName(QStringLiteral("MainWindow"));
    setCursor(QCursor(Qt::BlankCursor));
    setAttribute(Qt::WA_MouseTracking);
}

void MainWindow::mousePressEvent(QMouseEvent *event)
{
    QtKorvanel::mousePressEvent(event);
    endUnlessManualClose();
}

void MainWindow::mouseMoveEvent(QMouseEvent *event)
{
    QtKorvanel::mouseMoveEvent(event);
    if (++m_moveCount > tolerableMoves)
        endUnlessManualClose();
}

void MainWindow::keyPressEvent(QKeyEvent *event)
{
    QtKorvanel::keyPressEvent(event);
    endUnlessManualClose();
}

void MainWindow::wheelEvent(QWheelEvent *event)
{
    // A wheel is pressed as a button is (X11 counts it among the buttons),
    // and a user who turns it expects the saver to go.
    QtKorvanel::wheelEvent(event);
    endUnlessManualClose();
}

void MainWindow::showEvent(QShowEvent *event)
{
    QtKorvanel::showEvent(event);
    if (canvas() || !isPlayable() || !profile().framesThroughCanvas)
        return;
    drawInto(platform::openHostCanvas(winId()));
    // The canvas shows every frame, and repaints what is uncovered from the
    // last. The toolkit would compose the view into the window on every
    // expose all the same, with a context, a back buffer and a backing store
    // of the window's size for it, each a frame's memory (8 MiB at
    // 1920x1080): it is told that nothing of the window is its to paint. The
    // view still draws: the canvas reads its framebuffer.
    if (canvas())
        setUpdatesEnabled(false);
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QtKorvanel::resizeEvent(event);
    if (canvas())
        resizeCanvas(size() * devicePixelRatioF(), size() * devicePixelRatioF());
}
