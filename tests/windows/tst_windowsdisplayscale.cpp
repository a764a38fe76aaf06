// Korvanel on a Windows desktop at more than 100 %: scripts/test-windows
// runs the tests labelled display-scale at 125 and 150 % (LogPixels 120 and
// 144) on a laptop's 1366x768 screen, and at 200 % on one of as many logical
// pixels. The crawl's text is laid out as
// at 100 %; /s covers every pixel of the screen with the intro as large on
// it as its picture is laid out; /p fills the preview box, whose size is in
// the display's pixels; the settings dialog and the dialogs it opens lie
// wholly on the screen.

#include "dialogrows.h"
#include "previewhostclient.h"
#include "testmain.h"
#include "textpicture.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>

#include <functional>

// The virtual key codes of the keys the tests press.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

using namespace winsession;
using korvanel::test::fixtureTextPicture;
using korvanel::test::fixtureTextPictureAt96Dpi;

namespace {

// The box of the pixels brighter than 24 in any channel.
QRect litBox(const QImage &image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)}) > 24)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

} // namespace

class TestWindowsDisplayScale : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A desktop at more than 100 %: otherwise they prove nothing.
        QVERIFY2(QGuiApplication::primaryScreen()->logicalDotsPerInch() > 96,
                 qPrintable(QString::number(QGuiApplication::primaryScreen()->logicalDotsPerInch())));
    }

    void init() { clearSettings(); }

    // The picture at the desktop's dpi is the very picture of 96 dpi.
    void textLaidOutAsAt96Dpi_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("episode I") << QStringLiteral("0");
        QTest::newRow("episode IX") << QStringLiteral("8");
        QTest::newRow("custom text") << QStringLiteral("custom");
        QTest::newRow("full custom body") << QStringLiteral("full");
    }

    void textLaidOutAsAt96Dpi()
    {
        QFETCH(QString, text);
        const QTemporaryDir folder;
        const QString fixture = QCoreApplication::applicationDirPath() + QStringLiteral("/textpicture.exe");
        double referenceDpi = 0, dpi = 0;
        const QImage reference = fixtureTextPictureAt96Dpi(fixture, text, folder.filePath(QStringLiteral("96.png")), &referenceDpi);
        const QImage picture = fixtureTextPicture(fixture, text, folder.filePath(QStringLiteral("desktop.png")), {}, &dpi);
        QVERIFY(!reference.isNull() && !picture.isNull());
        QCOMPARE(referenceDpi, 96.0);
        QCOMPARE(dpi, QGuiApplication::primaryScreen()->logicalDotsPerInch());
        QCOMPARE(picture.size(), reference.size());
        QVERIFY(picture == reference);
    }

    void fullScreenCoversTheScreen()
    {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        std::unique_ptr<Process> saver = startSaver({QStringLiteral("/s")});
        quintptr window = 0;
        QVERIFY2(waitFor([&] {
            const QList<quintptr> windows = visibleWindows(saver->processId());
            window = windows.size() == 1 ? windows.first() : 0;
            return window && geometry(window) == screen && hasKeyboardFocus(window);
        }, 60000), "no window of the saver covers the screen");

        // The intro, contained in the screen: its lines where the picture's
        // own lie, scaled to the screen's height or width.
        const QImage intro(QStringLiteral(":/image/intro.png"));
        QVERIFY(!intro.isNull());
        const double scale = std::min(double(screen.width()) / intro.width(), double(screen.height()) / intro.height());
        const QRect inPicture = litBox(intro.convertToFormat(QImage::Format_RGB32));
        const QPointF offset((screen.width() - intro.width() * scale) / 2, (screen.height() - intro.height() * scale) / 2);
        const QRect expected = QRectF(offset + inPicture.topLeft() * scale, inPicture.size() * scale).toRect();
        QRect shown;
        const bool alike = waitFor([&] {
            shown = litBox(grabScreen(screen).convertToFormat(QImage::Format_RGB32));
            const auto within = [](int a, int b) { return std::abs(a - b) <= 4; };
            return within(shown.left(), expected.left()) && within(shown.right(), expected.right())
                && within(shown.top(), expected.top()) && within(shown.bottom(), expected.bottom());
        }, 20000);
        QVERIFY2(alike, qPrintable(QStringLiteral("the intro at %1,%2 %3x%4, its picture contained at %5,%6 %7x%8")
                                       .arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height())
                                       .arg(expected.x()).arg(expected.y()).arg(expected.width()).arg(expected.height())));

        pressKey(VK_SPACE);
        QVERIFY(endsWithZero(*saver, 10000));
    }

    void previewFillsTheBox()
    {
        Host host;
        QVERIFY(host.box() != 0);
        std::unique_ptr<Process> saver = startSaver({QStringLiteral("/p"), QString::number(host.box())});
        const QSize boxSize(152, 112); // the display's pixels, whatever the scale
        Child child;
        const bool fills = waitFor([&] {
            child = host.inspect();
            return child.window != 0 && child.client == boxSize;
        }, 60000);
        QVERIFY2(fills, qPrintable(QStringLiteral("the saver's window is %1x%2").arg(child.client.width()).arg(child.client.height())));
        QCOMPARE(child.screen, host.boxOrigin());
        QCOMPARE(host.ask(QStringLiteral("destroy")), QStringLiteral("destroyed"));
        QVERIFY(endsWithZero(*saver, 10000));
    }

    void settingsDialogFitsTheScreen()
    {
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        std::unique_ptr<Process> saver = startSaver({QStringLiteral("/c")});
        QRect shown;
        QVERIFY2(waitFor([&] {
            const QList<quintptr> windows = visibleWindows(saver->processId());
            shown = windows.size() == 1 ? geometry(windows.first()) : QRect();
            return !shown.isEmpty();
        }, 60000), "no settings dialog");
        QVERIFY2(screen.contains(shown), qPrintable(QStringLiteral("the dialog at %1,%2 %3x%4")
                                                        .arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height())));
        stop(*saver);
    }

    // The dialogs the settings dialog opens, shown as it shows them.
    void dialogsFitTheScreen_data() { korvanel::test::addDialogRows(); }

    void dialogsFitTheScreen()
    {
        QFETCH(DialogFactory, create);
        const std::unique_ptr<QDialog> dialog = create();
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        const QRect screen = dialog->screen()->availableGeometry();
        const QRect frame = dialog->frameGeometry();
        QVERIFY2(screen.contains(frame), qPrintable(QStringLiteral("at %1,%2 %3x%4 on %5x%6").arg(frame.x()).arg(frame.y())
                                                        .arg(frame.width()).arg(frame.height())
                                                        .arg(screen.width()).arg(screen.height())));
    }
};

KORVANEL_TEST_MAIN(TestWindowsDisplayScale)
#include "tst_windowsdisplayscale.moc"
