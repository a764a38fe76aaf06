#pragma once

// An X session of its own for the end-to-end tests of Korvanel.scr and the
// benchmarks that measure it from outside: an Xvfb server (one or more
// screens), optionally a window manager as every desktop has, and the tools
// to drive it (xdotool) and look at it (ImageMagick's import). The real
// executable runs inside it as a user would start it.

#include "pixels.h"
#include "processwait.h"

#include <QImage>
#include <QProcess>
#include <QRect>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class XSession
{
public:
    // One Xvfb screen per entry ("1280x720x24"); several screens are joined
    // with Xinerama, as a desktop with two monitors shows them.
    // The server tells its screens' physical size as of the given dots per
    // inch.
    explicit XSession(const QStringList &screens = {QStringLiteral("1280x720x24")}, bool windowManager = true,
                      int dpi = 96);
    ~XSession();

    bool isReady() const { return !m_display.isEmpty(); }
    QString display() const { return m_display; }
    // The server's process, whose processor time a benchmark reads.
    qint64 serverPid() const { return m_server->processId(); }

    // Paints the bare screen (the root window) in one colour, 0xRRGGBB, that
    // nothing else draws: a program's first frame then shows as a change
    // from it. It stays for the session: the server does not start afresh
    // when its last client leaves.
    void paintRoot(quint32 rgb) const;

    // The environment for programs in this session: its display and a
    // configuration folder of its own.
    QProcessEnvironment environment() const;
    QString configFolder() const { return m_config.path(); }
    // The way Korvanel.scr draws in this session: "software" or "gpu"
    // (KORVANEL_RENDERER), or as the machine's renderer chooses (empty).
    void setRenderer(const QString &renderer) { setVariable(QStringLiteral("KORVANEL_RENDERER"), renderer); }
    // A variable of the environment of the programs started in the session
    // from now on (a display scale of the toolkit's, say); empty: unset.
    void setVariable(const QString &name, const QString &value);
    // Merges X resources ("Xft.dpi: 144") into the server's, as a desktop's
    // settings daemon sets them.
    void mergeResources(const QByteArray &resources) const;

    // Stores Korvanel's settings as the settings dialog would have.
    void writeSettings(const QVariantMap &values) const;
    QVariantMap readSettings() const;

    // Runs a tool in the session and returns what it printed.
    QString run(const QString &program, const QStringList &arguments, int timeoutMs = 10000) const;
    void xdotool(const QStringList &arguments) const { run(QStringLiteral("xdotool"), arguments); }

    // Runs a tool that walks the server's windows (xdotool search,
    // xwininfo -tree or -children) and returns what it printed in a walk
    // that saw every window it met to the end (see walkWindows()).
    QString walk(const QString &program, const QStringList &arguments) const;

    // The visible windows of a process, as X window ids.
    QList<quint32> visibleWindows(qint64 pid) const;
    QRect geometry(quint32 window) const;
    QImage grab(quint32 window) const;

    // Starts Korvanel.scr with the arguments.
    std::unique_ptr<QProcess> startSaver(const QStringList &arguments) const;

    // Starts Korvanel.scr with the arguments and waits until its one window,
    // the settings dialog, is shown and has the keyboard focus; that window
    // goes to *dialog when given. Null (the saver stopped) when that does
    // not happen in time.
    std::unique_ptr<QProcess> startDialog(const QStringList &arguments, quint32 *dialog = nullptr) const;

    // Starts Korvanel.scr /s and waits until it covers each of the screens
    // with a window of its own, its splash screens are gone and one of its
    // windows has the keyboard focus; those windows go to *windows when
    // given. Null (the saver stopped, what the session shows instead
    // reported) when that does not happen in time.
    std::unique_ptr<QProcess> startFullScreen(const QList<QRect> &screens, QList<quint32> *windows = nullptr) const;

    // The settings file as bytes, and a file written as a person with a text
    // editor would write it.
    QByteArray settingsFile() const;
    void writeSettingsFile(const QByteArray &content) const;

    // Ends a process as the session ends its own: asked to end, killed when
    // it has not within 3 s.
    static void stop(QProcess &process);

private:
    std::unique_ptr<QProcess> m_server;
    std::unique_ptr<QProcess> m_windowManager;
    QString m_display;
    QTemporaryDir m_config;
    QProcessEnvironment m_variables;
};

// The environment for Korvanel.scr on the given display (as DISPLAY names
// it) with the given configuration folder, as XSession::environment() makes
// it: no XAuthority file or XScreenSaver window of the caller's, and in a
// sanitizer build no leak check of the saver (see xsession.cpp).
QProcessEnvironment saverEnvironment(const QString &display, const QString &configFolder);

// Runs a tool that walks an X server's windows (xdotool search, xwininfo
// -tree or -children) in the environment given, and returns what it
// printed. Such a tool asks about one window after another, and a window
// destroyed between its questions (a splash that closes, a dialog's
// tooltip) ends it with an X error, having printed part of the windows or
// none: that is no answer about the windows, and the tool walks them again,
// up to 20 times. A window asked about by id that is gone is an answer.
QString walkWindows(const QProcessEnvironment &environment, const QString &program, const QStringList &arguments);

using korvanel::test::endsWithZero;
using korvanel::test::notAllBlack;
using korvanel::test::waitFor;
