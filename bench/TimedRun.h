#pragma once

#include <string>

#include "bench/RunOutcome.h"
#include "bench/Stopwatch.h"

// Times `run()`, which answers whether it did its job; a run that did not is a Failure with
// `problem`.
template <typename Run>
RunOutcome TimedRun(const std::string& problem, const Run& run)
{
    const CStopwatch clock;
    const bool done = run();
    const double seconds = clock.Seconds();
    if (!done)
        return Failure(problem);
    RunOutcome outcome;
    outcome.Ok = true;
    outcome.Seconds = seconds;
    return outcome;
}
