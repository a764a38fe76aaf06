// Start-up decisions: the mode a command line selects, the preview handle,
// and the splash logo's size on a screen.

#include "startup.h"
#include "testmain.h"

// Feeds tables of command lines, option strings, sizes and environment values to the start-up
// functions and compares what they return. Qt Test runs a slot ending in _data first, then its
// namesake once per row; QFETCH and QTEST look columns up by name, so a column renamed in one must
// be renamed in the other. Several tests bear the name of the function they call, hence the
// leading :: there: the plain name would find the slot. The test that applies run choices also
// changes the shared application object and resets it. Mode is declared a metatype so that a
// column can hold it.
Q_DECLARE_METATYPE(Mode)

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    // The host is 0 wherever no usable window handle was given, so the mode is what tells a
    // preview with a bad handle from a run or from the settings.
    void chooseMode_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<quint64>("host");
        QTest::addColumn<QString>("passedOver"); // what standard error is told was passed over; empty: nothing

        const QString program = QStringLiteral("C:\\Windows\\Korvanel.scr");
        QTest::newRow("/s") << QStringList{program, "/s"} << Mode::Run << quint64(0) << QString();
        QTest::newRow("/S upper case") << QStringList{program, "/S"} << Mode::Run << quint64(0) << QString();
        QTest::newRow("-s") << QStringList{program, "-s"} << Mode::Run << quint64(0) << QString();
        QTest::newRow("/save") << QStringList{program, "/save"} << Mode::Run << quint64(0) << QString();
        // A further argument turns /s from a run into the settings, and the report quotes the
        // arguments together, joined by a blank: "/s 1". Contrast /p below, which still previews
        // with extra arguments behind its handle and reports nothing.
        QTest::newRow("/s with a further argument") << QStringList{program, "/s", "1"} << Mode::Configure << quint64(0) << QStringLiteral("\"/s 1\"");
        QTest::newRow("/p 1234") << QStringList{program, "/p", "1234"} << Mode::Preview << quint64(1234) << QString();
        QTest::newRow("/P upper case") << QStringList{program, "/P", "99"} << Mode::Preview << quint64(99) << QString();
        QTest::newRow("/p with extra arguments") << QStringList{program, "/p", "5", "x"} << Mode::Preview << quint64(5) << QString();
        // 4294967295 is the largest 32-bit value and comes through unchanged; one more must give
        // 0, not a handle wrapped round. The mode stays Preview for that one and for words, hex
        // and negative numbers, with nothing reported.
        QTest::newRow("/p 4294967295") << QStringList{program, "/p", "4294967295"} << Mode::Preview << quint64(4294967295u) << QString();
        QTest::newRow("/p 4294967296 too wide") << QStringList{program, "/p", "4294967296"} << Mode::Preview << quint64(0) << QString();
        QTest::newRow("/p abc") << QStringList{program, "/p", "abc"} << Mode::Preview << quint64(0) << QString();
        QTest::newRow("/p hex") << QStringList{program, "/p", "0x10"} << Mode::Preview << quint64(0) << QString();
        QTest::newRow("/p negative") << QStringList{program, "/p", "-1"} << Mode::Preview << quint64(0) << QString();
        // The handle has to be an argument of its own: /p alone and /p:1234 both end in the
        // settings and are reported, while /c:1234 is accepted in silence.
        QTest::newRow("/p alone") << QStringList{program, "/p"} << Mode::Configure << quint64(0) << QStringLiteral("\"/p\"");
        QTest::newRow("/p:1234") << QStringList{program, "/p:1234"} << Mode::Configure << quint64(0) << QStringLiteral("\"/p:1234\"");
        QTest::newRow("/c") << QStringList{program, "/c"} << Mode::Configure << quint64(0) << QString();
        QTest::newRow("/c:1234") << QStringList{program, "/c:1234"} << Mode::Configure << quint64(0) << QString();
        QTest::newRow("no argument") << QStringList{program} << Mode::Configure << quint64(0) << QString();
        QTest::newRow("x") << QStringList{program, "x"} << Mode::Configure << quint64(0) << QStringLiteral("\"x\"");
        QTest::newRow("/") << QStringList{program, "/"} << Mode::Configure << quint64(0) << QStringLiteral("\"/\"");
        // An empty argument still counts as one and is reported as a bare pair of quotes, unlike a
        // command line with no argument, which opens the settings without a report.
        QTest::newRow("empty argument") << QStringList{program, ""} << Mode::Configure << quint64(0) << QStringLiteral("\"\"");
        QTest::newRow("a misspelt option") << QStringList{program, "--versoin"} << Mode::Configure << quint64(0)
                                           << QStringLiteral("\"--versoin\"");
        QTest::newRow("/x") << QStringList{program, "/x"} << Mode::Configure << quint64(0) << QStringLiteral("\"/x\"");
        QTest::newRow("/s then /p handle") << QStringList{program, "/s", "1234"} << Mode::Configure << quint64(0) << QStringLiteral("\"/s 1234\"");
    }

    void chooseMode()
    {
        QFETCH(QStringList, arguments);
        const Launch launch = ::chooseMode(arguments);
        QTEST(launch.mode, "mode");
        // QTEST needs the same type on both sides, so the handle is converted to the quint64 that
        // the "host" column holds.
        QTEST(quint64(launch.host), "host");
        QFETCH(QString, passedOver);
        // A row without a report needs its own branch, since the other one would demand the words
        // "passed over". There only a fragment such as passed over "/s 1" is looked for, so the
        // text around it may change freely.
        if (passedOver.isEmpty())
            QVERIFY2(launch.passedOver.isEmpty(), qPrintable(launch.passedOver));
        else
            QVERIFY2(launch.passedOver.contains(QLatin1String("passed over ") + passedOver), qPrintable(launch.passedOver));
    }

    // Outside Windows only: its hosts never pass these, and there every
    // command line but the saver's and the preview's opens the settings.
    void terminalAnswer_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("begins"); // empty: no answer, a mode is chosen
        QTest::addColumn<QStringList>("mentions");
        QTest::addColumn<QStringList>("neverMentions"); // the launcher's options, which Korvanel.scr does not take

        const QString program = QStringLiteral("/usr/libexec/xscreensaver/Korvanel.scr");
#ifdef Q_OS_WIN
        // Both beginnings stay empty on Windows, which the test reads as no answer wanted: the
        // --help and --version rows then check that these options are left to the choice of a
        // mode.
        const QString usage;
        const QString version;
#else
        const QString usage = QStringLiteral("Usage: Korvanel.scr [/s | /p <window> | /c]\n");
        const QString version = QStringLiteral("Korvanel ");
#endif
        const QStringList none;
        const QStringList launcherOptions{"--root", "--window-id", "--episode", "--move-on", "--keep-episode",
                                          "--own-text", "--episode-text"};
#ifdef Q_OS_WIN
        const QStringList modes;
#else
        const QStringList modes{"/s ", "/p <window> ", "/c, nothing ", "--help ", "--version ", "korvanel --help"};
#endif
        QTest::newRow("--help") << QStringList{program, "--help"} << usage << modes << launcherOptions;
        QTest::newRow("--version") << QStringList{program, "--version"} << version << none << none;
        // The help is given for --help alone and in this exact spelling. Another argument,
        // capitals or the short form give an empty answer, so such a command line goes on to the
        // choice of a mode.
        QTest::newRow("--help with another argument") << QStringList{program, "--help", "x"} << QString() << none << none;
        QTest::newRow("--HELP") << QStringList{program, "--HELP"} << QString() << none << none;
        QTest::newRow("-h") << QStringList{program, "-h"} << QString() << none << none;
        QTest::newRow("/c") << QStringList{program, "/c"} << QString() << none << none;
        QTest::newRow("no argument") << QStringList{program} << QString() << none << none;
    }

    void terminalAnswer()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, begins);
        const QString answer = ::terminalAnswer(arguments);
        // The empty case is compared apart because every non-empty answer starts with the empty
        // string: startsWith() alone would let an unwanted answer pass.
        QVERIFY2(begins.isEmpty() ? answer.isEmpty() : answer.startsWith(begins), qPrintable(answer));
        QVERIFY(answer.isEmpty() || answer.endsWith(QLatin1Char('\n')));
        QFETCH(QStringList, mentions);
        for (const QString &name : mentions)
            QVERIFY2(answer.contains(name), qPrintable(name));
        QFETCH(QStringList, neverMentions);
        for (const QString &name : neverMentions)
            QVERIFY2(!answer.contains(name), qPrintable(name));
    }

    // The XScreenSaver hack's options, as its launcher passes them on.
    void chooseRunChoices_data()
    {
        QTest::addColumn<QString>("options");
        QTest::addColumn<int>("episode");          // -1: as stored
        QTest::addColumn<int>("episodeFixed");     // -1: as stored, else 0 or 1
        QTest::addColumn<int>("customizedText");   // -1: as stored, else 0 or 1
        QTest::addColumn<QStringList>("problems"); // what each line reports

        const QStringList none;
        QTest::newRow("none") << QString() << -1 << -1 << -1 << none;
        QTest::newRow("blank") << QStringLiteral(" \t ") << -1 << -1 << -1 << none;
        // Episodes count from 1 on the command line and from 0 in the choices, so 1 becomes 0 and
        // 9 becomes 8.
        QTest::newRow("first episode") << QStringLiteral("--episode 1") << 0 << -1 << -1 << none;
        QTest::newRow("last episode after =") << QStringLiteral("--episode=9") << 8 << -1 << -1 << none;
        QTest::newRow("all of them") << QStringLiteral("--episode 5 --keep-episode --own-text") << 4 << 1 << 1 << none;
        QTest::newRow("the others of each pair") << QStringLiteral("--move-on --episode-text") << -1 << 0 << 0 << none;
        // Options are taken in order and a later one overwrites an earlier: --move-on leaves
        // episodeFixed at 0, and --episode 3 leaves episode at 2.
        QTest::newRow("the later one holds") << QStringLiteral("--keep-episode --move-on --episode 2 --episode 3")
                                             << 2 << 0 << -1 << none;
        // A value out of range is not clamped: the episode stays as stored (-1), and reading goes
        // on, so --own-text behind it still sets customizedText to 1.
        QTest::newRow("episode 0") << QStringLiteral("--episode 0 --own-text") << -1 << -1 << 1
                                   << QStringList{"--episode takes an episode from 1 to 9, not \"0\""};
        QTest::newRow("episode 10") << QStringLiteral("--episode 10") << -1 << -1 << -1 << QStringList{"\"10\""};
        QTest::newRow("episode with a sign") << QStringLiteral("--episode +4") << -1 << -1 << -1 << QStringList{"\"+4\""};
        QTest::newRow("episode in words") << QStringLiteral("--episode four") << -1 << -1 << -1
                                          << QStringList{"\"four\""};
        // An option behind --episode is not swallowed as its number: --keep-episode still sets
        // episodeFixed to 1, and the missing number makes one problem, not two.
        QTest::newRow("episode without its number, then an option")
            << QStringLiteral("--episode --keep-episode") << -1 << 1 << -1 << QStringList{"--episode"};
        QTest::newRow("episode without its number at the end") << QStringLiteral("--move-on --episode") << -1 << 0 << -1
                                                               << QStringList{"--episode"};
        // Each unknown word is a problem of its own, so "--speed" and "3" make two, in the order
        // they were given, and --episode 2 after them still takes effect as 1.
        QTest::newRow("unknown option") << QStringLiteral("--speed 3 --episode 2") << 1 << -1 << -1
                                        << QStringList{"\"--speed\"", "\"3\""};
        QTest::newRow("single dash") << QStringLiteral("-own-text") << -1 << -1 << -1 << QStringList{"\"-own-text\""};
    }

    void chooseRunChoices()
    {
        QFETCH(QString, options);
        QFETCH(QStringList, problems);
        const RunChoices choices = ::chooseRunChoices(options);
        // An unset choice becomes -1, the tables' mark for "as stored". For the two flags below,
        // the condition asks whether a value is held, not whether it is true, so a flag set to
        // false gives 0 and not -1.
        QTEST(choices.episode.value_or(-1), "episode");
        QTEST(choices.episodeFixed ? int(*choices.episodeFixed) : -1, "episodeFixed");
        QTEST(choices.customizedText ? int(*choices.customizedText) : -1, "customizedText");
        // This must come before the loop: a failed QCOMPARE leaves the function, so at(i) below
        // never reaches past the end of the list.
        QCOMPARE(choices.problems.size(), problems.size());
        for (int i = 0; i < problems.size(); ++i) {
            QVERIFY2(choices.problems.at(i).contains(problems.at(i)), qPrintable(choices.problems.at(i)));
            QVERIFY(choices.problems.at(i).endsWith(QLatin1String("passed over")));
        }
    }

    // The choices hold in the application object, where every view reads
    // them: the episode chosen is the one playing, whatever order the
    // setters reset it in.
    void runChoicesTakeTheStoredSettingsPlace()
    {
        // The application object is shared with other tests, so the choices are reset before
        // applying these, to start from a known state, and again at the end, to leave none behind.
        korvanel::test::resetChoices();
        applyRunChoices(::chooseRunChoices(QStringLiteral("--episode 7 --keep-episode --own-text")), *qtApp);
        // Episode 7 is index 6. Both the chosen and the playing episode are checked, since
        // applying --keep-episode as well must not put the playing one back.
        QCOMPARE(qtApp->episode(), 6);
        QCOMPARE(qtApp->currentEpisode(), 6);
        QVERIFY(qtApp->episodeFixed());
        QVERIFY(qtApp->customizedText());
        korvanel::test::resetChoices();
    }

    void logoTargetSize_data()
    {
        QTest::addColumn<QSize>("image");
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QSize>("target");
        const QRect fullHd(0, 0, 1920, 1080);
        // The limit is 1920 * 9 / 10 = 1728. The height follows in proportion and is cut, not
        // rounded: 600 * 1728 / 3000 = 345.6 gives 345.
        QTest::newRow("wide logo reduced to 9/10 of the width") << QSize(3000, 600) << fullHd << QSize(1728, 345);
        QTest::newRow("small logo keeps its size") << QSize(1000, 400) << fullHd << QSize(1000, 400);
        QTest::newRow("our logo on a full-hd screen") << QSize(2000, 855) << fullHd << QSize(1728, 738);
        // Only the width is held to the limit: 500 is below 1728, so the height of 2000 stands
        // although the screen has 1080.
        QTest::newRow("taller than the screen is never reduced by height")
            << QSize(500, 2000) << fullHd << QSize(500, 2000);
        // The limit comes from the screen's width, not from its right edge at 2080: 800 * 9 / 10 =
        // 720, and 855 * 720 / 2000 = 307.8 is cut to 307.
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
        // Columns alternate between pure black and pure white, so a grey in the result can only
        // come from blending neighbouring columns.
        for (int x = 0; x < stripes.width(); ++x)
            for (int y = 0; y < stripes.height(); ++y)
                stripes.setPixel(x, y, x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
        const QRect screen(0, 0, 1920, 1080);
        const QPixmap picture = splashPicture(stripes, screen, ratio);
        QCOMPARE(picture.devicePixelRatio(), ratio);
        // The target of 1728 x 345 is a box to fit into, so the picture is 1725 x 345 at 1x,
        // keeping the 5:1 shape. At 2x the ratio is applied to the box first, giving 3450 x 690.
        QCOMPARE(picture.size(), stripes.size().scaled(::logoTargetSize(stripes.size(), screen) * ratio, Qt::KeepAspectRatio));

        const QImage image = picture.toImage();
        int greys = 0;
        for (int x = 0; x < image.width(); ++x) {
            // One row is enough, as the stripes are the same at every height; the middle one keeps
            // clear of the top and bottom edges.
            const int grey = qGray(image.pixel(x, image.height() / 2));
            greys += grey > 40 && grey < 215;
        }
        // Picking the nearest source pixel would give only 0 and 255 and so count no greys. More
        // than a quarter of the columns must be clearly between, which is over 431 of 1725 at 1x.
        QVERIFY2(greys > image.width() / 4, qPrintable(QString::number(greys)));
    }

    void noLogoNoSplashPicture()
    {
        QVERIFY(splashPicture(QImage(), QRect(0, 0, 1920, 1080), 1).isNull());
    }

    // What the saver says when the toolkit cannot start: each display it
    // tried and why that failed, and never a display it did not try.
    void startupFailureMessage_data()
    {
        // The three values are passed as arguments and an empty one stands for a variable that is
        // not set, so the rows need not touch the real environment.
        QTest::addColumn<QByteArray>("platforms"); // QT_QPA_PLATFORM
        QTest::addColumn<QByteArray>("waylandDisplay");
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<QString>("message");

        QTest::newRow("X11 only, DISPLAY not set")
            << QByteArray() << QByteArray() << QByteArray() << QStringLiteral("cannot open display (DISPLAY is not set)");
        // WAYLAND_DISPLAY is set here, yet the message leaves it out because the platform list
        // names xcb alone.
        QTest::newRow("X11 only, no server") << QByteArray("xcb") << QByteArray("wayland-1") << QByteArray(":97")
                                             << QStringLiteral("cannot open display :97");
        QTest::newRow("Wayland alone, no X11")
            << QByteArray("wayland") << QByteArray("wayland-1") << QByteArray()
            << QStringLiteral("cannot open display: not Wayland display wayland-1 (is the toolkit's Wayland plugin, "
                              "qtwayland5, installed?); no X11 either: DISPLAY is not set");
        QTest::newRow("Wayland, then X11")
            << QByteArray("wayland;xcb") << QByteArray("/run/wl") << QByteArray(":3")
            << QStringLiteral("cannot open display: not Wayland display /run/wl (is the toolkit's Wayland plugin, "
                              "qtwayland5, installed?), nor X11 display :3");
        // The mirror case: X11 display :0 exists, but the list holds only wayland, so it is not
        // mentioned. The unset WAYLAND_DISPLAY is stated where the display's name would stand.
        QTest::newRow("Wayland chosen by the user, X11 there")
            << QByteArray("wayland") << QByteArray() << QByteArray(":0")
            << QStringLiteral("cannot open display: not Wayland display (WAYLAND_DISPLAY is not set) (is the "
                              "toolkit's Wayland plugin, qtwayland5, installed?)");
    }

    void startupFailureMessage()
    {
        QFETCH(QByteArray, platforms);
        QFETCH(QByteArray, waylandDisplay);
        QFETCH(QByteArray, display);
        QTEST(::startupFailureMessage(platforms, waylandDisplay, display), "message");
    }
};

KORVANEL_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
