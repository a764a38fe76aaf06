// Windows implementation of the platform layer: the registry through the
// toolkit's native settings format, and the Win32 calls of win32.cpp.

#include "platform.h"
#include "displaypower.h"
#include "hostcanvas.h"
#include "storedvalue.h"
#include "win32.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QSet>
#include <QSettings>

namespace platform {

namespace {
// The longest text read from the registry, in UTF-16 units: far above any
// text the program keeps, far below what would strain memory.
constexpr std::size_t maxStoredText = 16 * 1024 * 1024;
} // namespace

QVariantMap readUserSettings(const QString &registryPath, const QStringList &keys)
{
    // The toolkit's registry reader decodes serialized values, so the values
    // are read here with the plain Win32 calls.
    const QString subKey = registryPath.section(QLatin1Char('\\'), 1);
    QVariantMap values;
    for (const QString &key : keys) {
        const win32::RegistryValue stored = win32::readUserValue(subKey.toStdWString(), key.toStdWString(), maxStoredText);
        // A value the key does not hold is left out, apart from one it holds
        // in a form that reads as invalid: the caller adds the one and leaves
        // the other as it is.
        if (stored.kind == win32::RegistryValue::Missing)
            continue;
        QVariant value;
        if (stored.kind == win32::RegistryValue::Text)
            value = fromStoredText(QString::fromStdWString(stored.text));
        else if (stored.kind == win32::RegistryValue::Number)
            value = qint64(stored.number);
        values.insert(key, value);
    }
    return values;
}

QString writeUserSettings(const QString &registryPath, const QVector<QPair<QString, QVariant>> &values)
{
    // Writing through the toolkit decodes nothing: each value is set on its own.
    QSettings settings(registryPath, QSettings::NativeFormat);
    for (const auto &value : values)
        settings.setValue(value.first, value.second);
    settings.sync();
    if (settings.status() != QSettings::NoError)
        return QStringLiteral("the registry key %1 cannot be written").arg(registryPath);
    return QString();
}

QIcon windowIcon()
{
    return QIcon();
}

bool reparentIntoHost(quintptr childWindow, HostHandle host)
{
    return win32::setParent(childWindow, host);
}

QSize hostClientSize(HostHandle host)
{
    int width = 0;
    int height = 0;
    win32::clientSize(host, &width, &height);
    return QSize(width, height);
}

bool hostExists(HostHandle host)
{
    return win32::isWindow(host);
}

std::unique_ptr<HostCanvas> openHostCanvas(HostHandle, const QSize &)
{
    // A window destroyed under the OpenGL driver makes its calls fail and
    // nothing more: the view draws in the preview box with OpenGL itself.
    return nullptr;
}

bool windowSeen(quintptr window)
{
    // Windows composes covered windows too: only hidden or minimised ones
    // show nothing.
    return win32::isShown(window);
}

namespace {

// Keeps the displays' power state from the notifications of the watched
// windows; on until one says otherwise.
class DisplayStateFilter : public QAbstractNativeEventFilter
{
public:
    bool on = true;

    bool nativeEventFilter(const QByteArray &eventType, void *message, long *) override
    {
        bool reported = true;
        if (eventType == "windows_generic_MSG" && win32::displayStateMessage(message, &reported))
            on = reported;
        return false;
    }
};

DisplayStateFilter &displayState()
{
    // Never deleted: the event dispatcher it is installed in may be gone
    // before static objects are destroyed.
    static DisplayStateFilter *filter = new DisplayStateFilter;
    return *filter;
}

} // namespace

bool systemDisplayPoweredOn()
{
    return displayState().on;
}

void watchDisplayPower(quintptr window)
{
    static QSet<quintptr> watched;
    if (watched.isEmpty())
        QCoreApplication::instance()->installNativeEventFilter(&displayState());
    if (watched.contains(window))
        return;
    watched.insert(window);
    win32::watchDisplayState(window);
}

void keepHeapLean()
{
    // Nothing to do: the Windows heap takes large blocks straight from the
    // system and gives them back when they are freed.
}

void useSoftwareOpenGL()
{
    // The toolkit chooses its OpenGL at run time and falls back to software
    // where the system's driver cannot make a context.
}

QSize screenSize()
{
    return QSize();
}

void followScreenSize(QObject *, std::function<void()>)
{
    // The toolkit's screens follow every change of the displays.
}

QList<QRect> extraMonitors(int)
{
    // The toolkit's screens are Windows' own monitor list.
    return {};
}

void configureToolkit()
{
    // The toolkit's GDI engine crashes on a font with a character map and no
    // outlines (a colour bitmap font such as Noto Color Emoji): it reads the
    // outline metrics without checking that the system gave any. FreeType
    // reads such a font as it is. An explicit choice of the user stands.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "windows:fontengine=freetype");
}

int processorClockMHz()
{
    const QSettings processor(QStringLiteral("HKEY_LOCAL_MACHINE\\HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0"),
                              QSettings::NativeFormat);
    return processor.value(QStringLiteral("~MHz"), 0).toInt();
}

qint64 installedMemoryKiB()
{
    return win32::installedMemoryKiB();
}

qint64 usableMemoryBytes()
{
    return win32::totalPhysicalMemoryBytes();
}

} // namespace platform
