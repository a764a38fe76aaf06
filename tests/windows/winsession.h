#pragma once

// The Windows side of the end-to-end tests of Korvanel.scr: the real
// executable started as the system starts a screen saver, its windows found
// and looked at through the window manager of Windows, keys sent as the
// keyboard sends them, and the settings in the registry read back with the
// system's own reg tool. Under Wine (scripts/test --windows) the tests of a
// session share one fresh Wine prefix on an X server of their own.

#include "pixels.h"
#include "processwait.h"

#include <QImage>
#include <QProcess>
#include <QRect>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>

namespace winsession {

// The registry key of Korvanel's settings.
QString settingsKey();

// Removes Korvanel's settings, so that a test starts from the defaults.
void clearSettings();

// Stores values as the settings dialog does (the toolkit's native format).
void writeSettings(const QVariantMap &values);

// Stores one value of the given registry type ("REG_SZ", "REG_DWORD", ...)
// under a key (the settings key unless told) with the system's reg tool,
// bypassing the toolkit.
bool addRegistryValue(const QString &name, const QString &type, const QString &data,
                      const QString &key = settingsKey());
// Removes one value with the system's reg tool; true when it is gone.
bool deleteRegistryValue(const QString &key, const QString &name);

// The values under a key (the settings key unless told) as the system's reg
// tool lists them: name -> (type, data).
QMap<QString, QPair<QString, QString>> queryRegistry(const QString &key = settingsKey());
// The full names of the keys right below a key, sorted, as reg lists them.
QStringList registrySubkeys(const QString &key);
// Whether the system's reg tool finds a key.
bool registryKeyExists(const QString &key);

// Korvanel.scr, in the build's top folder.
QString saverPath();

// A program the test started with the system's own process functions, not
// QProcess (see runReg() in winsession.cpp), its standard output and error
// the test's. It runs in a job of the system's that ends with the test's
// last handle to it: with the object, or with the test program however that
// ends, so that a test that crashed leaves no program behind holding the
// test runner's output open.
class Process
{
public:
    Process(const QString &program, const QStringList &arguments);
    ~Process();
    Process(const Process &) = delete;
    Process &operator=(const Process &) = delete;

    bool isRunning() const;
    qint64 processId() const { return m_pid; }
    // Waits up to the time given for the program to end; true when it has.
    bool waitForFinished(int timeoutMs);
    // What it ended with (an exception's code for a crash, 0xC0000005 and
    // the like); -1 while it runs or where it never started.
    int exitCode() const;
    void kill();

private:
    void *m_job = nullptr;     // HANDLE
    void *m_process = nullptr; // HANDLE
    qint64 m_pid = 0;
};

// Starts a screen saver (Korvanel.scr of the build unless told) with the
// arguments.
std::unique_ptr<Process> startSaver(const QStringList &arguments, const QString &path = saverPath());

// Runs a command line and waits until its program and every process that
// started from it have ended, as one job of the system: an NSIS uninstaller,
// for one, copies itself to the temporary folder, starts the copy and ends
// at once. Gives the program's own exit code, or -1 when it did not start or
// the time ran out (then all of them are ended).
int runToTheEnd(const QString &commandLine, int timeoutMs);

// The number of images of an icon group resource of an executable; 0 when
// it has no such group.
int iconGroupImages(const QString &executable, const QString &group);
// A string of an executable's string table; empty when it has none.
QString stringResource(const QString &executable, int id);
// A value of an executable's version resource ("FileDescription", ...);
// empty when it has none.
QString versionValue(const QString &executable, const QString &name);

// A program of the tests' folder, started with its standard input and
// output connected to the test.
std::unique_ptr<QProcess> startHelper(const QString &name, const QStringList &arguments = {});

// The visible top-level windows of a process, as window handles.
QList<quintptr> visibleWindows(qint64 pid);
QRect geometry(quintptr window);

// Whether an icon was set on a window itself. A window without one shows its
// window class's icon, which the toolkit loads from the executable's icon
// group. (The class belongs to the other process; its icon cannot be read
// from here.)
bool hasOwnIcon(quintptr window);

// What the screen shows in a rectangle (screen coordinates).
QImage grabScreen(const QRect &rect);
// Whether the image shows the yellow of the logo. The intro is blue on black;
// the logo comes when it ends, in the frame that also lays out the crawl's
// text.
bool showsTheLogo(const QImage &image);

// One key press and release through the system's input queue, as from the
// keyboard: it goes to the foreground window.
void pressKey(quint16 virtualKey);
// Whether a window is the foreground window and has its thread's keyboard
// focus: where keys go.
bool hasKeyboardFocus(quintptr window);
// Asks a window to close, as ALT+F4 does.
void close(quintptr window);

// True when the tests run under Wine rather than on Windows itself.
bool underWine();

using korvanel::test::endsWithZero;
using korvanel::test::notAllBlack;
using korvanel::test::waitFor;

// Waits for a process to end; true when it ended with code 0 by itself.
// What it did instead is printed.
bool endsWithZero(Process &process, int timeoutMs);

// Ends a process that is still running.
void stop(QProcess &process);
void stop(Process &process);

} // namespace winsession
