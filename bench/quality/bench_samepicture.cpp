// The picture the software way of drawing gives against the graphics
// processor's way (DrawingProfile): without samples and with the text drawn
// in bands of squeezed copies (QtVisualText::Filtering::Bands), against 4
// samples a pixel and the text filtered anisotropically by the driver. Both
// are driven through a whole cycle of the sequence by the clock, 200 ms
// apart, at two sizes, as previews in host windows of the bench's own, so
// that every frame reaches the screen the way the program's frames do
// (samples resolved, only what changed read back and put), and what the
// hosts show is compared pixel by pixel. Printed for each size and stage:
// the largest difference of a colour channel (0..255), where and when it
// lies, the mean difference, and the share of pixels that differ at all.
// With --save <folder>, both frames of each stage's largest difference are
// written there as PNG (<size>-<stage>-software.png and -gpu.png).
//
//   xvfb-run -s "-screen 0 1920x1080x24 -dpi 96" bench/quality/bench_samepicture [--save folder]

#include "hostwindow.h"
#include "preview.h"
#include "qtapplication.h"

#include <QDir>
#include <QImage>
#include <QX11Info>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr qint64 cycleMs = 116000; // intro 9 s, logo 6 s, text 100 s, and the next intro
constexpr qint64 stepMs = 200;

struct Stage
{
    const char *name;
    qint64 from; // ms of the clock
    int largest = 0;
    QPoint where;
    qint64 when = 0;
    double sum = 0;      // of the differences, every channel
    qint64 differing = 0; // pixels
    qint64 pixels = 0;
    QImage software, gpu; // the frames of the largest difference (implicitly shared)
};

// A preview whose frames the bench asks for.
class DrivenPreview : public Preview
{
public:
    using Preview::nextFrame;
    using Preview::Preview;
};

} // namespace

int main(int argc, char *argv[])
{
    QtApplication app(argc, argv);
    const int saveAt = app.arguments().indexOf(QStringLiteral("--save"));
    const QString saveIn = saveAt > 0 ? app.arguments().value(saveAt + 1) : QString();
    if (!saveIn.isEmpty())
        QDir().mkpath(saveIn);
    std::printf("the software way (no samples, the text in bands) against the graphics processor's way (4 samples, "
                "the text filtered anisotropically), as previews in hosts\n");
    // Side by side and on screen whole (a 1920x1080 screen), so that each
    // shows all its frames and can be read; the program's own connection
    // to the server synchronised with first, whenever a host is read.
    for (const QSize size : {QSize(640, 360), QSize(960, 540)}) {
        app.setClock(0);
        HostWindow softwareHost(QString(), size.width(), size.height());
        HostWindow gpuHost(QString(), size.width(), size.height());
        softwareHost.move(0, 0);
        gpuHost.move(size.width(), 0);
        DrivenPreview software(softwareHost.id(), nullptr, DrawingProfile::of(DrawingProfile::Kind::Software));
        DrivenPreview gpu(gpuHost.id(), nullptr, DrawingProfile::of(DrawingProfile::Kind::Gpu));
        software.show();
        gpu.show();
        Stage stages[] = {{"intro", 0}, {"logo", 9000}, {"logo and text", 15000}, {"text", 31000}, {"next intro", 115000}};
        for (qint64 ms = 0; ms <= cycleMs; ms += stepMs) {
            app.setClock(ms);
            software.nextFrame();
            gpu.nextFrame();
            QCoreApplication::processEvents();
            std::free(xcb_get_input_focus_reply(QX11Info::connection(), xcb_get_input_focus(QX11Info::connection()), nullptr));
            const QImage a = softwareHost.picture();
            const QImage b = gpuHost.picture();
            Stage &stage = *std::find_if(std::rbegin(stages), std::rend(stages), [ms](const Stage &s) { return ms >= s.from; });
            for (int y = 0; y < a.height(); ++y) {
                const QRgb *p = reinterpret_cast<const QRgb *>(a.constScanLine(y));
                const QRgb *q = reinterpret_cast<const QRgb *>(b.constScanLine(y));
                for (int x = 0; x < a.width(); ++x) {
                    const int d[] = {std::abs(qRed(p[x]) - qRed(q[x])), std::abs(qGreen(p[x]) - qGreen(q[x])),
                                     std::abs(qBlue(p[x]) - qBlue(q[x]))};
                    const int largest = *std::max_element(d, d + 3);
                    stage.sum += d[0] + d[1] + d[2];
                    stage.differing += largest > 0;
                    if (largest > stage.largest) {
                        stage.largest = largest;
                        stage.where = QPoint(x, y);
                        stage.when = ms;
                        stage.software = a;
                        stage.gpu = b;
                    }
                }
            }
            stage.pixels += qint64(a.width()) * a.height();
        }
        std::printf("%dx%d\n%-16s %8s %18s %10s %14s %12s\n", size.width(), size.height(), "stage", "largest",
                    "at pixel", "at ms", "mean (0..255)", "differing");
        for (const Stage &stage : stages)
            std::printf("%-16s %8d %18s %10lld %14.4f %11.3f%%\n", stage.name, stage.largest,
                        qPrintable(QStringLiteral("%1,%2").arg(stage.where.x()).arg(stage.where.y())),
                        static_cast<long long>(stage.when), stage.pixels ? stage.sum / (3.0 * stage.pixels) : 0.0,
                        stage.pixels ? 100.0 * stage.differing / stage.pixels : 0.0);
        std::fflush(stdout);
        for (const Stage &stage : stages) {
            if (saveIn.isEmpty() || stage.software.isNull())
                continue;
            const QString name = QStringLiteral("%1/%2x%3-%4-").arg(saveIn).arg(size.width()).arg(size.height())
                                     .arg(QString::fromLatin1(stage.name).replace(QLatin1Char(' '), QLatin1Char('-')));
            stage.software.save(name + QLatin1String("software.png"));
            stage.gpu.save(name + QLatin1String("gpu.png"));
        }
    }
    return 0;
}
