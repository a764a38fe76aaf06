/*
 * Loads the picture once, then lays out picture and text afresh from the widget's current size at
 * every paint.
 */
#include "qtstillpicture.h"

#include <QPainter>

QtStillPicture::QtStillPicture(const QString &message, QWidget *parent)
    : QWidget(parent)
    , m_logo(QStringLiteral(":/image/korvanel.png"))
    , m_message(message)
{
    setObjectName(QStringLiteral("QtStillPicture"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Qt no longer clears the background, so paintEvent() must cover every pixel itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void QtStillPicture::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    QRect area = rect();
    if (!m_message.isEmpty()) {
        // One line at the bottom, the picture above it.
        const int line = fontMetrics().height() * 3 / 2;
        painter.setPen(Qt::white);
        painter.drawText(QRect(0, height() - line, width(), line), Qt::AlignCenter, m_message);
        // QRect's bottom is inclusive: at height 100 with a 24-pixel line, text takes rows 76 to
        // 99 and the picture's area ends at 75.
        area.setBottom(height() - line - 1);
    }
    // Without a picture or room for it, the black and any text still stand.
    if (m_logo.isNull() || area.isEmpty())
        return;
    // Nine tenths of the width at most, the picture's proportions kept.
    const QSize size = m_logo.size().scaled(area.size() * 9 / 10, Qt::KeepAspectRatio);
    QRect target(QPoint(0, 0), size);
    target.moveCenter(area.center());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, m_logo);
}
