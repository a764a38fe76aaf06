/*
 * Hands each frame the boxes that the last one's moving parts covered: begin() shifts them back
 * for redraw(), and changed() joins them with those end() records.
 */
#include "framedamage.h"

bool FrameDamage::begin(const QRect &area, bool steady)
{
    m_whole = !(m_kept && steady && area == m_area);
    m_area = area;
    m_before = m_moved;
    m_moved = {};
    return m_whole;
}

std::array<QRect, 2> FrameDamage::redraw() const
{
    if (m_whole)
        return {};
    std::array<QRect, 2> boxes = {m_before[0].intersected(m_area), m_before[1].intersected(m_area)};
    // Of two equal boxes only the second is emptied, so one is still drawn.
    if (boxes[0].contains(boxes[1]))
        boxes[1] = QRect();
    else if (boxes[1].contains(boxes[0]))
        boxes[0] = QRect();
    return boxes;
}

void FrameDamage::end(const QRect &first, const QRect &second, bool keep)
{
    m_moved = {first, second};
    m_kept = keep;
}

QRect FrameDamage::changed() const
{
    if (m_whole)
        return m_area;
    QRect changed;
    // A box outside the area intersects to a null one, which united() ignores.
    for (const QRect &box : {m_before[0], m_before[1], m_moved[0], m_moved[1]})
        changed = changed.united(box.intersected(m_area));
    return changed;
}
