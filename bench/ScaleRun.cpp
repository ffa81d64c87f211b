/*
 * Benchmarks installation and removal at three manual sizes and prints how the time per entry
 * holds up as the manual grows. MeasureScale prepares every medium first, then builds one point of
 * six rows for each, then runs all the rows round by round. PrintScale reads the medians back out
 * of those rows, fits a line through them and, for the two rows of Leafset.exe, judges the step
 * costs and the memory growth against fixed targets. ScaleRow values index the rows, so the order
 * they are built in has to match the enum.
 */
#include "bench/ScaleRun.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>

#include "bench/BareLoopRun.h"
#include "bench/BenchMedium.h"
#include "bench/EngineRun.h"
#include "bench/LeafsetRun.h"
#include "bench/LinearFit.h"

namespace {

// Pages of 0.5 to 4 KiB in folders of some twenty: the entries, not the bytes, are what grows.
const int kSizes[] = {500, 5000, 40000};

// How far the cost per entry may spread over the sizes, and what each entry may add to the peak
// working set.
const double kPerEntrySpread = 1.20;
const double kBytesPerEntry = 200;

TreeShape ShapeOf(int files)
{
    // The folder count follows the files: 500 files ask for 25 folders, 40 000 for 2000.
    return {files, files / 20, 4, 512, 4096};
}

int Entries(const TreeContent& content)
{
    return content.Files + content.Folders;
}

// The fit of one row over the sizes; false when a size was not measured.
bool FitRow(const std::vector<ScalePoint>& points, ScaleRow row, std::vector<double>& entries,
            std::vector<double>& seconds, LineFit& fit)
{
    // Points come in ascending size, so entries[i] and seconds[i] belong to points[i], which the
    // steps in PrintRow rely on. One size without runs gives up the whole row, and the caller
    // drops what was already appended.
    for (const ScalePoint& point : points) {
        if (point.Rows[row].Runs.empty()) {
            std::printf("    %-24s not measured at %d entries: %s\n", point.Rows[row].Name.c_str(),
                        Entries(point.Content), point.Rows[row].Problem.c_str());
            return false;
        }
        entries.push_back(Entries(point.Content));
        seconds.push_back(point.Rows[row].Seconds().Median);
    }
    fit = FitLine(entries, seconds);
    return true;
}

// A row's fit, and its cost per entry between one size and the next: the slope of each step, which
// the fixed part of a run does not enter.
void PrintRow(const std::vector<ScalePoint>& points, ScaleRow row, bool targets)
{
    std::vector<double> entries;
    std::vector<double> seconds;
    LineFit fit;
    if (!FitRow(points, row, entries, seconds, fit))
        return;
    std::printf("    %-24s a = %6.3f s  b = %.3f ms an entry; seconds", points.front().Rows[row].Name.c_str(),
                fit.Intercept, fit.Slope * 1000);
    for (const double median : seconds)
        std::printf(" %.3f", median);
    std::printf("; ms an entry by step");
    double least = 0;
    double most = 0;
    for (size_t i = 1; i < points.size(); ++i) {
        // Subtracting neighbours cancels the constant part: 1.0 s at 1000 entries and 3.0 s at
        // 5000 make 2.0 s / 4000, or 0.5 ms an entry.
        const double step = (seconds[i] - seconds[i - 1]) / (entries[i] - entries[i - 1]);
        least = i == 1 ? step : std::min(least, step);
        most = i == 1 ? step : std::max(most, step);
        std::printf(" %.3f", step * 1000);
    }
    std::printf("\n");
    if (!targets)
        return;
    // Steps of 0.50 and 0.55 ms give 1.10 and meet the target; 0.50 and 0.65 give 1.30 and miss
    // it. A least step of zero or below, when a larger size ran no slower, has no useful ratio: -1
    // stands for it and counts as missed.
    const double spread = least > 0 ? most / least : -1;
    std::printf("    %-24s cost per entry, most / least step %5.2f  target <= %.2f  %s\n", "", spread,
                kPerEntrySpread, spread > 0 && spread <= kPerEntrySpread ? "met" : "MISSED");
    // Bytes gained from the smallest to the largest size, over the entries gained: 2 000 000 bytes
    // more for 10 000 more entries is exactly 200 and still met.
    const double growth = (points.back().Rows[row].PeakWorkingSet().Median -
                           points.front().Rows[row].PeakWorkingSet().Median) /
                          (entries.back() - entries.front());
    std::printf("    %-24s peak working set %.1f -> %.1f MB, %.0f bytes an entry  target <= %.0f  %s\n", "",
                points.front().Rows[row].PeakWorkingSet().Median / 1048576.0,
                points.back().Rows[row].PeakWorkingSet().Median / 1048576.0, growth, kBytesPerEntry,
                growth <= kBytesPerEntry ? "met" : "MISSED");
}

}  // namespace

std::vector<ScalePoint> MeasureScale(const std::wstring& dataFolder, const std::wstring& leafset, int runs)
{
    std::vector<CBenchMedium> media;
    std::vector<ScalePoint> points;
    for (const int files : kSizes) {
        const std::wstring name = L"scale" + std::to_wstring(files);
        media.emplace_back(dataFolder + L"\\" + name, name);
        std::printf("  %s: preparing the medium\n", std::string(name.begin(), name.end()).c_str());
        std::fflush(stdout);
        // A medium that cannot be prepared ends the measurement with no points, for which
        // PrintScale prints nothing.
        if (!media.back().Prepare(leafset, ShapeOf(files)))
            return {};
    }
    // A second loop, because the lambdas below keep references to elements of `media`: adding
    // another medium after this could move them.
    for (const CBenchMedium& medium : media) {
        // The time allowed grows with the manual: 130 s for 500 files, 920 s for 40 000.
        const double limit = 120 + medium.Content().Files / 50.0;
        ScalePoint point;
        point.Content = medium.Content();
        const auto ready = [&medium] { return medium.ReadyToInstall(); };
        const auto readyToRemove = [&medium] { return medium.ReadyToRemove(); };
        const auto installed = [&medium] { return medium.IsInstalledWhole(); };
        const auto removed = [&medium] {
            return GetFileAttributesW(medium.ManualFolder().c_str()) == INVALID_FILE_ATTRIBUTES;
        };
        // In ScaleRow order. The uninstall of Leafset.exe starts from `installed`, not from a
        // preparation of its own, so it has to run straight after the install row that leaves the
        // manual in place.
        point.Rows = {
            {"bare CopyFileW loop", ready, [&medium] { return RunBareCopy(medium); }, installed},
            {"engine Install alone", ready, [&medium] { return RunEngineInstall(medium); }, installed},
            {"Leafset.exe install", ready, [&medium, limit] { return RunLeafsetInstall(medium, limit); }, installed},
            {"Leafset.exe uninstall", installed, [&medium, limit] { return RunLeafsetUninstall(medium, limit); },
             removed},
            {"engine Uninstall alone", readyToRemove, [&medium] { return RunEngineUninstall(medium); }, removed},
            {"bare DeleteFileW loop", readyToRemove, [&medium] { return RunBareDelete(medium); }, removed},
        };
        points.push_back(std::move(point));
    }
    // Every size runs once in each round, so a slow spell of the machine is spread over the sizes
    // instead of falling on one and bending the fit.
    for (int round = 0; round < runs; ++round) {
        std::printf("  scale: round %d of %d\n", round + 1, runs);
        std::fflush(stdout);
        for (ScalePoint& point : points) {
            for (BenchRow& row : point.Rows)
                row.RunOnce();
        }
    }
    for (const CBenchMedium& medium : media)
        medium.RemoveInstallation();
    return points;
}

void PrintScale(const std::vector<ScalePoint>& points)
{
    if (points.empty())
        return;
    std::printf("\nscale: from %d to %d entries, each row fitted as a + b * entries (medians)\n",
                Entries(points.front().Content), Entries(points.back().Content));
    std::printf("  install\n");
    PrintRow(points, kScaleLeafsetInstall, true);
    PrintRow(points, kScaleEngineInstall, false);
    PrintRow(points, kScaleBareCopy, false);
    std::printf("  removal\n");
    PrintRow(points, kScaleLeafsetUninstall, true);
    PrintRow(points, kScaleEngineUninstall, false);
    PrintRow(points, kScaleBareDelete, false);
}
