// The saver and preview windows as the program builds them: flags, cursor,
// mouse tracking, and the preview's size and host check without a host.
// Their input handling and hosting run end to end in tests/e2e.

#include "mainwindow.h"
#include "preview.h"
#include "testmain.h"
#include "testview.h"

class TestSaverWindows : public QObject
{
    Q_OBJECT

private slots:
    void saverWindow()
    {
        MainWindow window;
        QCOMPARE(window.objectName(), QStringLiteral("MainWindow"));
        QVERIFY(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(window.cursor().shape(), Qt::BlankCursor);
        QVERIFY(window.hasMouseTracking());
    }

    void previewWithoutAHostClosesAtItsFirstCheck_data()
    {
        QTest::addColumn<quint64>("host");
        QTest::newRow("handle 0") << quint64(0);
        QTest::newRow("no such window") << quint64(0x1ffffff0);
    }

    void previewWithoutAHostClosesAtItsFirstCheck()
    {
        QFETCH(quint64, host);
        Preview preview(host);
        QCOMPARE(preview.objectName(), QStringLiteral("Preview"));
        QVERIFY(preview.windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(preview.windowFlags().testFlag(Qt::SubWindow));
        QCOMPARE(preview.cursor().shape(), Qt::ArrowCursor); // the host's normal cursor
        QCOMPARE(preview.size(), QSize(0, 0));

        preview.show();
        korvanel::test::keepLibrariesLoaded();
        QVERIFY(preview.isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!preview.isVisible(), 3000); // one check a second
    }
};

KORVANEL_TEST_MAIN(TestSaverWindows)
#include "tst_saverwindows.moc"
