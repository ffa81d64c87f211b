/*
 * Carries out a row's runs and condenses the results. RunOnce appends an outcome to Runs only when
 * it is Ok and Done confirms it, so the summaries draw on successful runs; a failure goes into
 * Problem instead, and once that text is not empty later calls return at once.
 */
#include "bench/BenchRow.h"

void BenchRow::RunOnce()
{
    if (Failed())
        return;
    if (!Prepare()) {
        Problem = "could not get ready for the run";
        return;
    }
    RunOutcome outcome = Run();
    if (outcome.Ok && !Done())
        outcome = Failure("the job was not done whole");
    if (!outcome.Ok) {
        Problem = outcome.Problem;
        return;
    }
    Runs.push_back(outcome);
}

Summary BenchRow::Seconds() const
{
    std::vector<double> seconds;
    for (const RunOutcome& run : Runs)
        seconds.push_back(run.Seconds);
    return Summarize(seconds);
}

Summary BenchRow::PeakWorkingSet() const
{
    std::vector<double> bytes;
    for (const RunOutcome& run : Runs)
        bytes.push_back(static_cast<double>(run.PeakWorkingSet));
    return Summarize(bytes);
}

std::vector<std::pair<std::string, double>> BenchRow::PhaseMedians() const
{
    std::vector<std::pair<std::string, double>> medians;
    if (Runs.empty())
        return medians;
    for (size_t phase = 0; phase < Runs.front().Phases.size(); ++phase) {
        std::vector<double> seconds;
        // The first run sets the names and the number of phases, so every other run must list at
        // least as many, in the same order.
        for (const RunOutcome& run : Runs)
            seconds.push_back(run.Phases[phase].second);
        medians.emplace_back(Runs.front().Phases[phase].first, Summarize(seconds).Median);
    }
    return medians;
}
