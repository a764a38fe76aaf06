#pragma once

#include <QObject>
#include <QOpenGLBuffer>

#include <memory>

class QOpenGLWidget;

// A mesh kept in three GL buffer objects (element indices, texture
// coordinates, positions) and drawn through the fixed-function client-array
// path as one triangle strip. Subclasses say what goes into the buffers.
class QtGeometry : public QObject
{
    Q_OBJECT

public:
    explicit QtGeometry(QOpenGLWidget *view);
    ~QtGeometry() override;

    // Creates the GL buffers and fills them; the view's context must be
    // current. Calling it again uploads the same contents again.
    void initializeGL();
    // Draws the mesh with the colour, matrices and texture the caller set;
    // the client arrays are on for the draw alone.
    void paintGL();

protected:
    virtual void fillBuffers() = 0;

    QOpenGLWidget *m_view;
    int m_vertexCount = 0; // indices drawn; 0 until fillBuffers() has run
    std::unique_ptr<QOpenGLBuffer> m_indexBuffer;
    std::unique_ptr<QOpenGLBuffer> m_texCoordBuffer;
    std::unique_ptr<QOpenGLBuffer> m_positionBuffer;
};
