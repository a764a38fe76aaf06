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
    if (!canvas() && isPlayable() && profile().framesThroughCanvas)
        drawInto(platform::openHostCanvas(winId()));
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QtKorvanel::resizeEvent(event);
    if (canvas())
        resizeCanvas(size() * devicePixelRatioF(), size() * devicePixelRatioF());
}
