// Korvanel.scr: the screen saver's entry point. Builds the application
// object, chooses the mode from the command line, opens that mode's windows
// and runs the event loop.

#include "drawingprofile.h"
#include "mainwindow.h"
#include "platform.h"
#include "preview.h"
#include "qtapplication.h"
#include "qtdialogsetting.h"
#include "startup.h"

#include <QEvent>
#include <QIcon>
#include <QPointer>
#include <QScreen>
#include <QSharedPointer>
#include <QSplashScreen>
#include <QThreadPool>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {
// Input that reaches a splash ends the saver as the windows' does: a window
// manager may give a splash the keyboard while the windows are still coming.
class SplashInput : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::Wheel:
            if (!qtApp->manualClose())
                QCoreApplication::exit(0);
            return true;
        default:
            return QObject::eventFilter(watched, event);
        }
    }
};
} // namespace

int main(int argc, char *argv[])
{
    // Answered before any display is opened, as a terminal program does.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const QString answer = terminalAnswer(arguments);
    if (!answer.isEmpty()) {
        std::fputs(answer.toLocal8Bit().constData(), stdout);
        return 0;
    }

    platform::keepHeapLean();
    platform::configureToolkit();
    if (DrawingProfile::softwareRequested())
        platform::useSoftwareOpenGL();
    // The visuals draw with the fixed-function pipeline of desktop OpenGL.
    // Toolkit builds that choose their GL at run time (the official ones for
    // Windows) could otherwise pick OpenGL ES through ANGLE, which has none;
    // asked for desktop GL, they fall back to their software renderer where
    // the system's driver fails, and the visuals reach it through the context.
    QCoreApplication::setAttribute(Qt::AA_UseDesktopOpenGL);
    exitOnStartupFailure(true);
    QtApplication app(argc, argv);
    exitOnStartupFailure(false);

    QVector<QPointer<QSplashScreen>> splashes; // until each closes itself
    QVector<QSharedPointer<MainWindow>> windows;
    std::unique_ptr<QtDialogSetting> dialog;
    std::unique_ptr<Preview> preview;
    bool loop = true; // false when the mode has nothing to run

    const Launch launch = chooseMode(QCoreApplication::arguments());
    if (!launch.passedOver.isEmpty())
        std::fprintf(stderr, "Korvanel: %s\n", launch.passedOver.toLocal8Bit().constData());
    if (launch.mode != Mode::Configure) {
        const RunChoices choices = chooseRunChoices(qEnvironmentVariable("KORVANEL_OPTIONS"));
        for (const QString &problem : choices.problems)
            std::fprintf(stderr, "Korvanel: %s\n", problem.toLocal8Bit().constData());
        applyRunChoices(choices, app);
        // The toolkit spreads the work on a large picture (converting,
        // scaling; not decoding) over a pool of threads, one per processor,
        // made on first use. For the saver's few pictures, made at the start
        // and between stages, making and waking them all costs more
        // processor time than the work itself: one thread does it at the
        // cost of the work alone.
        QThreadPool::globalInstance()->setMaxThreadCount(1);
    }
    switch (launch.mode) {
    case Mode::Run: {
        // Premultiplied once, in place, as the splash's smooth scaling and
        // its pixmap take it: not converted into a copy for each monitor.
        QImage logo(QStringLiteral(":/image/korvanel.png"));
        logo.convertTo(QImage::Format_ARGB32_Premultiplied);
        const QVector<Monitor> monitors = saverMonitors();
        // A Wayland compositor places a splash where it likes (sway: all on
        // the output in focus), gives it the keyboard as it appears and takes
        // it back when it goes, and a key that comes then is lost.
        const bool splashesPlaced = !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
        for (const Monitor &monitor : monitors) {
            windows.append(QSharedPointer<MainWindow>::create());
            // A window goes full screen on the screen that holds its
            // position; made as large as the screen from the start, it is
            // never laid out, drawn and resized at a smaller size first.
            windows.last()->setGeometry(monitor.geometry);
            if (!splashesPlaced)
                continue;
            auto *splash = new QSplashScreen(splashPicture(logo, monitor.geometry, monitor.ratio));
            splash->setAttribute(Qt::WA_DeleteOnClose);
            splash->installEventFilter(new SplashInput(splash));
            splash->show();
            splashes.append(splash);
            // The splash goes when its window shows its first frame, or
            // goes itself; nothing waits for it. (A wait for each window in
            // turn held back input that ends the saver by as much.)
            QObject::connect(windows.last().data(), &QOpenGLWidget::frameSwapped, splash, &QWidget::close);
            QObject::connect(windows.last().data(), &QObject::destroyed, splash, &QWidget::close);
        }
        // A window manager keeps a full-screen window as large as its screen
        // when the screen changes size (a monitor's mode changed, a nested
        // server resized); without one the windows follow it themselves. A
        // window stays on its monitor where that is still there; the others
        // take the monitors left without one; a monitor added while the
        // saver plays gets a window of its own, which joins the sequence
        // where it stands; a window without a monitor goes.
        const auto followMonitors = [&windows] {
            QVector<QRect> uncovered;
            for (const Monitor &monitor : saverMonitors())
                uncovered.append(monitor.geometry);
            QVector<QSharedPointer<MainWindow>> loose;
            for (const QSharedPointer<MainWindow> &window : qAsConst(windows))
                if (!uncovered.removeOne(window->geometry()))
                    loose.append(window);
            for (const QSharedPointer<MainWindow> &window : qAsConst(loose)) {
                if (uncovered.isEmpty()) {
                    windows.removeOne(window);
                    continue;
                }
                window->setGeometry(uncovered.takeFirst());
            }
            for (const QRect &geometry : qAsConst(uncovered)) {
                windows.append(QSharedPointer<MainWindow>::create());
                windows.last()->setGeometry(geometry);
                // Shown from the event loop, as the first ones.
                QTimer::singleShot(0, windows.last().data(), &QWidget::showFullScreen);
            }
        };
        const auto followScreen = [&app, followMonitors](QScreen *screen) {
            QObject::connect(screen, &QScreen::geometryChanged, &app, followMonitors);
        };
        for (QScreen *screen : QGuiApplication::screens())
            followScreen(screen);
        QObject::connect(&app, &QGuiApplication::screenAdded, &app, [followMonitors, followScreen](QScreen *screen) {
            followScreen(screen);
            followMonitors();
        });
        // Once the toolkit has moved the window of a screen taken away.
        QObject::connect(&app, &QGuiApplication::screenRemoved, &app, followMonitors, Qt::QueuedConnection);
        platform::followScreenSize(&app, followMonitors);
        // Shown from inside the event loop, where input that ends the saver
        // finds a loop to leave. Every window is shown before any draws, so
        // that each holds the clock before any frame can start it: the
        // screens begin the sequence together.
        QTimer::singleShot(0, &app, [&windows] {
            for (const QSharedPointer<MainWindow> &window : qAsConst(windows))
                window->showFullScreen();
        });
        break;
    }
    case Mode::Preview:
        preview = std::make_unique<Preview>(launch.host);
        if (preview->isHosted())
            preview->show();
        else
            loop = false; // nowhere to draw: done, as when the host goes away
        break;
    case Mode::Configure: {
        // The dialogs show the icon; the saver's windows, full screen or in
        // a host, have nowhere to show one, and do not decode it.
        const QIcon icon = platform::windowIcon();
        if (!icon.isNull())
            app.setWindowIcon(icon);
        // Modeless: the process ends when the dialog closes, and deleting
        // the dialog writes the settings.
        dialog = std::make_unique<QtDialogSetting>();
        dialog->show();
        break;
    }
    }

    const int code = loop ? app.exec() : 0;
    for (QSplashScreen *splash : qAsConst(splashes))
        delete splash;
    windows.clear();
    dialog.reset();
    preview.reset();
    return code;
}
