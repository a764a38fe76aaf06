// Measures what the gallery costs: building the gallery dialog (all 62
// pictures decoded), opening the list dialog (all 62 pictures converted to
// pixmaps for the icons) and the memory an open gallery adds. Prints the
// figures; run it under an X server (or with -platform offscreen):
//   bench_gallery [rounds]

#include "procstatus.h"
#include "qtapplication.h"
#include "qtcharacter.h"
#include "qtcharacterentries.h"
#include "qtcharacterlist.h"
#include "qtdialogcharacter.h"
#include "qtdialogcharacterlist.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

// Runs work the given number of times and prints the fastest and the median
// time in milliseconds.
static void timeRounds(const char *what, int rounds, const std::function<void()> &work)
{
    std::vector<double> ms;
    QElapsedTimer timer;
    for (int i = 0; i < rounds; ++i) {
        timer.start();
        work();
        ms.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%-46s min %8.2f ms   median %8.2f ms   (%d rounds)\n", what, ms.front(), ms[ms.size() / 2], rounds);
}

int main(int argc, char *argv[])
{
    QtApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 10;

    // The pictures as compiled in.
    const QDir images(QStringLiteral(":/image"), QStringLiteral("character*.png"));
    qint64 compressed = 0;
    for (const QString &name : images.entryList())
        compressed += QFile(images.filePath(name)).size();
    std::printf("pictures: %d files, %.1f KiB compressed\n", images.count(), compressed / 1024.0);

    // Memory first, in a process that has not built a gallery yet.
    {
        const qint64 before = procStatusKiB("VmRSS");
        QElapsedTimer timer;
        timer.start();
        auto *gallery = new QtDialogCharacter;
        const double firstMs = timer.nsecsElapsed() / 1e6;
        const qint64 withGallery = procStatusKiB("VmRSS");

        QtCharacterList *browser = gallery->findChild<QtCharacterList *>();
        qint64 pixels = 0;
        for (const QSharedPointer<QtCharacter> &character : browser->characters())
            pixels += character->image()->sizeInBytes();

        auto *list = new QtDialogCharacterList(browser->characters(), browser->current());
        const qint64 withList = procStatusKiB("VmRSS");
        delete list;
        delete gallery;
        const qint64 after = procStatusKiB("VmRSS");

        std::printf("first gallery dialog (cold)                    %8.2f ms\n", firstMs);
        std::printf("decoded pixels held by the entries             %8.1f MiB\n", pixels / 1048576.0);
        std::printf("resident memory: before %lld KiB, gallery open +%lld KiB, list open +%lld KiB more, "
                    "after closing both +%lld KiB\n",
                    before, withGallery - before, withList - withGallery, after - before);
    }

    timeRounds("decode the 62 pictures alone", rounds, [] {
        const QDir images(QStringLiteral(":/image"), QStringLiteral("character*.png"));
        for (const QString &name : images.entryList())
            QImage(images.filePath(name));
    });
    // As the gallery holds them: all alive at once, so fresh memory each time.
    timeRounds("decode the 62 pictures, all kept", rounds, [] {
        const QDir images(QStringLiteral(":/image"), QStringLiteral("character*.png"));
        QVector<QImage> kept;
        for (const QString &name : images.entryList())
            kept.append(QImage(images.filePath(name)));
    });
    timeRounds("create the 62 entries", rounds, [] {
        QObject owner;
        createCharacterEntries(&owner);
    });
    timeRounds("construct the gallery dialog", rounds, [] { QtDialogCharacter gallery; });

    QtDialogCharacter gallery;
    QtCharacterList *browser = gallery.findChild<QtCharacterList *>();
    timeRounds("construct the list dialog", rounds, [browser] { QtDialogCharacterList list(browser->characters(), browser->current()); });
    timeRounds("construct and paint the list dialog", rounds, [browser] {
        QtDialogCharacterList list(browser->characters(), browser->current());
        list.grab();
    });
    timeRounds("paint the gallery dialog", rounds, [&gallery] { gallery.grab(); });
    return 0;
}
