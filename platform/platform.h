#pragma once

// The operating-system layer of Korvanel.
//
// Everything the program asks of the operating system goes through these
// functions: where the user's settings live, the host window of the preview,
// and the facts about the machine shown in the About dialog. There is one
// implementation written against the Win32 API (platform_win.cpp with the
// Qt-free win32.cpp) and one for Linux/X11 (platform_x11.cpp). No other code
// of the program calls an OS API.

#include <QtGlobal>
#include <QIcon>
#include <QSize>
#include <QString>

#include <memory>

class QSettings;

namespace platform {

// A native window handle as the screen-saver protocol passes it: an HWND on
// Windows, an X window id on X11. Widened with zeros to pointer width.
using HostHandle = quintptr;

// Opens the per-user settings store for the given registry path
// ("HKEY_CURRENT_USER\Software\<application>"). On Windows that key in the
// registry; elsewhere <config folder>/<application>/<application>.conf, where
// <application> is the last element of the path. Native format in both cases.
std::unique_ptr<QSettings> openUserSettings(const QString &registryPath);

// The icon for the program's windows. On Windows none: the toolkit then gives
// every window the executable's icon group IDI_ICON1 with all its sizes,
// which an icon set by the program would replace. Elsewhere the PNG from the
// resources.
QIcon windowIcon();

// Preview host operations. A handle that names no window makes each of them
// fail: reparent returns false, the size is empty, the window does not exist.
bool reparentIntoHost(quintptr childWindow, HostHandle host);
QSize hostClientSize(HostHandle host);
bool hostExists(HostHandle host);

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
