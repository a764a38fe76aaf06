// What a custom text costs the full-screen saver, by the size of the text
// stored in the settings: peak memory and the time from start-up (reading
// the settings included) to the first frame, with the text in view.
//
//   xvfb-run -s "-screen 0 1920x1080x24 -dpi 96" bench/text/bench_customtext
//
// Each size runs in a process of its own (this program, started again with
// --run), so that each peak is its own: the default body, then bodies of
// 0.1, 10, 100 and 1000 KB of prose.

#include "mainwindow.h"
#include "procstatus.h"
#include "qtapplication.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

constexpr qint64 crawlTime = 40000; // ms into the sequence: the text fills the view
constexpr int framesAfterFirst = 50; // 2 s at 25 frames per second

// One measured run: the settings are in place, the clock starts with the
// application object.
int run(int argc, char *argv[])
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    QtApplication app(argc, argv);
    MainWindow window;
    window.setGeometry(QGuiApplication::primaryScreen()->geometry());

    // The crawl stages change on the frames after their visuals end: step
    // the clock past the intro and into the crawl over the first frames.
    qint64 firstFrameMs = -1;
    int frames = 0;
    QObject::connect(&window, &QOpenGLWidget::frameSwapped, &window, [&] {
        if (firstFrameMs < 0)
            firstFrameMs = sinceStart.elapsed();
        app.setClock(frames < 3 ? 10000 * (frames + 1) : crawlTime + 40 * frames);
        if (++frames > framesAfterFirst)
            app.quit();
    });
    window.show();
    app.exec();
    std::printf("%lld %lld\n", firstFrameMs, procStatusKiB("VmHWM"));
    return 0;
}

QString prose(int bytes)
{
    const QString sentence = QStringLiteral("The build server trembles, and nobody remembers what the code was meant to do. ");
    QString text;
    while (text.size() < bytes)
        text += sentence;
    return text.left(bytes);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 1 && QByteArray(argv[1]) == "--run")
        return run(argc, argv);

    QCoreApplication app(argc, argv);
    struct Case
    {
        const char *name;
        int bytes; // -1: the default body
    };
    const Case cases[] = {{"default body", -1}, {"0.1 KB", 100}, {"10 KB", 10 * 1024}, {"100 KB", 100 * 1024},
                          {"1000 KB", 1000 * 1024}};
    std::printf("%-14s %18s %14s\n", "custom text", "first frame (ms)", "peak (MiB)");
    for (const Case &c : cases) {
        QTemporaryDir config;
        {
            // The settings of the measured process, named after this program.
            const QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName().section('.', 0, 0);
            QSettings settings(config.filePath(name + QLatin1Char('/') + name + QStringLiteral(".conf")),
                               QSettings::IniFormat);
            settings.setValue(QStringLiteral("CustomizedText"), true);
            if (c.bytes >= 0)
                settings.setValue(QStringLiteral("Text3"), prose(c.bytes));
        }
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--run")});
        child.waitForFinished(300000);
        const QStringList figures = QString::fromLatin1(child.readAllStandardOutput()).split(QLatin1Char(' '));
        if (figures.size() != 2) {
            std::printf("%-14s failed\n", c.name);
            continue;
        }
        std::printf("%-14s %18lld %14.1f\n", c.name, figures.at(0).toLongLong(), figures.at(1).toDouble() / 1024.0);
        std::fflush(stdout);
    }
    return 0;
}
