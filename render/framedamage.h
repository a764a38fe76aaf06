#pragma once

#include <QRect>

#include <array>

// The bookkeeping of a frame kept from one frame to the next: a framebuffer
// that holds the last frame, or a copy of the frames such as the canvas's.
// It answers, frame by frame, whether the whole frame is due, what must be
// drawn again (where the parts that move were), and what the frame changed.
//
// A frame begins over an area and ends with where its moving parts fell
// (two boxes at most: the logo and the text; the one box around both would
// hold much that neither covers). The whole frame is due when nothing of
// the last one is known to be kept: at the first frame, at a new area,
// after lose(), after a frame whose background moved, and in a frame whose
// background moves. Otherwise only the boxes the moving parts covered in
// the last frame are drawn again, and the frame changed those and the boxes
// they cover now.
//
// Boxes are in the area's pixels, counted as the caller counts them (the
// framebuffer's, from the bottom left, for the view). No GL, no allocation.
class FrameDamage
{
public:
    // Begins a frame over area; steady says whether what the frame draws
    // behind its moving parts looks as in the last frame. Returns whether
    // the whole frame is due.
    bool begin(const QRect &area, bool steady = true);
    // Where this frame must draw again when the whole is not due: the boxes
    // the moving parts covered in the last frame, within the area; a box
    // inside the other is left out (empty), and so are empty boxes.
    std::array<QRect, 2> redraw() const;
    // Ends the frame: where its moving parts fell (empty: none), and whether
    // what it drew elsewhere may be kept for the next frame.
    void end(const QRect &first, const QRect &second, bool keep = true);
    // What the last ended frame changed: the whole area when it was drawn
    // whole, otherwise the box around what it drew again and where its
    // moving parts fell, within the area; empty when it changed nothing.
    QRect changed() const;
    // Whether the last frame begun was due whole.
    bool whole() const { return m_whole; }
    // What was kept is lost (a new framebuffer, another frame drawn in its
    // place, a copy made anew): the next frame is due whole.
    void lose() { m_kept = false; }

private:
    QRect m_area;
    bool m_kept = false;  // the last frame is held, and may be drawn over in part
    bool m_whole = true;  // the frame begun last is due whole
    std::array<QRect, 2> m_moved; // where the moving parts fell in the last frame ended
    std::array<QRect, 2> m_before; // the same for the frame before it: drawn again by the last
};
