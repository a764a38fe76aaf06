#include "glfunctions.h"

#include <QHash>
#include <QOpenGLContext>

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
