#pragma once

#include <windows.h>

// The box the launcher's heading stands in, one line on the lower edge of the background's heading
// band, in black (LauncherView.cpp).
constexpr RECT kLauncherHeadingBox = {47, 83, 435, 103};
