#include "qtvisualtext.h"

#include "episodes.h"
#include "glfunctions.h"
#include "qttexture.h"

#include <QFontMetrics>
#include <QOpenGLContext>
#include <QOpenGLWidget>
#include <QPainter>
#include <QtMath>

namespace {
constexpr int lineWidth = 1695; // pixels: the width the text is laid out for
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
    // A new context: the old texture belongs to the old one. The text is
    // laid out when its stage needs it.
    m_texture.reset();
    m_textureText.clear();
    m_loaded = false;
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
    const QFont font(qtApp->fontFamily(), 72);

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

    m_texture = textureOf(renderImage(), QtTexture::Filter::Mipmaps, anisotropy);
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
    QOpenGLFunctions_1_5 *gl = fixedFunctions(m_view);
    gl->glColor4f(1, 1, 0, alpha); // yellow: the texture holds coverage only
    m_texture->bind();
    gl->glPushMatrix();
    // Applied to the vertices in reverse: tipped back by 85 degrees, stretched
    // to the text's proportion, then set 0.6 below the eye and moved away.
    gl->glTranslated(0, -0.6, 1 - double(t * m_speed));
    gl->glScaled(1, m_proportion, 1);
    gl->glRotated(-85, 1, 0, 0);
    // Most of the tilted square is the transparent room between and around
    // the lines, dropped (drawSquare()). The text is the last thing drawn,
    // so the depth those fragments no longer write hides nothing.
    drawSquare();
    gl->glPopMatrix();
    m_texture->release();
}
