// Configure mode end to end: Korvanel.scr opens its settings dialog, the
// user closes it, and the settings are in the file.

#include "testmain.h"
#include "xsession.h"

namespace {

const QVariantMap storedBefore{
    {"ManualClose", true}, {"CustomizedText", true}, {"Episode", 6}, {"EpisodeFixed", false},
    {"Text1", "Episode XII"}, {"Text2", "THE LONG WEEKEND"}, {"Text3", "First line.\n\nSecond line."}};

} // namespace

class TestConfigureMode : public QObject
{
    Q_OBJECT

private slots:
    void opensTheSettingsDialog_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("no argument") << QStringList{};
        QTest::newRow("/c") << QStringList{"/c"};
        QTest::newRow("/c:1234") << QStringList{"/c:1234"};
        QTest::newRow("/p:1234") << QStringList{"/p:1234"};
        QTest::newRow("/s with a handle") << QStringList{"/s", "1234"};
        QTest::newRow("/p alone") << QStringList{"/p"};
    }

    void opensTheSettingsDialog()
    {
        QFETCH(QStringList, arguments);
        XSession session;
        QVERIFY(session.isReady());
        session.writeSettings(storedBefore);
        quint32 window = 0;
        std::unique_ptr<QProcess> saver = session.startDialog(arguments, &window);
        QVERIFY2(saver, "no settings dialog");

        const QRect dialog = session.geometry(window);
        QVERIFY2(dialog.width() < 1280 && dialog.height() < 720, "a full-screen window opened");
        // The dialog shows the live view: it is not a blank window.
        QVERIFY(!session.grab(window).isNull());

        session.xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
        QVERIFY(endsWithZero(*saver, 10000));
        // Closing without a change writes the same seven values back.
        const QVariantMap stored = session.readSettings();
        QCOMPARE(stored.keys(), storedBefore.keys());
        for (auto it = storedBefore.begin(); it != storedBefore.end(); ++it)
            QCOMPARE(stored.value(it.key()).toString(), it.value().toString());
    }

    void changesAreWrittenWhenTheDialogCloses()
    {
        XSession session;
        QVERIFY(session.isReady());
        std::unique_ptr<QProcess> saver = session.startDialog({});
        QVERIFY2(saver, "no settings dialog");
        QVERIFY(session.readSettings().isEmpty()); // nothing is written while it is open

        // The episode list has the focus first; "Episode fixed" follows it.
        session.xdotool({QStringLiteral("key"), QStringLiteral("Down")});
        session.xdotool({QStringLiteral("key"), QStringLiteral("Tab")});
        session.xdotool({QStringLiteral("key"), QStringLiteral("space")});
        session.xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
        QVERIFY(endsWithZero(*saver, 10000));

        const QVariantMap stored = session.readSettings();
        QCOMPARE(stored.size(), 7);
        QCOMPARE(stored.value("Episode").toInt(), 4); // the default IV, one down
        QCOMPARE(stored.value("EpisodeFixed").toBool(), true);
        QCOMPARE(stored.value("ManualClose").toBool(), false);
        QCOMPARE(stored.value("Text2").toString(), QStringLiteral("THE SOFTWARE DEVELOPER"));
    }

    // The dialog shows the default for it (III) and leaves it as it is until
    // the user chooses an episode.
    void anEpisodeOutsideTheListStaysUntilOneIsChosen()
    {
        XSession session;
        QVERIFY(session.isReady());
        session.writeSettings({{"Episode", 12}});
        for (const int stored : {12, 4}) {
            std::unique_ptr<QProcess> saver = session.startDialog({QStringLiteral("/c")});
            QVERIFY2(saver, "no settings dialog");
            if (stored != 12)
                session.xdotool({QStringLiteral("key"), QStringLiteral("Down")}); // III, one down
            session.xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
            QVERIFY(endsWithZero(*saver, 10000));
            QCOMPARE(session.readSettings().value("Episode").toInt(), stored);
        }
    }

    // As on any terminal, with no display needed and no window opened.
    void answersHelpAndVersion_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("begins");
        QTest::addColumn<QStringList>("names"); // what it mentions
        QTest::addColumn<QStringList>("otherNames"); // what it leaves to the launcher, korvanel
        QTest::newRow("--help") << "--help" << "Usage: Korvanel.scr [/s | /p <window> | /c]\n"
                                << QStringList{"/s", "/p <window>", "/c", "korvanel --help"}
                                << QStringList{"--root", "--window-id", "--episode", "--move-on", "--keep-episode",
                                               "--own-text", "--episode-text"};
        QTest::newRow("--version") << "--version" << "Korvanel " << QStringList{} << QStringList{};
    }

    void answersHelpAndVersion()
    {
        QFETCH(QString, option);
        QProcess saver;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        saver.setProcessEnvironment(environment);
        saver.start(QStringLiteral(KORVANEL_EXECUTABLE), {option});
        QVERIFY(saver.waitForFinished(10000));
        QCOMPARE(saver.exitStatus(), QProcess::NormalExit);
        QCOMPARE(saver.exitCode(), 0);
        QCOMPARE(saver.readAllStandardError(), QByteArray());
        const QString printed = QString::fromLocal8Bit(saver.readAllStandardOutput());
        QFETCH(QString, begins);
        QVERIFY2(printed.startsWith(begins), qPrintable(printed));
        QFETCH(QStringList, names);
        for (const QString &name : names)
            QVERIFY2(printed.contains(name), qPrintable(name));
        QFETCH(QStringList, otherNames);
        for (const QString &name : otherNames)
            QVERIFY2(!printed.contains(name), qPrintable(name));
    }
};

KORVANEL_TEST_MAIN(TestConfigureMode)
#include "tst_configuremode.moc"
