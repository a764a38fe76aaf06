#include "qtwidgetimage.h"

#include <QPainter>

#include <cmath>

QtWidgetImage::QtWidgetImage(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("QtWidgetImage"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
}

QtWidgetImage::~QtWidgetImage() = default;

void QtWidgetImage::setImage(const QImage *image)
{
    m_image = std::make_unique<QImage>(*image);
    update();
}

QSize QtWidgetImage::sizeHint() const
{
    return QSize(2 * logicalDpiX(), 2 * logicalDpiY());
}

QSize QtWidgetImage::minimumSizeHint() const
{
    return QSize(logicalDpiX(), logicalDpiY());
}

int QtWidgetImage::inset(int logicalDpi)
{
    return int(std::floor(logicalDpi / 30.0 + 0.5)) + 1;
}

QRect QtWidgetImage::pictureRect(const QSize &widget, const QSize &scaled, int logicalDpiX, int logicalDpiY)
{
    const int width = scaled.width() - 2 * inset(logicalDpiX);
    const int height = scaled.height() - 2 * inset(logicalDpiY);
    // Centre pixel of the widget; an even size leaves the spare pixel on the
    // right or at the bottom.
    const int centreX = (widget.width() - 1) / 2;
    const int centreY = (widget.height() - 1) / 2;
    return QRect(centreX - (width - 1) / 2, centreY - (height - 1) / 2, width, height);
}

void QtWidgetImage::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    // Without a picture (none set yet, or a resource that did not decode)
    // the panel stays empty.
    if (!m_image || m_image->isNull())
        return;

    // The picture's place follows from its size scaled to the widget; the
    // picture itself is scaled once, smoothly, straight to that place in
    // device pixels, so that it is neither jagged nor soft on a high-dpi
    // screen.
    const QSize scaled = m_image->size().scaled(size(), Qt::KeepAspectRatio);
    const QRect target = pictureRect(size(), scaled, logicalDpiX(), logicalDpiY());
    if (target.isEmpty())
        return;
    const qreal ratio = devicePixelRatioF();
    QImage picture = m_image->scaled(target.size() * ratio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    picture.setDevicePixelRatio(ratio);
    QPainter painter(this);
    painter.drawImage(target.topLeft(), picture);
}
