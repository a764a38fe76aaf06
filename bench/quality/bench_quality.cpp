// Picture quality of the title sequence: chosen frames of the real view
// against a reference rendered by the same view code at four times the
// width and height (16 samples a pixel, on top of the view's multisampling)
// and averaged down, and the change between two frames of the late crawl
// 40 ms apart, in the view and in the reference.
//
//   xvfb-run -s "-screen 0 1920x1080x24 -dpi 96" bench/quality/bench_quality [WIDTHxHEIGHT]
//
// The view is 960x540 unless given: 540x960 measures a tall screen's.
//
// Errors are on the luminance (0..255): mean absolute error and PSNR over
// the whole frame. For the crawl they are also taken on the text alone, on
// its yellowness (the least of red and green, less blue: 0 for the white and
// grey stars), relative to the reference's: the share of the text that is
// wrong. A frame-to-frame change of the text well above the reference's is
// aliasing: pixels that flicker while the picture barely moves.
//
// The whole measure is taken twice, for each way of filtering the distant
// text (QtVisualText::Filtering); the reference filters anisotropically.

#include "qtapplication.h"
#include "qtkorvanel.h"
#include "qtvisualtext.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <vector>

namespace {

int width = 960; // pixels of the measured view; set from the command line
int height = 540;
constexpr int factor = 4;   // the reference's size, per direction

// Luminance (Rec. 601) and yellowness of every pixel, averaged over
// blocks x blocks squares.
struct Channels
{
    std::vector<double> luminance;
    std::vector<double> yellowness;
};

Channels channels(const QImage &frame, int blocks)
{
    const QImage rgb = frame.convertToFormat(QImage::Format_RGB32);
    const int w = rgb.width() / blocks;
    const int h = rgb.height() / blocks;
    Channels result{std::vector<double>(size_t(w) * size_t(h), 0.0), std::vector<double>(size_t(w) * size_t(h), 0.0)};
    for (int y = 0; y < h * blocks; ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < w * blocks; ++x) {
            const size_t i = size_t(y / blocks) * size_t(w) + size_t(x / blocks);
            const QRgb p = line[x];
            result.luminance[i] += 0.299 * qRed(p) + 0.587 * qGreen(p) + 0.114 * qBlue(p);
            result.yellowness[i] += std::max(0, std::min(qRed(p), qGreen(p)) - qBlue(p));
        }
    }
    for (std::vector<double> *channel : {&result.luminance, &result.yellowness})
        for (double &value : *channel)
            value /= blocks * blocks;
    return result;
}

// Sum of |a - b| over the sum of b: the share of b's signal that a gets wrong.
double relative(const std::vector<double> &a, const std::vector<double> &b)
{
    double error = 0;
    double signal = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        error += std::abs(a[i] - b[i]);
        signal += b[i];
    }
    return signal > 0 ? error / signal : 0;
}

struct Difference
{
    double meanAbsolute;
    double psnr; // dB
};

Difference compare(const std::vector<double> &a, const std::vector<double> &b)
{
    double absolute = 0;
    double squared = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        const double d = a[i] - b[i];
        absolute += std::abs(d);
        squared += d * d;
    }
    const double n = double(a.size());
    const double mse = squared / n;
    return {absolute / n, mse > 0 ? 10 * std::log10(255.0 * 255.0 / mse) : 99.0};
}

// This machine's way of drawing but for the text's filtering.
DrawingProfile filteredBy(QtVisualText::Filtering filtering)
{
    DrawingProfile profile = DrawingProfile::chosen();
    profile.textFiltering = filtering;
    return profile;
}

// The view and its reference, driven through the same moments.
struct Pair
{
    QtKorvanel view;
    QtKorvanel reference;

    explicit Pair(QtVisualText::Filtering filtering)
        : view(nullptr, Qt::WindowFlags(), filteredBy(filtering))
        , reference(nullptr, Qt::WindowFlags(), filteredBy(QtVisualText::Filtering::Anisotropic))
    {
        view.resize(width, height);
        reference.resize(width * factor, height * factor);
        view.show();
        reference.show();
    }

    // Both at the clock's moment: the view's and the reference's channels.
    std::pair<Channels, Channels> at(qint64 ms)
    {
        qtApp->setClock(ms);
        const QImage a = view.grabFramebuffer();
        const QImage b = reference.grabFramebuffer();
        return {channels(a, 1), channels(b, factor)};
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QtApplication app(argc, argv);
    const QStringList size = QCoreApplication::arguments().value(1).split(QLatin1Char('x'));
    if (size.size() == 2 && size.at(0).toInt() > 0 && size.at(1).toInt() > 0) {
        width = size.at(0).toInt();
        height = size.at(1).toInt();
    }
    for (const auto &[filtering, name] : {std::pair(QtVisualText::Filtering::Anisotropic, "anisotropic"),
                                          std::pair(QtVisualText::Filtering::Bands, "bands")}) {
        app.setClock(0);
        Pair pair(filtering);

        // The stages follow from frames: the intro ends at 9 s, the logo
        // starts the text 6 s later; local times below are the visuals' own.
        constexpr qint64 logoStart = 9001;
        constexpr qint64 textStart = logoStart + 6001;
        std::printf("%dx%d view against %dx%d reference (luminance 0..255), the text filtered: %s\n", width,
                    height, width * factor, height * factor, name);
        std::printf("%-16s %14s %10s %16s\n", "frame", "mean abs error", "PSNR dB", "text wrong (%)");
        const auto report = [](const char *frame, const std::pair<Channels, Channels> &frames) {
            const Difference d = compare(frames.first.luminance, frames.second.luminance);
            std::printf("%-16s %14.3f %10.2f", frame, d.meanAbsolute, d.psnr);
            if (std::accumulate(frames.second.yellowness.begin(), frames.second.yellowness.end(), 0.0) > 0)
                std::printf(" %16.1f", 100 * relative(frames.first.yellowness, frames.second.yellowness));
            std::printf("\n");
            std::fflush(stdout);
        };
        report("intro at 4.5 s", pair.at(4500));
        pair.at(logoStart);
        pair.at(textStart);
        report("logo at 16 s", pair.at(logoStart + 16000));
        report("crawl at 40 s", pair.at(textStart + 40000));
        const auto late = pair.at(textStart + 80000);
        report("crawl at 80 s", late);
        const auto later = pair.at(textStart + 80040);
        report("crawl at 95 s", pair.at(textStart + 95000));

        // The text's change over one frame, relative to the reference's text.
        const double viewChange = relative(later.first.yellowness, late.first.yellowness);
        const double referenceChange = relative(later.second.yellowness, late.second.yellowness);
        std::printf("crawl at 80 s, text changed over 40 ms: view %.1f %%, reference %.1f %%\n\n", 100 * viewChange,
                    100 * referenceChange);
    }
    return 0;
}
