/*
 * Fills the three buffers of QtGeometry with one fixed square, which the inherited paintGL() draws
 * as a strip of two triangles.
 */
#include "qtgeometrysquare.h"

#include <QtGlobal>

namespace {
// Four vertices as one triangle strip: (0, 1, 2) and (1, 2, 3).
const quint16 indices[4] = {0, 1, 2, 3};
// Matched to positions vertex by vertex: vertex 0, bottom left at (-1, -1), has t = 1, and vertex
// 1 above it has t = 0.
const float texCoords[4 * 2] = {0, 1, 0, 0, 1, 1, 1, 0};
const float positions[4 * 3] = {-1, -1, 0, -1, 1, 0, 1, -1, 0, 1, 1, 0};
} // namespace

QtGeometrySquare::QtGeometrySquare(QOpenGLWidget *view)
    : QtGeometry(view)
{
    setObjectName(QStringLiteral("QtGeometrySquare"));
}

void QtGeometrySquare::fillBuffers()
{
    m_vertexCount = 4;
    const struct {
        QOpenGLBuffer *buffer;
        const void *data;
        int bytes;
    } uploads[] = {
        {m_indexBuffer.get(), indices, sizeof indices},
        {m_texCoordBuffer.get(), texCoords, sizeof texCoords},
        {m_positionBuffer.get(), positions, sizeof positions},
    };
    for (const auto &upload : uploads) {
        // allocate() writes to the buffer bound at that moment, so each is bound first.
        upload.buffer->bind();
        upload.buffer->allocate(upload.data, upload.bytes);
        upload.buffer->release();
    }
}
