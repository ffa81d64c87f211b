#pragma once

#include <string>
#include <vector>

#include "bench/BenchRow.h"
#include "bench/ManualTree.h"

// The places of the rows in TreeResults, which is also the order they are printed in.
enum InstallRow {
    kLeafsetInstall,
    kEngineInstall,
    kBareCopy,
    kOwnRoutineCopy,
    kTwoThreadCopy,
    kThreeThreadCopy,
    kFourThreadCopy,
    kXcopy,
    kNativeCopy,
    kNsisStored,
    kNsisZlib,
    kEngineInstallWithMessages,
    kInstallRows
};
enum RemovalRow {
    kLeafsetUninstall,
    kEngineUninstall,
    kBareDelete,
    kBareCheckedDelete,
    kRd,
    kEngineUninstallWithMessages,
    kRemovalRows
};

// The benchmark's rows of one tree.
struct TreeResults {
    std::string Name;
    TreeContent Content;
    // The removal's work is held to its target on the large tree only: on a small one the
    // constant costs of a page change weigh more than the entries.
    bool RemovalWorkTarget = false;
    std::vector<BenchRow> Install;  // by InstallRow
    std::vector<BenchRow> Removal;  // by RemovalRow
};

// The table of medians and ranges, the ratios against their targets and the phases.
void PrintTree(const TreeResults& tree);

// The copy experiment's variants against the bare CopyFileW loop over all trees: a variant is
// worth building into the engine only with a speed-up of at least 1.3 on every tree.
void PrintCopyExperiment(const std::vector<TreeResults>& trees);

// The installer's peak working set on both trees against the minimal window program's.
void PrintMemory(const std::vector<TreeResults>& trees, const BenchRow& baseline);

// How long the minimal window program takes to show its window: the floor of every start-up
// phase above.
void PrintBaselineStartUp(const BenchRow& baseline);
