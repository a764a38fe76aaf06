// Korvanel.scr: the screen saver's entry point. Builds the application
// object, chooses the mode from the command line and runs the event loop.

#include "qtapplication.h"
#include "startup.h"

#include <QIcon>

int main(int argc, char *argv[])
{
    QtApplication app(argc, argv);
    app.setWindowIcon(QIcon(QStringLiteral(":/icon/korvanel.png")));

    const Launch launch = chooseMode(QCoreApplication::arguments());
    switch (launch.mode) {
    case Mode::Run:
    case Mode::Preview:
    case Mode::Configure:
        // The windows of each mode arrive with the views and dialogs.
        return 0;
    }
    return app.exec();
}
