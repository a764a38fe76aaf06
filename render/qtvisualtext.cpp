#include "qtvisualtext.h"

#include "episodes.h"
#include "glfunctions.h"
#include "qtgeometrysquare.h"
#include "qttexture.h"

#include <QFontMetrics>
#include <QOpenGLContext>
#include <QOpenGLWidget>
#include <QPainter>
#include <QtMath>

namespace {

// The last picture rendered, shared by the text visuals of all views: one
// textChanged reaches every view, and the text is laid out only once.
struct RenderedText
{
    QString text;
    QString family;
    QImage image;
};

constexpr int lineWidth = 1695; // pixels: the width the text is laid out for

RenderedText &lastRendered()
{
    static RenderedText last;
    return last;
}

} // namespace

QtVisualText::QtVisualText(QtGeometrySquare *geometry, QOpenGLWidget *view)
    : QtVisual(geometry, view)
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
    m_geometry->initializeGL();
    createTexture();
    start();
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
    const QFont font(qtApp->fontFamily(), 72);

    RenderedText &last = lastRendered();
    if (!last.image.isNull() && last.text == text.text() && last.family == font.family())
        return last.image;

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

    last = {text.text(), font.family(), image};
    return image;
}

void QtVisualText::createTexture()
{
    QOpenGLContext *own = m_view->context();
    if (!own)
        return;
    const QImage image = renderImage();

    // textChanged also arrives from the settings dialog and from other views'
    // paints: upload in this view's context, then give the caller its own
    // context back.
    QOpenGLContext *previous = QOpenGLContext::currentContext();
    QSurface *previousSurface = previous ? previous->surface() : nullptr;
    if (previous != own)
        m_view->makeCurrent();

    m_proportion = image.isNull() ? 1.0 : double(image.height()) / image.width();
    m_texture = textureOf(image, anisotropy);

    if (previous == own)
        return;
    if (previous)
        previous->makeCurrent(previousSurface);
    else
        m_view->doneCurrent();
}

void QtVisualText::paintGL()
{
    const float t = localTime();
    const float fade = t - 0.5f * m_duration;
    const float alpha = fade > 0 ? 1 - fade * 0.0001f : 1; // 10 s of fade-out
    if (!(alpha > 0)) {
        emit finished();
        return;
    }
    if (!m_texture)
        return;
    QOpenGLFunctions_1_5 *gl = fixedFunctions(m_view);
    gl->glColor4f(1, 1, 0, alpha); // yellow: the texture holds coverage only
    m_texture->bind();
    gl->glPushMatrix();
    // Applied to the vertices in reverse: tipped back by 85 degrees, stretched
    // to the text's proportion, then set 0.6 below the eye and moved away.
    gl->glTranslated(0, -0.6, 1 - double(t * m_speed));
    gl->glScaled(1, m_proportion, 1);
    gl->glRotated(-85, 1, 0, 0);
    m_geometry->paintGL();
    gl->glPopMatrix();
    m_texture->release();
}
