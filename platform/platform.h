#pragma once

// The operating-system layer of Korvanel.
//
// Everything the program asks of the operating system goes through these
// functions (and the preview's canvas, hostcanvas.h): where the user's
// settings live, the host window of the preview, the displays' power, and
// the facts about the machine shown in the About dialog. There is one
// implementation written against the Win32 API (win/, with the Qt-free
// win32.cpp) and one for Linux and other POSIX systems: posix/ for what asks
// nothing of the display server, x11/ for the X server, wayland/ for the
// start in a Wayland session. No other code of the program calls an OS API.
// Tests stand in for the system through testhooks.h.

#include <QtGlobal>
#include <QIcon>
#include <QPair>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>

namespace platform {

// A native window handle as the screen-saver protocol passes it: an HWND on
// Windows, an X window id on X11. Widened with zeros to pointer width.
using HostHandle = quintptr;

// The per-user settings store for a registry path
// ("HKEY_CURRENT_USER\Software\<application>"): on Windows that key in the
// registry, elsewhere the INI file <config folder>/<application>/<application>.conf,
// where <application> is the last element of the path.
//
// Reads the values of keys without decoding anything a hand-edited store
// could make dangerous: a text comes back as a QString (texts with commas
// whole), a number the registry keeps as a number (DWORD, QWORD) as a
// qint64, and a key that is absent, of another type or a serialized value
// ("@Variant(...)") as an invalid QVariant. Nothing else is interpreted; the
// caller decides what a value means.
QVariantMap readUserSettings(const QString &registryPath, const QStringList &keys);

// Writes the values (bool, int or QString), in order, leaving every other
// value in the store as it was. Empty when written; otherwise why not, in a
// sentence for the user, and the store is left as it was.
QString writeUserSettings(const QString &registryPath, const QVector<QPair<QString, QVariant>> &values);

// The icon for the program's windows. On Windows none: the toolkit then gives
// every window the executable's icon group IDI_ICON1 with all its sizes,
// which an icon set by the program would replace. Elsewhere the PNG from the
// resources.
QIcon windowIcon();

// Preview host operations. A handle that names no window makes each of them
// fail: reparent returns false, the size is empty, the window does not exist.
// Reparenting also fails where the host cannot hold a child window, and
// always on X11, where OpenGL never draws into a window of the host's tree
// (the preview's frames go into a canvas there, see hostcanvas.h).
bool reparentIntoHost(quintptr childWindow, HostHandle host);
QSize hostClientSize(HostHandle host);
bool hostExists(HostHandle host);

// Whether a top-level window of ours can be seen: shown with all its
// ancestors (a preview whose host is hidden cannot), not minimised, and on
// X11 not wholly covered by other windows. The first call for a window
// starts watching it for being covered. False for a window that is gone;
// true where the system cannot tell.
bool windowSeen(quintptr window);

// Whether the displays are powered on, as the system says: Windows' display
// state notifications (a window must be watched for them), the DPMS
// extension on X11. True where the system does not tell (an X server
// without DPMS, such as Xvfb).
bool displayPoweredOn();
// Asks the system to tell a window of ours when the displays go off and on
// again. Once per window is enough; more calls change nothing.
void watchDisplayPower(quintptr window);

// The monitors the display server reports, in device pixels, where it
// reports more than the toolkit's screens: X11's Xinerama heads when RandR
// tells fewer (a nested or older server). Empty otherwise: the toolkit's
// screens are then every monitor.
QList<QRect> extraMonitors(int screens);

// The whole screen's size in device pixels as the display server has it
// now: on X11 the root window's. Empty where the toolkit's screens always
// follow the server (Windows, Wayland).
QSize screenSize();

// Calls changed (on the GUI thread, while context lives) each time the
// display server announces that its screen changed size, once the toolkit
// was asked to learn its monitors again. Needed on X11, where a server may
// announce a new size without the monitor changes (a nested server whose
// window was resized tells its monitors only when asked) that the toolkit
// waits for; changed then finds the new size in screenSize().
void followScreenSize(QObject *context, std::function<void()> changed);

// Makes large blocks of memory (pictures, textures) go back to the system
// as soon as they are freed, rather than stay in the process as free room
// of its heap: the pictures of the sequence come and go with its stages,
// and a saver runs for hours. Call once, before anything is allocated.
void keepHeapLean();

// Configures the toolkit before the application object is built. Its font
// engine is one that every font of the system can go through without harm:
// the fallback search for a character the chosen fonts lack may reach any
// of them, whatever text the user typed, pasted or stored. On X11 it makes
// no System V shared memory of its own: its probe of the server's MIT-SHM
// creates a segment that a kill in that moment (a host stopping a preview
// it just started) would leave in the system for good, and our windows
// draw through OpenGL or are small. It never grabs the X server. In a
// Wayland session where no platform was chosen, it runs on Wayland, or
// through Xwayland where the toolkit has no Wayland plugin.
void configureToolkit();

// Makes OpenGL draw on the processor, for a machine whose graphics driver
// fails: Mesa's software renderer on X11 and Wayland. Before the toolkit
// starts. On Windows nothing: the toolkit falls back to software where the
// driver cannot make a context.
void useSoftwareOpenGL();

// Processor brand string from the CPUID instruction, trimmed; empty when the
// processor has none (or is not x86).
QString processorBrand();

// Nominal clock of processor 0 in MHz; 0 when unknown.
int processorClockMHz();

// Physically installed memory in KiB and the memory the system can use in
// bytes; -1 for an amount the system does not report.
qint64 installedMemoryKiB();
qint64 usableMemoryBytes();

} // namespace platform
