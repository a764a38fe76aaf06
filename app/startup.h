#pragma once

// What start-up decides before it opens a window: the mode a command line
// selects, what becomes of the toolkit's fatal messages until the
// application object stands, the splash picture for a screen, and the
// monitors the saver covers.

#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QVector>

enum class Mode {
    Run,       // full screen on every screen
    Preview,   // inside the host window whose handle follows the switch
    Configure, // the settings dialog
};

struct Launch
{
    Mode mode = Mode::Configure;
    quintptr host = 0; // preview mode only: the host's native window handle
};

// Chooses the mode from QCoreApplication::arguments() (element 0 is the
// program). Only the second character of the first argument counts: /s, -S
// and /save alone select run mode; /p followed by a handle selects preview
// mode; everything else, /c and /c:1234 among it, selects configure mode.
Launch chooseMode(const QStringList &args);

// Outside Windows, whose hosts never pass them, --help and --version alone
// are answered as on any terminal, before any mode: the text to print (the
// modes and the options of the XScreenSaver hack; "Korvanel" and the
// version). Empty for every other command line.
QString terminalAnswer(const QStringList &args);

// While on, a fatal message of the toolkit (no display to connect to, no
// platform plugin that starts) ends the program with "cannot open display"
// and the toolkit's reason on stderr and exit code 1, instead of an abort.
// On from before the application object is built until it stands.
void exitOnStartupFailure(bool on);

// The size of the splash logo on a screen of the given geometry: at most
// nine tenths of the screen's width, never enlarged, aspect ratio kept.
QSize logoTargetSize(const QSize &image, const QRect &screen);

// The splash picture for a screen: the logo at logoTargetSize() in the
// screen's device-independent pixels, scaled smoothly to the screen's
// device pixels (devicePixelRatio of them each).
QPixmap splashPicture(const QImage &logo, const QRect &screen, qreal devicePixelRatio);

// A monitor the saver covers: its geometry in the toolkit's coordinates and
// its device pixel ratio.
struct Monitor
{
    QRect geometry;
    qreal ratio;
};

// Every monitor: the toolkit's screens, or the display server's own list
// where it reports more than the toolkit sees.
QVector<Monitor> saverMonitors();
