// The square's buffers as GL holds them, and how it draws.

#include "glfeedback.h"
#include "qtgeometrysquare.h"
#include "testmain.h"
#include "testview.h"

#include <QOpenGLBuffer>

using namespace korvanel::test;

namespace {

// Reaches the square's buffers to read them back from GL.
class ProbeSquare : public QtGeometrySquare
{
public:
    using QtGeometrySquare::QtGeometrySquare;

    // Any name other than the two tested falls through to the position buffer, so a misspelt data
    // row would read positions without complaint. The square keeps ownership of the returned
    // buffer.
    QOpenGLBuffer *buffer(const QString &name) const
    {
        if (name == QLatin1String("index"))
            return m_indexBuffer.get();
        if (name == QLatin1String("texture coordinates"))
            return m_texCoordBuffer.get();
        return m_positionBuffer.get();
    }
};

// Needs the view's context current. A failed read gives an empty array, which can't equal the
// non-empty contents the tests expect, so the failure shows up in the comparison.
QByteArray readBack(QOpenGLBuffer *buffer)
{
    buffer->bind();
    QByteArray contents(buffer->size(), '\0');
    const bool read = buffer->read(0, contents.data(), contents.size());
    buffer->release();
    return read ? contents : QByteArray();
}

// Taking the array by reference keeps its length, so sizeof covers all the elements and not just a
// pointer: four quint16 indices give 8 bytes.
template<typename T, int N>
QByteArray bytes(const T (&values)[N])
{
    return QByteArray(reinterpret_cast<const char *>(values), int(sizeof values));
}

} // namespace

class TestGeometrySquare : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_view = std::make_unique<TestView>(320, 180);
        QVERIFY(m_view->open());
    }

    void buffersHoldTheSquare_data()
    {
        QTest::addColumn<QString>("buffer");
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<int>("initialisations");

        // The three arrays run in the same vertex order: lower left, upper left, lower right,
        // upper right. Vertex 0 at (-1, -1) has texture coordinates (0, 1), and vertex 1 at (-1,
        // 1) has (0, 0), so t is 0 along the top edge.
        const quint16 indices[] = {0, 1, 2, 3};
        const float texCoords[] = {0, 1, 0, 0, 1, 1, 1, 0};
        const float positions[] = {-1, -1, 0, -1, 1, 0, 1, -1, 0, 1, 1, 0};
        for (int times : {1, 4}) {
            const QByteArray suffix = times == 1 ? " once" : " four times";
            QTest::newRow("index" + suffix) << "index" << bytes(indices) << times;
            QTest::newRow("texture coordinates" + suffix) << "texture coordinates" << bytes(texCoords) << times;
            QTest::newRow("positions" + suffix) << "positions" << bytes(positions) << times;
        }
    }

    void buffersHoldTheSquare()
    {
        QFETCH(QString, buffer);
        QFETCH(QByteArray, contents);
        QFETCH(int, initialisations);

        m_view->activate();
        ProbeSquare square(m_view.get());
        square.initializeGL();
        // The name is taken after the first initialisation; the loop then adds the remaining ones,
        // three for the "four times" rows. An unchanged name shows that repeating the call keeps
        // the same buffer object.
        const GLuint name = square.buffer(buffer)->bufferId();
        for (int i = 1; i < initialisations; ++i)
            square.initializeGL();

        QCOMPARE(square.vertexCount(), 4);
        QCOMPARE(square.buffer(buffer)->bufferId(), name);
        QCOMPARE(square.buffer(buffer)->usagePattern(), QOpenGLBuffer::StaticDraw);
        QCOMPARE(readBack(square.buffer(buffer)), contents);
    }

    void drawingBeforeFillingDrawsNothing()
    {
        m_view->activate();
        ProbeSquare square(m_view.get());
        QCOMPARE(square.vertexCount(), 0);
        QVERIFY(captureFeedback([&] { square.paintGL(); }).isEmpty());
        // An empty capture alone could also come from a draw call that GL rejected, so the error
        // state is checked too.
        QCOMPARE(glGetError(), GLenum(GL_NO_ERROR));

        square.initializeGL();
        QCOMPARE(captureFeedback([&] { square.paintGL(); }).size(), 2); // two triangles
    }

    // With the orthographic -1..1 set-up and an identity model-view the square
    // covers the whole viewport, its picture upright and unmirrored.
    void squareFillsTheViewportUpright()
    {
        m_view->activate();
        ProbeSquare square(m_view.get());
        square.initializeGL();
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-1, 1, -1, 1, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        const QVector<FeedbackPolygon> polygons = captureFeedback([&] { square.paintGL(); });

        // Without polygons the bounds keep their 1e30 start values and the comparisons below fail,
        // so the loop over the vertices can't pass by having nothing to check.
        const FeedbackBounds bounds(polygons);
        QCOMPARE(bounds.left, 0.0f);
        QCOMPARE(bounds.bottom, 0.0f);
        QCOMPARE(bounds.right, float(m_view->width()));
        QCOMPARE(bounds.top, float(m_view->height()));
        for (const FeedbackPolygon &polygon : polygons)
            for (const FeedbackVertex &v : polygon) {
                // s grows to the right, t grows downwards from 0 at the top.
                QCOMPARE(v.texCoord.x(), v.window.x() / m_view->width());
                QCOMPARE(v.texCoord.y(), 1 - v.window.y() / m_view->height());
            }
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
