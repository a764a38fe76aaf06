// Start-up decisions: the mode a command line selects, the preview handle,
// and the splash logo's size on a screen.

#include "startup.h"
#include "testmain.h"

Q_DECLARE_METATYPE(Mode)

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void chooseMode_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<quint64>("host");

        const QString program = QStringLiteral("C:\\Windows\\Korvanel.scr");
        QTest::newRow("/s") << QStringList{program, "/s"} << Mode::Run << quint64(0);
        QTest::newRow("/S upper case") << QStringList{program, "/S"} << Mode::Run << quint64(0);
        QTest::newRow("-s") << QStringList{program, "-s"} << Mode::Run << quint64(0);
        QTest::newRow("/save") << QStringList{program, "/save"} << Mode::Run << quint64(0);
        QTest::newRow("/s with a further argument") << QStringList{program, "/s", "1"} << Mode::Configure << quint64(0);
        QTest::newRow("/p 1234") << QStringList{program, "/p", "1234"} << Mode::Preview << quint64(1234);
        QTest::newRow("/P upper case") << QStringList{program, "/P", "99"} << Mode::Preview << quint64(99);
        QTest::newRow("/p with extra arguments") << QStringList{program, "/p", "5", "x"} << Mode::Preview << quint64(5);
        QTest::newRow("/p 4294967295") << QStringList{program, "/p", "4294967295"} << Mode::Preview << quint64(4294967295u);
        QTest::newRow("/p 4294967296 too wide") << QStringList{program, "/p", "4294967296"} << Mode::Preview << quint64(0);
        QTest::newRow("/p abc") << QStringList{program, "/p", "abc"} << Mode::Preview << quint64(0);
        QTest::newRow("/p hex") << QStringList{program, "/p", "0x10"} << Mode::Preview << quint64(0);
        QTest::newRow("/p negative") << QStringList{program, "/p", "-1"} << Mode::Preview << quint64(0);
        QTest::newRow("/p alone") << QStringList{program, "/p"} << Mode::Configure << quint64(0);
        QTest::newRow("/p:1234") << QStringList{program, "/p:1234"} << Mode::Configure << quint64(0);
        QTest::newRow("/c") << QStringList{program, "/c"} << Mode::Configure << quint64(0);
        QTest::newRow("/c:1234") << QStringList{program, "/c:1234"} << Mode::Configure << quint64(0);
        QTest::newRow("no argument") << QStringList{program} << Mode::Configure << quint64(0);
        QTest::newRow("x") << QStringList{program, "x"} << Mode::Configure << quint64(0);
        QTest::newRow("/") << QStringList{program, "/"} << Mode::Configure << quint64(0);
        QTest::newRow("empty argument") << QStringList{program, ""} << Mode::Configure << quint64(0);
        QTest::newRow("/s then /p handle") << QStringList{program, "/s", "1234"} << Mode::Configure << quint64(0);
    }

    void chooseMode()
    {
        QFETCH(QStringList, arguments);
        const Launch launch = ::chooseMode(arguments);
        QTEST(launch.mode, "mode");
        QTEST(quint64(launch.host), "host");
    }

    // Outside Windows only: its hosts never pass these, and there every
    // command line but the saver's and the preview's opens the settings.
    void terminalAnswer_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("begins"); // empty: no answer, a mode is chosen

        const QString program = QStringLiteral("/usr/libexec/xscreensaver/Korvanel.scr");
#ifdef Q_OS_WIN
        const QString usage;
        const QString version;
#else
        const QString usage = QStringLiteral("Usage: Korvanel.scr [/s | /p <window> | /c]\n");
        const QString version = QStringLiteral("Korvanel ");
#endif
        QTest::newRow("--help") << QStringList{program, "--help"} << usage;
        QTest::newRow("--version") << QStringList{program, "--version"} << version;
        QTest::newRow("--help with another argument") << QStringList{program, "--help", "x"} << QString();
        QTest::newRow("--HELP") << QStringList{program, "--HELP"} << QString();
        QTest::newRow("-h") << QStringList{program, "-h"} << QString();
        QTest::newRow("/c") << QStringList{program, "/c"} << QString();
        QTest::newRow("no argument") << QStringList{program} << QString();
    }

    void terminalAnswer()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, begins);
        const QString answer = ::terminalAnswer(arguments);
        QVERIFY2(begins.isEmpty() ? answer.isEmpty() : answer.startsWith(begins), qPrintable(answer));
        QVERIFY(answer.isEmpty() || answer.endsWith(QLatin1Char('\n')));
    }

    void logoTargetSize_data()
    {
        QTest::addColumn<QSize>("image");
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QSize>("target");
        const QRect fullHd(0, 0, 1920, 1080);
        QTest::newRow("wide logo reduced to 9/10 of the width") << QSize(3000, 600) << fullHd << QSize(1728, 345);
        QTest::newRow("small logo keeps its size") << QSize(1000, 400) << fullHd << QSize(1000, 400);
        QTest::newRow("our logo on a full-hd screen") << QSize(2000, 855) << fullHd << QSize(1728, 738);
        QTest::newRow("taller than the screen is never reduced by height")
            << QSize(500, 2000) << fullHd << QSize(500, 2000);
        QTest::newRow("second screen to the right") << QSize(2000, 855) << QRect(1280, 0, 800, 600) << QSize(720, 307);
    }

    void logoTargetSize()
    {
        QFETCH(QSize, image);
        QFETCH(QRect, screen);
        QTEST(::logoTargetSize(image, screen), "target");
    }

    // The splash logo is scaled smoothly, to the screen's device pixels: a
    // picture of hard black and white stripes reduced by a factor that is
    // no whole number shows greys in between, and on a 2x screen it has
    // twice the pixels in each direction for the same size on the screen.
    void splashPictureIsSmoothAndSharp_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("1x") << qreal(1);
        QTest::newRow("2x") << qreal(2);
    }

    void splashPictureIsSmoothAndSharp()
    {
        QFETCH(qreal, ratio);
        QImage stripes(3000, 600, QImage::Format_RGB32);
        for (int x = 0; x < stripes.width(); ++x)
            for (int y = 0; y < stripes.height(); ++y)
                stripes.setPixel(x, y, x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
        const QRect screen(0, 0, 1920, 1080);
        const QPixmap picture = splashPicture(stripes, screen, ratio);
        QCOMPARE(picture.devicePixelRatio(), ratio);
        QCOMPARE(picture.size(), stripes.size().scaled(::logoTargetSize(stripes.size(), screen) * ratio, Qt::KeepAspectRatio));

        const QImage image = picture.toImage();
        int greys = 0;
        for (int x = 0; x < image.width(); ++x) {
            const int grey = qGray(image.pixel(x, image.height() / 2));
            greys += grey > 40 && grey < 215;
        }
        QVERIFY2(greys > image.width() / 4, qPrintable(QString::number(greys)));
    }

    void noLogoNoSplashPicture()
    {
        QVERIFY(splashPicture(QImage(), QRect(0, 0, 1920, 1080), 1).isNull());
    }
};

KORVANEL_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
