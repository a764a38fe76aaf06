// Korvanel.scr end to end at the display scales users set: a logical dpi of
// 120, 144 or 192 (QT_FONT_DPI; Xft.dpi at 144), the toolkit's own scale (QT_SCALE_FACTOR of 1.5,
// 2 and 0.5, QT_AUTO_SCREEN_SCALE_FACTOR on a screen of 144 dpi). Run mode
// covers every pixel of the screen with the intro as large on it as at
// 96 dpi, the preview fills its host's box with the picture in its middle,
// and the settings dialog and the dialogs it opens fit a 1366x768 screen
// (at 200 %, one of as many logical pixels).

#include "hostwindow.h"
#include "testmain.h"
#include "xsession.h"

#include <QtTest>

namespace {

// A colour nothing of the saver's draws, on the bare screen.
constexpr quint32 rootColour = 0xff00ff;

// What the server shows now, every window included.
QImage screenOf(const XSession &session)
{
    QProcess process;
    process.setProcessEnvironment(session.environment());
    process.start(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("png:-")});
    process.waitForFinished(15000);
    return QImage::fromData(process.readAllStandardOutput(), "PNG").convertToFormat(QImage::Format_RGB32);
}

// The box of the picture's lit pixels (a channel above 24) within the given
// part of an image, and whether any pixel there shows the bare screen.
struct Lit
{
    QRect box;
    int brightest = 0;
    int bare = 0;
};

Lit litPart(const QImage &image, const QRect &part)
{
    Lit lit;
    for (int y = part.top(); y <= part.bottom(); ++y)
        for (int x = part.left(); x <= part.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if ((pixel & 0xffffff) == rootColour) {
                ++lit.bare;
                continue;
            }
            const int channel = std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)});
            lit.brightest = std::max(lit.brightest, channel);
            if (channel > 24)
                lit.box |= QRect(x, y, 1, 1);
        }
    return lit;
}

// The intro's lit box once it has faded in (its brightest lines near their
// full colour), in a part of what the session shows.
Lit introOnceIn(const std::function<QImage()> &shown, const QRect &part)
{
    Lit lit;
    waitFor([&] {
        lit = litPart(shown(), part);
        return lit.brightest > 200;
    }, 20000);
    return lit;
}

struct Scale
{
    QString variable; // of the toolkit's, for the saver's environment
    QString value;
    QByteArray resources; // X resources merged into the server's
    int serverDpi = 96;
    // The screen the dialogs must fit: a laptop's 1366x768, or as many
    // logical pixels where the scale is 2 (none fits a 683x384 desktop).
    QSize dialogScreen = QSize(1366, 768);
};

void apply(XSession &session, const Scale &scale)
{
    if (!scale.variable.isEmpty())
        session.setVariable(scale.variable, scale.value);
    // The test's own environment may carry a scale of the caller's.
    for (const char *name : {"QT_FONT_DPI", "QT_SCALE_FACTOR", "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS"})
        if (scale.variable != QLatin1String(name))
            session.setVariable(QString::fromLatin1(name), QString());
    if (!scale.resources.isEmpty())
        session.mergeResources(scale.resources);
}

void addScaleRows()
{
    QTest::addColumn<Scale>("scale");
    QTest::newRow("96 dpi") << Scale{};
    QTest::newRow("QT_FONT_DPI=120") << Scale{QStringLiteral("QT_FONT_DPI"), QStringLiteral("120"), {}, 96};
    QTest::newRow("QT_FONT_DPI=144") << Scale{QStringLiteral("QT_FONT_DPI"), QStringLiteral("144"), {}, 96};
    QTest::newRow("QT_FONT_DPI=192")
        << Scale{QStringLiteral("QT_FONT_DPI"), QStringLiteral("192"), {}, 96, QSize(2732, 1536)};
    QTest::newRow("Xft.dpi: 144") << Scale{{}, {}, QByteArray("Xft.dpi: 144\n"), 96};
    QTest::newRow("QT_SCALE_FACTOR=1.5") << Scale{QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("1.5"), {}, 96};
    QTest::newRow("QT_SCALE_FACTOR=2") << Scale{QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"), {}, 96, QSize(2732, 1536)};
    QTest::newRow("QT_SCALE_FACTOR=0.5") << Scale{QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("0.5"), {}, 96};
    QTest::newRow("QT_AUTO_SCREEN_SCALE_FACTOR=1 at 144 dpi")
        << Scale{QStringLiteral("QT_AUTO_SCREEN_SCALE_FACTOR"), QStringLiteral("1"), {}, 144};
}

} // namespace

Q_DECLARE_METATYPE(Scale)

class TestDisplayScale : public QObject
{
    Q_OBJECT

private slots:
    void fullScreenCoversEveryPixel_data() { addScaleRows(); }

    void fullScreenCoversEveryPixel()
    {
        QFETCH(Scale, scale);
        const QRect screen(0, 0, 1280, 720);
        XSession session({QStringLiteral("1280x720x24")}, true, scale.serverDpi);
        QVERIFY(session.isReady());
        apply(session, scale);
        session.paintRoot(rootColour);
        std::unique_ptr<QProcess> saver = session.startFullScreen({screen});
        QVERIFY(saver);

        const Lit intro = introOnceIn([&] { return screenOf(session); }, screen);
        QCOMPARE(intro.bare, 0);
        QVERIFY2(intro.brightest > 200, "the intro never showed");
        // The intro's lines are as large on the screen as at 96 dpi, where
        // its size is set by the screen alone.
        if (m_introAt96.isNull())
            m_introAt96 = intro.box;
        const QRect expected = m_introAt96;
        const auto near = [](int a, int b) { return std::abs(a - b) <= 3; };
        QVERIFY2(near(intro.box.left(), expected.left()) && near(intro.box.right(), expected.right())
                     && near(intro.box.top(), expected.top()) && near(intro.box.bottom(), expected.bottom()),
                 qPrintable(QStringLiteral("the intro at %1,%2 %3x%4, at 96 dpi %5,%6 %7x%8")
                                .arg(intro.box.x()).arg(intro.box.y()).arg(intro.box.width()).arg(intro.box.height())
                                .arg(expected.x()).arg(expected.y()).arg(expected.width()).arg(expected.height())));

        session.xdotool({QStringLiteral("key"), QStringLiteral("space")});
        session.xdotool({QStringLiteral("keyup"), QStringLiteral("space")});
        QVERIFY(endsWithZero(*saver, 10000));
    }

    void previewFillsItsHost_data() { addScaleRows(); }

    void previewFillsItsHost()
    {
        QFETCH(Scale, scale);
        XSession session({QStringLiteral("1280x720x24")}, false, scale.serverDpi);
        QVERIFY(session.isReady());
        apply(session, scale);
        const QSize box(400, 225);
        HostWindow host(session.display(), box.width(), box.height());
        std::unique_ptr<QProcess> saver = session.startSaver({QStringLiteral("/p"), QString::number(host.id())});
        KORVANEL_TRY_COMPARE(host.children().size(), 1, 15000);
        const quint32 view = host.children().first();
        // Sized in the server's pixels, whatever the toolkit's scale.
        KORVANEL_TRY_COMPARE(session.geometry(view).size(), box, 10000);

        // The intro's lines stand in the middle of the box, as wide a part
        // of it as of a full screen.
        const Lit intro = introOnceIn([&] { return session.grab(host.id()).convertToFormat(QImage::Format_RGB32); },
                                      QRect(QPoint(0, 0), box));
        QVERIFY2(intro.brightest > 200, "the intro never showed");
        QVERIFY2(std::abs(intro.box.center().x() - box.width() / 2) <= 3 && std::abs(intro.box.center().y() - box.height() / 2) <= 3,
                 qPrintable(QStringLiteral("the intro at %1,%2 %3x%4").arg(intro.box.x()).arg(intro.box.y())
                                .arg(intro.box.width()).arg(intro.box.height())));
        QVERIFY2(intro.box.width() > box.width() / 3, qPrintable(QString::number(intro.box.width())));

        host.destroy();
        QVERIFY(endsWithZero(*saver, 10000));
    }

    // The settings dialog, the custom text's editor, the About box and the
    // gallery, each opened from the keyboard as a user would, lie wholly on
    // a 1366x768 screen (at 200 %, 2732x1536).
    void dialogsFitTheScreen_data() { addScaleRows(); }

    void dialogsFitTheScreen()
    {
        QFETCH(Scale, scale);
        const QRect screen(QPoint(0, 0), scale.dialogScreen);
        XSession session({QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height())}, true, scale.serverDpi);
        QVERIFY(session.isReady());
        apply(session, scale);
        session.writeSettings({{QStringLiteral("CustomizedText"), true}});
        quint32 dialog = 0;
        std::unique_ptr<QProcess> saver = session.startDialog({QStringLiteral("/c")}, &dialog);
        QVERIFY(saver);
        const auto onScreen = [&](quint32 window, const char *what) {
            const QRect geometry = session.geometry(window);
            QVERIFY2(screen.contains(geometry), qPrintable(QStringLiteral("%1 at %2,%3 %4x%5").arg(QLatin1String(what))
                                                              .arg(geometry.x()).arg(geometry.y())
                                                              .arg(geometry.width()).arg(geometry.height())));
        };
        onScreen(dialog, "the settings dialog");

        // The Tab stops after the episode list: "Episode fixed", "Use
        // customized text", "Edit customized text...", "Manual close", the
        // tune link, "About...", "Characters...". A dialog gone, the button
        // that opened it has the focus again.
        const QVector<QPair<int, const char *>> opened = {{3, "the editor"}, {3, "the About box"}, {1, "the gallery"}};
        for (const auto &[tabs, what] : opened) {
            for (int i = 0; i < tabs; ++i)
                session.xdotool({QStringLiteral("key"), QStringLiteral("Tab")});
            session.xdotool({QStringLiteral("key"), QStringLiteral("space")});
            quint32 shown = 0;
            QVERIFY2(waitFor([&] {
                const QList<quint32> windows = session.visibleWindows(saver->processId());
                for (quint32 window : windows)
                    if (window != dialog)
                        shown = window;
                return shown != 0;
            }, 15000), what);
            onScreen(shown, what);
            session.xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
            QVERIFY(waitFor([&] { return session.visibleWindows(saver->processId()).size() == 1; }, 10000));
        }
        session.xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
        QVERIFY(endsWithZero(*saver, 10000));
    }

private:
    QRect m_introAt96; // the first row's
};

KORVANEL_TEST_MAIN(TestDisplayScale)
#include "tst_displayscale.moc"
