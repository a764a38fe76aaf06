#pragma once

// A plain GL view for tests that drive the square and the visuals by hand:
// a fixed size, the same fixed-function state as the real view, and its
// context made current on request.

#include "glfunctions.h"
#include "testmain.h"

#include <QList>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLWidget>
#include <QtTest>
#include <qopengl.h>

namespace korvanel::test {

class TestView : public QOpenGLWidget
{
public:
    TestView(int width, int height)
    {
        setFixedSize(width, height);
    }

    // Shows the view and creates its context; false if that failed.
    bool open()
    {
        show();
        if (!QTest::qWaitForWindowExposed(this))
            return false;
        if (!context())
            grabFramebuffer();
        // The driver stays loaded until the process ends: closing the
        // display would unload it, and the leak checker could then no longer
        // tell its caches (suppressed as the system's) from leaks of ours.
        keepLibrariesLoaded();
        return context() != nullptr;
    }

    // The whole view, as GL's viewport: what visuals drawn here are given.
    QRect viewport() const { return QRect(0, 0, width(), height()); }

    // Makes the context current with the state the visuals expect: the
    // real view's.
    void activate()
    {
        makeCurrent();
        glViewport(0, 0, width(), height());
        setBaseState(context()->functions());
    }
};

// The textures alive in the current context whose first level is of the
// given size, by name: GL makes the names counting up from 1. None is left
// bound.
inline QList<GLuint> texturesOfSize(const QSize &size)
{
    QOpenGLExtraFunctions *gl = QOpenGLContext::currentContext()->extraFunctions();
    QList<GLuint> found;
    for (GLuint name = 1; name < 1024; ++name) {
        if (!gl->glIsTexture(name))
            continue;
        gl->glBindTexture(GL_TEXTURE_2D, name);
        GLint width = 0, height = 0;
        gl->glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        gl->glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
        if (QSize(width, height) == size)
            found << name;
    }
    gl->glBindTexture(GL_TEXTURE_2D, 0);
    return found;
}

} // namespace korvanel::test
