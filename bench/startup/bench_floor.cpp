// The toolkit's floor: the least a Qt 5 program can do and still be a screen
// saver drawn like Korvanel. An empty QOpenGLWidget with 4 samples, redrawn
// by a 40 ms coarse timer, whose paintGL only clears colour and depth.
// bench_startup measures it beside Korvanel.scr: what Korvanel costs above
// this is what its own work costs.
//
//   bench_floor /s            full screen on the primary screen
//   bench_floor /p <id>       inside the X window <id> (decimal), at its size

#include <QApplication>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <QX11Info>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>

namespace {

class FloorView : public QOpenGLWidget
{
public:
    FloorView()
    {
        // As Korvanel asks for its view: the default format with 4 samples.
        QSurfaceFormat surfaceFormat = format();
        surfaceFormat.setSamples(4);
        setFormat(surfaceFormat);
        m_timer.setTimerType(Qt::CoarseTimer);
        m_timer.setInterval(40); // ms: about 25 frames a second, Korvanel's rate
        connect(&m_timer, &QTimer::timeout, this, [this] { update(); });
        m_timer.start();
    }

protected:
    void paintGL() override
    {
        QOpenGLFunctions *gl = context()->functions();
        // Dark grey, not black: bench_startup sees the first frame from
        // outside as the first pixels that are not black, and the screen and
        // the host window it gives us are black before we draw.
        gl->glClearColor(0.25f, 0.25f, 0.25f, 1.0f);
        gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

private:
    QTimer m_timer;
};

// The size of an X window, empty when there is none: the foreign QWindow
// that stands for the host does not know it.
QSize windowSize(xcb_window_t window)
{
    xcb_connection_t *c = QX11Info::connection();
    xcb_get_geometry_reply_t *geometry = c ? xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr) : nullptr;
    const QSize size = geometry ? QSize(geometry->width, geometry->height) : QSize();
    std::free(geometry);
    return size;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication::setAttribute(Qt::AA_UseDesktopOpenGL); // as Korvanel.scr
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    FloorView view;

    if (args.size() == 2 && args.at(1).compare(QLatin1String("/s"), Qt::CaseInsensitive) == 0) {
        view.setGeometry(QGuiApplication::primaryScreen()->geometry());
        view.showFullScreen();
    } else if (args.size() == 3 && args.at(1).compare(QLatin1String("/p"), Qt::CaseInsensitive) == 0) {
        const WId id = WId(args.at(2).toULongLong());
        const QSize size = windowSize(xcb_window_t(id));
        QWindow *host = QWindow::fromWinId(id);
        if (!host || size.isEmpty()) {
            std::fprintf(stderr, "bench_floor: no host window %s\n", qPrintable(args.at(2)));
            return 1;
        }
        // A child of the host from the start, so that the window manager
        // never sees it as a window of its own.
        view.setWindowFlags(Qt::FramelessWindowHint);
        view.winId();
        view.windowHandle()->setParent(host);
        view.setGeometry(QRect(QPoint(0, 0), size));
        view.show();
    } else {
        std::fprintf(stderr, "usage: bench_floor /s | /p <window id>\n");
        return 2;
    }
    return app.exec();
}
