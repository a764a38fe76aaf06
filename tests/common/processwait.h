#pragma once

// Waiting in end-to-end tests, on X11 and under Windows alike: for a
// condition to hold and for a process to end.

#include <QElapsedTimer>
#include <QProcess>
// QTest::qWait is the core library's: the X session helper, which the
// benchmarks use too, waits without linking Qt Test.
#include <QtCore/qtestsupport_core.h>

#include <functional>
#include <type_traits>

namespace korvanel::test {

// Polls condition (while processing events) until it holds or the time is up.
inline bool waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QTest::qWait(100);
    }
    return true;
}

// Waits for a process to end; true when it ended with code 0 by itself.
// What it did instead is printed.
inline bool endsWithZero(QProcess &process, int timeoutMs)
{
    if (process.state() != QProcess::NotRunning && !process.waitForFinished(timeoutMs)) {
        qWarning("the process is still running after %d ms", timeoutMs);
        return false;
    }
    if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return true;
    if (process.exitStatus() == QProcess::CrashExit)
        qWarning("the process ended by signal %d", process.exitCode());
    else
        qWarning("the process ended with %d", process.exitCode());
    return false;
}

} // namespace korvanel::test

// For a check of what another process shows (a server's windows, a grab, a
// host's picture), in place of QTRY_VERIFY_WITH_TIMEOUT and
// QTRY_COMPARE_WITH_TIMEOUT: those read it once more after it held and
// fail where it moved on in between (a window listed, then a splash gone).
// These pass on the reading that held; a failure shows the last value read.
// For test functions (Qt Test's), which they return from on failure.
#define KORVANEL_TRY_VERIFY(condition, timeoutMs) \
    QVERIFY2(korvanel::test::waitFor([&] { return bool(condition); }, (timeoutMs)), #condition)

#define KORVANEL_TRY_COMPARE(actual, expected, timeoutMs) \
    do { \
        std::decay_t<decltype(actual)> korvanelRead{}; \
        korvanel::test::waitFor([&] { return (korvanelRead = (actual)) == (expected); }, (timeoutMs)); \
        if (!QTest::qCompare(korvanelRead, expected, #actual, #expected, __FILE__, __LINE__)) \
            return; \
    } while (false)
