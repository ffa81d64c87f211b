#pragma once

#include <string>
#include <vector>

#include "bench/BenchRow.h"
#include "bench/ManualTree.h"

// The benchmark's rows of one tree, in the order they are printed.
struct TreeResults {
    std::string Name;
    TreeContent Content;
    // Leafset.exe, the engine alone, xcopy, cp, the engine sending its reports
    std::vector<BenchRow> Install;
    // Leafset.exe, the engine alone, rd, the engine sending its reports
    std::vector<BenchRow> Removal;
};

// The table of medians and ranges, the ratios against their targets and the phases.
void PrintTree(const TreeResults& tree);

// The installer's peak working set on both trees against the minimal window program's.
void PrintMemory(const std::vector<TreeResults>& trees, const BenchRow& baseline);

// How long the minimal window program takes to show its window: the floor of every start-up
// phase above.
void PrintBaselineStartUp(const BenchRow& baseline);
