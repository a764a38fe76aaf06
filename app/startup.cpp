/*
 * Turns the command line and an options text into plain values that main acts on, and supplies the
 * splash picture, the monitor list and the message handler used while the toolkit starts. The
 * parsing functions print nothing themselves: what they could not use comes back as text for the
 * caller to report. terminalAnswer and the handler work without an application object, while
 * applyRunChoices, splashPicture and saverMonitors need one. The handler switched in by
 * exitOnStartupFailure shares one variable with it, the handler it replaced.
 */
#include "startup.h"

#include "platform.h"
#include "qtapplication.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>

#include <cstdio>
#include <cstdlib>

// Needs at least two arguments, so callers test args.size() first. The leading character is not
// looked at and the rest is ignored: /s, -S and /screen all count as s.
static bool switchIs(const QStringList &args, QChar letter)
{
    const QString &first = args.at(1);
    return first.size() >= 2 && first.at(1).toLower() == letter;
}

Launch chooseMode(const QStringList &args)
{
    Launch launch;
    // The counts are part of the match: "/s extra" and a lone "/p" both fall through to the last
    // branch and are reported there, with launch.mode left as Launch initialises it.
    if (args.size() == 2 && switchIs(args, QLatin1Char('s'))) {
        launch.mode = Mode::Run;
    } else if (args.size() >= 3 && switchIs(args, QLatin1Char('p'))) {
        launch.mode = Mode::Preview;
        // Not a decimal number, or wider than 32 bits: 0, which names no window.
        launch.host = args.at(2).toUInt();
    } else if (args.size() >= 2 && !switchIs(args, QLatin1Char('c'))) {
        launch.passedOver = QStringLiteral("passed over \"%1\", which is none of /s, /p <window> and /c: "
                                           "the settings dialog opens")
                                .arg(args.mid(1).join(QLatin1Char(' ')));
    }
    return launch;
}

QString terminalAnswer(const QStringList &args)
{
#ifdef Q_OS_WIN
    Q_UNUSED(args)
    return QString();
#else
    // Only a lone, exactly spelled option is answered. An empty result tells the caller to go on
    // starting up.
    if (args.size() != 2)
        return QString();
    if (args.at(1) == QLatin1String("--version"))
        return QStringLiteral("Korvanel " KORVANEL_VERSION "\n");
    if (args.at(1) != QLatin1String("--help"))
        return QString();
    return QStringLiteral(
        "Usage: Korvanel.scr [/s | /p <window> | /c]\n"
        "       Korvanel.scr --help | --version\n"
        "\n"
        "Korvanel, a screen saver: an intro picture, a logo receding over a star field,\n"
        "then a block of yellow text crawling away.\n"
        "\n"
        "  /s            full screen on every monitor\n"
        "  /p <window>   a live preview inside the X window of that id (decimal)\n"
        "  /c, nothing   the settings dialog\n"
        "  --help        this text\n"
        "  --version     the version\n"
        "\n"
        "XScreenSaver and MATE's screensaver start it through its launcher, korvanel\n"
        "(korvanel --help: that launcher's options). See man korvanel.\n");
#endif
}

RunChoices chooseRunChoices(const QString &options)
{
    // A choice no word mentions stays unset, so that applyRunChoices leaves the loaded setting
    // alone. When options contradict each other the last one wins, and a bad word is noted without
    // stopping the rest.
    RunChoices choices;
    const QStringList words = options.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    for (int i = 0; i < words.size(); ++i) {
        const QString &word = words.at(i);
        if (word == QLatin1String("--move-on") || word == QLatin1String("--keep-episode")) {
            choices.episodeFixed = word == QLatin1String("--keep-episode");
        } else if (word == QLatin1String("--own-text") || word == QLatin1String("--episode-text")) {
            choices.customizedText = word == QLatin1String("--own-text");
        } else if (word == QLatin1String("--episode") || word.startsWith(QLatin1String("--episode="))) {
            // The value is all that follows the first equals sign, or else the next word, which
            // ++i consumes even if it proves invalid, so it is not reported again as an unknown
            // option. In "--episode --own-text" the value stays empty and --own-text is still
            // read.
            QString value;
            if (word.contains(QLatin1Char('=')))
                value = word.section(QLatin1Char('='), 1);
            else if (i + 1 < words.size() && !words.at(i + 1).startsWith(QLatin1String("--")))
                value = words.at(++i);
            bool ok = false;
            const int number = value.toInt(&ok); // 1..9, as the episodes are numbered
            // Comparing with the number written back refuses spellings toInt accepts, such as "+4"
            // and "04". A plain "4" is stored as index 3.
            if (ok && number >= 1 && number <= QtApplication::episodeCount && value == QString::number(number))
                choices.episode = number - 1;
            else
                choices.problems << QStringLiteral("--episode takes an episode from 1 to 9%1; passed over")
                                        .arg(value.isEmpty() ? QString() : QStringLiteral(", not \"%1\"").arg(value));
        } else {
            choices.problems << QStringLiteral("unknown option \"%1\"; passed over").arg(word);
        }
    }
    return choices;
}

void applyRunChoices(const RunChoices &choices, QtApplication &app)
{
    // The setters change only the running application's members; nothing is written to the store
    // here.
    if (choices.customizedText)
        app.setCustomizedText(*choices.customizedText);
    if (choices.episodeFixed)
        app.setEpisodeFixed(*choices.episodeFixed);
    if (choices.episode)
        app.setEpisode(*choices.episode);
}

QSize logoTargetSize(const QSize &image, const QRect &screen)
{
    const int width = screen.right() - screen.left() + 1;
    const int height = screen.bottom() - screen.top() + 1;
    // The width alone decides the size, as the height bound is never below the image's own height.
    // On a 1920x1080 screen a 2000x1000 image gets the bound 1728x1080 and becomes 1728x864; an
    // 800x400 one keeps its size, never enlarged.
    const QSize bound(qMin(image.width(), 9 * width / 10), qMax(image.height(), height));
    return image.scaled(bound, Qt::KeepAspectRatio);
}

QPixmap splashPicture(const QImage &logo, const QRect &screen, qreal devicePixelRatio)
{
    if (logo.isNull())
        return QPixmap();
    const QSize size = logoTargetSize(logo.size(), screen);
    // Scaled to device pixels, then marked with the ratio so that it still displays at the logical
    // size: 1728x864 at ratio 2 is 3456x1728 pixels. Without the mark it would show twice as
    // large.
    QPixmap picture = QPixmap::fromImage(
        logo.scaled(size * devicePixelRatio, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    picture.setDevicePixelRatio(devicePixelRatio);
    return picture;
}

namespace {
QtMessageHandler toolkitHandler = nullptr;

void startupFailureHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // The toolkit's own warnings before it gives up say why (no server at
    // the display, no such platform); its last words would only advise
    // reinstalling.
    if (type != QtFatalMsg) {
        if (toolkitHandler)
            toolkitHandler(type, context, message);
        else
            std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
        return;
    }
    const QString why = startupFailureMessage(qgetenv("QT_QPA_PLATFORM"), qgetenv("WAYLAND_DISPLAY"), qgetenv("DISPLAY"));
    std::fprintf(stderr, "Korvanel: %s\n", why.toLocal8Bit().constData());
    // _Exit does not promise to flush open streams, so the message is pushed out first.
    std::fflush(stderr);
    // Nothing of the toolkit stands that could be torn down.
    std::_Exit(1);
}
} // namespace

QString startupFailureMessage(const QByteArray &platforms, const QByteArray &waylandDisplay, const QByteArray &display)
{
    const QString x11 = display.isEmpty() ? QStringLiteral("(DISPLAY is not set)") : QString::fromLocal8Bit(display);
    // Whole entries are compared, so "wayland;xcb" matches but "wayland-egl" alone does not. An
    // empty list also gives the plain X11 message.
    if (!platforms.split(';').contains("wayland"))
        return QStringLiteral("cannot open display %1").arg(x11);
    // Where a compositor's socket is there, what fails is mostly the
    // toolkit's Wayland plugin, a package of its own.
    const QString wayland = waylandDisplay.isEmpty() ? QStringLiteral("(WAYLAND_DISPLAY is not set)")
                                                     : QString::fromLocal8Bit(waylandDisplay);
    QString tail;
    if (platforms.split(';').contains("xcb"))
        tail = QStringLiteral(", nor X11 display %1").arg(x11);
    else if (display.isEmpty())
        tail = QStringLiteral("; no X11 either: DISPLAY is not set");
    // Both texts go in through one arg call, so a percent sign in a display name taken from the
    // environment is not mistaken for a place marker.
    return QStringLiteral("cannot open display: not Wayland display %1 (is the toolkit's Wayland plugin, "
                          "qtwayland5, installed?)%2")
        .arg(wayland, tail);
}

void exitOnStartupFailure(bool on)
{
    // Calls come in pairs, on before off. Turning it on twice would save startupFailureHandler as
    // its own predecessor, and the next warning would call itself without end.
    if (on)
        toolkitHandler = qInstallMessageHandler(startupFailureHandler);
    else
        qInstallMessageHandler(toolkitHandler);
}

QVector<Monitor> saverMonitors()
{
    // Results are in the toolkit's pixels, as main compares them with window geometries to find
    // monitors without a window.
    const QList<QScreen *> screens = QGuiApplication::screens();
    QVector<Monitor> monitors;
    const QList<QRect> extra = platform::extraMonitors(screens.size());
    if (extra.isEmpty()) {
        for (QScreen *screen : screens)
            monitors.append({screen->geometry(), screen->devicePixelRatio()});
        // One monitor is the whole screen, whatever size the toolkit still
        // gives it: a server without monitors of RandR's tells a new size
        // only by its root window.
        const QSize whole = platform::screenSize();
        if (monitors.size() == 1 && whole.isValid()) {
            Monitor &only = monitors.first();
            // Compared in device pixels: 960x540 at ratio 2 matches a whole of 1920x1080 and is
            // kept, while a whole of 2560x1440 replaces it with 1280x720 at the origin.
            const QRect device(only.geometry.topLeft(), only.geometry.size() * only.ratio);
            if (device != QRect(QPoint(0, 0), whole))
                only.geometry = QRect(QPoint(0, 0), whole / only.ratio);
        }
        return monitors;
    }
    // The server counts in device pixels; the toolkit in its own.
    const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
    // The primary screen's ratio serves for every area: at ratio 2, one of 1920x1080 at (1920,0)
    // becomes 960x540 at (960,0).
    for (const QRect &area : extra)
        monitors.append({QRect(area.topLeft() / ratio, area.size() / ratio), ratio});
    return monitors;
}
