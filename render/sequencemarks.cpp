/*
 * Hands out one shared object in which the first call for a step fixes its moment.
 */
#include "sequencemarks.h"

std::shared_ptr<SequenceMarks> SequenceMarks::shared()
{
    // GUI thread only, as every view.
    static std::weak_ptr<SequenceMarks> current;
    std::shared_ptr<SequenceMarks> marks = current.lock();
    if (!marks) {
        marks = std::make_shared<SequenceMarks>();
        // Held weakly, so the static alone keeps no marks alive.
        current = marks;
    }
    return marks;
}

SequenceMarks::Mark SequenceMarks::take(int cycle, Step step, qint64 now)
{
    if (cycle < m_cycle)
        return {now, false};
    if (cycle > m_cycle) {
        m_cycle = cycle;
        m_marks.fill(std::nullopt);
    }
    // A reference, so assigning stores the mark: after 5000, a call at 5016 gets 5000.
    std::optional<qint64> &mark = m_marks[step];
    if (mark)
        return {*mark, false};
    mark = now;
    return {now, true};
}
