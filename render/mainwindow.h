#pragma once

#include "qtkorvanel.h"

// The full-screen window of run mode, one per screen. It hides the cursor
// and ends the program on any key, any click, a turn of the wheel or
// sustained mouse movement, unless the user chose to close the saver by
// hand.
//
// Where the drawing profile says so (OpenGL drawing in software) and the
// system offers a canvas (X11), the frames go through a canvas over the
// whole window, as the preview's do:
// each frame reads and shows only what changed, where composing the view
// into the window would copy every pixel of every frame twice.
class MainWindow : public QtKorvanel
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr, const DrawingProfile &profile = DrawingProfile::chosen());

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Mouse moves this window has received, never reset: small movements
    // add up over the whole run. The 11th ends the saver.
    qint32 m_moveCount = 0;
};
