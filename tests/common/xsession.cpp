#include "xsession.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QThread>

#include <sys/types.h>
#include <unistd.h>

XSession::XSession(const QStringList &screens, bool windowManager, int dpi)
{
    // -displayfd: the server picks a free display and writes its number on
    // the given descriptor (here our end of a pipe: stdout). -noreset: as a
    // desktop's server, it stays up when its last client leaves; otherwise
    // it resets then, and a client connecting in that moment (the next host
    // window of a test) is turned away.
    m_server = std::make_unique<QProcess>();
    QStringList arguments{QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                          QStringLiteral("tcp"), QStringLiteral("-dpi"), QString::number(dpi), QStringLiteral("-noreset")};
    if (screens.size() > 1)
        arguments << QStringLiteral("+xinerama") << QStringLiteral("-extension") << QStringLiteral("RANDR");
    for (int i = 0; i < screens.size(); ++i)
        arguments << QStringLiteral("-screen") << QString::number(i) << screens.at(i);
    // Its messages (the keymap compiler's warnings at every keymap change)
    // go to a file: a pipe that nobody reads would fill up and stop the
    // server in the middle of a test.
    m_server->setStandardErrorFile(m_config.filePath(QStringLiteral("xvfb.log")));
    m_server->start(QStringLiteral("Xvfb"), arguments);
    if (!m_server->waitForStarted(5000))
        return;
    QByteArray number;
    QElapsedTimer timer;
    timer.start();
    while (!number.contains('\n') && timer.elapsed() < 10000 && m_server->state() == QProcess::Running) {
        m_server->waitForReadyRead(200);
        number += m_server->readAllStandardOutput();
    }
    if (!number.contains('\n'))
        return;
    m_display = QLatin1Char(':') + QString::fromLatin1(number.trimmed());

    if (windowManager) {
        // The manager claims the screen first and manages windows only once
        // it has set up its desktops; the work area is among the last things
        // it publishes. On a loaded machine (the sanitizer build) that can
        // take many seconds. A manager that gave up, or has shown nothing
        // for 20 s, is started again: a session without one leaves
        // full-screen windows small. What it says goes to a file, reported
        // when it never gets ready.
        const QString log = m_config.filePath(QStringLiteral("openbox.log"));
        m_windowManager = std::make_unique<QProcess>();
        m_windowManager->setProcessEnvironment(environment());
        m_windowManager->setStandardOutputFile(log, QIODevice::Append);
        m_windowManager->setStandardErrorFile(log, QIODevice::Append);
        QElapsedTimer waiting;
        waiting.start();
        QElapsedTimer sinceStart;
        bool ready = false;
        while (!ready && waiting.elapsed() < 60000) {
            if (m_windowManager->state() != QProcess::NotRunning && sinceStart.elapsed() > 20000) {
                m_windowManager->kill();
                m_windowManager->waitForFinished(3000);
            }
            if (m_windowManager->state() == QProcess::NotRunning) {
                m_windowManager->start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
                m_windowManager->waitForStarted(5000);
                sinceStart.start();
            }
            ready = run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_WORKAREA")})
                        .contains(QLatin1Char('='));
            if (!ready)
                QThread::msleep(100);
        }
        if (!ready) {
            QFile said(log);
            said.open(QIODevice::ReadOnly);
            qWarning("no window manager in the session on %s; openbox said: %s", qPrintable(m_display),
                     said.readAll().right(2000).constData());
        }
    }
}

XSession::~XSession()
{
    for (QProcess *process : {m_windowManager.get(), m_server.get()}) {
        if (process)
            stop(*process);
    }
}

void XSession::stop(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(3000))
        process.kill();
    process.waitForFinished(1000);
}

void XSession::paintRoot(quint32 rgb) const
{
    const QString colour = QStringLiteral("#%1").arg(rgb, 6, 16, QLatin1Char('0'));
    run(QStringLiteral("xsetroot"), {QStringLiteral("-solid"), colour});
}

QProcessEnvironment XSession::environment() const
{
    QProcessEnvironment environment = saverEnvironment(m_display, m_config.path());
    for (const QString &name : m_variables.keys()) {
        const QString value = m_variables.value(name);
        if (value.isEmpty())
            environment.remove(name);
        else
            environment.insert(name, value);
    }
    return environment;
}

void XSession::setVariable(const QString &name, const QString &value)
{
    m_variables.insert(name, value);
}

void XSession::mergeResources(const QByteArray &resources) const
{
    QProcess xrdb;
    xrdb.setProcessEnvironment(environment());
    xrdb.start(QStringLiteral("xrdb"), {QStringLiteral("-merge")});
    xrdb.waitForStarted(5000);
    xrdb.write(resources);
    xrdb.closeWriteChannel();
    xrdb.waitForFinished(10000);
}

QProcessEnvironment saverEnvironment(const QString &display, const QString &configFolder)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configFolder);
    environment.remove(QStringLiteral("XAUTHORITY"));
    environment.remove(QStringLiteral("XSCREENSAVER_WINDOW"));
    // In a sanitizer build the saver checks memory errors but not leaks: the
    // toolkit unloads its plugins at exit, and their static data would then
    // reach the leak checker from an unknown module. The libraries the saver
    // is made of are leak-checked inside the other test programs.
    if (environment.contains(QStringLiteral("ASAN_OPTIONS")))
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
                           environment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
    return environment;
}

static QString settingsPath(const QString &folder)
{
    return folder + QStringLiteral("/Korvanel/Korvanel.conf");
}

void XSession::writeSettings(const QVariantMap &values) const
{
    QSettings settings(settingsPath(m_config.path()), QSettings::IniFormat);
    for (auto it = values.begin(); it != values.end(); ++it)
        settings.setValue(it.key(), it.value());
}

QByteArray XSession::settingsFile() const
{
    QFile file(settingsPath(m_config.path()));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void XSession::writeSettingsFile(const QByteArray &content) const
{
    const QString path = settingsPath(m_config.path());
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(content);
}

QVariantMap XSession::readSettings() const
{
    // A fresh read of the file each time: another process wrote it.
    QSettings settings(settingsPath(m_config.path()), QSettings::IniFormat);
    settings.sync();
    QVariantMap values;
    for (const QString &key : settings.allKeys())
        values.insert(key, settings.value(key));
    return values;
}

namespace {

// Runs a tool in the environment given and returns what it printed; what it
// said on standard error goes to *errors when asked for. False in *answered
// where it gave no answer in time.
QString runTool(const QProcessEnvironment &environment, const QString &program, const QStringList &arguments,
                int timeoutMs, QByteArray *errors = nullptr, bool *answered = nullptr)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    const bool finished = process.waitForFinished(timeoutMs);
    if (answered)
        *answered = finished;
    if (!finished) {
        // A server that answers no one for this long is itself the fault
        // a test is after; said here, since the caller sees only no output.
        qWarning("%s %s: no answer in %d ms", qPrintable(program), qPrintable(arguments.join(QLatin1Char(' '))),
                 timeoutMs);
        process.kill();
        process.waitForFinished(1000);
        return QString::fromLocal8Bit(process.readAllStandardOutput());
    }
    const QByteArray said = process.readAllStandardError();
    if (process.exitStatus() == QProcess::CrashExit)
        qWarning("%s %s ended by signal %d: %s", qPrintable(program), qPrintable(arguments.join(QLatin1Char(' '))),
                 process.exitCode(), said.constData());
    if (errors)
        *errors = said;
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

} // namespace

QString XSession::run(const QString &program, const QStringList &arguments, int timeoutMs) const
{
    return runTool(environment(), program, arguments, timeoutMs);
}

QString walkWindows(const QProcessEnvironment &environment, const QString &program, const QStringList &arguments)
{
    for (int walk = 0; walk < 20; ++walk) {
        QByteArray errors;
        bool answered = false;
        const QString printed = runTool(environment, program, arguments, 10000, &errors, &answered);
        // An X error is said as "X Error of failed request" (Xlib's, as in
        // xdotool) or "X Error: 9: Bad Drawable" (xwininfo's); xdotool
        // search also ends with 1 where it found nothing, without either.
        // xwininfo asked about a window by id that is gone says so too.
        if (!answered)
            return QString();
        if (!errors.contains("X Error") || errors.contains("No such window"))
            return printed;
    }
    return QString();
}

QString XSession::walk(const QString &program, const QStringList &arguments) const
{
    return walkWindows(environment(), program, arguments);
}

QList<quint32> XSession::visibleWindows(qint64 pid) const
{
    QList<quint32> windows;
    const QString out = walk(QStringLiteral("xdotool"),
                             {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                              QString::number(pid)});
    for (const QString &line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        windows << line.trimmed().toUInt();
    // Only the process's own top windows: a native child widget is an X
    // window of the process too, inside one of them.
    static const QRegularExpression parentLine(QStringLiteral("Parent window id: (0x[0-9a-fA-F]+)"));
    QList<quint32> top;
    for (quint32 window : windows) {
        const QString tree = walk(QStringLiteral("xwininfo"), {QStringLiteral("-children"), QStringLiteral("-id"),
                                                               QString::number(window)});
        bool ok = false;
        const quint32 parent = parentLine.match(tree).captured(1).toUInt(&ok, 16);
        if (!ok || !windows.contains(parent))
            top << window;
    }
    return top;
}

QRect XSession::geometry(quint32 window) const
{
    // xwininfo reports the absolute position of the window itself, not of a
    // frame the window manager may have added.
    const QString out = run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window)});
    auto field = [&out](const char *name) {
        const QRegularExpression re(QStringLiteral("%1:\\s*(-?\\d+)").arg(QLatin1String(name)));
        return re.match(out).captured(1).toInt();
    };
    return QRect(field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"), field("Height"));
}

QImage XSession::grab(quint32 window) const
{
    QProcess process;
    process.setProcessEnvironment(environment());
    process.start(QStringLiteral("import"), {QStringLiteral("-window"), QString::number(window), QStringLiteral("png:-")});
    process.waitForFinished(15000);
    return QImage::fromData(process.readAllStandardOutput(), "PNG");
}

std::unique_ptr<QProcess> XSession::startSaver(const QStringList &arguments) const
{
    auto saver = std::make_unique<QProcess>();
    saver->setProcessEnvironment(environment());
    saver->setProcessChannelMode(QProcess::ForwardedChannels);
    saver->start(QStringLiteral(KORVANEL_EXECUTABLE), arguments);
    saver->waitForStarted(5000);
    return saver;
}

std::unique_ptr<QProcess> XSession::startDialog(const QStringList &arguments, quint32 *dialog) const
{
    std::unique_ptr<QProcess> saver = startSaver(arguments);
    const qint64 pid = saver->processId();
    quint32 shown = 0;
    waitFor([&] {
        const QList<quint32> windows = visibleWindows(pid);
        const quint32 focus = run(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus")}).toUInt();
        if (windows.size() == 1 && windows.contains(focus))
            shown = focus;
        return shown != 0;
    }, 30000);
    if (!shown)
        saver.reset();
    else if (dialog)
        *dialog = shown;
    return saver;
}

std::unique_ptr<QProcess> XSession::startFullScreen(const QList<QRect> &screens, QList<quint32> *shown) const
{
    std::unique_ptr<QProcess> saver = startSaver({QStringLiteral("/s")});
    const qint64 pid = saver->processId();
    const auto focus = [this] { return run(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus")}).trimmed(); };
    const bool covered = waitFor([&] {
        const QList<quint32> windows = visibleWindows(pid);
        if (windows.size() != screens.size())
            return false;
        for (quint32 window : windows)
            if (!screens.contains(geometry(window)))
                return false;
        if (!windows.contains(focus().toUInt()))
            return false;
        if (shown)
            *shown = windows;
        return true;
    }, 60000);
    if (!covered) {
        // What the session shows instead, for the failure report.
        qWarning("saver %s", saver->state() == QProcess::Running
                                 ? "running"
                                 : qPrintable(QStringLiteral("ended with %1").arg(saver->exitCode())));
        for (quint32 window : visibleWindows(pid)) {
            const QRect r = geometry(window);
            qWarning("window %u at %d,%d %dx%d", window, r.x(), r.y(), r.width(), r.height());
        }
        qWarning("focus %s", qPrintable(focus()));
        saver.reset();
    }
    return saver;
}

