#pragma once

// Icons drawn in the palette's own colours, as readable on a dark palette
// as on a light one: the style's pictures for these are black whatever the
// palette. Each icon holds a picture at 16 and 32 pixels (for screens of
// two device pixels a point), in the button text colour, and in the
// disabled button text colour for a disabled button.

#include <QIcon>
#include <QPalette>

namespace paletteicon {

enum class Kind {
    SkipBackward, // a bar and a triangle pointing left: to the first
    SeekBackward, // two triangles pointing left: one back
    SeekForward,  // two triangles pointing right: one on
    SkipForward,  // a triangle pointing right and a bar: to the last
    Close,        // a cross
};

QIcon icon(Kind kind, const QPalette &palette);

} // namespace paletteicon
