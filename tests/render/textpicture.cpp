// A fixture of tst_qtvisualtext: lays the crawl text out as the text visual
// does, in a process of its own, so that the test can run it under display
// settings its own process cannot change any more (the toolkit reads the
// dpi once, at start).
//
//   textpicture <picture.png> <episode index 0..8 | custom | full>
//
// custom is the custom text as a fresh installation has it; full, the same
// with a body as long as the editor takes (2,000 characters), of its words.
//
// Writes the picture (its coverage as the alpha of white) and prints the
// logical dpi of the primary screen it was laid out under.

#include "testmain.h"
#include "qtvisualtext.h"

#include <QOpenGLWidget>
#include <QScreen>

#include <cstdio>

int main(int argc, char *argv[])
{
    korvanel::test::isolateSettings();
    platform::configureToolkit();
    QtApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3) {
        std::fputs("usage: textpicture <picture.png> <episode 0..8 | custom | full>\n", stderr);
        return 2;
    }
    const QString which = arguments.at(2);
    if (which == QLatin1String("custom") || which == QLatin1String("full")) {
        qtApp->setCustomizedText(true);
        if (which == QLatin1String("full")) {
            QString body;
            const QStringList words = qtApp->text3().simplified().split(QLatin1Char(' '));
            for (int i = 0; body.size() + words.at(i % words.size()).size() < 2000; ++i)
                body += (body.isEmpty() ? QString() : QStringLiteral(" ")) + words.at(i % words.size());
            qtApp->setCustomTexts(qtApp->text1(), qtApp->text2(), body);
        }
    } else {
        qtApp->setCustomizedText(false);
        qtApp->setEpisode(arguments.at(2).toInt());
    }
    // The view is never shown: laying out needs no context.
    QOpenGLWidget view;
    QtVisualText text(nullptr, &view, DrawingProfile::TextFiltering::Bands);
    if (!text.renderImage().convertToFormat(QImage::Format_ARGB32).save(arguments.at(1)))
        return 1;
    std::printf("%g\n", QGuiApplication::primaryScreen()->logicalDotsPerInchY());
    korvanel::test::keepLibrariesLoaded();
    return 0;
}
