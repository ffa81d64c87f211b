#pragma once

#include <string>
#include <vector>

#include "bench/BenchRow.h"
#include "bench/ManualTree.h"

// Leafset.exe installing and removing manuals of one shape from 500 to 40 000 files: a cost that
// grows with the work and nothing else is the same per entry at every size, less a fixed part.
// Beside Leafset.exe, the engine alone and the bare loops: whether a growth is the installer's or
// the platform's.
enum ScaleRow { kScaleBareCopy, kScaleEngineInstall, kScaleLeafsetInstall, kScaleLeafsetUninstall, kScaleEngineUninstall,
                kScaleBareDelete };

struct ScalePoint {
    TreeContent Content;
    std::vector<BenchRow> Rows;  // by ScaleRow; the uninstall of Leafset.exe removes what its install made
};

// Each round installs and removes every size in turn, `runs` rounds; the media are made below
// `dataFolder` and kept for the next run.
std::vector<ScalePoint> MeasureScale(const std::wstring& dataFolder, const std::wstring& leafset, int runs);

// For installation and removal: the fit a + b * entries over the sizes' medians, each size's cost
// per entry beyond a against the 20 % target, and the peak working set's growth per entry against
// its 200 bytes.
void PrintScale(const std::vector<ScalePoint>& points);
