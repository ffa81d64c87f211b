/*
 * Turns the recorded runs of the benchmark into its printed report. PrintTree lists a tree's rows
 * and then sets them against each other, picking each by its row constant; the other public
 * functions draw on the same rows for comparisons across trees and with the minimal window
 * program. The figures compared are medians over a row's runs, and the ratio helpers print "n/a"
 * for a row without runs instead of dividing. Targets affect the text alone: nothing is returned,
 * so a miss is seen only by reading the output.
 */
#include "bench/BenchReport.h"

#include <cstdio>

namespace {

const double kMebibyte = 1048576.0;

// The speed-up over the bare CopyFileW loop that a copy variant must reach on every tree before
// the engine takes it up: the engine adds its own cost per entry on top of whichever copy it uses.
const double kAdoptionBar = 1.30;

// Constants that index TreeResults::Install. Both the table of each tree and the summary over the
// trees loop over this list, so a variant added here appears in both.
const InstallRow kCopyVariants[] = {kOwnRoutineCopy, kTwoThreadCopy, kThreeThreadCopy,
                                    kFourThreadCopy};

// How many times faster `variant` is than `floor`, by their medians; negative when either is
// unmeasured.
double SpeedUp(const BenchRow& floor, const BenchRow& variant)
{
    const Summary a = floor.Seconds();
    const Summary b = variant.Seconds();
    // A median of zero counts as unmeasured too, since it would be the divisor.
    if (a.Count == 0 || b.Count == 0 || b.Median <= 0)
        return -1;
    // Higher is better here, the reverse of PrintRatio: a floor of 2.6 s and a variant of 2.0 s
    // give 1.30, which just reaches kAdoptionBar.
    return a.Median / b.Median;
}

// A variant's line of the copy experiment; "n/a" for a negative speed-up (unmeasured).
void PrintSpeedUp(const std::string& name, double speedUp, const char* verdict)
{
    if (speedUp < 0)
        std::printf("    %-36s   n/a\n", name.c_str());
    else
        std::printf("    %-36s %6.2f   %s\n", name.c_str(), speedUp, verdict);
}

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
    // A row whose runs recorded no memory figure has a median of zero and gets no peak on its
    // line.
    if (peak.Median > 0)
        std::printf("  peak working set %.1f MB", peak.Median / kMebibyte);
    std::printf("\n");
    // A row may have timings and still have failed; the reason then follows on a line of its own,
    // under an empty name, so that the median above is not taken for that of a full set of runs.
    if (row.Failed())
        std::printf("    %-32s stopped: %s\n", "", row.Problem.c_str());
}

void PrintVerdict(double value, double target, const char* unit)
{
    if (target > 0)
        std::printf("   target <= %.2f%s  %s", target, unit, value <= target ? "met" : "MISSED");
    std::printf("\n");
}

// Divides `over` by `under`, so lower is better and a target is an upper limit: 3.3 s over 3.0 s
// prints 1.10.
void PrintRatio(const char* name, const BenchRow& over, const BenchRow& under, double target)
{
    const Summary a = over.Seconds();
    const Summary b = under.Seconds();
    if (a.Count == 0 || b.Count == 0 || b.Median <= 0) {
        std::printf("    %-36s   n/a\n", name);
        return;
    }
    const double ratio = a.Median / b.Median;
    std::printf("    %-36s %6.2f", name, ratio);
    PrintVerdict(ratio, target, "");
}

// The median of one phase of `over` against the median of the whole of `under`.
void PrintPhaseRatio(const char* name, const BenchRow& over, const char* phase,
                     const BenchRow& under, double target)
{
    // Stays negative when no run recorded a phase of this name, which leads to "n/a" below.
    double part = -1;
    for (const auto& median : over.PhaseMedians()) {
        if (median.first == phase)
            part = median.second;
    }
    const Summary b = under.Seconds();
    if (part < 0 || b.Count == 0 || b.Median <= 0) {
        std::printf("    %-36s   n/a\n", name);
        return;
    }
    const double ratio = part / b.Median;
    std::printf("    %-36s %6.2f", name, ratio);
    PrintVerdict(ratio, target, "");
}

// What a run takes besides one of its phases, as the median over the runs.
void PrintFixedPart(const char* name, const BenchRow& row, const char* phase, double target)
{
    std::vector<double> seconds;
    for (const RunOutcome& run : row.Runs) {
        for (const auto& part : run.Phases) {
            // The phase is taken off run by run, before the median. Runs of 3.0, 3.2 and 3.4 s
            // with phases of 2.8, 2.7 and 3.1 s leave 0.2, 0.5 and 0.3 s, so 0.3 s is printed; the
            // difference of the two medians would be 0.4 s. A run without the phase adds nothing.
            if (part.first == phase)
                seconds.push_back(run.Seconds - part.second);
        }
    }
    const Summary fixed = Summarize(seconds);
    if (fixed.Count == 0) {
        std::printf("    %-36s   n/a\n", name);
        return;
    }
    std::printf("    %-36s %6.3f s", name, fixed.Median);
    PrintVerdict(fixed.Median, target, " s");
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
    // The counts come from the first run alone; later runs are neither averaged in nor compared
    // with it.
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
    // The divisor is the first count of the first run of `counted`, so that row has to list its
    // number of reports ahead of its other counts. With 2000 reports, 0.6 s more comes to 0.300 ms
    // a report.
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

    // The row constants index these vectors directly, with no check of range or name. The rows
    // must be filled in completely and in the order of the constants, or the ratios below would
    // compare the wrong rows under the right labels.
    const std::vector<BenchRow>& install = tree.Install;
    const std::vector<BenchRow>& removal = tree.Removal;
    std::printf("  ratios of medians\n");
    PrintRatio("install: Leafset / engine alone", install[kLeafsetInstall], install[kEngineInstall], 0);
    PrintPhaseRatio("install: Leafset work / engine alone", install[kLeafsetInstall], "work",
                    install[kEngineInstall], 1.10);
    PrintFixedPart("install: Leafset start-up and exit", install[kLeafsetInstall], "work", 0.25);
    PrintRatio("install: engine alone / bare CopyFileW", install[kEngineInstall], install[kBareCopy], 1.10);
    PrintRatio("install: Leafset / xcopy", install[kLeafsetInstall], install[kXcopy], 0);
    PrintRatio("install: Leafset / cp", install[kLeafsetInstall], install[kNativeCopy], 0);
    PrintRatio("install: Leafset / NSIS stored", install[kLeafsetInstall], install[kNsisStored], 1.0);
    PrintRatio("install: bare CopyFileW / NSIS stored", install[kBareCopy], install[kNsisStored], 0);
    PrintRatio("install: Leafset / NSIS zlib", install[kLeafsetInstall], install[kNsisZlib], 0);
    PrintRatio("install: NSIS stored / xcopy", install[kNsisStored], install[kXcopy], 0);
    PrintRatio("install: NSIS zlib / xcopy", install[kNsisZlib], install[kXcopy], 0);
    PrintRatio("removal: Leafset / engine alone", removal[kLeafsetUninstall], removal[kEngineUninstall], 0);
    // Only a tree marked with RemovalWorkTarget is held to 1.25; for any other the 0 prints the
    // ratio without a verdict.
    PrintPhaseRatio("removal: Leafset work / engine alone", removal[kLeafsetUninstall], "work",
                    removal[kEngineUninstall], tree.RemovalWorkTarget ? 1.25 : 0);
    PrintFixedPart("removal: Leafset start-up, pages, exit", removal[kLeafsetUninstall], "work", 0.3);
    PrintRatio("removal: engine alone / bare DeleteFileW", removal[kEngineUninstall], removal[kBareDelete], 1.30);
    PrintRatio("removal: bare checked / bare DeleteFileW", removal[kBareCheckedDelete], removal[kBareDelete], 0);
    PrintRatio("removal: engine alone / bare checked", removal[kEngineUninstall], removal[kBareCheckedDelete], 0);
    PrintRatio("removal: Leafset / rd", removal[kLeafsetUninstall], removal[kRd], 0);
    std::printf("  copy experiment: speed-up over the bare CopyFileW loop (bar >= %.2f)\n",
                kAdoptionBar);
    for (const InstallRow variant : kCopyVariants) {
        const double speedUp = SpeedUp(install[kBareCopy], install[variant]);
        PrintSpeedUp(install[variant].Name, speedUp, speedUp >= kAdoptionBar ? "reached" : "below");
    }
    std::printf(
        "  phases of the Leafset.exe runs (medians; the caller's codes and key presses "
        "divide them)\n");
    PrintPhases(install[kLeafsetInstall]);
    PrintPhases(removal[kLeafsetUninstall]);
    std::printf("  profile: the engine's reports and what they cost\n");
    PrintCounts("install", install[kEngineInstall]);
    PrintCounts("removal", removal[kEngineUninstall]);
    // This cost and the next split one difference in two: what the messages add to the engine,
    // then what Leafset.exe adds to both. Together they make up Leafset.exe less the engine alone,
    // and both are spread over the report count of the engine's own row.
    PrintCost("install: engine + SendMessageW - alone", install[kEngineInstallWithMessages],
              install[kEngineInstall], install[kEngineInstall]);
    PrintCost("install: Leafset - engine + SendMessageW", install[kLeafsetInstall],
              install[kEngineInstallWithMessages], install[kEngineInstall]);
    PrintCost("removal: engine + SendMessageW - alone", removal[kEngineUninstallWithMessages],
              removal[kEngineUninstall], removal[kEngineUninstall]);
    PrintCost("removal: Leafset - engine + SendMessageW", removal[kLeafsetUninstall],
              removal[kEngineUninstallWithMessages], removal[kEngineUninstall]);
}

void PrintCopyExperiment(const std::vector<TreeResults>& trees)
{
    if (trees.empty())
        return;
    std::printf("\ncopy experiment: the smallest speed-up over the bare CopyFileW loop of %zu %s\n",
                trees.size(), trees.size() == 1 ? "tree" : "trees");
    for (const InstallRow variant : kCopyVariants) {
        // Negative means that no tree has been taken in yet, which works because a measured
        // speed-up is not below zero. One unmeasured tree sets it back and ends the loop, so the
        // variant prints "n/a" and is not judged on the remaining trees. Speed-ups of 1.42 and
        // 1.25 give 1.25, below the bar.
        double smallest = -1;
        for (const TreeResults& tree : trees) {
            const double speedUp = SpeedUp(tree.Install[kBareCopy], tree.Install[variant]);
            if (speedUp < 0) {
                smallest = -1;
                break;
            }
            if (smallest < 0 || speedUp < smallest)
                smallest = speedUp;
        }
        PrintSpeedUp(trees.front().Install[variant].Name, smallest,
                     smallest >= kAdoptionBar
                         ? "reached on every tree (the README says why the engine stays on one thread)"
                         : "below the bar: CopyFileW stays");
    }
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
        const Summary peak = tree.Install[kLeafsetInstall].PeakWorkingSet();
        // A tree whose install row has no memory figure, for one because its runs failed, gets no
        // line at all.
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
    // The size is tested first, as front and back need a vector that is not empty. Growth is the
    // last tree's median less the first's: 12.0 MB and 13.5 MB give +1.5 MB, which meets the
    // target, as does any decrease.
    if (trees.size() >= 2 && trees.front().Install[kLeafsetInstall].Runs.size() > 0 &&
        trees.back().Install[kLeafsetInstall].Runs.size() > 0) {
        const double growth = (trees.back().Install[kLeafsetInstall].PeakWorkingSet().Median -
                               trees.front().Install[kLeafsetInstall].PeakWorkingSet().Median) /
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
    // The first phase is taken without a look at its name, so the baseline's run has to record the
    // time to its window before any other phase.
    std::printf("    %-36s %6.3f s\n", baseline.Name.c_str(), phases.front().second);
}
