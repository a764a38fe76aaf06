// Pictures of the title sequence:
//   image/intro.png     1454 x 818, opaque: the opening line on black;
//   image/korvanel.png  2000 x 855, transparent around the lettering: the logo;
//   image/space.png     1920 x 1080, opaque: the star field.
// Everything random comes from fixed seeds, so the pictures are the same on
// every run. Regenerate them with
//   korvanel-artwork <resources folder> sequence

#include "artwork.h"

#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QtMath>

#include <algorithm>
#include <array>
#include <vector>

namespace artwork {

namespace {

// ---------------------------------------------------------------- intro

QImage drawIntro(const QDir &resources)
{
    QImage image(1454, 818, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QFont font = fontFromFile(resources.filePath(QStringLiteral("font/FranklinGothic.ttf")), 58);
    p.setFont(font);
    p.setPen(QColor(88, 190, 236));

    const QStringList lines = {
        QStringLiteral("Somewhere between two deadlines,"),
        QStringLiteral("in an open-plan office at the far edge"),
        QStringLiteral("of the European galaxy...."),
    };
    // A left-aligned block, centred as a whole.
    const QFontMetrics metrics(font);
    int width = 0;
    for (const QString &line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    const int lineHeight = qRound(metrics.height() * 1.3);
    const int blockHeight = lineHeight * (lines.size() - 1) + metrics.height();
    const int left = (image.width() - width) / 2;
    int baseline = (image.height() - blockHeight) / 2 + metrics.ascent();
    for (const QString &line : lines) {
        p.drawText(left, baseline, line);
        baseline += lineHeight;
    }
    p.end();
    return image;
}

// ---------------------------------------------------------------- logo

} // namespace

void drawLogoRim(QPainter &p, const QPainterPath &letters, int reach, int line)
{
    QPainterPathStroker grow;
    grow.setWidth(2 * reach);
    grow.setCapStyle(Qt::SquareCap);
    grow.setJoinStyle(Qt::RoundJoin);
    const QPainterPath rim = letters.united(grow.createStroke(letters));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(24, 16, 0));
    p.drawPath(rim);
    // The yellow line is the inner half of a stroke along the rim's edge.
    p.setClipPath(rim);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 214, 0), 2 * line, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
    p.drawPath(rim);
    p.setClipping(false);
}

QPainterPath logoLettering()
{
    QFont font = fontFromFile(QStringLiteral("/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Black.otf"), 400);
    // Room between the letters for their rims.
    font.setLetterSpacing(QFont::AbsoluteSpacing, 36);
    QPainterPath word;
    word.addText(0, 0, font, QStringLiteral("KORVANEL"));
    // Tall letters across almost the whole width: the logo fills the screen
    // when it bursts into view and still reads at a few per cent of it.
    const QRectF box = word.boundingRect();
    const QRectF target(60, 215, 1880, 425);
    QTransform place;
    place.translate(target.left(), target.top());
    place.scale(target.width() / box.width(), target.height() / box.height());
    place.translate(-box.left(), -box.top());
    return place.map(word).simplified();
}

namespace {

QImage drawLogo()
{
    QImage image(2000, 855, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath word = logoLettering();
    const QRectF target = word.boundingRect();

    // Outer rim: a thin yellow line around a dark band, which keeps the
    // letters apart from the stars behind them. The band is the letters
    // grown by 22 pixels less their outermost 8, rather than a wide stroke
    // under a narrower one: in the narrow ends of the counters (the N's
    // wedges) the two strokes left yellow slivers where the dark one fell
    // short, while the grown shape simply closes there.
    drawLogoRim(p, word, 22, 8);

    // The letters: yellow, a little warmer towards the bottom.
    QLinearGradient fill(0, target.top(), 0, target.bottom());
    fill.setColorAt(0, QColor(255, 236, 70));
    fill.setColorAt(1, QColor(255, 196, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(word);

    // A thin inner line in the letters' colour family gives them their
    // outlined look at full size.
    p.setBrush(Qt::NoBrush);
    p.setClipPath(word);
    p.setPen(QPen(QColor(150, 96, 0), 10, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawPath(word);
    p.setClipping(false);
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

// ---------------------------------------------------------------- space

// Classic gradient noise on a shuffled lattice, for the nebula.
class GradientNoise
{
public:
    explicit GradientNoise(quint32 seed)
    {
        QRandomGenerator random(seed);
        for (int i = 0; i < 256; ++i)
            m_permutation[i] = i;
        for (int i = 255; i > 0; --i)
            std::swap(m_permutation[i], m_permutation[random.bounded(i + 1)]);
        for (int i = 0; i < 256; ++i) {
            const double angle = random.bounded(2 * M_PI);
            m_gradients[i] = {std::cos(angle), std::sin(angle)};
        }
    }

    // About -0.7..0.7.
    double at(double x, double y) const
    {
        const int xi = int(std::floor(x));
        const int yi = int(std::floor(y));
        const double xf = x - xi;
        const double yf = y - yi;
        const double u = fade(xf);
        const double v = fade(yf);
        const double n00 = dot(xi, yi, xf, yf);
        const double n10 = dot(xi + 1, yi, xf - 1, yf);
        const double n01 = dot(xi, yi + 1, xf, yf - 1);
        const double n11 = dot(xi + 1, yi + 1, xf - 1, yf - 1);
        const double nx0 = n00 + u * (n10 - n00);
        const double nx1 = n01 + u * (n11 - n01);
        return nx0 + v * (nx1 - nx0);
    }

    // Several octaves: large soft shapes with finer detail on top, about -1..1.
    double fractal(double x, double y, int octaves) const
    {
        double sum = 0;
        double amplitude = 1;
        double norm = 0;
        for (int i = 0; i < octaves; ++i) {
            sum += amplitude * at(x, y);
            norm += amplitude;
            amplitude *= 0.5;
            x = x * 2.03 + 17.1; // not exactly 2, so the octaves do not line up
            y = y * 2.03 - 5.3;
        }
        return sum / norm * 1.6;
    }

private:
    static double fade(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }

    double dot(int xi, int yi, double dx, double dy) const
    {
        const int h = m_permutation[(m_permutation[xi & 255] + yi) & 255];
        return m_gradients[h][0] * dx + m_gradients[h][1] * dy;
    }

    std::array<int, 256> m_permutation;
    std::array<std::array<double, 2>, 256> m_gradients;
};

// A floating-point picture: the stars add up light, and the result is
// quantised once, with dithering, so that the faint nebula shows no bands.
struct Canvas
{
    Canvas(int w, int h) : width(w), height(h), pixels(size_t(w) * h * 3, 0.0f) {}

    void add(int x, int y, float r, float g, float b)
    {
        if (x < 0 || y < 0 || x >= width || y >= height)
            return;
        float *p = &pixels[(size_t(y) * width + x) * 3];
        p[0] += r;
        p[1] += g;
        p[2] += b;
    }

    // A round star: a Gaussian of the given spread (pixels) around a point
    // between pixels, its peak at the given colour.
    void star(double cx, double cy, double sigma, float r, float g, float b)
    {
        const int reach = int(std::ceil(sigma * 3.5));
        const double k = 1.0 / (2 * sigma * sigma);
        for (int y = int(cy) - reach; y <= int(cy) + reach; ++y)
            for (int x = int(cx) - reach; x <= int(cx) + reach; ++x) {
                const double dx = x + 0.5 - cx;
                const double dy = y + 0.5 - cy;
                const float w = float(std::exp(-(dx * dx + dy * dy) * k));
                add(x, y, r * w, g * w, b * w);
            }
    }

    // Four thin rays of a bright star, fading with distance.
    void rays(double cx, double cy, double length, float r, float g, float b)
    {
        for (int i = -int(length); i <= int(length); ++i) {
            if (i == 0)
                continue;
            const float w = float(std::pow(1.0 - std::abs(i) / length, 2.5)) * 0.5f;
            for (int side = -1; side <= 1; ++side) {
                const float ws = side == 0 ? w : w * 0.25f;
                add(int(cx) + i, int(cy) + side, r * ws, g * ws, b * ws);
                add(int(cx) + side, int(cy) + i, r * ws, g * ws, b * ws);
            }
        }
    }

    QImage toImage(quint32 seed) const
    {
        QImage image(width, height, QImage::Format_RGB32);
        QRandomGenerator dither(seed);
        for (int y = 0; y < height; ++y) {
            QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < width; ++x) {
                const float *p = &pixels[(size_t(y) * width + x) * 3];
                int c[3];
                for (int i = 0; i < 3; ++i) {
                    // Soft shoulder instead of a hard clip for the brightest
                    // star cores, then half a step of noise before rounding.
                    const double v = p[i] < 0.8f ? p[i] : 0.8 + 0.2 * std::tanh((p[i] - 0.8) / 0.2);
                    const double noise = dither.generateDouble() - 0.5;
                    c[i] = std::clamp(int(std::floor(v * 255 + 0.5 + noise)), 0, 255);
                }
                line[x] = qRgb(c[0], c[1], c[2]);
            }
        }
        return image;
    }

    int width;
    int height;
    std::vector<float> pixels;
};

// Star colours by temperature, most of them near white.
void starColour(QRandomGenerator &random, float &r, float &g, float &b)
{
    const double kind = random.generateDouble();
    if (kind < 0.62) { // white
        r = 1.0f, g = 1.0f, b = 1.0f;
    } else if (kind < 0.80) { // blue-white
        r = 0.78f, g = 0.87f, b = 1.0f;
    } else if (kind < 0.93) { // yellow
        r = 1.0f, g = 0.92f, b = 0.72f;
    } else if (kind < 0.985) { // orange
        r = 1.0f, g = 0.76f, b = 0.52f;
    } else { // red
        r = 1.0f, g = 0.55f, b = 0.45f;
    }
}

QImage drawSpace()
{
    const int width = 1920;
    const int height = 1080;
    Canvas canvas(width, height);

    // A faint band of the galaxy runs from lower left to upper right; the
    // nebula and the star density follow it loosely.
    const double bandAngle = qDegreesToRadians(-24.0);
    const double nx = -std::sin(bandAngle);
    const double ny = std::cos(bandAngle);
    auto bandDistance = [&](double x, double y) {
        return ((x - width * 0.5) * nx + (y - height * 0.55) * ny) / height;
    };

    // Nebula: two layers of noise, a violet and a teal one, shaped by the
    // band and by a third, slower noise, so that it comes and goes.
    const GradientNoise violet(4511);
    const GradientNoise teal(9173);
    const GradientNoise presence(2203);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double u = x / 420.0;
            const double v = y / 420.0;
            const double band = std::exp(-std::pow(bandDistance(x, y) / 0.28, 2));
            const double here = std::clamp(0.55 + presence.fractal(u * 0.5 + 3.7, v * 0.5 - 1.2, 3), 0.0, 1.0);
            const double a = std::max(0.0, violet.fractal(u, v, 6) + 0.15);
            const double c = std::max(0.0, teal.fractal(u * 1.3 + 8.0, v * 1.3, 6) - 0.05);
            const double strength = band * here;
            const float r = float(0.004 + strength * (0.20 * a * a + 0.02 * c));
            const float g = float(0.005 + strength * (0.05 * a * a + 0.14 * c * c));
            const float b = float(0.012 + strength * (0.26 * a * a + 0.17 * c * c));
            canvas.add(x, y, r, g, b);
        }

    // Stars: many faint ones, fewer bright ones (a power law), denser in the
    // band. Positions are not on a grid, so nothing repeats.
    QRandomGenerator random(1138);
    int placed = 0;
    while (placed < 9000) {
        const double x = random.bounded(double(width));
        const double y = random.bounded(double(height));
        const double band = std::exp(-std::pow(bandDistance(x, y) / 0.22, 2));
        if (random.generateDouble() > 0.35 + 0.65 * band)
            continue;
        ++placed;
        float r, g, b;
        starColour(random, r, g, b);
        // Brightness from a power law: most stars barely there.
        const double brightness = 0.03 + 0.97 * std::pow(random.generateDouble(), 6.0);
        const double sigma = 0.45 + 0.9 * std::pow(brightness, 1.5);
        const float peak = float(std::min(1.0, brightness * 1.4));
        canvas.star(x, y, sigma, r * peak, g * peak, b * peak);
    }

    // A dust of barely visible stars in the band gives it its milky look.
    for (int i = 0; i < 30000; ++i) {
        const double x = random.bounded(double(width));
        const double y = random.bounded(double(height));
        const double band = std::exp(-std::pow(bandDistance(x, y) / 0.16, 2));
        if (random.generateDouble() > band)
            continue;
        const float level = float(0.03 + 0.07 * random.generateDouble());
        canvas.star(x, y, 0.5, level, level, level * 1.05f);
    }

    // A few bright stars with a halo; the brightest with thin rays.
    for (int i = 0; i < 28; ++i) {
        const double x = 40 + random.bounded(double(width - 80));
        const double y = 40 + random.bounded(double(height - 80));
        float r, g, b;
        starColour(random, r, g, b);
        canvas.star(x, y, 1.3, r, g, b);
        canvas.star(x, y, 4.5, r * 0.10f, g * 0.10f, b * 0.10f);
        if (i < 7)
            canvas.rays(x, y, 14 + random.bounded(18), r * 0.6f, g * 0.6f, b * 0.6f);
    }

    return canvas.toImage(77);
}

} // namespace

void drawSequencePictures(const QDir &resources)
{
    // Read at every cycle, the logo also for the splash as the saver
    // starts. Decoded by the toolkit (libpng), on this machine: the intro
    // 11 ms as save() writes it, 4 ms unfiltered at level 1; the logo 17 ms
    // and 6.5 ms. Their wide flat areas give level 1 long matches, which
    // inflate fastest. The star field, mostly fine noise, reads fastest
    // unfiltered at level 9: 21 ms against 29 ms, and 1.3 MB against 1.4.
    saveForReading(drawIntro(resources), resources, QStringLiteral("image/intro.png"), 1);
    saveForReading(drawLogo(), resources, QStringLiteral("image/korvanel.png"), 1);
    saveForReading(drawSpace(), resources, QStringLiteral("image/space.png"), 9);
}

} // namespace artwork
