#pragma once

#include <QByteArray>
#include <QString>

// How the views draw and how their frames reach the screen, decided once
// per process and handed to every view. Two profiles:
// - Gpu, where a graphics processor draws: 4 samples a pixel, the text
//   filtered anisotropically by the driver, and full-screen frames composed
//   by the toolkit.
// - Software, where OpenGL draws on the processor: no samples, the text in
//   bands of squeezed copies, and full-screen frames read back into a
//   canvas over the window (X11), only what changed.
// The machine's renderer chooses, unless KORVANEL_RENDERER names a profile:
// "software" (also what a machine whose graphics driver fails needs, where
// the system offers OpenGL in software) or "gpu".
struct DrawingProfile
{
    enum class Kind { Gpu, Software };
    // How the distant lines of the text, foreshortened, stay legible (see
    // QtVisualText).
    enum class TextFiltering { Anisotropic, Bands };

    Kind kind = Kind::Gpu;
    int samples = 4; // a pixel
    TextFiltering textFiltering = TextFiltering::Anisotropic;
    bool framesThroughCanvas = false; // full screen, where the system offers a canvas

    static DrawingProfile of(Kind kind);

    // The profile asked for in KORVANEL_RENDERER's value: Software for
    // "software", Gpu for "gpu" (in any case, blanks around ignored); the
    // machine's choice for an empty or unset value, and for any other
    // value, which is then said in problem.
    static Kind choose(const QByteArray &variable, bool softwareRenderer, QString *problem);
    // Whether KORVANEL_RENDERER asks for the software profile; readable
    // before the toolkit starts (no OpenGL is asked).
    static bool softwareRequested();

    // The profile of this process, decided at the first call: from
    // KORVANEL_RENDERER and the renderer probe (any problem said on
    // standard error).
    static const DrawingProfile &chosen();
};
