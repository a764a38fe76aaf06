#include "qtvisualpicture.h"

#include "qtgeometrysquare.h"
#include "qttexture.h"

#include <QImageReader>
#include <QOpenGLWidget>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace {

// The size of a picture of the given size on a screen of the given size in
// device pixels: scaled down, proportions kept, until the screen shows it no
// smaller than it is; never enlarged.
QSize boundedSize(const QSize &picture, const QSize &screen, double (*choose)(double, double))
{
    if (picture.isEmpty() || screen.isEmpty())
        return picture;
    const double scale = choose(double(screen.width()) / picture.width(), double(screen.height()) / picture.height());
    if (scale >= 1)
        return picture;
    return QSize(std::max(1, int(std::lround(picture.width() * scale))),
                 std::max(1, int(std::lround(picture.height() * scale))));
}

double smaller(double a, double b) { return std::min(a, b); }
double larger(double a, double b) { return std::max(a, b); }
double first(double a, double) { return a; }

} // namespace

QtVisualPicture::QtVisualPicture(QtGeometrySquare *geometry, QOpenGLWidget *view, const QString &path, Bound bound)
    : QtVisual(geometry, view)
    , m_path(path)
    , m_bound(bound)
{
}

QtVisualPicture::~QtVisualPicture()
{
    // The texture is freed in the view's context.
    m_view->makeCurrent();
}

void QtVisualPicture::initializeGL()
{
    m_geometry->initializeGL();
    // A new context: the old texture belongs to the old one.
    m_texture.reset();
    m_loaded = false;
    start();
}

void QtVisualPicture::loadPicture()
{
    if (m_loaded)
        return;
    m_loaded = true;
    QImageReader reader(m_path);
    const QSize full = reader.size();
    const QScreen *screen = m_view->screen();
    const QSize screenPixels = screen ? screen->size() * screen->devicePixelRatio() : QSize();
    double (*const choose)(double, double) = m_bound == Bound::Contain ? smaller
                                           : m_bound == Bound::Cover   ? larger
                                                                       : first;
    const QSize size = boundedSize(full, screenPixels, choose);
    m_texture = QtTexture::shared(QStringLiteral("%1@%2x%3").arg(m_path).arg(size.width()).arg(size.height()), [&] {
        if (size != full)
            reader.setScaledSize(size);
        return reader.read();
    });
    // The proportions of the picture itself, not of its scaled texture.
    m_aspect = m_texture && !full.isEmpty() ? double(full.width()) / full.height() : 1.0;
}

void QtVisualPicture::freePicture()
{
    m_texture.reset();
    m_loaded = false;
}

QtTexture *QtVisualPicture::picture()
{
    loadPicture();
    return m_texture.get();
}
