#pragma once

#include <windows.h>

#include "common/ProgramContract.h"

// Where the launcher's view puts its heading, list and buttons, at 96 dots per inch, and in which
// fonts. The view lays out with these numbers and leafcheck measures a publisher's translations and
// background with them.
namespace LauncherGeometry {

// The heading stands on the lower edge of the background's heading band, on one line within it,
// in black.
constexpr RECT kHeadingBox{47, 83, 435, 103};
constexpr RECT kListRect{25, 126, 226, 255};
// A language's label in the list; a picture of another size is fitted to it.
constexpr SIZE kLabelSize{200, 20};
constexpr int kButtonLeft = 334;
constexpr SIZE kButtonSize{101, 21};
// The tops of Install, Open and Quit.
constexpr int kInstallTop = 126;
constexpr int kOpenTop = 159;
constexpr int kQuitTop = 234;

constexpr PointFontShape kHeadingFont{120, FW_BOLD};
constexpr PointFontShape kButtonFont{90, 0};

}  // namespace LauncherGeometry
