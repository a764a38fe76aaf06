// The platform layer outside Windows where it asks nothing of the display
// server: settings in the user's configuration folder (the XDG rules), the
// C library's heap, Mesa's software renderer, and machine facts from Linux's
// /proc and /sys.

#include "platform.h"
#include "conffile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <pwd.h>
#include <unistd.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace platform {

// The user's configuration folder by the XDG base-directory rules:
// $XDG_CONFIG_HOME where it is an absolute path (a relative one is ignored,
// or every working folder would have settings of its own), else .config in
// the home folder, taken from the password database where $HOME is unset or
// relative.
static QString configFolder()
{
    const QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (QDir::isAbsolutePath(configHome))
        return configHome;
    QString home = qEnvironmentVariable("HOME");
    if (!QDir::isAbsolutePath(home)) {
        const passwd *user = getpwuid(getuid());
        home = user && user->pw_dir ? QFile::decodeName(user->pw_dir) : QString();
    }
    return home + QStringLiteral("/.config");
}

// "HKEY_CURRENT_USER\Software\Korvanel" -> ~/.config/Korvanel/Korvanel.conf,
// where the toolkit's QSettings keeps an application's settings as well.
static QString settingsFile(const QString &registryPath)
{
    const QString application = registryPath.section(QLatin1Char('\\'), -1);
    return configFolder() + QLatin1Char('/') + application + QLatin1Char('/') + application + QStringLiteral(".conf");
}

QVariantMap readUserSettings(const QString &registryPath, const QStringList &keys)
{
    const ConfFile file(settingsFile(registryPath));
    QVariantMap values;
    // A key the file does not hold is left out, apart from one it holds with
    // a value that reads as invalid: the caller adds the one and leaves the
    // other as the user wrote it.
    for (const QString &key : keys)
        if (file.contains(key))
            values.insert(key, file.value(key));
    return values;
}

QString writeUserSettings(const QString &registryPath, const QVector<QPair<QString, QVariant>> &values)
{
    ConfFile file(settingsFile(registryPath));
    for (const auto &value : values)
        file.setValue(value.first, value.second);
    return file.save();
}

QIcon windowIcon()
{
    return QIcon(QStringLiteral(":/icon/korvanel.png"));
}

void keepHeapLean()
{
#ifdef __GLIBC__
    // A fixed threshold: glibc would otherwise raise it to the size of each
    // large block freed, and keep the next ones in the heap. 256 KiB is far
    // above what a frame allocates.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

void useSoftwareOpenGL()
{
    qputenv("LIBGL_ALWAYS_SOFTWARE", "1");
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
