// Screenshots for the documentation, made by the real program's views with
// the animation clock set to chosen moments of the sequence:
//   korvanel-screenshots <output folder>

#include "qtapplication.h"
#include "qtdialogsetting.h"
#include "qtkorvanel.h"

#include <QDir>
#include <QElapsedTimer>
#include <QScreen>
#include <QTimer>

#include <cstdio>

namespace {

void save(const QImage &image, const QDir &folder, const char *name)
{
    const QString path = folder.filePath(QLatin1String(name));
    if (image.save(path, "PNG"))
        std::printf("%s %dx%d\n", qPrintable(path), image.width(), image.height());
    else
        std::fprintf(stderr, "error: cannot write %s\n", qPrintable(path));
}

} // namespace

int main(int argc, char *argv[])
{
    QtApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: korvanel-screenshots <output folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    folder.mkpath(QStringLiteral("."));

    // The sequence at chosen moments, in milliseconds of the clock. Each grab
    // draws a frame, and the frames move the sequence from stage to stage.
    QtKorvanel view;
    view.resize(960, 540);
    app.setClock(0);
    view.show();
    const struct {
        qint64 at;
        const char *file; // nullptr: a frame that only moves the sequence on
    } moments[] = {
        {4500, "intro.png"},                  // the intro at full opacity
        {9001, nullptr},                      // the intro ends: the logo stage starts
        {9001 + 6500, "logo.png"},            // the logo receding, half the width of the view
        {9001 + 6001, nullptr},               // the text starts
        {9001 + 6001 + 25000, "crawl.png"},   // the text crawling, the logo long gone
        {9001 + 6001 + 50000, "crawl-far.png"},
    };
    for (const auto &moment : moments) {
        app.setClock(moment.at);
        const QImage frame = view.grabFramebuffer();
        if (moment.file)
            save(frame, folder, moment.file);
    }
    view.hide();

    // The settings dialog with its live view in the logo stage, as the
    // screen shows it (the view's frames reach the window through the
    // compositing of the toolkit, which a widget grab does not do).
    app.setClock(0);
    QtDialogSetting dialog;
    dialog.show();
    auto *liveView = dialog.findChild<QtKorvanel *>();
    for (qint64 at : {100, 9001, 9001 + 8000}) {
        app.setClock(at);
        liveView->update();
        QElapsedTimer settle;
        settle.start();
        while (settle.elapsed() < 300)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    save(dialog.screen()->grabWindow(dialog.winId()).toImage(), folder, "settings.png");
    return 0;
}
