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

#include <optional>

class QtApplication;

enum class Mode {
    Run,       // full screen on every screen
    Preview,   // inside the host window whose handle follows the switch
    Configure, // the settings dialog
};

struct Launch
{
    Mode mode = Mode::Configure;
    quintptr host = 0; // preview mode only: the host's native window handle
    // A line for standard error where the command line selects configure
    // mode without asking for it (an unknown option, /p without a window):
    // what was passed over. Empty otherwise.
    QString passedOver;
};

// Chooses the mode from QCoreApplication::arguments() (element 0 is the
// program). Only the second character of the first argument counts: /s, -S
// and /save alone select run mode; /p followed by a handle selects preview
// mode; everything else, /c and /c:1234 among it, selects configure mode,
// and what is neither nothing nor /c is said to be passed over.
Launch chooseMode(const QStringList &args);

// Outside Windows, whose hosts never pass them, --help and --version alone
// are answered as on any terminal, before any mode: the text to print (the
// modes and the options of the XScreenSaver hack; "Korvanel" and the
// version). Empty for every other command line.
QString terminalAnswer(const QStringList &args);

// One run's choices over the stored settings: the XScreenSaver hack's own
// options, which its launcher passes on in the environment variable
// KORVANEL_OPTIONS (Korvanel.scr's own command line stays the screen-saver
// protocol's). They hold for the saver's run and its preview only, and are
// never stored.
struct RunChoices
{
    std::optional<int> episode; // 0..8
    std::optional<bool> episodeFixed;
    std::optional<bool> customizedText;
    // One line for standard error for each option passed over: unknown, or
    // its value malformed.
    QStringList problems;
};

// Reads the options, separated by white space: --episode N (1..9; also
// --episode=N), --move-on, --keep-episode, --own-text, --episode-text. The
// last of two that disagree holds.
RunChoices chooseRunChoices(const QString &options);

// Puts the choices in place of the stored settings, in the application
// object only.
void applyRunChoices(const RunChoices &choices, QtApplication &app);

// While on, a fatal message of the toolkit (no display to connect to, no
// platform plugin that starts) ends the program with "cannot open display"
// and the toolkit's reason on stderr and exit code 1, instead of an abort.
// On from before the application object is built until it stands.
void exitOnStartupFailure(bool on);

// What that ending says on stderr, from the platform plugins the toolkit
// tried (QT_QPA_PLATFORM, ';' between them) and the Wayland and X11
// displays it tried to reach: "cannot open display" and which of them.
QString startupFailureMessage(const QByteArray &platforms, const QByteArray &waylandDisplay, const QByteArray &display);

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
