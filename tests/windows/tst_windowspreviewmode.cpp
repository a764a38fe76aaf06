// Preview mode end to end on Windows: Korvanel.scr /p <handle> inside the
// preview box of previewhost (a stand-in for the system's dialog, built
// from previewhost.c), checked from the host's side of the window tree.

#include "previewhostclient.h"
#include "testmain.h"

#include <QElapsedTimer>

using namespace winsession;

class TestWindowsPreviewMode : public QObject
{
    Q_OBJECT

private slots:
    void init() { clearSettings(); }

    void livesInTheBoxAndEndsWithIt()
    {
        Host host;
        QVERIFY(host.box() != 0);
        std::unique_ptr<Process> saver = startSaver({QStringLiteral("/p"), QString::number(host.box())});

        const QSize boxSize(152, 112); // the system's preview box
        Child child;
        QVERIFY2(waitFor([&] {
                     child = host.inspect();
                     return child.window != 0 && child.client == boxSize;
                 }, 60000),
                 "no window of the saver fills the box");
        QCOMPARE(child.parent, host.box());
        QVERIFY(child.isChild);
        QVERIFY2(child.childStyle, "the saver's window is not a child window");
        QVERIFY2(!child.popupStyle, "the saver's window is still a pop-up window");
        QCOMPARE(child.screen, host.boxOrigin());

        const QRect boxOnScreen(child.screen, boxSize);
        if (underWine()) {
            // Wine 8 does not show what OpenGL draws in a child window, the
            // saver's or a plain WGL program's alike: the box keeps the
            // host's background.
            qInfo("the drawing in the box is not checked under Wine");
        } else {
            QVERIFY2(waitFor([&] { return notAllBlack(grabScreen(boxOnScreen)); }, 30000), "the box stays black");
        }

        // A child moves with its parent.
        const QPoint before = host.boxOrigin();
        QCOMPARE(host.ask(QStringLiteral("move 300 200")), QStringLiteral("moved"));
        const QPoint shift = host.boxOrigin() - before;
        QVERIFY(!shift.isNull());
        QCOMPARE(host.inspect().screen, child.screen + shift);

        // The host check runs once a second: the saver is gone within two.
        QCOMPARE(host.ask(QStringLiteral("destroy")), QStringLiteral("destroyed"));
        QElapsedTimer sinceGone;
        sinceGone.start();
        QVERIFY(endsWithZero(*saver, 10000));
        qInfo("ended %lld ms after the box was destroyed", sinceGone.elapsed());
        QVERIFY(sinceGone.elapsed() < 2000);
    }

    void handlesThatNameNoWindowEnd_data()
    {
        QTest::addColumn<QString>("handle");
        QTest::newRow("0") << "0";
        QTest::newRow("not a number") << "abc";
    }

    void handlesThatNameNoWindowEnd()
    {
        QFETCH(QString, handle);
        std::unique_ptr<Process> saver = startSaver({QStringLiteral("/p"), handle});
        QVERIFY(endsWithZero(*saver, 30000));
    }
};

KORVANEL_TEST_MAIN(TestWindowsPreviewMode)
#include "tst_windowspreviewmode.moc"
