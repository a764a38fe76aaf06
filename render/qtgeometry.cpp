#include "qtgeometry.h"

#include "glfunctions.h"

QtGeometry::QtGeometry(QOpenGLWidget *view)
    : QObject(view)
    , m_view(view)
    , m_indexBuffer(std::make_unique<QOpenGLBuffer>(QOpenGLBuffer::IndexBuffer))
    , m_texCoordBuffer(std::make_unique<QOpenGLBuffer>(QOpenGLBuffer::VertexBuffer))
    , m_positionBuffer(std::make_unique<QOpenGLBuffer>(QOpenGLBuffer::VertexBuffer))
{
    setObjectName(QStringLiteral("QtGeometry"));
    m_indexBuffer->setUsagePattern(QOpenGLBuffer::StaticDraw);
    m_texCoordBuffer->setUsagePattern(QOpenGLBuffer::StaticDraw);
    m_positionBuffer->setUsagePattern(QOpenGLBuffer::StaticDraw);
}

QtGeometry::~QtGeometry()
{
    // The buffers free their GL names in the view's context.
    m_view->makeCurrent();
    m_positionBuffer.reset();
    m_texCoordBuffer.reset();
    m_indexBuffer.reset();
}

void QtGeometry::initializeGL()
{
    m_indexBuffer->create();
    m_texCoordBuffer->create();
    m_positionBuffer->create();
    fillBuffers();
}

void QtGeometry::paintGL()
{
    QOpenGLFunctions_1_5 *gl = fixedFunctions(m_view);
    gl->glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    gl->glEnableClientState(GL_VERTEX_ARRAY);

    // Each array pointer keeps the buffer bound when it was set, so the
    // array buffers can be released before the draw; the element buffer
    // must stay bound through it.
    m_texCoordBuffer->bind();
    gl->glTexCoordPointer(2, GL_FLOAT, 0, nullptr);
    m_texCoordBuffer->release();

    m_positionBuffer->bind();
    gl->glVertexPointer(3, GL_FLOAT, 0, nullptr);
    m_positionBuffer->release();

    m_indexBuffer->bind();
    gl->glDrawElements(GL_TRIANGLE_STRIP, m_vertexCount, GL_UNSIGNED_SHORT, nullptr);
    m_indexBuffer->release();

    gl->glDisableClientState(GL_VERTEX_ARRAY);
    gl->glDisableClientState(GL_TEXTURE_COORD_ARRAY);
}
