// Windows implementation of the platform layer: the registry through the
// toolkit's native settings format, and the Win32 calls of win32.cpp.

#include "platform.h"
#include "cpuidbrand.h"
#include "win32.h"

#include <QSettings>

namespace platform {

// The caller owns the returned store; destroying it writes out any changes still pending.
std::unique_ptr<QSettings> openUserSettings(const QString &registryPath)
{
    return std::make_unique<QSettings>(registryPath, QSettings::NativeFormat);
}

QIcon windowIcon()
{
    return QIcon();
}

bool reparentIntoHost(quintptr childWindow, HostHandle host)
{
    // A host that names no window is refused before the child's style is touched.
    return win32::setParent(childWindow, host);
}

QSize hostClientSize(HostHandle host)
{
    int width = 0;
    int height = 0;
    // The result can be ignored: a failed call sets both to 0, giving an empty size.
    win32::clientSize(host, &width, &height);
    return QSize(width, height);
}

bool hostExists(HostHandle host)
{
    return win32::isWindow(host);
}

QString processorBrand()
{
    return QString::fromLatin1(QByteArray::fromStdString(cpuidBrandString())).trimmed();
}

int processorClockMHz()
{
    const QSettings processor(QStringLiteral("HKEY_LOCAL_MACHINE\\HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0"),
                              QSettings::NativeFormat);
    // An absent or non-numeric value becomes 0, the header's "unknown".
    return processor.value(QStringLiteral("~MHz"), 0).toInt();
}

qint64 installedMemoryKiB()
{
    return win32::installedMemoryKiB();
}

// Bytes, where installedMemoryKiB() counts KiB: 8 GiB is 8589934592 here, 8388608 there. A failed
// call's -1 passes through unscaled.
qint64 usableMemoryBytes()
{
    return win32::totalPhysicalMemoryBytes();
}

} // namespace platform
