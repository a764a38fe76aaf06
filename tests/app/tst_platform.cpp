// The platform layer on X11: the preview host operations against real X
// windows, and the machine facts read from /proc and /sys.

#include "exposewatch.h"
#include "hostwindow.h"
#include "hostcanvas.h"
#include "platform.h"
#include "testmain.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWidget>
#include <QX11Info>

#include <xcb/xcb.h>

#include <cstdlib>

class TestPlatform : public QObject
{
    Q_OBJECT

private slots:
    void hostOperationsOnALiveWindow()
    {
        HostWindow host(QString(), 320, 200);
        QVERIFY(platform::hostExists(host.id()));
        QCOMPARE(platform::hostClientSize(host.id()), QSize(320, 200));

        // No window of ours ever draws with OpenGL inside the host: the
        // preview shows its frames in a canvas there.
        QWidget child;
        QVERIFY(!platform::reparentIntoHost(child.winId(), host.id()));
        QVERIFY(host.children().isEmpty());
    }

    void hostOperationsAfterTheWindowIsGone()
    {
        HostWindow host(QString(), 64, 48);
        const platform::HostHandle id = host.id();
        host.destroy();
        QVERIFY(!platform::hostExists(id));
        QCOMPARE(platform::hostClientSize(id), QSize(0, 0));
        QWidget child;
        QVERIFY(!platform::reparentIntoHost(child.winId(), id));
    }

    // An input-only window exists but cannot hold a window that draws.
    void hostThatCannotHoldTheChild()
    {
        HostWindow host(QString(), 64, 48, XCB_WINDOW_CLASS_INPUT_ONLY);
        QVERIFY(platform::hostExists(host.id()));
        QWidget child;
        QVERIFY(!platform::reparentIntoHost(child.winId(), host.id()));
        QVERIFY(host.children().isEmpty());
    }

    // The canvas a preview shows its frames in: a window of ours inside the
    // host, at its size, showing each frame as it was given.
    void canvasShowsItsFramesInTheHost()
    {
        HostWindow host(QString(), 64, 48);
        std::unique_ptr<platform::HostCanvas> canvas = platform::openHostCanvas(host.id());
        QVERIFY(canvas);
        QCOMPARE(host.children().size(), 1);
        QCOMPARE(canvas->frame().size(), QSize(64, 48));
        QCOMPARE(canvas->frame().format(), QImage::Format_RGB32); // the suite's screen has 24 bits

        // Distinct channels: a frame read in the wrong order shows another colour.
        canvas->frame().fill(QColor(200, 100, 50));
        canvas->present(canvas->frame().rect());
        QTRY_COMPARE(host.pixel(63, 47), quint32(0xc86432));

        canvas->resize(QSize(100, 60));
        QImage &frame = canvas->frame();
        QCOMPARE(frame.size(), QSize(100, 60));
        frame.fill(QColor(10, 20, 30));
        frame.setPixelColor(0, 0, QColor(255, 0, 0)); // the top row comes first
        host.resize(100, 60);
        canvas->present(frame.rect());
        QTRY_COMPARE(host.pixel(99, 59), quint32(0x0a141e));
        QCOMPARE(host.pixel(0, 0), quint32(0xff0000));
    }

    // Frames smaller than the canvas fill it, scaled up smoothly: a colour
    // stands as it is inside its area and to the very edges, and changes
    // only where two areas meet.
    void canvasScalesUpSmallerFrames()
    {
        HostWindow host(QString(), 64, 48);
        std::unique_ptr<platform::HostCanvas> canvas = platform::openHostCanvas(host.id(), QSize(32, 24));
        QVERIFY(canvas);
        QCOMPARE(canvas->frame().size(), QSize(32, 24));
        QCOMPARE(host.sizeOf(host.children().first()), QSize(64, 48));
        const auto paint = [&canvas](const QColor &left, const QColor &right) {
            QImage &frame = canvas->frame();
            frame.fill(left);
            for (int y = 0; y < frame.height(); ++y)
                for (int x = frame.width() / 2; x < frame.width(); ++x)
                    frame.setPixelColor(x, y, right);
            canvas->present(frame.rect());
        };
        paint(QColor(200, 100, 50), QColor(10, 20, 30));
        QTRY_COMPARE(host.pixel(63, 47), quint32(0x0a141e));
        QCOMPARE(host.pixel(0, 0), quint32(0xc86432));
        QCOMPARE(host.pixel(28, 20), quint32(0xc86432));
        QCOMPARE(host.pixel(36, 20), quint32(0x0a141e));
        QCOMPARE(host.pixel(63, 0), quint32(0x0a141e));

        // Only what changed is put, and scaled at its place.
        QImage &frame = canvas->frame();
        frame.fill(Qt::white); // kept from here: only the box below is put
        for (int y = 4; y <= 5; ++y)
            for (int x = 4; x <= 5; ++x)
                frame.setPixelColor(x, y, QColor(0, 255, 0));
        canvas->present(QRect(4, 4, 2, 2));
        QTRY_COMPARE(host.pixel(9, 9), quint32(0x00ff00));
        QCOMPARE(host.pixel(20, 20), quint32(0xc86432));

        // A frame as large as the canvas again, then the canvas grown with
        // its frame kept.
        canvas->resize(QSize(64, 48), QSize(64, 48));
        QCOMPARE(canvas->frame().size(), QSize(64, 48));
        paint(QColor(0, 0, 255), QColor(255, 255, 0));
        QTRY_COMPARE(host.pixel(0, 0), quint32(0x0000ff));
        QCOMPARE(host.pixel(63, 47), quint32(0xffff00));
        host.resize(128, 96);
        canvas->resize(QSize(128, 96), QSize(64, 48));
        QCOMPARE(host.sizeOf(host.children().first()), QSize(128, 96));
        paint(QColor(0, 0, 255), QColor(255, 255, 0));
        QTRY_COMPARE(host.pixel(127, 95), quint32(0xffff00));
        QCOMPARE(host.pixel(0, 95), quint32(0x0000ff));
    }

    // Another program's window passing over the canvas leaves nothing of
    // its own behind: what it uncovers shows the last frame again at once,
    // with no frame presented after it (a view whose picture stands still
    // presents none), and black where no frame was presented yet.
    void canvasRepaintsWhatIsUncovered_data()
    {
        QTest::addColumn<QSize>("frameSize");
        QTest::addColumn<bool>("presented");
        QTest::addColumn<QRect>("passage"); // in the canvas's pixels
        QTest::newRow("frame as large as the canvas") << QSize(64, 48) << true << QRect(10, 8, 30, 20);
        QTest::newRow("frame scaled up") << QSize(32, 24) << true << QRect(10, 8, 30, 20);
        QTest::newRow("frame scaled up, uncovered at the edge") << QSize(40, 30) << true << QRect(50, 30, 40, 40);
        QTest::newRow("no frame presented yet") << QSize(64, 48) << false << QRect(10, 8, 30, 20);
        QTest::newRow("no scaled frame presented yet") << QSize(32, 24) << false << QRect(10, 8, 30, 20);
    }

    void canvasRepaintsWhatIsUncovered()
    {
        QFETCH(QSize, frameSize);
        QFETCH(bool, presented);
        QFETCH(QRect, passage);
        HostWindow host(QString(), 64, 48);
        std::unique_ptr<platform::HostCanvas> canvas = platform::openHostCanvas(host.id(), frameSize);
        QVERIFY(canvas);
        ExposeWatch exposes(host.children().first());
        // The canvas's first Expose, as it was mapped, is behind it.
        QTRY_COMPARE(exposes.series(), 1);
        // Four colours in quarters: a part put at another place shows
        // another colour.
        const QRgb quarters[2][2] = {{qRgb(200, 100, 50), qRgb(0, 0, 255)}, {qRgb(10, 20, 30), qRgb(255, 255, 0)}};
        if (presented) {
            QImage &frame = canvas->frame();
            for (int y = 0; y < frame.height(); ++y)
                for (int x = 0; x < frame.width(); ++x)
                    frame.setPixel(x, y, quarters[2 * y / frame.height()][2 * x / frame.width()]);
            canvas->present(frame.rect());
        }
        serverHasHeardUs();
        const QImage shown = host.picture();
        QVERIFY(!shown.isNull());
        QCOMPARE(shown.pixel(1, 1), presented ? quarters[0][0] : qRgb(0, 0, 0));
        QCOMPARE(shown.pixel(62, 46), presented ? quarters[1][1] : qRgb(0, 0, 0));

        host.passOver(passage, 0x00ff00);
        QTRY_COMPARE(exposes.series(), 2);
        serverHasHeardUs();
        const QImage uncovered = host.picture();
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                QVERIFY2(uncovered.pixel(x, y) == shown.pixel(x, y),
                         qPrintable(QStringLiteral("(%1, %2) shows %3 for %4")
                                        .arg(x).arg(y)
                                        .arg(uncovered.pixel(x, y) & 0xffffff, 6, 16, QLatin1Char('0'))
                                        .arg(shown.pixel(x, y) & 0xffffff, 6, 16, QLatin1Char('0'))));
    }

    // The host destroyed, and the canvas with it: nothing it does fails.
    void canvasOutlivesItsHost()
    {
        HostWindow host(QString(), 64, 48);
        std::unique_ptr<platform::HostCanvas> canvas = platform::openHostCanvas(host.id());
        QVERIFY(canvas);
        QTRY_VERIFY(canvas->isSeen());
        host.destroy();
        for (int frame = 0; frame < 3; ++frame) {
            canvas->frame().fill(Qt::white);
            canvas->present(canvas->frame().rect());
        }
        QVERIFY(!canvas->isSeen());
        canvas->resize(QSize(32, 24));
        canvas.reset();
    }

    // The canvas's window exists while the host keeps it; gone with its
    // host, or when the host destroys the windows inside it.
    void canvasKnowsWhenItIsGone_data()
    {
        QTest::addColumn<QString>("fate");
        QTest::newRow("kept") << "kept";
        QTest::newRow("host destroyed") << "host destroyed";
        QTest::newRow("windows inside the host destroyed") << "children destroyed";
    }

    void canvasKnowsWhenItIsGone()
    {
        QFETCH(QString, fate);
        HostWindow host(QString(), 64, 48);
        std::unique_ptr<platform::HostCanvas> canvas = platform::openHostCanvas(host.id());
        QVERIFY(canvas);
        QVERIFY(canvas->exists());
        if (fate == QLatin1String("host destroyed"))
            host.destroy();
        else if (fate == QLatin1String("children destroyed"))
            host.destroyChildren();
        QCOMPARE(canvas->exists(), fate == QLatin1String("kept"));
        QCOMPARE(platform::hostExists(host.id()), fate != QLatin1String("host destroyed"));
    }

    // No canvas where the host cannot hold one: the preview then ends.
    void noCanvasWithoutAHostThatDraws()
    {
        HostWindow inputOnly(QString(), 64, 48, XCB_WINDOW_CLASS_INPUT_ONLY);
        QVERIFY(!platform::openHostCanvas(inputOnly.id()));
        QVERIFY(inputOnly.children().isEmpty());
        QVERIFY(!platform::openHostCanvas(0x1ffffff0)); // no such window
    }

    void handlesThatNameNoWindow_data()
    {
        QTest::addColumn<quint64>("handle");
        QTest::newRow("0") << quint64(0);
        QTest::newRow("unused id") << quint64(0x1ffffff0);
        QTest::newRow("wider than an X id") << quint64(0xffffffffu);
    }

    void handlesThatNameNoWindow()
    {
        QFETCH(quint64, handle);
        QVERIFY(!platform::hostExists(handle));
        QCOMPARE(platform::hostClientSize(handle), QSize(0, 0));
    }

private:
    // A round trip on the toolkit's connection: everything the program sent
    // the server so far has been done.
    static void serverHasHeardUs()
    {
        xcb_connection_t *c = QX11Info::connection();
        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    }

private slots:
    void machineFacts()
    {
        // Values depend on the machine; they must at least be plausible.
        QVERIFY(platform::processorBrand() == platform::processorBrand().trimmed());
        // The clock in MHz, where the kernel states processor 0's in kHz
        // (cpufreq, between its lowest and highest) or else in MHz (the
        // "cpu MHz" line of the first processor in /proc/cpuinfo, the clock
        // measured at boot); 0 where it states none.
        const auto contents = [](const QString &path) {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        const QString cpufreq = QStringLiteral("/sys/devices/system/cpu/cpu0/cpufreq/");
        const qint64 lowestKHz = contents(cpufreq + QStringLiteral("cpuinfo_min_freq")).trimmed().toLongLong();
        const qint64 highestKHz = contents(cpufreq + QStringLiteral("cpuinfo_max_freq")).trimmed().toLongLong();
        const int clockMHz = platform::processorClockMHz();
        if (highestKHz > 0) {
            QVERIFY2(clockMHz >= lowestKHz / 1000 && clockMHz <= highestKHz / 1000,
                     qPrintable(QString::number(clockMHz)));
        } else {
            double statedMHz = 0;
            const QByteArray cpuinfo = contents(QStringLiteral("/proc/cpuinfo"));
            // Each processor's lines end at a blank line.
            for (const QByteArray &line : cpuinfo.left(cpuinfo.indexOf("\n\n")).split('\n'))
                if (line.startsWith("cpu MHz"))
                    statedMHz = line.mid(line.indexOf(':') + 1).trimmed().toDouble();
            QCOMPARE(clockMHz, qRound(statedMHz));
        }
        const qint64 usable = platform::usableMemoryBytes();
        QVERIFY(usable > 64LL * 1024 * 1024);
        const qint64 installed = platform::installedMemoryKiB();
        if (installed >= 0)
            QVERIFY(installed * 1024 >= usable / 2);
    }

    // The settings folder by the XDG rules: a relative XDG_CONFIG_HOME is
    // ignored (or each working folder would have settings of its own), and
    // the settings go to .config in the home folder.
    void settingsFollowTheXdgRules()
    {
        QTemporaryDir home;
        const QString work = home.path() + QStringLiteral("/work");
        QVERIFY(QDir().mkpath(work));
        const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
        const QByteArray savedHome = qgetenv("HOME");
        const QString savedFolder = QDir::currentPath();
        qputenv("XDG_CONFIG_HOME", "relative/config");
        qputenv("HOME", QFile::encodeName(home.path()));
        QDir::setCurrent(work);
        const QString error = platform::writeUserSettings(QStringLiteral("HKEY_CURRENT_USER\\Software\\XdgRules"),
                                                          {{QStringLiteral("Episode"), 5}});
        const QVariantMap read = platform::readUserSettings(QStringLiteral("HKEY_CURRENT_USER\\Software\\XdgRules"),
                                                           {QStringLiteral("Episode")});
        QDir::setCurrent(savedFolder);
        qputenv("HOME", savedHome);
        qputenv("XDG_CONFIG_HOME", savedConfig);

        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(QFile::exists(home.path() + QStringLiteral("/.config/XdgRules/XdgRules.conf")));
        QVERIFY(!QFileInfo::exists(work + QStringLiteral("/relative")));
        QCOMPARE(read.value(QStringLiteral("Episode")).toString(), QStringLiteral("5"));
    }
};

KORVANEL_TEST_MAIN(TestPlatform)
#include "tst_platform.moc"
