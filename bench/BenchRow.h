#pragma once

#include <functional>
#include <string>
#include <vector>

#include "bench/RunOutcome.h"
#include "bench/Samples.h"

// One way of doing a job that the benchmark times: how to get ready for it, the timed run, and how
// to tell afterwards that it did the whole job. A row whose program fails stops being run, and
// says why.
struct BenchRow {
    BenchRow(std::string name, std::function<bool()> prepare, std::function<RunOutcome()> run,
             std::function<bool()> done)
        : Name(std::move(name)),
          Prepare(std::move(prepare)),
          Run(std::move(run)),
          Done(std::move(done))
    {
    }

    std::string Name;
    std::function<bool()> Prepare;
    std::function<RunOutcome()> Run;
    std::function<bool()> Done;

    std::vector<RunOutcome> Runs;
    std::string Problem;

    bool Failed() const { return !Problem.empty(); }
    // One timed run, unless the row has failed before.
    void RunOnce();

    Summary Seconds() const;
    Summary PeakWorkingSet() const;
    // The medians of the phases the runs named, in their order.
    std::vector<std::pair<std::string, double>> PhaseMedians() const;
};
