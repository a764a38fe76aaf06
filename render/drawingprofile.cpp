#include "drawingprofile.h"

#include "glfunctions.h"

#include <cstdio>

namespace {
constexpr char variableName[] = "KORVANEL_RENDERER";
} // namespace

DrawingProfile DrawingProfile::of(Kind kind)
{
    DrawingProfile profile;
    profile.kind = kind;
    if (kind == Kind::Software) {
        // Each sample costs a renderer on the processor at every pixel of
        // every frame (and resolving them), and anisotropic filtering
        // several times the rest of the frame; what composing a full-screen
        // window costs it, the canvas saves (only what changed is read and
        // put).
        profile.samples = 0;
        profile.textFiltering = TextFiltering::Bands;
        profile.framesThroughCanvas = true;
    }
    return profile;
}

DrawingProfile::Kind DrawingProfile::choose(const QByteArray &variable, bool softwareRenderer, QString *problem)
{
    const QByteArray asked = variable.trimmed().toLower();
    if (asked == "software")
        return Kind::Software;
    if (asked == "gpu")
        return Kind::Gpu;
    if (!asked.isEmpty() && problem)
        *problem = QStringLiteral("%1=%2 names no way of drawing (\"software\" or \"gpu\"): chosen by the machine's "
                                  "OpenGL instead")
                       .arg(QLatin1String(variableName), QString::fromLocal8Bit(variable));
    return softwareRenderer ? Kind::Software : Kind::Gpu;
}

bool DrawingProfile::softwareRequested()
{
    return choose(qgetenv(variableName), false, nullptr) == Kind::Software;
}

const DrawingProfile &DrawingProfile::chosen()
{
    static const DrawingProfile profile = [] {
        QString problem;
        const Kind kind = choose(qgetenv(variableName), openGLRenderer().software, &problem);
        if (!problem.isEmpty())
            std::fprintf(stderr, "Korvanel: %s\n", problem.toLocal8Bit().constData());
        return of(kind);
    }();
    return profile;
}
