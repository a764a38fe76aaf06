// Run mode end to end on Windows: Korvanel.scr /s as the system starts it,
// looked at and driven through the system's window and input functions.

#include "rarecharacters.h"
#include "testmain.h"
#include "winsession.h"

#include <QGuiApplication>
#include <QScreen>

// The virtual key codes of the keys the tests press.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

using namespace winsession;

class TestWindowsRunMode : public QObject
{
    Q_OBJECT

    // Starts the saver and waits until its one visible window covers the
    // screen (the splash screen is gone) and has the keyboard focus.
    static std::unique_ptr<Process> startSaver(quintptr *window)
    {
        std::unique_ptr<Process> saver = winsession::startSaver({QStringLiteral("/s")});
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const bool covered = waitFor([&] {
            const QList<quintptr> windows = visibleWindows(saver->processId());
            if (windows.size() != 1 || geometry(windows.first()) != screen)
                return false;
            *window = windows.first();
            return hasKeyboardFocus(*window);
        }, 60000);
        if (!covered) {
            qWarning("saver %s", saver->isRunning()
                                     ? "running" : qPrintable(QStringLiteral("ended with %1").arg(saver->exitCode())));
            for (quintptr candidate : visibleWindows(saver->processId())) {
                const QRect r = geometry(candidate);
                qWarning("window %llu at %d,%d %dx%d", quint64(candidate), r.x(), r.y(), r.width(), r.height());
            }
            stop(*saver);
            saver.reset();
        }
        return saver;
    }

    // The saver is still running a while after the input.
    static bool keepsRunning(Process &saver) { return !saver.waitForFinished(1500); }

private slots:
    void init() { clearSettings(); }

    void fullScreenDrawsAndAKeyEndsIt_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("space") << int(VK_SPACE);
        QTest::newRow("escape") << int(VK_ESCAPE);
        QTest::newRow("shift alone") << int(VK_SHIFT);
    }

    void fullScreenDrawsAndAKeyEndsIt()
    {
        QFETCH(int, key);
        quintptr window = 0;
        std::unique_ptr<Process> saver = startSaver(&window);
        QVERIFY2(saver, "no full-screen saver window in the foreground");

        // The intro picture fades in over the first seconds.
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QVERIFY2(waitFor([&] { return notAllBlack(grabScreen(screen)); }, 30000), "the screen stays black");

        pressKey(quint16(key));
        QVERIFY(endsWithZero(*saver, 10000));
    }

    // A stored text of characters the chosen fonts lack: the crawl lays it
    // out as the intro ends, and the toolkit's search for fallback fonts
    // walks the system's fonts, colour bitmap fonts among them.
    void rareCharactersInTheStoredText_data() { korvanel::test::addRareCharacterGroupRows(); }

    void rareCharactersInTheStoredText()
    {
        QFETCH(QString, text);
        writeSettings({{"CustomizedText", true}, {"Text1", text}, {"Text2", text}, {"Text3", text}});
        quintptr window = 0;
        std::unique_ptr<Process> saver = startSaver(&window);
        QVERIFY2(saver, "no full-screen saver window in the foreground");

        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QVERIFY2(waitFor([&] { return !saver->isRunning() || showsTheLogo(grabScreen(screen)); }, 60000),
                 "the intro never ended");
        QVERIFY2(saver->isRunning(), "the saver ended by itself");
        QCOMPARE(visibleWindows(saver->processId()), QList<quintptr>{window});
        QCOMPARE(geometry(window), screen);

        pressKey(VK_SPACE);
        QVERIFY(endsWithZero(*saver, 10000));
    }

    void manualCloseIgnoresKeysAndEndsWithTheWindow()
    {
        writeSettings({{"ManualClose", true}});
        quintptr window = 0;
        std::unique_ptr<Process> saver = startSaver(&window);
        QVERIFY2(saver, "no full-screen saver window in the foreground");

        pressKey(VK_SPACE);
        pressKey(VK_SHIFT);
        QVERIFY2(keepsRunning(*saver), "a key ended the saver under manual close");

        // The system's close command (ALT+F4) on the last window ends it.
        winsession::close(window);
        QVERIFY(endsWithZero(*saver, 10000));
    }
};

KORVANEL_TEST_MAIN(TestWindowsRunMode)
#include "tst_windowsrunmode.moc"
