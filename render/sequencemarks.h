#pragma once

#include <QtGlobal>

#include <array>
#include <memory>
#include <optional>

// The moments on the application clock that the title sequences of all the
// views alive together share (one view per screen in run mode), so that
// every view shows the same moment of the sequence and one cycle moves the
// episode on once, whatever the number of views.
//
// Each crawl counts its cycles from 0 and takes the steps of a cycle in
// order. The first crawl to take a step of a cycle marks it at the clock's
// reading; every other crawl takes that mark for its own, however late its
// frame came. Only the latest cycle's marks are kept: a crawl still in an
// earlier cycle takes its steps at its own moments.
class SequenceMarks
{
public:
    // The steps of a cycle that start visuals; each cycle starts with the
    // previous one's NextIntro (the first with the views' first frames).
    enum Step { LogoStart, TextStart, NextIntro, StepCount };

    struct Mark
    {
        qint64 at;  // the step's moment, in ms of the application clock
        bool first; // whether this call made the mark
    };

    // The marks every crawl of the process shares: made with the first
    // crawl that asks, gone with the last one that holds them.
    static std::shared_ptr<SequenceMarks> shared();

    // Step `step` of cycle `cycle` (from 0), taken now (ms of the clock).
    Mark take(int cycle, Step step, qint64 now);

private:
    int m_cycle = 0; // the latest cycle any crawl took a step of
    std::array<std::optional<qint64>, StepCount> m_marks;
};
