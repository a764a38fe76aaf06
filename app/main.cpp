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

#include <QIcon>
#include <QScreen>
#include <QSharedPointer>
#include <QSplashScreen>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>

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
    const QIcon icon = platform::windowIcon();
    if (!icon.isNull())
        app.setWindowIcon(icon);

    QVector<QSharedPointer<QSplashScreen>> splashes;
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
    }
    switch (launch.mode) {
    case Mode::Run: {
        const QImage logo(QStringLiteral(":/image/korvanel.png"));
        const QVector<Monitor> monitors = saverMonitors();
        splashes.resize(monitors.size());
        windows.resize(monitors.size());
        for (int i = 0; i < monitors.size(); ++i) {
            const QRect geometry = monitors.at(i).geometry;
            splashes[i].reset(new QSplashScreen(splashPicture(logo, geometry, monitors.at(i).ratio)));
            splashes[i]->show();
            windows[i].reset(new MainWindow);
            // A window goes full screen on the screen that holds its
            // position; made as large as the screen from the start, it is
            // never laid out, drawn and resized at a smaller size first.
            windows[i]->setGeometry(geometry);
        }
        // A window manager keeps a full-screen window as large as its screen
        // when the screen changes size (a monitor's mode changed, a nested
        // server resized); without one the windows follow it themselves.
        const auto followMonitors = [&windows] {
            const QVector<Monitor> monitors = saverMonitors();
            for (int i = 0; i < std::min(windows.size(), monitors.size()); ++i)
                windows[i]->setGeometry(monitors.at(i).geometry);
        };
        for (QScreen *screen : QGuiApplication::screens())
            QObject::connect(screen, &QScreen::geometryChanged, &app, followMonitors);
        platform::followScreenSize(&app, followMonitors);
        // Shown from inside the event loop: finish() handles events while it
        // waits for a window, and input that ends the saver must find a loop
        // to leave. Every window is shown before any splash waits, so that
        // each holds the clock before any frame can start it: the screens
        // begin the sequence together.
        QTimer::singleShot(0, &app, [&] {
            for (const QSharedPointer<MainWindow> &window : qAsConst(windows))
                window->showFullScreen();
            for (int i = 0; i < windows.size(); ++i) {
                splashes[i]->finish(windows[i].data());
                // Its picture and its window's pixels are of no more use.
                splashes[i].reset();
            }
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
    case Mode::Configure:
        // Modeless: the process ends when the dialog closes, and deleting
        // the dialog writes the settings.
        dialog = std::make_unique<QtDialogSetting>();
        dialog->show();
        break;
    }

    const int code = loop ? app.exec() : 0;
    splashes.clear();
    windows.clear();
    dialog.reset();
    preview.reset();
    return code;
}
