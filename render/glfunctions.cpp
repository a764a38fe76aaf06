#include "glfunctions.h"

#include <QHash>
#include <QOffscreenSurface>
#include <QOpenGLFunctions>
#include <QOpenGLContext>

#include <algorithm>

QOpenGLFunctions_1_5 *fixedFunctions(const QOpenGLWidget *view)
{
    // Looked up once per context and kept: the toolkit's lookup allocates
    // its version profile on every call, and the visuals ask at every frame.
    static QHash<const QOpenGLContext *, QOpenGLFunctions_1_5 *> known;
    QOpenGLContext *context = view->context();
    const auto found = known.constFind(context);
    if (found != known.constEnd())
        return found.value();
    QOpenGLFunctions_1_5 *functions = context->versionFunctions<QOpenGLFunctions_1_5>();
    // The toolkit resolves the functions only for the current context.
    if (QOpenGLContext::currentContext() != context)
        return functions;
    known.insert(context, functions);
    // A context made later at the same address must not find these.
    QObject::connect(context, &QOpenGLContext::aboutToBeDestroyed, context, [context] { known.remove(context); });
    return functions;
}

void setBaseState(QOpenGLFunctions *gl)
{
    gl->glEnable(GL_BLEND);
    gl->glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    gl->glClearColor(0, 0, 0, 1);
    gl->glEnable(GL_MULTISAMPLE);
    gl->glEnable(GL_POLYGON_SMOOTH);
    gl->glEnable(GL_TEXTURE_2D);
    gl->glHint(GL_POLYGON_SMOOTH_HINT, GL_NICEST);
}

bool isSoftwareRenderer(const QByteArray &renderer)
{
    const QByteArray name = renderer.toLower();
    for (const char *software : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "gdi generic", "swiftshader",
                                 "basic render driver"})
        if (name.contains(software))
            return true;
    return false;
}

const OpenGLRenderer &openGLRenderer()
{
    static const OpenGLRenderer renderer = [] {
        OpenGLRenderer probed;
        // Whoever asks first finds its own context current again after.
        QOpenGLContext *const previous = QOpenGLContext::currentContext();
        QSurface *const previousSurface = previous ? previous->surface() : nullptr;
        QOpenGLContext probe;
        if (!probe.create())
            return probed;
        probed.available = true;
        QOffscreenSurface surface;
        surface.setFormat(probe.format());
        surface.create();
        if (probe.makeCurrent(&surface)) {
            QOpenGLFunctions *gl = probe.functions();
            probed.software = isSoftwareRenderer(reinterpret_cast<const char *>(gl->glGetString(GL_RENDERER)));
            // A view draws into a framebuffer object: a texture with a
            // renderbuffer for its depth, seen through the viewport.
            GLint viewport[2] = {}, texture = 0, renderbuffer = 0;
            gl->glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
            gl->glGetIntegerv(GL_MAX_TEXTURE_SIZE, &texture);
            gl->glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
            probed.maxSide = std::min({viewport[0], viewport[1], texture, renderbuffer});
            while (gl->glGetError() != GL_NO_ERROR) {
            }
            probe.doneCurrent();
        }
        if (previous)
            previous->makeCurrent(previousSurface);
        return probed;
    }();
    return renderer;
}
