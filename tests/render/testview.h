#pragma once

// A plain GL view for tests that drive the square and the visuals by hand:
// a fixed size, the same fixed-function state as the real view, and its
// context made current on request.

#include <QOpenGLWidget>
#include <QtTest>
#include <qopengl.h>

#ifdef __linux__
#include <dlfcn.h>
#include <link.h>

#include <cstring>
#endif

namespace korvanel::test {

// Keeps Mesa's driver loaded until the process ends. Closing the display
// unloads it otherwise, and the leak checker could then no longer tell the
// driver's own caches (suppressed as the system's) from leaks of ours.
inline void keepGlDriverLoaded()
{
#ifdef __linux__
    dl_iterate_phdr(
        [](dl_phdr_info *info, size_t, void *) {
            if (info->dlpi_name && std::strstr(info->dlpi_name, "_dri.so"))
                dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
#endif
}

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
        keepGlDriverLoaded();
        return context() != nullptr;
    }

    // Makes the context current with the state the visuals expect.
    void activate()
    {
        makeCurrent();
        glViewport(0, 0, width(), height());
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_TEXTURE_2D);
    }
};

} // namespace korvanel::test
