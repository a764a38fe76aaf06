#pragma once

// Figures of a process from /proc (Linux): memory in KiB, processor time in
// ms, -1 when unknown. In /proc/<pid>/status VmHWM is the peak resident
// memory and VmRSS the resident memory now; in /proc/<pid>/smaps_rollup
// Anonymous is the resident memory that no file backs (the heap, the stacks,
// the driver's buffers).

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <unistd.h>

#include <cstdio>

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

// The processor time a process has had so far, user and system, all its
// threads: ms. /proc/<pid>/stat counts it in clock ticks, utime and stime,
// its 14th and 15th fields; the 2nd, the command name, is in parentheses and
// may hold spaces, so the fields are read from the last ')' on.
inline double procCpuMs(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (pid <= 0 || !file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray stat = file.readAll();
    const int nameEnd = stat.lastIndexOf(')');
    unsigned long long user = 0, system = 0;
    if (nameEnd < 0
        || std::sscanf(stat.constData() + nameEnd + 1, " %*c %*d %*d %*d %*d %*d %*lu %*lu %*lu %*lu %*lu %llu %llu",
                       &user, &system) != 2)
        return -1;
    return double(user + system) * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

// The processor time of a process's threads now alive, to the nanosecond
// (the first field of /proc/<pid>/task/<tid>/schedstat): ms. For a start-up
// of a tenth of a second, where the clock ticks of procCpuMs() (10 ms) are
// too coarse; the time of threads that have ended is not in it.
inline double procThreadsCpuMs(qint64 pid)
{
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    if (pid <= 0 || !tasks.exists())
        return -1;
    unsigned long long ns = 0;
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile file(tasks.filePath(task + QStringLiteral("/schedstat")));
        unsigned long long onCpu = 0;
        if (file.open(QIODevice::ReadOnly) && std::sscanf(file.readAll().constData(), "%llu", &onCpu) == 1)
            ns += onCpu;
    }
    return double(ns) / 1e6;
}
