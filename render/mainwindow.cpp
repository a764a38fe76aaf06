#include "mainwindow.h"

#include "qtapplication.h"

#include <QCursor>
#include <QScreen>
#include <QTimer>

namespace {
// How long a window manager may take to put a new window full screen, in ms.
constexpr int fullScreenGrace = 1000;

// Move events a window tolerates before they end the saver: a window that
// appears under the pointer receives a few without anyone touching the mouse.
constexpr qint32 tolerableMoves = 10;

void endUnlessManualClose()
{
    if (!qtApp->manualClose())
        QCoreApplication::exit(0);
}
} // namespace

MainWindow::MainWindow(QWidget *parent)
    : QtKorvanel(parent, Qt::WindowStaysOnTopHint)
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

void MainWindow::showEvent(QShowEvent *event)
{
    QtKorvanel::showEvent(event);
    // A window manager may miss the full-screen state a window is mapped
    // with and leave it a small window in the middle of the screen. Asked
    // again once the window is up, it does not.
    QTimer::singleShot(fullScreenGrace, this, [this] {
        if (isFullScreen() && screen() && geometry() != screen()->geometry()) {
            setWindowState(windowState() & ~Qt::WindowFullScreen);
            setWindowState(windowState() | Qt::WindowFullScreen);
        }
    });
}
