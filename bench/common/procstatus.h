#pragma once

// Figures of a process from /proc (Linux), in KiB, -1 when unknown. In
// /proc/<pid>/status VmHWM is the peak resident memory and VmRSS the
// resident memory now; in /proc/<pid>/smaps_rollup Anonymous is the resident
// memory that no file backs (the heap, the stacks, the driver's buffers).

#include <QFile>
#include <QRegularExpression>

// The "field: N kB" line of a file such as /proc/<pid>/status.
inline qint64 procFileKiB(const QString &path, const char *field)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QRegularExpression line(QStringLiteral("^%1:\\s+(\\d+) kB").arg(QLatin1String(field)),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(QString::fromLatin1(file.readAll()));
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}

// The same of this process's /proc/self/status.
inline qint64 procStatusKiB(const char *field)
{
    return procFileKiB(QStringLiteral("/proc/self/status"), field);
}
