#pragma once

#include <QFrame>
#include <QImage>

#include <memory>

// A sunken panel that paints a picture scaled to fit, centred and kept a few
// pixels away from the frame.
class QtWidgetImage : public QFrame
{
    Q_OBJECT

public:
    explicit QtWidgetImage(QWidget *parent = nullptr);
    ~QtWidgetImage() override;

    // Keeps a copy of *image (the pixels are shared, not copied) and repaints.
    void setImage(const QImage *image);

    // Two logical inches square.
    QSize sizeHint() const override;
    // One logical inch square.
    QSize minimumSizeHint() const override;

    // The margin in pixels between the frame and the picture for a logical
    // DPI: dpi / 30 rounded half up, plus one (4 at 96 DPI, 5 at 120).
    static int inset(int logicalDpi);
    // Where a picture already scaled to fit a widget (scaled, at most the
    // widget's size) is drawn: shrunk by the insets on every side and centred
    // on the widget's centre pixel in integer arithmetic.
    static QRect pictureRect(const QSize &widget, const QSize &scaled, int logicalDpiX, int logicalDpiY);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::unique_ptr<QImage> m_image; // null until the first setImage
};
