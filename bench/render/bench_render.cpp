// Measures the title sequence: the time to lay out and upload the longest
// built-in text and the default custom text, and the time and the heap
// allocations of one crawl frame in each stage at 1920 x 1080. Prints the
// figures; run it under an X server with OpenGL:
//   xvfb-run -a -s "-screen 0 1920x1080x24 -dpi 96" bench_render [rounds]
//
// Allocations are counted on the GUI thread while a frame is drawn: C++
// allocations (operator new, which is how Qt creates its objects and
// events), and heap allocations (malloc, which Qt's strings and containers
// use), told apart by the library that asks: the program and Qt on one
// side, the GL driver and the system libraries on the other.

#include "episodes.h"
#include "qtapplication.h"
#include "qtkorvanel.h"
#include "qtvisualcrawl.h"
#include "qtvisualtext.h"

#include <QElapsedTimer>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QTemporaryDir>

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <vector>

// ------------------------------------------------------------ allocations

namespace {

thread_local bool counting = false;
thread_local long cppAllocations = 0;
thread_local long heapAllocations = 0;   // asked for by the program or Qt
thread_local long driverAllocations = 0; // asked for by anything else

// The program's own file, whose code counts with Qt's.
const char *programFile()
{
    static char path[4096] = {};
    if (!path[0]) {
        const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
        path[length > 0 ? length : 0] = '\0';
    }
    return path;
}

// Counts one malloc for the library the caller's code lies in.
void countHeap(void *caller)
{
    if (!counting)
        return;
    Dl_info info;
    const char *file = dladdr(caller, &info) != 0 && info.dli_fname ? info.dli_fname : "";
    if (std::strstr(file, "libQt5") || std::strcmp(file, programFile()) == 0 || !std::strstr(file, ".so"))
        ++heapAllocations;
    else
        ++driverAllocations;
}

} // namespace

void *operator new(std::size_t size)
{
    if (counting)
        ++cppAllocations;
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void *operator new[](std::size_t size)
{
    return operator new(size);
}

void operator delete(void *p) noexcept
{
    std::free(p);
}

void operator delete[](void *p) noexcept
{
    std::free(p);
}

void operator delete(void *p, std::size_t) noexcept
{
    std::free(p);
}

void operator delete[](void *p, std::size_t) noexcept
{
    std::free(p);
}

// Every malloc of the process passes here first (glibc lets a program
// interpose them and exports its own under __libc_ names).
extern "C" {
void *__libc_malloc(std::size_t size);
void *__libc_calloc(std::size_t count, std::size_t size);
void *__libc_realloc(void *p, std::size_t size);

void *malloc(std::size_t size)
{
    countHeap(__builtin_return_address(0));
    return __libc_malloc(size);
}

void *calloc(std::size_t count, std::size_t size)
{
    countHeap(__builtin_return_address(0));
    return __libc_calloc(count, size);
}

void *realloc(void *p, std::size_t size)
{
    countHeap(__builtin_return_address(0));
    return __libc_realloc(p, size);
}
}

// ------------------------------------------------------------ measuring

namespace {

struct Figures
{
    double minimum = 0;
    double median = 0;
    double cppPerRound = 0;
    double heapPerRound = 0;
    double driverPerRound = 0;
};

// Runs work the given number of times; the fastest and the median time in
// milliseconds, and the allocations of a round on this thread.
Figures measure(int rounds, const std::function<void()> &work)
{
    std::vector<double> ms;
    QElapsedTimer timer;
    long cpp = 0;
    long heap = 0;
    long driver = 0;
    for (int i = 0; i < rounds; ++i) {
        cppAllocations = heapAllocations = driverAllocations = 0;
        timer.start();
        counting = true;
        work();
        counting = false;
        ms.push_back(timer.nsecsElapsed() / 1e6);
        cpp += cppAllocations;
        heap += heapAllocations;
        driver += driverAllocations;
    }
    std::sort(ms.begin(), ms.end());
    return {ms.front(), ms[ms.size() / 2], double(cpp) / rounds, double(heap) / rounds, double(driver) / rounds};
}

void print(const char *what, const Figures &f, int rounds, bool allocations)
{
    std::printf("%-44s min %8.2f ms   median %8.2f ms", what, f.minimum, f.median);
    if (allocations)
        std::printf("   new %4.1f  malloc %4.1f  driver malloc %4.1f per frame", f.cppPerRound, f.heapPerRound,
                    f.driverPerRound);
    std::printf("   (%d rounds)\n", rounds);
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir settings; // the default settings, whatever the user has
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    QtApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(3, std::atoi(argv[1])) : 30;

    const qint64 base = 1000000; // ms
    qtApp->setClock(base);
    QtKorvanel view;
    view.setFixedSize(1920, 1080);
    view.show();
    view.grabFramebuffer(); // creates the context and initialises the crawl
    if (!view.context()) {
        std::fprintf(stderr, "no GL view\n");
        return 1;
    }
    QtVisualCrawl *crawl = view.findChild<QtVisualCrawl *>();
    QOpenGLFunctions *gl = view.context()->functions();
    std::printf("GL: %s, %s\n", reinterpret_cast<const char *>(gl->glGetString(GL_RENDERER)),
                reinterpret_cast<const char *>(gl->glGetString(GL_VERSION)));

    // A frame as the view draws it: on cleared depth (the crawl clears the
    // colour where it keeps nothing of the last frame), finished.
    auto frame = [&] {
        gl->glClear(GL_DEPTH_BUFFER_BIT);
        crawl->paintGL();
        gl->glFinish();
    };

    // --- Texts: laid out and uploaded on every change. The two texts take
    // turns, so the picture of the last one never serves the next, and a
    // frame comes between two changes, as in the running program.
    int longest = 0;
    for (int i = 1; i < episodes::count; ++i)
        if (episodes::html(i).size() > episodes::html(longest).size())
            longest = i;
    qtApp->setEpisode(longest);
    view.makeCurrent();
    // The text is held from the end of the intro on; a change of text then
    // lays it out again.
    view.findChild<QtVisualText *>()->loadPicture();
    std::vector<double> builtIn, custom;
    QElapsedTimer timer;
    auto change = [&](bool customized, std::vector<double> &times) {
        timer.start();
        qtApp->setCustomizedText(customized);
        gl->glFinish();
        times.push_back(timer.nsecsElapsed() / 1e6);
        frame();
    };
    for (int i = 0; i < rounds; ++i) {
        change(false, builtIn);
        change(true, custom);
    }
    for (auto *times : {&builtIn, &custom})
        std::sort(times->begin(), times->end());
    const QByteArray longestName = "text: episode " + episodes::numeral(longest).toLatin1() + " (longest), layout+upload";
    print(longestName.constData(), {builtIn.front(), builtIn[builtIn.size() / 2]}, rounds, false);
    print("text: default custom text, layout+upload", {custom.front(), custom[custom.size() / 2]}, rounds, false);

    // --- One crawl frame per stage. Each stage is reached through the
    // frames that move the crawl into it; then the same moment is drawn
    // again and again.
    auto at = [&](qint64 time) {
        qtApp->setClock(base + time);
        view.makeCurrent();
        gl->glViewport(0, 0, view.width(), view.height());
        frame();
    };
    struct Stage
    {
        const char *name;
        QList<qint64> reach; // frames that lead into the stage, ms after the start
        qint64 measured;     // the moment measured
    };
    const Stage stages[] = {
        {"frame: intro", {}, 4500},
        {"frame: logo", {9000}, 9000 + 4000},
        {"frame: logo and text", {15001}, 9000 + 16000},
        {"frame: text", {32000}, 15001 + 40000},
    };
    for (const Stage &stage : stages) {
        for (qint64 t : stage.reach)
            at(t);
        at(stage.measured);
        print(stage.name, measure(rounds, frame), rounds, true);
    }
    view.doneCurrent();
    return 0;
}
