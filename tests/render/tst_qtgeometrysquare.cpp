// What the square draws under the orthographic set-up of the flat pictures:
// the pixels it covers, and a picture on it upright, unmirrored and texel
// for pixel.

#include "qtgeometrysquare.h"
#include "qttexture.h"
#include "testmain.h"
#include "testview.h"

#include <QMatrix4x4>
#include <QOpenGLFramebufferObject>

#include <cstdlib>

using namespace korvanel::test;

namespace {

// The framebuffer the square draws into, in pixels: small, and wider than
// high so that x and y swapped would show.
const QSize frame(40, 20);

// A picture of the given size in four colours, one to each quarter.
QImage quarters(const QSize &size, QRgb topLeft, QRgb topRight, QRgb bottomLeft, QRgb bottomRight)
{
    QImage picture(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const bool left = 2 * x < size.width(), top = 2 * y < size.height();
            picture.setPixel(x, y, top ? (left ? topLeft : topRight) : (left ? bottomLeft : bottomRight));
        }
    return picture;
}

// Draws the square with the flat pictures' projection (-1..1 both ways),
// the model-view matrix, texture and colour given, into a framebuffer of
// size frame cleared to black, with the base state's blending. Returns what
// the framebuffer holds, top row first.
QImage draw(QtGeometrySquare &square, QtTexture &texture, const QColor &colour, const QMatrix4x4 &place = {})
{
    QOpenGLFramebufferObject target(frame);
    target.bind();
    glViewport(0, 0, frame.width(), frame.height());
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-1, 1, -1, 1, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(place.constData());
    glColor4f(GLfloat(colour.redF()), GLfloat(colour.greenF()), GLfloat(colour.blueF()), GLfloat(colour.alphaF()));
    texture.bind();
    square.paintGL();
    texture.release();
    QImage pixels(frame, QImage::Format_RGBA8888);
    glReadPixels(0, 0, frame.width(), frame.height(), GL_RGBA, GL_UNSIGNED_BYTE, pixels.bits());
    target.release();
    return pixels.mirrored(); // GL gives the bottom row first
}

// Where a drawn picture first differs from the expected one by more than
// one step of 255 in a colour channel, as the pixel and both colours; empty
// where it matches.
QString firstDifference(const QImage &drawn, const QImage &expected)
{
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x) {
            const QRgb a = drawn.pixel(x, y), b = expected.pixel(x, y);
            if (std::abs(qRed(a) - qRed(b)) > 1 || std::abs(qGreen(a) - qGreen(b)) > 1
                || std::abs(qBlue(a) - qBlue(b)) > 1)
                return QStringLiteral("pixel %1,%2 drawn #%3, expected #%4")
                    .arg(x)
                    .arg(y)
                    .arg(a & 0xffffff, 6, 16, QLatin1Char('0'))
                    .arg(b & 0xffffff, 6, 16, QLatin1Char('0'));
        }
    return QString();
}

} // namespace

class TestGeometrySquare : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_view = std::make_unique<TestView>(frame.width(), frame.height());
        QVERIFY(m_view->open());
    }

    void init() { m_view->activate(); }

    // The square spans -1..1 in x and y: at scale 1 it covers the whole
    // view, scaled and moved the box it was moved to, and nothing else. Made
    // ready again, it draws the same; never made ready, nothing. It leaves
    // no array on and no buffer bound for whatever draws next.
    void coversItsBox_data()
    {
        QTest::addColumn<QMatrix4x4>("place");
        QTest::addColumn<int>("initialisations");
        QTest::addColumn<QRect>("box"); // in pixels from the top left

        const QRect whole(QPoint(), frame);
        QMatrix4x4 half;
        half.scale(0.5f, 0.5f);
        QMatrix4x4 topRight;
        topRight.translate(0.5f, 0.5f);
        topRight.scale(0.5f, 0.5f);
        QMatrix4x4 wide;
        wide.scale(2, 0.5f);
        QTest::newRow("scale 1: the whole view") << QMatrix4x4() << 1 << whole;
        QTest::newRow("half size, centred") << half << 1 << QRect(10, 5, 20, 10);
        QTest::newRow("half size, moved right and up") << topRight << 1 << QRect(20, 0, 20, 10);
        QTest::newRow("wider than the view, cut at its sides") << wide << 1 << QRect(0, 5, 40, 10);
        QTest::newRow("made ready four times") << QMatrix4x4() << 4 << whole;
        QTest::newRow("never made ready") << QMatrix4x4() << 0 << QRect();
    }

    void coversItsBox()
    {
        QFETCH(QMatrix4x4, place);
        QFETCH(int, initialisations);
        QFETCH(QRect, box);

        QtGeometrySquare square(m_view.get());
        for (int i = 0; i < initialisations; ++i)
            square.initializeGL();
        QImage white(1, 1, QImage::Format_ARGB32);
        white.fill(Qt::white);
        QtTexture texture(white, QtTexture::Filter::Nearest);
        const QImage drawn = draw(square, texture, Qt::white, place);

        QImage expected(frame, QImage::Format_ARGB32);
        expected.fill(Qt::black);
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                expected.setPixel(x, y, qRgb(255, 255, 255));
        const QString difference = firstDifference(drawn, expected);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));

        QCOMPARE(glGetError(), GLenum(GL_NO_ERROR));
        QVERIFY(!glIsEnabled(GL_VERTEX_ARRAY));
        QVERIFY(!glIsEnabled(GL_TEXTURE_COORD_ARRAY));
        GLint arrayBuffer = -1, elementBuffer = -1;
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
        glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &elementBuffer);
        QCOMPARE(arrayBuffer, 0);
        QCOMPARE(elementBuffer, 0);
    }

    // A picture on the square at scale 1 fills the view with its top left
    // at the view's top left, unmirrored, in whatever form it was decoded:
    // stretched, each texel over its share of the view; at the view's size,
    // texel for pixel, as the flat pictures are drawn. A picture of coverage
    // alone takes the current colour.
    void showsThePictureUpright_data()
    {
        QTest::addColumn<QImage>("picture");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QImage>("expected"); // of size frame

        const QRgb red = qRgb(255, 0, 0), green = qRgb(0, 255, 0), blue = qRgb(0, 0, 255), white = qRgb(255, 255, 255);
        const QImage four = quarters(QSize(2, 2), red, green, blue, white);
        const QImage seen = quarters(frame, red, green, blue, white);
        QTest::newRow("32 bits with alpha") << four << QColor(Qt::white) << seen;
        QTest::newRow("32 bits without alpha") << four.convertToFormat(QImage::Format_RGB32) << QColor(Qt::white)
                                               << seen;
        QTest::newRow("a palette") << four.convertToFormat(QImage::Format_Indexed8) << QColor(Qt::white) << seen;

        const QImage coverage = quarters(QSize(2, 2), qRgba(0, 0, 0, 255), qRgba(0, 0, 0, 170), qRgba(0, 0, 0, 85),
                                         qRgba(0, 0, 0, 0))
                                    .convertToFormat(QImage::Format_Alpha8);
        QTest::newRow("coverage alone, in yellow")
            << coverage << QColor(Qt::yellow)
            << quarters(frame, qRgb(255, 255, 0), qRgb(170, 170, 0), qRgb(85, 85, 0), qRgb(0, 0, 0));

        // Every pixel a colour of its own: red counts the columns, green the
        // rows.
        QImage fine(frame, QImage::Format_ARGB32);
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x)
                fine.setPixel(x, y, qRgb(6 * x, 12 * y, 128));
        QTest::newRow("at the view's size") << fine << QColor(Qt::white) << fine;
    }

    void showsThePictureUpright()
    {
        QFETCH(QImage, picture);
        QFETCH(QColor, colour);
        QFETCH(QImage, expected);

        QtGeometrySquare square(m_view.get());
        square.initializeGL();
        QtTexture texture(picture, QtTexture::Filter::Nearest);
        const QString difference = firstDifference(draw(square, texture, colour), expected);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        QCOMPARE(glGetError(), GLenum(GL_NO_ERROR));
    }

    void cleanupTestCase()
    {
        m_view.reset();
    }

private:
    // Shared by the tests. Each one activates it before building its own square, which is local
    // and so destroyed before the view.
    std::unique_ptr<TestView> m_view;
};

KORVANEL_TEST_MAIN(TestGeometrySquare)
#include "tst_qtgeometrysquare.moc"
