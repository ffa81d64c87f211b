#include "bench/BenchReport.h"

#include <cstdio>

namespace {

const double kMebibyte = 1048576.0;

void PrintRow(const BenchRow& row)
{
    const Summary seconds = row.Seconds();
    if (seconds.Count == 0) {
        std::printf("    %-32s not measured: %s\n", row.Name.c_str(), row.Problem.c_str());
        return;
    }
    std::printf("    %-32s %8.3f s  (%.3f - %.3f, %d runs)", row.Name.c_str(), seconds.Median,
                seconds.Min, seconds.Max, seconds.Count);
    const Summary peak = row.PeakWorkingSet();
    if (peak.Median > 0)
        std::printf("  peak working set %.1f MB", peak.Median / kMebibyte);
    std::printf("\n");
    if (row.Failed())
        std::printf("    %-32s stopped: %s\n", "", row.Problem.c_str());
}

void PrintRatio(const char* name, const BenchRow& over, const BenchRow& under, double target)
{
    const Summary a = over.Seconds();
    const Summary b = under.Seconds();
    if (a.Count == 0 || b.Count == 0 || b.Median <= 0) {
        std::printf("    %-36s   n/a\n", name);
        return;
    }
    const double ratio = a.Median / b.Median;
    if (target > 0)
        std::printf("    %-36s %6.2f   target <= %.2f  %s\n", name, ratio, target,
                    ratio <= target ? "met" : "MISSED");
    else
        std::printf("    %-36s %6.2f\n", name, ratio);
}

void PrintPhases(const BenchRow& row)
{
    const auto phases = row.PhaseMedians();
    if (phases.empty())
        return;
    std::printf("    %-32s", row.Name.c_str());
    for (const auto& phase : phases)
        std::printf("  %s %.3f s", phase.first.c_str(), phase.second);
    std::printf("\n");
}

void PrintCounts(const char* job, const BenchRow& row)
{
    if (row.Runs.empty())
        return;
    std::printf("    %-32s", job);
    for (const auto& count : row.Runs.front().Counts)
        std::printf("  %zu %s", count.second, count.first.c_str());
    std::printf("\n");
}

// How much longer one row takes than another, in all and spread over the engine's reports.
void PrintCost(const char* name, const BenchRow& over, const BenchRow& floor,
               const BenchRow& counted)
{
    if (over.Runs.empty() || floor.Runs.empty() || counted.Runs.empty() ||
        counted.Runs.front().Counts.empty())
        return;
    const double reports = static_cast<double>(counted.Runs.front().Counts.front().second);
    const double seconds = over.Seconds().Median - floor.Seconds().Median;
    std::printf("    %-40s %+7.3f s = %6.3f ms a report\n", name, seconds,
                seconds * 1000.0 / reports);
}

}  // namespace

void PrintTree(const TreeResults& tree)
{
    std::printf("\n%s tree: %d files in %d folders, %.1f MB\n", tree.Name.c_str(),
                tree.Content.Files, tree.Content.Folders,
                static_cast<double>(tree.Content.Bytes) / 1e6);
    std::printf("  install                               median  (min - max)\n");
    for (const BenchRow& row : tree.Install)
        PrintRow(row);
    std::printf("  removal\n");
    for (const BenchRow& row : tree.Removal)
        PrintRow(row);
    std::printf("  ratios of medians\n");
    PrintRatio("install: Leafset / engine alone", tree.Install[0], tree.Install[1], 1.35);
    PrintRatio("install: Leafset / xcopy", tree.Install[0], tree.Install[2], 1.35);
    PrintRatio("install: Leafset / cp", tree.Install[0], tree.Install[3], 0);
    PrintRatio("install: engine alone / xcopy", tree.Install[1], tree.Install[2], 1.05);
    PrintRatio("removal: Leafset / engine alone", tree.Removal[0], tree.Removal[1], 1.35);
    PrintRatio("removal: Leafset / rd", tree.Removal[0], tree.Removal[2], 0);
    std::printf(
        "  phases of the Leafset.exe runs (medians; the caller's codes and key presses "
        "divide them)\n");
    PrintPhases(tree.Install[0]);
    PrintPhases(tree.Removal[0]);
    std::printf("  profile: the engine's reports and what they cost\n");
    PrintCounts("install", tree.Install[1]);
    PrintCounts("removal", tree.Removal[1]);
    PrintCost("install: engine + SendMessageW - alone", tree.Install[4], tree.Install[1],
              tree.Install[1]);
    PrintCost("install: Leafset - engine + SendMessageW", tree.Install[0], tree.Install[4],
              tree.Install[1]);
    PrintCost("removal: engine + SendMessageW - alone", tree.Removal[3], tree.Removal[1],
              tree.Removal[1]);
    PrintCost("removal: Leafset - engine + SendMessageW", tree.Removal[0], tree.Removal[3],
              tree.Removal[1]);
}

void PrintMemory(const std::vector<TreeResults>& trees, const BenchRow& baseline)
{
    std::printf("\npeak working set (median, from the process's own counters)\n");
    const Summary minimal = baseline.PeakWorkingSet();
    if (minimal.Count > 0)
        std::printf("    %-36s %6.1f MB\n", "minimal window program", minimal.Median / kMebibyte);
    else
        std::printf("    %-36s not measured: %s\n", "minimal window program",
                    baseline.Problem.c_str());
    for (const TreeResults& tree : trees) {
        const Summary peak = tree.Install[0].PeakWorkingSet();
        if (peak.Count == 0)
            continue;
        std::printf("    %-36s %6.1f MB", ("Leafset.exe install, " + tree.Name + " tree").c_str(),
                    peak.Median / kMebibyte);
        if (minimal.Count > 0) {
            const double ratio = peak.Median / minimal.Median;
            std::printf("  = %.2f x minimal", ratio);
            // The target is set on the small tree; the large one is held by the growth.
            if (&tree == &trees.front())
                std::printf("  target <= 1.50  %s", ratio <= 1.5 ? "met" : "MISSED");
        }
        std::printf("\n");
    }
    if (trees.size() >= 2 && trees.front().Install[0].Runs.size() > 0 &&
        trees.back().Install[0].Runs.size() > 0) {
        const double growth = (trees.back().Install[0].PeakWorkingSet().Median -
                               trees.front().Install[0].PeakWorkingSet().Median) /
                              kMebibyte;
        std::printf("    %-36s %+6.1f MB  target <= +2.0 MB  %s\n",
                    ("growth " + trees.front().Name + " -> " + trees.back().Name).c_str(), growth,
                    growth <= 2.0 ? "met" : "MISSED");
    }
}

void PrintBaselineStartUp(const BenchRow& baseline)
{
    const auto phases = baseline.PhaseMedians();
    if (phases.empty())
        return;
    std::printf("\nstart-up of the minimal window program, to its window (median)\n");
    std::printf("    %-36s %6.3f s\n", baseline.Name.c_str(), phases.front().second);
}
