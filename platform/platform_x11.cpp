// Linux/X11 implementation of the platform layer: settings in the user's
// configuration folder, the preview host as an X window reached through xcb
// on the toolkit's own connection, and machine facts from /proc and /sys.

#include "platform.h"
#include "conffile.h"
#include "cpuidbrand.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QX11Info>

#include <xcb/xcb.h>

#include <cstdlib>

namespace platform {

// "HKEY_CURRENT_USER\Software\Korvanel" -> ~/.config/Korvanel/Korvanel.conf,
// where the toolkit's QSettings keeps an application's settings as well.
static QString settingsFile(const QString &registryPath)
{
    const QString application = registryPath.section(QLatin1Char('\\'), -1);
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/')
        + application + QLatin1Char('/') + application + QStringLiteral(".conf");
}

QVariantMap readUserSettings(const QString &registryPath, const QStringList &keys)
{
    const ConfFile file(settingsFile(registryPath));
    QVariantMap values;
    for (const QString &key : keys)
        values.insert(key, file.value(key));
    return values;
}

void writeUserSettings(const QString &registryPath, const QVector<QPair<QString, QVariant>> &values)
{
    ConfFile file(settingsFile(registryPath));
    for (const auto &value : values)
        file.setValue(value.first, value.second);
    file.save();
}

QIcon windowIcon()
{
    return QIcon(QStringLiteral(":/icon/korvanel.png"));
}

// The toolkit's connection, so that our requests are ordered after the ones
// that created our own windows. Null when the toolkit does not run on X11.
static xcb_connection_t *connection()
{
    return QX11Info::isPlatformX11() ? QX11Info::connection() : nullptr;
}

static xcb_window_t windowId(HostHandle handle)
{
    // X ids are 29 bits; anything wider names no window.
    return handle <= 0x1fffffffu ? static_cast<xcb_window_t>(handle) : XCB_WINDOW_NONE;
}

bool reparentIntoHost(quintptr childWindow, HostHandle host)
{
    xcb_connection_t *c = connection();
    const xcb_window_t parent = windowId(host);
    if (!c || parent == XCB_WINDOW_NONE || !hostExists(host))
        return false;
    xcb_void_cookie_t cookie = xcb_reparent_window_checked(c, static_cast<xcb_window_t>(childWindow),
                                                           parent, 0, 0);
    xcb_generic_error_t *error = xcb_request_check(c, cookie);
    std::free(error);
    return error == nullptr;
}

QSize hostClientSize(HostHandle host)
{
    xcb_connection_t *c = connection();
    const xcb_window_t window = windowId(host);
    if (!c || window == XCB_WINDOW_NONE)
        return QSize(0, 0);
    xcb_generic_error_t *error = nullptr;
    xcb_get_geometry_reply_t *reply = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), &error);
    std::free(error);
    if (!reply)
        return QSize(0, 0);
    const QSize size(reply->width, reply->height);
    std::free(reply);
    return size;
}

bool hostExists(HostHandle host)
{
    xcb_connection_t *c = connection();
    const xcb_window_t window = windowId(host);
    if (!c || window == XCB_WINDOW_NONE)
        return false;
    xcb_generic_error_t *error = nullptr;
    xcb_get_window_attributes_reply_t *reply =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), &error);
    std::free(error);
    std::free(reply);
    return reply != nullptr;
}

QString processorBrand()
{
    return QString::fromLatin1(QByteArray::fromStdString(cpuidBrandString())).trimmed();
}

static QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int processorClockMHz()
{
    // cpufreq gives kHz: the base frequency where the driver knows it, else
    // the maximum. Without cpufreq (virtual machines) /proc/cpuinfo has it.
    for (const char *name : {"base_frequency", "cpuinfo_max_freq"}) {
        bool ok = false;
        const qint64 kHz = readFile(QStringLiteral("/sys/devices/system/cpu/cpu0/cpufreq/")
                                    + QLatin1String(name)).trimmed().toLongLong(&ok);
        if (ok && kHz > 0)
            return static_cast<int>(kHz / 1000);
    }
    static const QRegularExpression mhz(QStringLiteral("^cpu MHz\\s*:\\s*([0-9.]+)"),
                                        QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = mhz.match(QString::fromLatin1(readFile(QStringLiteral("/proc/cpuinfo"))));
    return match.hasMatch() ? qRound(match.captured(1).toDouble()) : 0;
}

qint64 installedMemoryKiB()
{
    // The online memory blocks of the kernel, each block_size_bytes (hex).
    const QString root = QStringLiteral("/sys/devices/system/memory/");
    bool ok = false;
    const qint64 blockBytes = readFile(root + QStringLiteral("block_size_bytes")).trimmed().toLongLong(&ok, 16);
    if (!ok || blockBytes <= 0)
        return -1;
    qint64 online = 0;
    const QStringList blocks = QDir(root).entryList({QStringLiteral("memory*")}, QDir::Dirs);
    for (const QString &block : blocks)
        online += readFile(root + block + QStringLiteral("/state")).trimmed() == "online";
    return online > 0 ? online * blockBytes / 1024 : -1;
}

qint64 usableMemoryBytes()
{
    static const QRegularExpression total(QStringLiteral("^MemTotal:\\s*([0-9]+)\\s*kB"),
                                          QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = total.match(QString::fromLatin1(readFile(QStringLiteral("/proc/meminfo"))));
    return match.hasMatch() ? match.captured(1).toLongLong() * 1024 : -1;
}

} // namespace platform
