#include "qtvisualtext.h"

#include "episodes.h"
#include "glfunctions.h"
#include "qttexture.h"

#include <QFontMetrics>
#include <QOpenGLContext>
#include <QOpenGLWidget>
#include <QPainter>
#include <QtMath>

#include <cmath>
#include <utility>

namespace {

constexpr int lineWidth = 1695; // pixels: the width the text is laid out for
// The display font's size in the picture's own pixels: 72 points at 96 dpi.
// Given in pixels, the layout is the same at every screen dpi (a size in
// points would grow with it inside the fixed line width, and the lines break
// elsewhere).
constexpr int fontPixels = 96;
constexpr double tilt = 85;     // degrees the text is tipped back from facing the eye
constexpr double lowered = 0.6; // eye-space units the text lies below the eye

// The picture squeezed to half its height: each row the mean of two, the
// last of an odd count with the transparency beyond the edge.
QImage halved(const QImage &coverage)
{
    QImage half(coverage.width(), (coverage.height() + 1) / 2, QImage::Format_Alpha8);
    for (int y = 0; y < half.height(); ++y) {
        const uchar *first = coverage.constScanLine(2 * y);
        const uchar *second = 2 * y + 1 < coverage.height() ? coverage.constScanLine(2 * y + 1) : nullptr;
        uchar *row = half.scanLine(y);
        for (int x = 0; x < half.width(); ++x)
            row[x] = uchar((first[x] + (second ? second[x] : 0) + 1) / 2);
    }
    return half;
}

} // namespace

QtVisualText::QtVisualText(QtGeometrySquare *geometry, QOpenGLWidget *view, Filtering filtering)
    : QtVisual(geometry, view)
    , m_filtering(filtering)
{
    setObjectName(QStringLiteral("QtVisualText"));
}

QtVisualText::~QtVisualText()
{
    // The texture is freed in the view's context.
    m_view->makeCurrent();
}

void QtVisualText::initializeGL()
{
    // A new context: the old texture belongs to the old one. The text is
    // laid out when its stage needs it.
    freePicture();
    start();
}

void QtVisualText::loadPicture()
{
    if (m_loaded)
        return;
    m_loaded = true;
    createTexture();
}

void QtVisualText::freePicture()
{
    m_texture.reset();
    for (std::unique_ptr<QtTexture> &squeezed : m_squeezed)
        squeezed.reset();
    m_textureText.clear();
    m_loaded = false;
}

QStaticText QtVisualText::staticText() const
{
    QStaticText text;
    text.setPerformanceHint(QStaticText::AggressiveCaching);
    text.setTextFormat(Qt::RichText);
    text.setText(qtApp->customizedText() ? qtApp->customizedHtml() : episodes::html(qtApp->currentEpisode()));
    return text;
}

QImage QtVisualText::renderImage() const
{
    QStaticText text = staticText();
    QFont font(qtApp->fontFamily());
    font.setPixelSize(fontPixels);

    // The size is measured on the markup as plain characters, tags included,
    // plus three lines of room at the end. Where the laid-out rich text needs
    // more height (a body of many short lines) the picture grows to hold it,
    // up to the tallest picture the crawl shows.
    const QFontMetrics metrics(font);
    const QRect measured = metrics.boundingRect(QRect(0, 0, lineWidth, 0), Qt::TextWordWrap | Qt::AlignJustify,
                                                text.text() + QLatin1String("\n\n\n"));
    if (measured.width() == 0)
        return QImage(); // an empty text: no picture
    // A word longer than a line would make the measure wider than the line:
    // the picture keeps the line's width, and such a word is broken.
    const int width = qMin(measured.width(), lineWidth);
    QTextOption wrapping;
    wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    text.setTextOption(wrapping);
    text.setTextWidth(width);
    text.prepare(QTransform(), font);
    const int height = qMin(qMax(measured.height(), qCeil(text.size().height())), int(width * maxProportion));

    // Only the coverage is kept: the colour comes from drawing (yellow).
    QImage image(width, height, QImage::Format_Alpha8);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::yellow);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.drawStaticText(0, 0, text);
    painter.end();
    return image;
}

void QtVisualText::createTexture()
{
    QOpenGLContext *own = m_view->context();
    if (!own || !m_loaded)
        return;
    // The same text in the same face is the same picture: a change that
    // changed nothing lays nothing out.
    const QString text = qtApp->fontFamily() + QLatin1Char('\n') + staticText().text();
    if (text == m_textureText)
        return;

    // textChanged also arrives from the settings dialog and from other views'
    // paints: upload in this view's context, then give the caller its own
    // context back.
    QOpenGLContext *previous = QOpenGLContext::currentContext();
    QSurface *previousSurface = previous ? previous->surface() : nullptr;
    if (previous != own)
        m_view->makeCurrent();

    QImage picture = renderImage();
    const bool bands = m_filtering == Filtering::Bands;
    m_texture = textureOf(picture, QtTexture::Filter::Mipmaps, bands ? 1 : anisotropy);
    for (std::unique_ptr<QtTexture> &texture : m_squeezed)
        texture.reset();
    if (bands && m_texture) {
        // Trilinear filtering blurs more than anisotropic filtering at the
        // same level: every band's texture is read a little finer.
        m_texture->setLevelofDetailBias(bandBias);
        // Each copy is made from the last and replaces it: no more than two
        // pictures are held at once, the whole one only until its half is
        // made (the moment the saver holds the most memory, as the logo
        // begins).
        QImage squeezed = std::move(picture);
        for (std::unique_ptr<QtTexture> &texture : m_squeezed) {
            squeezed = halved(squeezed);
            texture = textureOf(squeezed, QtTexture::Filter::Mipmaps);
            texture->setLevelofDetailBias(bandBias);
        }
    }
    m_textureText = text;
    m_proportion = m_texture ? double(m_texture->height()) / m_texture->width() : 1.0;

    if (previous == own)
        return;
    if (previous)
        previous->makeCurrent(previousSurface);
    else
        m_view->doneCurrent();
}

void QtVisualText::paintGL()
{
    m_drawnRect = QRect();
    const float t = localTime();
    const float fade = t - 0.5f * m_duration;
    const float alpha = fade > 0 ? 1 - fade * 0.0001f : 1; // 10 s of fade-out
    if (!(alpha > 0)) {
        emit finished();
        return;
    }
    loadPicture();
    if (!m_texture)
        return;
    setPerspective();
    fixedFunctions(m_view)->glColor4f(1, 1, 0, alpha); // yellow: the texture holds coverage only
    // Tipped back, stretched to the text's proportion, then set 0.6 below
    // the eye and moved away.
    Pose pose;
    pose.y = -lowered;
    pose.z = 1 - double(t * m_speed);
    pose.scaleY = m_proportion;
    pose.tilt = -tilt;
    // Most of the tilted square is the transparent room between and around
    // the lines, dropped (drawSquare()). The text is the last thing drawn,
    // so the depth those fragments no longer write hides nothing.
    if (m_squeezed[0]) {
        drawInBands(pose);
    } else {
        m_texture->bind();
        drawSquare(pose);
        m_texture->release();
    }
}

double QtVisualText::bandEdge(int squeeze, double proportion)
{
    // The square is tipped back by tilt and then stretched by the
    // proportion p along y alone, so its height runs along
    // (0, p cos tilt, -sin tilt) in eye space: the stretch makes the plane
    // rise more steeply than 90 - tilt degrees, and squeezes the picture's
    // p-times-taller texture along it. A row of the view at y on the
    // projection plane (y / -z of the points it shows) sees a point moving
    // up the picture by a texel move y by p cos tilt - y (-sin tilt), in
    // units of a texel across times depth; its lines are foreshortened by
    //   F(y) = p / (p cos tilt + |y| sin tilt)    (y below the eye),
    // whatever the depth and the offset. Each copy serves from
    // squeeze / sqrt 2 to squeeze * sqrt 2: the edge is where F is the
    // latter.
    const double c = std::cos(qDegreesToRadians(tilt));
    const double s = std::sin(qDegreesToRadians(tilt));
    return -proportion * (1 / (squeeze * M_SQRT2) - c) / s;
}

void QtVisualText::drawInBands(const Pose &pose)
{
    QOpenGLFunctions_1_5 *gl = fixedFunctions(m_view);
    // The projection plane's top edge (setPerspective()), and the rows of
    // each band, from the bottom as GL counts them: the nearest lines, the
    // least foreshortened, are at the bottom.
    const double top = 2.0 * m_view->height() / m_view->width();
    const auto rowAt = [&](double y) {
        return m_viewport.y() + qBound(0, qRound((1 + y / top) / 2 * m_viewport.height()), m_viewport.height());
    };
    gl->glEnable(GL_SCISSOR_TEST);
    int from = m_viewport.y();
    for (int band = 0; band < bands; ++band) {
        const int to = band + 1 < bands ? rowAt(bandEdge(1 << band, m_proportion)) : m_viewport.y() + m_viewport.height();
        // Every band draws, even where it is empty: drawSquare() keeps
        // where the square fell.
        gl->glScissor(m_viewport.x(), from, m_viewport.width(), qMax(0, to - from));
        QtTexture *texture = band == 0 ? m_texture.get() : m_squeezed[band - 1].get();
        texture->bind();
        drawSquare(pose);
        texture->release();
        from = qMax(from, to);
    }
    gl->glDisable(GL_SCISSOR_TEST);
}
