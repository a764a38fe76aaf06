// Pictures of the gallery entries: image/character<key>.png, 960 x 540,
// opaque. Every picture shares one stage — a dark starry sky, a coloured
// spotlight and a lit floor — with the entry's emblem large in the middle.
// Emblems combine our own QPainter drawing with glyphs of Debian's Noto
// Color Emoji font (bitmaps of about 136 x 128 pixels, scaled here to the
// size each takes and sharpened where enlarged).
// Few stars and the emblems' colours rounded to multiples of 4 keep the
// files small, the gallery decodes all of them at once; the stage's dark
// gradients alone keep every level, dithered, so that they show no steps.

#include "artwork.h"

#include "../../gallery/charactertable.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

namespace artwork {

namespace {

// The emblem functions below place their shapes with literal coordinates made for this frame, its
// middle at about (480, 270). Changing these constants alone resizes the stage and the stars but
// leaves the emblems where they are.
constexpr int Width = 960;
constexpr int Height = 540;

// The trailing slash matters, because the font functions append a relative file name directly to
// this string.
const QString FontFolder = QStringLiteral("/usr/share/fonts/truetype/");

// Works on a copy, so the base font that a caller keeps for the whole run stays as loaded. The
// pixel size replaces whatever size the base was created with, which is why the 10 in the three
// functions below has no effect on the pictures. Pixels rather than points keep text independent
// of the image's resolution setting.
QFont sizedFont(const QFont &base, int pixelSize)
{
    QFont font(base);
    font.setPixelSize(pixelSize);
    return font;
}

// The base font is a function-local static, so the file is loaded once, at the first call, and not
// at program start, when no Qt application object would exist yet for fonts to rely on. The two
// functions after this one follow the same pattern.
QFont sansFont(int pixelSize)
{
    static const QFont base = fontFromFile(FontFolder + QStringLiteral("dejavu/DejaVuSans-Bold.ttf"), 10, QFont::Bold);
    return sizedFont(base, pixelSize);
}

QFont monoFont(int pixelSize)
{
    static const QFont base = fontFromFile(FontFolder + QStringLiteral("dejavu/DejaVuSansMono-Bold.ttf"), 10, QFont::Bold);
    return sizedFont(base, pixelSize);
}

QFont serifFont(int pixelSize)
{
    static const QFont base = fontFromFile(FontFolder + QStringLiteral("dejavu/DejaVuSerif-Bold.ttf"), 10, QFont::Bold);
    return sizedFont(base, pixelSize);
}

// One emoji (a ZWJ sequence is fine) drawn at the font's native 109 pixels
// and cropped to its visible pixels.
QImage emojiGlyph(const QString &emoji)
{
    // Keyed by the text alone, since the glyph is drawn at one fixed size. A failed lookup is
    // stored as a null image too, so a missing emoji is searched for and reported once, however
    // often it is drawn.
    static QHash<QString, QImage> cache;
    const auto cached = cache.constFind(emoji);
    if (cached != cache.constEnd())
        return *cached;
    static const QFont font = fontFromFile(FontFolder + QStringLiteral("noto/NotoColorEmoji.ttf"), 109);
    const QFontMetrics metrics(font);
    // The ink of a glyph may reach beyond its advance width and the font's line height. The margin
    // gives it room on each side so that nothing is cut off, and the crop below removes whatever
    // was not needed.
    const int margin = 24;
    QImage image(metrics.horizontalAdvance(emoji) + 2 * margin, metrics.height() + 2 * margin,
                 QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined memory. Without this fill the search for visible pixels would
    // find stray alpha values and crop to the wrong box.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setFont(font);
    p.drawText(margin, margin + metrics.ascent(), emoji);
    p.end();
    // The bounds start inside out, the left and top edges at the far end and the right and bottom
    // at -1, so the first visible pixel sets all four. If there is none, right stays at -1, and
    // that is the sign for an empty glyph used below.
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) == 0)
                continue;
            left = qMin(left, x);
            right = qMax(right, x);
            top = qMin(top, y);
            bottom = qMax(bottom, y);
        }
    }
    // A missing glyph is not fatal: the null image goes into the cache, emoji() returns early on
    // it, and the picture is finished without that part.
    if (right < 0)
        std::fprintf(stderr, "warning: emoji %s has no glyph\n", qPrintable(emoji));
    // The bounds are inclusive, hence the + 1: visible columns 24 to 159 give a width of 136.
    const QImage glyph = right < 0 ? QImage() : image.copy(left, top, right - left + 1, bottom - top + 1);
    cache.insert(emoji, glyph);
    return glyph;
}

// A Catmull-Rom weight: sharper than the bilinear filter of a painter's
// scaled image, without the ringing of wider kernels.
double cubic(double t)
{
    // The weight depends on distance only. It is 1 at 0 and 0 at 1 and 2, so a sample that falls
    // exactly on a source pixel returns that pixel. Halfway between two pixels the four taps weigh
    // -0.0625, 0.5625, 0.5625 and -0.0625, which add up to 1, so sizedGlyph needs no normalising
    // after summing.
    t = std::abs(t);
    if (t < 1)
        return 1.5 * t * t * t - 2.5 * t * t + 1;
    if (t < 2)
        return -0.5 * t * t * t + 2.5 * t * t - 4 * t + 2;
    return 0;
}

// The emoji's bitmap at scale in one step. Made smaller, it is averaged
// over the pixels each new one covers, which a painter's scaled image does
// not do: the fine lines of small emoji broke into jagged dots. Enlarged,
// it is then sharpened for its new size: any enlargement spreads the
// glyph's one-pixel antialiased rim over scale pixels, so the outline's
// alpha ramp is steepened back to about one pixel, and the inner edges
// between colours get a strong unsharp mask of the same reach, held within
// the values around each pixel so that it steepens edges without drawing
// halos beside them. Values are premultiplied throughout.
QImage sizedGlyph(const QImage &glyph, qreal scale)
{
    // At least one pixel each way, so that a tiny scale cannot give an empty image. At scale 1.5 a
    // glyph of 136 x 128 becomes 204 x 192.
    const int w = qMax(1, qRound(glyph.width() * scale));
    const int h = qMax(1, qRound(glyph.height() * scale));
    // Everything after this return can count on a scale of 1 or more. The kernel width, the window
    // of held() and the steepness are all derived from it.
    if (scale < 1)
        return glyph.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The steps come from the rounded sizes and not from scale, so the first and last new pixels
    // cover exactly the glyph's edges. The two may differ slightly from each other after rounding.
    const qreal sx = qreal(glyph.width()) / w, sy = qreal(glyph.height()) / h;
    // Outside the glyph the samples are fully transparent. The crop leaves visible pixels right at
    // the border, and this lets the outline fade out there instead of repeating the border pixels.
    // Channel 0 shifts by 24 bits and gives alpha, channel 3 shifts by 0 and gives blue.
    auto source = [&](int x, int y, int channel) {
        if (x < 0 || y < 0 || x >= glyph.width() || y >= glyph.height())
            return 0.0;
        const QRgb c = reinterpret_cast<const QRgb *>(glyph.constScanLine(y))[x];
        return double((c >> (8 * (3 - channel))) & 0xff) / 255; // alpha, red, green, blue
    };
    // Four doubles per pixel, row after row, in the order of source(). The negative weights can
    // push values slightly below 0 or above 1. They stay unclamped here and are limited only when
    // the final pixels are written. The size_t cast keeps the index arithmetic out of int.
    std::vector<double> big(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        // Maps the centre of a new pixel to source coordinates in which whole numbers are pixel
        // centres. At scale 2 the step is 0.5, so y = 0 lands at -0.25 and y = 1 at 0.25. The
        // half-pixel terms keep the enlarged glyph from shifting. floor is needed for the negative
        // case: a plain cast would turn -0.25 into 0 and choose the wrong four rows.
        const double fy = (y + 0.5) * sy - 0.5;
        const int y0 = int(std::floor(fy));
        for (int x = 0; x < w; ++x) {
            const double fx = (x + 0.5) * sx - 0.5;
            const int x0 = int(std::floor(fx));
            double sum[4] = {0, 0, 0, 0};
            // Sums the 4 x 4 source pixels around the sample, each weighted by its vertical times
            // its horizontal weight. Premultiplied channels can be mixed this way without the
            // colour of transparent pixels bleeding into the rim.
            for (int j = y0 - 1; j <= y0 + 2; ++j) {
                const double wy = cubic(fy - j);
                for (int i = x0 - 1; i <= x0 + 2; ++i) {
                    const double weight = wy * cubic(fx - i);
                    for (int c = 0; c < 4; ++c)
                        sum[c] += weight * source(i, j, c);
                }
            }
            std::copy(sum, sum + 4, &big[(size_t(y) * w + x) * 4]);
        }
    }

    // Unsharp mask: a separable Gaussian of about half the enlargement.
    const double sigma = qMax(0.5, scale * 0.5);
    const int reach = int(std::ceil(sigma * 3));
    std::vector<double> kernel(size_t(2 * reach + 1));
    double total = 0;
    // The expression -k * k is (-k) * k, the negative square, so the exponent falls off on both
    // sides of the middle. Each weight is stored and added to the total in one step.
    for (int k = -reach; k <= reach; ++k)
        total += kernel[size_t(k + reach)] = std::exp(-k * k / (2 * sigma * sigma));
    // With weights that add up to 1, a flat area blurs to itself. The difference taken from it
    // later is then zero, so the mask changes edges only and leaves even colour alone.
    for (double &k : kernel)
        k /= total;
    // The blur runs along the rows into across and then along the columns into blurred. Each pass
    // needs its own target, since writing in place would feed already blurred neighbours into the
    // next pixel. Two passes of 7 reads replace the 49 of a square kernel.
    std::vector<double> across(big.size()), blurred(big.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 4; ++c) {
                double sum = 0;
                // The position is clamped to the row, so at the border the edge pixel is counted
                // several times and the weights still add up to 1. The pass over the columns does
                // the same with the rows.
                for (int k = -reach; k <= reach; ++k)
                    sum += kernel[size_t(k + reach)] * big[(size_t(y) * w + qBound(0, x + k, w - 1)) * 4 + c];
                across[(size_t(y) * w + x) * 4 + c] = sum;
            }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 4; ++c) {
                double sum = 0;
                for (int k = -reach; k <= reach; ++k)
                    sum += kernel[size_t(k + reach)] * across[(size_t(qBound(0, y + k, h - 1)) * w + x) * 4 + c];
                blurred[(size_t(y) * w + x) * 4 + c] = sum;
            }

    // How far held() looks in each direction. Scale 2 gives 1, a window of 3 x 3 pixels; scale 3
    // gives 2, a window of 5 x 5.
    const int around = qMax(1, qRound(scale / 2));
    // Limits a sharpened value to the range found in the unsharpened picture around the pixel. The
    // pixel itself is part of the window, so low can never exceed high, which qBound requires. The
    // window is cut at the image border.
    auto held = [&](int x, int y, int c, double value) {
        double low = 1, high = 0;
        for (int j = qMax(0, y - around); j <= qMin(h - 1, y + around); ++j)
            for (int i = qMax(0, x - around); i <= qMin(w - 1, x + around); ++i) {
                const double v = big[(size_t(j) * w + i) * 4 + c];
                low = qMin(low, v);
                high = qMax(high, v);
            }
        return qBound(low, value, high);
    };

    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    // The factor by which the alpha ramp is steepened. At scale 1 it is 1 and leaves the alpha as
    // it is.
    const double steepness = qMax(1.0, double(scale));
    for (int y = 0; y < h; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const double *v = &big[(size_t(y) * w + x) * 4];
            const double *soft = &blurred[(size_t(y) * w + x) * 4];
            double sharp[4];
            // Adds twice the difference between a pixel and its blurred surroundings: a value of
            // 0.6 over a blur of 0.5 becomes 0.8, unless held() finds a lower maximum nearby.
            // Alpha is sharpened along with the colours, so both describe the same edge.
            for (int c = 0; c < 4; ++c)
                sharp[c] = held(x, y, c, v[c] + 2 * (v[c] - soft[c]));
            const double alpha = qBound(0.0, sharp[0], 1.0);
            // The ramp is turned around the half-covered point, so the outline gets crisper
            // without moving. At scale 2 an alpha of 0.25 becomes 0, 0.4 becomes 0.3, 0.5 stays,
            // and 0.75 becomes 1.
            const double rim = qBound(0.0, (alpha - 0.5) * steepness + 0.5, 1.0);
            int out[4] = {qRound(rim * 255), 0, 0, 0};
            for (int c = 1; c < 4; ++c) {
                // Colours are premultiplied with the old alpha, so that is divided out before the
                // steepened one is multiplied in: 0.3 at alpha 0.4 is 0.75 straight, and at a rim
                // of 0.3 it is stored as 0.225. Nearly transparent pixels are skipped, since
                // dividing by almost nothing would give arbitrary colours. The limit of 1 keeps
                // each colour at or below its alpha, as the premultiplied format demands.
                const double straight = alpha > 0.004 ? qBound(0.0, sharp[c] / alpha, 1.0) : 0.0;
                out[c] = qRound(straight * rim * 255);
            }
            // The array has alpha first, as in source(), while qRgba takes it last.
            line[x] = qRgba(out[1], out[2], out[3], out[0]);
        }
    }
    return image;
}

// Draws an emoji centred on centre, its larger side size pixels long,
// turned by angle degrees (clockwise) and mirrored left to right on demand.
// The glyph is scaled to the size it takes on the picture, so that the
// painter only turns and places it.
void emoji(QPainter &p, const QString &text, QPointF centre, qreal size, qreal angle = 0, qreal opacity = 1,
           bool mirror = false)
{
    const QImage glyph = emojiGlyph(text);
    if (glyph.isNull())
        return;
    // The scale the painter already applies, taken from the area factor of its transform. Moving
    // or turning leaves it at 1 and doubling both directions gives 2. Including it means that the
    // glyph is resampled once, straight to the pixels it ends up on.
    const qreal device = std::sqrt(std::abs(p.worldTransform().determinant()));
    const qreal scale = size * device / qMax(glyph.width(), glyph.height());
    // Sharpening is costly and many emblems repeat an emoji at one size, so the results are kept
    // for the whole run, across pictures. The scale enters the key in thousandths: size 70 for a
    // glyph 136 pixels wide is 0.5147 and is stored under 515. Angle, opacity and mirroring are
    // left out, as they are applied while drawing.
    static QHash<QPair<QString, int>, QImage> sized;
    const QPair<QString, int> key(text, qRound(scale * 1000));
    auto cached = sized.constFind(key);
    if (cached == sized.constEnd())
        cached = sized.insert(key, sizedGlyph(glyph, scale));
    // A reference into the hash, valid only while nothing is inserted. The one insertion of this
    // function has already happened at this point.
    const QImage &image = *cached;
    // Upright, the image is placed on whole pixels: half a pixel off, the
    // painter would blend neighbours and undo the sharpening.
    const QTransform world = p.worldTransform();
    // The type test accepts a transform that at most moves and scales. If the emblem has turned
    // the painter itself, the emoji is turned too, even with an angle of 0, and takes the general
    // path below.
    if (qFuzzyIsNull(angle) && world.type() <= QTransform::TxScale) {
        // The image is already in device pixels, so its corner is worked out in device coordinates
        // and the painter's transform is switched off for the drawing. The save and restore around
        // it give the caller its transform back.
        const QPointF at = world.map(centre) - QPointF(image.width() / 2.0, image.height() / 2.0);
        p.save();
        p.resetTransform();
        // Multiplied with the painter's current opacity instead of replacing it, so an emblem can
        // fade a whole group of shapes. The turned case below does the same.
        p.setOpacity(p.opacity() * opacity);
        p.drawImage(QPoint(qRound(at.x()), qRound(at.y())), mirror ? image.mirrored(true, false) : image);
        p.restore();
        return;
    }
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.translate(centre);
    p.rotate(angle);
    // The image already contains the painter's scale, so that is divided out again. Scaling is the
    // innermost step: the glyph is mirrored first and turned afterwards, and the angle therefore
    // stays clockwise on the picture for mirrored emoji as well.
    p.scale(mirror ? -1 / device : 1 / device, 1 / device);
    p.setOpacity(p.opacity() * opacity);
    p.drawImage(QPointF(-image.width() / 2.0, -image.height() / 2.0), image);
    p.restore();
}

// The light of the sky, the spotlight and the lit floor at (x, y), in
// 0..255 per channel before rounding. Each light is a smooth falloff: the
// spotlight an ellipse fading from its middle to its rim, the floor a flat
// ellipse brightest under the emblem.
void stageLight(double x, double y, const QColor &spot, double rgb[3])
{
    // Runs from 0 at the top to about 1 at the bottom, which takes the sky from (7, 9, 24) to
    // about (17, 15, 38), a slightly lighter blue near the floor.
    const double t = y / (Height - 1);
    const double sky[3] = {7 + 10 * t, 9 + 6 * t, 24 + 14 * t};
    // The spotlight is an ellipse around (480, 260) with radii 504 and 420. In its middle the
    // exponent below is 14 and the spot colour gets a share of about 43 percent; halfway to the
    // rim it is 7 and about 24 percent; from the rim outwards it is clamped to 0, which leaves the
    // bare sky.
    const double sx = (x - Width / 2.0) / 504, sy = (y - (Height / 2.0 - 10)) / 420;
    // As much of the spot colour as fourteen layers of alpha 10 give.
    const double spotShare = 1 - std::pow(1 - 10 / 255.0, 14 * qMax(0.0, 1 - std::sqrt(sx * sx + sy * sy)));
    const QColor lit = spot.lighter(130);
    // The floor is centred on (480, 475) and much wider than high. The exponent below is capped at
    // 5, which is reached within the inner sixth of the radius, so there is an even patch of about
    // 36 percent lit colour in the middle before it fades out.
    const double fx = (x - Width / 2.0) / 340, fy = (y - 475) / 46;
    // As much of the lit colour as five layers of alpha 22 give, each layer
    // about a sixth smaller than the one below it.
    const double floorShare = 1 - std::pow(1 - 22 / 255.0, qMin(5.0, 6 * qMax(0.0, 1 - std::sqrt(fx * fx + fy * fy))));
    const double spotRgb[3] = {double(spot.red()), double(spot.green()), double(spot.blue())};
    const double litRgb[3] = {double(lit.red()), double(lit.green()), double(lit.blue())};
    // The order matters: the spotlight is mixed into the sky first and the floor light is laid
    // over that result. Both steps are weighted averages with shares from 0 to 1, so the result
    // stays between the colours that went in.
    for (int i = 0; i < 3; ++i) {
        const double withSpot = sky[i] + (spotRgb[i] - sky[i]) * spotShare;
        rgb[i] = withSpot + (litRgb[i] - withSpot) * floorShare;
    }
}

// The shared stage: sky, the entry's spotlight and a lit floor. The dark
// gradients span only a few levels per channel, so they are computed per
// pixel and rounded with an ordered dither, which hides the steps and,
// being regular, still compresses well.
QImage stage(const QColor &spot)
{
    // The order in which the four pixels of each 2 x 2 block step up to the next level as the
    // exact value rises.
    static const int bayer[2][2] = {{0, 2}, {3, 1}};
    // RGB32 has no transparency and stores each pixel as one 32-bit word with the top byte set.
    // roundColors relies on that when it compares whole pixels.
    QImage stage(Width, Height, QImage::Format_RGB32);
    for (int y = 0; y < Height; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(stage.scanLine(y));
        for (int x = 0; x < Width; ++x) {
            double rgb[3];
            stageLight(x + 0.5, y + 0.5, spot, rgb);
            // The four thresholds are 0.125, 0.625, 0.375 and 0.875. A value of 10.4 becomes 10
            // where one of the two small ones is added and 11 where one of the large ones is, so
            // the block as a whole averages 10.5, close to the real value.
            const double threshold = (bayer[y % 2][x % 2] + 0.5) / 4;
            int c[3];
            for (int i = 0; i < 3; ++i)
                c[i] = qBound(0, int(std::floor(rgb[i] + threshold)), 255);
            line[x] = qRgb(c[0], c[1], c[2]);
        }
    }
    return stage;
}

// Scatters fifty small dots of varying brightness. The generator is seeded, so a seed gives the
// same sky each time the tool runs, and the picture files do not change without cause.
void stars(QPainter &p, quint32 seed)
{
    QRandomGenerator random(seed);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 50; ++i) {
        // Only the upper four fifths of the picture get stars, up to y = 432, which keeps them off
        // the brightest part of the floor. The radius ranges from 0.8 to 2 pixels and the alpha
        // from 90 to 239.
        const QPointF at(random.bounded(double(Width)), random.bounded(double(Height) * 0.8));
        const double radius = 0.8 + random.bounded(1.2);
        p.setBrush(QColor(255, 255, 255, 90 + random.bounded(150)));
        p.drawEllipse(at, radius, radius);
    }
}

// The round caps and joins are what make thick strokes, dashes and corners look soft in the
// emblems. A cap adds half the pen's width beyond each end of a line.
QPen pen(const QColor &color, qreal width, Qt::PenStyle style = Qt::SolidLine)
{
    return QPen(color, width, style, Qt::RoundCap, Qt::RoundJoin);
}

// Leaves its font and pen set on the painter. The pen is then a plain one-pixel pen in the text's
// colour, so a caller that goes on drawing outlines has to set its own pen again. Line breaks in
// the string start new lines within the box.
void text(QPainter &p, const QRectF &box, const QString &string, const QFont &font, const QColor &color,
          int flags = Qt::AlignCenter)
{
    p.setFont(font);
    p.setPen(color);
    p.drawText(box, flags, string);
}

// Text with a soft halo, for words that float over the sky.
void glowText(QPainter &p, QPointF centre, const QString &string, const QFont &font, const QColor &color,
              qreal angle = 0)
{
    p.save();
    p.translate(centre);
    p.rotate(angle);
    // The box is centred on the origin, which the translation has put at the requested centre. The
    // text is therefore centred there and turns around its own middle. Strings wider than 800
    // pixels would run past the box.
    const QRectF box(-400, -100, 800, 200);
    QColor halo(color);
    halo.setAlpha(60);
    // Four faint copies, each moved by two pixels. Where all four overlap they add up to about 66
    // percent, and towards the outside to less, which gives the soft edge. The full-strength text
    // goes on top at the end.
    for (const QPointF &offset : {QPointF(-2, 0), QPointF(2, 0), QPointF(0, -2), QPointF(0, 2)}) {
        p.save();
        p.translate(offset);
        text(p, box, string, font, halo);
        p.restore();
    }
    text(p, box, string, font, color);
    p.restore();
}

// Fills and outlines a rounded box. The outline is centred on the box's edge, so a width of 4
// reaches 2 pixels outside it. Pen and brush stay set afterwards.
void panel(QPainter &p, const QRectF &box, const QColor &fill, const QColor &edge, qreal radius = 12,
           qreal edgeWidth = 4)
{
    // A QPen of width 0 is not invisible, Qt draws it as a hairline one pixel wide. An edge width
    // of 0 therefore has to select no pen at all.
    p.setPen(edgeWidth > 0 ? pen(edge, edgeWidth) : QPen(Qt::NoPen));
    p.setBrush(fill);
    p.drawRoundedRect(box, radius, radius);
}

// Rows of syntax-coloured bars standing for source code.
void codeLines(QPainter &p, const QRectF &area, int rows, quint32 seed, qreal barHeight = 10)
{
    // Six colours, matching the bounded(6) that picks among them below; the two have to change
    // together.
    static const QColor colors[] = {QColor(120, 200, 255), QColor(255, 200, 90), QColor(190, 140, 255),
                                    QColor(140, 230, 140), QColor(230, 230, 240), QColor(255, 130, 150)};
    QRandomGenerator random(seed);
    // Each row gets an equal share of the height and its bar is centred in that share. Emblems
    // that mark single rows compute the same step from the area and the row count, so a change
    // here has to be made there too.
    const qreal step = area.height() / rows;
    p.setPen(Qt::NoPen);
    for (int row = 0; row < rows; ++row) {
        // One of three indents, 0, 18 or 36 pixels, which gives the rows the look of nested
        // blocks.
        qreal x = area.left() + 18 * random.bounded(3);
        const qreal y = area.top() + row * step + (step - barHeight) / 2;
        const int words = 1 + random.bounded(4);
        // Up to four bars per row. A row ends early when fewer than 20 pixels are left, and a bar
        // that would stick out is cut at the right edge, so the bars stay inside the area.
        for (int word = 0; word < words && x < area.right() - 20; ++word) {
            const qreal length = qMin(20.0 + random.bounded(70.0), area.right() - x);
            p.setBrush(colors[random.bounded(6)]);
            p.drawRoundedRect(QRectF(x, y, length, barHeight), barHeight / 2, barHeight / 2);
            x += length + 10;
        }
    }
}

// Draws a straight shaft and a filled triangle whose tip lies exactly on the end point. Shaft and
// head are sized from the width alone, so an arrow needs enough length for its head. It leaves the
// painter without a pen.
void arrow(QPainter &p, QPointF from, QPointF to, const QColor &color, qreal width)
{
    const QLineF line(from, to);
    const qreal head = width * 3.2;
    QLineF shaft(line);
    // The shaft stops short of the tip, as its thick round end would otherwise show on both sides
    // of the point. At width 10 the head is 32 long and the shaft ends 25.6 before the tip, so
    // they still overlap by 6.4 and no gap opens.
    shaft.setLength(line.length() - head * 0.8);
    p.setPen(pen(color, width));
    p.drawLine(shaft);
    // QLineF counts angles anticlockwise with y pointing up, while the picture's y points down,
    // hence the negated sine. For an arrow to the right the direction is (1, 0) and the side
    // vector points along (0, 1). The base of the head is 1.2 times as wide as the head is long.
    const qreal angle = qDegreesToRadians(line.angle());
    const QPointF back = to - QPointF(qCos(angle), -qSin(angle)) * head;
    const QPointF side = QPointF(qSin(angle), qCos(angle)) * head * 0.6;
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPolygon(QPolygonF({to, back + side, back - side}));
}

// A curved arrow along a quadratic curve through control.
void curvedArrow(QPainter &p, QPointF from, QPointF control, QPointF to, const QColor &color, qreal width)
{
    QPainterPath path(from);
    // The curve stops at 85 percent of the way from the control point to the end, and a straight
    // arrow covers the rest. A quadratic curve arrives along the line from its control point, so
    // both pieces have the same direction and join without a kink. With control (420, 150) and end
    // (580, 330) the joint is at (556, 303).
    const QPointF near = control + (to - control) * 0.85;
    path.quadTo(control, near);
    p.setPen(pen(color, width));
    // Without this, drawPath would fill the area between the curve and its chord with the last
    // brush in use.
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    arrow(p, near, to, color, width);
}

// A speech bubble with a tail pointing at tail.
void bubble(QPainter &p, const QRectF &box, QPointF tail, const QColor &fill = QColor(250, 250, 255))
{
    QPainterPath shape;
    shape.addRoundedRect(box, 22, 22);
    QPainterPath pointer;
    // The tail is a triangle whose base lies in the middle of the box and is 24 percent as wide as
    // the box. Starting from the centre, it comes out at the correct side wherever the tail
    // points.
    const QPointF base = box.center();
    const QPointF across = QPointF(box.width() * 0.12, 0);
    pointer.addPolygon(QPolygonF({base - across, tail, base + across}));
    p.setPen(pen(QColor(40, 40, 60), 4));
    p.setBrush(fill);
    // Box and tail are merged into one shape first, so the outline runs around both and no line
    // crosses the mouth of the tail.
    p.drawPath(shape.united(pointer));
}

// A computer monitor whose screen is screen.
void monitor(QPainter &p, const QRectF &screen)
{
    // The caller gives the glass only. The bezel reaches 16 pixels beyond it on each side, and the
    // foot ends 54 pixels below the bezel, so the whole monitor needs 70 pixels under the screen.
    const QRectF bezel = screen.adjusted(-16, -16, 16, 16);
    const qreal cx = bezel.center().x();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(52, 56, 66));
    // The neck is drawn before the foot and the bezel, and both cover its ends.
    p.drawPolygon(QPolygonF({QPointF(cx - 30, bezel.bottom()), QPointF(cx + 30, bezel.bottom()),
                             QPointF(cx + 44, bezel.bottom() + 46), QPointF(cx - 44, bezel.bottom() + 46)}));
    p.drawRoundedRect(QRectF(cx - 90, bezel.bottom() + 40, 180, 14), 7, 7);
    panel(p, bezel, QColor(40, 44, 54), QColor(80, 86, 100), 14, 3);
    panel(p, screen, QColor(16, 20, 32), QColor(16, 20, 32), 6, 0);
}

// A dark editor window with line numbers' gutter; returns the text area.
QRectF editor(QPainter &p, const QRectF &box, int rows, quint32 seed)
{
    panel(p, box, QColor(22, 26, 40), QColor(90, 100, 130), 12, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(34, 40, 58));
    p.drawRoundedRect(QRectF(box.left() + 2, box.top() + 2, 44, box.height() - 4), 10, 10);
    // The text area starts 62 pixels in, clear of the gutter, which ends at 46, and keeps 18
    // pixels to the other sides. It is returned so that callers can place markers on single rows,
    // for which they must divide its height by the same row count they passed in.
    const QRectF area = box.adjusted(62, 18, -18, -18);
    codeLines(p, area, rows, seed);
    return area;
}

// The board always spans x from 60 to 900, only its height on the picture is chosen by the caller.
// The legs reach 136 pixels below the top.
void desk(QPainter &p, qreal top)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(112, 74, 46));
    p.drawRect(QRectF(60, top, 840, 26));
    p.setBrush(QColor(150, 104, 66));
    p.drawRect(QRectF(60, top, 840, 7));
    p.setBrush(QColor(70, 46, 30));
    p.drawRect(QRectF(110, top + 26, 24, 110));
    p.drawRect(QRectF(826, top + 26, 24, 110));
}

// A circle with an outline of fixed width 4, half of which lies outside the radius. Emblems draw
// their connecting lines first and the nodes afterwards, so the nodes hide the line ends.
void node(QPainter &p, QPointF centre, qreal radius, const QColor &fill, const QColor &edge = QColor(240, 240, 255))
{
    p.setPen(pen(edge, 4));
    p.setBrush(fill);
    p.drawEllipse(centre, radius, radius);
}

// ---- The emblems, one per entry. -------------------------------------

void drawDuck(QPainter &p)
{
    // The painter has no depth, so each emblem is drawn from back to front: here the desk, the
    // monitor, the code on its screen, the bug on the code and then the duck before them all.
    desk(p, 392);
    monitor(p, QRectF(170, 70, 400, 236));
    codeLines(p, QRectF(190, 88, 360, 200), 9, 11);
    emoji(p, QStringLiteral("🐛"), QPointF(470, 250), 70);

    // A rubber duck facing the screen, sitting on the desk.
    const QColor yellow(255, 212, 40), shade(236, 170, 20), outline(150, 96, 10);
    p.setPen(pen(outline, 5));
    p.setBrush(yellow);
    QPainterPath body;
    // The curves end on the point they started from, so the outline is closed without closing the
    // path explicitly.
    body.moveTo(610, 330);
    body.cubicTo(600, 400, 700, 400, 770, 395);
    body.cubicTo(840, 390, 880, 350, 860, 290);
    body.cubicTo(850, 310, 830, 315, 800, 305);
    body.cubicTo(760, 290, 640, 290, 610, 330);
    p.drawPath(body);
    // Drawn after the body with the same pen and brush, so the head covers the body's outline
    // where the two overlap.
    p.drawEllipse(QPointF(680, 250), 66, 62);
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    QPainterPath wing;
    wing.moveTo(700, 340);
    wing.cubicTo(730, 310, 800, 315, 815, 345);
    wing.cubicTo(790, 370, 730, 372, 700, 340);
    p.drawPath(wing);
    p.setPen(pen(QColor(170, 70, 10), 4));
    p.setBrush(QColor(255, 128, 30));
    QPainterPath beak;
    beak.moveTo(628, 248);
    beak.cubicTo(600, 240, 575, 256, 582, 270);
    beak.cubicTo(595, 284, 625, 280, 638, 272);
    beak.closeSubpath();
    p.drawPath(beak);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(25, 20, 30));
    p.drawEllipse(QPointF(660, 232), 11, 13);
    // The small white glint goes over the dark eye, a little up and to the left of its middle.
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(656, 227), 4, 4);
    emoji(p, QStringLiteral("💡"), QPointF(720, 120), 90);
}

void drawArchitect(QPainter &p)
{
    // The sheet is drawn in coordinates around its own middle, so that the turn tilts it in place.
    // The restore near the end brings back the picture's coordinates for the two emoji.
    p.save();
    p.translate(480, 250);
    p.rotate(-4);
    const QRectF sheet(-290, -190, 580, 370);
    panel(p, sheet, QColor(26, 78, 160), QColor(220, 235, 255), 4, 4);
    // The fine grid lines are drawn without antialiasing, which is switched on again right after
    // the grid; left off, the boxes and arrows that follow would be jagged. The steps of 29 and
    // 30.8 divide the sheet into about 20 columns and 12 rows.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(pen(QColor(255, 255, 255, 36), 1));
    for (qreal x = sheet.left() + 29; x < sheet.right(); x += 29)
        p.drawLine(QPointF(x, sheet.top() + 3), QPointF(x, sheet.bottom() - 3));
    for (qreal y = sheet.top() + 30.8; y < sheet.bottom(); y += 30.8)
        p.drawLine(QPointF(sheet.left() + 3, y), QPointF(sheet.right() - 3, y));
    p.setRenderHint(QPainter::Antialiasing);
    const QColor chalk(235, 245, 255);
    const QFont font = monoFont(22);
    // The pen is set anew for each box because text() replaces it with a thin one. Without that,
    // the boxes after the first would lose their thick outline.
    auto box = [&](const QRectF &r, const QString &label) {
        p.setPen(pen(chalk, 4));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
        text(p, r, label, font, chalk);
    };
    box(QRectF(-90, -160, 180, 56), QStringLiteral("UI"));
    box(QRectF(-240, -40, 170, 56), QStringLiteral("API"));
    box(QRectF(70, -40, 170, 56), QStringLiteral("CORE"));
    arrow(p, QPointF(-40, -100), QPointF(-140, -46), chalk, 4);
    arrow(p, QPointF(40, -100), QPointF(140, -46), chalk, 4);
    arrow(p, QPointF(-66, -12), QPointF(64, -12), chalk, 4);
    // The database as a drum.
    p.setPen(pen(chalk, 4));
    p.drawLine(QPointF(-70, 80), QPointF(-70, 140));
    p.drawLine(QPointF(70, 80), QPointF(70, 140));
    p.drawEllipse(QRectF(-70, 66, 140, 28));
    // Qt gives arcs in sixteenths of a degree, anticlockwise from three o'clock. Starting at 180
    // degrees and sweeping another 180 leaves the lower half of the ellipse, the visible front of
    // the drum's bottom.
    p.drawArc(QRectF(-70, 126, 140, 28), 180 * 16, 180 * 16);
    text(p, QRectF(-70, 94, 140, 40), QStringLiteral("DB"), font, chalk);
    arrow(p, QPointF(-150, 20), QPointF(-60, 70), chalk, 4);
    arrow(p, QPointF(150, 20), QPointF(60, 70), chalk, 4);
    p.restore();
    emoji(p, QStringLiteral("📐"), QPointF(760, 400), 150, 12);
    emoji(p, QStringLiteral("✏️"), QPointF(200, 410), 110, -20);
}

void drawIntern(QPainter &p)
{
    // A laptop with its first program.
    const QRectF screen(300, 110, 340, 210);
    panel(p, screen.adjusted(-14, -14, 14, 14), QColor(60, 64, 76), QColor(110, 116, 130), 14, 3);
    panel(p, screen, QColor(14, 22, 20), QColor(14, 22, 20), 4, 0);
    // The margins are wider on the left and top, where the text is anchored. The line breaks in
    // the string make the three lines of the terminal.
    text(p, screen.adjusted(20, 20, -10, -10), QStringLiteral("$ ./hello\nHello, world!\n$ _"), monoFont(28),
         QColor(110, 240, 140), Qt::AlignLeft | Qt::AlignTop);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 156, 170));
    p.drawPolygon(QPolygonF({QPointF(270, 334), QPointF(670, 334), QPointF(720, 380), QPointF(220, 380)}));
    p.setBrush(QColor(110, 116, 130));
    p.drawRect(QRectF(220, 380, 500, 10));
    emoji(p, QStringLiteral("🐣"), QPointF(740, 300), 200);
    bubble(p, QRectF(700, 60, 130, 100), QPointF(730, 200));
    text(p, QRectF(700, 60, 130, 100), QStringLiteral("?"), sansFont(72), QColor(60, 140, 80));
    emoji(p, QStringLiteral("🎓"), QPointF(180, 330), 120, -12);
}

void drawOncall(QPainter &p)
{
    emoji(p, QStringLiteral("🌙"), QPointF(150, 110), 110);
    p.setBrush(Qt::NoBrush);
    for (int i = 1; i <= 3; ++i) {
        // The rings get fainter as they grow: alpha 150, 100 and 50 at radii 148, 176 and 204.
        p.setPen(pen(QColor(255, 255, 255, 200 - 50 * i), 6));
        const qreal r = 120 + 28 * i;
        // Starts 40 degrees below three o'clock and sweeps 80 degrees, which leaves an arc centred
        // on the right-hand side. The next line mirrors it on the left, from 140 to 220 degrees.
        p.drawArc(QRectF(470 - r, 250 - r, 2 * r, 2 * r), -40 * 16, 80 * 16);
        p.drawArc(QRectF(470 - r, 250 - r, 2 * r, 2 * r), 140 * 16, 80 * 16);
    }
    emoji(p, QStringLiteral("📟"), QPointF(470, 250), 250, -8);
    panel(p, QRectF(640, 380, 230, 92), QColor(16, 10, 12), QColor(90, 90, 100), 10, 4);
    text(p, QRectF(640, 380, 230, 92), QStringLiteral("03:12"), monoFont(60), QColor(255, 60, 60));
    emoji(p, QStringLiteral("🛡️"), QPointF(190, 400), 120, -10);
}

void drawLegacy(QPainter &p)
{
    // Drawn first, so that the terminal stands before the dinosaur where they meet. The cobweb
    // comes last and hangs over the terminal's corner.
    emoji(p, QStringLiteral("🦕"), QPointF(740, 250), 300);
    // A beige terminal of the mainframe days.
    panel(p, QRectF(200, 90, 400, 320), QColor(214, 200, 166), QColor(140, 124, 96), 26, 5);
    panel(p, QRectF(232, 120, 336, 220), QColor(12, 30, 16), QColor(60, 70, 50), 18, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(180, 164, 130));
    p.drawRect(QRectF(160, 410, 480, 30));
    text(p, QRectF(252, 134, 310, 200),
         QStringLiteral("IDENTIFICATION\nDIVISION.\nPERFORM UNTIL\n  EOF-FLAG\nMOVE X TO Y."), monoFont(22),
         QColor(90, 255, 120), Qt::AlignLeft | Qt::AlignTop);
    emoji(p, QStringLiteral("🕸️"), QPointF(215, 105), 110);
}

void drawCompiler(QPainter &p)
{
    // The picture reads from left to right: the source sheet, an arrow into the gears, and an
    // arrow out to the binary panel. The gears may overlap each other but have to leave room for
    // both arrows.
    panel(p, QRectF(90, 140, 190, 250), QColor(245, 246, 250), QColor(170, 180, 200), 6, 3);
    text(p, QRectF(90, 140, 190, 250), QStringLiteral("{\n x = 1;\n f(x);\n}"), monoFont(30), QColor(50, 70, 140),
         Qt::AlignVCenter | Qt::AlignLeft);
    arrow(p, QPointF(300, 265), QPointF(370, 265), QColor(255, 255, 255), 10);
    emoji(p, QStringLiteral("⚙️"), QPointF(500, 290), 230);
    emoji(p, QStringLiteral("⚙️"), QPointF(600, 170), 120, 20);
    arrow(p, QPointF(630, 300), QPointF(700, 300), QColor(255, 255, 255), 10);
    panel(p, QRectF(710, 170, 170, 250), QColor(10, 20, 14), QColor(60, 200, 120), 8, 3);
    text(p, QRectF(710, 170, 170, 250), QStringLiteral("0110\n1011\n0010\n1101"), monoFont(40),
         QColor(90, 255, 140));
}

void drawDebugger(QPainter &p)
{
    const QRectF box(150, 70, 560, 370);
    // The 10 rows asked for here are the divisor for the step on the next line. If the numbers
    // differed, the highlight and the breakpoints would no longer sit on the code bars.
    const QRectF area = editor(p, box, 10, 23);
    const qreal step = area.height() / 10;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 220, 60, 70));
    // Covers row 4, counted from 0. It starts right of the gutter and stops 2 pixels before the
    // window's edge, so the frame stays visible. One of the breakpoints below is on the same row.
    p.drawRect(QRectF(box.left() + 46, area.top() + 4 * step, box.width() - 48, step));
    p.setBrush(QColor(235, 50, 60));
    for (int row : {1, 4, 7})
        p.drawEllipse(QPointF(box.left() + 24, area.top() + (row + 0.5) * step), 10, 10);
    emoji(p, QStringLiteral("🐞"), QPointF(560, 300), 80, -20);
    emoji(p, QStringLiteral("🔍"), QPointF(610, 330), 250);
    emoji(p, QStringLiteral("⏸️"), QPointF(820, 130), 100);
}

void drawManager(QPainter &p)
{
    const QRectF cal(130, 70, 500, 380);
    panel(p, cal, QColor(236, 239, 246), QColor(170, 180, 200), 10, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(80, 100, 180));
    p.drawRoundedRect(QRectF(cal.left(), cal.top(), cal.width(), 50), 10, 10);
    const QStringList days = {QStringLiteral("MON"), QStringLiteral("TUE"), QStringLiteral("WED"),
                              QStringLiteral("THU"), QStringLiteral("FRI")};
    const qreal column = cal.width() / 5;
    for (int d = 0; d < 5; ++d)
        text(p, QRectF(cal.left() + d * column, cal.top(), column, 50), days.at(d), sansFont(22), Qt::white);
    static const QColor colors[] = {QColor(255, 140, 120), QColor(120, 180, 255), QColor(150, 220, 140),
                                    QColor(250, 200, 90), QColor(200, 150, 240)};
    // The fixed seed makes the appointments the same on every run. Another seed, or one more
    // random call in the loop, rearranges the whole week.
    QRandomGenerator random(8);
    for (int d = 0; d < 5; ++d) {
        qreal y = cal.top() + 62;
        // Fills each day from top to bottom without gaps. A block is 36, 54 or 72 high and is cut
        // 10 pixels above the calendar's lower edge. Because no block starts within the last 30
        // pixels, even the shortest one has 20 left and is still 14 high after the 6 taken off for
        // spacing.
        while (y < cal.bottom() - 30) {
            const qreal h = 36 + 18 * random.bounded(3);
            const qreal end = qMin(y + h, cal.bottom() - 10);
            p.setPen(Qt::NoPen);
            p.setBrush(colors[random.bounded(5)]);
            p.drawRoundedRect(QRectF(cal.left() + d * column + 8, y, column - 16, end - y - 6), 6, 6);
            y = end;
        }
    }
    emoji(p, QStringLiteral("👔"), QPointF(740, 340), 210, 6);
    emoji(p, QStringLiteral("📊"), QPointF(790, 140), 120);
}

void drawScrummaster(QPainter &p)
{
    const QRectF board(110, 60, 600, 360);
    panel(p, board, QColor(246, 247, 250), QColor(150, 156, 170), 8, 6);
    const QStringList titles = {QStringLiteral("TO DO"), QStringLiteral("DOING"), QStringLiteral("DONE")};
    const qreal column = board.width() / 3;
    p.setPen(pen(QColor(190, 194, 205), 3));
    for (int c = 1; c < 3; ++c)
        p.drawLine(QPointF(board.left() + c * column, board.top() + 16), QPointF(board.left() + c * column, board.bottom() - 16));
    for (int c = 0; c < 3; ++c)
        text(p, QRectF(board.left() + c * column, board.top() + 10, column, 40), titles.at(c), sansFont(24),
             QColor(70, 76, 96));
    static const QColor notes[] = {QColor(255, 230, 90), QColor(255, 160, 190), QColor(140, 210, 255),
                                   QColor(160, 235, 150)};
    // How many notes hang in each column, in the order of the titles.
    const int perColumn[] = {4, 2, 3};
    QRandomGenerator random(9);
    for (int c = 0; c < 3; ++c) {
        for (int n = 0; n < perColumn[c]; ++n) {
            // Two notes per row: odd ones go 86 pixels to the right and 30 lower, and each further
            // pair 120 lower. The fourth note, n = 3, is therefore offset by 114 and 214 from the
            // column's top left corner.
            const QPointF at(board.left() + c * column + 28 + (n % 2) * 86, board.top() + 64 + (n / 2) * 120 + (n % 2) * 30);
            p.save();
            // Moves the origin to the middle of the 76-pixel note, so that the random tilt turns
            // it in place. The upper bound of bounded() is exclusive, so the tilt runs from -8 to
            // 8 degrees.
            p.translate(at + QPointF(38, 38));
            p.rotate(random.bounded(-8, 9));
            p.setPen(Qt::NoPen);
            p.setBrush(notes[random.bounded(4)]);
            p.drawRect(QRectF(-38, -38, 76, 76));
            p.setPen(pen(QColor(80, 80, 100, 150), 4));
            p.drawLine(QPointF(-24, -14), QPointF(22, -14));
            p.drawLine(QPointF(-24, 2), QPointF(10, 2));
            p.drawLine(QPointF(-24, 18), QPointF(18, 18));
            p.restore();
        }
    }
    emoji(p, QStringLiteral("🐑"), QPointF(790, 380), 170, 0, 1, true);
    emoji(p, QStringLiteral("📉"), QPointF(800, 150), 110);
}

void drawTester(QPainter &p)
{
    const QStringList orders = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("-1"), QStringLiteral("99999999")};
    for (int i = 0; i < 4; ++i) {
        // The cups stand at x = 170, 375, 580 and 785. The marks above them repeat these numbers
        // as literals and must follow if the spacing changes.
        const qreal x = 170 + i * 205;
        emoji(p, QStringLiteral("☕"), QPointF(x, 210), 130);
        panel(p, QRectF(x - 92, 290, 184, 50), QColor(30, 34, 50), QColor(200, 230, 120), 10, 3);
        // The last order is much longer than the others and gets a smaller font to leave it some
        // room in the same label.
        text(p, QRectF(x - 92, 290, 184, 50), orders.at(i), monoFont(i == 3 ? 26 : 34), QColor(220, 255, 160));
    }
    emoji(p, QStringLiteral("✅"), QPointF(170, 90), 60);
    emoji(p, QStringLiteral("✅"), QPointF(375, 90), 60);
    emoji(p, QStringLiteral("❓"), QPointF(580, 90), 60);
    emoji(p, QStringLiteral("❌"), QPointF(785, 90), 60);
    emoji(p, QStringLiteral("🦎"), QPointF(480, 430), 150, -6);
}

void drawSysadmin(QPainter &p)
{
    const QRectF rack(320, 50, 320, 420);
    panel(p, rack, QColor(36, 40, 50), QColor(110, 116, 130), 10, 5);
    QRandomGenerator random(12);
    // Seven units at a pitch of 56 with a height of 44. The last one ends 402 pixels below the
    // rack's top, 18 short of its bottom.
    for (int u = 0; u < 7; ++u) {
        const QRectF unit(rack.left() + 20, rack.top() + 22 + u * 56, rack.width() - 40, 44);
        panel(p, unit, QColor(62, 68, 84), QColor(90, 96, 112), 5, 2);
        p.setPen(pen(QColor(30, 32, 40), 3));
        for (int s = 0; s < 6; ++s)
            p.drawLine(QPointF(unit.left() + 100 + s * 26, unit.top() + 10), QPointF(unit.left() + 100 + s * 26, unit.bottom() - 10));
        p.setPen(Qt::NoPen);
        for (int l = 0; l < 3; ++l) {
            // On average one light in five is amber and the rest are green; the seed fixes which
            // ones.
            const int kind = random.bounded(5);
            p.setBrush(kind == 0 ? QColor(255, 180, 40) : QColor(80, 255, 120));
            p.drawEllipse(QPointF(unit.left() + 22 + l * 22, unit.center().y()), 6, 6);
        }
    }
    emoji(p, QStringLiteral("🔑"), QPointF(720, 390), 170, -30);
    emoji(p, QStringLiteral("🔄"), QPointF(200, 180), 120);
    emoji(p, QStringLiteral("📜"), QPointF(200, 390), 120, -8);
}

void drawDba(QPainter &p)
{
    // The database drum the dragon guards.
    const qreal cx = 560, w = 280;
    const QColor body(70, 110, 190), top(130, 170, 240), edge(200, 220, 255);
    // From the lowest disc up, because each body reaches down over the top of the disc under it.
    // In the other order the lower lids would cover the upper discs.
    for (int disc = 2; disc >= 0; --disc) {
        const qreal y = 150 + disc * 90;
        p.setPen(pen(edge, 4));
        p.setBrush(body);
        QPainterPath drum;
        drum.moveTo(cx - w / 2, y);
        drum.lineTo(cx - w / 2, y + 80);
        // The arc's rectangle is centred on y + 80, exactly where the left side ended, so no extra
        // line appears. It sweeps the lower half from left to right and meets the point from which
        // the right side goes up.
        drum.arcTo(QRectF(cx - w / 2, y + 50, w, 60), 180, 180);
        drum.lineTo(cx + w / 2, y);
        drum.closeSubpath();
        p.drawPath(drum);
        p.setBrush(top);
        p.drawEllipse(QRectF(cx - w / 2, y - 30, w, 60));
    }
    emoji(p, QStringLiteral("🐉"), QPointF(310, 300), 330, 0, 1, true);
    emoji(p, QStringLiteral("🪙"), QPointF(720, 450), 60);
    emoji(p, QStringLiteral("💎"), QPointF(790, 420), 80);
}

void drawHacker(QPainter &p)
{
    emoji(p, QStringLiteral("🌙"), QPointF(140, 100), 100);
    // A hooded figure lit by its screen.
    QPainterPath hood;
    // The outline mirrors itself around x = 480; a point moved on one side needs its partner moved
    // as well.
    hood.moveTo(300, 470);
    hood.cubicTo(300, 330, 350, 300, 400, 290);
    hood.cubicTo(370, 160, 430, 80, 480, 80);
    hood.cubicTo(530, 80, 590, 160, 560, 290);
    hood.cubicTo(610, 300, 660, 330, 660, 470);
    hood.closeSubpath();
    p.setPen(pen(QColor(90, 96, 110), 4));
    p.setBrush(QColor(46, 50, 62));
    p.drawPath(hood);
    // The gradient is centred 50 pixels below the middle of the face, so the chin is brighter than
    // the forehead, as if lit from the screen below.
    QRadialGradient face(QPointF(480, 250), 80);
    face.setColorAt(0, QColor(40, 120, 70));
    face.setColorAt(1, QColor(8, 12, 14));
    p.setPen(Qt::NoPen);
    p.setBrush(face);
    p.drawEllipse(QPointF(480, 200), 58, 84);
    p.setBrush(QColor(140, 255, 170));
    p.drawEllipse(QPointF(458, 196), 8, 5);
    p.drawEllipse(QPointF(502, 196), 8, 5);
    p.setPen(pen(QColor(30, 34, 44), 5));
    p.drawLine(QPointF(450, 300), QPointF(460, 420));
    p.drawLine(QPointF(510, 300), QPointF(500, 420));
    // The laptop lid, seen from behind, with stickers.
    panel(p, QRectF(340, 330, 280, 150), QColor(170, 176, 190), QColor(210, 214, 224), 12, 3);
    emoji(p, QStringLiteral("🦆"), QPointF(400, 380), 56);
    emoji(p, QStringLiteral("🐧"), QPointF(560, 420), 56, 10);
    emoji(p, QStringLiteral("⭐"), QPointF(470, 440), 40);
    text(p, QRectF(680, 130, 260, 160), QStringLiteral("$ ls -la\n$ make\n$ _"), monoFont(30), QColor(110, 255, 150),
         Qt::AlignLeft | Qt::AlignTop);
    emoji(p, QStringLiteral("☕"), QPointF(760, 400), 110);
}

void drawDesigner(QPainter &p)
{
    emoji(p, QStringLiteral("🎨"), QPointF(290, 280), 260);
    static const QColor swatches[] = {QColor(255, 90, 90), QColor(255, 170, 60), QColor(250, 220, 60),
                                      QColor(90, 200, 120), QColor(80, 150, 255), QColor(170, 100, 240)};
    for (int i = 0; i < 6; ++i)
        panel(p, QRectF(500 + i * 62, 70, 50, 70), swatches[i], QColor(255, 255, 255), 8, 3);
    // A magnified pixel grid with one pixel out of line.
    const QRectF grid(520, 170, 300, 270);
    panel(p, grid, QColor(250, 250, 252), QColor(200, 204, 214), 6, 3);
    const qreal cell = 30;
    p.setPen(Qt::NoPen);
    for (int row = 0; row < 5; ++row) {
        for (int col = 0; col < 6; ++col) {
            // One cell, the third in its row's fourth column, is shifted by 7 and 5 pixels. The
            // other cells keep a strict grid of 40 by 44.
            const bool odd = row == 2 && col == 3;
            p.setBrush(row < 2 ? QColor(80, 150, 255) : QColor(255, 120, 170));
            p.drawRect(QRectF(grid.left() + 30 + col * (cell + 10) + (odd ? 7 : 0), grid.top() + 30 + row * (cell + 14) + (odd ? 5 : 0), cell, cell));
        }
    }
    p.setPen(pen(QColor(230, 40, 40), 5));
    p.setBrush(Qt::NoBrush);
    // The ring's centre repeats the shifted cell's position: 3 columns of 40 plus the shift of 7
    // and half a cell of 15, and 2 rows of 44 plus 5 and 15. Moving the odd cell means changing
    // these numbers too.
    p.drawEllipse(QPointF(grid.left() + 30 + 3 * 40 + 22, grid.top() + 30 + 2 * 44 + 20), 34, 34);
    emoji(p, QStringLiteral("🖌️"), QPointF(860, 420), 110, 10);
}

void drawCustomer(QPainter &p)
{
    // Everything up to the restore is in coordinates around the napkin's middle, so the drawing
    // tilts together with the paper.
    p.save();
    p.translate(600, 260);
    p.rotate(6);
    const QRectF napkin(-180, -170, 360, 340);
    panel(p, napkin, QColor(250, 248, 240), QColor(220, 214, 200), 6, 3);
    p.setPen(pen(QColor(225, 220, 205), 2));
    p.drawLine(QPointF(0, napkin.top()), QPointF(0, napkin.bottom()));
    p.drawLine(QPointF(napkin.left(), 0), QPointF(napkin.right(), 0));
    const QColor ink(40, 80, 200);
    p.setPen(pen(ink, 5));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(-130, -130, 260, 220), 16, 16);
    p.drawLine(QPointF(-130, -90), QPointF(130, -90));
    p.drawRect(QRectF(-105, -70, 90, 70));
    p.drawLine(QPointF(10, -62), QPointF(100, -62));
    p.drawLine(QPointF(10, -38), QPointF(80, -38));
    p.drawLine(QPointF(10, -14), QPointF(100, -14));
    p.drawRoundedRect(QRectF(-60, 24, 120, 40), 18, 18);
    text(p, QRectF(-60, 24, 120, 40), QStringLiteral("GO!"), sansFont(22), ink);
    QPainterPath star;
    // Ten points, 36 degrees apart, alternate between radius 28 and 12 and so form five spikes.
    // The start at -90 degrees points the first spike up, as y grows downwards.
    for (int i = 0; i < 10; ++i) {
        const qreal r = i % 2 ? 12 : 28;
        const qreal a = qDegreesToRadians(-90 + i * 36.0);
        const QPointF pt(120 + r * qCos(a), 120 + r * qSin(a));
        if (i == 0)
            star.moveTo(pt);
        else
            star.lineTo(pt);
    }
    star.closeSubpath();
    p.drawPath(star);
    p.restore();
    emoji(p, QStringLiteral("🤔"), QPointF(240, 300), 220);
    emoji(p, QStringLiteral("💭"), QPointF(330, 120), 110, 0, 1, true);
}

void drawConsultant(QPainter &p)
{
    const QRectF screen(130, 60, 480, 300);
    panel(p, screen, QColor(248, 248, 252), QColor(180, 186, 200), 4, 5);
    text(p, QRectF(screen.left(), screen.top() + 10, screen.width(), 50), QStringLiteral("SYNERGY"), sansFont(34),
         QColor(110, 70, 200));
    static const QColor bars[] = {QColor(120, 160, 255), QColor(150, 120, 255), QColor(190, 100, 240), QColor(240, 90, 200)};
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 4; ++i) {
        p.setBrush(bars[i]);
        const qreal h = 50 + i * 52;
        p.drawRect(QRectF(screen.left() + 60 + i * 95, screen.bottom() - 24 - h, 64, h));
    }
    arrow(p, QPointF(screen.left() + 60, screen.bottom() - 90), QPointF(screen.right() - 40, screen.top() + 70),
          QColor(60, 200, 120), 8);
    p.setPen(pen(QColor(90, 96, 110), 6));
    p.drawLine(QPointF(370, 360), QPointF(370, 430));
    emoji(p, QStringLiteral("💼"), QPointF(740, 360), 200);
    emoji(p, QStringLiteral("💸"), QPointF(780, 150), 120, 10);
    emoji(p, QStringLiteral("🧾"), QPointF(560, 430), 100, -12);
}

void drawRecruiter(QPainter &p)
{
    const QRectF card(290, 50, 380, 420);
    panel(p, card, QColor(250, 240, 215), QColor(170, 130, 80), 6, 5);
    text(p, QRectF(card.left(), card.top() + 16, card.width(), 70), QStringLiteral("WANTED"), serifFont(58),
         QColor(120, 50, 30));
    emoji(p, QStringLiteral("🥷"), QPointF(card.left() + 75, 200), 100);
    emoji(p, QStringLiteral("🎸"), QPointF(card.center().x(), 200), 100);
    emoji(p, QStringLiteral("🧙"), QPointF(card.right() - 75, 200), 100);
    text(p, QRectF(card.left(), 270, card.width(), 60), QStringLiteral("10+ years"), serifFont(40), QColor(120, 50, 30));
    p.setPen(pen(QColor(150, 110, 80), 5));
    // Three lines for the small print, each 40 pixels shorter than the one before: 280, 240 and
    // 200.
    for (int i = 0; i < 3; ++i)
        p.drawLine(QPointF(card.left() + 50, 355 + i * 30), QPointF(card.right() - 50 - i * 40, 355 + i * 30));
    emoji(p, QStringLiteral("📧"), QPointF(170, 150), 110, -15);
    emoji(p, QStringLiteral("📧"), QPointF(800, 120), 90, 12);
    emoji(p, QStringLiteral("📧"), QPointF(800, 380), 120, -8);
    emoji(p, QStringLiteral("📧"), QPointF(160, 390), 80, 18);
}

void drawProductowner(QPainter &p)
{
    static const QColor cards[] = {QColor(255, 230, 120), QColor(170, 220, 255), QColor(255, 180, 200),
                                   QColor(190, 240, 170), QColor(220, 200, 255)};
    QRandomGenerator random(18);
    // Stacks the cards from the bottom up. The pitch of 32 is less than the card height of 40, so
    // each new card overlaps the one below it and the pile looks solid.
    for (int i = 0; i < 9; ++i) {
        p.save();
        p.translate(480 + random.bounded(-14, 15), 440 - i * 32);
        p.rotate(random.bounded(-5, 6));
        // The five colours repeat in order, so neighbouring cards differ. The jitter and tilt were
        // applied to the painter before, which moves the card's line and number along with it.
        panel(p, QRectF(-140, -20, 280, 40), cards[i % 5], QColor(90, 80, 110), 5, 3);
        p.setPen(pen(QColor(90, 80, 110, 150), 4));
        p.drawLine(QPointF(-110, 0), QPointF(30 + random.bounded(60), 0));
        text(p, QRectF(96, -20, 40, 40), QStringLiteral("1"), sansFont(22), QColor(200, 40, 60));
        p.restore();
    }
    emoji(p, QStringLiteral("👑"), QPointF(480, 110), 160);
    emoji(p, QStringLiteral("📌"), QPointF(780, 200), 90);
    emoji(p, QStringLiteral("📋"), QPointF(190, 320), 140, -10);
}

void drawDevops(QPainter &p)
{
    // A figure of eight: development on the left, operations on the right.
    auto loop = [](qreal sign) {
        QPainterPath path;
        // One half of a lemniscate in steps of 2 degrees. At -90 and 90 degrees the cosine is 0,
        // so the path starts and ends in the crossing point (480, 260); at 0 degrees it is 300
        // pixels out, to the side that sign selects.
        for (int i = 0; i <= 90; ++i) {
            const qreal t = qDegreesToRadians(-90 + i * 180.0 / 90);
            const qreal d = 1 + qSin(t) * qSin(t);
            const QPointF pt(480 + sign * 300 * qCos(t) / d, 260 + 300 * qSin(t) * qCos(t) / d);
            if (i == 0)
                path.moveTo(pt);
            else
                path.lineTo(pt);
        }
        return path;
    };
    p.setBrush(Qt::NoBrush);
    // Both loops are first stroked wider in a dark colour. The coloured strokes over it are 14
    // pixels narrower, which leaves a dark rim of 7 on each side.
    p.setPen(pen(QColor(10, 14, 30), 62));
    p.drawPath(loop(-1));
    p.drawPath(loop(1));
    p.setPen(pen(QColor(70, 140, 255), 48, Qt::SolidLine));
    p.drawPath(loop(-1));
    p.setPen(pen(QColor(60, 210, 130), 48));
    p.drawPath(loop(1));
    text(p, QRectF(230, 230, 170, 60), QStringLiteral("DEV"), sansFont(44), Qt::white);
    text(p, QRectF(560, 230, 170, 60), QStringLiteral("OPS"), sansFont(44), Qt::white);
    emoji(p, QStringLiteral("🔨"), QPointF(300, 130), 70);
    emoji(p, QStringLiteral("🧪"), QPointF(300, 390), 70);
    emoji(p, QStringLiteral("🚀"), QPointF(660, 130), 70);
    emoji(p, QStringLiteral("📈"), QPointF(660, 390), 70);
}

void drawFirewall(QPainter &p)
{
    const QRectF wall(300, 190, 420, 270);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 70, 66));
    p.drawRect(wall);
    const qreal bw = 70, bh = 34;
    // Counts rows until the wall is full. With 270 pixels and bricks of 34 that makes 8 rows, the
    // last starting at 238.
    for (int row = 0; row * bh < wall.height() - 1; ++row) {
        // Every second row begins half a brick further left, outside the wall. Cutting the bricks
        // to the wall's rectangle then leaves half bricks at the sides, as in real masonry.
        const qreal shift = row % 2 ? -bw / 2 : 0;
        for (qreal x = wall.left() + shift; x < wall.right(); x += bw) {
            const QRectF brick = QRectF(x + 3, wall.top() + row * bh + 3, bw - 6, bh - 6).intersected(wall);
            p.setBrush(row % 3 == 0 ? QColor(190, 80, 56) : QColor(170, 66, 46));
            p.drawRect(brick);
        }
    }
    for (int i = 0; i < 5; ++i)
        emoji(p, QStringLiteral("🔥"), QPointF(340 + i * 85, 170 - (i % 2) * 20), 110);
    // Packets that bounce off the wall.
    for (int i = 0; i < 3; ++i) {
        const qreal y = 230 + i * 85;
        p.setPen(pen(QColor(255, 255, 255, 120), 4, Qt::DashLine));
        p.drawLine(QPointF(90, y - 30), QPointF(210, y));
        emoji(p, QStringLiteral("✉️"), QPointF(240, y), 70, 20 - i * 10);
    }
    emoji(p, QStringLiteral("🛡️"), QPointF(830, 370), 140);
}

void drawHeisenbug(QPainter &p)
{
    QRandomGenerator random(21);
    const QPointF glimpses[] = {QPointF(140, 110), QPointF(380, 470), QPointF(860, 110), QPointF(880, 420), QPointF(600, 470)};
    // Each glimpse gets its own random turn and an opacity between 0.3 and 0.45, well below the
    // sharper bug drawn at the end.
    for (const QPointF &at : glimpses)
        emoji(p, QStringLiteral("🐞"), at, 76, random.bounded(360.0), 0.3 + random.bounded(0.15));
    QPainterPath beam;
    beam.moveTo(260, 380);
    beam.lineTo(720, 140);
    beam.lineTo(780, 330);
    beam.closeSubpath();
    // The gradient runs along the beam and loses alpha with distance, so the light is strongest at
    // the torch and nearly gone at the far side.
    QLinearGradient glow(260, 380, 760, 240);
    glow.setColorAt(0, QColor(255, 250, 190, 170));
    glow.setColorAt(1, QColor(255, 250, 190, 40));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawPath(beam);
    p.setPen(pen(QColor(255, 255, 255, 200), 5, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(690, 250), 60, 48);
    text(p, QRectF(630, 200, 120, 100), QStringLiteral("?"), sansFont(80), QColor(80, 60, 160));
    emoji(p, QStringLiteral("🔦"), QPointF(220, 400), 190, -26, 1, true);
    emoji(p, QStringLiteral("🐞"), QPointF(480, 110), 110, 30, 0.55);
}

void drawSegfault(QPainter &p)
{
    const QRectF grid(110, 110, 460, 230);
    const qreal cw = grid.width() / 8, ch = grid.height() / 4;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 8; ++c)
            panel(p, QRectF(grid.left() + c * cw + 3, grid.top() + r * ch + 3, cw - 6, ch - 6),
                  (r * 8 + c) % 5 == 0 ? QColor(90, 120, 190) : QColor(52, 64, 100), QColor(120, 140, 190), 6, 2);
    // Two and a half cells in, which is the middle of the third column and third row. The curved
    // arrow starts from the same expression, so both move together if the grid changes.
    node(p, QPointF(grid.left() + 2.5 * cw, grid.top() + 2.5 * ch), 16, QColor(255, 200, 60), QColor(255, 255, 255));
    curvedArrow(p, QPointF(grid.left() + 2.5 * cw, grid.top() + 2.5 * ch), QPointF(520, 20),
                QPointF(700, 170), QColor(255, 200, 60), 8);
    emoji(p, QStringLiteral("💥"), QPointF(770, 220), 220);
    text(p, QRectF(60, 380, 840, 60), QStringLiteral("Segmentation fault (core dumped)"), monoFont(34),
         QColor(255, 90, 90));
}

void drawDeadlock(QPainter &p)
{
    // The upper arrow runs from left to right and the lower one from right to left, so together
    // with the two locks they form a closed cycle.
    curvedArrow(p, QPointF(330, 170), QPointF(480, 40), QPointF(630, 170), QColor(255, 170, 60), 12);
    curvedArrow(p, QPointF(630, 380), QPointF(480, 510), QPointF(330, 380), QColor(255, 170, 60), 12);
    emoji(p, QStringLiteral("🔒"), QPointF(290, 275), 180);
    emoji(p, QStringLiteral("🔒"), QPointF(670, 275), 180);
    emoji(p, QStringLiteral("⏳"), QPointF(480, 275), 110);
}

void drawMemleak(QPainter &p)
{
    // A memory module.
    const QRectF board(210, 110, 540, 150);
    panel(p, board, QColor(20, 120, 70), QColor(120, 220, 150), 6, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 32, 38));
    for (int i = 0; i < 8; ++i)
        p.drawRect(QRectF(board.left() + 24 + i * 64, board.top() + 24, 48, 80));
    p.setBrush(QColor(240, 190, 60));
    // Thirty-four contacts at a pitch of 15.2 end 13 pixels before the module's right edge. The
    // notch is painted afterwards and covers those in the middle.
    for (int i = 0; i < 34; ++i)
        p.drawRect(QRectF(board.left() + 16 + i * 15.2, board.bottom() - 22, 9, 18));
    p.setBrush(QColor(20, 20, 30));
    p.drawRect(QRectF(board.center().x() - 6, board.bottom() - 24, 12, 24));
    // Drops leaking from it into a puddle.
    emoji(p, QStringLiteral("💧"), QPointF(330, 310), 60);
    emoji(p, QStringLiteral("💧"), QPointF(560, 340), 70);
    emoji(p, QStringLiteral("💧"), QPointF(450, 390), 56);
    emoji(p, QStringLiteral("💧"), QPointF(650, 300), 46);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 150, 255, 200));
    p.drawEllipse(QRectF(300, 430, 380, 50));
    p.setBrush(QColor(160, 210, 255, 160));
    p.drawEllipse(QRectF(380, 442, 140, 16));
}

void drawKernel(QPainter &p)
{
    static const QColor rings[] = {QColor(60, 70, 120), QColor(90, 90, 160), QColor(140, 110, 190), QColor(220, 160, 80)};
    // The largest ring goes first and each smaller one covers its middle, which leaves bands 52
    // pixels wide. The radii are 220, 168, 116 and 64.
    for (int i = 0; i < 4; ++i) {
        const qreal r = 220 - i * 52;
        node(p, QPointF(480, 265), r, rings[i], QColor(255, 255, 255, 160));
    }
    const QStringList labels = {QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1")};
    // Each label sits at the top of its band, 6 pixels inside the rim. The offset of 52 per ring
    // is the same step as in the radii above, and the numbers fall towards the middle.
    for (int i = 0; i < 3; ++i)
        text(p, QRectF(462, 265 - 220 + i * 52 + 6, 36, 40), labels.at(i), sansFont(26), QColor(255, 255, 255, 200));
    emoji(p, QStringLiteral("🎖️"), QPointF(480, 275), 110);
    emoji(p, QStringLiteral("🐧"), QPointF(800, 400), 130);
    emoji(p, QStringLiteral("⚙️"), QPointF(160, 140), 90);
}

void drawRegex(QPainter &p)
{
    emoji(p, QStringLiteral("🧙"), QPointF(220, 300), 290);
    // The doubled backslashes are C++ escapes; the picture shows single ones.
    glowText(p, QPointF(620, 150), QStringLiteral("^[a-z]+\\d*$"), monoFont(50), QColor(230, 200, 255), -6);
    glowText(p, QPointF(640, 280), QStringLiteral("(.*?)"), monoFont(80), QColor(255, 230, 120), 4);
    glowText(p, QPointF(610, 410), QStringLiteral("\\b\\w+\\b"), monoFont(50), QColor(150, 230, 255), -3);
    emoji(p, QStringLiteral("✨"), QPointF(420, 100), 80);
    emoji(p, QStringLiteral("✨"), QPointF(860, 330), 70);
}

void drawLinter(QPainter &p)
{
    const QRectF box(120, 70, 560, 380);
    // The 9 rows given here must match the divisor on the next line, or the waves would not lie
    // under the code bars.
    const QRectF area = editor(p, box, 9, 27);
    const qreal step = area.height() / 9;
    p.setPen(pen(QColor(255, 70, 70), 3));
    p.setBrush(Qt::NoBrush);
    for (int row : {1, 4, 6}) {
        QPainterPath wave;
        // The middle of the row plus 10. A bar is 10 high and reaches 5 below the middle, so the
        // wave runs just underneath it.
        const qreal y = area.top() + (row + 0.5) * step + 10;
        wave.moveTo(area.left(), y);
        // Each pass adds one full wave of 12 pixels, a dip followed by a rise. The comma keeps
        // both curves in the single statement of the loop, so both belong to its body.
        for (qreal x = area.left(); x < area.left() + 300; x += 12)
            wave.quadTo(x + 3, y + 6, x + 6, y), wave.quadTo(x + 9, y - 6, x + 12, y);
        p.drawPath(wave);
        emoji(p, QStringLiteral("⚠️"), QPointF(box.left() + 24, area.top() + (row + 0.5) * step), 30);
    }
    emoji(p, QStringLiteral("🧹"), QPointF(770, 310), 240, 18);
    emoji(p, QStringLiteral("✅"), QPointF(820, 110), 90);
}

void drawMerge(QPainter &p)
{
    const QColor main(90, 160, 255), branch(255, 110, 170);
    p.setPen(pen(main, 14));
    p.drawLine(QPointF(90, 360), QPointF(870, 360));
    // The branch leaves the main line at x = 230, where a commit is drawn, and returns at 660
    // under the crossed swords. The nodes come after the lines and cover them.
    QPainterPath side(QPointF(230, 360));
    side.cubicTo(300, 360, 300, 180, 380, 180);
    side.lineTo(520, 180);
    side.cubicTo(600, 180, 600, 360, 660, 360);
    p.setPen(pen(branch, 14));
    p.setBrush(Qt::NoBrush);
    p.drawPath(side);
    for (qreal x : {130.0, 230.0, 420.0, 560.0, 800.0})
        node(p, QPointF(x, 360), 20, main);
    for (qreal x : {390.0, 500.0})
        node(p, QPointF(x, 180), 20, branch);
    emoji(p, QStringLiteral("⚔️"), QPointF(660, 340), 150);
    text(p, QRectF(620, 60, 300, 150), QStringLiteral("<<<<<<<\n=======\n>>>>>>>"), monoFont(36),
         QColor(255, 220, 120));
}

void drawMonolith(QPainter &p)
{
    const QRectF tower(260, 50, 380, 420);
    panel(p, tower, QColor(110, 118, 140), QColor(170, 178, 200), 4, 5);
    QRandomGenerator random(29);
    p.setPen(Qt::NoPen);
    for (int r = 0; r < 11; ++r) {
        for (int c = 0; c < 9; ++c) {
            // About one window in three is lit. The seed keeps the pattern the same from run to
            // run.
            p.setBrush(random.bounded(3) == 0 ? QColor(255, 220, 110) : QColor(60, 66, 86));
            p.drawRect(QRectF(tower.left() + 22 + c * 39, tower.top() + 22 + r * 36, 24, 22));
        }
    }
    emoji(p, QStringLiteral("💳"), QPointF(340, 150), 80);
    emoji(p, QStringLiteral("✉️"), QPointF(560, 150), 80);
    emoji(p, QStringLiteral("🔑"), QPointF(340, 330), 80);
    emoji(p, QStringLiteral("☕"), QPointF(560, 330), 80);
    emoji(p, QStringLiteral("🏗️"), QPointF(790, 300), 230);
}

void drawMicroservice(QPainter &p)
{
    const qreal r = 52;
    static const QColor fills[] = {QColor(255, 200, 60), QColor(255, 170, 60), QColor(250, 220, 110), QColor(240, 150, 40)};
    QRandomGenerator random(30);
    // A hexagon standing on its point is the square root of 3 times its radius wide, here about 90
    // pixels. This is the distance between neighbours in a row.
    const qreal dx = r * qSqrt(3.0);
    for (int row = -2; row <= 2; ++row) {
        // Rows of 3, 4, 5, 4 and 3 cells, 19 in all. Each row is centred, so adjacent rows are
        // shifted by half a cell, and a row distance of one and a half radii makes them interlock.
        const int count = 5 - qAbs(row);
        for (int i = 0; i < count; ++i) {
            const QPointF centre(480 + (i - (count - 1) / 2.0) * dx, 265 + row * r * 1.5);
            QPolygonF hex;
            for (int k = 0; k < 6; ++k) {
                // Starting at 30 degrees puts one corner straight down and one straight up. The
                // radius is cut to 94 percent, which leaves a thin gap between the cells.
                const qreal a = qDegreesToRadians(30 + 60.0 * k);
                hex << centre + QPointF(r * 0.94 * qCos(a), r * 0.94 * qSin(a));
            }
            p.setPen(pen(QColor(120, 70, 10), 4));
            p.setBrush(fills[random.bounded(4)]);
            p.drawPolygon(hex);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(120, 70, 10, 130));
            p.drawRoundedRect(QRectF(centre.x() - 18, centre.y() - 12, 36, 24), 4, 4);
        }
    }
    emoji(p, QStringLiteral("🐝"), QPointF(160, 150), 100, -10);
    emoji(p, QStringLiteral("🐝"), QPointF(810, 120), 90, 15, 1, true);
    emoji(p, QStringLiteral("🐝"), QPointF(820, 400), 110, 0, 1, true);
    emoji(p, QStringLiteral("🐝"), QPointF(150, 420), 80, 10);
}

void drawCloud(QPainter &p)
{
    QPainterPath cloud;
    // The parts of the cloud overlap. Under the default odd-even rule the places covered twice
    // would become holes; the winding rule keeps them filled.
    cloud.setFillRule(Qt::WindingFill);
    cloud.addEllipse(QPointF(330, 230), 110, 90);
    cloud.addEllipse(QPointF(460, 170), 130, 120);
    cloud.addEllipse(QPointF(610, 220), 120, 100);
    cloud.addRoundedRect(QRectF(220, 220, 500, 110), 55, 55);
    // Merges the parts into a single outline, so the pen follows the rim of the cloud and not each
    // ellipse inside it.
    cloud = cloud.simplified();
    p.setPen(pen(QColor(190, 210, 240), 5));
    p.setBrush(QColor(240, 246, 255));
    p.drawPath(cloud);
    // Somebody else's servers inside it.
    for (int i = 0; i < 4; ++i) {
        const QRectF server(290 + i * 100, 170, 80, 130);
        panel(p, server, QColor(50, 56, 72), QColor(110, 120, 140), 6, 3);
        p.setPen(Qt::NoPen);
        for (int u = 0; u < 4; ++u) {
            p.setBrush(QColor(80, 90, 110));
            p.drawRect(QRectF(server.left() + 8, server.top() + 10 + u * 30, 64, 20));
            p.setBrush(u % 2 ? QColor(80, 255, 120) : QColor(90, 180, 255));
            p.drawEllipse(QPointF(server.left() + 18, server.top() + 20 + u * 30), 4, 4);
        }
    }
    for (int i = 0; i < 5; ++i)
        emoji(p, QStringLiteral("🪙"), QPointF(300 + i * 90, 390 + (i % 2) * 40), 56, i * 20);
    emoji(p, QStringLiteral("💸"), QPointF(820, 120), 100);
}

void drawContainer(QPainter &p)
{
    static const QColor boxes[] = {QColor(220, 70, 60), QColor(60, 130, 220), QColor(60, 170, 100),
                                   QColor(240, 160, 40), QColor(150, 90, 200)};
    QRandomGenerator random(32);
    for (int row = 0; row < 3; ++row) {
        // Four, four and three boxes. The short top row is moved by 59, half the pitch of 118, so
        // its boxes stand over the gaps. The bottom row ends at y = 364, where the hull begins.
        const int count = 4 - (row == 2 ? 1 : 0);
        for (int c = 0; c < count; ++c) {
            const QRectF box(250 + c * 118 + (row == 2 ? 59 : 0), 300 - row * 70, 112, 64);
            p.setPen(pen(QColor(20, 24, 30), 3));
            p.setBrush(boxes[random.bounded(5)]);
            p.drawRect(box);
            p.setPen(pen(QColor(0, 0, 0, 70), 3));
            for (qreal x = box.left() + 14; x < box.right() - 6; x += 14)
                p.drawLine(QPointF(x, box.top() + 8), QPointF(x, box.bottom() - 8));
        }
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(170, 40, 40));
    p.drawPolygon(QPolygonF({QPointF(170, 364), QPointF(800, 364), QPointF(740, 440), QPointF(220, 440)}));
    p.setBrush(QColor(30, 34, 44));
    p.drawRect(QRectF(178, 364, 614, 16));
    p.setBrush(QColor(60, 120, 200));
    QPainterPath waves;
    waves.moveTo(80, 470);
    // Ten crests of 80 pixels each span x from 80 to 880. The two lines after the loop close the
    // shape downwards, so the brush fills the water below the crests.
    for (int i = 0; i < 10; ++i)
        waves.quadTo(80 + i * 80 + 40, 440, 80 + (i + 1) * 80, 470);
    waves.lineTo(880, 500);
    waves.lineTo(80, 500);
    waves.closeSubpath();
    p.drawPath(waves);
    emoji(p, QStringLiteral("⚓"), QPointF(820, 230), 110);
    emoji(p, QStringLiteral("💻"), QPointF(150, 200), 110);
}

void drawPipeline(QPainter &p)
{
    // The gradient's ends are the top and bottom of the pipe drawn below, at 245 and 295, so the
    // shading spans the pipe exactly.
    QLinearGradient metal(0, 245, 0, 295);
    metal.setColorAt(0, QColor(190, 196, 210));
    metal.setColorAt(1, QColor(100, 106, 120));
    p.setPen(Qt::NoPen);
    p.setBrush(metal);
    p.drawRect(QRectF(70, 245, 820, 50));
    const QStringList stages = {QStringLiteral("🔨"), QStringLiteral("🧪"), QStringLiteral("📦"), QStringLiteral("🚀")};
    // One light for each stage, by the same index as the list above. The third is red and the last
    // is grey.
    const QColor lights[] = {QColor(70, 230, 110), QColor(70, 230, 110), QColor(255, 70, 70), QColor(110, 110, 120)};
    for (int i = 0; i < 4; ++i) {
        const QPointF centre(180 + i * 200, 270);
        node(p, centre, 74, QColor(40, 50, 80), QColor(200, 210, 230));
        emoji(p, stages.at(i), centre, 90);
        node(p, centre + QPointF(0, 130), 20, lights[i], QColor(30, 30, 40));
    }
    emoji(p, QStringLiteral("🔧"), QPointF(820, 90), 100, 20);
}

void drawSpaghetti(QPainter &p)
{
    p.setPen(pen(QColor(200, 206, 220), 5));
    p.setBrush(QColor(250, 250, 252));
    p.drawEllipse(QPointF(450, 290), 310, 160);
    p.setBrush(QColor(236, 238, 244));
    p.drawEllipse(QPointF(450, 290), 240, 118);
    QRandomGenerator random(34);
    p.setBrush(Qt::NoBrush);
    auto strand = [&]() {
        auto inside = [&]() {
            // Picks a random point in an ellipse. The square root spreads the points evenly over
            // the area; without it they would crowd around the middle. The radii of 220 and 104
            // are smaller than the inner plate's 240 and 118.
            const qreal a = random.bounded(2 * M_PI);
            const qreal d = qSqrt(random.bounded(1.0));
            return QPointF(450 + 220 * d * qCos(a), 290 + 104 * d * qSin(a));
        };
        // Ends and control points all come from inside(). A Bézier curve never leaves the hull of
        // its points, so no strand hangs over the plate.
        QPainterPath path(inside());
        for (int segment = 0; segment < 3; ++segment)
            path.cubicTo(inside(), inside(), inside());
        return path;
    };
    // Each strand is stroked twice, 10 wide in brown and 6 wide in yellow, which gives it an edge
    // of 2 pixels. Finishing one strand before starting the next is what makes them pass over and
    // under each other.
    for (int i = 0; i < 12; ++i) {
        const QPainterPath path = strand();
        p.setPen(pen(QColor(190, 140, 50), 10));
        p.drawPath(path);
        p.setPen(pen(QColor(250, 214, 110), 6));
        p.drawPath(path);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(210, 40, 30));
    p.drawEllipse(QPointF(440, 270), 80, 44);
    for (const QPointF &ball : {QPointF(410, 262), QPointF(470, 280), QPointF(445, 240)}) {
        p.setBrush(QColor(120, 60, 30));
        p.drawEllipse(ball, 24, 22);
        p.setBrush(QColor(170, 100, 60));
        p.drawEllipse(ball + QPointF(-7, -7), 7, 6);
    }
    emoji(p, QStringLiteral("🍴"), QPointF(830, 290), 170, 10);
    glowText(p, QPointF(200, 90), QStringLiteral("goto"), monoFont(48), QColor(255, 220, 140), -10);
}

void drawTechdebt(QPainter &p)
{
    const QRectF chart(140, 80, 520, 360);
    panel(p, chart, QColor(250, 250, 252), QColor(190, 196, 210), 10, 4);
    p.setPen(pen(QColor(60, 66, 86), 5));
    p.drawLine(QPointF(chart.left() + 50, chart.top() + 30), QPointF(chart.left() + 50, chart.bottom() - 40));
    p.drawLine(QPointF(chart.left() + 50, chart.bottom() - 40), QPointF(chart.right() - 30, chart.bottom() - 40));
    QPainterPath curve;
    for (int i = 0; i <= 40; ++i) {
        const qreal t = i / 40.0;
        // The exponential is shifted and divided so that it runs from exactly 0 to 1 and fits the
        // chart's 260 pixels. At the halfway point it has reached only 12 percent, about 31
        // pixels, and most of the rise comes near the end.
        const QPointF pt(chart.left() + 56 + t * (chart.width() - 100), chart.bottom() - 46 - 260 * (qExp(4 * t) - 1) / (qExp(4.0) - 1));
        if (i == 0)
            curve.moveTo(pt);
        else
            curve.lineTo(pt);
    }
    p.setPen(pen(QColor(230, 50, 60), 9));
    p.setBrush(Qt::NoBrush);
    p.drawPath(curve);
    text(p, QRectF(chart.left() + 70, chart.top() + 30, 200, 60), QStringLiteral("%"), sansFont(50), QColor(230, 50, 60),
         Qt::AlignLeft | Qt::AlignTop);
    emoji(p, QStringLiteral("💳"), QPointF(780, 170), 150, 10);
    emoji(p, QStringLiteral("🧾"), QPointF(770, 370), 150, -8);
    emoji(p, QStringLiteral("🚪"), QPointF(90, 400), 100);
}

void drawYak(QPainter &p)
{
    QRandomGenerator random(36);
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 14; ++i) {
        // The tufts are scattered over the right side, x from 560 to 880, and drawn first, so the
        // animal and the scissors cover those they meet.
        const QPointF at(560 + random.bounded(320.0), 90 + random.bounded(330.0));
        p.setPen(pen(QColor(150, 100, 60), 5));
        QPainterPath tuft(at);
        tuft.cubicTo(at + QPointF(14, -18), at + QPointF(26, 14), at + QPointF(40, -6));
        p.drawPath(tuft);
    }
    emoji(p, QStringLiteral("🦬"), QPointF(400, 300), 340);
    emoji(p, QStringLiteral("✂️"), QPointF(690, 220), 140, -30);
    emoji(p, QStringLiteral("🪒"), QPointF(120, 130), 90, 20);
}

void drawCoffee(QPainter &p)
{
    // An espresso machine.
    QLinearGradient steel(330, 0, 630, 0);
    // The bright stop at 40 percent makes a highlight left of the middle. The gradient is fixed to
    // the picture, so all the steel parts share one light.
    steel.setColorAt(0, QColor(150, 156, 170));
    steel.setColorAt(0.4, QColor(220, 226, 236));
    steel.setColorAt(1, QColor(120, 126, 140));
    p.setPen(pen(QColor(80, 86, 100), 4));
    p.setBrush(steel);
    p.drawRoundedRect(QRectF(320, 60, 320, 140), 20, 20);
    p.drawRect(QRectF(340, 190, 40, 250));
    p.drawRect(QRectF(580, 190, 40, 250));
    p.drawRoundedRect(QRectF(320, 430, 320, 34), 8, 8);
    p.setBrush(QColor(40, 44, 54));
    p.drawRoundedRect(QRectF(430, 190, 100, 40), 8, 8);
    p.drawRect(QRectF(452, 230, 14, 26));
    p.drawRect(QRectF(494, 230, 14, 26));
    node(p, QPointF(400, 120), 28, QColor(250, 250, 250), QColor(80, 86, 100));
    p.setPen(pen(QColor(230, 50, 50), 4));
    p.drawLine(QPointF(400, 120), QPointF(414, 104));
    node(p, QPointF(570, 120), 12, QColor(80, 255, 120), QColor(40, 60, 50));
    // Coffee running into the cup.
    p.setPen(pen(QColor(110, 60, 30), 5));
    // The streams start at the middle of each spout, 7 pixels into its width of 14. The cup is
    // drawn after them and hides their lower ends.
    p.drawLine(QPointF(459, 258), QPointF(462, 330));
    p.drawLine(QPointF(501, 258), QPointF(498, 330));
    emoji(p, QStringLiteral("☕"), QPointF(480, 375), 130);
    emoji(p, QStringLiteral("🫘"), QPointF(180, 380), 110, -20);
    emoji(p, QStringLiteral("🫘"), QPointF(780, 400), 90, 30);
    emoji(p, QStringLiteral("⚡"), QPointF(770, 140), 110, 10);
}

void drawGarbage(QPainter &p)
{
    const QPointF root(140, 270);
    const QPointF live[] = {QPointF(290, 160), QPointF(300, 370), QPointF(440, 260), QPointF(440, 110)};
    const QPointF dead[] = {QPointF(590, 160), QPointF(660, 280), QPointF(560, 380)};
    const QColor link(200, 230, 255);
    // The arrows end about 28 pixels from a node's centre, on the side facing their origin. The
    // nodes have radius 30 and are drawn later, so the tips meet the rim.
    arrow(p, root, live[0] + QPointF(-24, 14), link, 5);
    arrow(p, root, live[1] + QPointF(-24, -14), link, 5);
    arrow(p, live[0], live[2] + QPointF(-20, -20), link, 5);
    arrow(p, live[0], live[3] + QPointF(-28, 10), link, 5);
    // These nodes are linked only to each other and no arrow from the live part reaches them,
    // which is what makes them garbage in the picture.
    p.setPen(pen(QColor(150, 150, 160), 4, Qt::DashLine));
    p.drawLine(dead[0], dead[1]);
    p.drawLine(dead[1], dead[2]);
    panel(p, QRectF(root.x() - 60, root.y() - 32, 120, 64), QColor(240, 200, 80), QColor(255, 240, 200), 10, 4);
    text(p, QRectF(root.x() - 60, root.y() - 32, 120, 64), QStringLiteral("root"), monoFont(28), QColor(60, 40, 10));
    for (const QPointF &n : live)
        node(p, n, 30, QColor(80, 200, 120));
    for (const QPointF &n : dead)
        node(p, n, 30, QColor(110, 110, 120), QColor(170, 170, 180));
    emoji(p, QStringLiteral("🗑️"), QPointF(810, 380), 170);
    emoji(p, QStringLiteral("🧹"), QPointF(780, 150), 150, 20);
}

void drawMutex(QPainter &p)
{
    // A door with a lock, and the queue of threads waiting outside.
    p.setPen(pen(QColor(70, 44, 30), 6));
    p.setBrush(QColor(150, 96, 56));
    p.drawRect(QRectF(590, 90, 200, 360));
    p.setPen(pen(QColor(110, 70, 40), 4));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(615, 120, 150, 130));
    p.drawRect(QRectF(615, 280, 150, 140));
    emoji(p, QStringLiteral("🔒"), QPointF(690, 270), 100);
    const QStringList queue = {QStringLiteral("🧍"), QStringLiteral("🧍‍♀️"), QStringLiteral("🧍‍♂️"), QStringLiteral("🧍")};
    // The queue grows to the left from x = 480 in steps of 105, with the first list entry nearest
    // the door.
    for (int i = 0; i < 4; ++i)
        emoji(p, queue.at(i), QPointF(480 - i * 105, 320), 180);
    emoji(p, QStringLiteral("🕴️"), QPointF(860, 330), 180);
}

void drawRace(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 74, 86));
    p.drawRect(QRectF(0, 200, Width, 230));
    p.setPen(pen(QColor(255, 255, 255, 200), 6, Qt::DashLine));
    p.drawLine(QPointF(0, 315), QPointF(Width, 315));
    p.setPen(Qt::NoPen);
    const qreal square = 23;
    // Ten rows of 23 fill the road's height of 230 exactly. The limit on the square's height would
    // only matter if the size no longer divided evenly.
    for (int row = 0; row * square < 230; ++row)
        for (int c = 0; c < 2; ++c) {
            p.setBrush((row + c) % 2 ? Qt::white : QColor(20, 20, 24));
            p.drawRect(QRectF(760 + c * square, 200 + row * square, square, qMin(square, 430 - 200 - row * square)));
        }
    // Speed lines behind the cars.
    p.setPen(pen(QColor(255, 255, 255, 90), 5));
    for (int i = 0; i < 3; ++i) {
        p.drawLine(QPointF(60, 236 + i * 22), QPointF(180, 236 + i * 22));
        p.drawLine(QPointF(160, 348 + i * 22), QPointF(300, 348 + i * 22));
    }
    emoji(p, QStringLiteral("🏎️"), QPointF(340, 258), 220, 0, 1, true);
    emoji(p, QStringLiteral("🏎️"), QPointF(470, 370), 220, 0, 1, true);
    panel(p, QRectF(680, 70, 220, 80), QColor(30, 34, 50), QColor(255, 200, 80), 12, 4);
    text(p, QRectF(680, 70, 220, 80), QStringLiteral("x = ?"), monoFont(44), QColor(255, 220, 120));
    emoji(p, QStringLiteral("🏁"), QPointF(170, 110), 110);
}

void drawNull(QPainter &p)
{
    panel(p, QRectF(100, 200, 200, 110), QColor(40, 50, 90), QColor(200, 210, 255), 14, 4);
    text(p, QRectF(100, 200, 200, 56), QStringLiteral("ptr"), monoFont(32), QColor(200, 210, 255));
    node(p, QPointF(200, 280), 12, QColor(255, 200, 60), QColor(255, 255, 255));
    curvedArrow(p, QPointF(210, 280), QPointF(420, 150), QPointF(580, 330), QColor(255, 200, 60), 9);
    // Drawn after the arrow, so the tip disappears into the hole.
    emoji(p, QStringLiteral("🕳️"), QPointF(660, 370), 300);
    glowText(p, QPointF(660, 170), QStringLiteral("NULL"), monoFont(80), QColor(230, 210, 255));
}

void drawOverflow(QPainter &p)
{
    const qreal cell = 68;
    for (int i = 0; i < 8; ++i)
        panel(p, QRectF(80 + i * cell, 150, cell - 6, 80), QColor(40, 60, 110), QColor(140, 180, 255), 6, 3);
    const QFont font = monoFont(44);
    for (int i = 0; i < 8; ++i)
        text(p, QRectF(80 + i * cell, 150, cell - 6, 80), QStringLiteral("A"), font, QColor(220, 235, 255));
    p.setPen(pen(QColor(255, 80, 80), 6));
    // The red limit stands at x = 621, in the narrow gap behind the eighth cell, which ends at
    // 618.
    p.drawLine(QPointF(80 + 8 * cell - 3, 120), QPointF(80 + 8 * cell - 3, 260));
    // The bytes that did not fit, pouring over the edge.
    QRandomGenerator random(42);
    for (int i = 0; i < 14; ++i) {
        const qreal t = i / 13.0;
        // Sideways movement slows down along a sine while the fall speeds up with the square of t,
        // which gives a pouring arc from (640, 190) to (880, 480). The random offsets loosen the
        // line, and each letter is turned around its own middle.
        const QPointF at(640 + 240 * qSin(t * M_PI / 2) + random.bounded(-14, 15), 190 + t * t * 290 + random.bounded(-10, 11));
        p.save();
        p.translate(at);
        p.rotate(random.bounded(-40, 41));
        text(p, QRectF(-40, -40, 80, 80), QStringLiteral("A"), monoFont(54), QColor(255, 150, 150));
        p.restore();
    }
    emoji(p, QStringLiteral("🌊"), QPointF(340, 380), 170);
}

void drawCache(QPainter &p)
{
    emoji(p, QStringLiteral("🐿️"), QPointF(340, 290), 290);
    // The stash of kept nuts, one of them gone stale.
    const QPointF stash[] = {QPointF(620, 420), QPointF(690, 420), QPointF(760, 420), QPointF(830, 420),
                             QPointF(655, 362), QPointF(725, 362), QPointF(795, 362), QPointF(690, 304), QPointF(760, 304)};
    // The positions are listed from the bottom row up, 4, 3 and 2 nuts, so the upper ones are
    // drawn over those they rest on.
    for (const QPointF &at : stash)
        emoji(p, QStringLiteral("🌰"), at, 74);
    emoji(p, QStringLiteral("🍂"), QPointF(725, 240), 80, 20);
    emoji(p, QStringLiteral("⚡"), QPointF(560, 150), 90);
}

void drawCron(QPainter &p)
{
    const QPointF c(480, 230);
    node(p, c, 180, QColor(248, 248, 252), QColor(90, 120, 220));
    p.setPen(pen(QColor(40, 44, 60), 8));
    for (int h = 0; h < 12; ++h) {
        // Measured clockwise from twelve: the sine gives x and the negated cosine gives y. For h =
        // 3 the mark runs from 150 to 166 pixels straight to the right. The hour hand uses the
        // same formula with 60 degrees.
        const qreal a = qDegreesToRadians(h * 30.0);
        p.drawLine(c + QPointF(150 * qSin(a), -150 * qCos(a)), c + QPointF(166 * qSin(a), -166 * qCos(a)));
    }
    // Two o'clock.
    p.setPen(pen(QColor(30, 34, 50), 14));
    p.drawLine(c, c + QPointF(90 * qSin(qDegreesToRadians(60.0)), -90 * qCos(qDegreesToRadians(60.0))));
    p.setPen(pen(QColor(30, 34, 50), 9));
    p.drawLine(c, c + QPointF(0, -135));
    p.setPen(pen(QColor(230, 50, 50), 4));
    p.drawLine(c, c + QPointF(-110, 60));
    // The hub goes last and covers the ends of the three hands.
    node(p, c, 12, QColor(230, 50, 50), QColor(230, 50, 50));
    glowText(p, QPointF(480, 470), QStringLiteral("* * * * *"), monoFont(56), QColor(255, 220, 100));
    emoji(p, QStringLiteral("🌙"), QPointF(790, 110), 100);
    emoji(p, QStringLiteral("⏰"), QPointF(170, 390), 110);
}

void drawDaemon(QPainter &p)
{
    // The two gears are faint and drawn first, which keeps them in the background behind the
    // figure.
    emoji(p, QStringLiteral("⚙️"), QPointF(300, 160), 150, 0, 0.35);
    emoji(p, QStringLiteral("⚙️"), QPointF(660, 140), 110, 15, 0.35);
    emoji(p, QStringLiteral("👻"), QPointF(480, 260), 270, 0, 0.92);
    emoji(p, QStringLiteral("📨"), QPointF(200, 350), 100, -10);
    emoji(p, QStringLiteral("📨"), QPointF(250, 470), 80, 8);
    emoji(p, QStringLiteral("📜"), QPointF(770, 380), 160, 8);
}

void drawZombie(QPainter &p)
{
    emoji(p, QStringLiteral("🧟"), QPointF(320, 290), 320);
    const QRectF table(540, 110, 360, 250);
    panel(p, table, QColor(16, 22, 20), QColor(110, 220, 110), 10, 3);
    const QStringList rows = {QStringLiteral("PID S CMD"), QStringLiteral("101 R bash"), QStringLiteral("202 S cron"),
                              QStringLiteral("303 Z zoe")};
    for (int i = 0; i < 4; ++i) {
        const QRectF line(table.left() + 20, table.top() + 20 + i * 54, table.width() - 40, 50);
        // Only the last row gets a bar behind it, which has to be painted before its text. text()
        // sets its own pen, so the missing outline of the bar does not affect the letters.
        if (i == 3) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(90, 200, 80, 120));
            p.drawRect(line.adjusted(-8, 0, 8, 0));
        }
        text(p, line, rows.at(i), monoFont(34), i == 0 ? QColor(150, 160, 150) : QColor(150, 255, 150),
             Qt::AlignVCenter | Qt::AlignLeft);
    }
}

void drawOrphan(QPainter &p)
{
    const QPointF init(480, 110), ghost(260, 250), child(560, 380);
    p.setPen(pen(QColor(200, 200, 220, 110), 5, Qt::DashLine));
    p.drawLine(ghost, child);
    p.drawLine(init, ghost);
    curvedArrow(p, init + QPointF(30, 50), QPointF(680, 200), child + QPointF(30, -70), QColor(110, 230, 140), 8);
    // node() has no opacity of its own, so the painter's is lowered around this one call. It has
    // to go back to 1 afterwards, since emoji() multiplies its opacity with the painter's and
    // everything after would be faint.
    p.setOpacity(0.35);
    node(p, ghost, 58, QColor(100, 100, 120), QColor(220, 220, 230));
    p.setOpacity(1);
    emoji(p, QStringLiteral("💨"), ghost, 70, 0, 0.6);
    node(p, init, 60, QColor(240, 190, 60), QColor(255, 240, 200));
    text(p, QRectF(init.x() - 60, init.y() - 60, 120, 120), QStringLiteral("1"), sansFont(60), QColor(90, 60, 10));
    node(p, child, 70, QColor(60, 90, 170), QColor(200, 220, 255));
    emoji(p, QStringLiteral("🧸"), child, 96);
    emoji(p, QStringLiteral("🏠"), QPointF(800, 120), 110);
}

void drawFork(QPainter &p)
{
    emoji(p, QStringLiteral("🍴"), QPointF(170, 290), 230, -10);
    static const QColor levels[] = {QColor(255, 200, 80), QColor(120, 200, 255), QColor(160, 230, 140), QColor(240, 140, 200)};
    const QPointF root(380, 270);
    // The tree is built level by level: current holds the points of one level, and each adds two
    // children to next. The levels have 1, 2, 4 and 8 points.
    QList<QPointF> current = {root};
    for (int level = 1; level < 4; ++level) {
        QList<QPointF> next;
        // The distance between two siblings halves per level, 210, 105 and 52.5, so the subtrees
        // never overlap. The outermost leaves end up about 184 pixels above and below the root.
        const qreal spread = 210.0 / (1 << (level - 1));
        for (const QPointF &parent : current)
            for (int s : {-1, 1}) {
                const QPointF childPoint(root.x() + level * 150, parent.y() + s * spread / 2);
                p.setPen(pen(QColor(220, 230, 250), 5));
                p.drawLine(parent, childPoint);
                next << childPoint;
            }
        // The parents are drawn only after the lines to their children and cover where those
        // begin. Their radius shrinks from 26 to 23 to 20. The last level has no children and is
        // drawn after the loop.
        for (const QPointF &pt : current)
            node(p, pt, 26 - level * 3 + 3, levels[level - 1]);
        current = next;
    }
    for (const QPointF &pt : current)
        node(p, pt, 14, levels[3]);
    glowText(p, QPointF(400, 80), QStringLiteral("fork()"), monoFont(54), QColor(255, 230, 150));
}

void drawBot(QPainter &p)
{
    emoji(p, QStringLiteral("🤖"), QPointF(320, 290), 290);
    for (int i = 0; i < 3; ++i) {
        const QRectF card(590 + i * 18, 110 + i * 100, 290, 84);
        panel(p, card, QColor(245, 247, 252), QColor(120, 200, 140), 10, 4);
        const QColor green(40, 170, 80);
        p.setPen(pen(green, 5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(card.left() + 34, card.top() + 24), 9, 9);
        p.drawEllipse(QPointF(card.left() + 34, card.bottom() - 22), 9, 9);
        // The line runs from the lower rim of the upper circle to the upper rim of the lower one,
        // 9 pixels from each centre, so the circles stay empty.
        p.drawLine(QPointF(card.left() + 34, card.top() + 33), QPointF(card.left() + 34, card.bottom() - 31));
        text(p, QRectF(card.left() + 60, card.top(), 220, 50), QStringLiteral("bump deps"), monoFont(28),
             QColor(40, 50, 70), Qt::AlignVCenter | Qt::AlignLeft);
        p.setPen(pen(QColor(170, 176, 190), 5));
        p.drawLine(QPointF(card.left() + 62, card.bottom() - 22), QPointF(card.left() + 200, card.bottom() - 22));
    }
}

void drawHotfix(QPainter &p)
{
    const QRectF server(200, 120, 340, 300);
    panel(p, server, QColor(60, 66, 82), QColor(130, 138, 156), 12, 5);
    for (int u = 0; u < 4; ++u) {
        panel(p, QRectF(server.left() + 24, server.top() + 24 + u * 68, server.width() - 48, 52), QColor(84, 92, 112),
              QColor(100, 108, 128), 6, 2);
        node(p, QPointF(server.left() + 50, server.top() + 50 + u * 68), 8, u == 2 ? QColor(255, 60, 60) : QColor(80, 255, 120),
             QColor(30, 30, 40));
    }
    // The plaster lies across the whole server and so must follow the loop that draws the units.
    emoji(p, QStringLiteral("🩹"), QPointF(370, 270), 240, -30);
    emoji(p, QStringLiteral("🔥"), QPointF(530, 420), 110);
    const QRectF page(630, 90, 230, 250);
    panel(p, page, QColor(250, 250, 252), QColor(190, 196, 210), 12, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 50, 50));
    p.drawRoundedRect(QRectF(page.left(), page.top(), page.width(), 70), 12, 12);
    text(p, QRectF(page.left(), page.top(), page.width(), 70), QStringLiteral("FRI"), sansFont(46), Qt::white);
    text(p, QRectF(page.left(), page.top() + 70, page.width(), page.height() - 70), QStringLiteral("16:59"),
         monoFont(58), QColor(40, 44, 60));
}

void drawEstimate(QPainter &p)
{
    // A progress dialog that has said the same thing for a month.
    const QRectF dialog(90, 110, 590, 300);
    panel(p, dialog, QColor(240, 242, 248), QColor(170, 176, 196), 12, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 90, 160));
    p.drawRoundedRect(QRectF(dialog.left(), dialog.top(), dialog.width(), 50), 12, 12);
    // Squares off the lower corners of the rounded title bar, which would otherwise show gaps
    // against the dialog below.
    p.drawRect(QRectF(dialog.left(), dialog.top() + 30, dialog.width(), 20));
    for (int i = 0; i < 3; ++i)
        node(p, QPointF(dialog.right() - 30 - i * 30, dialog.top() + 25), 8, QColor(230, 230, 240), QColor(70, 90, 160));
    text(p, QRectF(dialog.left() + 30, dialog.top() + 60, dialog.width() - 60, 50), QStringLiteral("Time remaining:"),
         sansFont(30), QColor(70, 76, 96), Qt::AlignVCenter | Qt::AlignLeft);
    text(p, QRectF(dialog.left() + 30, dialog.top() + 108, dialog.width() - 60, 80), QStringLiteral("2 weeks"),
         sansFont(64), QColor(40, 44, 64), Qt::AlignVCenter | Qt::AlignLeft);
    const QRectF track(dialog.left() + 30, dialog.top() + 210, dialog.width() - 60, 50);
    panel(p, track, QColor(210, 214, 226), QColor(150, 156, 176), 10, 3);
    // The filled part is 93 percent of the track's inner width, 485 of 522 pixels. The label below
    // is a separate literal, so the two have to be changed together.
    const QRectF done(track.left() + 4, track.top() + 4, (track.width() - 8) * 0.93, track.height() - 8);
    panel(p, done, QColor(80, 190, 110), QColor(80, 190, 110), 7, 0);
    text(p, track, QStringLiteral("93%"), sansFont(28), Qt::white);
    emoji(p, QStringLiteral("⏳"), QPointF(800, 250), 230);
    emoji(p, QStringLiteral("📅"), QPointF(150, 440), 100, -12);
}

void drawGuru(QPainter &p)
{
    QPainterPath cloud;
    // As with the other cloud, the overlapping puffs need the winding rule to stay filled, and the
    // merged outline is drawn once. The two small ellipses lead the thought down to the figure.
    cloud.setFillRule(Qt::WindingFill);
    cloud.addRoundedRect(QRectF(160, 50, 640, 110), 50, 50);
    for (int i = 0; i < 9; ++i) {
        cloud.addEllipse(QPointF(200 + i * 70, 58), 40, 30);
        cloud.addEllipse(QPointF(235 + i * 70, 152), 40, 26);
    }
    p.setPen(pen(QColor(200, 190, 240), 4));
    p.setBrush(QColor(245, 242, 255));
    p.drawPath(cloud.simplified());
    p.drawEllipse(QPointF(470, 205), 18, 13);
    p.drawEllipse(QPointF(462, 236), 11, 8);
    text(p, QRectF(160, 50, 640, 110), QStringLiteral("cat | grep | sort | uniq"), monoFont(36), QColor(80, 50, 150));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 50, 60));
    p.drawEllipse(QRectF(330, 410, 300, 60));
    emoji(p, QStringLiteral("🧘"), QPointF(480, 345), 220);
    emoji(p, QStringLiteral("📼"), QPointF(790, 380), 110, 10);
    emoji(p, QStringLiteral("✨"), QPointF(190, 330), 80);
}

void drawPair(QPainter &p)
{
    monitor(p, QRectF(330, 70, 300, 180));
    codeLines(p, QRectF(346, 86, 268, 148), 7, 53);
    emoji(p, QStringLiteral("🧑"), QPointF(220, 320), 200);
    emoji(p, QStringLiteral("🧔"), QPointF(770, 320), 200, 0, 1, true);
    emoji(p, QStringLiteral("👉"), QPointF(650, 210), 90, 15, 1, true);
    // One keyboard for two.
    panel(p, QRectF(360, 400, 260, 60), QColor(60, 64, 78), QColor(120, 126, 140), 8, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 156, 172));
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 12; ++k)
            p.drawRect(QRectF(372 + k * 20, 408 + r * 16, 15, 11));
    emoji(p, QStringLiteral("🧭"), QPointF(820, 110), 110);
}

void drawReviewer(QPainter &p)
{
    const QRectF box(110, 60, 500, 400);
    const QRectF area = editor(p, box, 10, 54);
    const qreal step = area.height() / 10;
    // The rows that get a remark, counted from 0. The balloons are centred 20 pixels inside the
    // window's right edge and stick out over it a little.
    for (int row : {0, 2, 3, 6, 8})
        emoji(p, QStringLiteral("💬"), QPointF(box.right() - 20, area.top() + (row + 0.5) * step), 46);
    emoji(p, QStringLiteral("🧐"), QPointF(770, 220), 230);
    p.save();
    p.translate(760, 430);
    p.rotate(-12);
    const QColor ink(40, 190, 90);
    p.setPen(pen(ink, 7));
    p.setBrush(QColor(40, 190, 90, 40));
    p.drawRoundedRect(QRectF(-120, -44, 240, 88), 14, 14);
    text(p, QRectF(-120, -44, 240, 88), QStringLiteral("LGTM"), sansFont(56), ink);
    p.restore();
}

void drawCopypaste(QPainter &p)
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) {
            const QRectF card(120 + c * 180, 70 + r * 130, 160, 110);
            panel(p, card, QColor(26, 30, 46), QColor(255, 150, 190), 8, 3);
            // The seed is the same for every card, so all twelve show identical code, and the bug
            // sits in the same corner of each. Varying the seed would lose the point of the
            // picture.
            codeLines(p, card.adjusted(12, 12, -12, -12), 4, 55, 9);
            emoji(p, QStringLiteral("🐛"), card.bottomRight() - QPointF(22, 22), 36);
        }
    emoji(p, QStringLiteral("📋"), QPointF(840, 420), 150, 8);
    emoji(p, QStringLiteral("✂️"), QPointF(860, 110), 90, 20);
}

void drawCargocult(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 200, 130));
    p.drawEllipse(QRectF(20, 300, 920, 240));
    p.setBrush(QColor(70, 74, 80));
    p.drawPolygon(QPolygonF({QPointF(380, 540), QPointF(580, 540), QPointF(500, 310), QPointF(460, 310)}));
    p.setBrush(Qt::white);
    for (int i = 0; i < 5; ++i) {
        // Each dash covers a tenth of the runway, followed by a gap of a tenth. The half width
        // falls from 10 at the lower edge towards 2 at the far end, and the dash is narrower at
        // its top, which makes the runway recede.
        const qreal t0 = i / 5.0, t1 = t0 + 0.1;
        const qreal y0 = 540 - t0 * 230, y1 = 540 - t1 * 230;
        const qreal w0 = 8 * (1 - t0) + 2, w1 = 8 * (1 - t1) + 2;
        p.drawPolygon(QPolygonF({QPointF(480 - w0, y0), QPointF(480 + w0, y0), QPointF(480 + w1, y1), QPointF(480 - w1, y1)}));
    }
    // Torches along the runway.
    for (int i = 0; i < 4; ++i) {
        // The torches follow the same perspective. From the first pair to the last, the distance
        // from the middle shrinks from 120 to 52.5, the size from 50 to 27.5, and y goes from 500
        // up to 350.
        const qreal t = i / 4.0;
        const qreal y = 520 - t * 200;
        for (int s : {-1, 1})
            emoji(p, QStringLiteral("🔥"), QPointF(480 + s * (120 - 90 * t), y - 20), 50 - 30 * t);
    }
    emoji(p, QStringLiteral("🛖"), QPointF(190, 320), 190);
    emoji(p, QStringLiteral("🌴"), QPointF(800, 290), 220);
    emoji(p, QStringLiteral("🎧"), QPointF(320, 230), 90, -10);
    emoji(p, QStringLiteral("✈️"), QPointF(700, 90), 70, 10, 0.8);
}

void drawBikeshed(QPainter &p)
{
    // The shed, painted in every colour proposed.
    static const QColor paint[] = {QColor(230, 70, 70), QColor(250, 160, 50), QColor(240, 220, 70),
                                   QColor(90, 200, 110), QColor(70, 150, 240), QColor(160, 100, 230)};
    const QRectF walls(300, 220, 320, 210);
    for (int i = 0; i < 6; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(paint[i]);
        // Each stripe is one pixel wider than its share, 54.3 instead of 53.3. Antialiased edges
        // that merely touch would let the background shine through as a fine line. The extra pixel
        // of the last stripe disappears under the outline of the walls.
        p.drawRect(QRectF(walls.left() + i * walls.width() / 6, walls.top(), walls.width() / 6 + 1, walls.height()));
    }
    p.setPen(pen(QColor(60, 40, 30), 5));
    p.setBrush(Qt::NoBrush);
    p.drawRect(walls);
    p.setBrush(QColor(100, 66, 44));
    p.drawPolygon(QPolygonF({QPointF(270, 226), QPointF(460, 110), QPointF(650, 226)}));
    p.setBrush(QColor(60, 40, 30));
    p.drawRect(QRectF(420, 300, 80, 130));
    emoji(p, QStringLiteral("🚲"), QPointF(640, 400), 170);
    // Opinions.
    const QPointF spots[] = {QPointF(150, 150), QPointF(800, 160), QPointF(130, 370), QPointF(820, 300)};
    for (int i = 0; i < 4; ++i) {
        const QRectF b(spots[i].x() - 70, spots[i].y() - 45, 140, 90);
        // The tail ends halfway between the bubble's centre and (460, 260), so every bubble points
        // towards the shed from its own side.
        bubble(p, b, (spots[i] + QPointF(460, 260)) / 2);
        // The two dots are three places apart in a list of six, so no bubble compares a colour
        // with itself.
        node(p, b.center() - QPointF(26, 0), 16, paint[(i * 2) % 6], QColor(40, 40, 60));
        node(p, b.center() + QPointF(26, 0), 16, paint[(i * 2 + 3) % 6], QColor(40, 40, 60));
    }
    emoji(p, QStringLiteral("☢️"), QPointF(900, 470), 46, 0, 0.7);
}

void drawGodobject(QPainter &p)
{
    const QPointF c(480, 275);
    QRandomGenerator random(58);
    static const QColor fills[] = {QColor(120, 180, 255), QColor(160, 230, 140), QColor(255, 170, 120), QColor(210, 160, 255)};
    for (int i = 0; i < 22; ++i) {
        // Twenty-two spokes about 16.4 degrees apart, turned by 4 degrees. The ends lie on an
        // ellipse of 390 by 225 to use the wide picture. The gold sphere is drawn later and hides
        // where the spokes meet.
        const qreal a = qDegreesToRadians(i * 360.0 / 22 + 4);
        const QPointF end = c + QPointF(390 * qCos(a), 225 * qSin(a));
        p.setPen(pen(QColor(255, 230, 150, 150), 3));
        p.drawLine(c, end);
        panel(p, QRectF(end.x() - 22, end.y() - 16, 44, 32), fills[random.bounded(4)], QColor(255, 255, 255), 5, 2);
    }
    // The gradient's middle is moved up and to the left of the sphere's, which gives the flat
    // circle its roundness.
    QRadialGradient gold(c - QPointF(30, 30), 150);
    gold.setColorAt(0, QColor(255, 240, 150));
    gold.setColorAt(1, QColor(220, 150, 30));
    p.setPen(pen(QColor(255, 250, 220), 6));
    p.setBrush(gold);
    p.drawEllipse(c, 120, 120);
    text(p, QRectF(c.x() - 120, c.y() - 60, 240, 150), QStringLiteral("{ }"), monoFont(80), QColor(110, 60, 10));
    emoji(p, QStringLiteral("👑"), c - QPointF(0, 130), 130);
}

void drawMagicnumber(QPainter &p)
{
    glowText(p, QPointF(300, 110), QStringLiteral("86400"), monoFont(54), QColor(255, 230, 140), -12);
    glowText(p, QPointF(660, 110), QStringLiteral("3.7"), monoFont(60), QColor(160, 230, 255), 10);
    glowText(p, QPointF(480, 210), QStringLiteral("0xDEADBEEF"), monoFont(58), QColor(255, 170, 210));
    glowText(p, QPointF(220, 260), QStringLiteral("255"), monoFont(46), QColor(180, 255, 180), -8);
    emoji(p, QStringLiteral("🎩"), QPointF(480, 390), 230);
    emoji(p, QStringLiteral("🪄"), QPointF(710, 330), 170, 10);
    emoji(p, QStringLiteral("✨"), QPointF(790, 200), 80);
    emoji(p, QStringLiteral("✨"), QPointF(160, 400), 70);
}

void drawTrojan(QPainter &p)
{
    // A wooden platform on wheels carries the gift.
    p.setPen(pen(QColor(90, 56, 30), 5));
    p.setBrush(QColor(170, 112, 60));
    p.drawRect(QRectF(250, 380, 460, 44));
    // Each wheel is a large disc with a small hub. Its top at y = 410 overlaps the platform, which
    // ends at 424.
    for (qreal x : {300.0, 440.0, 520.0, 660.0}) {
        node(p, QPointF(x, 440), 30, QColor(130, 84, 44), QColor(90, 56, 30));
        node(p, QPointF(x, 440), 8, QColor(90, 56, 30), QColor(90, 56, 30));
    }
    emoji(p, QStringLiteral("🐎"), QPointF(480, 240), 330);
    emoji(p, QStringLiteral("🎀"), QPointF(400, 190), 100);
    p.save();
    p.translate(790, 180);
    p.rotate(12);
    panel(p, QRectF(-90, -50, 180, 100), QColor(250, 240, 200), QColor(180, 140, 60), 8, 4);
    text(p, QRectF(-90, -50, 180, 100), QStringLiteral("FREE!"), sansFont(40), QColor(200, 40, 40));
    p.restore();
    p.setPen(pen(QColor(180, 140, 60), 3));
    // Drawn after the restore, in the picture's own coordinates: the string leads from the tilted
    // tag to the horse.
    p.drawLine(QPointF(700, 150), QPointF(560, 210));
    emoji(p, QStringLiteral("💾"), QPointF(150, 390), 100, -10);
}

void drawVirus(QPainter &p)
{
    const QPointF c(480, 265);
    const QPointF disks[] = {QPointF(170, 120), QPointF(790, 120), QPointF(170, 420), QPointF(790, 420)};
    // All links are drawn before any disk, in a loop of their own, so that no line crosses a disk.
    // The large virus in the middle comes last and covers where the links start.
    for (const QPointF &d : disks) {
        p.setPen(pen(QColor(255, 120, 140, 170), 5, Qt::DashLine));
        p.drawLine(c, d);
    }
    for (const QPointF &d : disks) {
        emoji(p, QStringLiteral("💾"), d, 110);
        emoji(p, QStringLiteral("🦠"), d + QPointF(40, 36), 50);
    }
    emoji(p, QStringLiteral("🦠"), c, 280);
}

void drawBackup(QPainter &p)
{
    emoji(p, QStringLiteral("🌙"), QPointF(150, 110), 100);
    emoji(p, QStringLiteral("📦"), QPointF(480, 320), 270);
    // The two verdicts are partly transparent and of equal size, so that neither outweighs the
    // other.
    emoji(p, QStringLiteral("✅"), QPointF(400, 120), 100, -8, 0.75);
    emoji(p, QStringLiteral("❌"), QPointF(560, 120), 100, 8, 0.75);
    glowText(p, QPointF(250, 330), QStringLiteral("?"), sansFont(110), QColor(255, 255, 255), -12);
    glowText(p, QPointF(710, 330), QStringLiteral("?"), sansFont(110), QColor(255, 255, 255), 12);
    emoji(p, QStringLiteral("💾"), QPointF(800, 430), 100, 10);
}

// Rounds every channel of the pixels the emblem painted to a multiple of
// 4. Two levels out of 255 do not show, and the scaled emoji's smooth
// shading then stores in about a quarter fewer bytes. The stage keeps its
// full precision, which its dither needs.
void roundColors(QImage &image, const QImage &stage)
{
    // Adding 2 before clearing the two low bits rounds to the nearest multiple: 5 becomes 4 and 6
    // becomes 8. From 254 upwards the result would be 256, so it is limited to 255, the only
    // outcome that is not a multiple of 4.
    auto round = [](int v) { return qMin(255, (v + 2) & ~3); };
    for (int y = 0; y < image.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        // The untouched stage has to be of the same size and pixel format as the image, since the
        // two are compared pixel by pixel at equal positions.
        const QRgb *under = reinterpret_cast<const QRgb *>(stage.constScanLine(y));
        // A pixel that differs from the stage was painted on, by an emblem or by a star. One that
        // was painted in exactly the stage's colour is left as it is, which makes no visible
        // difference.
        for (int x = 0; x < image.width(); ++x)
            if (line[x] != under[x])
                line[x] = qRgb(round(qRed(line[x])), round(qGreen(line[x])), round(qBlue(line[x])));
    }
}

// What sets one picture apart from another. The order of the two fields is used by the
// initialisers of the table below.
struct Scene
{
    QColor spot;
    void (*draw)(QPainter &);
};

// The table is built on the first call and shared by all later ones. Its keys are compared
// case-sensitively with those of characterTable, so they have to be spelled exactly alike.
const std::map<QString, Scene> &scenes()
{
    static const std::map<QString, Scene> table = {
        {QStringLiteral("Duck"), {QColor(255, 190, 50), drawDuck}},
        {QStringLiteral("Architect"), {QColor(60, 140, 255), drawArchitect}},
        {QStringLiteral("Intern"), {QColor(90, 220, 120), drawIntern}},
        {QStringLiteral("Oncall"), {QColor(230, 60, 100), drawOncall}},
        {QStringLiteral("Legacy"), {QColor(200, 150, 60), drawLegacy}},
        {QStringLiteral("Compiler"), {QColor(40, 200, 200), drawCompiler}},
        {QStringLiteral("Debugger"), {QColor(180, 80, 255), drawDebugger}},
        {QStringLiteral("Manager"), {QColor(100, 120, 230), drawManager}},
        {QStringLiteral("Scrummaster"), {QColor(255, 150, 40), drawScrummaster}},
        {QStringLiteral("Tester"), {QColor(160, 220, 60), drawTester}},
        {QStringLiteral("Sysadmin"), {QColor(60, 200, 120), drawSysadmin}},
        {QStringLiteral("Dba"), {QColor(255, 90, 40), drawDba}},
        {QStringLiteral("Hacker"), {QColor(40, 220, 100), drawHacker}},
        {QStringLiteral("Designer"), {QColor(255, 90, 180), drawDesigner}},
        {QStringLiteral("Customer"), {QColor(255, 200, 60), drawCustomer}},
        {QStringLiteral("Consultant"), {QColor(150, 100, 255), drawConsultant}},
        {QStringLiteral("Recruiter"), {QColor(230, 70, 200), drawRecruiter}},
        {QStringLiteral("Productowner"), {QColor(180, 90, 230), drawProductowner}},
        {QStringLiteral("Devops"), {QColor(60, 170, 255), drawDevops}},
        {QStringLiteral("Firewall"), {QColor(255, 100, 40), drawFirewall}},
        {QStringLiteral("Heisenbug"), {QColor(120, 90, 255), drawHeisenbug}},
        {QStringLiteral("Segfault"), {QColor(255, 60, 60), drawSegfault}},
        {QStringLiteral("Deadlock"), {QColor(90, 130, 220), drawDeadlock}},
        {QStringLiteral("Memleak"), {QColor(60, 150, 255), drawMemleak}},
        {QStringLiteral("Kernel"), {QColor(255, 180, 60), drawKernel}},
        {QStringLiteral("Regex"), {QColor(170, 80, 255), drawRegex}},
        {QStringLiteral("Linter"), {QColor(200, 220, 60), drawLinter}},
        {QStringLiteral("Merge"), {QColor(255, 130, 50), drawMerge}},
        {QStringLiteral("Monolith"), {QColor(130, 150, 200), drawMonolith}},
        {QStringLiteral("Microservice"), {QColor(255, 200, 40), drawMicroservice}},
        {QStringLiteral("Cloud"), {QColor(100, 180, 255), drawCloud}},
        {QStringLiteral("Container"), {QColor(40, 180, 200), drawContainer}},
        {QStringLiteral("Pipeline"), {QColor(80, 220, 140), drawPipeline}},
        {QStringLiteral("Spaghetti"), {QColor(255, 110, 60), drawSpaghetti}},
        {QStringLiteral("Techdebt"), {QColor(255, 70, 70), drawTechdebt}},
        {QStringLiteral("Yak"), {QColor(220, 140, 60), drawYak}},
        {QStringLiteral("Coffee"), {QColor(210, 130, 60), drawCoffee}},
        {QStringLiteral("Garbage"), {QColor(120, 200, 80), drawGarbage}},
        {QStringLiteral("Mutex"), {QColor(110, 90, 255), drawMutex}},
        {QStringLiteral("Race"), {QColor(255, 80, 60), drawRace}},
        {QStringLiteral("Null"), {QColor(140, 80, 210), drawNull}},
        {QStringLiteral("Overflow"), {QColor(40, 140, 255), drawOverflow}},
        {QStringLiteral("Cache"), {QColor(240, 150, 50), drawCache}},
        {QStringLiteral("Cron"), {QColor(70, 130, 255), drawCron}},
        {QStringLiteral("Daemon"), {QColor(150, 80, 220), drawDaemon}},
        {QStringLiteral("Zombie"), {QColor(110, 220, 70), drawZombie}},
        {QStringLiteral("Orphan"), {QColor(90, 160, 255), drawOrphan}},
        {QStringLiteral("Fork"), {QColor(190, 200, 230), drawFork}},
        {QStringLiteral("Bot"), {QColor(60, 200, 255), drawBot}},
        {QStringLiteral("Hotfix"), {QColor(255, 90, 30), drawHotfix}},
        {QStringLiteral("Estimate"), {QColor(255, 210, 60), drawEstimate}},
        {QStringLiteral("Guru"), {QColor(255, 160, 50), drawGuru}},
        {QStringLiteral("Pair"), {QColor(60, 200, 190), drawPair}},
        {QStringLiteral("Reviewer"), {QColor(80, 140, 255), drawReviewer}},
        {QStringLiteral("Copypaste"), {QColor(255, 120, 170), drawCopypaste}},
        {QStringLiteral("Cargocult"), {QColor(40, 200, 180), drawCargocult}},
        {QStringLiteral("Bikeshed"), {QColor(120, 200, 80), drawBikeshed}},
        {QStringLiteral("Godobject"), {QColor(255, 200, 60), drawGodobject}},
        {QStringLiteral("Magicnumber"), {QColor(190, 80, 255), drawMagicnumber}},
        {QStringLiteral("Trojan"), {QColor(220, 150, 70), drawTrojan}},
        {QStringLiteral("Virus"), {QColor(255, 70, 100), drawVirus}},
        {QStringLiteral("Backup"), {QColor(60, 200, 200), drawBackup}},
    };
    return table;
}

} // namespace

void drawCharacterPictures(const QDir &resources)
{
    // The index also seeds the stars, so inserting an entry in the middle of characterTable
    // changes the sky of every picture after it.
    for (std::size_t i = 0; i < characterCount; ++i) {
        const QString key = QString::fromLatin1(characterTable[i].key);
        const auto scene = scenes().find(key);
        // A key without a scene is reported and skipped, and the remaining pictures are still
        // written. A scene without a table entry is never drawn.
        if (scene == scenes().end()) {
            std::fprintf(stderr, "error: no picture is drawn for %s\n", qPrintable(key));
            continue;
        }
        const QImage backdrop = stage(scene->second.spot);
        // A separate copy, because roundColors needs the stage as it was before anything was
        // painted on it.
        QImage image = backdrop.copy();
        QPainter p(&image);
        // The emblems rely on both hints being on when they are called. They also find the pen and
        // brush that the stars left behind, so each has to set its own before drawing shapes.
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        stars(p, 1000 + quint32(i));
        scene->second.draw(p);
        // The painter must be finished before roundColors writes to the image's pixels directly.
        p.end();
        roundColors(image, backdrop);
        // The file name has the key in lower case, so Duck is saved as image/characterduck.png.
        save(image, resources, QStringLiteral("image/character%1.png").arg(key.toLower()));
    }
}

} // namespace artwork
