#pragma once

#include <QMatrix4x4>
#include <QRect>

// Where the shared square (-1..1 in x and y at z = 0) falls on the screen:
// the bounding box, in framebuffer pixels counted from the bottom left as GL
// counts them, of what a square drawn under toClip (projection times
// model-view) covers of viewport (GL's viewport: x, y, width, height), one
// pixel larger all round for the edges that smoothing spreads.
//
// Only the part of the square in front of the near plane counts: a square
// that reaches behind the eye, as the crawl text does when it starts, is
// cut there as GL cuts it. Empty when no part is in front of the near plane
// (a corner whose depth is not a number is not) or none lies in the
// viewport. The whole viewport when the part in front has corners whose
// place is not a number (a matrix gone infinite or not a number): where the
// square fell is unknown then.
QRect squareBox(const QMatrix4x4 &toClip, const QRect &viewport);
