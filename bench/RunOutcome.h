#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

// One timed run of one row of the benchmark.
struct RunOutcome {
    bool Ok = false;
    std::string Problem;  // why the run does not count
    double Seconds = 0;
    size_t PeakWorkingSet = 0;  // of the program's process, where one was started
    // Named parts of the run, in seconds, as the caller could tell them apart.
    std::vector<std::pair<std::string, double>> Phases;
    // Named counts of what the run did.
    std::vector<std::pair<std::string, size_t>> Counts;
};

inline RunOutcome Failure(const std::string& problem)
{
    RunOutcome outcome;
    outcome.Problem = problem;
    return outcome;
}
