// The crawl text: the episode table, the choice of text, the picture it is
// rendered into (also for texts taller than the plain measure foresees and
// pictures larger than GL accepts), and re-rendering from other contexts.

#include "episodes.h"
#include "glfeedback.h"
#include "qtgeometrysquare.h"
#include "qttexture.h"
#include "qtvisualtext.h"
#include "testmain.h"
#include "testview.h"
#include "textpicture.h"

#include <QFontMetrics>
#include <QtMath>
#include <QOpenGLContext>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <array>
#include <cmath>

using namespace korvanel::test;

namespace {

// Rows of the picture with any visible pixel, gathered into bands separated
// by empty rows: one band per line of text.
QVector<QPair<int, int>> inkBands(const QImage &image)
{
    QVector<QPair<int, int>> bands;
    bool inBand = false;
    for (int y = 0; y < image.height(); ++y) {
        bool ink = false;
        for (int x = 0; x < image.width() && !ink; ++x)
            ink = qAlpha(image.pixel(x, y)) > 0;
        if (ink && !inBand)
            bands.append({y, y});
        if (ink)
            bands.last().second = y;
        inBand = ink;
    }
    return bands;
}

// The height the crawl text is measured with: its markup as plain
// characters, wrapped at 1695 pixels, plus three empty lines.
int plainMeasure(const QString &markup)
{
    const QFontMetrics metrics(QFont(qtApp->fontFamily(), 72));
    return metrics.boundingRect(QRect(0, 0, 1695, 0), Qt::TextWordWrap | Qt::AlignJustify, markup + "\n\n\n").height();
}

// A text visual in its own view, ready to draw.
struct TextScene
{
    TextScene()
        : view(400, 200)
    {
    }

    bool open()
    {
        if (!view.open())
            return false;
        view.activate();
        square = std::make_unique<QtGeometrySquare>(&view);
        text = std::make_unique<QtVisualText>(square.get(), &view, DrawingProfile::chosen().textFiltering);
        text->setViewport(view.viewport());
        square->initializeGL(); // as the view does: the square is its own
        text->initializeGL();
        text->loadPicture(); // as the crawl does when the text's stage comes
        return true;
    }

    // Where the text is drawn 90 s into its crawl, when all of it is in view.
    TextPlacement placement()
    {
        view.activate();
        qtApp->setClock(10000);
        text->start();
        qtApp->setClock(100000);
        text->setPerspective();
        return feedbackTextPlacement(captureFeedback([&] { text->paintGL(); }), view.size());
    }

    TestView view;
    std::unique_ptr<QtGeometrySquare> square;
    std::unique_ptr<QtVisualText> text;
};

} // namespace

class TestVisualText : public QObject
{
    Q_OBJECT

private slots:
    // Where the bands drawn from the squeezed copies meet: at the rows where
    // the lines really are foreshortened squeeze * sqrt 2 times, worked out
    // here from the text's place in eye space (tipped back 85 degrees,
    // stretched to its proportion, 0.6 below the eye) by projecting points
    // of it, whatever its distance, for texts short and long.
    void bandEdgesWhereTheForeshorteningIs_data()
    {
        QTest::addColumn<int>("squeeze");
        QTest::addColumn<double>("proportion"); // the text's height / width
        QTest::addColumn<double>("distance");   // the text's offset from the eye, eye-space units
        for (const double proportion : {1.0, 2.5, 6.88}) {
            for (const int squeeze : {1, 2}) {
                for (const double distance : {1.0, 4.0}) {
                    const QByteArray name = "proportion " + QByteArray::number(proportion) + ", squeeze "
                                          + QByteArray::number(squeeze) + ", " + QByteArray::number(distance) + " away";
                    QTest::newRow(name.constData()) << squeeze << proportion << distance;
                }
            }
        }
    }
    void bandEdgesWhereTheForeshorteningIs()
    {
        QFETCH(int, squeeze);
        QFETCH(double, proportion);
        QFETCH(double, distance);
        // The square's point (x, y in -1..1) in eye space, and where it
        // falls on the projection plane at unit distance.
        const auto eye = [&](double x, double y) {
            const double tilt = qDegreesToRadians(-85.0);
            // Tipped about the x axis, stretched along y, moved.
            const double ty = y * std::cos(tilt), tz = y * std::sin(tilt);
            return std::array<double, 3>{x, ty * proportion - 0.6, tz - distance};
        };
        const auto projected = [&](double x, double y) {
            const std::array<double, 3> p = eye(x, y);
            return std::array<double, 2>{p[0] / -p[2], p[1] / -p[2]};
        };
        // The point of the middle column of the square's plane seen at the
        // edge's height (farther up the plane is higher on the screen; the
        // plane goes on beyond the square, up to just before the eye).
        const double edge = QtVisualText::bandEdge(squeeze, proportion);
        double low = -0.9 * distance / std::sin(qDegreesToRadians(85.0)), high = 100;
        QVERIFY(projected(0, low)[1] <= edge && edge <= projected(0, high)[1]);
        for (int i = 0; i < 60; ++i) {
            const double middle = (low + high) / 2;
            (projected(0, middle)[1] < edge ? low : high) = middle;
        }
        const double y = (low + high) / 2;
        // Texels per unit of the plane: the picture is proportion times as
        // many texels high as wide, over the same -1..1 of the square.
        constexpr double h = 1e-6;
        const double across = (projected(h, y)[0] - projected(-h, y)[0]) / (2 * h);
        const double along = (projected(0, y + h)[1] - projected(0, y - h)[1]) / (2 * h);
        const double foreshortening = proportion * across / along;
        QVERIFY2(std::abs(foreshortening - squeeze * M_SQRT2) < 1e-4,
                 qPrintable(QStringLiteral("foreshortened %1 times at the edge").arg(foreshortening)));
    }

    void init()
    {
        resetChoices();
        qtApp->setClock(0);
    }

    void episodeTable_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("numeral");
        const char *numerals[] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX"};
        for (int i = 0; i < episodes::count; ++i)
            QTest::newRow(numerals[i]) << i << QString::fromLatin1(numerals[i]);
    }

    void episodeTable()
    {
        QFETCH(int, index);
        QFETCH(QString, numeral);

        QCOMPARE(episodes::numeral(index), numeral);
        const QString title = episodes::title(index);
        const QString body = episodes::body(index);
        QVERIFY(title.startsWith("THE "));
        QCOMPARE(title, title.toUpper());
        QCOMPARE(episodes::html(index),
                 "<p align=\"center\">Episode " + numeral + "<br></p><p align=\"center\">" + title
                     + "<br></p><p align=\"justify\">" + body + "</p>");

        // Three paragraphs of plain ASCII prose, about as long as the
        // default custom body.
        const QStringList paragraphs = body.split("<br><br>");
        QCOMPARE(paragraphs.size(), 3);
        for (const QString &paragraph : paragraphs) {
            QVERIFY(!paragraph.trimmed().isEmpty());
            QVERIFY(!paragraph.contains('<') && !paragraph.contains('>') && !paragraph.contains('\n'));
        }
        for (const QChar c : title + body)
            QVERIFY(c.unicode() >= 32 && c.unicode() < 127);
        const int length = paragraphs.join("\n\n").size();
        QVERIFY2(length > 440 && length < 540, qPrintable(QString::number(length)));
    }

    void episodeTitlesDiffer()
    {
        QStringList titles;
        for (int i = 0; i < episodes::count; ++i)
            titles << episodes::title(i);
        titles.removeDuplicates();
        QCOMPARE(titles.size(), episodes::count);
    }

    void episodeTableOutsideItsRange_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("-1") << -1;
        QTest::newRow("9") << 9;
        QTest::newRow("12") << 12;
    }

    void episodeTableOutsideItsRange()
    {
        QFETCH(int, index);
        QVERIFY(episodes::numeral(index).isEmpty());
        QVERIFY(episodes::title(index).isEmpty());
        QVERIFY(episodes::body(index).isEmpty());
        QVERIFY(episodes::html(index).isEmpty());
    }

    void staticText_data()
    {
        QTest::addColumn<bool>("customized");
        QTest::addColumn<int>("episode");
        QTest::addColumn<QString>("expected");

        QTest::newRow("episode I") << false << 0 << episodes::html(0);
        QTest::newRow("episode IX") << false << 8 << episodes::html(8);
        QTest::newRow("no episode 10") << false << 9 << QString();
        QTest::newRow("custom text") << true << 9 << QString(); // filled in below
    }

    void staticText()
    {
        QFETCH(bool, customized);
        QFETCH(int, episode);
        QFETCH(QString, expected);

        qtApp->setEpisode(episode);
        qtApp->setCustomizedText(customized);
        if (customized)
            expected = qtApp->customizedHtml();
        TestView view(100, 100);
        QtVisualText text(nullptr, &view, DrawingProfile::chosen().textFiltering);
        const QStaticText staticText = text.staticText();
        QCOMPARE(staticText.text(), expected);
        QCOMPARE(staticText.textFormat(), Qt::RichText);
        QCOMPARE(staticText.performanceHint(), QStaticText::AggressiveCaching);
    }

    // Where the rich text fits the plain measure, the picture has exactly that
    // size; it holds the text's coverage (drawn yellow).
    void pictureOfABuiltInText()
    {
        qtApp->setEpisode(0);
        TestView view(100, 100);
        QtVisualText text(nullptr, &view, DrawingProfile::chosen().textFiltering);
        const QImage image = text.renderImage();

        QCOMPARE(image.format(), QImage::Format_Alpha8);
        QVERIFY(image.width() > 1500 && image.width() <= 1695);
        QCOMPARE(image.height(), plainMeasure(episodes::html(0)));
        int opaque = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                opaque += qAlpha(image.pixel(x, y)) == 255;
        QVERIFY(opaque > 10000);
        // Episode line, title and the body's lines; the measure leaves room
        // below the last one.
        const QVector<QPair<int, int>> bands = inkBands(image);
        QVERIFY(bands.size() > 8);
        QVERIFY(bands.last().second < image.height() - 72);
    }

    // The picture is laid out in pixels of its own: at every logical dpi and
    // display scale it is the very picture of 96 dpi, its lines broken at the
    // same words, for the episodes and for custom texts. A full custom body
    // is about sixty lines of the crawl at each.
    void pictureAlikeAtEveryDpi_data()
    {
        QTest::addColumn<QByteArray>("variable"); // set for the fixture's process
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<double>("dpi"); // the logical dpi the fixture must see
        QTest::addColumn<QString>("text");
        const QVector<QPair<const char *, QString>> texts = {
            {"episode I", QStringLiteral("0")},
            {"episode IX", QStringLiteral("8")},
            {"custom text", QStringLiteral("custom")},
            {"full custom body", QStringLiteral("full")},
        };
        for (const int dpi : {120, 144, 192})
            for (const auto &text : texts)
                QTest::addRow("%d dpi, %s", dpi, text.first) << QByteArray("QT_FONT_DPI") << QByteArray::number(dpi) << double(dpi) << text.second;
        QTest::newRow("scale 1.5, episode I") << QByteArray("QT_SCALE_FACTOR") << QByteArray("1.5") << -1.0 << QStringLiteral("0");
        QTest::newRow("scale 2, full custom body") << QByteArray("QT_SCALE_FACTOR") << QByteArray("2") << -1.0 << QStringLiteral("full");
    }

    void pictureAlikeAtEveryDpi()
    {
        QFETCH(QByteArray, variable);
        QFETCH(QByteArray, value);
        QFETCH(double, dpi);
        QFETCH(QString, text);
        const QTemporaryDir folder;
        QProcessEnvironment variables;
        variables.insert(QString::fromLatin1(variable), QString::fromLatin1(value));
        double referenceDpi = 0, seenDpi = 0;
        const QImage reference = fixtureTextPictureAt96Dpi(QStringLiteral(KORVANEL_TEXTPICTURE), text,
                                                           folder.filePath(QStringLiteral("96.png")), &referenceDpi);
        const QImage picture = fixtureTextPicture(QStringLiteral(KORVANEL_TEXTPICTURE), text,
                                                  folder.filePath(QStringLiteral("scaled.png")), variables, &seenDpi);
        QVERIFY(!reference.isNull() && !picture.isNull());
        QCOMPARE(referenceDpi, 96.0);
        if (dpi > 0)
            QCOMPARE(seenDpi, dpi); // the setting took effect
        QCOMPARE(picture.size(), reference.size());
        QCOMPARE(inkBands(picture), inkBands(reference));
        QVERIFY(picture == reference);
        if (text == QLatin1String("full")) {
            // Episode line, title, and the body's lines.
            const int lines = inkBands(picture).size() - 2;
            QVERIFY2(lines >= 50 && lines <= 70, qPrintable(QStringLiteral("%1 lines").arg(lines)));
        }
    }

    // A body of many short lines needs more height than its markup measured
    // as plain characters: the picture grows, and the last line is there.
    void pictureTallEnoughForManyLines()
    {
        QStringList lines;
        for (int i = 1; i <= 20; ++i)
            lines << QStringLiteral("Line %1").arg(i);
        setBody(lines.join('\n'));
        qtApp->setCustomizedText(true);
        TestView view(100, 100);
        QtVisualText text(nullptr, &view, DrawingProfile::chosen().textFiltering);
        const QImage image = text.renderImage();

        const int measured = plainMeasure(qtApp->customizedHtml());
        // "Episode X", the title and twenty lines, none cut, though the
        // plain measure ends well above the last.
        const QVector<QPair<int, int>> bands = inkBands(image);
        QCOMPARE(bands.size(), 22);
        QVERIFY2(bands.last().first > measured, qPrintable(QStringLiteral("%1 %2").arg(bands.last().first).arg(measured)));
        QVERIFY(bands.last().second < image.height() - 1);
        const int lineStep = bands[3].first - bands[2].first;
        QVERIFY(image.height() - bands.last().second < 2 * lineStep);
    }

    // Each part of a custom body between blank lines is laid out in the
    // direction of its own text: a left-to-right line after a right-to-left
    // paragraph is begun at the left edge, its glyphs the very picture they
    // are after a left-to-right one. Parts meet without spacing of their own: a blank
    // line between them is one line's step, as inside a part.
    void everyParagraphTakesItsOwnDirection()
    {
        qtApp->setCustomizedText(true);
        TestView view(100, 100);
        QtVisualText text(nullptr, &view, DrawingProfile::chosen().textFiltering);
        const QString ltr = QStringLiteral("1 < 2 & 3 > 2");
        QVector<QImage> lastLines;
        for (const QString &first : {QStringLiteral("left to right"), QStringLiteral("\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD"),
                                     QStringLiteral("\u0645\u0631\u062D\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645")}) {
            setBody(first + QLatin1Char('\n') + ltr + QLatin1Char('\n') + ltr + QStringLiteral("\n\n") + ltr);
            const QImage image = text.renderImage();
            const QVector<QPair<int, int>> bands = inkBands(image);
            QVERIFY2(bands.size() == 6, qPrintable(first));
            // Episode line, title, the first part's three lines, the last
            // line: the last three of the same glyphs.
            const int lineStep = bands[4].first - bands[3].first;
            QVERIFY2(qAbs(bands[5].first - bands[4].first - 2 * lineStep) <= 2,
                     qPrintable(QStringLiteral("line step %1, across the blank line %2")
                                    .arg(lineStep)
                                    .arg(bands[5].first - bands[4].first)));
            const QImage line = image.copy(0, bands[5].first, image.width(), bands[5].second - bands[5].first + 1);
            int left = line.width(), right = -1;
            for (int y = 0; y < line.height(); ++y)
                for (int x = 0; x < line.width(); ++x)
                    if (qAlpha(line.pixel(x, y)) > 0) {
                        left = qMin(left, x);
                        right = qMax(right, x);
                    }
            QVERIFY2(left < line.width() / 8, qPrintable(QStringLiteral("%1: the line begins at %2").arg(first).arg(left)));
            lastLines << line.copy(left, 0, right - left + 1, line.height());
        }
        QCOMPARE(lastLines.at(1), lastLines.at(0));
        QCOMPARE(lastLines.at(2), lastLines.at(0));
    }

    // However long the text, the picture is at most one line wide and at
    // most as tall as the crawl shows; a word longer than a line is broken,
    // and the beginning of the text is always there.
    void pictureOfAVeryLongText_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("cut");
        QTest::newRow("a thousand short lines") << QStringLiteral("line\n").repeated(1000) << true;
        QTest::newRow("one word of 2000 letters") << QString(2000, QLatin1Char('w')) << false;
    }

    void pictureOfAVeryLongText()
    {
        QFETCH(QString, body);
        QFETCH(bool, cut);
        setBody(body);
        qtApp->setCustomizedText(true);
        TestView view(100, 100);
        QtVisualText text(nullptr, &view, DrawingProfile::chosen().textFiltering);
        const QImage image = text.renderImage();
        QCOMPARE(image.width(), 1695);
        const int tallest = int(image.width() * QtVisualText::maxProportion);
        QVERIFY(image.height() <= tallest);
        QCOMPARE(image.height() == tallest, cut);
        const QVector<QPair<int, int>> bands = inkBands(image);
        QVERIFY(bands.size() > 20);
        QVERIFY(bands.first().first < 150); // "Episode X" on top
    }

    // Markup in the custom text is shown as characters: no picture, table
    // background or style sheet is loaded, even from a file that exists.
    void markupInTheTextLoadsNothing_data()
    {
        QTest::addColumn<QString>("markup");
        QTest::newRow("img") << QStringLiteral("<img src=\"%1\" width=\"400\" height=\"400\">");
        QTest::newRow("table background")
            << QStringLiteral("<table background=\"%1\" width=\"400\" height=\"400\"><tr><td>x</td></tr></table>");
        QTest::newRow("style url")
            << QStringLiteral("<div style=\"background-image: url(%1); width: 400px; height: 400px\">x</div>");
    }

    void markupInTheTextLoadsNothing()
    {
        QFETCH(QString, markup);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("solid.png"));
        QImage solid(400, 400, QImage::Format_ARGB32);
        solid.fill(Qt::white);
        QVERIFY(solid.save(path));

        qtApp->setCustomTexts(QStringLiteral("I"), QStringLiteral("T"), markup.arg(path));
        qtApp->setCustomizedText(true);
        TestView view(100, 100);
        QtVisualText text(nullptr, &view, DrawingProfile::chosen().textFiltering);
        const QImage image = text.renderImage();
        QVERIFY(!image.isNull());
        // Glyph strokes are a few pixels wide; a loaded picture would cover
        // a solid square.
        for (int y = 0; y + 40 <= image.height(); y += 20)
            for (int x = 0; x + 40 <= image.width(); x += 20) {
                bool solidSquare = true;
                for (int dy = 0; dy < 40 && solidSquare; dy += 4)
                    for (int dx = 0; dx < 40 && solidSquare; dx += 4)
                        solidSquare = qAlpha(image.pixel(x + dx, y + dy)) == 255;
                QVERIFY2(!solidSquare, qPrintable(QStringLiteral("solid at %1,%2").arg(x).arg(y)));
            }
        // The characters themselves are there: more than three lines of ink.
        QVERIFY(inkBands(image).size() > 3);
    }

    void emptyTextIsNeverDrawn()
    {
        qtApp->setEpisode(9);
        TextScene scene;
        QVERIFY(scene.open());
        QVERIFY(scene.text->renderImage().isNull());
        QSignalSpy finished(scene.text.get(), &QtVisual::finished);
        qtApp->setClock(30000);
        scene.text->setPerspective();
        QVERIFY(captureFeedback([&] { scene.text->paintGL(); }).isEmpty());
        qtApp->setClock(100000);
        scene.text->paintGL();
        QCOMPARE(finished.count(), 1);
    }

    // Each view keeps textures of its own context: a texture is freed
    // through the context that made it, and views go one by one (the first
    // saver window before the second). Asked for the same text again, a
    // view lays nothing out; a new text gives a new picture.
    void texturesStayWithTheirView()
    {
        auto first = std::make_unique<TestView>(100, 100);
        TestView second(100, 100);
        QVERIFY(first->open() && second.open());
        auto a = std::make_unique<QtVisualText>(nullptr, first.get(), DrawingProfile::chosen().textFiltering);
        QtVisualText b(nullptr, &second, DrawingProfile::chosen().textFiltering);
        qtApp->setEpisode(5);
        first->activate();
        a->loadPicture();
        second.activate();
        b.loadPicture();
        QVERIFY(a->texture() && b.texture());
        QVERIFY(a->texture() != b.texture());

        const QtTexture *episodeVI = b.texture();
        qtApp->setEpisode(5);
        b.createTexture(); // as the crawl does on textChanged, outside any paint
        QCOMPARE(b.texture(), episodeVI);
        qtApp->setEpisode(6);
        b.createTexture();
        QCOMPARE(QSize(b.texture()->width(), b.texture()->height()), b.renderImage().size());

        // The first view goes, its context with it; the second frees its own.
        first->activate();
        a.reset();
        first.reset();
        second.activate();
        b.freePicture();
        QVERIFY(!b.texture());
        b.createTexture(); // not loaded: nothing to do
        QVERIFY(!b.texture());
    }

    // A text rendered anew brings its own mipmaps: level 1 of the text's
    // texture is the new picture at half size, not the old one.
    void mipmapsFollowTheText()
    {
        TextScene scene;
        QVERIFY(scene.open());
        QImage previous;
        for (int episode : {0, 5}) {
            qtApp->setEpisode(episode);
            scene.text->createTexture();
            const QImage image = scene.text->renderImage();
            scene.view.activate();
            const QList<GLuint> textures = texturesOfSize(image.size());
            QVERIFY(!textures.isEmpty());
            glBindTexture(GL_TEXTURE_2D, textures.first());
            GLint w = 0, h = 0;
            glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &w);
            glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_HEIGHT, &h);
            QImage level(w, h, QImage::Format_Alpha8);
            glPixelStorei(GL_PACK_ALIGNMENT, 4); // the image's rows are padded to 4 bytes
            glGetTexImage(GL_TEXTURE_2D, 1, GL_ALPHA, GL_UNSIGNED_BYTE, level.bits());
            glBindTexture(GL_TEXTURE_2D, 0);

            // Mean difference of the alpha from a picture scaled to level 1.
            const auto distance = [&level](const QImage &picture) {
                const QImage scaled = picture.convertToFormat(QImage::Format_ARGB32)
                                          .scaled(level.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
                double sum = 0;
                for (int y = 0; y < level.height(); ++y)
                    for (int x = 0; x < level.width(); ++x)
                        sum += std::abs(level.constScanLine(y)[x] - qAlpha(scaled.pixel(x, y)));
                return sum / (level.width() * level.height());
            };
            const double toNew = distance(image);
            QVERIFY2(toNew < 4, qPrintable(QStringLiteral("episode %1: %2").arg(episode).arg(toNew)));
            if (!previous.isNull())
                QVERIFY(distance(previous) > 4 * toNew);
            previous = image;
        }
    }

    void textureSettings()
    {
        TestView view(64, 64);
        QVERIFY(view.open());
        view.activate();
        QImage image(16, 8, QImage::Format_ARGB32);
        image.fill(Qt::yellow);
        QtTexture texture(image);
        QCOMPARE(texture.minificationFilter(), QOpenGLTexture::LinearMipMapLinear);
        QCOMPARE(texture.magnificationFilter(), QOpenGLTexture::Linear);
        QCOMPARE(texture.wrapMode(QOpenGLTexture::DirectionS), QOpenGLTexture::ClampToEdge);
        QCOMPARE(texture.wrapMode(QOpenGLTexture::DirectionT), QOpenGLTexture::ClampToEdge);
        QCOMPARE(texture.borderColor(), QColor(Qt::transparent));
        QVERIFY(texture.mipLevels() > 1);
    }

    // textChanged reaches a view's text from another view's paint or from
    // the settings dialog: the upload happens in the text's own context, and
    // the caller's context stays current, with its framebuffer bound.
    void reRenderingFromAnotherContext_data()
    {
        QTest::addColumn<bool>("callerHasContext");
        QTest::newRow("inside another view's paint") << true;
        QTest::newRow("outside any paint") << false;
    }

    void reRenderingFromAnotherContext()
    {
        QFETCH(bool, callerHasContext);

        TextScene caller;
        TextScene target;
        QVERIFY(caller.open() && target.open());
        const double before = target.placement().proportion;
        const QImage episodeIV = target.text->renderImage();
        QVERIFY(qAbs(before - double(episodeIV.height()) / episodeIV.width()) < 1e-3);

        // A custom body of twenty short lines: much taller than episode IV.
        QStringList lines;
        for (int i = 1; i <= 20; ++i)
            lines << QStringLiteral("Line %1").arg(i);
        setBody(lines.join('\n'));
        qtApp->setCustomizedText(true);
        if (callerHasContext)
            caller.view.makeCurrent();
        else
            caller.view.doneCurrent();
        QOpenGLContext *const current = QOpenGLContext::currentContext();
        target.text->createTexture();

        QCOMPARE(QOpenGLContext::currentContext(), current);
        if (callerHasContext) {
            QCOMPARE(current->surface(), caller.view.context()->surface());
            GLint framebuffer = 0;
            glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
            QCOMPARE(GLuint(framebuffer), caller.view.defaultFramebufferObject());
        }
        // The new picture, stretched to its own proportion.
        const QImage custom = target.text->renderImage();
        const double after = target.placement().proportion;
        QVERIFY(qAbs(after - double(custom.height()) / custom.width()) < 1e-3);
        QVERIFY(after > before * 1.1);
    }

    // A view that was never shown has no context: its text is rendered when
    // the view initialises, from the state of that moment.
    void reRenderingBeforeTheViewHasAContext()
    {
        TextScene scene;
        QtGeometrySquare square(&scene.view);
        QtVisualText text(&square, &scene.view, DrawingProfile::chosen().textFiltering);
        text.createTexture();
        QVERIFY(!scene.view.context());

        qtApp->setEpisode(1);
        QVERIFY(scene.open());
        scene.view.activate();
        square.initializeGL();
        text.initializeGL();
        qtApp->setClock(60000);
        text.setPerspective();
        const float episodeII = FeedbackBounds(captureFeedback([&] { text.paintGL(); })).height();
        QVERIFY(episodeII > 0);
        QCOMPARE(QSize(text.texture()->width(), text.texture()->height()), text.renderImage().size());
    }

private:
};

KORVANEL_TEST_MAIN(TestVisualText)
#include "tst_qtvisualtext.moc"
